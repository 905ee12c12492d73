#include "rudik/win32/thread_timer.hpp"

#include "tests/support/windows.hpp"

namespace rudik::win32 {
namespace {

TEST(ThreadTimerTest, ATickAlreadyOnItsWayDoesNotReachAStoppedTimer) {
    int ticks = 0;
    ThreadTimer timer([&ticks] { ++ticks; });
    timer.start(0);
    ASSERT_TRUE(test::pumpUntil([&ticks] { return ticks > 1; }));

    MSG tick{};
    do
        GetMessageW(&tick, nullptr, WM_TIMER, WM_TIMER);
    while (tick.hwnd != nullptr);
    timer.stop();
    ticks = 0;
    DispatchMessageW(&tick);
    EXPECT_EQ(ticks, 0);
}

TEST(ThreadTimerTest, AFailingTickIsReportedOnceAndTheTimerGoesOn) {
    test::FaultLog faults;
    int ticks = 0;
    ThreadTimer timer([&ticks] {
        ++ticks;
        throw std::runtime_error("tick");
    });
    timer.start(0);
    ASSERT_TRUE(test::pumpUntil([&ticks] { return ticks > 2; }));
    EXPECT_EQ(faults.take(), std::vector<std::string>{"tick"});
}

} // namespace
} // namespace rudik::win32
