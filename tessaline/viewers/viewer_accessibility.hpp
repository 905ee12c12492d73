// Makes a text viewer's accessible object when a client first asks for it, and disposes it in time.
#pragma once

#include "rudik/com/com_ptr.hpp"
#include "rudik/win32/windows.hpp"

#include <optional>

struct IAccessible;

namespace tessaline::viewers {

class TextViewer;

namespace internal {
class TextViewerAccessibleProxy;
}

/// Lives as long as the viewer's window does.
class ViewerAccessibility {
public:
    explicit ViewerAccessibility(TextViewer& viewer) noexcept;
    ViewerAccessibility(const ViewerAccessibility&) = delete;
    ViewerAccessibility& operator=(const ViewerAccessibility&) = delete;
    ~ViewerAccessibility();

    /// With `S_OK` the caller releases `out`; otherwise it is left alone.
    HRESULT accessibleObject(IAccessible*& out);
    /// The result of `WM_GETOBJECT`, or nothing when it needs default handling.
    std::optional<LRESULT> onGetObject(WPARAM wParam, LPARAM lParam);

private:
    TextViewer& viewer_;
    rudik::com::ComPtr<internal::TextViewerAccessibleProxy> proxy_;
};

} // namespace tessaline::viewers
