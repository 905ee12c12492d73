#include "tessaline/layout/itemizing.hpp"

#include "tessaline/layout/glyph_variants.hpp"
#include "tessaline/layout/layout_settings.hpp"
#include "tessaline/layout/shaped_line.hpp"
#include "tessaline/layout/shaping.hpp"
#include "tessaline/layout/system_settings.hpp"
#include "tessaline/layout/wine_quirks.hpp"
#include "tessaline/text/unicode_property.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>
#include <optional>
#include <span>

namespace tessaline::layout {
namespace {

using presentation::StyledSegment;
using namespace text::utf16;

constexpr Index MAXIMUM_RUN_LENGTH = 1024;
/// The shaping service's bidirectional analysis can take quadratic time and memory, so it gets a long line in pieces.
constexpr Index MAXIMUM_PIECE_LENGTH = 4 * MAXIMUM_RUN_LENGTH;

bool isWhiteSpace(Char c) {
    if (c < 0x80)
        return c == L' ' || (c >= L'\t' && c <= L'\r');
    return text::BinaryProperty::test(c, text::BinaryProperty::WHITE_SPACE);
}

void replaceUnpairedSurrogates(String& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHighSurrogate(text[i]) && isLowSurrogate(text[i + 1]))
            ++i;
        else if (isSurrogate(text[i]))
            text[i] = L'\xFFFD';
    }
}

/// The furthest place to cut that is at most `limit` and not inside a surrogate pair.
Index cutBefore(StringView text, Index limit) {
    if (limit >= text.size())
        return static_cast<Index>(text.size());
    return isLowSurrogate(text[limit]) ? limit - 1 : limit;
}

bool isBetweenLetters(StringView text, Index column) {
    return IsCharAlphaW(text[column]) && IsCharAlphaW(text[column - 1]);
}

/// Whether the few characters before a column make it a place to cut a line into pieces. As the places depend on the
/// text about them alone, an edit moves the cuts after it only until one falls on such a place again.
bool isMarked(StringView text, Index column) {
    std::uint32_t hash = 0;
    for (const Char c : text.substr(column - 4, 4))
        hash = (hash ^ c) * 0x9E3779B1u;
    return hash >> 26 == 0;
}

/// Prefers to cut between two letters, since no neutral character takes its direction from across such a cut.
Index endOfPiece(StringView text, Index start) {
    const Index limit = cutBefore(text, start + MAXIMUM_PIECE_LENGTH);
    if (limit == text.size())
        return limit;
    for (Index end = limit - MAXIMUM_RUN_LENGTH + 1; end < limit; ++end) {
        if (isMarked(text, end) && isBetweenLetters(text, end) && !isLowSurrogate(text[end]))
            return end;
    }
    for (Index end = limit; limit - end < MAXIMUM_RUN_LENGTH; --end) {
        if (isBetweenLetters(text, end))
            return end;
    }
    return limit;
}

/// Whether the segments not entered yet, of which those before `end` concern the text from `start` on, enter the styles
/// that an earlier layout's `runs` entered, at the same places from `earlierStart` on. The runs enter a style wherever
/// their style changes from `previousStyle` to the next of `styles`.
bool entersSameStyles(std::span<const Run> runs, std::span<const presentation::TextStyle> styles, Index previousStyle,
                      Index earlierStart, std::span<const StyledSegment> segments, Index start, Index end) {
    std::size_t entered = 0;
    for (const Run& run : runs) {
        if (run.style == previousStyle)
            continue;
        previousStyle = run.style;
        // The segments that begin at the same column: the last one counts.
        if (segments.empty() || segments.front().column >= end ||
            segments.front().column - start != run.column - earlierStart)
            return false;
        while (segments.size() > 1 && segments[1].column == segments.front().column)
            segments = segments.subspan(1);
        if (entered == styles.size() || !(segments.front().style == styles[entered++]))
            return false;
        segments = segments.subspan(1);
    }
    return entered == styles.size() && (segments.empty() || segments.front().column >= end);
}

/// Finds the pieces of an earlier itemising of a line that have the same text as pieces of the line now.
class PieceFinder {
public:
    explicit PieceFinder(const EarlierShaping& earlier) : previous_(earlier.record), change_(earlier.change) {}

    /// The index of the earlier piece of the same text, else INVALID_INDEX.
    Index find(Index start, Index end) const {
        const std::optional<Index> column = change_.columnBefore(start, end);
        const auto& pieces = previous_.pieces;
        const auto found =
            column ? std::ranges::lower_bound(pieces, *column, {}, &ShapingRecord::Piece::column) : pieces.end();
        if (found == pieces.end() || found->column != *column)
            return INVALID_INDEX;
        const auto piece = static_cast<Index>(found - pieces.begin());
        return after(piece).column == *column + end - start ? piece : INVALID_INDEX;
    }

    std::span<const SCRIPT_ITEM> itemsOf(std::size_t piece) const {
        return std::span(previous_.items)
            .subspan(first(piece).firstItem, after(piece).firstItem - first(piece).firstItem);
    }

    std::span<const Run> runsOf(std::size_t piece) const {
        return std::span(previous_.shapedRuns())
            .subspan(first(piece).firstRun, after(piece).firstRun - first(piece).firstRun);
    }

    /// The earlier piece's runs: as itemised, but for the script of text shaped without one.
    std::span<const ShapingRecord::Entry> entriesOf(std::size_t piece) const {
        return std::span(previous_.entries)
            .subspan(first(piece).firstRun, after(piece).firstRun - first(piece).firstRun);
    }

    std::span<const presentation::TextStyle> stylesOf(std::size_t piece) const {
        return std::span(previous_.line->styles)
            .subspan(first(piece).firstStyle, after(piece).firstStyle - first(piece).firstStyle);
    }

    /// The style in force where the piece begins.
    const presentation::TextStyle& styleBefore(std::size_t piece) const {
        return previous_.line->styles[first(piece).firstStyle - 1];
    }

    /// Whether the segments not entered yet give the text of `start` to `end`, which is that of the earlier piece, the
    /// same styles at the same places, when `current` is the style in force.
    bool keepsStyles(std::size_t piece, const presentation::TextStyle& current, std::span<const StyledSegment> segments,
                     Index start, Index end) const {
        return current == styleBefore(piece) &&
               entersSameStyles(runsOf(piece), stylesOf(piece), firstStyleOf(piece) - 1, columnOf(piece), segments,
                                start, end);
    }

    Index columnOf(std::size_t piece) const { return first(piece).column; }
    Index firstStyleOf(std::size_t piece) const { return first(piece).firstStyle; }

private:
    const ShapingRecord::Piece& first(std::size_t piece) const { return previous_.pieces[piece]; }
    /// Past the last piece, a piece that begins where the line and its items, runs and styles end.
    ShapingRecord::Piece after(std::size_t piece) const {
        if (piece + 1 < previous_.pieces.size())
            return previous_.pieces[piece + 1];
        return {static_cast<Index>(previous_.line->text.size()), static_cast<Index>(previous_.items.size()),
                static_cast<Index>(previous_.shapedRuns().size()), static_cast<Index>(previous_.line->styles.size())};
    }

    const ShapingRecord& previous_;
    const TextChange& change_;
};

class Itemizer {
public:
    Itemizer(ShapedLine& line, std::span<const StyledSegment> segments, const LayoutSettings& settings,
             ShapingRecord& record, const EarlierShaping* earlier, const presentation::TextStyle& styleBefore)
        : line_(line), text_(line.text), segments_(segments), settings_(settings), record_(record) {
        if (earlier)
            finder_.emplace(*earlier);
        state_.uBidiLevel = settings.isRightToLeft() ? 1 : 0;
        state_.fInhibitSymSwap = settings.inhibitsSymmetricSwapping;
        state_.fDisplayZWG = settings.showsShapingControls;
        applyDigitSubstitution(settings.digitSubstitution, control_, state_);
        line_.styles.reserve(segments.size() + 1);
        // Growing an array of a long line costs more than the array, and so does making it afresh at every edit.
        if (earlier)
            reserveRoom(line_.runs, earlier->record.shapedRuns().size());
        line_.styles.push_back(styleBefore);
    }

    void addPiece(Index start, Index end) {
        const Index earlier = finder_ ? finder_->find(start, end) : INVALID_INDEX;
        const std::span<const SCRIPT_ITEM> items =
            earlier != INVALID_INDEX ? finder_->itemsOf(earlier) : findItems(text_.substr(start, end - start));
        record_.pieces.push_back({start, static_cast<Index>(record_.items.size()),
                                  static_cast<Index>(line_.runs.size()), static_cast<Index>(line_.styles.size())});
        record_.items.insert(record_.items.end(), items.begin(), items.end());
        if (earlier != INVALID_INDEX && copyRuns(earlier, start, end)) {
            record_.pieces.back().earlierPiece = earlier;
            return;
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCRIPT_ANALYSIS analysis = items[i].a;
            if (settings_.ignoresDeprecatedFormatCharacters) {
                analysis.s.fInhibitSymSwap = state_.fInhibitSymSwap;
                analysis.s.fDigitSubstitute = state_.fDigitSubstitute;
            }
            addItem(start + items[i].iCharPos, i + 1 < items.size() ? start + items[i + 1].iCharPos : end, analysis);
        }
    }

private:
    /// Takes the runs of an earlier piece of the same text and items, when its styles began at the same places too.
    bool copyRuns(std::size_t piece, Index start, Index end) {
        const std::span<const Run> runs = finder_->runsOf(piece);
        const std::span<const presentation::TextStyle> styles = finder_->stylesOf(piece);
        if (runs.empty() || !finder_->keepsStyles(piece, line_.styles.back(), segments_, start, end))
            return false;
        const Index earlierStart = finder_->columnOf(piece), earlierFirstStyle = finder_->firstStyleOf(piece);
        const Index firstStyle = static_cast<Index>(line_.styles.size());
        const std::span<const ShapingRecord::Entry> entries = finder_->entriesOf(piece);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Run& earlier = runs[i];
            line_.runs.push_back(
                {.column = earlier.column - earlierStart + start,
                 .length = earlier.length,
                 .style = earlier.style + firstStyle - earlierFirstStyle,
                 .analysis = earlier.kind == Run::Kind::TEXT ? entries[i].input.analysis : earlier.analysis,
                 .kind = earlier.kind});
        }
        line_.styles.insert(line_.styles.end(), styles.begin(), styles.end());
        while (!segments_.empty() && segments_.front().column < end)
            segments_ = segments_.subspan(1);
        return true;
    }

    std::span<const SCRIPT_ITEM> findItems(StringView piece) {
        // No item is shorter than a character, and the service wants room for a closing one.
        const int length = static_cast<int>(piece.size());
        items_.resize(length + 3);
        int count = 0;
        if (SUCCEEDED(ScriptItemize(piece.data(), length, length + 2, &control_, &state_, items_.data(), &count)))
            return std::span(items_).first(count);
        items_[0] = {};
        return std::span(items_).first(1);
    }

    void addItem(Index start, Index end, SCRIPT_ANALYSIS analysis) {
        analysis.fRTL = analysis.fLayoutRTL = analysis.s.uBidiLevel % 2;
        for (Index column = start; column < end; column = line_.runs.back().end()) {
            const bool styleChanges = enterStyleAt(column);
            Run run{.column = column, .style = static_cast<Index>(line_.styles.size() - 1), .analysis = analysis};
            // Letters stay joined across a change of style.
            if (styleChanges && column != start && !isWhiteSpace(text_[column - 1]) && !isWhiteSpace(text_[column]))
                line_.runs.back().analysis.fLinkAfter = run.analysis.fLinkBefore = 1;
            run.kind = kindAt(column);
            run.length = endOfRun(run, segments_.empty() ? end : std::min(end, segments_.front().column)) - column;
            avoidWineQuirks(line_, run);
            line_.runs.push_back(run);
        }
    }

    /// Takes the segments that begin at or before a column, and tells whether there were any.
    bool enterStyleAt(Index column) {
        const StyledSegment* entered = nullptr;
        for (; !segments_.empty() && segments_.front().column <= column; segments_ = segments_.subspan(1))
            entered = &segments_.front();
        if (entered)
            line_.styles.push_back(entered->style);
        return entered != nullptr;
    }

    Run::Kind kindAt(Index column) const {
        if (text_[column] == L'\t')
            return Run::Kind::TAB;
        // The selectors lie outside the basic plane.
        if (isHighSurrogate(text_[column]) && isIdeographicSelector(decodeAt(text_, column)) &&
            !shapingServiceHandlesVariationSequences())
            return Run::Kind::VARIATION_SELECTOR;
        return Run::Kind::TEXT;
    }

    Index endOfRun(const Run& run, Index limit) const {
        if (run.kind != Run::Kind::TEXT)
            return std::min(limit, run.column + (run.kind == Run::Kind::TAB ? 1 : 2));
        limit = std::min(limit, cutBefore(text_, run.column + MAXIMUM_RUN_LENGTH));
        Index end = run.column + 1;
        while (end < limit && kindAt(end) == Run::Kind::TEXT)
            ++end;
        return end;
    }

    ShapedLine& line_;
    const StringView text_;
    std::span<const StyledSegment> segments_; ///< Those not entered yet.
    const LayoutSettings& settings_;
    ShapingRecord& record_;
    std::optional<PieceFinder> finder_;
    SCRIPT_CONTROL control_ = {};
    SCRIPT_STATE state_ = {};
    std::vector<SCRIPT_ITEM> items_;
};

} // namespace

void setText(String& to, StringView text) {
    reserveRoom(to, text.size());
    to = text;
    replaceUnpairedSurrogates(to);
}

void setText(ShapedLine& line, StringView text) {
    setText(line.text, text);
}

void itemize(ShapedLine& line, std::span<const StyledSegment> segments, const LayoutSettings& settings,
             ShapingRecord& record, const EarlierShaping* earlier, const presentation::TextStyle& styleBefore,
             std::span<const Index> pieceEnds) {
    Itemizer itemizer(line, segments, settings, record, earlier, styleBefore);
    for (Index start = 0; start < line.text.size();) {
        const Index end = pieceEnds.empty() ? endOfPiece(line.text, start) : pieceEnds.front();
        if (!pieceEnds.empty())
            pieceEnds = pieceEnds.subspan(1);
        itemizer.addPiece(start, end);
        start = end;
    }
}

// The cuts through `length` read no further than a piece and a character past it, so only that much is made as shown.
std::vector<Index> pieceEndsThrough(StringView text, Index length) {
    String shown;
    setText(shown, text.substr(0, std::min<std::size_t>(text.size(), std::size_t{length} + MAXIMUM_PIECE_LENGTH + 2)));
    std::vector<Index> ends;
    for (Index start = 0; start < text.size() && start < length;)
        start = ends.emplace_back(endOfPiece(shown, start));
    return ends;
}

std::optional<KeptPieces> findKeptPieces(StringView text, std::span<const StyledSegment> segments,
                                         const EarlierShaping& earlier) {
    const PieceFinder finder(earlier);
    const ShapingRecord& record = earlier.record;
    KeptPieces kept;
    presentation::TextStyle current;
    // The pieces before the edit whose styles stayed.
    Index start = 0, end = 0;
    for (; start < text.size(); ++kept.leading, start = end) {
        end = endOfPiece(text, start);
        if (finder.find(start, end) != kept.leading || !finder.keepsStyles(kept.leading, current, segments, start, end))
            break;
        if (const auto styles = finder.stylesOf(kept.leading); !styles.empty())
            current = styles.back();
        while (!segments.empty() && segments.front().column < end)
            segments = segments.subspan(1);
    }
    // Those between, until the cuts fall where they fell before: at least the first, if only its styles changed.
    kept.middleStart = start;
    kept.trailing = static_cast<Index>(record.pieces.size());
    if (start < text.size() && finder.find(start, end) == kept.leading)
        start = kept.middleEnds.emplace_back(end);
    for (; start < text.size(); start = kept.middleEnds.emplace_back(endOfPiece(text, start))) {
        // The rest of the line must be the rest of the line before.
        const std::optional<Index> column = earlier.change.columnBefore(start, static_cast<Index>(text.size()));
        if (column && *column + (text.size() - start) == record.line->text.size()) {
            const auto found = std::ranges::lower_bound(record.pieces, *column, {}, &ShapingRecord::Piece::column);
            if (found != record.pieces.end() && found->column == *column) {
                kept.trailing = static_cast<Index>(found - record.pieces.begin());
                break;
            }
        }
    }
    if (kept.trailing == record.pieces.size())
        return kept;
    // The pieces after it, which must have kept their styles too.
    for (; !segments.empty() && segments.front().column < start; segments = segments.subspan(1))
        current = segments.front().style;
    const ShapingRecord::Piece& first = record.pieces[kept.trailing];
    const auto runs = std::span(record.shapedRuns()).subspan(first.firstRun);
    const auto styles = std::span(record.line->styles).subspan(first.firstStyle);
    if (!(current == record.line->styles[first.firstStyle - 1]) ||
        !entersSameStyles(runs, styles, first.firstStyle - 1, first.column, segments, start,
                          static_cast<Index>(text.size())))
        return std::nullopt;
    return kept;
}

} // namespace tessaline::layout
