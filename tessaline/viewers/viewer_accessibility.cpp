/*
 * Creates one proxy on the first request, shares it with later ones, and disposes it with this
 * object.
 */
#include "tessaline/viewers/viewer_accessibility.hpp"

#include "tessaline/viewers/accessible_proxy.hpp"

#include <memory>
#include <new>

namespace tessaline::viewers {

using internal::AccessibilityLibrary;
using internal::TextViewerAccessibleProxy;
using rudik::com::ComPtr;

ViewerAccessibility::ViewerAccessibility(TextViewer& viewer) noexcept : viewer_(viewer) {}

ViewerAccessibility::~ViewerAccessibility() {
    // Clients may still hold references, so dropping ours need not destroy the proxy.
    if (proxy_)
        proxy_->dispose();
}

HRESULT ViewerAccessibility::accessibleObject(IAccessible*& out) try {
    const AccessibilityLibrary* const library = AccessibilityLibrary::instance();
    if (library == nullptr)
        return E_FAIL;
    if (!proxy_)
        proxy_ = ComPtr(std::make_unique<TextViewerAccessibleProxy>(viewer_, *library).release());
    // The temporary copy's reference passes to the caller; proxy_ keeps its own.
    out = ComPtr(proxy_).release();
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

std::optional<LRESULT> ViewerAccessibility::onGetObject(WPARAM wParam, LPARAM lParam) {
    // The identifier has 32 bits, which senders extend in either way.
    ComPtr<IAccessible> object;
    // OBJID_CLIENT is -4, which may arrive as 4294967292; the cast makes both equal.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || FAILED(accessibleObject(*object.address())))
        return std::nullopt;
    // The library exists here, since accessibleObject() fails without it.
    return AccessibilityLibrary::instance()->lresultFromObject(__uuidof(IAccessible), wParam, object.get());
}

} // namespace tessaline::viewers
