#include "tessaline/layout/splicing.hpp"

#include "rudik/win32/gdi/dc.hpp"
#include "tessaline/layout/arranging.hpp"
#include "tessaline/layout/font_selector.hpp"
#include "tessaline/layout/itemizing.hpp"
#include "tessaline/layout/layout_information_provider.hpp"
#include "tessaline/layout/layout_settings.hpp"
#include "tessaline/layout/shaped_line.hpp"
#include "tessaline/layout/shaping.hpp"
#include "tessaline/layout/wrapping.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace tessaline::layout {
namespace {

using presentation::StyledSegment;

/// Where a piece of a line begins in each of its arrays, or where they end.
struct Bounds {
    Index column;
    Index run;
    Index glyph;
    Index style;
    Index item;
};

/// The first glyph of the runs from `run` on. The text runs have theirs side by side; the others have none.
Index glyphStart(const ShapedLine& line, std::span<const Run> runs, Index run) {
    const auto after = runs.subspan(run);
    const auto text = std::ranges::find(after, Run::Kind::TEXT, &Run::kind);
    return text == after.end() ? static_cast<Index>(line.glyphs.size()) : text->firstGlyph;
}

/// Counts runs among those of the line as shaped.
Bounds boundsOf(const ShapedLine& line, const ShapingRecord& record, Index piece) {
    const std::vector<Run>& runs = record.shapedRuns();
    if (piece == record.pieces.size())
        return {static_cast<Index>(line.text.size()), static_cast<Index>(runs.size()),
                static_cast<Index>(line.glyphs.size()), static_cast<Index>(line.styles.size()),
                static_cast<Index>(record.items.size())};
    const ShapingRecord::Piece& it = record.pieces[piece];
    return {it.column, it.firstRun, glyphStart(line, runs, it.firstRun), it.firstStyle, it.firstItem};
}

/// The fallback script that the text runs before `run` of `runs`, shaped as `record` tells, leave; `otherwise` when
/// there are none.
std::optional<int> fallbackScriptBefore(std::span<const Run> runs, const ShapingRecord& record, Index run,
                                        std::optional<int> otherwise = std::nullopt) {
    for (Index i = run; i-- > 0;) {
        if (runs[i].kind == Run::Kind::TEXT)
            return record.entries[i].fallbackScriptAfter;
    }
    return otherwise;
}

/// The items `first` to `last - 1` of `array` become those of `with`; the items after them move only when there are
/// more or fewer.
template <typename Array, typename Items>
void splice(Array& array, std::size_t first, std::size_t last, const Items& with) {
    const std::size_t common = std::min(last - first, std::size(with));
    std::copy_n(std::begin(with), common, array.begin() + first);
    if (std::size(with) > common)
        array.insert(array.begin() + last, std::begin(with) + common, std::end(with));
    else
        array.erase(array.begin() + first + common, array.begin() + last);
}

/// Whether a run of the pieces between shows what a run of the line before showed: the same characters in the same
/// style, font and analysis, which its glyphs follow from as they do for twin runs.
bool showsAsBefore(const ShapedLine& middle, const Run& run, const ShapedLine& line, const Run& before) {
    return run.kind == before.kind && run.length == before.length && run.font == before.font &&
           std::memcmp(&run.analysis, &before.analysis, sizeof run.analysis) == 0 &&
           middle.styles[run.style] == line.styles[before.style] && middle.textOf(run) == line.textOf(before);
}

template <typename Array>
void makeRoom(Array& array, std::size_t removed, std::size_t added) {
    reserveRoom(array, array.size() - removed + added);
}

} // namespace

std::optional<std::pair<Index, Index>> layOutInPlace(ShapedLine& line, ShapingRecord& record,
                                                     const ILayoutInformationProvider& provider, StringView text,
                                                     std::span<const StyledSegment> segments, int tabInterval) {
    const LayoutSettings& settings = provider.layoutSettings();
    // A record that holds a line of its own was made for one whose glyphs changed after shaping, as justifying does.
    if (record.line != &line)
        return std::nullopt;
    const std::unique_ptr<rudik::win32::gdi::DC> context = provider.fontSelector().deviceContext();
    rudik::win32::gdi::DC& dc = *context;
    const bool wraps = settings.wrapsLines();
    if (!record.isValidFor(provider, dc) || (wraps && line.wrapWidth != wrapWidthOf(provider, dc)))
        return std::nullopt;
    setText(record.nextText, text);
    const StringView after = record.nextText;
    const EarlierShaping earlier(record, after);
    const std::optional<KeptPieces> kept = findKeptPieces(after, segments, earlier);
    if (!kept)
        return std::nullopt;
    const Bounds first = boundsOf(line, record, kept->leading), last = boundsOf(line, record, kept->trailing);
    const Index start = kept->middleStart, end = kept->middleEnds.empty() ? start : kept->middleEnds.back();

    // The pieces between, laid out as a line of their own that goes on from the pieces before.
    ShapedLine middle;
    ShapingRecord middleRecord(provider);
    const std::vector<Run>& shapedRuns = record.shapedRuns();
    const std::optional<int> fallbackScript = fallbackScriptBefore(shapedRuns, record, first.run);
    std::optional<int> fallbackScriptAfter = fallbackScript;
    if (end > start) {
        setText(middle, after.substr(start, end - start));
        std::vector<StyledSegment> part;
        for (auto segment = std::ranges::lower_bound(segments, start, {}, &StyledSegment::column);
             segment != segments.end() && segment->column < end; ++segment)
            part.push_back({segment->column - start, segment->style});
        std::vector<Index> ends;
        for (const Index pieceEnd : kept->middleEnds)
            ends.push_back(pieceEnd - start);
        const EarlierShaping partEarlier(record, earlier.change.from(start));
        itemize(middle, part, settings, middleRecord, &partEarlier, line.styles[first.style - 1], ends);
        if (std::ranges::any_of(middle.runs, [](const Run& run) { return run.kind == Run::Kind::VARIATION_SELECTOR; }))
            return std::nullopt;
        shape(middle, provider, dc, middleRecord, &partEarlier, fallbackScript);
        fallbackScriptAfter =
            fallbackScriptBefore(middle.runs, middleRecord, static_cast<Index>(middle.runs.size()), fallbackScript);
    }
    // The runs after were shaped following the fallback script that they follow now, or must be shaped again.
    const auto runsAfter = std::span(shapedRuns).subspan(last.run);
    if (const auto next = std::ranges::find(runsAfter, Run::Kind::TEXT, &Run::kind);
        next != runsAfter.end() &&
        record.entries[last.run + (next - runsAfter.begin())].input.fallbackScript != fallbackScriptAfter)
        return std::nullopt;

    // The middle's first style is the one in force before it.
    const auto addedStyles = middle.styles.empty() ? std::span<const presentation::TextStyle>()
                                                   : std::span<const presentation::TextStyle>(middle.styles).subspan(1);

    // The pieces between may begin and end with runs that show as they showed: the sublines that hold only those,
    // and the pieces before and after, need not be painted again.
    WrappedChange change = {start, end, last.column, static_cast<Index>(line.text.size()), start, end};
    if (wraps) {
        const auto removed = std::span(shapedRuns).subspan(first.run, last.run - first.run);
        std::vector<Run>& added = middle.runs;
        // Such a run keeps its width, which for a tab wrapping gave.
        const auto showsAsRemoved = [&](std::size_t run, std::size_t before) {
            if (!showsAsBefore(middle, added[run], line, removed[before]))
                return false;
            added[run].width = removed[before].width;
            return true;
        };
        const std::size_t common = std::min(added.size(), removed.size());
        std::size_t leading = 0, trailing = 0;
        while (leading < common && start + added[leading].column == removed[leading].column &&
               showsAsRemoved(leading, leading))
            ++leading;
        for (; trailing < common - leading; ++trailing) {
            const std::size_t run = added.size() - 1 - trailing, before = removed.size() - 1 - trailing;
            if (end - added[run].end() - start != last.column - removed[before].end() || !showsAsRemoved(run, before))
                break;
        }
        change.firstDifferent = leading == added.size() ? end : start + added[leading].column;
        change.endDifferent = trailing == 0 ? end : start + added[added.size() - trailing].column;
    }

    // A wrapped line's runs and clusters were split and renumbered at its breaks, and the edit is made in them as
    // they were shaped. What lies between has no break attributes yet.
    const std::vector<SCRIPT_LOGATTR> newBreaks(wraps ? end - start : 0);
    if (wraps) {
        line.clusters.swap(record.clusters);
        if (!record.runs.empty())
            line.runs.swap(record.runs);
        makeRoom(record.breaks, last.column - first.column, newBreaks.size());
    }

    // Room first, so that once the arrays begin to change nothing fails.
    makeRoom(line.styles, last.style - first.style, addedStyles.size());
    makeRoom(line.runs, last.run - first.run, middle.runs.size());
    makeRoom(line.visualOrder, last.run - first.run, middle.runs.size());
    makeRoom(line.clusters, last.column - first.column, middle.clusters.size());
    const std::size_t removedGlyphs = last.glyph - first.glyph, addedGlyphs = middle.glyphs.size();
    makeRoom(line.glyphs, removedGlyphs, addedGlyphs);
    makeRoom(line.attributes, removedGlyphs, addedGlyphs);
    makeRoom(line.advances, removedGlyphs, addedGlyphs);
    makeRoom(line.offsets, removedGlyphs, addedGlyphs);
    makeRoom(line.fonts, 0, middle.fonts.size());
    makeRoom(record.entries, last.run - first.run, middleRecord.entries.size());
    makeRoom(record.items, last.item - first.item, middleRecord.items.size());
    makeRoom(record.pieces, kept->trailing - kept->leading, middleRecord.pieces.size());

    // How far what follows the pieces between moves in each array; the sums wrap around where it moves back.
    const Index columnShift = end - last.column;
    const auto runShift = static_cast<Index>(first.run + middle.runs.size() - last.run);
    const auto glyphShift = static_cast<Index>(first.glyph + middle.glyphs.size() - last.glyph);
    const auto styleShift = static_cast<Index>(first.style + addedStyles.size() - last.style);
    const auto itemShift = static_cast<Index>(first.item + middleRecord.items.size() - last.item);

    // The runs before keep their visual order only where the line had no run right to left.
    const Index firstMoved = line.rightToLeftRuns == 0 ? first.run : 0;
    // Those of a wrapped line are counted as split.
    if (!wraps) {
        const auto removedRuns = std::span(line.runs).subspan(first.run, last.run - first.run);
        line.rightToLeftRuns += static_cast<Index>(std::ranges::count_if(middle.runs, &Run::isRightToLeft));
        line.rightToLeftRuns -= static_cast<Index>(std::ranges::count_if(removedRuns, &Run::isRightToLeft));
    }
    line.text.swap(record.nextText);
    splice(line.styles, first.style, last.style, addedStyles);
    splice(line.runs, first.run, last.run, middle.runs);
    const auto moveRuns = [&](std::span<Run> runs, Index column, Index style, Index glyph) {
        for (Run& run : runs) {
            run.column += column;
            run.style += style;
            if (run.kind == Run::Kind::TEXT)
                run.firstGlyph += glyph;
        }
    };
    // A style of the pieces between counts from the one in force before them, the first of theirs.
    moveRuns(std::span(line.runs).subspan(first.run, middle.runs.size()), start, first.style - 1, first.glyph);
    moveRuns(std::span(line.runs).subspan(first.run + middle.runs.size()), columnShift, styleShift, glyphShift);
    splice(line.clusters, first.column, last.column, middle.clusters);
    splice(line.glyphs, first.glyph, last.glyph, middle.glyphs);
    splice(line.attributes, first.glyph, last.glyph, middle.attributes);
    splice(line.advances, first.glyph, last.glyph, middle.advances);
    splice(line.offsets, first.glyph, last.glyph, middle.offsets);
    for (const auto& font : middle.fonts) {
        if (std::ranges::count(line.fonts, font) == 0)
            line.fonts.push_back(font);
    }

    splice(record.entries, first.run, last.run, middleRecord.entries);
    splice(record.items, first.item, last.item, middleRecord.items);
    splice(record.pieces, kept->leading, kept->trailing, middleRecord.pieces);
    const auto movePieces = [](std::span<ShapingRecord::Piece> pieces, Index column, Index item, Index run,
                               Index style) {
        for (ShapingRecord::Piece& piece : pieces) {
            piece.column += column;
            piece.firstItem += item;
            piece.firstRun += run;
            piece.firstStyle += style;
        }
    };
    const auto pieces = std::span(record.pieces).subspan(kept->leading);
    movePieces(pieces.first(middleRecord.pieces.size()), start, first.item, first.run, first.style - 1);
    movePieces(pieces.subspan(middleRecord.pieces.size()), columnShift, itemShift, runShift, styleShift);
    std::pair<Index, Index> changed = {0, 1};
    const int firstWidth = line.sublines.front().width;
    if (wraps) {
        splice(record.breaks, first.column, last.column, newBreaks);
        const WrappedAgain wrapped =
            wrapAgain(line, tabInterval, record.breaks, change, {record.runs, record.clusters, glyphShift, styleShift});
        changed = {wrapped.firstChanged, wrapped.endChanged};
        if (wrapped.endSplit == INVALID_INDEX)
            arrange(line, settings, tabInterval);
        else
            arrangeSublines(line, settings, wrapped.firstSplit, wrapped.endSplit);
    } else
        arrangeFrom(line, settings, tabInterval, firstMoved);
    // The others are indented from the first.
    if (line.sublines.front().width != firstWidth)
        changed = {0, static_cast<Index>(line.sublines.size())};
    return changed;
}

} // namespace tessaline::layout
