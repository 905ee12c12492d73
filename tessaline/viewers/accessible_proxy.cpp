#include "tessaline/viewers/accessible_proxy.hpp"

#include "rudik/win32/guard.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/caret_edits.hpp"
#include "tessaline/viewers/text_viewer.hpp"

namespace tessaline::viewers::internal {

namespace {

constexpr const VARIANT* ANY_CHILD = nullptr;

HRESULT setInteger(VARIANT& out, LONG value) {
    out.vt = VT_I4;
    out.lVal = value;
    return S_OK;
}

RECT clientRectOnScreen(const TextViewer& viewer) {
    RECT area = viewer.clientRect();
    const POINT origin = viewer.clientToScreen({0, 0});
    OffsetRect(&area, origin.x, origin.y);
    return area;
}

LONG stateOf(const TextViewer& viewer) {
    return (viewer.isVisible() ? 0 : STATE_SYSTEM_INVISIBLE) | (viewer.hasFocus() ? STATE_SYSTEM_FOCUSED : 0) |
           (viewer.document().isReadOnly() ? STATE_SYSTEM_READONLY : 0) |
           (GetAncestor(viewer.get(), GA_ROOT) == GetActiveWindow() ? STATE_SYSTEM_FOCUSABLE : 0);
}

} // namespace

template <typename Body, typename... Outputs>
HRESULT TextViewerAccessibleProxy::answer(const VARIANT* child, Body body, Outputs*... outputs) noexcept {
    ((outputs != nullptr ? void(*outputs = Outputs{}) : void()), ...);
    if (!isAvailable())
        return RPC_E_DISCONNECTED;
    if (((outputs == nullptr) || ...))
        return E_POINTER;
    if (child != ANY_CHILD && (child->vt != VT_I4 || child->lVal != CHILDID_SELF))
        return E_INVALIDARG;
    return rudik::win32::guardCom("IAccessible", body);
}

TextViewerAccessibleProxy::TextViewerAccessibleProxy(TextViewer& viewer, const AccessibilityLibrary& library)
    : viewer_(&viewer), document_(viewer.document()), library_(library) {
    library_.createStdAccessibleObject(viewer.get(), OBJID_CLIENT, IID_PPV_ARGS(defaultObject_.address()));
    document_.addListener(*this);
}

void TextViewerAccessibleProxy::dispose() {
    if (std::exchange(viewer_, nullptr) == nullptr)
        throw IllegalStateException("This proxy is already disposed.");
    document_.removeListener(*this);
}

HRESULT TextViewerAccessibleProxy::get_accParent(IDispatch** parent) noexcept {
    const auto body = [&] {
        return library_.accessibleObjectFromWindow(viewer_->get(), OBJID_WINDOW, __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(parent));
    };
    return answer(ANY_CHILD, body, parent);
}

HRESULT TextViewerAccessibleProxy::get_accChildCount(LONG* count) noexcept {
    return answer(
        ANY_CHILD, [] { return S_OK; }, count);
}

HRESULT TextViewerAccessibleProxy::get_accChild(VARIANT, IDispatch** child) noexcept {
    return answer(
        ANY_CHILD, [] { return S_OK; }, child);
}

HRESULT TextViewerAccessibleProxy::get_accValue(VARIANT child, BSTR* value) noexcept {
    const auto body = [&] {
        const String text = kernel::regionText(document_, document_.region());
        *value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *value != nullptr ? S_OK : E_OUTOFMEMORY;
    };
    return answer(&child, body, value);
}

HRESULT TextViewerAccessibleProxy::get_accRole(VARIANT child, VARIANT* role) noexcept {
    const auto body = [&] { return setInteger(*role, ROLE_SYSTEM_TEXT); };
    return answer(&child, body, role);
}

HRESULT TextViewerAccessibleProxy::get_accState(VARIANT child, VARIANT* state) noexcept {
    const auto body = [&] { return setInteger(*state, stateOf(*viewer_)); };
    return answer(&child, body, state);
}

HRESULT TextViewerAccessibleProxy::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) noexcept {
    return answer(
        ANY_CHILD, [] { return DISP_E_MEMBERNOTFOUND; }, file, topic);
}

HRESULT TextViewerAccessibleProxy::get_accFocus(VARIANT* child) noexcept {
    const auto body = [&] { return setInteger(*child, CHILDID_SELF); };
    return answer(ANY_CHILD, body, child);
}

HRESULT TextViewerAccessibleProxy::get_accSelection(VARIANT* children) noexcept {
    return answer(
        ANY_CHILD, [] { return S_FALSE; }, children);
}

HRESULT TextViewerAccessibleProxy::accSelect(LONG flags, VARIANT child) noexcept {
    return answer(&child, [&] { return defaultObject_ ? defaultObject_->accSelect(flags, child) : E_FAIL; });
}

HRESULT TextViewerAccessibleProxy::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                               VARIANT child) noexcept {
    const auto body = [&] {
        const RECT area = clientRectOnScreen(*viewer_);
        *left = area.left;
        *top = area.top;
        *width = area.right - area.left;
        *height = area.bottom - area.top;
        return S_OK;
    };
    return answer(&child, body, left, top, width, height);
}

HRESULT TextViewerAccessibleProxy::accNavigate(LONG direction, VARIANT start, VARIANT* end) noexcept {
    const auto body = [&] { return defaultObject_ ? defaultObject_->accNavigate(direction, start, end) : E_FAIL; };
    return answer(ANY_CHILD, body, end);
}

HRESULT TextViewerAccessibleProxy::accHitTest(LONG x, LONG y, VARIANT* child) noexcept {
    const auto body = [&] {
        const RECT area = clientRectOnScreen(*viewer_);
        return PtInRect(&area, {x, y}) ? setInteger(*child, CHILDID_SELF) : S_FALSE;
    };
    return answer(ANY_CHILD, body, child);
}

HRESULT TextViewerAccessibleProxy::accDoDefaultAction(VARIANT) noexcept {
    return answer(ANY_CHILD, [] { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TextViewerAccessibleProxy::put_accName(VARIANT, BSTR) noexcept {
    return answer(ANY_CHILD, [] { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TextViewerAccessibleProxy::put_accValue(VARIANT child, BSTR value) noexcept {
    return answer(&child, [&] {
        if (document_.isReadOnly())
            return E_ACCESSDENIED;
        try {
            replaceSelection(viewer_->caret(), StringView(value, SysStringLen(value)));
            return S_OK;
        } catch (const kernel::DocumentCantChangeException&) {
            return E_ACCESSDENIED;
        }
    });
}

HRESULT TextViewerAccessibleProxy::GetWindow(HWND* window) noexcept {
    const auto body = [&] {
        *window = viewer_->get();
        return S_OK;
    };
    return answer(ANY_CHILD, body, window);
}

HRESULT TextViewerAccessibleProxy::noText(const VARIANT& child, BSTR* text) noexcept {
    return answer(
        &child, [] { return S_FALSE; }, text);
}

HRESULT TextViewerAccessibleProxy::unsupported(BSTR* text) noexcept {
    return answer(
        ANY_CHILD, [] { return DISP_E_MEMBERNOTFOUND; }, text);
}

void TextViewerAccessibleProxy::afterChange(const kernel::Document&, const kernel::DocumentEdit&) {
    library_.notifyWinEvent(EVENT_OBJECT_VALUECHANGE, viewer_->peek(), OBJID_CLIENT, CHILDID_SELF);
}

} // namespace tessaline::viewers::internal
