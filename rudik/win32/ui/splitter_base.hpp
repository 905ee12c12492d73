// The splitter's window: it lays panes out, passes the focus among them and lets the user drag the bars.
#pragma once

#include "rudik/win32/ui/custom_control.hpp"
#include "rudik/win32/ui/split_node.hpp"

#include <optional>
#include <vector>

namespace rudik::win32::ui {

class AbstractPane {
public:
    virtual ~AbstractPane() = default;
    /// The child of the splitter that shows the pane just now; null when there is none.
    virtual HWND getWindow() const = 0;
};

/// All of `Splitter` that does not depend on the type of its panes, which it does not own.
class SplitterBase : public CustomControl<SplitterBase> {
public:
    static WindowClass windowClass() noexcept;

    std::size_t numberOfPanes() const { return orderedPanes().size(); }
    /// Closes a pane; its neighbour takes its place, and its focus. Throws for the only pane and for a foreign one.
    void unsplit(AbstractPane& pane);
    /// Closes every pane but the active one.
    void unsplitAll();
    /// Names the pane that is active while none has the focus.
    void setDefaultActivePane(AbstractPane& pane);
    void activateNextPane() { activateNeighbor(true); }
    void activatePreviousPane() { activateNeighbor(false); }
    /// Lays the panes out again and repaints.
    void adjustPanes();

protected:
    std::vector<AbstractPane*> orderedPanes() const;
    AbstractPane& activePane() const;
    void insertFirst(AbstractPane& pane);
    void insertBeside(const AbstractPane& pane, AbstractPane& clone, bool below);
    /// Empties the tree and discards every pane.
    void removeAllPanes();

    LRESULT processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void paint(gdi::PaintDC& dc) override;

private:
    using Node = internal::SplitNode;

    struct Drag {
        Node* node;
        /// The ratio at which the tracking bar is drawn; none when the panes themselves follow the mouse.
        std::optional<double> trackedRatio;
    };

    /// The pane has left the tree, or the window is going. Called again for the same pane, it does nothing.
    virtual void announceRemoval(AbstractPane& pane) = 0;
    /// Announces the removal of a pane that has left the tree, and destroys it.
    virtual void discard(AbstractPane& pane) = 0;

    Node* leafOf(const AbstractPane& pane) const;
    void activateNeighbor(bool next);
    void layOut(Node& node, const RECT& area);
    void paintBars(const gdi::DC& dc, const Node& node) const;
    bool isMinimized() const;
    bool showSizingCursor();
    void unsplitAt(POINT point);
    void beginDrag(POINT point);
    void continueDrag(POINT point);
    void endDrag();
    void stopDragging();
    void invertTrackingBar(const Node& node, double ratio);
    void sendToPanes(UINT message);

    const std::unique_ptr<Node> root_ = std::make_unique<Node>();
    AbstractPane* defaultActivePane_ = nullptr;
    const SIZE bar_{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
    const SIZE minimumPane_{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    std::optional<Drag> drag_;
};

} // namespace rudik::win32::ui
