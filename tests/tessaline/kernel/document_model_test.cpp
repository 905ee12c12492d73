// Random operations on a document, compared after each one with a model that is too plain to be wrong.

#include "tessaline/kernel/bookmarker.hpp"
#include "tessaline/kernel/point.hpp"
#include "tests/support/documents.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>

namespace tessaline::kernel {
namespace {

/// One element for each unit and for each newline, which is its value subtracted from -1. Places are offsets into it.
using Text = std::vector<int>;

// Undoes the encoding of parse(): an element of -5 gives Newline{4}, since -1 - (-5) is 4. CR LF
// is one element but spells two units, so the string can be longer than the text.
String spell(const Text& text) {
    String result;
    for (const int element : text)
        result += element >= 0 ? String(1, static_cast<Char>(element)) : String(newlineString(Newline{-1 - element}));
    return result;
}

Text parse(StringView string) {
    Text text;
    for (std::size_t i = 0; i < string.size(); ++i) {
        // The pair is tested before the single characters, so "\r\r\n" becomes a lone CR followed
        // by one CR LF, not three newlines.
        if (string.substr(i, 2) == L"\r\n") {
            text.push_back(-1 - static_cast<int>(Newline::CR_LF));
            ++i;
        } else {
            // The index found is used as the Newline value, so the order of this string must match
            // the enumeration. U+FFFF merely fills index 2 and keeps U+0085, U+2028 and U+2029 at
            // 3, 4 and 5.
            const std::size_t newline = StringView(L"\n\r\xFFFF\x0085\x2028\x2029").find(string[i]);
            text.push_back(newline == StringView::npos ? string[i] : -1 - static_cast<int>(newline));
        }
    }
    return text;
}

struct Model {
    // Undo brings back an earlier revision number, which a later edit can then reach again with
    // other text. The identity is new for each edit, so it tells such states apart.
    struct State {
        int identity = 0;
        Index revision = 0;
    };
    // Replaces the elements from `from` up to but excluding `to` with `text`, and leaves the model
    // in `state`. An undo record has the same form as an edit, so perform() serves for both.
    struct Change {
        std::size_t from, to;
        Text text;
        State state;
    };
    using Stack = std::vector<std::vector<Change>>;

    Position position(std::size_t offset) const {
        Position result;
        for (std::size_t i = 0; i < offset; ++i)
            result = text[i] < 0 ? Position(result.line + 1, 0) : Position(result.line, result.column + 1);
        return result;
    }

    // Both bounds are inclusive: an insertion right at either end of the narrowing is allowed.
    bool isAccessible(std::size_t from, std::size_t to) const {
        return !narrowing || (narrowing->first <= from && to <= narrowing->second);
    }

    /// Performs the change and records its inverse.
    void perform(const Change& change, Stack& inverses) {
        const auto& [from, to, inserted, newState] = change;
        // Taken before the text changes, because it copies the elements about to be erased and the
        // current state. Replacing 2 to 5 with four elements gives an inverse that replaces 2 to 6
        // with the three old ones.
        const Change inverse{from, from + inserted.size(), Text(text.begin() + from, text.begin() + to), state};
        const Position start = position(from), oldEnd = position(to);
        text.erase(text.begin() + from, text.begin() + to);
        text.insert(text.begin() + from, inserted.begin(), inserted.end());
        state = newState;

        // With 2 to 5 replaced by one element, offset 7 becomes 7 - 5 + 3 = 5, offset 4 becomes 3
        // (forward) or 2 (backward), and offset 2 stays. An offset at the place of a pure
        // insertion moves only with forward gravity.
        const auto follow = [&](std::size_t& offset, bool forward) {
            if (offset > to)
                offset = offset - change.to + inverse.to;
            else if (offset > from || (offset == from && from == to))
                offset = forward ? inverse.to : from;
        };
        for (std::size_t i = 0; i < points.size(); ++i)
            follow(points[i], i % 2 == 0);
        // The start needs no update, since callers check first that the change lies within the
        // narrowing. The end has forward gravity, so text inserted there stays accessible.
        if (narrowing)
            follow(narrowing->second, true);
        const Index newEndLine = position(inverse.to).line;
        for (const Index line : std::exchange(marks, {})) {
            if (line > oldEnd.line)
                marks.insert(line - oldEnd.line + newEndLine);
            else if (line <= start.line)
                marks.insert(Position(line, 0) == start ? newEndLine : line);
        }

        if (!std::exchange(unitIsOpen, true))
            inverses.emplace_back();
        auto& unit = inverses.back();
        // Joins an insertion to the one it directly continues, unless it starts a line: inverses 4
        // to 5 and 5 to 6 become 4 to 6. This affects results, because rollBack() tests access per
        // change: with a narrowing that starts at 5, the joined change is refused whole, while two
        // separate ones would be half undone.
        if (!unit.empty() && unit.back().text.empty() && inverse.text.empty() && unit.back().to == from &&
            start.column != 0)
            unit.back().to = inverse.to;
        else
            unit.push_back(inverse);
    }

    // Takes back the newest unit of `from`, last change first, and records the inverses in `to`,
    // so the same code does undo and redo. `from` must not be empty. At a change outside the
    // narrowing it stops, keeps the rest of the unit for a later call and returns false.
    bool rollBack(Stack& from, Stack& to) {
        unitIsOpen = false;
        auto& unit = from.back();
        for (; !unit.empty() && isAccessible(unit.back().from, unit.back().to); unit.pop_back())
            perform(unit.back(), to);
        // Closed again so that the next edit starts its own unit rather than joining the one just
        // recorded.
        unitIsOpen = false;
        compoundDepth = 0;
        const bool completed = unit.empty();
        if (completed)
            from.pop_back();
        return completed;
    }

    Text text;
    State state;
    int lastIdentity = 0, savedIdentity = 0;
    Text savedText;
    /// The even ones have forward gravity.
    std::vector<std::size_t> points = std::vector<std::size_t>(6);
    // Line numbers, not offsets.
    std::set<Index> marks;
    std::optional<std::pair<std::size_t, std::size_t>> narrowing;
    Stack undoStack, redoStack;
    // Whether the next change joins the last unit on the stack instead of starting a new one.
    bool unitIsOpen = false;
    int compoundDepth = 0;
};

class DocumentModel : public testing::TestWithParam<unsigned> {
protected:
    DocumentModel() {
        for (std::size_t i = 0; i < model.points.size(); ++i)
            points.emplace_back(document).setGravity(i % 2 == 0 ? Direction::FORWARD : Direction::BACKWARD);
    }

    std::size_t below(std::size_t limit) { return random() % limit; }
    // The end of the text is a valid offset too, hence the extra one; it also keeps the limit
    // above zero for an empty text.
    std::size_t anyOffset() { return below(model.text.size() + 1); }

    String anyText() {
        // Half of the texts have no newline, which lets insertions join up. In the others CR and
        // LF are repeated so that they often meet and form CR LF.
        const StringView alphabet = below(2) == 0 ? L"abcdefgh" : L"abcdefgh\r\r\r\n\n\n\x0085\x2028\x2029";
        String text(below(8) == 0 ? below(60) : below(4), L' ');
        for (Char& c : text)
            c = alphabet[below(alphabet.size())];
        return text;
    }

    void edit() {
        // A third of the edits begin where the last one ended, as typing does, to reach the
        // joining of insertions. The limit is needed because an undo may have shortened the text
        // since.
        const std::size_t from = below(3) == 0 ? std::min(lastEnd, model.text.size()) : anyOffset();
        const std::size_t to = std::min(from + (below(2) == 0 ? 0 : below(below(6) == 0 ? 90 : 6)), model.text.size());
        Region region(model.position(from), model.position(to));
        // The document must accept the two ends of a region in either order.
        if (below(2) == 0)
            std::swap(region.first, region.second);
        const String fresh = anyText();
        // Sometimes the text lies in the very line that it is put into.
        const StringView text = below(10) == 0 ? document.line(region.first.line).substr(0, 5) : fresh;
        // Parsed before the replacement, since the view may point into a line that the replacement
        // changes.
        const Text inserted = parse(text);
        // The refusal holds even when nothing would be erased or inserted, and the model stays as
        // it was.
        if (!model.isAccessible(from, to)) {
            EXPECT_THROW(document.replace(region, text), DocumentAccessViolationException);
            return;
        }

        Position end = region.first;
        // An empty stream leaves the region alone, whereas an empty string erases it, so empty
        // text does not take this way.
        if (!text.empty() && below(10) == 0) {
            std::wistringstream stream{String(text)};
            document.replaceWithStream(region, stream, &end);
        } else {
            document.replace(region, text, &end);
        }
        // An edit that neither erases nor inserts leaves no record, keeps the revision and does
        // not clear the redo stack.
        if (from != to || !inserted.empty()) {
            model.perform({from, to, inserted, {++model.lastIdentity, model.state.revision + 1}}, model.undoStack);
            model.redoStack.clear();
        }
        lastEnd = from + inserted.size();
        EXPECT_EQ(end, model.position(lastEnd));
    }

    void step() {
        // When a stack is empty its share falls through: an undo with nothing to undo becomes a
        // redo if there is one, and otherwise a change of state.
        if (const std::size_t choice = below(100); choice < 40) {
            edit();
        } else if (choice < 54) {
            document.insertUndoBoundary();
            // Inside a compound change a boundary has no effect, so the unit stays open.
            model.unitIsOpen &= model.compoundDepth != 0;
        } else if (choice < 69 && !model.undoStack.empty()) {
            EXPECT_EQ(document.undo(), model.rollBack(model.undoStack, model.redoStack));
        } else if (choice < 81 && !model.redoStack.empty()) {
            EXPECT_EQ(document.redo(), model.rollBack(model.redoStack, model.undoStack));
        } else {
            changeState(below(20));
        }
    }

    void changeState(std::size_t choice) {
        const std::size_t offset = anyOffset();
        const Position position = model.position(offset);
        if (choice < 5) {
            const std::size_t i = below(points.size());
            points[i].moveTo(position);
            model.points[i] = offset;
        } else if (choice < 9) {
            document.bookmarker().toggle(position.line);
            // Toggling: if the line was already in the set, the insertion fails and the mark is
            // taken out.
            if (!model.marks.insert(position.line).second)
                model.marks.erase(position.line);
        } else if (choice < 12) {
            document.markUnmodified();
            model.savedIdentity = model.state.identity;
            model.savedText = model.text;
        } else if (choice < 13) {
            const std::size_t other = anyOffset();
            document.narrowToRegion({position, model.position(other)});
            if (document.isNarrowed())
                model.narrowing = std::minmax(offset, other);
        } else if (choice < 17) {
            document.widen();
            model.narrowing.reset();
        } else if (choice < 18) {
            document.beginCompoundChange();
            ++model.compoundDepth;
        } else {
            document.endCompoundChange();
            // Ending a compound change that was never begun is allowed and leaves the depth at 0.
            model.compoundDepth = std::max(model.compoundDepth - 1, 0);
        }
    }

    void compare() {
        const Position end = model.position(model.text.size());
        ASSERT_EQ(test::textOf(document), spell(model.text));
        ASSERT_EQ(document.region().second, end);
        // Counted with LINE_FEED, a newline has length 1, just like one element of the model. The
        // raw length counts CR LF as 2, which spell() reproduces.
        ASSERT_EQ(document.length(Newline::LINE_FEED), model.text.size());
        ASSERT_EQ(document.length(Newline::RAW_VALUE), spell(model.text).size());
        // The last line has no newline after it, and CR_LF is what the document answers for it.
        ASSERT_EQ(document.lineNewline(end.line), Newline::CR_LF);
        const auto [first, last] = model.narrowing.value_or(std::pair<std::size_t, std::size_t>(0, model.text.size()));
        ASSERT_EQ(document.accessibleRegion(), Region(model.position(first), model.position(last)));
        for (std::size_t i = 0; i < points.size(); ++i)
            ASSERT_EQ(points[i].position(), model.position(model.points[i])) << "point " << i;
        ASSERT_EQ(document.bookmarker().numberOfMarks(), model.marks.size());
        for (const Index line : model.marks)
            ASSERT_TRUE(document.bookmarker().isMarked(line)) << "line " << line;
        ASSERT_EQ(document.numberOfUndoableChanges(), model.undoStack.size());
        ASSERT_EQ(document.numberOfRedoableChanges(), model.redoStack.size());
        ASSERT_EQ(document.revisionNumber(), model.state.revision);
        ASSERT_EQ(document.isModified(), model.state.identity != model.savedIdentity);
        // One direction only: an unmodified document must hold the saved text, but typing the
        // saved text anew still counts as modified.
        ASSERT_TRUE(document.isModified() || model.text == model.savedText);
    }

    // Seeded with the test parameter, so a failing run can be repeated exactly.
    std::mt19937 random{GetParam()};
    Model model;
    Document document;
    // Growing a deque at its end does not move the elements already there. Declared after the
    // document, the points are also destroyed before it.
    std::deque<Point> points;
    std::size_t lastEnd = 0;
};

TEST_P(DocumentModel, AgreesAfterEveryOperation) {
    for (int i = 0; i < 2500; ++i) {
        step();
        compare();
        // An ASSERT in compare() leaves just that function, so this check is what ends the test at
        // the first step that differs.
        ASSERT_FALSE(HasFailure()) << "at step " << i;
    }
    // A narrowing left over from the random steps could stop the undo halfway. The document began
    // empty, so taking back the whole history must empty it again.
    document.widen();
    EXPECT_TRUE(document.undo(document.numberOfUndoableChanges()));
    EXPECT_EQ(test::textOf(document), L"");
}

INSTANTIATE_TEST_SUITE_P(Seeds, DocumentModel, testing::Range(1u, 7u));

} // namespace
} // namespace tessaline::kernel
