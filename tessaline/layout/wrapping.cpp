#include "tessaline/layout/wrapping.hpp"

#include "tessaline/layout/shaped_line.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>

namespace tessaline::layout {
namespace {

/// Walks the line cluster by cluster and records the column at which each subline begins.
class BreakFinder {
public:
    BreakFinder(ShapedLine& line, int tabInterval, std::vector<SCRIPT_LOGATTR>& breaks, const EarlierBreaks* earlier)
        : line_(line), tabInterval_(tabInterval), breaks_(breaks), earlier_(earlier) {
        reserveRoom(breaks_, line.text.size());
        breaks_.assign(line.text.size(), {});
    }

    void addTab(Run& tab) {
        noteStop(tab.column, true);
        if (x_ >= line_.wrapWidth)
            breakAt(stop_);
        tab.width = std::min(tabInterval_ - x_ % tabInterval_, line_.wrapWidth - x_);
        x_ += tab.width;
        // No later break reaches back past the tab, whose width depends on where it stands.
        opportunity_ = stop_ = {tab.end(), x_};
        followsWhiteSpace_ = true;
    }

    void addText(const Run& run, Index earlierColumn) {
        attributes_ = &breaks_[run.column];
        if (!copyEarlierAttributes(run, earlierColumn))
            analyse(run);
        for (Index first = 0, last = 0; first < run.length; first = last) {
            do
                ++last;
            while (last < run.length && !beginsCluster(run, last));
            const SCRIPT_LOGATTR attribute = attributes_[first];
            noteStop(run.column + first, attribute.fSoftBreak || attribute.fWhiteSpace || followsWhiteSpace_);
            followsWhiteSpace_ = attribute.fWhiteSpace;
            const auto [firstGlyph, glyphCount] = line_.glyphsOf(run, first, last);
            x_ += line_.widthOfGlyphs(firstGlyph, glyphCount);
            while (x_ > line_.wrapWidth && isInSubline(stop_))
                breakAt(isInSubline(opportunity_) ? opportunity_ : stop_);
        }
    }

private:
    struct Place {
        Index column = 0;
        int x = 0;
    };

    /// The attributes of a run's characters depend on its text and analysis, and on the character before it.
    bool copyEarlierAttributes(const Run& run, Index column) {
        if (!earlier_ || column == INVALID_INDEX || column + run.length > earlier_->breaks.size())
            return false;
        if ((run.column == 0) != (column == 0) ||
            (run.column != 0 && line_.text[run.column - 1] != earlier_->text[column - 1]))
            return false;
        std::copy_n(&earlier_->breaks[column], run.length, attributes_);
        return true;
    }

    void analyse(const Run& run) {
        ScriptBreak(&line_.text[run.column], run.length, &run.analysis, attributes_);
        // The service sees one run at a time, and so never offers a break at its start.
        SCRIPT_LOGATTR pair[2] = {};
        if (run.column != 0 && SUCCEEDED(ScriptBreak(&line_.text[run.column - 1], 2, &run.analysis, pair)))
            attributes_[0].fSoftBreak = pair[1].fSoftBreak;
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
        line_.sublines.push_back({.column = place.column});
        x_ -= place.x;
        stop_.x -= place.x;
    }

    ShapedLine& line_;
    const int tabInterval_;
    std::vector<SCRIPT_LOGATTR>& breaks_;
    const EarlierBreaks* const earlier_;
    SCRIPT_LOGATTR* attributes_ = nullptr; ///< Those of the run being added.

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
    BreakFinder finder(line, tabInterval, breaks, earlier);
    for (std::size_t i = 0; i < line.runs.size(); ++i) {
        Run& run = line.runs[i];
        if (run.kind == Run::Kind::TAB)
            finder.addTab(run);
        else if (run.kind == Run::Kind::TEXT)
            finder.addText(run, earlier ? earlier->columns[i] : INVALID_INDEX);
    }
    return line.sublines.size() > 1 ? splitRunsAtBreaks(line, std::move(room)) : std::vector<Run>();
}

} // namespace tessaline::layout
