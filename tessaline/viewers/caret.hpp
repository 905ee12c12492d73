// The point at which the user types, with the anchor that marks the other end of the selection.
// What is done with a selection is in selection.hpp, caret_edits.hpp and clipboard.hpp.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/listeners.hpp"
#include "tessaline/kernel/document_listeners.hpp"
#include "tessaline/viewers/bracket_matching.hpp"
#include "tessaline/viewers/caret_listeners.hpp"
#include "tessaline/viewers/kill_ring_paster.hpp"
#include "tessaline/viewers/rectangle_selection.hpp"
#include "tessaline/viewers/typing_unit.hpp"
#include "tessaline/viewers/visual_point.hpp"

#include <optional>

struct IDataObject;

namespace tessaline::viewers {

/// A plain move collapses the selection. While the viewer is frozen, edits cost the caret no layout: it scrolls,
/// matches brackets and reports the moves that edits gave it once, when the viewer thaws.
class Caret : public VisualPoint, private kernel::IDocumentListener {
public:
    /// Moves only when its caret moves it.
    class SelectionAnchor : public VisualPoint {
    public:
        SelectionAnchor(TextViewer& viewer, const kernel::Position& position);
    };

    explicit Caret(TextViewer& viewer, const kernel::Position& position = kernel::Position::ORIGIN);
    ~Caret() override;

    const SelectionAnchor& anchor() const noexcept { return anchor_; }
    const VisualPoint& beginning() const noexcept;
    const VisualPoint& end() const noexcept;
    /// From the anchor to the caret, so not normalised.
    kernel::Region selectedRegion() const noexcept { return {anchor_.position(), position()}; }
    bool isSelectionEmpty() const noexcept { return anchor_.position() == position(); }
    bool isSelectionRectangle() const noexcept { return box_.has_value(); }
    /// Throws IllegalStateException when the selection is linear.
    const RectangleSelection& rectangle() const;

    Caret& select(kernel::Position anchor, kernel::Position caret);
    Caret& select(const kernel::Region& region) { return select(region.first, region.second); }
    /// Moves the caret while the anchor stays.
    void extendSelection(const kernel::Position& to);
    void extendSelection(const VerticalDestinationProxy& to);
    /// Makes the selection linear and collapses it to the caret.
    Caret& clearSelection();
    void beginRectangleSelection();
    void endRectangleSelection();

    bool isOvertypeMode() const noexcept { return overtypeMode_; }
    Caret& setOvertypeMode(bool overtype);
    /// Whether the viewer scrolls to the caret after each move.
    bool isAutoShowEnabled() const noexcept { return autoShow_; }
    Caret& enableAutoShow(bool enable = true) noexcept;
    /// The bracket after the caret and its partner, when that is near; findMatchBrackets reaches any distance.
    const BracketPair& matchBrackets() const noexcept { return matchBrackets_; }

    /// Types one character; false when it is a blocked control character or an input sequence checker refuses it.
    bool inputCharacter(CodePoint c, bool validateSequence = true, bool blockControls = true);
    /// Keeps the next edit out of the undo unit of the characters typed last.
    void closeTypingUnit();

    bool canPaste(bool useKillRing) const;
    /// Replaces the selection, as one undo unit. Throws ClipboardException when the clipboard gives no text.
    void paste(bool useKillRing);
    /// Makes a data object of the selected text, with one reference that the caller releases.
    HRESULT createTextObject(bool rtf, IDataObject*& out) const;
    /// The locale whose ANSI code page the CF_TEXT form of copied text uses.
    LCID clipboardLocale() const noexcept { return clipboardLocale_; }

    void addListener(ICaretListener& listener) { listeners_.add(listener); }
    void removeListener(ICaretListener& listener) { listeners_.remove(listener); }
    void addCharacterInputListener(ICharacterInputListener& listener) { characterInputListeners_.add(listener); }
    void removeCharacterInputListener(ICharacterInputListener& listener) { characterInputListeners_.remove(listener); }
    void addStateListener(ICaretStateListener& listener) { stateListeners_.add(listener); }
    void removeStateListener(ICaretStateListener& listener) { stateListeners_.remove(listener); }

    /// Called by the viewer when its freeze has ended.
    void viewerUnfrozen();

private:
    void recordMove(const kernel::Region& oldRegion) noexcept;
    void reportMove();
    void updateVisualAttributes();
    void checkMatchBrackets();
    bool acceptsSequence(CodePoint c) const;
    void insertTypedCharacter(CodePoint c, StringView text);

    void didMoveFrom(const kernel::Position& from) override;
    void adaptToEdit(const kernel::DocumentEdit& edit) override;
    void beforeChange(const kernel::Document& document) override;
    void afterChange(const kernel::Document& document, const kernel::DocumentEdit& edit) override;

    SelectionAnchor anchor_;
    mutable std::optional<RectangleSelection> box_;
    mutable bool boxIsStale_ = false;
    std::optional<kernel::Region> regionBeforeMoved_; ///< The selection before a move not reported yet.
    BracketPair matchBrackets_ = NO_BRACKETS;
    TypingUnit typingUnit_;
    KillRingPaster killRingPaster_;
    LCID clipboardLocale_;
    bool leaveAnchor_ = false; ///< The move under way does not take the anchor along.
    bool autoShow_ = true;
    bool showPending_ = false;
    bool overtypeMode_ = false;
    Listeners<ICaretListener> listeners_;
    Listeners<ICharacterInputListener> characterInputListeners_;
    Listeners<ICaretStateListener> stateListeners_;
};

/// Keeps the viewer from scrolling to the caret for the length of a scope.
class AutoShowSuspension {
public:
    explicit AutoShowSuspension(Caret& caret) noexcept : caret_(caret), wasEnabled_(caret.isAutoShowEnabled()) {
        caret_.enableAutoShow(false);
    }
    AutoShowSuspension(const AutoShowSuspension&) = delete;
    AutoShowSuspension& operator=(const AutoShowSuspension&) = delete;
    ~AutoShowSuspension() { caret_.enableAutoShow(wasEnabled_); }

private:
    Caret& caret_;
    bool wasEnabled_;
};

} // namespace tessaline::viewers
