// Lays a buffer out for a printer and draws it, page by page, beneath a header with its name and the page's number.
#pragma once

#include "rudik/win32/gdi/dc.hpp"
#include "rudik/win32/gdi/objects.hpp"
#include "tessaline/common/types.hpp"

#include <functional>
#include <memory>

namespace tessaline::layout {
class LineLayout;
class TextRenderer;
} // namespace tessaline::layout

namespace tessaline::viewers {
class TextViewer;
}

namespace korvo {

class PagePrinter {
public:
    /// Is told the number of each page before it starts, and answers whether to go on.
    using PageCallback = std::function<bool(unsigned long)>;

    /// Prints what `model` shows, with its font and layout settings. `area` is the space between the margins, in the
    /// printer's pixels from the corner of the paper.
    PagePrinter(rudik::win32::gdi::DC& dc, const tessaline::viewers::TextViewer& model, const RECT& area,
                const tessaline::String& title);
    ~PagePrinter();

    /// Prints into a document that has been started. Answers false when the printer fails, the callback objects, the
    /// margins leave no room for a line, or the text changes meanwhile.
    bool printPages(const PageCallback& beforePage);

private:
    class Title;

    void drawHeader(unsigned long page);
    int leftEdgeOf(const tessaline::layout::LineLayout& line) const;

    rudik::win32::gdi::DC& dc_;
    const RECT area_;
    std::unique_ptr<tessaline::layout::TextRenderer> renderer_;
    std::unique_ptr<Title> title_;
    int ruleThickness_;
    rudik::win32::gdi::Pen rulePen_;
};

} // namespace korvo
