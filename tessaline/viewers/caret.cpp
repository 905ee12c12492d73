#include "tessaline/viewers/caret.hpp"

#include "tessaline/common/raised_flag.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/text/identifier_classifier.hpp"
#include "tessaline/text/utf16.hpp"
#include "tessaline/texteditor/session.hpp"
#include "tessaline/viewers/caret_edits.hpp"
#include "tessaline/viewers/clipboard.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <utility>

namespace tessaline::viewers {

using kernel::Position;
using kernel::Region;

namespace {

/// How many characters away a move looks for a bracket's partner: about what a window shows.
constexpr std::size_t BRACKET_REACH = 4096;

/// The tab and the record and unit separators are the control characters that may be typed.
bool isBlockedControl(CodePoint c) noexcept {
    return (c < 0x20 || c == 0x7F) && c != 0x09 && c != 0x1E && c != 0x1F;
}

bool isInView(const TextViewer& viewer, Index line) {
    const Index first = viewer.scrollInfo().firstVisibleLine;
    return line >= first && (line == first || viewer.mapLineToClientY(line, false) < viewer.clientRect().bottom);
}

} // namespace

Caret::SelectionAnchor::SelectionAnchor(TextViewer& viewer, const Position& position) : VisualPoint(viewer, position) {
    adaptToDocument(false);
}

Caret::Caret(TextViewer& viewer, const Position& position)
    : VisualPoint(viewer, position), anchor_(viewer, position), clipboardLocale_(GetUserDefaultLCID()) {
    document().addListener(*this);
}

Caret::~Caret() {
    if (!isDocumentDisposed())
        document().removeListener(*this);
}

const VisualPoint& Caret::beginning() const noexcept {
    return anchor_.position() < position() ? static_cast<const VisualPoint&>(anchor_) : *this;
}

const VisualPoint& Caret::end() const noexcept {
    return anchor_.position() > position() ? static_cast<const VisualPoint&>(anchor_) : *this;
}

const RectangleSelection& Caret::rectangle() const {
    if (!box_)
        throw IllegalStateException("The selection is not rectangle.");
    if (isTextViewerDisposed())
        throw TextViewerDisposedException();
    if (boxIsStale_) {
        boxIsStale_ = false;
        // An edit of a corner's line can move the corner, and with it the pieces of every line, without moving the
        // caret.
        if (box_->update(selectedRegion()))
            textViewer().redrawLines(beginning().line(), end().line());
    }
    return *box_;
}

Caret& Caret::select(Position anchor, Position caret) {
    if (isTextViewerDisposed())
        throw TextViewerDisposedException();
    killRingPaster_.forget();
    const Region old = selectedRegion();
    if (Region(anchor, caret) == old)
        return *this;
    if (caret > document().region().second)
        throw kernel::BadPositionException(caret);
    anchor_.moveTo(anchor);
    extendSelection(caret);
    listeners_.notify(&ICaretListener::caretMoved, *this, old);
    return *this;
}

void Caret::extendSelection(const Position& to) {
    const RaisedFlag leave(leaveAnchor_);
    moveTo(to);
}

void Caret::extendSelection(const VerticalDestinationProxy& to) {
    const RaisedFlag leave(leaveAnchor_);
    moveTo(to);
}

Caret& Caret::clearSelection() {
    endRectangleSelection();
    moveTo(position());
    return *this;
}

void Caret::beginRectangleSelection() {
    if (box_)
        return;
    box_.emplace(textViewer(), selectedRegion());
    stateListeners_.notify(&ICaretStateListener::selectionShapeChanged, *this);
}

void Caret::endRectangleSelection() {
    if (isTextViewerDisposed())
        throw TextViewerDisposedException();
    if (!box_)
        return;
    box_.reset();
    stateListeners_.notify(&ICaretStateListener::selectionShapeChanged, *this);
}

Caret& Caret::setOvertypeMode(bool overtype) {
    if (std::exchange(overtypeMode_, overtype) != overtype)
        stateListeners_.notify(&ICaretStateListener::overtypeModeChanged, *this);
    return *this;
}

Caret& Caret::enableAutoShow(bool enable) noexcept {
    autoShow_ = enable;
    return *this;
}

bool Caret::inputCharacter(CodePoint c, bool validateSequence, bool blockControls) {
    if (blockControls && isBlockedControl(c))
        return false;
    if (validateSequence && !acceptsSequence(c)) {
        eraseSelection(*this);
        return false;
    }
    String text;
    text::utf16::append(text, c);
    if (isSelectionEmpty() && !overtypeMode_) {
        insertTypedCharacter(c, text);
    } else {
        document().insertUndoBoundary();
        if (isSelectionEmpty())
            overwrite(*this, text);
        else
            replaceSelection(*this, text);
        document().insertUndoBoundary();
    }
    characterInputListeners_.notify(&ICharacterInputListener::characterInputted, *this, c);
    return true;
}

void Caret::closeTypingUnit() {
    typingUnit_.close(document());
}

bool Caret::acceptsSequence(CodePoint c) const {
    const texteditor::Session* const session = document().session();
    const auto* const checkers = session != nullptr ? session->inputSequenceCheckers() : nullptr;
    const Position at = beginning().position();
    return checkers == nullptr || checkers->check(document().line(at.line).substr(0, at.column), c);
}

void Caret::insertTypedCharacter(CodePoint c, StringView text) {
    const bool identifier = kernel::identifierClassifierAt(document(), position()).canContinueIdentifier(c);
    const auto kind = identifier ? TypingUnit::Kind::IDENTIFIER : TypingUnit::Kind::OTHER;
    typingUnit_.prepare(document(), kind, position());
    Position end;
    kernel::insert(document(), position(), text, &end);
    endRectangleSelection();
    if (position() != end)
        moveTo(end);
    typingUnit_.extend(kind, end);
}

bool Caret::canPaste(bool useKillRing) const {
    return useKillRing ? KillRingPaster::canPaste(*this) : utils::clipboardHasText();
}

void Caret::paste(bool useKillRing) {
    const AutoFreeze freeze(&textViewer(), true);
    if (useKillRing) {
        killRingPaster_.paste(*this);
    } else {
        bool rectangular = false;
        const String text = utils::readClipboard(rectangular);
        document().insertUndoBoundary();
        replaceSelection(*this, text, rectangular);
    }
    document().insertUndoBoundary();
}

HRESULT Caret::createTextObject(bool rtf, IDataObject*& out) const {
    if (rtf) {
        RegisterClipboardFormatW(L"Rich Text Format");
        RegisterClipboardFormatW(L"Rich Text Format Without Objects");
    }
    return utils::createTextDataObject(clipboardString(*this), isSelectionRectangle(), clipboardLocale_, out);
}

void Caret::viewerUnfrozen() {
    if (!isDocumentDisposed() && !document().isChanging())
        updateVisualAttributes();
}

void Caret::recordMove(const Region& oldRegion) noexcept {
    if (!regionBeforeMoved_)
        regionBeforeMoved_ = oldRegion;
}

void Caret::reportMove() {
    const std::optional<Region> old = std::exchange(regionBeforeMoved_, std::nullopt);
    if (old && !(old->isEmpty() && *old == selectedRegion()))
        listeners_.notify(&ICaretListener::caretMoved, *this, *old);
}

void Caret::updateVisualAttributes() {
    if (textViewer().isFrozen())
        return;
    // Laying the corners out now spares painting from doing it, which could change the scroll state under its feet.
    if (box_)
        rectangle();
    reportMove();
    if (std::exchange(showPending_, false))
        utils::showPoint(*this);
    checkMatchBrackets();
}

void Caret::checkMatchBrackets() {
    const BracketPair old = std::exchange(matchBrackets_, findMatchBrackets(document(), position(), BRACKET_REACH));
    if (matchBrackets_ == old)
        return;
    const bool outsideOfView = matchBrackets_ != NO_BRACKETS && !isInView(textViewer(), matchBrackets_.first.line);
    stateListeners_.notify(&ICaretStateListener::matchBracketsChanged, *this, old, outsideOfView);
}

void Caret::didMoveFrom(const Position& from) {
    const Region old(anchor_.position(), from);
    if (!std::exchange(leaveAnchor_, false))
        anchor_.moveTo(position());
    VisualPoint::didMoveFrom(from);
    boxIsStale_ = true;
    showPending_ |= autoShow_;
    if (document().isChanging()) {
        recordMove(old);
        return;
    }
    reportMove(); // What edits did while the viewer was frozen comes first.
    recordMove(old);
    if (textViewer().isFrozen())
        reportMove();
    else
        updateVisualAttributes();
}

void Caret::adaptToEdit(const kernel::DocumentEdit& edit) {
    if (!adaptsToDocument() || isTextViewerDisposed())
        return;
    const Position anchor = kernel::adjustPositionForEdit(anchor_.position(), edit, gravity());
    if (anchor != anchor_.position()) {
        recordMove(selectedRegion());
        anchor_.moveTo(anchor);
    }
    const RaisedFlag leave(leaveAnchor_);
    VisualPoint::adaptToEdit(edit);
}

void Caret::beforeChange(const kernel::Document&) {}

void Caret::afterChange(const kernel::Document&, const kernel::DocumentEdit&) {
    killRingPaster_.forget();
    typingUnit_.interrupt();
    boxIsStale_ = true;
    if (!isTextViewerDisposed())
        updateVisualAttributes();
}

} // namespace tessaline::viewers
