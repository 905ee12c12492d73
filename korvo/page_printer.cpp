#include "korvo/page_printer.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/layout/text_renderer.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <shlwapi.h>

#include <algorithm>

namespace korvo {
namespace {

namespace gdi = rudik::win32::gdi;
namespace layout = tessaline::layout;
using tessaline::Index;
using tessaline::String;
using tessaline::presentation::Presentation;

constexpr COLORREF BLACK = RGB(0, 0, 0);
/// The header and the space beneath it take this many lines.
constexpr int HEADER_LINES = 2;

/// Lays `presentation` out in the font that `font` has on the screen.
class PrintingRenderer final : public layout::TextRenderer {
public:
    PrintingRenderer(Presentation& presentation, const layout::LayoutSettings& settings,
                     const layout::FontSelector& font, const gdi::DC& dc, int width)
        : TextRenderer(presentation, false), dc_(dc.get()), settings_(settings), width_(width) {
        const auto scaled = [&](int pixels) {
            return MulDiv(pixels, dc.getDeviceCaps(LOGPIXELSY), gdi::ScreenDC().getDeviceCaps(LOGPIXELSY));
        };
        settings_.lineSpacing = scaled(settings_.lineSpacing);
        // The height that the font has on the screen; the one that it was asked for may be 0, for the default.
        setFont(font.faceName().c_str(), -scaled(font.textHeight() - font.internalLeading()), nullptr);
    }

    std::unique_ptr<gdi::DC> deviceContext() const override {
        return std::make_unique<gdi::DC>(dc_, rudik::win32::Ownership::ATTACHED);
    }
    const layout::LayoutSettings& layoutSettings() const override { return settings_; }
    int width() const override { return width_; }

private:
    HDC dc_;
    layout::LayoutSettings settings_;
    int width_;
};

/// Shortens a path to `width` in the selected font.
String compactPath(const gdi::DC& dc, String path, int width) {
    // The system works in buffers of MAX_PATH, and may add an ellipsis before it takes anything away.
    constexpr std::size_t LONGEST = MAX_PATH - 8;
    if (path.size() > LONGEST)
        path = L"..." + path.substr(path.size() - LONGEST);
    path.resize(MAX_PATH);
    PathCompactPathW(dc.get(), path.data(), width);
    return path.c_str();
}

int underlineThickness(const gdi::DC& dc) {
    OUTLINETEXTMETRICW metrics{};
    return GetOutlineTextMetricsW(dc.get(), sizeof(metrics), &metrics) != 0 ? std::max(metrics.otmsUnderscoreSize, 1)
                                                                            : 1;
}

} // namespace

/// The name in the header. It is laid out as a document of its own, which finds a font for each of its scripts.
class PagePrinter::Title {
public:
    Title(const String& name, const layout::FontSelector& font, const gdi::DC& dc, int width)
        : presentation_(document_), renderer_(presentation_, {}, font, dc, width) {
        // The system measures in the primary font only, so its idea of what fits may be too wide.
        const gdi::ScopedSelection selection(dc, renderer_.primaryFont());
        int allowance = width;
        do {
            document_.replace(document_.region(), compactPath(dc, name, allowance));
            allowance = allowance * 9 / 10;
        } while (allowance > 0 && renderer_.lineLayout(0).sublineWidth(0) > width);
    }

    void draw(gdi::DC& dc, const RECT& area) const {
        renderer_.lineLayout(0).draw(0, dc, area.left, area.top, area, area, nullptr);
    }

private:
    tessaline::kernel::Document document_;
    Presentation presentation_;
    PrintingRenderer renderer_;
};

PagePrinter::PagePrinter(gdi::DC& dc, const tessaline::viewers::TextViewer& model, const RECT& area,
                         const String& title)
    : dc_(dc), area_(area) {
    const int width = std::max<int>(area.right - area.left, 0);
    layout::LayoutSettings settings = model.configuration();
    settings.lineWrapMode = 1;
    renderer_ = std::make_unique<PrintingRenderer>(model.presentation(), settings, model.textRenderer(), dc, width);
    title_ = std::make_unique<Title>(title, model.textRenderer(), dc, width * 9 / 10);
    const gdi::ScopedSelection font(dc_, renderer_->primaryFont());
    ruleThickness_ = underlineThickness(dc_);
    rulePen_ = gdi::Pen::create(PS_SOLID, ruleThickness_, BLACK);
}

PagePrinter::~PagePrinter() = default;

bool PagePrinter::printPages(const PageCallback& beforePage) {
    const int pitch = renderer_->linePitch(), textTop = area_.top + HEADER_LINES * pitch;
    if (area_.right <= area_.left || textTop + pitch > area_.bottom)
        return false;
    const tessaline::kernel::Document& document = renderer_->presentation().document();
    const std::uint64_t stamp = document.changeStamp();
    unsigned long page = 0;
    int y = area_.bottom;
    for (Index line = 0; line < document.numberOfLines(); ++line) {
        // Messages are dispatched while we print, so a layout in the renderer's cache might not last. All of it is
        // printed.
        const layout::LineLayout layout(*renderer_, line, layout::LineLayout::Reach::WHOLE);
        for (Index subline = 0; subline < layout.numberOfSublines(); ++subline, y += pitch) {
            if (y + pitch > area_.bottom) {
                if ((page > 0 && EndPage(dc_.get()) <= 0) || !beforePage(++page) || StartPage(dc_.get()) <= 0)
                    return false;
                SetViewportOrgEx(dc_.get(), -dc_.getDeviceCaps(PHYSICALOFFSETX), -dc_.getDeviceCaps(PHYSICALOFFSETY),
                                 nullptr);
                drawHeader(page);
                y = textTop;
            }
            const RECT rest{area_.left, y, area_.right, area_.bottom};
            layout.draw(subline, dc_, leftEdgeOf(layout), y, rest, rest, nullptr);
        }
        if (document.changeStamp() != stamp)
            return false;
    }
    return EndPage(dc_.get()) > 0;
}

void PagePrinter::drawHeader(unsigned long page) {
    title_->draw(dc_, area_);
    const gdi::ScopedSelection font(dc_, renderer_->primaryFont()), pen(dc_, rulePen_.get());
    const String number = std::to_wstring(page);
    dc_.setTextAlign(TA_RIGHT | TA_TOP | TA_NOUPDATECP);
    dc_.textOut(area_.right, area_.top, number.data(), static_cast<int>(number.size()));
    const int y = area_.top + renderer_->linePitch() + ruleThickness_ / 2;
    dc_.moveTo(area_.left, y);
    dc_.lineTo(area_.right, y);
}

int PagePrinter::leftEdgeOf(const layout::LineLayout& line) const {
    return area_.left + renderer_->layoutSettings().indentFor(renderer_->width() - line.sublineWidth(0));
}

} // namespace korvo
