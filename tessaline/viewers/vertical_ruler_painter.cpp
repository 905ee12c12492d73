/*
 * Keeps a cached width and an off-screen buffer for the ruler, and repaints the dirty rows through
 * them. A new configuration is measured by update(), which stores the digit width before
 * recalculateWidth() derives the total from it. Painting only reads that total, so it must be
 * current by then. paint() fills the backgrounds first, then draws the border, the indicators and
 * the numbers, and copies the rows to the window last. Horizontal positions are distances from the
 * window's edge, which place() mirrors for a ruler on the right.
 */
#include "tessaline/viewers/vertical_ruler_painter.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/layout/system_settings.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace tessaline::viewers {

namespace {

namespace gdi = rudik::win32::gdi;
using layout::Alignment;
using layout::colorOrSystemColor;
using layout::DigitSubstitution;
using BorderStyle = VerticalRulerConfiguration::BorderStyle;
using LineNumbers = VerticalRulerConfiguration::LineNumbers;

// Zero counts as one digit. 1234 shrinks to 123, 12 and 1, which adds three to the initial 1 and
// gives 4.
int numberOfDigits(std::uint64_t n) {
    int digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

// Measures all ten digits, because a font need not give them equal widths, and the column must
// hold whichever number comes.
int widestDigit(const TextViewer::Renderer& renderer, DigitSubstitution substitution) {
    constexpr StringView DIGITS = L"0123456789";
    const std::unique_ptr<gdi::DC> dc = renderer.deviceContext();
    const gdi::ScopedSelection font(*dc, renderer.primaryFont());
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    if (substitution != DigitSubstitution::CONTEXTUAL)
        layout::applyDigitSubstitution(substitution, control, state);

    std::array<int, DIGITS.size()> widths{};
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    // The glyph buffer has room for 31 glyphs here (10 * 3 / 2 + 16), and -1 marks the string as
    // Unicode.
    if (SUCCEEDED(ScriptStringAnalyse(dc->get(), DIGITS.data(), DIGITS.size(), DIGITS.size() * 3 / 2 + 16, -1,
                                      SSA_GLYPHS | SSA_FALLBACK | SSA_LINK, 0, &control, &state, nullptr, nullptr,
                                      nullptr, &analysis))) {
        ScriptStringGetLogicalWidths(analysis, widths.data());
        ScriptStringFree(&analysis);
    }
    // After a failed analysis the widths are still zero, and the average character width stands in
    // for them.
    const int widest = *std::max_element(widths.begin(), widths.end());
    return widest > 0 ? widest : renderer.averageCharacterWidth();
}

/// Empty when there is no border to draw.
gdi::Pen makeBorderPen(const LineNumbers& numbers) {
    // The geometric pens take their colour from this brush, the solid pen takes the colour alone.
    const LOGBRUSH brush{BS_SOLID, colorOrSystemColor(numbers.borderColor, COLOR_WINDOWTEXT), 0};
    switch (numbers.borderStyle) {
    case BorderStyle::SOLID:
        return gdi::Pen::create(PS_SOLID, numbers.borderWidth, brush.lbColor);
    case BorderStyle::DASHED_FLAT:
        // PS_GEOMETRIC lets a broken line be wider than one pixel.
        return gdi::Pen::createExtended(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_DASH, numbers.borderWidth, &brush);
    case BorderStyle::DASHED:
        return gdi::Pen::createExtended(PS_GEOMETRIC | PS_DASH, numbers.borderWidth, &brush);
    case BorderStyle::DOTTED:
        return gdi::Pen::createExtended(PS_GEOMETRIC | PS_DOT, numbers.borderWidth, &brush);
    // NONE ends here, and paintNumberColumn() skips the line for an empty pen.
    default:
        return {};
    }
}

UINT textOptions(DigitSubstitution substitution) {
    if (substitution == DigitSubstitution::USER_DEFAULT)
        return 0;
    return substitution == DigitSubstitution::NATIONAL ? ETO_NUMERICSLOCAL : ETO_NUMERICSLATIN;
}

} // namespace

VerticalRulerPainter::VerticalRulerPainter(const TextViewer& viewer, IndicatorPainter paintIndicator)
    : viewer_(viewer), paintIndicator_(std::move(paintIndicator)) {}

// The check comes before the assignment, so a rejected configuration leaves the present one and
// its width in force.
void VerticalRulerPainter::setConfiguration(const VerticalRulerConfiguration& configuration) {
    if (!configuration.hasValidMargins())
        throw std::invalid_argument("Any member of the specified VerticalRulerConfiguration is invalid.");
    configuration_ = configuration;
    update();
}

void VerticalRulerPainter::update() {
    // Hidden numbers leave an old digit width behind, which recalculateWidth() does not read until
    // they are shown and measured again.
    if (configuration_.lineNumbers.visible)
        digitWidth_ = widestDigit(viewer_.textRenderer(), configuration_.lineNumbers.digitSubstitution);
    recalculateWidth();
}

bool VerticalRulerPainter::recalculateWidth() {
    int width = configuration_.indicatorMarginWidth();
    if (const LineNumbers& numbers = configuration_.lineNumbers; numbers.visible) {
        // The sum has 64 bits, as a high start value plus the line count can pass the 32-bit
        // limit. From 1, 12000 lines need 5 digits; at 7 pixels each, with margins of 6 and 1 and
        // a border of 1, the column takes 43 pixels.
        const int digits = numberOfDigits(std::uint64_t{numbers.startValue} + viewer_.document().numberOfLines() - 1);
        width += digitWidth_ * std::max<int>(digits, numbers.minimumDigits) + numbers.leadingMargin +
                 numbers.trailingMargin + (numbers.borderStyle != BorderStyle::NONE ? numbers.borderWidth : 0);
    }
    // exchange() stores the new width and yields the old one for the comparison.
    return std::exchange(width_, width) != width;
}

void VerticalRulerPainter::paint(gdi::PaintDC& dc) {
    const RECT strip = viewer_.verticalRulerRect();
    RECT dirty;
    // A strip of no width ends here too, before a buffer is made for it.
    if (!IntersectRect(&dirty, &dc.getPaintStruct().rcPaint, &strip))
        return;
    prepareBuffer(dc, strip.bottom);
    {
        const gdi::ScopedState state(buffer_);
        if (configuration_.indicatorMargin.visible)
            paintIndicatorMargin(dirty);
        if (configuration_.lineNumbers.visible)
            paintNumberColumn(dirty);
        paintLines(dirty);
    }
    // A row has the same y in the buffer and in the window, while x starts at 0 in the buffer. The
    // full width is copied even if the dirty part is narrower.
    dc.bitBlt(strip.left, dirty.top, width_, dirty.bottom - dirty.top, buffer_, 0, dirty.top, SRCCOPY);
}

// In a ruler 60 wide, a 15-pixel margin at offset 0 starts at 0 on the left side and at 45 on the
// right.
int VerticalRulerPainter::place(int offset, int width) const {
    return configuration_.isOnLeft() ? offset : width_ - offset - width;
}

void VerticalRulerPainter::prepareBuffer(const gdi::DC& target, int height) {
    // The buffer is kept when the ruler shrinks, and replaced when either dimension falls short.
    if (bufferSize_.cx >= width_ && bufferSize_.cy >= height)
        return;
    if (!buffer_)
        buffer_ = target.createCompatibleDC();
    // There is room for the horizontal scroll bar to go away.
    const SIZE size{width_, height + GetSystemMetrics(SM_CYHSCROLL)};
    gdi::Bitmap bitmap = gdi::Bitmap::createTrueColor(size.cx, size.cy);
    // The new bitmap is selected before the old one is replaced, as a bitmap should leave its
    // device context before it is deleted.
    buffer_.selectObject(bitmap.get());
    bitmap_ = std::move(bitmap);
    bufferSize_ = size;
}

void VerticalRulerPainter::paintIndicatorMargin(const RECT& dirty) {
    const VerticalRulerConfiguration::IndicatorMargin& margin = configuration_.indicatorMargin;
    const int height = dirty.bottom - dirty.top;
    buffer_.fillSolidRect(place(0, margin.width), dirty.top, margin.width, height,
                          colorOrSystemColor(margin.color, COLOR_BTNFACE));
    // The border is the margin's last pixel column on the side of the text: offset 14 for a width
    // of 15.
    buffer_.fillSolidRect(place(margin.width - 1, 1), dirty.top, 1, height,
                          colorOrSystemColor(margin.borderColor, COLOR_BTNSHADOW));
}

void VerticalRulerPainter::paintNumberColumn(const RECT& dirty) {
    const LineNumbers& numbers = configuration_.lineNumbers;
    const int offset = configuration_.indicatorMarginWidth();
    buffer_.fillSolidRect(place(offset, width_ - offset), dirty.top, width_ - offset, dirty.bottom - dirty.top,
                          colorOrSystemColor(numbers.backgroundColor, COLOR_WINDOW));
    buffer_.setBkMode(TRANSPARENT);
    if (const gdi::Pen pen = makeBorderPen(numbers)) {
        // The line always starts at the top, so that the dashes of separate paints meet.
        const gdi::ScopedSelection selection(buffer_, pen.get());
        // A wide pen is centred on its path, so x is the middle of the border: with a width of 3
        // at 57, x is 58 and the line covers 57 to 59.
        const int x = place(width_ - numbers.borderWidth, numbers.borderWidth) + numbers.borderWidth / 2;
        buffer_.moveTo(x, 0);
        // The extra length puts the end of the line below the rows that paint() copies.
        buffer_.lineTo(x, dirty.bottom + numbers.borderWidth);
    }
    buffer_.setTextColor(colorOrSystemColor(numbers.textColor, COLOR_WINDOWTEXT));
    buffer_.selectObject(viewer_.textRenderer().primaryFont());
}

// Sets the text alignment, and answers the x that the numbers are aligned to.
int VerticalRulerPainter::alignNumbers() {
    const LineNumbers& numbers = configuration_.lineNumbers;
    // Both bounds are distances from the window's edge, so "outer" is the left one only for a
    // ruler on the left.
    const int outer = configuration_.indicatorMarginWidth() + numbers.leadingMargin;
    const int inner = width_ - numbers.trailingMargin;
    if (numbers.alignment == Alignment::ALIGN_CENTER) {
        buffer_.setTextAlign(TA_CENTER | TA_TOP);
        return place((outer + inner) / 2);
    }
    const bool right = numbers.alignment == LineNumbers::ALIGN_TOWARDS_TEXT
                           ? configuration_.isOnLeft()
                           : numbers.alignment == Alignment::ALIGN_RIGHT;
    buffer_.setTextAlign((right ? TA_RIGHT : TA_LEFT) | TA_TOP);
    // Numbers aligned to the side of the text use the inner bound, others the outer. With an inner
    // bound of 42 in a ruler 43 wide, x is 41 on the left side, or 2 when mirrored.
    return place(right == configuration_.isOnLeft() ? inner - 1 : outer);
}

void VerticalRulerPainter::paintLines(const RECT& dirty) {
    const TextViewer::Renderer& renderer = viewer_.textRenderer();
    const LineNumbers& numbers = configuration_.lineNumbers;
    const int pitch = renderer.linePitch(), numberX = alignNumbers();
    const int marginWidth = configuration_.indicatorMarginWidth(), marginX = place(0, marginWidth);

    Index line = 0, subline = 0;
    viewer_.mapClientYToLine(std::max<int>(dirty.top, viewer_.configuration().topMargin), &line, &subline);
    // A number stands beside its line's first subline. When the dirty rows begin in a later one,
    // that number lies above them, and painting starts with the next line.
    if (subline > 0)
        ++line;
    const Index lines = viewer_.document().numberOfLines();
    // The full search gives a real coordinate even for a line outside the window, where the plain
    // one may answer a marker value.
    for (int y = viewer_.mapLineToClientY(line, true); y < dirty.bottom && line < lines; ++line) {
        if (configuration_.indicatorMargin.visible)
            paintIndicator_(line, buffer_, {marginX, y, marginX + marginWidth, y + pitch});
        if (numbers.visible) {
            const String number = std::to_wstring(std::uint64_t{numbers.startValue} + line);
            buffer_.extTextOut(numberX, y, textOptions(numbers.digitSubstitution), nullptr, number.data(),
                               static_cast<UINT>(number.size()), nullptr);
        }
        // Wrapped lines take several rows: 3 sublines at a pitch of 16 put the next number 48
        // pixels lower.
        y += static_cast<int>(renderer.lineLayout(line).numberOfSublines()) * pitch;
    }
}

} // namespace tessaline::viewers
