// Presents a text viewer to assistive technology as one editable text whose value is the whole document.
#pragma once

#include "rudik/com/ole/dispatch_impl.hpp"
#include "tessaline/kernel/document_listeners.hpp"
#include "tessaline/viewers/accessibility_library.hpp"

namespace tessaline::viewers {
class TextViewer;
}

namespace tessaline::viewers::internal {

/// `LIBID_Accessibility`, which only the library's import stubs would define.
inline constexpr GUID ACCESSIBILITY_TYPE_LIBRARY{
    0x1EA4DBF0, 0x3C3B, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

using AccessibleImpl = rudik::com::ole::IDispatchImpl<
    rudik::com::ReferenceCounted<rudik::com::IUnknownImpl<rudik::com::ImplementsAll<IAccessible, IOleWindow>>>,
    rudik::com::ole::TypeInformationFromRegistry<ACCESSIBILITY_TYPE_LIBRARY, IAccessible>>;

/// Clients may keep the proxy for longer than its viewer lives; once it is disposed they get `RPC_E_DISCONNECTED`.
class TextViewerAccessibleProxy final : public AccessibleImpl, private kernel::IDocumentListener {
public:
    /// The viewer has a window, and disposes the proxy before it loses that or its document.
    TextViewerAccessibleProxy(TextViewer& viewer, const AccessibilityLibrary& library);

    bool isAvailable() const noexcept { return viewer_ != nullptr; }
    /// Throws `IllegalStateException` the second time.
    void dispose();

    STDMETHODIMP get_accParent(IDispatch** parent) noexcept override;
    STDMETHODIMP get_accChildCount(LONG* count) noexcept override;
    STDMETHODIMP get_accChild(VARIANT, IDispatch** child) noexcept override;
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) noexcept override { return noText(child, name); }
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) noexcept override;
    STDMETHODIMP get_accDescription(VARIANT, BSTR* description) noexcept override { return unsupported(description); }
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) noexcept override;
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) noexcept override;
    STDMETHODIMP get_accHelp(VARIANT, BSTR* help) noexcept override { return unsupported(help); }
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) noexcept override;
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* keys) noexcept override { return noText(child, keys); }
    STDMETHODIMP get_accFocus(VARIANT* child) noexcept override;
    STDMETHODIMP get_accSelection(VARIANT* children) noexcept override;
    STDMETHODIMP get_accDefaultAction(VARIANT, BSTR* action) noexcept override { return unsupported(action); }
    STDMETHODIMP accSelect(LONG flags, VARIANT child) noexcept override;
    STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) noexcept override;
    STDMETHODIMP accNavigate(LONG direction, VARIANT start, VARIANT* end) noexcept override;
    STDMETHODIMP accHitTest(LONG x, LONG y, VARIANT* child) noexcept override;
    STDMETHODIMP accDoDefaultAction(VARIANT) noexcept override;
    STDMETHODIMP put_accName(VARIANT, BSTR) noexcept override;
    /// Replaces the selection, not the whole value.
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) noexcept override;

    STDMETHODIMP GetWindow(HWND* window) noexcept override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) noexcept override { return S_OK; }

private:
    /// Makes the checks that every operation begins with, clears the out parameters, and runs `body` under a guard.
    /// `child` is null for an operation that takes any.
    template <typename Body, typename... Outputs>
    HRESULT answer(const VARIANT* child, Body body, Outputs*... outputs) noexcept;
    HRESULT noText(const VARIANT& child, BSTR* text) noexcept;
    HRESULT unsupported(BSTR* text) noexcept;

    void beforeChange(const kernel::Document&) override {}
    void afterChange(const kernel::Document& document, const kernel::DocumentEdit& edit) override;

    TextViewer* viewer_;
    kernel::Document& document_;
    const AccessibilityLibrary& library_;
    rudik::com::ComPtr<IAccessible> defaultObject_; ///< The system's own; empty when it could not be made.
};

} // namespace tessaline::viewers::internal
