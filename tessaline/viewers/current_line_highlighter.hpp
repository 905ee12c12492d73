// Colours the caret's line while its viewer has the focus and nothing is selected.
#pragma once

#include "tessaline/kernel/point.hpp"
#include "tessaline/presentation/presentation.hpp"
#include "tessaline/viewers/caret_listeners.hpp"

namespace tessaline::viewers {

/// Directs the line colours of the viewer's presentation until it is destroyed or the caret is.
class CurrentLineHighlighter final : public presentation::ILineColorDirector,
                                     private ICaretListener,
                                     private kernel::IPointLifeCycleListener {
public:
    static constexpr Priority PRIORITY = 0x40;

    /// Throws `TextViewerDisposedException` when the caret's viewer is gone.
    CurrentLineHighlighter(Caret& caret, const presentation::Colors& color);
    CurrentLineHighlighter(const CurrentLineHighlighter&) = delete;
    CurrentLineHighlighter& operator=(const CurrentLineHighlighter&) = delete;
    ~CurrentLineHighlighter() override;

    Priority queryLineColor(Index line, presentation::Colors& colors) const override;

private:
    void caretMoved(const Caret& self, const kernel::Region& oldRegion) override;
    void pointDisposed() override;

    Caret* caret_;
    presentation::Presentation& presentation_;
    presentation::Colors color_;
};

} // namespace tessaline::viewers
