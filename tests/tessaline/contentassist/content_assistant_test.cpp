/*
 * Drives a content assistant through a real viewer window and checks what its popup lists, where
 * it stands and when it closes. `proposeAfter` sets a text, puts the caret at its end and asks for
 * proposals; `input` then edits through the caret, and the helpers read the list box back as a
 * child window of the viewer. A sole proposal goes into the text without a popup, so tests that
 * need the popup open supply at least two identifiers. Tests of delayed activation have to pump
 * messages, because the timers fire only through them.
 */
#include "tessaline/contentassist/content_assistant.hpp"

#include "rudik/win32/ui/controls.hpp"
#include "tessaline/contentassist/identifiers_proposal_processor.hpp"
#include "tests/support/viewer_fixture.hpp"

namespace tessaline::contentassist {
namespace {

using rudik::win32::ui::ListBox;
using Strings = std::vector<String>;

/// Proposes identifiers after a full stop, with the choices that the JavaScript processors do not make.
struct TestProcessor : IdentifiersProposalProcessor {
    TestProcessor() : IdentifiersProposalProcessor(kernel::DEFAULT_CONTENT_TYPE, {}) {}

    void computeProposals(const viewers::Caret& caret, bool& incremental, kernel::Region& region,
                          Proposals& proposals) const override {
        incremental = isIncremental;
        IdentifiersProposalProcessor::computeProposals(caret, incremental, region, proposals);
    }
    // While `recomputed` is empty this adds nothing, and the tests of typing rely on the popup
    // then keeping its first list.
    void recomputeProposals(const viewers::TextViewer&, const kernel::Region&, const Proposals&,
                            Proposals& proposals) const override {
        for (const String& word : recomputed)
            proposals.push_back(std::make_unique<CompletionProposal>(word));
    }
    bool isActivationCharacter(CodePoint c) const override { return c == '.'; }

    bool isIncremental = true;
    Strings recomputed;
};

class ContentAssistTest : public test::ViewerTest {
protected:
    ContentAssistTest() {
        auto owned = std::make_unique<TestProcessor>();
        // The assistant takes ownership below. The raw pointer lets tests change the processor's
        // settings, and is good only while the assistant keeps the processor.
        processor = owned.get();
        assistant.setContentAssistProcessor(kernel::DEFAULT_CONTENT_TYPE, std::move(owned));
    }

    /// Asks for proposals at the end of a new text.
    void proposeAfter(StringView newText) {
        setText(newText);
        caret.moveTo(document.region().second);
        assistant.showProposals();
    }

    void input(StringView characters) {
        for (const Char c : characters)
            caret.inputCharacter(c);
    }

    // Pumps messages until a 50 ms timer fires. It starts after any pending activation, which the
    // callers set to a delay of 1 ms, so such an activation has had its turn by then.
    static void outwaitActivations() {
        bool laterTimerFired = false;
        rudik::win32::ThreadTimer later([&] { laterTimerFired = true; });
        later.start(50);
        test::pumpUntil([&] { return laterTimerFired; });
    }

    ListBox popup() const { return ListBox(FindWindowExW(viewer.get(), nullptr, L"LISTBOX", nullptr)); }
    // The first test comes before the search for a window, since there may be no list box to find
    // when no proposals are up.
    bool isOpen() const { return assistant.proposalsUI() != nullptr && popup().isVisible(); }
    String selected() const { return popup().getItemText(popup().getCurSel()); }
    Strings listed() const {
        Strings items;
        for (int i = 0; i < popup().getCount(); ++i)
            items.push_back(popup().getItemText(i));
        return items;
    }
    RECT popupRect() const {
        RECT rect = popup().getWindowRect();
        // Given exactly two points, `MapWindowPoints` treats them as a rectangle and keeps left
        // and right in order even when a window is mirrored.
        MapWindowPoints(nullptr, viewer.get(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    ContentAssistant& assistant = *viewer.contentAssistant();
    TestProcessor* processor;
};

TEST_F(ContentAssistTest, ListsTheIdentifiersOfItsContentTypeNearby) {
    proposeAfter(L"far" + String(501, L'\n') + L"beta 12abc Alpha/*note*/gamma 'text' beta bet2\nBE");
    EXPECT_EQ(listed(), (Strings{L"Alpha", L"bet2", L"beta", L"gamma"}));
    EXPECT_EQ(selected(), L"bet2");
}

TEST_F(ContentAssistTest, BeepsWhenThereIsNothingToOffer) {
    proposeAfter(L"12 + ");
    proposeAfter(L"one two // no processor for comments");
    proposeAfter(L"one two ");
    EXPECT_EQ(viewer.beeps, 2);
    // The third text opened the popup without a beep. The count then goes from 2 to 4 over a
    // request made while the popup is open and one made in a read-only document.
    assistant.showProposals();
    viewers::utils::closeCompletionProposalsPopup(viewer);
    document.setReadOnly();
    assistant.showProposals();
    EXPECT_EQ(viewer.beeps, 4);
    EXPECT_FALSE(isOpen());
}

TEST_F(ContentAssistTest, OffersNothingForAPrefixThatBeginsOutsideTheNarrowing) {
    setText(L"one on");
    caret.moveTo({0, 6});
    // The prefix "on" begins at column 4 but the narrowing at column 5, so a completion would have
    // to replace a character outside the accessible region.
    document.narrowToRegion({{0, 5}, {0, 6}});
    assistant.showProposals();
    EXPECT_EQ(viewer.beeps, 1);
    EXPECT_EQ(text(), L"one on");
}

TEST_F(ContentAssistTest, ASoleProposalGoesStraightInAsOneUndoUnit) {
    proposeAfter(L"only on");
    EXPECT_EQ(text(), L"only only");
    EXPECT_EQ(assistant.proposalsUI(), nullptr);
    document.undo();
    EXPECT_EQ(text(), L"only on");
}

TEST_F(ContentAssistTest, TypingChoosesAndATerminatingCharacterAccepts) {
    // `moves` steps through the sorted list apple, apricot, pear: "p" selects pear, and -2 leads
    // back to apple. An accepted proposal swallows the "(" and replaces the prefix, case included,
    // as "APR" shows. With nothing typed, or with "apx" that matches nothing, no proposal is
    // accepted and the "(" goes into the text.
    const struct {
        const Char* typed;
        int moves;
        const Char* completed;
    } cases[] = {
        {L"ap", 0, L"apple"}, {L"APR", 0, L"apricot"}, {L"ap", 1, L"apricot"},
        {L"p", -2, L"apple"}, {L"", 0, L"("},          {L"apx", 0, L"apx("},
    };
    for (const auto& [typed, moves, completed] : cases) {
        proposeAfter(L"pear apricot apple\n");
        input(typed);
        ASSERT_TRUE(isOpen()) << typed;
        assistant.proposalsUI()->nextProposal(moves);
        input(L"(");
        EXPECT_EQ(document.line(1), completed);
        EXPECT_EQ(caret.position(), document.region().second);
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(ContentAssistTest, ClosesWhenTheCaretOrAnEditLeavesThePrefix) {
    // The prefix "on" covers columns 8 to 10. The caret may go back to 8 but not to 7, and an
    // erasure may shorten the prefix but not take the space before it. The case that removes the
    // processor has to stay last, because any later one would get no proposals.
    const std::pair<std::function<void()>, bool> cases[] = {
        {[&] {
             caret.moveTo({0, 8});
         },
         true},
        {[&] {
             caret.moveTo({0, 7});
         },
         false},
        {[&] {
             kernel::erase(document, {{0, 9}, {0, 10}});
         },
         true},
        {[&] {
             kernel::erase(document, {{0, 7}, {0, 9}});
         },
         false},
        {[&] {
             kernel::insert(document, {0, 0}, L"x");
         },
         false},
        {[&] {
             kernel::insert(document, {0, 10}, L"x\ny");
         },
         false},
        {[&] { document.resetContent(); }, false},
        {[&] { assistant.setContentAssistProcessor(kernel::DEFAULT_CONTENT_TYPE, nullptr); }, false},
    };
    for (const auto& each : cases) {
        proposeAfter(L"one two on");
        ASSERT_TRUE(isOpen());
        each.first();
        EXPECT_EQ(isOpen(), each.second) << "case " << &each - cases;
    }
}

TEST_F(ContentAssistTest, ASessionThatIsNotIncrementalEndsWithAnyEdit) {
    processor->isIncremental = false;
    proposeAfter(L"one two ");
    input(L"o");
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(text(), L"one two o");
}

TEST_F(ContentAssistTest, RecomputedProposalsReplaceTheListAndASoleOneGoesIn) {
    proposeAfter(L"one two\n");
    // Set before the keystroke, because typing is what triggers the recomputation.
    processor->recomputed = {L"zoo", L"Zebra"};
    input(L"z");
    EXPECT_EQ(listed(), (Strings{L"Zebra", L"zoo"}));
    processor->recomputed = {L"zoo"};
    input(L"o");
    EXPECT_EQ(document.line(1), L"zoo");

    proposeAfter(L"one two\n");
    // This edit does not come through the caret, so the test pumps messages until the completion
    // has happened instead of expecting it at once.
    kernel::insert(document, {1, 0}, L"z");
    EXPECT_TRUE(test::pumpUntil([&] { return !isOpen(); }));
    EXPECT_EQ(document.line(1), L"zoo");
}

TEST_F(ContentAssistTest, ThePopupStandsBelowThePrefixOrAboveWhenThereIsMoreRoom) {
    const RECT client = viewer.getClientRect();
    proposeAfter(L"a b c\nxy");
    const int item = static_cast<int>(popup().sendMessage(LB_GETITEMHEIGHT));
    POINT at = viewer.clientXYForCharacter({1, 0}, false);
    const int below = at.y + viewer.textRenderer().textHeight();
    EXPECT_EQ(popupRect(), (RECT{at.x - 3, below, at.x - 3 + client.right / 4, below + 3 * item + 6}));

    proposeAfter(L"a b c d e f g h i j k l" + String(40, L'\n'));
    at = viewer.clientXYForCharacter({40, 0}, false);
    EXPECT_EQ(popupRect().bottom, at.y - 1);
    EXPECT_EQ(popupRect().top, at.y - 1 - (10 * item + 6));
    viewer.scroll(0, -1, false);
    EXPECT_EQ(popupRect().bottom, at.y - 1 + viewer.textRenderer().linePitch());

    viewer.toggleReadingDirection();
    proposeAfter(L"a b c\n");
    EXPECT_EQ(popupRect().right, viewer.clientXYForCharacter({1, 0}, false).x + 2);
    EXPECT_NE(popup().getExStyle() & WS_EX_LAYOUTRTL, 0u);
}

TEST_F(ContentAssistTest, TheMouseChoosesWhileTheViewerKeepsTheFocus) {
    proposeAfter(L"one two\n");
    // A point two pixels into the second row. A list box normally takes the focus on a button
    // press, so the check of `hasFocus` below shows that the viewer prevents this.
    const LPARAM secondItem = MAKELPARAM(5, popup().sendMessage(LB_GETITEMHEIGHT) + 2);
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP})
        popup().sendMessage(message, 0, secondItem);
    EXPECT_EQ(selected(), L"two");
    EXPECT_TRUE(viewer.hasFocus());
    popup().sendMessage(WM_LBUTTONDBLCLK, 0, secondItem);
    EXPECT_EQ(document.line(1), L"two");
    EXPECT_FALSE(isOpen());
}

TEST_F(ContentAssistTest, AnActivationCharacterOpensThePopupLaterUnlessTheAssistantIsGone) {
    assistant.setAutoActivationDelay(1);
    input(L"one two..");
    EXPECT_EQ(assistant.proposalsUI(), nullptr);
    EXPECT_TRUE(test::pumpUntil([&] { return viewer.beeps == 1; }));
    EXPECT_TRUE(isOpen());

    assistant.proposalsUI()->close();
    input(L".");
    // No messages are pumped between the full stop and this call, so the activation is still
    // pending. It must not reach the assistant after it is installed again.
    assistant.uninstall();
    assistant.install(viewer);
    outwaitActivations();
    EXPECT_EQ(assistant.proposalsUI(), nullptr);
}

TEST_F(ContentAssistTest, NoPopupComesUpOverAWordTypedLaterThanTheActivationCharactersOwn) {
    assistant.setAutoActivationDelay(1);
    input(L"Italy is warm. I");
    outwaitActivations();
    input(L" go.");
    kernel::insert(document, caret.position(), L"\n");
    outwaitActivations();
    EXPECT_FALSE(isOpen());

    // Here the word directly follows the full stop, so the popup does open, and the space accepts
    // "warm" in place of "wa".
    input(L"So.wa");
    outwaitActivations();
    input(L" ");
    EXPECT_EQ(text(), L"Italy is warm. I go.\nSo.warm");
}

TEST_F(ContentAssistTest, OutlivesItsViewersWindowWithThePopupOpen) {
    proposeAfter(L"one two\no");
    viewer.destroy();
    // The document can still be edited without a window. The space must be inserted as it is and
    // not accept "one" from the popup that went with the window.
    input(L"n ");
    EXPECT_EQ(document.line(1), L"on ");
    EXPECT_EQ(assistant.proposalsUI(), nullptr);
}

} // namespace
} // namespace tessaline::contentassist
