#include "tessaline/layout/wrapping.hpp"

#include "tessaline/layout/layout_information_provider.hpp"
#include "tessaline/layout/shaped_line.hpp"
#include "tessaline/layout/special_character_renderer.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>
#include <numeric>

namespace tessaline::layout {
namespace {

/// Walks the line cluster by cluster and records the column at which each subline begins.
class BreakFinder {
public:
    /// `breaks` has room for the attributes of every character of the line.
    BreakFinder(ShapedLine& line, int tabInterval, std::vector<SCRIPT_LOGATTR>& breaks)
        : line_(line), tabInterval_(tabInterval), breaks_(breaks) {}

    /// Begins at a column where a subline begins, rather than at the line's start. What stands before it cannot
    /// matter: no break reaches back to where a subline begins. The walk stops at the first break that falls where
    /// one of the `earlier` sublines begins, whose columns have moved by `shift` since, and takes them from there on.
    void startAt(Index column, std::span<const Subline> earlier, Index shift) {
        opportunity_ = stop_ = {column, 0};
        earlierSublines_ = earlier;
        shift_ = shift;
    }

    bool isDone() const { return isDone_; }
    /// How many sublines the walk took from the earlier ones.
    Index sublinesTaken() const { return taken_; }

    /// Gives the characters of a text run their break attributes, copied from the earlier layout where it had the
    /// run at `earlierColumn` (INVALID_INDEX for none).
    void findAttributes(const Run& run, const EarlierBreaks* earlier, Index earlierColumn) {
        if (!copyEarlierAttributes(run, earlier, earlierColumn))
            analyse(run);
    }

    void analyse(const Run& run) {
        ScriptBreak(&line_.text[run.column], run.length, &run.analysis, &breaks_[run.column]);
        // The service sees one run at a time, and so never offers a break at its start.
        SCRIPT_LOGATTR pair[2] = {};
        if (run.column != 0 && SUCCEEDED(ScriptBreak(&line_.text[run.column - 1], 2, &run.analysis, pair)))
            breaks_[run.column].fSoftBreak = pair[1].fSoftBreak;
    }

    void addTab(Run& tab) {
        noteStop(tab.column, true);
        if (x_ >= line_.wrapWidth)
            breakAt(stop_);
        if (isDone_)
            return;
        tab.width = std::min(tabInterval_ - x_ % tabInterval_, line_.wrapWidth - x_);
        x_ += tab.width;
        // No later break reaches back past the tab, whose width depends on where it stands.
        opportunity_ = stop_ = {tab.end(), x_};
        followsWhiteSpace_ = true;
    }

    /// Adds the clusters of a text run from the one at `from`.
    void addText(const Run& run, Index from = 0) {
        attributes_ = &breaks_[run.column];
        for (Index first = from, last = from; first < run.length && !isDone_; first = last) {
            do
                ++last;
            while (last < run.length && !beginsCluster(run, last));
            const SCRIPT_LOGATTR attribute = attributes_[first];
            noteStop(run.column + first, attribute.fSoftBreak || attribute.fWhiteSpace || followsWhiteSpace_);
            followsWhiteSpace_ = attribute.fWhiteSpace;
            const auto [firstGlyph, glyphCount] = line_.glyphsOf(run, first, last);
            x_ += line_.widthOfGlyphs(firstGlyph, glyphCount);
            while (x_ > line_.wrapWidth && isInSubline(stop_) && !isDone_)
                breakAt(isInSubline(opportunity_) ? opportunity_ : stop_);
        }
    }

private:
    struct Place {
        Index column = 0;
        int x = 0;
    };

    /// The attributes of a run's characters depend on its text and analysis, and on the character before it.
    bool copyEarlierAttributes(const Run& run, const EarlierBreaks* earlier, Index column) {
        if (!earlier || column == INVALID_INDEX || column + run.length > earlier->breaks.size())
            return false;
        if ((run.column == 0) != (column == 0) ||
            (run.column != 0 && line_.text[run.column - 1] != earlier->text[column - 1]))
            return false;
        std::copy_n(&earlier->breaks[column], run.length, &breaks_[run.column]);
        return true;
    }

    bool beginsCluster(const Run& run, Index offset) const {
        const Index column = run.column + offset;
        return attributes_[offset].fCharStop && line_.clusters[column] != line_.clusters[column - 1] &&
               !text::utf16::isLowSurrogate(line_.text[column]);
    }

    void noteStop(Index column, bool isOpportunity) {
        stop_ = {column, x_};
        if (isOpportunity)
            opportunity_ = stop_;
    }

    bool isInSubline(const Place& place) const { return place.column > line_.sublines.back().column; }

    void breakAt(Place place) {
        // The sublines from one that begins where it began before, in the same text, are those before.
        if (!earlierSublines_.empty() && place.column >= earlierSublines_.front().column + shift_) {
            const Index before = place.column - shift_;
            const auto same = std::ranges::lower_bound(earlierSublines_, before, {}, &Subline::column);
            if (same != earlierSublines_.end() && same->column == before) {
                for (const Subline& subline : std::span(same, earlierSublines_.end()))
                    line_.sublines.push_back({.column = subline.column + shift_});
                taken_ = static_cast<Index>(earlierSublines_.end() - same);
                isDone_ = true;
                return;
            }
        }
        line_.sublines.push_back({.column = place.column});
        x_ -= place.x;
        stop_.x -= place.x;
    }

    ShapedLine& line_;
    const int tabInterval_;
    std::vector<SCRIPT_LOGATTR>& breaks_;
    SCRIPT_LOGATTR* attributes_ = nullptr; ///< Those of the run being added.
    std::span<const Subline> earlierSublines_;
    Index shift_ = 0; ///< From their columns to those of the line now; the sum wraps around where it moves back.
    Index taken_ = 0;
    bool isDone_ = false;

    int x_ = 0;
    Place opportunity_; ///< The last place between words.
    Place stop_;        ///< The last place between clusters.
    bool followsWhiteSpace_ = false;
};

/// Makes a run of the characters `first` to `last - 1` of another, and gives `clusters`, which holds those of the
/// line's characters from `clustersColumn` on, their clusters counted from the piece's first glyph. Renumbered in
/// the line's own clusters, the pieces of a run must be taken in order.
Run takePiece(const ShapedLine& line, const Run& run, Index first, Index last, std::span<WORD> clusters,
              Index clustersColumn = 0) {
    Run piece = run;
    piece.column = run.column + first;
    piece.length = last - first;
    std::tie(piece.firstGlyph, piece.glyphCount) = line.glyphsOf(run, first, last);
    piece.width = line.widthOfGlyphs(piece.firstGlyph, piece.glyphCount);
    for (Index column = piece.column; column < piece.end(); ++column)
        clusters[column - clustersColumn] = line.clusters[column] - (piece.firstGlyph - run.firstGlyph);
    return piece;
}

std::vector<Run> splitRunsAtBreaks(ShapedLine& line, std::vector<Run> pieces) {
    pieces.clear();
    reserveRoom(pieces, line.runs.size() + line.sublines.size());
    auto next = line.sublines.begin() + 1;
    for (const Run& run : line.runs) {
        Index offset = 0;
        for (; next != line.sublines.end() && next->column < run.end(); ++next) {
            const Index cut = next->column - run.column;
            if (cut != 0)
                pieces.push_back(takePiece(line, run, std::exchange(offset, cut), cut, line.clusters));
            next->firstRun = static_cast<Index>(pieces.size());
        }
        pieces.push_back(offset == 0 ? run : takePiece(line, run, offset, run.length, line.clusters));
    }
    return std::exchange(line.runs, std::move(pieces));
}

/// Splits again the runs of the sublines `first` to `end - 1` of a line wrapped again, whose runs and clusters are
/// those as shaped; the others hold what the sublines that stood there held, and their runs are taken from
/// `split`, which holds the runs as split at the breaks before. `sublinesBefore` are those breaks, and `before` the
/// first of them after the sublines split again. The runs that `split` gets keep their visual order, in the line's.
void splitSublinesAgain(ShapedLine& line, Index first, Index end, std::span<const Subline> sublinesBefore, Index before,
                        SplitRuns& split, Index columnShift) {
    auto& sublines = line.sublines;
    const Index start = sublines[first].column;
    const Index stop = end < sublines.size() ? sublines[end].column : static_cast<Index>(line.text.size());
    const Index stopBefore = before < sublinesBefore.size() ? sublinesBefore[before].column : stop - columnShift;
    const Index firstPiece = sublinesBefore[first].firstRun;
    const Index endPiecesBefore =
        before < sublinesBefore.size() ? sublinesBefore[before].firstRun : static_cast<Index>(split.runs.size());

    std::vector<Run> pieces;
    std::vector<WORD> clusters(stop - start);
    auto next = sublines.begin() + first + 1;
    for (auto run = std::ranges::upper_bound(line.runs, start, {}, &Run::column) - 1;
         run != line.runs.end() && run->column < stop; ++run) {
        Index offset = std::max(run->column, start) - run->column;
        const Index last = std::min(run->end(), stop) - run->column;
        for (; next != sublines.begin() + end && next->column < run->column + last; ++next) {
            const Index cut = next->column - run->column;
            if (cut != offset)
                pieces.push_back(takePiece(line, *run, std::exchange(offset, cut), cut, clusters, start));
            next->firstRun = firstPiece + static_cast<Index>(pieces.size());
        }
        if (offset == 0 && last == run->length) {
            pieces.push_back(*run);
            std::copy_n(&line.clusters[run->column], run->length, &clusters[run->column - start]);
        } else
            pieces.push_back(takePiece(line, *run, offset, last, clusters, start));
    }

    // The runs after move with the text, and keep their order.
    const auto runShift = static_cast<Index>(firstPiece + pieces.size() - endPiecesBefore);
    const auto removed = std::span(split.runs).subspan(firstPiece, endPiecesBefore - firstPiece);
    line.rightToLeftRuns += static_cast<Index>(std::ranges::count_if(pieces, &Run::isRightToLeft));
    line.rightToLeftRuns -= static_cast<Index>(std::ranges::count_if(removed, &Run::isRightToLeft));
    reserveRoom(split.runs, split.runs.size() + pieces.size());
    split.runs.erase(split.runs.begin() + firstPiece, split.runs.begin() + endPiecesBefore);
    split.runs.insert(split.runs.begin() + firstPiece, pieces.begin(), pieces.end());
    for (Run& run : std::span(split.runs).subspan(firstPiece + pieces.size())) {
        run.column += columnShift;
        run.style += split.styleShift;
        if (run.kind == Run::Kind::TEXT)
            run.firstGlyph += split.glyphShift;
    }
    auto& order = line.visualOrder;
    order.erase(order.begin() + firstPiece, order.begin() + endPiecesBefore);
    order.insert(order.begin() + firstPiece, pieces.size(), 0);
    std::iota(order.begin() + firstPiece, order.begin() + firstPiece + pieces.size(), firstPiece);
    for (Index& run : std::span(order).subspan(firstPiece + pieces.size()))
        run += runShift;
    split.clusters.erase(split.clusters.begin() + start, split.clusters.begin() + stopBefore);
    split.clusters.insert(split.clusters.begin() + start, clusters.begin(), clusters.end());
    for (Index i = end; i < sublines.size(); ++i) {
        const Subline& subline = sublinesBefore[before + (i - end)];
        sublines[i] = {.column = sublines[i].column,
                       .firstRun = subline.firstRun + runShift,
                       .width = subline.width,
                       .indent = subline.indent};
    }
    line.runs.swap(split.runs);
    line.clusters.swap(split.clusters);
}

} // namespace

std::vector<Run> wrap(ShapedLine& line, int tabInterval, std::vector<SCRIPT_LOGATTR>& breaks,
                      const EarlierBreaks* earlier, std::vector<Run> room) {
    reserveRoom(breaks, line.text.size());
    breaks.assign(line.text.size(), {});
    BreakFinder finder(line, tabInterval, breaks);
    for (std::size_t i = 0; i < line.runs.size(); ++i) {
        Run& run = line.runs[i];
        if (run.kind == Run::Kind::TAB)
            finder.addTab(run);
        else if (run.kind == Run::Kind::TEXT) {
            finder.findAttributes(run, earlier, earlier ? earlier->columns[i] : INVALID_INDEX);
            finder.addText(run);
        }
    }
    return line.sublines.size() > 1 ? splitRunsAtBreaks(line, std::move(room)) : std::vector<Run>();
}

WrappedAgain wrapAgain(ShapedLine& line, int tabInterval, std::vector<SCRIPT_LOGATTR>& breaks,
                       const WrappedChange& change, SplitRuns split) {
    BreakFinder finder(line, tabInterval, breaks);
    auto run = std::ranges::upper_bound(line.runs, change.start, {}, &Run::column) - 1;
    for (; run != line.runs.end() && run->column < change.end; ++run) {
        if (run->kind == Run::Kind::TEXT && run->end() > change.start)
            finder.analyse(*run);
    }
    // The run after them may follow another character, or none.
    if (run != line.runs.end() && run->kind == Run::Kind::TEXT && run->column == change.end)
        finder.analyse(*run);

    // Where a subline begins is found at the cluster that overflows the one before it, which stands in that one or
    // begins the next: the walk goes on from the start of the subline two before the one that holds the first
    // character that shows otherwise, and stops at a break after the last where a subline began before.
    auto& sublines = line.sublines;
    const auto inChange = std::ranges::upper_bound(sublines, change.firstDifferent, {}, &Subline::column) - 1;
    const auto restart = inChange - std::min<std::ptrdiff_t>(inChange - sublines.begin(), 2);
    const auto walked = static_cast<Index>(restart - sublines.begin());
    const Index start = restart->column;
    const auto asBefore = [&](Index column) { return column - change.end + change.endBefore; };
    const std::vector<Subline> sublinesBefore = sublines;
    // Those that begin after the change, where the text is that of the line before.
    const auto after = std::span(sublinesBefore).subspan(walked + 1);
    const auto earlier = after.subspan(
        std::ranges::lower_bound(after, asBefore(change.endDifferent), {}, &Subline::column) - after.begin());
    sublines.erase(restart + 1, sublines.end());
    finder.startAt(start, earlier, change.end - change.endBefore);
    for (run = std::ranges::upper_bound(line.runs, start, {}, &Run::column) - 1;
         run != line.runs.end() && !finder.isDone(); ++run) {
        if (run->kind == Run::Kind::TAB)
            finder.addTab(*run);
        else if (run->kind == Run::Kind::TEXT)
            finder.addText(*run, run->column < start ? start - run->column : 0);
    }
    const auto endWalked = static_cast<Index>(sublines.size() - finder.sublinesTaken());
    const auto gained = static_cast<Index>(sublines.size() - sublinesBefore.size());

    // A subline that begins and ends where it did, in text that shows as it did, shows as it did.
    const auto endOf = [&](Index subline) {
        return subline + 1 < sublines.size() ? sublines[subline + 1].column : static_cast<Index>(line.text.size());
    };
    const auto endBefore = [&](Index subline) {
        return subline + 1 < sublinesBefore.size() ? sublinesBefore[subline + 1].column : change.lineEndBefore;
    };
    WrappedAgain wrapped = {walked, endWalked, walked, endWalked};
    while (wrapped.firstChanged + 1 < sublines.size() && wrapped.firstChanged + 1 < sublinesBefore.size() &&
           endOf(wrapped.firstChanged) <= change.firstDifferent &&
           endOf(wrapped.firstChanged) == endBefore(wrapped.firstChanged))
        ++wrapped.firstChanged;
    for (; wrapped.endChanged > wrapped.firstChanged + 1 &&
           sublines[wrapped.endChanged - 1].column >= change.endDifferent;
         --wrapped.endChanged) {
        const Index before = wrapped.endChanged - 1 - gained;
        if (before >= sublinesBefore.size() ||
            asBefore(sublines[wrapped.endChanged - 1].column) != sublinesBefore[before].column ||
            asBefore(endOf(wrapped.endChanged - 1)) != endBefore(before))
            break;
    }

    // The runs of a line split before are split again only in the sublines walked.
    if (split.runs.empty() || sublines.size() == 1) {
        reserveRoom(split.clusters, line.clusters.size());
        split.clusters = line.clusters;
        if (sublines.size() > 1)
            split.runs = splitRunsAtBreaks(line, std::move(split.runs));
        else
            split.runs.clear();
        wrapped.firstSplit = 0;
        wrapped.endSplit = INVALID_INDEX;
    } else
        splitSublinesAgain(line, walked, endWalked, sublinesBefore, endWalked - gained, split,
                           change.end - change.endBefore);
    return wrapped;
}

int wrapWidthOf(const ILayoutInformationProvider& provider, rudik::win32::gdi::DC& dc) {
    int width = provider.width();
    if (const ISpecialCharacterRenderer* renderer = provider.specialCharacterRenderer())
        width -= renderer->getLineWrappingMarkWidth({dc, provider.layoutSettings().readingDirection});
    return std::max(width, 1);
}

} // namespace tessaline::layout
