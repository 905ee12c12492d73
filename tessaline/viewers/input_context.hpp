// Holds a window's input method context for a scope.
#pragma once

#include "rudik/win32/windows.hpp"

#include <imm.h>

namespace tessaline::viewers {

class InputContext {
public:
    explicit InputContext(HWND window) noexcept
        : window_(window), context_(window != nullptr ? ImmGetContext(window) : nullptr) {}
    InputContext(const InputContext&) = delete;
    InputContext& operator=(const InputContext&) = delete;
    ~InputContext() {
        if (context_ != nullptr)
            ImmReleaseContext(window_, context_);
    }

    /// False when the window has no input method.
    explicit operator bool() const noexcept { return context_ != nullptr; }
    HIMC get() const noexcept { return context_; }

private:
    HWND window_;
    HIMC context_;
};

} // namespace tessaline::viewers
