// The window in which a document is shown and edited. It owns the caret and the renderer, and routes the window's
// messages and the document's notifications to the collaborators that do the work.
#pragma once

#include "rudik/win32/ui/custom_control.hpp"
#include "tessaline/kernel/document_listeners.hpp"
#include "tessaline/layout/font_selector.hpp"
#include "tessaline/presentation/presentation.hpp"
#include "tessaline/viewers/caret_listeners.hpp"
#include "tessaline/viewers/scroll_info.hpp"
#include "tessaline/viewers/viewer_configuration.hpp"
#include "tessaline/viewers/viewer_geometry.hpp"
#include "tessaline/viewers/viewer_renderer.hpp"
#include "tessaline/viewers/viewport_listener.hpp"

#include <memory>
#include <vector>

struct IAccessible;

namespace tessaline::contentassist {
class ContentAssistant;
}

namespace tessaline::viewers {

class CurrentLineHighlighter;
class IMouseInputStrategy;
class InputMethodHandler;
class KeyboardInput;
class MouseInput;
class Redrawer;
class SystemCaret;
class VerticalRulerPainter;
class ViewerAccessibility;
class ViewerToolTip;
class Viewport;
class VisualPoint;

/// Follows its document with or without a window. A viewer that outlives its presentation loses its window, and
/// whatever needs the document then throws `kernel::DocumentDisposedException`.
class TextViewer : public rudik::win32::ui::CustomControl<TextViewer>,
                   public ViewerGeometry,
                   public presentation::ITextViewer,
                   protected ICaretListener,
                   protected ICaretStateListener,
                   private kernel::IDocumentListener,
                   private kernel::IDocumentStateListener,
                   private kernel::IDocumentRollbackListener,
                   private layout::IFontSelectorListener {
public:
    using Configuration = TextViewerConfiguration;
    using HitTestResult = viewers::HitTestResult;
    using Renderer = ViewerRenderer;
    using ScrollInfo = viewers::ScrollInfo;

    /// Asks `showToolTip` for the system's delay.
    static constexpr DWORD DEFAULT_TIME = static_cast<DWORD>(-1);

    explicit TextViewer(presentation::Presentation& presentation);
    /// Shows the same presentation in the same fonts. The configuration starts at its defaults.
    TextViewer(const TextViewer& other);
    ~TextViewer() override;

    static rudik::win32::ui::WindowClass windowClass();
    /// Also sets the document up for JavaScript. Answers false when the window exists already or cannot be made.
    virtual bool create(HWND parent, const RECT& rect, DWORD style, DWORD exStyle = 0);

    kernel::Document& document() const { return presentation().document(); }
    presentation::Presentation& presentation() const { return attached(presentation_); }
    /// Every viewer of the presentation, this one included.
    std::vector<TextViewer*> peers() const;
    Caret& caret() noexcept { return *caret_; }
    const Caret& caret() const noexcept { return *caret_; }
    Renderer& textRenderer() { return attached(renderer_.get()); }
    const Renderer& textRenderer() const { return attached(renderer_.get()); }
    /// Unlike the window's own, answers false when there is no window.
    bool hasFocus() const noexcept { return peek() != nullptr && peek() == GetFocus(); }

    const Configuration& configuration() const noexcept { return configuration_; }
    const VerticalRulerConfiguration& verticalRulerConfiguration() const noexcept;
    int verticalRulerWidth() const noexcept;
    /// A null argument leaves that configuration as it is.
    void setConfiguration(const Configuration* general, const VerticalRulerConfiguration* verticalRuler);
    /// Turns the text, the ruler and the vertical scroll bar round.
    void toggleReadingDirection();

    /// Null installs the default strategy. Throws `IllegalStateException` without a window.
    void setMouseInputStrategy(IMouseInputStrategy* strategy, bool delegateOwnership);
    /// Ends what the mouse strategy is doing on its own, such as an auto-scroll, as a key press or the focus's leaving
    /// does.
    void interruptMouseReaction(bool forKeyboardInput);
    contentassist::ContentAssistant* contentAssistant() const noexcept { return contentAssistant_.get(); }
    void setContentAssistant(std::unique_ptr<contentassist::ContentAssistant> newAssistant);

    /// A frozen viewer neither paints nor moves its scroll bars and system caret; it catches up when the last freeze
    /// ends. `forAllViewers` reaches every viewer of the presentation. See also `AutoFreeze`.
    void freeze(bool forAllViewers = true);
    void unfreeze(bool forAllViewers = true);
    bool isFrozen() const noexcept;
    bool isPainting() const noexcept;

    void redrawLine(Index line, bool following = false) { redrawLines(line, following ? INVALID_INDEX : line); }
    /// Both lines are included; `INVALID_INDEX` reaches the bottom of the window.
    void redrawLines(Index first, Index last);
    void redrawVerticalRuler();

    /// Always up to date, which the scroll bars are not while the viewer is frozen.
    ScrollInfo scrollInfo() const;
    /// By columns and visual lines. `redraw` paints at once.
    void scroll(int dx, int dy, bool redraw);
    /// -1 leaves an axis where it is.
    void scrollTo(int x, int y, bool redraw);
    /// Shows the text that another viewer of the document shows. Its scroll positions alone would not do: they depend
    /// on which lines it has laid out.
    void scrollLike(const TextViewer& other);
    /// Do what a scroll bar's `SB_` code asks for.
    void onHScroll(UINT code);
    void onVScroll(UINT code);
    /// Scrolling does nothing until each lock is lifted.
    void lockScroll() noexcept;
    void unlockScroll() noexcept;
    void addViewportListener(IViewportListener& listener);
    void removeViewportListener(IViewportListener& listener);

    /// These two act on the system caret, which exists only while the viewer has the focus.
    void recreateCaret();
    void updateCaretPosition();

    /// The tip appears after `timeToWait` milliseconds and stays for 30 seconds, whatever the last argument says.
    void showToolTip(const String& text, DWORD timeToWait = DEFAULT_TIME, DWORD timeRemainsVisible = DEFAULT_TIME);
    void hideToolTip();

    virtual void beep();
    /// The object that assistive technology sees, with a reference for the caller. `E_FAIL` without a window.
    HRESULT accessibleObject(IAccessible*& out);

    /// Visual points register themselves, to be told when the viewer goes.
    void addNewPoint(VisualPoint& point);
    void removePoint(VisualPoint& point) noexcept;

protected:
    LRESULT preProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void paint(rudik::win32::gdi::PaintDC& dc) override;
    /// Lets a derived viewer mark a line. Called for each visible one, with the margin beside its first subline.
    virtual void drawIndicatorMargin(Index /*line*/, rudik::win32::gdi::DC& /*dc*/, const RECT& /*rect*/) {}
    void onSetFocus(HWND previous);
    void onKillFocus(HWND next);

    void caretMoved(const Caret& self, const kernel::Region& oldRegion) override;
    void matchBracketsChanged(const Caret& self, const BracketPair& oldPair, bool outsideOfView) override;
    void overtypeModeChanged(const Caret&) override {}
    void selectionShapeChanged(const Caret& self) override;

private:
    TextViewer(presentation::Presentation& presentation, const TextViewer* original);

    template <typename T>
    static T& attached(T* object) {
        return object != nullptr ? *object : throw kernel::DocumentDisposedException();
    }

    void detach() noexcept;
    void thaw();
    void updateTextArea();
    void followDocument();
    void followExStyle(DWORD exStyle);

    void onDestroy();
    void onSize(UINT type);

    void beforeChange(const kernel::Document&) override {}
    void afterChange(const kernel::Document& document, const kernel::DocumentEdit& edit) override;
    void accessibleRegionUpdated(const kernel::Document& document) override;
    void modifiedFlagUpdated(const kernel::Document&) override {}
    void propertyUpdated(const kernel::Document&, const kernel::PropertyKey&) override {}
    void readOnlyFlagUpdated(const kernel::Document&) override {}
    void rollbackStarted(const kernel::Document& document) override;
    void rollbackFinished(const kernel::Document& document, const kernel::Position& resultPosition) override;
    void fontChanged() override;
    void lineStylesChanged(Index first, Index last) override;
    void presentationDisposed() noexcept override;

    presentation::Presentation* presentation_;
    Configuration configuration_;
    std::vector<VisualPoint*> points_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Redrawer> redrawer_;
    std::unique_ptr<VerticalRulerPainter> ruler_;
    std::unique_ptr<Viewport> viewport_;
    std::unique_ptr<SystemCaret> systemCaret_;
    std::unique_ptr<InputMethodHandler> inputMethod_;
    std::unique_ptr<MouseInput> mouse_;
    std::unique_ptr<KeyboardInput> keyboard_;
    std::unique_ptr<Caret> caret_;
    std::unique_ptr<ViewerToolTip> toolTip_;
    std::unique_ptr<ViewerAccessibility> accessibility_;
    std::unique_ptr<CurrentLineHighlighter> currentLineHighlighter_;
    std::unique_ptr<contentassist::ContentAssistant> contentAssistant_;
};

/// Keeps a viewer, which may be null, frozen for a scope.
class AutoFreeze {
public:
    explicit AutoFreeze(TextViewer* viewer, bool forAllViewers = true);
    AutoFreeze(const AutoFreeze&) = delete;
    AutoFreeze& operator=(const AutoFreeze&) = delete;
    ~AutoFreeze();

private:
    TextViewer* viewer_;
    bool forAllViewers_;
};

} // namespace tessaline::viewers
