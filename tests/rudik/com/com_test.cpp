#include "rudik/com/com_ptr.hpp"
#include "rudik/com/ole/dispatch_impl.hpp"
#include "rudik/com/unknown_impl.hpp"
#include "tests/support/windows.hpp"

namespace rudik::com {
namespace {

struct CountingPolicy {
    static inline ULONG references = 0;
    static ULONG addReference() { return ++references; }
    static ULONG release() { return --references; }
};

template <typename Base>
struct WithOleWindow : Base {
    HRESULT STDMETHODCALLTYPE GetWindow(HWND*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return S_FALSE; }
};

TEST(ComPtr, HoldsOneReferenceForEachCopy) {
    WithOleWindow<IUnknownImpl<ImplementsAll<IOleWindow>, CountingPolicy>> object;
    {
        ComPtr<IOleWindow> first(&object), copy = first, moved = std::move(first);
        EXPECT_EQ(CountingPolicy::references, 2u);
        copy = moved;
        EXPECT_EQ(object.QueryInterface(IID_PPV_ARGS(copy.address())), S_OK);
        EXPECT_EQ(CountingPolicy::references, 2u);
    }
    EXPECT_EQ(CountingPolicy::references, 0u);
}

constexpr GUID OLE_AUTOMATION_LIBRARY{0x00020430, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID NO_LIBRARY{1, 2, 3, {}};

/// `IDispatch` is the smallest interface that a library on every system describes.
template <const GUID& library>
using Automated = WithOleWindow<ole::IDispatchImpl<IUnknownImpl<ImplementsAll<IOleWindow, IDispatch>>,
                                                   ole::TypeInformationFromRegistry<library, IDispatch, 2, 0>>>;

TEST(IUnknownImpl, EveryInterfaceLeadsToTheOthersAndToOneIdentity) {
    Automated<NO_LIBRARY> object;
    ComPtr<IDispatch> dispatch;
    ComPtr<IOleWindow> window;
    ComPtr<IUnknown> first, second;
    ASSERT_EQ(object.QueryInterface(IID_PPV_ARGS(dispatch.address())), S_OK);
    ASSERT_EQ(dispatch->QueryInterface(IID_PPV_ARGS(window.address())), S_OK);
    EXPECT_EQ(dispatch.get(), static_cast<IDispatch*>(&object));
    EXPECT_EQ(window->ContextSensitiveHelp(TRUE), S_FALSE);
    dispatch->QueryInterface(IID_PPV_ARGS(first.address()));
    window->QueryInterface(IID_PPV_ARGS(second.address()));
    EXPECT_TRUE(first && first.get() == second.get());

    void* other = &object;
    EXPECT_EQ(window->QueryInterface(IID_IDataObject, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(window->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(window->AddRef(), 2u);
    EXPECT_EQ(dispatch->Release(), 1u);
}

TEST(IDispatchImpl, AnswersFromItsTypeInformation) {
    const test::OleScope ole;
    Automated<OLE_AUTOMATION_LIBRARY> object;
    ComPtr<ITypeInfo> information;
    EXPECT_EQ(object.GetTypeInfo(0, 0, information.address()), S_OK);
    EXPECT_EQ(object.GetTypeInfo(1, 0, information.address()), DISP_E_BADINDEX);

    wchar_t text[] = L"GetTypeInfoCount";
    LPOLESTR name = text;
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(object.GetIDsOfNames(IID_IUnknown, &name, 1, 0, &id), E_INVALIDARG);
    EXPECT_EQ(object.GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
    EXPECT_NE(id, DISPID_UNKNOWN);
    EXPECT_EQ(object.Invoke(id, IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr), DISP_E_UNKNOWNINTERFACE);
}

TEST(IDispatchImpl, FailsCleanlyWithoutItsLibrary) {
    Automated<NO_LIBRARY> object;
    ComPtr<ITypeInfo> information;
    EXPECT_TRUE(FAILED(object.GetTypeInfo(0, 0, information.address())));
    EXPECT_TRUE(FAILED(object.GetIDsOfNames(IID_NULL, nullptr, 0, 0, nullptr)));
    EXPECT_TRUE(FAILED(object.Invoke(0, IID_NULL, 0, 0, nullptr, nullptr, nullptr, nullptr)));
}

} // namespace
} // namespace rudik::com
