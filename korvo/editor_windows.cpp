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

} // namespace korvo
