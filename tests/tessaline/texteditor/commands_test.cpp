/*
 * Runs editor commands against a real viewer and compares the text, caret and selection that they
 * leave behind. Most cases are rows of a table: check loads a marked text, runs an action on it,
 * compares the marked result and then undoes it. An action wraps the building of a command, its
 * numeric prefix and its execution, so one value can be run on each new text. The other tests
 * cover what rows cannot express, such as a narrowed or refusing document, a running incremental
 * search, the completion popup, the input method and long random runs. Document, viewer, caret and
 * session come from the fixture and are shared by the commands of one test.
 */
#include "tessaline/texteditor/commands.hpp"

#include "tessaline/kernel/bookmarker.hpp"
#include "tessaline/texteditor/transient_modes.hpp"
#include "tessaline/viewers/input_context.hpp"
#include "tests/support/caret_fixture.hpp"

#include <climits>
#include <functional>
#include <random>

namespace tessaline::texteditor::commands {
namespace {

using kernel::Position;
using kernel::Region;
using namespace kernel::locations;
using namespace viewers::locations;

constexpr Direction FORWARD = Direction::FORWARD, BACKWARD = Direction::BACKWARD;

using Action = std::function<bool(viewers::TextViewer&, int)>;

// The action holds copies of the arguments and builds a new command at each run. Nothing is
// carried over inside the command itself, so an action may be stored in a table and run many
// times.
template <typename C, typename... Arguments>
Action command(Arguments... arguments) {
    return [=](viewers::TextViewer& viewer, int n) { return C(viewer, arguments...).setNumericPrefix(n).execute(); };
}

Action move(Motion motion) {
    return command<CaretMovementCommand>(motion, false);
}

Action extend(Motion motion) {
    return command<CaretMovementCommand>(motion, true);
}

// In both texts "|" is the caret and "^" the other end of the selection; without "^" nothing is
// selected. The result is what execute returns, which is not the same as whether something
// changed: deleting backward at the start of the text changes nothing and still returns true.
struct Case {
    String before;
    Action action;
    int count;
    String after;
    bool result = true;
};

class Commands : public test::CaretTest {
protected:
    bool run(const Action& action, int n = 1) { return action(viewer, n); }

    /// Also checks that one undo takes back whatever a command changed.
    void check(const std::vector<Case>& cases) {
        int row = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "row " << ++row << ": " << testing::PrintToString(c.before));
            load(c.before);
            const String original = text();
            EXPECT_EQ(run(c.action, c.count), c.result);
            EXPECT_EQ(marked(), c.after);
            // The undo runs after rows that change nothing as well. It must then succeed and leave
            // the loaded text alone, so load may not leave a change of its own to be undone.
            EXPECT_TRUE(run(command<UndoCommand>(false)));
            EXPECT_EQ(text(), original);
        }
    }

    // The pattern goes into the searcher of the session, where the commands for finding, replacing
    // and marking look for it.
    void searchFor(const String& pattern) {
        session.textSearcher().setPattern(std::make_unique<searcher::LiteralPattern>(pattern));
    }
};

// The count is a number of characters as the user sees them: in the first row 2 passes an accented
// letter and a surrogate pair, four units in all. A negative count turns the motion round. A plain
// move with a selection just goes to its edge, so "a|bc^de" with 2 ends after "c". Moving down
// keeps the column through shorter lines: from column 3 the caret passes "x" and arrives at
// "las|t".
TEST_F(Commands, MoveTheCaret) {
    check({
        {L"|e\u0301\xD83D\xDE00x", move(forwardCharacter), 2, L"e\u0301\xD83D\xDE00|x"},
        {L"a\n|b", move(leftCharacter), 1, L"a|\nb"},
        {L"ab|c", move(forwardCharacter), 0, L"ab|c"},
        {L"ab|c", move(forwardCharacter), -2, L"|abc"},
        {L"a|bc^de", move(rightCharacter), 2, L"abc|de"},
        {L"a^bc|de", move(backwardCharacter), 1, L"a|bcde"},
        {L"a^bc|de", extend(rightCharacter), 1, L"a^bcd|e"},
        {L"|one two three", move(rightWord), 2, L"one two |three"},
        {L"one two thr|ee", extend(leftWordEnd), 1, L"one two| thr^ee"},
        {L"abc|d\nx\nlast", move(forwardLine), 1, L"abcd\nx|\nlast"},
        {L"abc|d\nx\nlast", move(forwardVisualLine), 9, L"abcd\nx\nlas|t"},
        {L"abcd\nla|st", move(forwardVisualLine), 1, L"abcd\nla|st"},
        {L"abcd\nla|st", extend(backwardPage), 1, L"ab|cd\nla^st"},
        {L"a\nb|c\nd", extend(endOfDocument), 1, L"a\nb^c\nd|"},
        {L"a\nb|c", move(forwardBookmark), 1, L"a\nb|c"},
        {L" \twor|d", move(contextualBeginningOfLine), 1, L" \t|word"},
        {L" \t|word", move(contextualBeginningOfLine), 1, L"| \tword"},
        {L"wo|rd   ", move(contextualEndOfLine), 1, L"word|   "},
        {L"word|   ", move(contextualEndOfLine), 1, L"word   |"},
        {L"wo|rd   ", move(contextualEndOfVisualLine), 1, L"word|   "},
        {L" | ", move(lastPrintableCharacterOfLine), 1, L"  |"},
    });
}

// The word command returns false in each of its rows, also where it selects. A bracket in quotes
// or in a comment is no partner, which is why the search from the first "{" passes two others.
// When the pair is selected, the caret goes to the side opposite the bracket it started from.
// Brackets of different kinds do not match, and the caret then stays.
TEST_F(Commands, Select) {
    const Action word = command<WordSelectionCreationCommand>();
    const Action partner = command<MatchBracketCommand>(false), pair = command<MatchBracketCommand>(true);
    check({
        {L"one t|wo three", word, 1, L"one ^two| three", false},
        {L"one |two three", word, 1, L"one ^two| three", false},
        {L"one two|\nx", word, 1, L"one ^two|\nx", false},
        {L"x\n|one two", word, 1, L"x\n^one| two", false},
        {L"x\n|\ny", word, 1, L"x\n|\ny", false},
        {L"a|\nb", command<EntireDocumentSelectionCreationCommand>(), 1, L"^a\nb|"},
        {L"^a\nb|", command<CancelCommand>(), 1, L"a\nb|"},
        {L"f|(a(b)\n[c])", partner, 1, L"f(a(b)\n[c]|)"},
        {L"|{ '}' /* } */ }", partner, 1, L"{ '}' /* } */ |}"},
        {L"x|[a]y", pair, 1, L"x^[a]|y"},
        {L"x[a|]y", pair, 1, L"x|[a]^y"},
        {L"|(a]", partner, 1, L"|(a]", false},
    });
}

// Forward a whole cluster goes, backward just the accent, but never half a surrogate pair. A
// selection counts as the first of the characters: "ab|cd^efg" with 3 loses "cd", "e" and "f". For
// words a single count takes the selection and the word before it, so "one two |th^ree" becomes
// "one |ree".
TEST_F(Commands, Delete) {
    const Action forward = command<CharacterDeletionCommand>(FORWARD);
    const Action backward = command<CharacterDeletionCommand>(BACKWARD);
    check({
        {L"|e\u0301x", forward, 1, L"|x"},
        {L"e\u0301|x", backward, 1, L"e|x"},
        {L"a\xD83D\xDE00|", backward, 1, L"a|"},
        {L"a|\r\nb", forward, 1, L"a|b"},
        {L"|a", backward, 1, L"|a"},
        {L"a|b", forward, 0, L"a|b", false},
        {L"abc|d", forward, -2, L"a|d"},
        {L"a^bc|d", backward, 1, L"a|d"},
        {L"ab|cd^efg", forward, 3, L"ab|g"},
        {L"abc|de^fg", backward, 3, L"a|fg"},
        {L"abc^de|fg", backward, 3, L"a|fg"},
        {L"one |two three four", command<WordDeletionCommand>(FORWARD), 2, L"one |four"},
        {L"one two |th^ree", command<WordDeletionCommand>(BACKWARD), 1, L"one |ree"},
        {L"one|", command<WordDeletionCommand>(FORWARD), 1, L"one|"},
    });
}

// The newline command with true opens a line above. The break goes in at the end of the line
// before, so the old "\n" then ends the new line; on the first line it goes in at the start of the
// text. The character from the next line is the one at the same column: column 1 of "xyz" is "y",
// and column 3 has none, so the command fails.
TEST_F(Commands, Insert) {
    const Action below = command<CharacterInputFromNextLineCommand>(false);
    check({
        {L"a^b|c", command<CharacterInputCommand>(0x1F600), 1, L"a\xD83D\xDE00|c"},
        {L"|", command<CharacterInputCommand>(L'x'), 3, L"xxx|"},
        {L"|", command<CharacterInputCommand>(L'\t'), 1, L"\t|"},
        {L"|", command<CharacterInputCommand>(L'\b'), 1, L"|", false},
        {L"|a^", command<TextInputCommand>(String(L"x\n")), 2, L"x\nx\n|"},
        {L"|a^", command<TextInputCommand>(String(L"x")), -1, L"|a^"},
        {L"a|b", command<NewlineCommand>(false), 2, L"a\r\n\r\n|b"},
        {L"a\nb|c", command<NewlineCommand>(true), 1, L"a\r\n|\nbc"},
        {L"b|c", command<NewlineCommand>(true), 1, L"\r\n|bc"},
        {L"a|\nxyz", below, 1, L"ay|\nxyz"},
        {L"abc|\nxyz", below, 1, L"abc|\nxyz", false},
        {L"|\n\xD83D", below, 1, L"|\n\xD83D", false},
        {L"\xD83D\xDE00\n|", command<CharacterInputFromNextLineCommand>(true), 1, L"\xD83D\xDE00\n\xD83D\xDE00|"},
    });
}

// The digits are read backward from the caret, with an optional "u+" before them, and those after
// the caret are left alone: "xu+3b1|0" keeps its "0". Seven digits are refused even when their
// value is small, and so is a value above 10FFFF. In the second row the character before the end
// of the selection is converted, although the caret is at its beginning.
TEST_F(Commands, ConvertCodePoints) {
    const Action toCode = command<CharacterToCodePointConversionCommand>();
    const Action toCharacter = command<CodePointToCharacterConversionCommand>();
    check({
        {L"A|", toCode, 1, L"41|"},
        {L"|x\xD83D\xDE00^y", toCode, 1, L"x1F600|y"},
        {L"A\n|", toCode, 1, L"A\n|", false},
        {L"1F600|", toCharacter, 1, L"\xD83D\xDE00|"},
        {L"xu+3b1|0", toCharacter, 1, L"x\u03B1|0"},
        {L"0000041|", toCharacter, 1, L"0000041|", false},
        {L"110000|", toCharacter, 1, L"110000|", false},
        {L"41 |", toCharacter, 1, L"41 |", false},
    });
}

// What stands between the two parts keeps its place: in "one|,\ntwo" the comma and the break stay
// while the words change sides, and the lines "one" and "two" swap in front of their own breaks.
// Clusters move whole, and a caret inside one makes the command fail. At the end of a line the two
// characters before the caret are exchanged.
TEST_F(Commands, Transpose) {
    const Action characters = command<TranspositionCommand>(viewers::transposeCharacters);
    const Action words = command<TranspositionCommand>(viewers::transposeWords);
    const Action lines = command<TranspositionCommand>(viewers::transposeLines);
    check({
        {L"ab|cd", characters, 1, L"acb|d"},
        {L"abcd|\nx", characters, 1, L"abdc|\nx"},
        {L"x\n|e\u0301cd", characters, 1, L"x\nce\u0301|d"},
        {L"ae|\u0301", characters, 1, L"ae|\u0301", false},
        {L"x\n|a\ny", characters, 1, L"x\n|a\ny", false},
        {L"o|ne two three", words, 1, L"two one| three"},
        {L"one|,\ntwo", words, 1, L"two,\none|"},
        {L"one |two three", words, 1, L"two one| three"},
        {L" (|one two)", words, 1, L" (two one|)"},
        {L"ab|日本 c", words, 1, L"日本ab| c"},
        {L" | one two", words, 1, L" | one two", false},
        {L"one t|wo", words, 1, L"one t|wo", false},
        {L"o|ne\ntwo\r\nx", lines, 1, L"two\no|ne\r\nx"},
        {L"a\nlas|t", lines, 1, L"las|t\na"},
        {L"a|", lines, 1, L"a|", false},
    });
}

// A count beyond the number of matches stops at the last one and still succeeds: 3 with two
// matches selects the second. With true the replacement is limited to the selection, so the "ab"
// on either side of it stays, and an empty selection has nothing to replace. The undo in check
// also shows that replacing all is a single change.
TEST_F(Commands, FindAndReplace) {
    searchFor(L"ab");
    check({
        {L"|.ab.ab.", command<FindNextCommand>(FORWARD), 3, L".ab.^ab|."},
        {L".ab.^ab|.", command<FindNextCommand>(BACKWARD), 1, L".^ab|.ab."},
        {L".ab|.ab.", command<FindNextCommand>(FORWARD), -1, L".^ab|.ab."},
        {L".ab|.", command<FindNextCommand>(FORWARD), 1, L".ab|.", false},
        {L"ab.ab|.ab", command<ReplaceAllCommand>(false, String(L"x\n")), 1, L"x\n.x\n|.x\n"},
        {L"ab|.ab.ab^ab", command<ReplaceAllCommand>(true, String(L"x")), 1, L"ab|.x.x^ab"},
        {L"|ab", command<ReplaceAllCommand>(true, String(L"x")), 1, L"|ab", false},
    });
}

TEST_F(Commands, MarkAndConvertNothingBeyondTheNarrowing) {
    searchFor(L"ab");
    setText(L"ab\nab");
    // The document gives access to the first line only, while the caret is placed on the second,
    // outside of it. Marking then succeeds with no line marked, and the conversion has no
    // character that it may read.
    document.narrowToRegion({{0, 0}, {0, 2}});
    caret.moveTo({1, 1});
    BookmarkMatchLinesCommand marking(viewer, {});
    EXPECT_TRUE(marking.execute());
    EXPECT_EQ(marking.numberOfMarkedLines(), 0u);
    caret.moveTo({1, 0});
    EXPECT_FALSE(CharacterToCodePointConversionCommand(viewer).execute());
}

// The unary plus turns the lambda into a function pointer, the form in which the known motions are
// passed as well. forwardLine is a motion that moves the caret, as other tests show, but the row
// extension does not take it.
TEST_F(Commands, RefuseArgumentsThatTheyDoNotKnow) {
    const auto strange = +[](const kernel::Point&) { return Position(); };
    EXPECT_THROW(CaretMovementCommand(viewer, strange), std::invalid_argument);
    EXPECT_THROW(RowSelectionExtensionCommand(viewer, forwardLine), std::invalid_argument);
    EXPECT_THROW(TranspositionCommand(viewer, nullptr), std::invalid_argument);
    EXPECT_THROW(CharacterInputCommand(viewer, 0xD800), std::invalid_argument);
}

TEST_F(Commands, ChangeNothingInADocumentThatRefuses) {
    // Without an entry in the kill ring the paste would have nothing to insert and would fail for
    // the wrong reason.
    session.killRing().addNew(L"x", false);
    const Action edits[] = {
        command<CharacterInputCommand>(L'x'),
        command<TextInputCommand>(String(L"x")),
        command<CharacterInputFromNextLineCommand>(false),
        command<NewlineCommand>(true),
        command<CharacterDeletionCommand>(BACKWARD),
        command<WordDeletionCommand>(FORWARD),
        command<TranspositionCommand>(viewers::transposeLines),
        command<PasteCommand>(true),
        command<CharacterToCodePointConversionCommand>(),
        command<CodePointToCharacterConversionCommand>(),
    };
    for (const bool readOnly : {true, false}) {
        load(L"x\na^b| cd\nefgh");
        if (readOnly)
            document.setReadOnly();
        else
            rejectChanges();
        for (const Action& edit : edits) {
            SCOPED_TRACE(&edit - edits);
            // The selection is set anew for each edit, so that every one starts from the same
            // place and a caret moved by one cannot hide a fault in the next.
            caret.select({1, 1}, {1, 2});
            EXPECT_FALSE(run(edit));
            EXPECT_EQ(text(), L"x\nab cd\nefgh");
            EXPECT_EQ(caret.position(), Position(1, 2));
            // A command that freezes the viewer while it works must release it when the change is
            // refused.
            EXPECT_FALSE(viewer.isFrozen());
        }
    }
}

TEST_F(Commands, StayInsideTheNarrowing) {
    load(L"one 2|0 three");
    // Just the "0" at column 5 is accessible, and the caret stands before it. Deleting backward
    // succeeds without a change; the conversion and the transposition would need the text outside
    // and fail. Five words forward then take the "0" and nothing beyond.
    document.narrowToRegion({{0, 5}, {0, 6}});
    EXPECT_TRUE(run(command<CharacterDeletionCommand>(BACKWARD)));
    EXPECT_TRUE(run(command<WordDeletionCommand>(BACKWARD)));
    EXPECT_FALSE(run(command<CharacterToCodePointConversionCommand>()));
    EXPECT_FALSE(run(command<TranspositionCommand>(viewers::transposeWords)));
    EXPECT_EQ(marked(), L"one 2|0 three");
    run(command<WordDeletionCommand>(FORWARD), 5);
    EXPECT_EQ(marked(), L"one 2| three");
}

TEST_F(Commands, VisualMotionsStopAtTheNarrowing) {
    load(L"above\nab|cd\nbelow");
    document.narrowToRegion({{1, 1}, {1, 3}});
    const std::pair<Motion, Index> cases[] = {
        {backwardVisualLine, 1}, {forwardPage, 3}, {beginningOfVisualLine, 1}, {endOfVisualLine, 3}};
    // Each motion starts where the one before ended, and the columns 1 and 3 are the two edges of
    // the narrowing.
    for (const auto& [motion, column] : cases) {
        run(move(motion));
        EXPECT_EQ(caret.position(), kernel::Position(1, column));
    }
}

// With the reading direction turned round, left leads to higher columns and right to lower ones.
// Leaving a selection follows the same rule: moving left from "a|b^c" goes to its end.
TEST_F(Commands, MirrorLeftAndRightForRightToLeftReading) {
    viewer.toggleReadingDirection();
    check({
        {L"a|bc", move(leftCharacter), 1, L"ab|c"},
        {L"a|b^c", move(leftCharacter), 1, L"ab|c"},
        {L"one tw|o", move(rightWord), 1, L"one |two"},
    });
}

TEST_F(Commands, UndoAndRedoAsMuchAsThereIs) {
    type(L"ab.c");
    UndoCommand undo(viewer, false);
    // Asking for more steps than there are undoes what there is and counts as complete. The prefix
    // then falls back to 1, so a reused command does not repeat the old count.
    EXPECT_TRUE(undo.setNumericPrefix(10).execute());
    EXPECT_EQ(undo.lastResult(), UndoCommand::Result::COMPLETED);
    EXPECT_EQ(undo.numericPrefix(), 1);
    EXPECT_EQ(text(), L"");
    // Two steps bring back three characters, so typing is recorded in runs and not character by
    // character.
    run(command<UndoCommand>(true), 2);
    EXPECT_EQ(text(), L"ab.");
    document.setReadOnly();
    EXPECT_FALSE(undo.execute());
}

// Down one and right two span columns 1 to 3 on both lines, that is "bc" and "fg". The word
// deletion takes the rectangle and also the "a" before its first corner, which leaves "d" and
// "eh".
TEST_F(Commands, RowExtensionSelectsARectangle) {
    load(L"a|bcd\nefgh");
    run(command<RowSelectionExtensionCommand>(Motion(forwardVisualLine)));
    run(command<RowSelectionExtensionCommand>(Motion(rightCharacter)), 2);
    run(command<WordDeletionCommand>(BACKWARD));
    EXPECT_EQ(marked(), L"|d\neh");
}

TEST_F(Commands, MarkEachMatchingLineOnce) {
    load(L"|x\nab ab\nx\nab");
    BookmarkMatchLinesCommand mark(viewer);
    EXPECT_FALSE(mark.execute());
    searchFor(L"ab");
    EXPECT_TRUE(mark.execute());
    EXPECT_EQ(mark.numberOfMarkedLines(), 2u);
    run(move(forwardBookmark), 2);
    EXPECT_EQ(caret.position(), Position(3, 0));
}

TEST_F(Commands, EditThePatternOfAnIncrementalSearch) {
    load(L"|abab abab");
    const Action find = command<IncrementalFindCommand>(searcher::TextSearcher::PatternType::LITERAL, FORWARD);
    const searcher::IncrementalSearcher& search = session.incrementalSearcher();
    run(find);
    // The pattern is still empty, so there is nothing to take away. While the search runs, the
    // editing commands change its pattern and not the document.
    EXPECT_FALSE(run(command<CharacterDeletionCommand>(BACKWARD)));
    run(command<TextInputCommand>(String(L"ab")), 3);
    // The control character leaves the pattern alone. Three times "ab" is "ababab", three
    // deletions leave "aba", and the "b" makes it "abab".
    run(command<CharacterInputCommand>(L'\b'));
    run(command<CharacterDeletionCommand>(BACKWARD), 3);
    run(command<CharacterInputCommand>(L'b'));
    EXPECT_EQ(search.pattern(), L"abab");
    // Two steps are asked for but just one more match follows the first, so the command returns
    // false with the search standing on that last match.
    EXPECT_FALSE(run(find, 2));
    EXPECT_EQ(search.matchedRegion(), Region({0, 5}, {0, 9}));
    // The newline ends the search instead of going into the text.
    run(command<NewlineCommand>(false));
    EXPECT_FALSE(search.isRunning());
    EXPECT_EQ(text(), L"abab abab");
}

TEST_F(Commands, HandLineKeysToTheCompletionPopup) {
    load(L"zqa zqb zqc\nzq|");
    EXPECT_TRUE(run(command<CompletionProposalPopupCommand>()));
    ASSERT_NE(openCompletionPopup(viewer), nullptr);
    // The line motions move through the proposals while the popup is open. Two down and one up
    // from the first lead to the second, and the newline inserts it instead of breaking the line.
    run(move(forwardVisualLine), 2);
    run(move(backwardVisualLine));
    run(command<NewlineCommand>(false));
    EXPECT_EQ(marked(), L"zqa zqb zqc\nzqb|");
}

TEST_F(Commands, DriveTheInputMethodOfTheViewersWindow) {
    const viewers::InputContext context(viewer.peek());
    ASSERT_TRUE(context);
    ImmSetConversionStatus(context.get(), IME_CMODE_NATIVE, IME_SMODE_PHRASEPREDICT);
    // The first toggle adds the soft keyboard flag and the second removes it. The native mode and
    // the sentence mode set above must survive both, so the command has to change one bit and
    // write back the rest.
    for (const DWORD expected : {IME_CMODE_NATIVE | IME_CMODE_SOFTKBD, IME_CMODE_NATIVE}) {
        EXPECT_TRUE(run(command<InputMethodSoftKeyboardModeToggleCommand>()));
        DWORD conversion = 0, sentence = 0;
        ASSERT_TRUE(ImmGetConversionStatus(context.get(), &conversion, &sentence));
        EXPECT_EQ(std::pair(conversion, sentence), std::pair(expected, DWORD{IME_SMODE_PHRASEPREDICT}));
    }

    // A reconversion that cannot begin still closes the completion popup.
    for (const bool readOnly : {true, false}) {
        load(L"zqa zqb\nzq|");
        run(command<CompletionProposalPopupCommand>());
        ASSERT_NE(openCompletionPopup(viewer), nullptr);
        if (readOnly) {
            document.setReadOnly();
        } else {
            caret.select({0, 1}, {1, 1});
            caret.beginRectangleSelection();
        }
        EXPECT_FALSE(run(command<ReconversionCommand>()));
        EXPECT_EQ(openCompletionPopup(viewer), nullptr);
        EXPECT_EQ(text(), L"zqa zqb\nzq");
        // The fixture's document is used again in the next round, which has to load a text and so
        // needs it writable.
        document.setReadOnly(false);
    }
}

TEST_F(Commands, PageDownScrollsAsFarAsTheCaretGoes) {
    load(L"\n|" + String(500, L'\n'));
    run(move(forwardPage));
    const Index page = viewer.numberOfVisibleLines();
    EXPECT_EQ(caret.line(), page + 1);
    EXPECT_EQ(viewer.scrollInfo().firstVisibleLine, page);
}

TEST_F(Commands, UndoBringsTheTextBackAfterAnyRunOfThem) {
    const Action actions[] = {
        move(leftCharacter),
        move(forwardVisualLine),
        move(contextualEndOfVisualLine),
        extend(rightWord),
        extend(backwardVisualLine),
        command<RowSelectionExtensionCommand>(Motion(forwardVisualLine)),
        command<RowSelectionExtensionCommand>(Motion(rightCharacter)),
        command<MatchBracketCommand>(true),
        command<WordSelectionCreationCommand>(),
        command<CharacterInputCommand>(L'('),
        command<TextInputCommand>(String(L"ab\t\u05D0\u05D1 e\u0301)\n\xD83D\xDE00")),
        command<NewlineCommand>(true),
        command<CharacterDeletionCommand>(FORWARD),
        command<WordDeletionCommand>(BACKWARD),
        command<OvertypeModeToggleCommand>(),
        command<TranspositionCommand>(viewers::transposeCharacters),
        command<TranspositionCommand>(viewers::transposeWords),
        command<TranspositionCommand>(viewers::transposeLines),
        command<PasteCommand>(true),
        command<UndoCommand>(false),
    };
    // The kill ring is filled with texts of several lines, so that pasting changes the number of
    // lines under the caret.
    session.killRing().addNew(L"1\n22\n\n", true);
    session.killRing().addNew(L"x\ny", false);
    std::mt19937 random(7);
    // Both rounds draw on one generator with a fixed seed, so a failing step can be reached again,
    // and the second round runs another sequence with lines wrapped, where visual and logical
    // lines differ.
    for (const bool wrap : {false, true}) {
        if (wrap)
            wrapAfter(8);
        setText(test::numberedLines(20));
        for (int step = 0; step < 1000; ++step) {
            // The prefix lies between -2 and 2, so the actions also run reversed and with a count
            // of zero.
            run(actions[random() % std::size(actions)], static_cast<int>(random() % 5) - 2);
            // Checked after each step, because an anchor left outside the changed text would
            // otherwise show only in some later command.
            ASSERT_EQ(clampToDocument(document, caret.anchor().position()), caret.anchor().position()) << step;
            if (step % 500 == 499) {
                // INT_MAX stands for every change there is. After steps 499 and 999 it must lead
                // back to the numbered lines exactly, whatever mixture of edits, undos and refused
                // commands came before.
                run(command<UndoCommand>(false), INT_MAX);
                ASSERT_EQ(text(), test::numberedLines(20)) << step;
            }
        }
    }
}

} // namespace
} // namespace tessaline::texteditor::commands
