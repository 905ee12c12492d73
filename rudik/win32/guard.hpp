// No exception may cross into Windows. Every entry from the system (window and dialog procedures, timers, hooks, COM
// methods) runs its body under one of these guards, which report what was thrown and answer a failure value.
#pragma once

#include "rudik/win32/windows.hpp"

#include <exception>
#include <functional>
#include <new>
#include <string>

namespace rudik::win32 {

/// An exception that a guard stopped.
struct Fault {
    const char* entry; ///< Where the system came in.
    std::string cause; ///< The exception's text, or its type when it has none.
    std::exception_ptr exception;
};

using FaultReporter = std::function<void(const Fault&)>;

/// Sets who hears of faults, and answers who did before. The reporter may show a box: faults that happen while it runs,
/// like all faults when there is no reporter, go to the debugger only.
FaultReporter setFaultReporter(FaultReporter reporter);

namespace internal {

/// Closing a report's box brings on more painting, focus changes and timers, so their faults are reported once only.
enum class Report { EVERY_TIME, ONCE_PER_CAUSE };

void reportCurrentException(const char* entry, Report report) noexcept;
LRESULT failMessage(HWND window, UINT message) noexcept;

} // namespace internal

/// Answers `body()`, or `failure` when it throws.
template <typename Result, typename Body>
Result guard(const char* entry, Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        internal::reportCurrentException(entry, internal::Report::EVERY_TIME);
        return failure;
    }
}

/// For a timer or another entry that comes again unasked: each cause is reported once.
template <typename Body>
void guardRecurring(const char* entry, Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        internal::reportCurrentException(entry, internal::Report::ONCE_PER_CAUSE);
    }
}

/// For a window or dialog procedure. A fault answers the value that refuses `message`; it is reported every time for
/// what the user asked for, and once for painting and the like.
template <typename Body>
LRESULT guardMessage(HWND window, UINT message, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return internal::failMessage(window, message);
    }
}

/// For a COM method: a fault answers `E_OUTOFMEMORY` or `E_FAIL`. Callers poll and retry, so each cause is reported
/// once.
template <typename Body>
HRESULT guardCom(const char* entry, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        internal::reportCurrentException(entry, internal::Report::ONCE_PER_CAUSE);
        return E_OUTOFMEMORY;
    } catch (...) {
        internal::reportCurrentException(entry, internal::Report::ONCE_PER_CAUSE);
        return E_FAIL;
    }
}

} // namespace rudik::win32
