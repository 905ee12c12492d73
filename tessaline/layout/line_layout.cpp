/*
 * Turns one document line into placed glyphs, then measures, hit-tests and draws from the result.
 * `layOut` works in a fixed order: itemise, shape, apply variation selectors, wrap, arrange. It
 * returns the shaped line with a record that lets a later layout reuse the work. A long line may
 * hold only its beginning at first; a question that needs more goes through `settle`, which calls
 * `complete` when `holds` says the beginning is not enough. Completing can replace `shaped_`, so a
 * reference or span into it has to be taken after settling.
 */
#include "tessaline/layout/line_layout.hpp"

#include "rudik/win32/gdi/dc.hpp"
#include "rudik/win32/gdi/objects.hpp"
#include "tessaline/common/exceptions.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/kernel/exceptions.hpp"
#include "tessaline/layout/arranging.hpp"
#include "tessaline/layout/font_selector.hpp"
#include "tessaline/layout/itemizing.hpp"
#include "tessaline/layout/layout_information_provider.hpp"
#include "tessaline/layout/line_layout_buffer.hpp"
#include "tessaline/layout/shaped_line.hpp"
#include "tessaline/layout/shaping.hpp"
#include "tessaline/layout/splicing.hpp"
#include "tessaline/layout/subline_painter.hpp"
#include "tessaline/layout/wrapping.hpp"
#include "tessaline/presentation/presentation.hpp"

#include <algorithm>
#include <optional>
#include <tuple>

namespace tessaline::layout {
namespace {

namespace gdi = rudik::win32::gdi;

using presentation::StyledSegment;
using Layout = std::pair<std::unique_ptr<ShapedLine>, std::unique_ptr<ShapingRecord>>;

/// Lines this long keep the arrays of their layout before, for the next.
constexpr std::size_t MINIMUM_RECYCLED_LENGTH = 16384;

// A tab width below 1 counts as 1, so that a setting of 0 cannot make the interval zero: with
// characters 7 pixels wide on average, a tab width of 8 gives 56 and one of 0 gives 7.
int tabIntervalOf(const ILayoutInformationProvider& provider) {
    return provider.fontSelector().averageCharacterWidth() * std::max(provider.layoutSettings().tabWidth, 1);
}

/// The text of a line and its styles, which a line without text has none of.
struct Content {
    Content(const ILayoutInformationProvider& provider, Index line)
        : text(provider.presentation().document().line(line)),
          styles(text.empty() ? presentation::LineStyle() : provider.presentation().getLineStyle(line)) {}

    // Has to stay declared before `styles`: members are initialised in the order of their
    // declaration, and the initialiser of `styles` asks whether the text is empty.
    StringView text;
    presentation::LineStyle styles;
};

// `previous` and the line it points to are read until wrapping is done, so callers replace their
// own layout only after this returns. The two spares are taken over for their arrays.
Layout layOut(const ILayoutInformationProvider& provider, StringView text, std::span<const StyledSegment> segments,
              const ShapingRecord* previous, std::unique_ptr<ShapedLine> spare = nullptr,
              std::unique_ptr<ShapingRecord> spareShaping = nullptr, std::span<const Index> pieceEnds = {}) {
    // An empty line gets no record, so its next layout starts from nothing: `layOutInPlace` turns
    // a null record down, and the test of `previous` below fails.
    if (text.empty())
        return {std::make_unique<ShapedLine>(), nullptr};
    auto shaped = spare ? std::move(spare) : std::make_unique<ShapedLine>();

    const LayoutSettings& settings = provider.layoutSettings();
    const int tabInterval = tabIntervalOf(provider);
    const std::unique_ptr<gdi::DC> dc = provider.fontSelector().deviceContext();
    setText(*shaped, text);
    std::optional<EarlierShaping> earlier;
    // Earlier work counts only while the record still has its line and fits the provider and
    // device context as they are now. Otherwise `from` stays null, and the whole text is itemised
    // and shaped anew.
    if (previous && previous->line && previous->isValidFor(provider, *dc))
        earlier.emplace(*previous, shaped->text);
    const EarlierShaping* const from = earlier ? &*earlier : nullptr;
    // A spare record is made out to the provider as it is now.
    auto shaping = spareShaping ? (spareShaping->clear(provider), std::move(spareShaping))
                                : std::make_unique<ShapingRecord>(provider);
    itemize(*shaped, segments, settings, *shaping, from, {}, pieceEnds);
    const std::vector<Index> earlierColumns = shape(*shaped, provider, *dc, *shaping, from);
    // The record keeps the line as shaped: the layout itself, with the runs and clusters from before wrapping, unless
    // a later step changes glyphs.
    const bool hasVariationSelectors =
        std::ranges::any_of(shaped->runs, [](const Run& run) { return run.kind == Run::Kind::VARIATION_SELECTOR; });
    const bool changesGlyphs = (settings.wrapsLines() && settings.justifiesLines) || hasVariationSelectors;
    // The record does not own the line it points to. The line lives on the heap, so moving the two
    // unique pointers leaves the record's pointer good, but the record must not be read once the
    // line is gone.
    if (changesGlyphs)
        shaping->keepApart(*shaped);
    else
        shaping->line = shaped.get();
    if (hasVariationSelectors)
        applyVariationSelectors(*shaped, provider, *dc);
    if (settings.wrapsLines()) {
        // Wrapping changes the clusters, so a record that shares the line needs its copy made
        // before. A record kept apart already has the line as it was shaped.
        if (!changesGlyphs) {
            reserveRoom(shaping->clusters, shaped->clusters.size());
            shaping->clusters = shaped->clusters;
        }
        shaped->wrapWidth = wrapWidthOf(provider, *dc);
        // A layout that was not wrapped left no breaks to take over, and `wrap` is then given a
        // null pointer.
        const bool hasEarlierBreaks = earlier && !earlier->record.breaks.empty();
        const EarlierBreaks breaks = {
            hasEarlierBreaks ? StringView(earlier->record.line->text) : StringView(),
            hasEarlierBreaks ? std::span(earlier->record.breaks) : std::span<const SCRIPT_LOGATTR>(), earlierColumns};
        // `wrap` is handed the record's old run array and gives back the runs from before
        // wrapping. They go into the record because the line itself now holds the wrapped ones.
        std::vector<Run> runs = wrap(*shaped, tabInterval, shaping->breaks, hasEarlierBreaks ? &breaks : nullptr,
                                     std::exchange(shaping->runs, {}));
        if (!changesGlyphs)
            shaping->runs = std::move(runs);
    }
    arrange(*shaped, settings, tabInterval);
    return {std::move(shaped), std::move(shaping)};
}

/// Lays a line out again in the arrays of a layout of it and that layout's record.
std::optional<std::pair<Index, Index>> layOutInPlace(const ILayoutInformationProvider& provider, const Content& content,
                                                     ShapedLine& shaped, ShapingRecord* record) {
    if (content.text.empty() || !record)
        return std::nullopt;
    return layOutInPlace(shaped, *record, provider, content.text, content.styles.array, tabIntervalOf(provider));
}

// A wrap width of 0 still means a wrapped line; only a negative one marks a line that was laid out
// without wrapping.
bool wraps(const ShapedLine& line) {
    return line.wrapWidth >= 0;
}

const Subline& checkedSubline(const ShapedLine& line, Index subline) {
    if (subline >= line.sublines.size())
        throw IndexOutOfBoundsException("subline");
    return line.sublines[subline];
}

} // namespace

LineLayout::LineLayout(const ILayoutInformationProvider& provider, Index line, Reach reach)
    : provider_(&provider), line_(line) {
    const Content content(provider, line);
    // True from `layOutBeginning` means that the line has been laid out, in part or whole, so
    // `layOut` must not run as well.
    if (reach == Reach::WHOLE || !layOutBeginning(content.text, content.styles.array))
        std::tie(shaped_, shaping_) = layOut(provider, content.text, content.styles.array, nullptr);
    changedSublines_ = {0, numberOfSublines()};
}

LineLayout::LineLayout(const ILayoutInformationProvider& provider, Index line, LineLayout& previous, Reach reach)
    : provider_(&provider), line_(line) {
    const Content content(provider, line);
    // A beginning costs little to make afresh.
    if (reach == Reach::BEGINNING && layOutBeginning(content.text, content.styles.array)) {
        changedSublines_ = {0, numberOfSublines()};
        return;
    }
    // This writes into the arrays of `previous`, so on success the new layout takes them over,
    // spares included. On failure the code below still reads the record of `previous` to reuse its
    // runs.
    if (const auto changed = layOutInPlace(provider, content, *previous.shaped_, previous.shaping_.get())) {
        changedSublines_ = *changed;
        shaped_ = std::move(previous.shaped_);
        shaping_ = std::move(previous.shaping_);
        spare_ = std::move(previous.spare_);
        spareShaping_ = std::move(previous.spareShaping_);
        return;
    }
    std::tie(shaped_, shaping_) = layOut(provider, content.text, content.styles.array, previous.shaping_.get(),
                                         std::move(previous.spare_), std::move(previous.spareShaping_));
    changedSublines_ = {0, numberOfSublines()};
    // The arrays of the layout before are kept for the next, emptied now so as not to keep the fonts alive.
    if (shaped_->text.size() >= MINIMUM_RECYCLED_LENGTH) {
        // Only possible now that `layOut` has finished reading the earlier record. A line that was
        // empty before has a layout but no record, hence the null test below.
        spare_ = std::move(previous.shaped_);
        spareShaping_ = std::move(previous.shaping_);
        spare_->clear();
        if (spareShaping_)
            spareShaping_->clear(provider);
    }
}

// Defined here because destroying what a `std::unique_ptr` owns needs the complete type, and the
// header only declares `ShapedLine` and `ShapingRecord`.
LineLayout::LineLayout(LineLayout&&) noexcept = default;
LineLayout& LineLayout::operator=(LineLayout&&) noexcept = default;
LineLayout::~LineLayout() = default;

bool LineLayout::layOutBeginning(StringView text, std::span<const StyledSegment> segments) {
    const LayoutSettings& settings = provider_->layoutSettings();
    // What shows of a beginning must stay put when the rest arrives. The indent of a line aligned
    // to the right or centre depends on the full width of the subline, so such lines are laid out
    // whole, as are those that are justified or read right to left.
    if (text.size() < internal::partlyLaidOutLength || settings.isRightToLeft() ||
        settings.alignment != Alignment::ALIGN_LEFT || settings.justifiesLines)
        return false;
    // Cut where the whole line is cut into pieces, which are itemised and shaped each on its own.
    const std::vector<Index> ends = pieceEndsThrough(text, internal::beginningLength);
    const Index length = ends.back();
    if (length == text.size())
        return false;
    // Segments are in order of their columns. With a cut at 16390, one that starts at 16000 is
    // kept even if it runs past the cut, and one that starts at 16390 is not.
    const auto kept = std::ranges::lower_bound(segments, length, {}, &StyledSegment::column);
    std::tie(shaped_, shaping_) =
        layOut(*provider_, text.substr(0, length), {segments.begin(), kept}, nullptr, nullptr, nullptr, ends);
    const ShapedLine& shaped = *shaped_;
    beginning_ = {.length = static_cast<Index>(text.size()),
                  .sublines = 0,
                  .column = length,
                  .width = shaped.sublines.front().width};
    bool isSettled = true;
    if (wraps(shaped)) {
        // Laying out what follows wraps the line again from two sublines before the one that holds its start.
        const auto sublines = static_cast<Index>(shaped.sublines.size());
        // Of 10 sublines, the last holds the cut and wrapping resumes two before it, at index 7.
        // So sublines 0 to 6 are settled, `sublines` is 7 and `column` is where subline 7 starts.
        // With 3 or fewer nothing would be settled.
        isSettled = sublines > 3;
        beginning_->sublines = isSettled ? sublines - 3 : 0;
        beginning_->column = shaped.sublines[beginning_->sublines].column;
    } else {
        // A run left to right at the end keeps the runs after it from being ordered among those before.
        isSettled = !shaped.runs.empty() && shaped.runs.back().analysis.s.uBidiLevel == 0;
    }
    // Needs `beginning_` to be set, as `complete` returns at once without it. No cache holds the
    // layout yet, so nobody is told.
    if (!isSettled)
        complete();
    return true;
}

void LineLayout::complete() const {
    if (!beginning_)
        return;
    const Content content(*provider_, line_);
    if (!layOutInPlace(*provider_, content, *shaped_, shaping_.get()))
        std::tie(shaped_, shaping_) = layOut(*provider_, content.text, content.styles.array, shaping_.get());
    // Reset before the count, since `numberOfSublines` answers from `beginning_` while it is set.
    // The cache is told last, so that listeners who ask about the line find all of it.
    beginning_.reset();
    changedSublines_ = {0, numberOfSublines()};
    if (buffer_)
        buffer_->completed(*this);
}

// Does not settle, so that the cache can note the width of a layout it stores without having the
// rest laid out.
int LineLayout::longestSublineWidthSoFar() const {
    return shaped_->longestSublineWidth;
}

Index LineLayout::numberOfRuns() const {
    settle(Need::WHOLE);
    return static_cast<Index>(shaped_->runs.size());
}

Index LineLayout::numberOfSublines() const {
    // Counts the rest of the line as one subline, so 7 settled ones give 8. The number can grow
    // when the line is completed, and asking for it does not complete the line.
    return beginning_ ? beginning_->sublines + 1 : static_cast<Index>(shaped_->sublines.size());
}

Index LineLayout::subline(Index column) const {
    checkColumn(column);
    if (!wraps(*shaped_))
        return 0;
    settle(Need::COLUMN, column);
    const auto& sublines = shaped_->sublines;
    // With sublines starting at 0, 40 and 80, column 40 has the third as its upper bound, and one
    // less gives subline 1. The first subline starts at 0, so the result does not fall below 0.
    return static_cast<Index>(std::ranges::upper_bound(sublines, column, {}, &Subline::column) - sublines.begin() - 1);
}

Index LineLayout::sublineOffset(Index subline) const {
    if (subline >= numberOfSublines())
        throw kernel::BadPositionException(kernel::Position::NONE);
    // Any subline within the count so far has a settled start, so this call does not lay out the
    // rest.
    settle(Need::SUBLINE_START, subline);
    return shaped_->sublines[subline].column;
}

Index LineLayout::sublineLength(Index subline) const {
    // Comes first because the last subline of a beginning has a settled start but no settled end:
    // `sublineOffset` would accept it, and `endOf` would give an end that the rest of the text can
    // move.
    settle(Need::SUBLINE, subline);
    const Index first = sublineOffset(subline);
    return shaped_->endOf(subline) - first;
}

int LineLayout::sublineWidth(Index subline) const {
    settle(Need::SUBLINE, subline);
    return checkedSubline(*shaped_, subline).width;
}

int LineLayout::longestSublineWidth() const {
    settle(Need::WHOLE);
    return shaped_->longestSublineWidth;
}

int LineLayout::sublineIndent(Index subline) const {
    settle(Need::SUBLINE_START, subline);
    return checkedSubline(*shaped_, subline).indent;
}

bool LineLayout::isBidirectional() const {
    // One right-to-left run in the beginning is answer enough; without one, the rest has to be
    // laid out to be sure.
    settle(Need::RIGHT_TO_LEFT);
    return provider_->layoutSettings().isRightToLeft() || shaped_->rightToLeftRuns != 0;
}

int LineLayout::bidiEmbeddingLevel(Index column) const {
    checkColumn(column);
    settle(Need::COLUMN, column);
    if (shaped_->runs.empty())
        return provider_->layoutSettings().isRightToLeft() ? 1 : 0;
    return shaped_->runAt(column).analysis.s.uBidiLevel;
}

void LineLayout::location(Index column, POINT* leading, POINT* trailing) const {
    checkColumn(column);
    settle(Need::COLUMN, column);
    const Index index = subline(column);
    const auto side = [&](bool isTrailing) -> POINT {
        if (shaped_->runs.empty())
            return {0, 0};
        const Run& run = shaped_->runAt(column);
        // The x adds up the subline's indent, the run's place in the subline and the character's
        // place in the run. The y of subline 2 at a pitch of 16 is 32.
        return {sublineIndent(index) + run.x + shaped_->positionToX(run, column - run.column, isTrailing),
                static_cast<int>(index) * provider_->linePitch()};
    };
    if (leading)
        *leading = side(false);
    if (trailing)
        *trailing = side(true);
}

POINT LineLayout::location(Index column) const {
    POINT leading;
    location(column, &leading, nullptr);
    return leading;
}

std::pair<Index, Index> LineLayout::offset(int x, int y, bool* outside) const {
    const auto sublineAt = [&] {
        // Rounds up to the next top: with a pitch of 16, a `y` of 16 gives subline 1, 17 gives 2,
        // and 0 or less gives 0. It is worked out twice because settling can add sublines and so
        // raise the upper limit.
        return std::min<Index>(y > 0 ? (y - 1) / provider_->linePitch() + 1 : 0, numberOfSublines() - 1);
    };
    // The run under the point.
    settle(Need::SUBLINE_PART, sublineAt(), std::int64_t{x} + 1);
    const Index index = sublineAt();
    const std::span<const Index> order = shaped_->runsOf(index);
    const std::vector<Run>& runs = shaped_->runs;
    // In 64 bits, like the `x + 1` above, as `x` may be close to either limit of `int`.
    const std::int64_t distance = std::int64_t{x} - sublineIndent(index);
    // Of a subline not laid out whole, the point lies left of the rest.
    const bool isRight = holds(Need::SUBLINE, index) && distance >= sublineWidth(index);
    const bool isLeft = distance < 0;
    if (outside)
        *outside = isLeft || isRight;
    if (order.empty())
        return {0, 0};
    if (isLeft || isRight) {
        const Run& run = runs[isLeft ? order.front() : order.back()];
        // The direction of the outermost run decides: left of a left-to-right run lies its start,
        // left of a right-to-left run its end, and the other way round on the right.
        const Index column = isLeft == run.isRightToLeft() ? run.end() : run.column;
        return {column, column};
    }
    // `order` goes from left to right. With runs at 0, 30 and 70, a distance of 45 stops at the
    // third, and the one before it holds the point, 15 pixels in.
    const auto after = std::ranges::partition_point(order, [&](Index i) { return runs[i].x <= distance; });
    const Run& run = runs[*std::prev(after)];
    const auto [character, boundary] = shaped_->xToPosition(run, static_cast<int>(distance) - run.x);
    return {run.column + character, run.column + boundary};
}

gdi::Rgn LineLayout::blackBoxBounds(Index first, Index last) const {
    if (first > last)
        throw std::invalid_argument("first is greater than last.");
    checkColumn(last);
    // Settling for `last` up front covers the sublines visited below, so nothing in the loop lays
    // the line out again while its runs are being walked.
    settle(Need::COLUMN, last);
    const Index lastSubline = subline(last);
    const int pitch = provider_->linePitch();
    std::vector<POINT> corners;
    for (Index i = subline(first); i <= lastSubline; ++i) {
        const auto addBox = [&](Extent extent) {
            const int left = sublineIndent(i) + extent.first, right = sublineIndent(i) + extent.second;
            const int top = static_cast<int>(i) * pitch;
            if (left != right)
                corners.insert(corners.end(), {{left, top}, {right, top}, {right, top + pitch}, {left, top + pitch}});
        };
        // A subline wholly in the range is one box. Otherwise each run adds its own, since
        // neighbouring characters can show apart where directions mix.
        if (first <= sublineOffset(i) && shaped_->endOf(i) <= last)
            addBox({0, sublineWidth(i)});
        else {
            for (const Index run : shaped_->runsOf(i))
                addBox(shaped_->extentOf(shaped_->runs[run], first, last));
        }
    }
    if (corners.empty())
        return gdi::Rgn::createRect(0, 0, 0, 0);
    // Four corners make one polygon: 12 corners give three counts of 4.
    const std::vector<int> counts(corners.size() / 4, 4);
    return gdi::Rgn::createPolyPolygon(corners.data(), counts.data(), static_cast<int>(counts.size()), ALTERNATE);
}

void LineLayout::draw(Index subline, gdi::DC& dc, int x, int y, const RECT& paintRect, const RECT& clipRect,
                      const Selection* selection) const {
    const int pitch = provider_->linePitch();
    // The clipped right edge also limits how much of a long line is laid out: with the edge at
    // 800, `x` at -200 and a pitch of 16, what lies left of 1016 is needed.
    RECT area = {paintRect.left, y, paintRect.right, y + pitch};
    if (!IntersectRect(&area, &area, &clipRect))
        return;
    // Asking for the selection can have the line laid out again, so the line is read only after it.
    const SelectedColumns selected(selection, line_, subline);
    // What shows in the area, and a line pitch beyond it for glyphs that overhang their runs.
    settle(Need::SUBLINE_PART, subline, std::int64_t{area.right} - x + pitch);
    const POINT origin = {x + sublineIndent(subline), y};
    SublinePainter(*provider_, *shaped_, line_, subline, dc, origin, selected).paint(area);
}

const ShapedLine& LineLayout::shapedLine() const {
    settle(Need::WHOLE);
    return *shaped_;
}

bool LineLayout::holds(Need need, Index at, std::int64_t x) const {
    if (!beginning_)
        return true;
    const Beginning& beginning = *beginning_;
    switch (need) {
    case Need::WHOLE:
        return false;
    case Need::COLUMN:
        // `column` is the first character whose place is not settled, so it is itself left out.
        return at < beginning.column;
    case Need::SUBLINE_START:
        // The subline after those settled begins where it will; and only lines aligned to the left, whose sublines are
        // not indented, are laid out in part.
        return at <= beginning.sublines;
    case Need::SUBLINE:
        return at < beginning.sublines;
    case Need::SUBLINE_PART:
        // Of a line that does not wrap, the runs that show left of the beginning's width are the whole line's.
        return at < beginning.sublines || (at == beginning.sublines && !wraps(*shaped_) && x <= beginning.width);
    case Need::RIGHT_TO_LEFT:
        return shaped_->rightToLeftRuns != 0;
    }
    return false;
}

void LineLayout::checkColumn(Index column) const {
    // Measured against the whole line even while only its beginning is laid out. The column just
    // past the last character is allowed.
    if (column > (beginning_ ? beginning_->length : shaped_->text.size()))
        throw kernel::BadPositionException(kernel::Position(line_, column));
}

} // namespace tessaline::layout
