/*
 * Finds views across the panes, with activeBuffer() going through the active view and views()
 * building a new list at each call.
 */
#include "korvo/editor_windows.hpp"

#include "korvo/editor_view.hpp"
#include "korvo/korvo.hpp"

namespace korvo {

EditorWindows& EditorWindows::instance() {
    return Korvo::instance().windows();
}

// Null without panes, and also while the active pane has no view.
EditorView* EditorWindows::findActiveView() const {
    return numberOfPanes() != 0 ? getActivePane().findVisibleView() : nullptr;
}

Buffer& EditorWindows::activeBuffer() const {
    return activeView().buffer();
}

std::vector<EditorView*> EditorWindows::views() const {
    std::vector<EditorView*> views;
    for (const EditorWindow* pane : panes()) {
        for (const auto& view : pane->views())
            views.push_back(view.get());
    }
    return views;
}

// Matches buffers by address and keeps the order of views().
std::vector<EditorView*> EditorWindows::viewsOf(const Buffer& buffer) const {
    std::vector<EditorView*> found = views();
    std::erase_if(found, [&](const EditorView* view) { return &view->buffer() != &buffer; });
    return found;
}

} // namespace korvo
