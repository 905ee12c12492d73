/*
 * Keeps the views of a pane and decides which one is visible. addView(), removeView() and select()
 * switch through show(), which remembers the old view so that removeView() can return to it.
 * Removed views leave through EditorView::close(), and insertCopy() fills a second pane before the
 * splitter takes it in.
 */
#include "korvo/editor_window.hpp"

#include "korvo/buffer_list.hpp"
#include "korvo/editor_view.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/retirement.hpp"

#include <algorithm>

namespace korvo {

// Defined here, where EditorView is complete, because deleting through the unique_ptr elements
// needs that.
EditorWindow::EditorWindow() = default;

EditorWindow::~EditorWindow() = default;

HWND EditorWindow::getWindow() const {
    return visible_ != nullptr ? visible_->peek() : nullptr;
}

EditorView& EditorWindow::visibleView() const {
    if (visible_ == nullptr)
        throw std::logic_error("There no views.");
    return *visible_;
}

void EditorWindow::addView(std::unique_ptr<EditorView> view) {
    views_.push_back(std::move(view));
    if (visible_ == nullptr)
        show(*views_.back());
}

void EditorWindow::removeView(const Buffer& buffer) {
    const auto found = findView(buffer);
    if (found == views_.end())
        return;
    // Must stay alive past show(), which asks the old view for the focus, hides it and records it
    // in `previous_`; the loop below clears that pointer.
    std::unique_ptr<EditorView> removed = std::move(*found);
    views_.erase(found);
    if (removed.get() == visible_ && !views_.empty()) {
        // `views_` keeps the order of arrival even after BufferList::move(), so the first buffer
        // has to be found by index.
        const auto index = [](const auto& view) { return BufferList::instance().find(view->buffer()); };
        show(previous_ != nullptr ? *previous_ : **std::ranges::min_element(views_, {}, index));
    }
    for (EditorView** role : {&visible_, &previous_}) {
        if (*role == removed.get())
            *role = nullptr;
    }
    EditorView::close(std::move(removed));
}

void EditorWindow::select(const Buffer& buffer) {
    const auto found = findView(buffer);
    if (found == views_.end())
        throw std::invalid_argument("Specified buffer is not contained in the pane.");
    if (found->get() != visible_)
        show(**found);
}

void EditorWindow::close() {
    self_.revoke();
    // Releasing the script object may run a finaliser, which must not find the splitter in the middle of its work.
    retire(std::make_shared<ScriptObject>(std::move(self_.wrapper())));
    visible_ = previous_ = nullptr;
    for (auto& view : std::exchange(views_, {}))
        EditorView::close(std::move(view));
}

EditorWindow::Views::iterator EditorWindow::findView(const Buffer& buffer) {
    return std::ranges::find_if(views_, [&](const auto& view) { return &view->buffer() == &buffer; });
}

void EditorWindow::show(EditorView& view) {
    EditorWindows& splitter = EditorWindows::instance();
    // Read before the switch. With the focus, setFocus() leads to activeBufferChanged() through
    // WM_SETFOCUS; without it, the call is made directly.
    const bool focusFollows = visible_ != nullptr ? visible_->hasFocus() : splitter.hasFocus();
    previous_ = std::exchange(visible_, &view);
    splitter.adjustPanes();
    view.show();
    if (focusFollows)
        view.setFocus();
    else
        BufferList::instance().activeBufferChanged();
    if (previous_ != nullptr)
        previous_->hide();
}

void EditorWindow::insertCopy(bool below) {
    auto owner = std::make_unique<EditorWindow>();
    EditorWindow& copy = *owner;
    for (const auto& view : views_) {
        EditorView& viewCopy = *copy.views_.emplace_back(view->openCopy());
        viewCopy.scrollLike(*view);
        if (view.get() == visible_)
            copy.visible_ = &viewCopy;
        if (view.get() == previous_)
            copy.previous_ = &viewCopy;
    }
    // The copy's pointers were set without show(), which would adjust the panes before this one
    // had joined them.
    EditorWindows::instance().split(*this, std::move(owner), below);
    if (copy.visible_ != nullptr)
        copy.visible_->show();
}

} // namespace korvo
