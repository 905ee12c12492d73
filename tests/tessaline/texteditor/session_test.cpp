/*
 * Exercises a kill ring, the registration of documents with a session and a set of input checkers,
 * each test building its own objects. The ring is read relative to a current entry, which rotate()
 * moves; a character passes the checkers unless one of them refuses it.
 */
#include "tessaline/texteditor/session.hpp"

#include "tessaline/kernel/document.hpp"

#include <gtest/gtest.h>

namespace tessaline::texteditor {
namespace {

TEST(KillRing, KeepsTheNewestEntriesAndTurnsBothWays) {
    struct Listener : IKillRingListener {
        void killRingChanged() override { ++changes; }

        int changes = 0;
    } listener;
    KillRing ring(3);
    ring.addListener(listener);
    EXPECT_THROW(ring.get(), IllegalStateException);
    ring.addNew(L"a", false, true);
    for (const Char* text : {L"b", L"c", L"d"})
        ring.addNew(text, false);
    // From newest to oldest the ring holds d, c, b, since a fell out at the limit of 3. Offsets
    // wrap: 3 is d again and -5 is c. After rotate(2) b is current, so offset 1 wraps to d.
    EXPECT_EQ(ring.get(1).text + ring.get(3).text + ring.get(-1).text + ring.get(-5).text, L"cdbc");
    EXPECT_EQ(ring.rotate(2).text, L"b");
    EXPECT_EQ(ring.get(1).text, L"d");

    // With the last flag set, e takes the place of d, the newest entry, even though b is current,
    // so the next older one is c.
    ring.addNew(L"e", true, true);
    EXPECT_EQ(ring.get().text + ring.get(1).text, L"ec");
    EXPECT_TRUE(ring.get().rectangle);
    EXPECT_EQ(listener.changes, 5);
}

TEST(Session, RegistersEachDocumentOnce) {
    Session session;
    kernel::Document document;
    session.addDocument(document);
    EXPECT_EQ(document.session(), &session);
    EXPECT_THROW(session.addDocument(document), std::invalid_argument);
    session.removeDocument(document);
    EXPECT_THROW(session.removeDocument(document), std::invalid_argument);
}

TEST(InputSequenceCheckers, AnyCheckerCanRefuseACharacter) {
    struct Refuser : InputSequenceChecker {
        explicit Refuser(CodePoint refused) : refused(refused) {}
        bool check(KeyboardLayout layout, StringView, CodePoint c) const override {
            return layout == nullptr || c != refused;
        }

        CodePoint refused;
    };
    InputSequenceCheckers checkers;
    checkers.add(std::make_unique<Refuser>('a'));
    checkers.add(std::make_unique<Refuser>('b'));
    EXPECT_TRUE(checkers.check(L"", 'b'));
    // Refuser compares the layout with null and nothing else, so any non-null pointer will do.
    checkers.setKeyboardLayout(&checkers);
    EXPECT_FALSE(checkers.check(L"", 'b'));
    EXPECT_TRUE(checkers.check(L"", 'c'));
}

} // namespace
} // namespace tessaline::texteditor
