/*
 * Checks that a listener list keeps its order and copes with being changed, re-entered or
 * destroyed by the listeners it is notifying; each listener adds its letter to a log, which then
 * shows who heard and in what order.
 */
#include "tessaline/common/listeners.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace tessaline {
namespace {

struct Listener {
    void hear(std::string& log) {
        log += name;
        // The reaction is emptied before it runs, so a nested notification cannot start it again.
        // Without that, the reaction of `a` that calls `notify` would recurse without end.
        if (reaction)
            std::exchange(reaction, nullptr)();
    }

    char name;
    std::function<void()> reaction = nullptr;
};

struct ListenersTest : testing::Test {
    ListenersTest() {
        for (Listener* listener : {&a, &b, &c})
            list->add(*listener);
    }

    std::string notify() {
        std::string log;
        list->notify(&Listener::hear, log);
        return log;
    }

    Listener a{'a'}, b{'b'}, c{'c'}, d{'d'};
    // Held by pointer so that a reaction can destroy the list in the middle of a notification.
    std::unique_ptr<Listeners<Listener>> list = std::make_unique<Listeners<Listener>>();
};

TEST_F(ListenersTest, RefusesDuplicatesAndStrangers) {
    EXPECT_THROW(list->add(b), std::invalid_argument);
    EXPECT_THROW(list->remove(d), std::invalid_argument);
    EXPECT_EQ(notify(), "abc");
}

TEST_F(ListenersTest, RemovingEarlierListenersSkipsNobody) {
    b.reaction = [&] { list->remove(a), list->remove(b), list->add(d); };
    EXPECT_EQ(notify(), "abc");
    EXPECT_EQ(notify(), "cd");
}

TEST_F(ListenersTest, RemovalInANestedNotificationReachesTheOuterOne) {
    // The inner round logs "ab" and loses `c` through the reaction of `b`. The outer round then
    // goes on to `b`, whose reaction is spent, and must find `c` gone.
    a.reaction = [&] { EXPECT_EQ(notify(), "ab"); };
    b.reaction = [&] { list->remove(c); };
    EXPECT_EQ(notify(), "ab");
}

TEST_F(ListenersTest, AListenerMayDestroyTheList) {
    b.reaction = [&] { list.reset(); };
    EXPECT_EQ(notify(), "ab");
}

} // namespace
} // namespace tessaline
