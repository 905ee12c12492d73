// Asks about each match of an interactive replacement with a popup menu beneath it.
#pragma once

#include "rudik/win32/ui/menu.hpp"
#include "tessaline/searcher/replacement.hpp"

namespace tessaline::viewers {
class TextViewer;
}

namespace korvo::ui {

/// The replacing command keeps the viewer frozen. This thaws it for each question and for the closing report, and
/// always hands it back frozen.
class InteractiveReplacementCallback final : public tessaline::searcher::IInteractiveReplacementCallback {
public:
    /// Throws `std::runtime_error` when the menu is missing from the resources.
    explicit InteractiveReplacementCallback(tessaline::viewers::TextViewer& viewer);

    Action queryReplacementAction(const tessaline::kernel::Region& matchedRegion, bool canUndo) override;
    void replacementEnded(std::size_t numberOfMatches, std::size_t numberOfReplacements) override;
    void replacementStarted(const tessaline::kernel::Document&, const tessaline::kernel::Region&) override {}

private:
    tessaline::viewers::TextViewer& viewer_;
    rudik::win32::ui::Menu menu_;
};

/// Tells the user how a replacement has ended.
void reportReplacements(std::size_t numberOfMatches, std::size_t numberOfReplacements);

} // namespace korvo::ui
