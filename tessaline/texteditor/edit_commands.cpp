#include "tessaline/texteditor/edit_commands.hpp"

#include "rudik/win32/ui/wait_cursor.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/text/utf16.hpp"
#include "tessaline/texteditor/transient_modes.hpp"
#include "tessaline/viewers/caret_edits.hpp"
#include "tessaline/viewers/text_viewer.hpp"
#include "tessaline/viewers/visual_locations.hpp"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace tessaline::texteditor::commands {

using kernel::Document;
using kernel::Position;
using kernel::Region;
using kernel::locations::CharacterUnit;
using viewers::AutoFreeze;
using viewers::Caret;
using viewers::TextViewer;
using viewers::utils::closeCompletionProposalsPopup;

namespace {

/// Answers false when the document's input refuses the edit.
template <typename Edit>
bool unlessRejected(Edit edit) {
    try {
        edit();
        return true;
    } catch (const kernel::IDocumentInput::ChangeRejectedException&) {
        return false;
    }
}

/// The same, for an edit that is painted once and undone by itself.
template <typename Edit>
bool asUndoUnit(TextViewer& viewer, Edit edit) {
    const AutoFreeze freeze(&viewer);
    viewer.document().insertUndoBoundary();
    const bool done = unlessRejected(edit);
    viewer.document().insertUndoBoundary();
    return done;
}

String encoded(CodePoint c) {
    String text;
    text::utf16::append(text, c);
    return text;
}

/// What a conversion may work on: the accessible text of the line before the selection's end. Empty when read-only.
String beginConversion(TextViewer& viewer) {
    const Document& document = viewer.document();
    if (document.isReadOnly())
        return {};
    closeCompletionProposalsPopup(viewer);
    abortIncrementalSearch(viewer);
    const viewers::VisualPoint& end = viewer.caret().end();
    if (!document.accessibleRegion().includes(end.position()))
        return {};
    return kernel::regionText(document, {kernel::locations::beginningOfLine(end), end.position()});
}

/// Replaces the last `length` units before the selection's end.
bool finishConversion(TextViewer& viewer, std::size_t length, StringView text) {
    const AutoFreeze freeze(&viewer);
    Caret& caret = viewer.caret();
    const Position end = caret.end().position();
    caret.endRectangleSelection();
    caret.select({end.line, end.column - static_cast<Index>(length)}, end);
    return unlessRejected([&] { viewers::replaceSelection(caret, text); });
}

/// A deletion during an incremental search takes back what was typed into it.
bool deleteFromSearch(searcher::IncrementalSearcher& search, Direction direction, Index count) {
    if (direction == Direction::FORWARD) {
        search.reset();
        return true;
    }
    const bool possible = search.canUndo();
    for (; count > 0 && search.canUndo(); --count)
        search.undo();
    return possible;
}

/// Erases the selection and `count` characters beside it.
void eraseCharacters(Caret& caret, Direction direction, Index count) {
    if (caret.isSelectionRectangle())
        viewers::eraseSelection(caret);
    Region region = caret.selectedRegion().normalized();
    if (direction == Direction::FORWARD)
        region.second = kernel::locations::forwardCharacter(caret.end(), CharacterUnit::GRAPHEME_CLUSTER, count);
    else
        region.first = kernel::locations::backwardCharacter(caret.beginning(), CharacterUnit::UTF32_CODE_UNIT, count);
    kernel::erase(caret.document(), region);
}

} // namespace

CharacterInputCommand::CharacterInputCommand(TextViewer& target, CodePoint c) : Command(target), c_(c) {
    if (c > text::MAXIMUM_CODE_POINT || text::utf16::isSurrogate(c))
        throw std::invalid_argument("the given code point is not valid Unicode scalar value.");
}

bool CharacterInputCommand::perform() {
    if (numericPrefix() != 1) {
        return !target().document().isReadOnly() &&
               TextInputCommand(target(), encoded(c_)).setNumericPrefix(numericPrefix()).execute();
    }
    if (auto* const search = runningIncrementalSearch(target())) {
        closeCompletionProposalsPopup(target());
        if (c_ == L'\t' || c_ > 0xFFFF || !std::iswcntrl(static_cast<Char>(c_)))
            search->addCharacter(c_);
        return true;
    }
    try {
        return target().caret().inputCharacter(c_);
    } catch (const kernel::DocumentCantChangeException&) {
        return false;
    }
}

bool CharacterInputFromNextLineCommand::perform() {
    abortIncrementalSearch(target());
    const Document& document = target().document();
    const Caret& caret = target().caret();
    if (document.isReadOnly() || caret.line() == (fromPreviousLine_ ? 0 : document.numberOfLines() - 1))
        return false;
    const Direction direction = fromPreviousLine_ ? Direction::BACKWARD : Direction::FORWARD;
    const Index column = caret.verticalDestination(direction, 1).position().column;
    const StringView line = document.line(fromPreviousLine_ ? caret.line() - 1 : caret.line() + 1);
    if (column >= line.size())
        return false;
    const CodePoint c = text::utf16::decodeAt(line, column);
    return !text::utf16::isSurrogate(c) && CharacterInputCommand(target(), c).execute();
}

bool TextInputCommand::perform() {
    if (numericPrefix() <= 0)
        return true;
    if (auto* const search = runningIncrementalSearch(target())) {
        if (!text_.empty())
            search->addString(viewers::repeated(text_, count()));
        return true;
    }
    return !target().document().isReadOnly() &&
           unlessRejected([this] { viewers::replaceSelection(target().caret(), viewers::repeated(text_, count())); });
}

bool NewlineCommand::perform() {
    if (numericPrefix() <= 0)
        return true;
    if (auto* const popup = openCompletionPopup(target()); popup != nullptr && popup->complete())
        return true;
    if (auto* const search = runningIncrementalSearch(target())) {
        search->end();
        return true;
    }
    const Document& document = target().document();
    if (document.isReadOnly())
        return false;
    Caret& caret = target().caret();
    const Region selection = caret.selectedRegion();
    const bool done = asUndoUnit(target(), [&] {
        if (insertPrevious_) {
            const viewers::AutoShowSuspension suspension(caret);
            const Index line = selection.first.line;
            caret.moveTo(line == 0 ? Position::ORIGIN : Position(line - 1, document.lineLength(line - 1)));
        }
        viewers::breakLine(caret, false, count());
    });
    if (!done)
        caret.select(selection);
    return done;
}

bool CharacterDeletionCommand::perform() {
    if (numericPrefix() == 0)
        return false;
    const Direction direction = effectiveDirection(direction_);
    if (direction == Direction::FORWARD)
        closeCompletionProposalsPopup(target());
    if (auto* const search = runningIncrementalSearch(target()))
        return deleteFromSearch(*search, direction, count());
    if (target().document().isReadOnly())
        return false;
    target().document().insertUndoBoundary();
    Caret& caret = target().caret();
    if (count() == 1 && !caret.isSelectionEmpty())
        return unlessRejected([&] { viewers::eraseSelection(caret); });
    const AutoFreeze freeze(count() > 1 ? &target() : nullptr);
    return unlessRejected([&] { eraseCharacters(caret, direction, count() - (caret.isSelectionEmpty() ? 0 : 1)); });
}

bool WordDeletionCommand::perform() {
    if (numericPrefix() == 0)
        return true;
    if (target().document().isReadOnly())
        return false;
    abortIncrementalSearch(target());
    const bool forward = effectiveDirection(direction_) == Direction::FORWARD;
    if (forward)
        closeCompletionProposalsPopup(target());
    Caret& caret = target().caret();
    return asUndoUnit(target(), [&] {
        if (caret.isSelectionRectangle())
            viewers::eraseSelection(caret);
        const Region region =
            forward ? Region(caret.beginning().position(), kernel::locations::forwardWord(caret.end(), count()))
                    : Region(kernel::locations::backwardWord(caret.beginning(), count()), caret.end().position());
        kernel::erase(caret.document(), region);
        caret.moveTo(region.beginning());
    });
}

bool CharacterToCodePointConversionCommand::perform() {
    const String head = beginConversion(target());
    if (head.empty())
        return false;
    const CodePoint c = text::utf16::decodeLast(head);
    Char digits[8];
    std::swprintf(digits, std::size(digits), L"%lX", static_cast<unsigned long>(c));
    return finishConversion(target(), text::utf16::encodedLength(c), digits);
}

bool CodePointToCharacterConversionCommand::perform() {
    constexpr std::size_t MAXIMUM_DIGITS = 6;
    const String head = beginConversion(target());
    const std::size_t start = head.find_last_not_of(L"0123456789ABCDEFabcdef") + 1; // 0 when all are digits.
    const std::size_t digits = head.size() - start;
    if (digits == 0 || digits > MAXIMUM_DIGITS)
        return false;
    const CodePoint c = std::wcstoul(head.c_str() + start, nullptr, 16);
    if (c > text::MAXIMUM_CODE_POINT)
        return false;
    const StringView before(head.data(), start);
    const std::size_t prefix = before.ends_with(L"U+") || before.ends_with(L"u+") ? 2 : 0;
    return finishConversion(target(), prefix + digits, encoded(c));
}

TranspositionCommand::TranspositionCommand(TextViewer& target, Procedure procedure)
    : Command(target), procedure_(procedure) {
    if (procedure != viewers::transposeCharacters && procedure != viewers::transposeWords &&
        procedure != viewers::transposeLines)
        throw std::invalid_argument("procedure");
}

bool TranspositionCommand::perform() {
    if (target().document().isReadOnly())
        return false;
    endIncrementalSearch(target());
    closeCompletionProposalsPopup(target());
    bool exchanged = false;
    asUndoUnit(target(), [&] { exchanged = procedure_(target().caret()); });
    return exchanged;
}

bool PasteCommand::perform() {
    if (target().document().isReadOnly())
        return false;
    closeCompletionProposalsPopup(target());
    try {
        target().caret().paste(useKillRing_);
        return true;
    } catch (const kernel::DocumentCantChangeException&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool UndoCommand::perform() {
    const rudik::win32::ui::WaitCursor waitCursor;
    Document& document = target().document();
    const std::size_t available = redo_ ? document.numberOfRedoableChanges() : document.numberOfUndoableChanges();
    const std::size_t n = std::min<std::size_t>(std::max(numericPrefix(), 0), available);
    try {
        lastResult_ = (redo_ ? document.redo(n) : document.undo(n)) ? Result::COMPLETED : Result::INCOMPLETE;
        return true;
    } catch (const kernel::DocumentCantChangeException&) {
        return false;
    }
}

bool OvertypeModeToggleCommand::perform() {
    target().caret().setOvertypeMode(!target().caret().isOvertypeMode());
    closeCompletionProposalsPopup(target());
    return true;
}

bool CompletionProposalPopupCommand::perform() {
    if (target().document().isReadOnly())
        return false;
    abortIncrementalSearch(target());
    contentassist::ContentAssistant* const assistant = target().contentAssistant();
    if (assistant != nullptr)
        assistant->showProposals();
    return assistant != nullptr;
}

} // namespace tessaline::texteditor::commands
