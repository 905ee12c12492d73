// The list box that shows completion proposals inside a text viewer.
#pragma once

#include "rudik/win32/gdi/objects.hpp"
#include "rudik/win32/ui/controls.hpp"
#include "tessaline/contentassist/content_assistant.hpp"

namespace tessaline::contentassist {

/// Never keeps the keyboard focus: the viewer's commands move its selection.
class CompletionProposalPopup : public rudik::win32::ui::ListBox {
public:
    explicit CompletionProposalPopup(IContentAssistant::ICompletionProposalsUI& ui) : ui_(ui) {}

    /// Makes the window unless it exists already; false when it cannot be made.
    bool ensureWindow(HWND viewer);
    void setRightToLeft(bool rightToLeft);
    /// The proposals must last until they are replaced or the popup is dismissed.
    void setProposals(const Proposals& proposals);
    /// Shows the list below or above the line of text that is `lineHeight` high and has its top at `anchor`.
    void showAt(POINT anchor, int lineHeight, const RECT& bounds);
    void dismiss();

    /// Null clears the selection.
    void select(const ICompletionProposal* proposal);
    ICompletionProposal* selectedProposal() const;
    /// Presses `forwardKey` `count` times, or `backwardKey` for a negative count.
    void pressKey(int count, UINT forwardKey, UINT backwardKey);

private:
    LRESULT processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void updateFont();

    IContentAssistant::ICompletionProposalsUI& ui_;
    rudik::win32::gdi::Font font_;
};

} // namespace tessaline::contentassist
