#include "rudik/win32/thread_timer.hpp"

#include "rudik/win32/guard.hpp"

#include <map>
#include <utility>

namespace rudik::win32 {
namespace {

/// Never destroyed, so that an object with static storage can still stop its timer at exit.
std::map<UINT_PTR, ThreadTimer*>& runningTimers() {
    static union Immortal {
        Immortal() : timers() {}
        ~Immortal() {}
        std::map<UINT_PTR, ThreadTimer*> timers;
    } immortal;
    return immortal.timers;
}

} // namespace

void ThreadTimer::start(UINT milliseconds) {
    stop();
    id_ = SetTimer(nullptr, 0, milliseconds, tick);
    if (id_ != 0)
        runningTimers()[id_] = this;
}

void ThreadTimer::stop() noexcept {
    if (const UINT_PTR id = std::exchange(id_, 0)) {
        KillTimer(nullptr, id);
        runningTimers().erase(id);
    }
}

void CALLBACK ThreadTimer::tick(HWND, UINT, UINT_PTR id, DWORD) noexcept {
    // A tick that was posted before its timer stopped still arrives.
    if (const auto found = runningTimers().find(id); found != runningTimers().end())
        guardRecurring("timer", found->second->onTick_);
}

} // namespace rudik::win32
