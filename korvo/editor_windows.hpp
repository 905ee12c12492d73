// The splitter that fills the main window with panes, and through it the active view.
#pragma once

#include "korvo/editor_window.hpp"
#include "rudik/win32/ui/splitter.hpp"

namespace korvo {

class EditorWindows final : public rudik::win32::ui::Splitter<EditorWindow> {
public:
    ~EditorWindows() override { removeAllPanes(); }
    /// The splitter of the running application.
    static EditorWindows& instance();

    /// The visible view of the active pane. Throws `std::logic_error` when there is none.
    EditorView& activeView() const { return getActivePane().visibleView(); }
    /// The same, or null.
    EditorView* findActiveView() const;
    Buffer& activeBuffer() const;
    /// Every view of every pane, shown or not.
    std::vector<EditorView*> views() const;
    /// One for each pane, shown or not.
    std::vector<EditorView*> viewsOf(const Buffer& buffer) const;

    ScriptIdentity& self() noexcept { return self_; }

private:
    void paneRemoved(EditorWindow& pane) override { pane.close(); }

    ScriptIdentity self_;
};

} // namespace korvo
