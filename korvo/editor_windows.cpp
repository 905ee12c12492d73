#include "korvo/editor_windows.hpp"

#include "korvo/editor_view.hpp"
#include "korvo/korvo.hpp"

namespace korvo {

EditorWindows& EditorWindows::instance() {
    return Korvo::instance().windows();
}

EditorView* EditorWindows::findActiveView() const {
    return numberOfPanes() != 0 ? getActivePane().findVisibleView() : nullptr;
}

Buffer& EditorWindows::activeBuffer() const {
    return activeView().buffer();
}

std::vector<EditorView*> EditorWindows::viewsOf(const Buffer& buffer) const {
    std::vector<EditorView*> views;
    for (const EditorWindow* pane : panes()) {
        for (const auto& view : pane->views()) {
            if (&view->buffer() == &buffer)
                views.push_back(view.get());
        }
    }
    return views;
}

} // namespace korvo
