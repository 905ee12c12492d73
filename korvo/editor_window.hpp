// One pane of the main window. It has a view of every buffer, and shows one of them.
#pragma once

#include "korvo/script_object.hpp"
#include "rudik/win32/ui/splitter_base.hpp"

#include <memory>
#include <vector>

namespace korvo {

class Buffer;
class EditorView;

class EditorWindow final : public rudik::win32::ui::AbstractPane {
public:
    using Views = std::vector<std::unique_ptr<EditorView>>;

    EditorWindow();
    ~EditorWindow() override;

    HWND getWindow() const override;
    const Views& views() const noexcept { return views_; }
    /// Throws `std::logic_error` while there is none: before the first buffer exists and after the main window has
    /// gone.
    EditorView& visibleView() const;
    EditorView* findVisibleView() const noexcept { return visible_; }

    /// The first view is shown at once.
    void addView(std::unique_ptr<EditorView> view);
    /// In place of a visible view, the pane shows the one that it showed before, or else that of the first buffer.
    void removeView(const Buffer& buffer);
    void select(const Buffer& buffer);

    /// Puts a copy of the pane below it.
    void split() { insertCopy(true); }
    /// Puts a copy of the pane to its right.
    void splitSideBySide() { insertCopy(false); }
    /// Closes the views of a pane that has left the splitter, and puts it beyond the reach of scripts.
    void close();

    ScriptIdentity& self() noexcept { return self_; }

private:
    Views::iterator findView(const Buffer& buffer);
    void show(EditorView& view);
    void insertCopy(bool below);

    Views views_;
    EditorView* visible_ = nullptr;
    EditorView* previous_ = nullptr;
    ScriptIdentity self_;
};

} // namespace korvo
