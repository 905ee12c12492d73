/*
 * Turns an exception caught while a window message is handled into a line for the debugger, a call
 * of the installed reporter and a result for the message. `failMessage` picks how often a fault is
 * told, and `reportCurrentException` tells it, using state shared by the whole process. Both must
 * run inside a catch handler, since a bare `throw` with no current exception ends the process.
 */
#include "rudik/win32/guard.hpp"

#include <cxxabi.h>
#include <set>
#include <typeinfo>
#include <utility>

namespace rudik::win32 {
namespace {

struct Reporting {
    FaultReporter reporter;
    std::set<std::string> reportedOnce;
    bool busy = false;
};

// Never destroyed: windows held by static objects still get messages while the process exits.
Reporting& reporting() {
    static union Immortal {
        Immortal() : value() {}
        ~Immortal() {}
        Reporting value;
    } instance;
    return instance.value;
}

std::string describeCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        const std::type_info* const type = abi::__cxa_current_exception_type();
        return std::string("An exception of type ") + (type ? type->name() : "unknown") + ".";
    }
}

bool isAskedForByUser(UINT message) {
    switch (message) {
    case WM_CLOSE:
    case WM_COMMAND:
    case WM_CONTEXTMENU:
    case WM_CREATE:
    case WM_INITDIALOG:
    case WM_QUERYENDSESSION:
    case WM_SYSCOMMAND:
        return true;
    default:
        // The mouse range starts just above WM_MOUSEMOVE, so a fault that recurs on every move is
        // told once, not each time.
        return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
               (message >= WM_LBUTTONDOWN && message <= WM_MOUSELAST) || (message >= WM_CUT && message <= WM_UNDO);
    }
}

} // namespace

FaultReporter setFaultReporter(FaultReporter reporter) {
    reporting().reportedOnce.clear();
    return std::exchange(reporting().reporter, std::move(reporter));
}

void internal::reportCurrentException(const char* entry, Report report) noexcept {
    Reporting& state = reporting();
    // A reporter that runs a message loop can meet further faults; while `busy` is set, these
    // reach only the debugger.
    const bool wasBusy = std::exchange(state.busy, true);
    try {
        const Fault fault{entry, describeCurrentException(), std::current_exception()};
        const std::string line = std::string(entry) + ": " + fault.cause + "\n";
        OutputDebugStringA(line.c_str());
        // The order of the tests matters: a cause is recorded only when it is about to be told,
        // and a report for EVERY_TIME does not use up its one turn.
        if (!wasBusy && state.reporter && (report == Report::EVERY_TIME || state.reportedOnce.insert(line).second))
            state.reporter(fault);
    } catch (...) {
        OutputDebugStringA("A fault could not be reported.\n");
    }
    state.busy = wasBusy;
}

LRESULT internal::failMessage(HWND window, UINT message) noexcept {
    // A window left invalid would be asked to paint for ever.
    if (message == WM_PAINT)
        ValidateRect(window, nullptr);
    reportCurrentException(message == WM_PAINT ? "painting" : "window message",
                           isAskedForByUser(message) ? Report::EVERY_TIME : Report::ONCE_PER_CAUSE);
    // Answering -1 to WM_CREATE makes the creation of the window fail.
    return message == WM_CREATE ? -1 : 0;
}

} // namespace rudik::win32
