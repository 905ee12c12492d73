/*
 * Paints one subline of a shaped line through GDI, in layers that must keep their order, since
 * each covers what lies under it: backgrounds, text, the selection with its text drawn again, then
 * special characters and the end mark. Painting sets the clip, text alignment and background mode
 * first, and the later steps rely on that state. Horizontal positions of runs count from the left
 * of the subline's text and become device coordinates by adding the origin. A null selection
 * pointer means that the selected columns are not to be read.
 */
#include "tessaline/layout/subline_painter.hpp"

#include "rudik/win32/gdi/objects.hpp"
#include "tessaline/common/exceptions.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/layout/font_selector.hpp"
#include "tessaline/layout/layout_information_provider.hpp"
#include "tessaline/layout/selection.hpp"
#include "tessaline/layout/shaping_font.hpp"
#include "tessaline/layout/special_character_renderer.hpp"
#include "tessaline/layout/system_settings.hpp"
#include "tessaline/presentation/presentation.hpp"
#include "tessaline/text/unicode_property.hpp"

#include <algorithm>

namespace tessaline::layout {
namespace {

namespace gdi = rudik::win32::gdi;
using presentation::Color;
using presentation::StrokeStyle;

/// A line through text; its position is measured upwards from the baseline.
struct Rule {
    int position;
    int thickness;
};

struct Rules {
    Rule underline;
    Rule strikeout;
};

// Measures the font selected in the device context, so a run's font must be selected before its
// rules are asked for.
Rules rulesOfSelectedFont(const gdi::DC& dc) {
    OUTLINETEXTMETRICW metrics = {};
    // Fonts without outline metrics, such as bitmap fonts, get one pixel rules: with an ascent of
    // 12, the underline is 1 below the baseline and the strikeout 4 above.
    if (GetOutlineTextMetricsW(dc.get(), sizeof(metrics), &metrics) == 0)
        return {{-1, 1}, {dc.getTextMetrics().tmAscent / 3, 1}};
    // In a small font a thickness may round to zero, so it is kept at 1 or more.
    return {{metrics.otmsUnderscorePosition, std::max(metrics.otmsUnderscoreSize, 1)},
            {metrics.otmsStrikeoutPosition, std::max<int>(metrics.otmsStrikeoutSize, 1)}};
}

// Throws for `NONE`, so callers test for that first. Flat end caps keep a thick line from reaching
// past its run.
gdi::Pen createPen(StrokeStyle stroke, int width, COLORREF color) {
    const LOGBRUSH brush = {BS_SOLID, color, 0};
    const auto geometric = [&](DWORD style) {
        return gdi::Pen::createExtended(PS_GEOMETRIC | PS_ENDCAP_FLAT | style, width, &brush);
    };
    switch (stroke) {
    case StrokeStyle::SOLID:
        return width == 1 ? gdi::Pen::create(PS_SOLID, 1, color) : geometric(PS_SOLID);
    case StrokeStyle::DASHED:
        return geometric(PS_DASH);
    case StrokeStyle::DOTTED:
        return geometric(PS_DOT);
    default:
        throw UnknownValueException("style");
    }
}

// A line index past the end of the document gets default colors instead of being looked up.
presentation::Colors colorsOfLine(const presentation::Presentation& presentation, Index line) {
    return line < presentation.document().numberOfLines() ? presentation.getLineColor(line) : presentation::Colors();
}

} // namespace

SelectedColumns::SelectedColumns(const Selection* selection, Index line, Index subline) : selection(selection) {
    if (selection && !selection->rangeOnVisualLine(line, subline, first, last))
        this->selection = nullptr;
}

// Keeps references to the provider, the shaped line and the device context, which must outlive the
// painter; the selected columns are copied.
SublinePainter::SublinePainter(const ILayoutInformationProvider& provider, const ShapedLine& shaped, Index line,
                               Index subline, gdi::DC& dc, POINT origin, const SelectedColumns& selected)
    : provider_(provider),
      shaped_(shaped),
      line_(line),
      subline_(subline),
      dc_(dc),
      origin_(origin),
      pitch_(provider.linePitch()),
      baseline_(origin.y + provider.fontSelector().ascent()),
      lineColors_(colorsOfLine(provider.presentation(), line)),
      selection_(selected.selection),
      firstSelected_(selected.first),
      lastSelected_(selected.last) {}

void SublinePainter::paint(const RECT& area) {
    const gdi::ScopedState state(dc_);
    IntersectClipRect(dc_.get(), area.left, area.top, area.right, area.bottom);
    // With these, the y given for text is its baseline, and drawing glyphs does not erase the
    // backgrounds already painted.
    dc_.setTextAlign(TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    dc_.setBkMode(TRANSPARENT);

    const std::span<const Index> runs = runsNear(area);
    paintBackgrounds(runs, area);
    paintUnselectedText(runs);
    if (selection_)
        paintSelectedText(runs);
    if (const ISpecialCharacterRenderer* renderer = provider_.specialCharacterRenderer()) {
        for (const Index run : runs)
            paintSpecialCharacters(*renderer, shaped_.runs[run]);
        paintEndMark(*renderer);
    }
}

// Glyphs may overhang their runs, so those just outside the area are drawn too.
std::span<const Index> SublinePainter::runsNear(const RECT& area) const {
    // The margin on each side is one line pitch: an area from 100 to 200 with the origin at 20 and
    // a pitch of 16 gives 64 to 196.
    const int left = area.left - origin_.x - pitch_, right = area.right - origin_.x + pitch_;
    const std::span<const Index> all = shaped_.runsOf(subline_);
    const auto& runs = shaped_.runs;
    // Both searches are binary, so they need the subline's runs in visual order, from left to
    // right. The second starts where the first ended, so the range may be empty but never
    // reversed.
    const auto first = std::ranges::partition_point(all, [&](Index i) { return runs[i].x + runs[i].width < left; });
    return {first, std::partition_point(first, all.end(), [&](Index i) { return runs[i].x < right; })};
}

RECT SublinePainter::rectOf(Extent extent) const {
    return {origin_.x + extent.first, origin_.y, origin_.x + extent.second, origin_.y + pitch_};
}

RECT SublinePainter::selectedRectOf(const Run& run) const {
    return selection_ ? rectOf(shaped_.extentOf(run, firstSelected_, lastSelected_)) : RECT();
}

void SublinePainter::paintBackgrounds(std::span<const Index> runs, const RECT& area) {
    // Fills the whole area, also beyond the text. A background of the line itself takes the place
    // of those of the runs.
    dc_.fillSolidRect(area, colorOrSystemColor(lineColors_.background, COLOR_WINDOW));
    if (lineColors_.background.valid)
        return;
    // Run backgrounds are as high as the text, whereas a selection fills the whole line pitch.
    const int height = provider_.fontSelector().textHeight();
    for (const Index index : runs) {
        const Run& run = shaped_.runs[index];
        if (const Color& color = shaped_.styles[run.style].color.background; color.valid)
            dc_.fillSolidRect(origin_.x + run.x, origin_.y, run.width, height, color.asCOLORREF());
    }
}

void SublinePainter::paintUnselectedText(std::span<const Index> runs) {
    for (const Index index : runs) {
        const Run& run = shaped_.runs[index];
        const COLORREF ownColor = colorOrSystemColor(shaped_.styles[run.style].color.foreground, COLOR_WINDOWTEXT);
        // Leaves out only runs that lie wholly in the selection. With columns 3 to 8 selected, a
        // run from 4 to 7 is skipped, but one from 2 to 6 is drawn whole here and again, clipped,
        // as selected text.
        if (!selection_ || run.column < firstSelected_ || run.end() > lastSelected_)
            paintRun(run, lineColors_.foreground.asCOLORREF(ownColor));
    }
}

// The selection covers what was drawn, and the runs near it are drawn again with only its inside showing.
void SublinePainter::paintSelectedText(std::span<const Index> runs) {
    // Adjoining pieces are joined, 10 to 30 and 30 to 45 into 10 to 45, so that filling the second
    // does not cover glyphs that overhang from the first. In bidirectional text, one selection may
    // still give several pieces.
    const auto touches = [](const RECT& a, const RECT& b) { return a.right == b.left; };
    std::vector<RECT> pieces;
    for (const Index index : runs) {
        const RECT piece = selectedRectOf(shaped_.runs[index]);
        if (!pieces.empty() && touches(pieces.back(), piece))
            pieces.back().right = piece.right;
        else if (!IsRectEmpty(&piece))
            pieces.push_back(piece);
    }
    for (const RECT& piece : pieces) {
        // Intersecting can only shrink the clip, so it must be restored after each piece, or the
        // next one would have nothing left to show in.
        const gdi::ScopedState state(dc_);
        dc_.fillSolidRect(piece, selection_->background);
        IntersectClipRect(dc_.get(), piece.left, piece.top, piece.right, piece.bottom);
        // Looks for runs afresh around the piece, as an unselected neighbor may overhang into it
        // and must show there in the selection's color.
        for (const Index index : runsNear(piece))
            paintRun(shaped_.runs[index], selection_->foreground);
    }
}

void SublinePainter::paintRun(const Run& run, COLORREF color) {
    // A run without glyphs gets no underline, strikeout or border either.
    if (run.glyphCount == 0)
        return;
    const Index first = run.firstGlyph;
    // Selecting takes longer than drawing a word, even if the font is the one already there.
    if (GetCurrentObject(dc_.get(), OBJ_FONT) != run.font->handle())
        dc_.selectObject(run.font->handle());
    dc_.setTextColor(color);
    // The script cache belongs to the font selected above, and the two must match. Justified
    // advances are passed only for a justified run; otherwise null leaves the natural ones in
    // force.
    ScriptTextOut(dc_.get(), run.font->cache(), origin_.x + run.x, baseline_, 0, nullptr, &run.analysis, nullptr, 0,
                  &shaped_.glyphs[first], run.glyphCount, &shaped_.advances[first],
                  run.justified ? &shaped_.justifiedAdvances[first] : nullptr, &shaped_.offsets[first]);
    paintDecorations(run, color);
}

void SublinePainter::paintDecorations(const Run& run, COLORREF color) {
    const presentation::TextStyle& style = shaped_.styles[run.style];
    const RECT box = rectOf({run.x, run.x + run.width});
    const auto drawRule = [&](Rule rule, StrokeStyle stroke, COLORREF ruleColor) {
        const gdi::Pen pen = createPen(stroke, rule.thickness, ruleColor);
        const gdi::ScopedSelection selection(dc_, pen.get());
        // A wide pen is centered on its path, so half the thickness is added to put the top edge
        // at the rule's position. With the baseline at 52, position -2 and thickness 3, y is 55
        // and the rule covers 54 to 56.
        const int y = baseline_ - rule.position + rule.thickness / 2;
        dc_.moveTo(box.left, y);
        dc_.lineTo(box.right, y);
    };
    if (style.underlineStyle != StrokeStyle::NONE)
        drawRule(rulesOfSelectedFont(dc_).underline, style.underlineStyle, style.underlineColor.asCOLORREF(color));
    if (style.strikeout)
        drawRule(rulesOfSelectedFont(dc_).strikeout, StrokeStyle::SOLID, color);
    if (style.borderStyle != StrokeStyle::NONE) {
        const gdi::Pen pen = createPen(style.borderStyle, 1, style.borderColor.asCOLORREF(color));
        // The null brush leaves the inside unfilled, so the glyphs drawn before stay visible.
        const gdi::ScopedSelection penSelection(dc_, pen.get()), brushSelection(dc_, GetStockObject(NULL_BRUSH));
        dc_.rectangle(box.left, box.top, box.right, box.bottom);
    }
}

void SublinePainter::paintSpecialCharacters(const ISpecialCharacterRenderer& renderer, const Run& run) {
    for (Index column = run.column; column < run.end(); ++column) {
        const Char c = shaped_.text[column];
        const bool isWhiteSpace = text::BinaryProperty::test(c, text::BinaryProperty::WHITE_SPACE);
        if (!isWhiteSpace && !isControlCharacter(c))
            continue;
        const ISpecialCharacterRenderer::Context context = {dc_, provider_.layoutSettings().readingDirection,
                                                            rectOf(shaped_.extentOf(run, column, column + 1))};
        // White space is tested first, so a tab, which is also a control character, is drawn as
        // white space.
        if (isWhiteSpace)
            renderer.drawWhiteSpaceCharacter(context, c);
        else
            renderer.drawControlCharacter(context, c);
    }
}

void SublinePainter::paintEndMark(const ISpecialCharacterRenderer& renderer) {
    const LayoutSettings& settings = provider_.layoutSettings();
    const kernel::Document& document = provider_.presentation().document();
    const int textWidth = shaped_.sublines[subline_].width;
    ISpecialCharacterRenderer::Context context = {dc_, settings.readingDirection};
    // `reach` counts from the edge where reading starts. For a text width and reach of 100 and a
    // mark 8 wide, the mark spans 100 to 108 left to right, and -8 to 0 right to left.
    const auto placeBeyond = [&](int reach, int width) {
        const int left = settings.isRightToLeft() ? textWidth - reach - width : reach;
        context.rect = rectOf({left, left + width});
    };
    if (subline_ + 1 < shaped_.sublines.size()) {
        // The wrapping mark stands just past the wrap width, however the text is aligned. With a
        // wrap width of 300, text 240 wide and 30 of the free 60 on its left, the reach is 270
        // from the text's own left edge.
        const int freeWidth = shaped_.wrapWidth - textWidth, freeOnLeft = settings.indentFor(freeWidth);
        placeBeyond(textWidth + (settings.isRightToLeft() ? freeOnLeft : freeWidth - freeOnLeft),
                    renderer.getLineWrappingMarkWidth(context));
        renderer.drawLineWrappingMark(context);
    } else if (line_ + 1 < document.numberOfLines()) {
        const kernel::Newline newline = document.lineNewline(line_);
        placeBeyond(textWidth, renderer.getLineTerminatorWidth(context, newline));
        // A selection that ends past the last column includes the newline: for a text of 5
        // characters, an end of 6. The fill comes first so that the mark is drawn over it.
        if (selection_ && lastSelected_ > shaped_.text.size())
            dc_.fillSolidRect(context.rect, selection_->background);
        renderer.drawLineTerminator(context, newline);
    }
}

} // namespace tessaline::layout
