// Fixtures for tests that make real windows.
#pragma once

#include "rudik/win32/guard.hpp"
#include "rudik/win32/ui/window.hpp"

#include <gtest/gtest.h>
#include <ole2.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace test {

/// Translates and dispatches messages until the queue is empty.
inline void pumpMessages() {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

/// Pumps messages until `done()` holds, and answers whether it did. The limit only keeps a failing test from hanging.
template <typename Condition>
bool pumpUntil(Condition done) {
    for (const ULONGLONG limit = GetTickCount64() + 20'000; GetTickCount64() < limit;) {
        pumpMessages();
        if (done())
            return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return false;
}

/// A visible, active top-level window with no frame, at the origin of the screen.
class ParentWindow : public rudik::win32::ui::Window {
public:
    explicit ParentWindow(int width = 640, int height = 480) {
        WNDCLASSW description{};
        description.lpfnWndProc = DefWindowProcW;
        description.hInstance = GetModuleHandleW(nullptr);
        description.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        description.lpszClassName = L"test:parent";
        RegisterClassW(&description);
        create(description.lpszClassName, nullptr, {0, 0, width, height}, L"", WS_POPUP | WS_VISIBLE);
        SetForegroundWindow(get());
        pumpMessages();
    }
};

/// Keeps OLE initialised for a scope.
class OleScope {
public:
    OleScope() { EXPECT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    OleScope(const OleScope&) = delete;
    ~OleScope() { OleUninitialize(); }
};

/// A `T` above the first 4 GiB of the address space, where a pointer kept in 32 bits loses its upper half.
template <typename T>
class HighObject {
public:
    template <typename... Arguments>
    explicit HighObject(Arguments&&... arguments)
        : memory_(VirtualAlloc(nullptr, sizeof(T), MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE)) {
        if (!memory_)
            throw std::bad_alloc();
        object_ = std::construct_at(static_cast<T*>(memory_), std::forward<Arguments>(arguments)...);
    }
    HighObject(const HighObject&) = delete;
    HighObject& operator=(const HighObject&) = delete;
    ~HighObject() {
        std::destroy_at(object_);
        VirtualFree(memory_, 0, MEM_RELEASE);
    }

    T& operator*() const noexcept { return *object_; }
    T* operator->() const noexcept { return object_; }
    bool isHigh() const noexcept { return reinterpret_cast<std::uintptr_t>(object_) > 0xFFFFFFFFu; }

private:
    void* memory_;
    T* object_ = nullptr;
};

/// Collects the faults that the guards stop in a scope. Any that the test does not take make it fail.
class FaultLog {
public:
    FaultLog()
        : previous_(rudik::win32::setFaultReporter(
              [this](const rudik::win32::Fault& fault) { causes_.push_back(fault.cause); })) {}
    FaultLog(const FaultLog&) = delete;
    ~FaultLog() {
        rudik::win32::setFaultReporter(previous_);
        for (const std::string& cause : causes_)
            ADD_FAILURE() << "Unexpected fault: " << cause;
    }

    std::vector<std::string> take() { return std::exchange(causes_, {}); }

private:
    std::vector<std::string> causes_;
    rudik::win32::FaultReporter previous_;
};

/// A test with OLE and a parent window, which fails when an exception reaches a guard.
class WindowTest : public testing::Test {
protected:
    FaultLog faults;
    OleScope ole;
    ParentWindow parent;
};

} // namespace test

inline bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b);
}

inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << '(' << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom << ')';
}
