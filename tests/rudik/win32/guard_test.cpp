#include "rudik/win32/guard.hpp"

#include "tests/support/windows.hpp"

namespace rudik::win32 {
namespace {

using Causes = std::vector<std::string>;

int fail(const char* cause) {
    throw std::runtime_error(cause);
}

TEST(Guard, AnswersAFailureValueAndReportsTheCause) {
    test::FaultLog faults;
    EXPECT_EQ(guard("hook", -1, [] { return 7; }), 7);
    EXPECT_EQ(guard("hook", -1, [] { return fail("a"); }), -1);
    EXPECT_EQ(guardCom("method", [] { return fail("b"); }), E_FAIL);
    EXPECT_EQ(guardMessage(nullptr, WM_CREATE, [] { return fail("c"); }), -1);
    EXPECT_EQ(faults.take(), (Causes{"a", "b", "c"}));

    EXPECT_EQ(guardCom("method", []() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    struct NoStandardBase {};
    guardRecurring("timer", [] { throw NoStandardBase(); });
    EXPECT_NE(faults.take().at(1).find("NoStandardBase"), std::string::npos);
}

TEST(Guard, RepeatsOnlyTheFaultsOfWhatTheUserAskedFor) {
    test::FaultLog faults;
    for (int round = 0; round < 2; ++round) {
        guardRecurring("timer", [] { fail("timer"); });
        guardMessage(nullptr, WM_SETFOCUS, [] { return fail("focus"); });
        guardMessage(nullptr, WM_COMMAND, [] { return fail("command"); });
    }
    EXPECT_EQ(faults.take(), (Causes{"timer", "focus", "command", "command"}));
}

TEST(Guard, SurvivesAReporterThatFaultsAndThrows) {
    int reports = 0;
    const FaultReporter previous = setFaultReporter([&](const Fault&) {
        ++reports;
        guard("nested", 0, [] { return fail("nested"); });
        fail("reporter");
    });
    guard("hook", 0, [] { return fail("first"); });
    guard("hook", 0, [] { return fail("second"); });
    setFaultReporter(previous);
    EXPECT_EQ(reports, 2);
}

} // namespace
} // namespace rudik::win32
