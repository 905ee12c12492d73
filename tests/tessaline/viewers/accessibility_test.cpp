/*
 * Drives the IAccessible object of a text viewer through the system's accessibility calls and
 * checks its value, state, location, events and lifetime. The fixture fetches the object once, and
 * the tests then change the document, caret or window underneath it. Once the window is gone the
 * object can still be called by its clients, but answers RPC_E_DISCONNECTED.
 */
#include "tessaline/viewers/accessible_proxy.hpp"

#include "tests/support/viewer_fixture.hpp"

namespace tessaline::viewers {
namespace {

using rudik::com::ComPtr;

// The default names the object itself. Tests pass 1 to name a child that the object does not have.
VARIANT child(LONG id = CHILDID_SELF) {
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = id;
    return value;
}

/// Asks as a client does, through `WM_GETOBJECT`.
ComPtr<IAccessible> accessibleOf(const TextViewer& viewer, LONG id = OBJID_CLIENT) {
    ComPtr<IAccessible> object;
    EXPECT_EQ(internal::AccessibilityLibrary::instance()->accessibleObjectFromWindow(viewer.get(), id,
                                                                                     IID_PPV_ARGS(object.address())),
              S_OK);
    return object;
}

// Takes ownership of the string. Its length comes from the BSTR because document text may contain
// zero characters, at which a plain conversion would stop.
String takeString(BSTR text) {
    EXPECT_NE(text, nullptr);
    String result(text, SysStringLen(text));
    SysFreeString(text);
    return result;
}

class AccessibilityTest : public test::ViewerTest {
protected:
    String value() {
        BSTR text = nullptr;
        EXPECT_EQ(object->get_accValue(child(), &text), S_OK);
        return takeString(text);
    }
    LONG state() {
        VARIANT flags{};
        EXPECT_EQ(object->get_accState(child(), &flags), S_OK);
        return flags.lVal;
    }

    // Initialized while the fixture is being constructed, before SetUp() runs, so the base class
    // must already have created the window by then.
    ComPtr<IAccessible> object = accessibleOf(viewer);
};

TEST_F(AccessibilityTest, ValueIsTheWholeDocumentAndPuttingReplacesTheSelection) {
    EXPECT_EQ(value(), L"");
    // The length is passed explicitly because the literal would otherwise end at its embedded
    // zero.
    const String original(L"a\r\nb\0c\nd", 8);
    setText(original);
    document.narrowToRegion({{1, 0}, {2, 1}});
    EXPECT_EQ(value(), original);

    caret.select({0, 0}, {0, 1});
    EXPECT_EQ(object->put_accValue(child(), nullptr), E_ACCESSDENIED);
    caret.select({1, 0}, {1, 3});
    const BSTR replacement = SysAllocString(L"new");
    EXPECT_EQ(object->put_accValue(child(), replacement), S_OK);
    SysFreeString(replacement);
    caret.select({1, 0}, {1, 1});
    document.setReadOnly();
    EXPECT_EQ(object->put_accValue(child(), nullptr), E_ACCESSDENIED);
    document.setReadOnly(false);
    // A null string counts as empty: it erases the selected n of "new" and leaves "ew".
    EXPECT_EQ(object->put_accValue(child(), nullptr), S_OK);
    EXPECT_EQ(text(), L"a\r\new\nd");
}

TEST_F(AccessibilityTest, DescribesTheWindow) {
    EXPECT_EQ(state(), STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE);
    viewer.move({30, 20, 330, 220});
    const RECT client = viewer.clientRect();
    LONG left, top, width, height;
    EXPECT_EQ(object->accLocation(&left, &top, &width, &height, child()), S_OK);
    // accLocation() yields a width and height, not right and bottom edges; RECT serves here just
    // to compare four numbers at once.
    EXPECT_EQ((RECT{left, top, width, height}), (RECT{30, 20, client.right, client.bottom}));
    // Filled in beforehand so that VT_EMPTY below proves that a miss resets the result. The point
    // at x = 29 is one pixel left of the window.
    VARIANT found = child(1);
    EXPECT_EQ(object->accHitTest(29, 20, &found), S_FALSE);
    EXPECT_EQ(found.vt, VT_EMPTY);
    EXPECT_EQ(object->accHitTest(30, 20, &found), S_OK);
    EXPECT_EQ(found.vt, VT_I4);
    ComPtr<IDispatch> frame;
    EXPECT_EQ(object->get_accParent(frame.address()), S_OK);
    EXPECT_NE(frame.get(), object.get());

    document.setReadOnly();
    viewer.hide();
    // Hiding the window must also clear the focused flag. The focusable flag is masked out, so
    // either value is accepted.
    EXPECT_EQ(state() & ~STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_READONLY);
}

TEST_F(AccessibilityTest, ChecksArgumentsAndServesScripts) {
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(child(), &name), S_FALSE);
    EXPECT_EQ(object->get_accName(child(1), &name), E_INVALIDARG);
    EXPECT_EQ(object->get_accName(VARIANT{}, &name), E_INVALIDARG);
    // The null output pointer is reported ahead of the bad child id. Likewise, an unsupported
    // property answers DISP_E_MEMBERNOTFOUND whatever the child.
    EXPECT_EQ(object->get_accName(child(1), nullptr), E_POINTER);
    EXPECT_EQ(object->get_accHelp(child(1), &name), DISP_E_MEMBERNOTFOUND);

    VARIANT self = child(), role{};
    DISPPARAMS arguments{&self, nullptr, 1, 0};
    EXPECT_EQ(object->Invoke(DISPID_ACC_ROLE, GUID{}, 0, DISPATCH_PROPERTYGET, &arguments, &role, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
}

TEST_F(AccessibilityTest, AnnouncesEditsUntilItsWindowGoes) {
    // Static because the callback must be a lambda without captures to convert to a function
    // pointer. It is reset since it survives a repeated run of the test.
    static int changes;
    changes = 0;
    const auto count = [](HWINEVENTHOOK, DWORD, HWND, LONG id, LONG, DWORD, DWORD) { changes += id == OBJID_CLIENT; };
    // An in-context hook on this very thread is called as the event is raised, so no message loop
    // is needed before the count is read.
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, GetModuleHandleW(nullptr), count,
                        GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_INCONTEXT);
    type(L"ab");
    EXPECT_EQ(changes, 2);
    viewer.destroy();
    kernel::insert(document, {0, 0}, L"c");
    EXPECT_EQ(changes, 2);
    UnhookWinEvent(hook);
    VARIANT role{};
    EXPECT_EQ(object->get_accRole(child(), &role), RPC_E_DISCONNECTED);
}

TEST_F(AccessibilityTest, OutlivesItsViewerAndGoesWithItsLastClient) {
    auto doomed = std::make_unique<test::TestViewer>(presentation);
    ASSERT_TRUE(doomed->create(parent.get(), VIEWER_RECT, test::TestViewer::STYLE));
    ComPtr<IAccessible> kept = accessibleOf(*doomed);
    EXPECT_EQ(accessibleOf(*doomed).get(), kept.get());
    doomed.reset();
    // The document outlives the viewer and still notifies its listeners, so this edit would expose
    // a registration left behind by the viewer or its accessible object.
    type(L"a");
    BSTR text = nullptr;
    EXPECT_EQ(kept->get_accValue(child(), &text), RPC_E_DISCONNECTED);
    // ComPtr::release() gives up the pointer without releasing it, so the explicit Release()
    // returns the final count. Zero shows that neither the viewer nor the document kept a
    // reference.
    EXPECT_EQ(kept.release()->Release(), 0u);
}

} // namespace
} // namespace tessaline::viewers
