#include "tessaline/layout/wrapping.hpp"

#include "tessaline/layout/layout_information_provider.hpp"
#include "tessaline/layout/shaped_line.hpp"
#include "tessaline/layout/special_character_renderer.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>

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
    /// one of the `earlier` sublines begins, and takes them from there on.
    void startAt(Index column, std::span<const Subline> earlier) {
        opportunity_ = stop_ = {column, 0};
        earlierSublines_ = earlier;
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
        if (!earlierSublines_.empty()) {
            const auto same = std::ranges::lower_bound(earlierSublines_, place.column, {}, &Subline::column);
            if (same != earlierSublines_.end() && same->column == place.column) {
                for (const Subline& subline : std::span(same, earlierSublines_.end()))
                    line_.sublines.push_back({.column = subline.column});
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
    SCRIPT_LOGATTR* attributes_ = nullptr;     ///< Those of the run being added.
    std::span<const Subline> earlierSublines_; ///< Their columns as they are in the line now.
    Index taken_ = 0;
    bool isDone_ = false;

    int x_ = 0;
    Place opportunity_; ///< The last place between words.
    Place stop_;        ///< The last place between clusters.
    bool followsWhiteSpace_ = false;
};

/// Makes a run of the characters `first` to `last - 1` of another. Their clusters are renumbered in place, so the
/// pieces of a run must be taken in order.
Run takePiece(ShapedLine& line, const Run& run, Index first, Index last) {
    Run piece = run;
    piece.column = run.column + first;
    piece.length = last - first;
    std::tie(piece.firstGlyph, piece.glyphCount) = line.glyphsOf(run, first, last);
    piece.width = line.widthOfGlyphs(piece.firstGlyph, piece.glyphCount);
    for (Index column = piece.column; column < piece.end(); ++column)
        line.clusters[column] -= piece.firstGlyph - run.firstGlyph;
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
                pieces.push_back(takePiece(line, run, std::exchange(offset, cut), cut));
            next->firstRun = static_cast<Index>(pieces.size());
        }
        pieces.push_back(offset == 0 ? run : takePiece(line, run, offset, run.length));
    }
    return std::exchange(line.runs, std::move(pieces));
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
                       const WrappedChange& change, std::vector<Run> room) {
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
    const auto asBefore = [&](Index column) { return column - change.end + change.endBefore; };
    std::vector<Subline> earlier;
    for (const Subline& subline : std::span(restart + 1, sublines.end())) {
        if (subline.column >= asBefore(change.endDifferent))
            earlier.push_back({.column = subline.column - change.endBefore + change.end});
    }
    std::vector<Index> columnsBefore;
    reserveRoom(columnsBefore, sublines.size());
    for (const Subline& subline : sublines)
        columnsBefore.push_back(subline.column);
    const Index start = restart->column;
    auto firstChanged = static_cast<Index>(restart - sublines.begin());
    sublines.erase(restart + 1, sublines.end());
    finder.startAt(start, earlier);
    for (run = std::ranges::upper_bound(line.runs, start, {}, &Run::column) - 1;
         run != line.runs.end() && !finder.isDone(); ++run) {
        if (run->kind == Run::Kind::TAB)
            finder.addTab(*run);
        else if (run->kind == Run::Kind::TEXT)
            finder.addText(*run, run->column < start ? start - run->column : 0);
    }

    // A subline that begins and ends where it did, in text that shows as it did, shows as it did.
    const auto endOf = [&](Index subline) {
        return subline + 1 < sublines.size() ? sublines[subline + 1].column : static_cast<Index>(line.text.size());
    };
    const auto endBefore = [&](Index subline) {
        return subline + 1 < columnsBefore.size() ? columnsBefore[subline + 1] : change.lineEndBefore;
    };
    while (firstChanged + 1 < sublines.size() && firstChanged + 1 < columnsBefore.size() &&
           endOf(firstChanged) <= change.firstDifferent && endOf(firstChanged) == endBefore(firstChanged))
        ++firstChanged;
    const std::ptrdiff_t gained = static_cast<std::ptrdiff_t>(sublines.size() - columnsBefore.size());
    auto endChanged = static_cast<Index>(sublines.size() - finder.sublinesTaken());
    for (; endChanged > firstChanged + 1 && sublines[endChanged - 1].column >= change.endDifferent; --endChanged) {
        const std::ptrdiff_t before = endChanged - 1 - gained;
        if (before < 0 || static_cast<std::size_t>(before) >= columnsBefore.size() ||
            asBefore(sublines[endChanged - 1].column) != columnsBefore[before] ||
            asBefore(endOf(endChanged - 1)) != endBefore(static_cast<Index>(before)))
            break;
    }
    return {line.sublines.size() > 1 ? splitRunsAtBreaks(line, std::move(room)) : std::vector<Run>(), firstChanged,
            endChanged};
}

int wrapWidthOf(const ILayoutInformationProvider& provider, rudik::win32::gdi::DC& dc) {
    int width = provider.width();
    if (const ISpecialCharacterRenderer* renderer = provider.specialCharacterRenderer())
        width -= renderer->getLineWrappingMarkWidth({dc, provider.layoutSettings().readingDirection});
    return std::max(width, 1);
}

} // namespace tessaline::layout
