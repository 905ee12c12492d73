// A timer that needs no window, and stops when its owner goes.
#pragma once

#include "rudik/win32/windows.hpp"

#include <functional>

namespace rudik::win32 {

class ThreadTimer {
public:
    /// `onTick` runs under a guard, from the thread's message loop. It may stop or restart the timer.
    explicit ThreadTimer(std::function<void()> onTick) noexcept : onTick_(std::move(onTick)) {}
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;
    ~ThreadTimer() { stop(); }

    /// Ticks at this interval, in place of any earlier one, until it is stopped.
    void start(UINT milliseconds);
    void stop() noexcept;

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD) noexcept;

    std::function<void()> onTick_;
    UINT_PTR id_ = 0;
};

} // namespace rudik::win32
