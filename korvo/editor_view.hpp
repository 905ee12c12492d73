// The text viewer of one buffer in one pane. It adds bookmark marks, and reports to the status bar and the buffer list.
#pragma once

#include "korvo/script_object.hpp"
#include "tessaline/kernel/bookmarker.hpp"
#include "tessaline/searcher/incremental_searcher.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <memory>

namespace korvo {

class Buffer;

class EditorView final : public tessaline::viewers::TextViewer,
                         private tessaline::kernel::IBookmarkListener,
                         private tessaline::searcher::IIncrementalSearchCallback {
public:
    explicit EditorView(Buffer& buffer);
    EditorView(const EditorView& other);
    ~EditorView() override;

    /// Makes a view in the application's font, with a hidden window in the splitter.
    static std::unique_ptr<EditorView> open(Buffer& buffer);
    /// The same, with the buffer, the font and the configuration of this view.
    std::unique_ptr<EditorView> openCopy() const;
    /// Takes a view that has left its pane off the screen and out of the reach of scripts, and retires it.
    static void close(std::unique_ptr<EditorView> view);

    Buffer& buffer() const noexcept { return buffer_; }
    /// Takes the face and the height of a font.
    void useFont(const LOGFONTW& font);
    /// Starts an incremental search, or takes a running one to its next match.
    bool beginIncrementalSearch(tessaline::searcher::TextSearcher::PatternType type, tessaline::Direction direction);

    ScriptIdentity& self() noexcept { return self_; }
    /// The identity of the view's caret.
    ScriptIdentity& caretObject() noexcept { return caretObject_; }

private:
    using SearchResult = tessaline::searcher::IncrementalSearcher::Result;

    void createInSplitter();
    bool isActive() const;

    LRESULT processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void drawIndicatorMargin(tessaline::Index line, rudik::win32::gdi::DC& dc, const RECT& rect) override;

    void caretMoved(const tessaline::viewers::Caret& caret, const tessaline::kernel::Region& oldRegion) override;
    void matchBracketsChanged(const tessaline::viewers::Caret&, const tessaline::viewers::BracketPair&, bool) override {
    }
    void overtypeModeChanged(const tessaline::viewers::Caret& caret) override;
    void lineMarkUpdated(tessaline::Index line) override;
    void allMarksCleared() override;
    void incrementalSearchAborted(const tessaline::kernel::Position& initialPosition) override;
    void incrementalSearchCompleted() override;
    void incrementalSearchPatternChanged(SearchResult result, unsigned wrappingStatus) override;
    void incrementalSearchStarted(const tessaline::kernel::Document&) override {}

    Buffer& buffer_;
    ScriptIdentity self_;
    ScriptIdentity caretObject_;
};

} // namespace korvo
