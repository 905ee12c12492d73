// The interface through which a text viewer tells others that it has scrolled.
#pragma once

namespace tessaline::viewers {

class IViewportListener {
public:
    /// The arguments say which axes moved.
    virtual void viewportChanged(bool horizontal, bool vertical) = 0;

protected:
    ~IViewportListener() = default;
};

} // namespace tessaline::viewers
