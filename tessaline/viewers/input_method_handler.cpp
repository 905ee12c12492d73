/*
 * Connects a viewer with the input method: it places the composition window, enters finished text,
 * and shows a character that is composed in place. Such a character is real document text,
 * replaced at each change; its place and value are remembered so that composingRegion can find it
 * again. A composition runs from startComposition through any number of onComposition calls to
 * WM_IME_ENDCOMPOSITION, and the system caret is recreated as the state changes.
 */
#include "tessaline/viewers/input_method_handler.hpp"

#include "tessaline/contentassist/content_assistant.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/texteditor/edit_commands.hpp"
#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/input_context.hpp"
#include "tessaline/viewers/input_method_requests.hpp"
#include "tessaline/viewers/system_caret.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>

namespace tessaline::viewers {

using kernel::Position;
using kernel::Region;

namespace {

String resultString(const InputContext& context) {
    const auto read = [&context](Char* buffer, std::size_t length) {
        // Lengths are in bytes here and in characters outside: 6 bytes are 3 two-byte characters.
        // Errors come back negative and count as no text.
        const LONG bytes = ImmGetCompositionStringW(context.get(), GCS_RESULTSTR, buffer, length * sizeof(Char));
        return std::max<LONG>(bytes, 0) / sizeof(Char);
    };
    // The first read asks for the length alone, the second fills the string.
    String text(read(nullptr, 0), L'\0');
    text.resize(std::min(read(text.data(), text.size()), text.size()));
    return text;
}

/// Whether a change leaves nothing of the composition, as Escape or rubbing out its last stroke does.
bool emptiesComposition(const InputContext& context, LPARAM flags) {
    if ((flags & ~(CS_INSERTCHAR | CS_NOMOVECARET)) == 0)
        return true;
    return (flags & GCS_COMPSTR) != 0 && ImmGetCompositionStringW(context.get(), GCS_COMPSTR, nullptr, 0) == 0;
}

} // namespace

std::optional<LRESULT> InputMethodHandler::processMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_IME_STARTCOMPOSITION:
        startComposition();
        break;
    case WM_IME_ENDCOMPOSITION:
        imeCompositionActivated_ = false;
        systemCaret_.setComposition(SystemCaret::Composition::NONE);
        viewer_.recreateCaret();
        break;
    case WM_IME_COMPOSITION:
        // Answering 0 ends the message here. Breaking out gives an empty answer, which leaves it
        // to the caller.
        if (onComposition(static_cast<Char>(wParam), lParam))
            return 0;
        break;
    case WM_IME_REQUEST:
        return answerInputMethodRequest(viewer_, wParam, reinterpret_cast<RECONVERTSTRING*>(lParam));
    }
    return std::nullopt;
}

void InputMethodHandler::updateIMECompositionWindowPosition() {
    if (!imeCompositionActivated_ || !viewer_.hasFocus() || viewer_.isFrozen())
        return;
    const InputContext context(viewer_.peek());
    if (!context)
        return;
    const Position at = kernel::clampToDocument(viewer_.document(), viewer_.caret().beginning().position());
    COMPOSITIONFORM form{CFS_RECT, viewer_.clientXYForCharacter(at, false), viewer_.textArea()};
    LONG& y = form.ptCurrentPos.y;
    // A caret below the visible text is reported as BELOW_WINDOW, not as a coordinate, and goes to
    // the bottom edge. One above is brought down to the top edge.
    y = y == BELOW_WINDOW ? form.rcArea.bottom : std::max(y, form.rcArea.top);
    ImmSetCompositionWindow(context.get(), &form);
    form.dwStyle = CFS_POINT;
    ImmSetCompositionWindow(context.get(), &form);
    LOGFONTW font = rudik::win32::gdi::Font::describe(viewer_.textRenderer().primaryFont());
    ImmSetCompositionFontW(context.get(), &font);
}

void InputMethodHandler::cancelComposition() {
    // Only asks the input method to cancel. The flag stays set until WM_IME_ENDCOMPOSITION
    // arrives.
    if (!imeCompositionActivated_)
        return;
    if (const InputContext context(viewer_.peek()); context)
        ImmNotifyIME(context.get(), NI_COMPOSITIONSTR, CPS_CANCEL, 0);
}

void InputMethodHandler::startComposition() {
    // Set first, because both reshapeCaret and updateIMECompositionWindowPosition read it, and the
    // latter does nothing without it.
    imeCompositionActivated_ = true;
    imeComposingCharacter_.reset(); // What an abandoned composition left is ordinary text now.
    reshapeCaret();
    updateIMECompositionWindowPosition();
    utils::closeCompletionProposalsPopup(viewer_);
}

/// Answers whether the message was taken.
bool InputMethodHandler::onComposition(Char c, LPARAM flags) {
    if (viewer_.document().isReadOnly())
        return false;
    if ((flags & GCS_RESULTSTR) != 0)
        return takeResult(c);
    // The two flags together ask for the character in `wParam` to be put into the text and
    // composed there, as Korean input methods do. The message then counts as taken even if the
    // document refuses the change.
    const bool isInPlace = (flags & GCS_COMPSTR) != 0 && (flags & CS_INSERTCHAR) != 0;
    // A control code is no character to show, so like an emptied composition it removes the one in
    // the text.
    if (isInPlace && c >= L' ')
        composeInPlace(c, (flags & CS_NOMOVECARET) != 0);
    else if (imeComposingCharacter_ && (isInPlace || emptiesComposition(InputContext(viewer_.peek()), flags))) {
        // What the user could see in the text stays there when it was only the loss of the focus that cancelled it.
        if (viewer_.hasFocus())
            finishInPlace({});
    }
    return isInPlace;
}

bool InputMethodHandler::takeResult(Char c) {
    const InputContext context(viewer_.peek());
    if (!context)
        return false;
    const String text = resultString(context);
    if (text.empty())
        return true;
    // The result takes the place of the composed character, which would otherwise stay in the text
    // beside it. Without one, the text is entered as a command.
    if (imeComposingCharacter_)
        finishInPlace(text.size() == 1 && c >= L' ' ? StringView(&c, 1) : text);
    else
        texteditor::commands::TextInputCommand(viewer_, text).execute();
    return true;
}

void InputMethodHandler::composeInPlace(Char c, bool leaveCaret) {
    Caret& caret = viewer_.caret();
    const Position old = caret.position();
    // The first stroke finds no composed character and inserts at the caret, the region being
    // empty; later strokes replace the character from the stroke before.
    const Region region = composingRegion().value_or(Region(old));
    try {
        kernel::replace(viewer_.document(), region, StringView(&c, 1));
        // Recorded only after the replacement has succeeded, so a refused change leaves the
        // earlier record in place.
        imeComposingCharacter_.emplace(kernel::Point(viewer_.document(), region.first), c);
        if (leaveCaret)
            caret.moveTo(old);
    } catch (const kernel::DocumentCantChangeException&) {
    }
    reshapeCaret();
}

void InputMethodHandler::finishInPlace(StringView text) {
    kernel::Document& document = viewer_.document();
    Caret& caret = viewer_.caret();
    // Both values are taken before the record is cleared and the text changes: the region is found
    // through the record, and the edit may move the caret.
    const Region region = composingRegion().value_or(Region(caret.position()));
    const bool caretFollows = region.includes(caret.position());
    imeComposingCharacter_.reset();
    try {
        Position end = region.first;
        // Boundaries on both sides keep the finished text apart from the composing strokes and
        // from later typing when undoing.
        document.insertUndoBoundary();
        kernel::replace(document, region, text, &end);
        document.insertUndoBoundary();
        // A caret that the user has meanwhile put elsewhere is left there.
        if (caretFollows)
            caret.moveTo(end);
    } catch (const kernel::DocumentCantChangeException&) {
    }
    reshapeCaret();
}

/// Nothing when no character is being composed, or another edit has removed it.
std::optional<Region> InputMethodHandler::composingRegion() const {
    if (!imeComposingCharacter_)
        return std::nullopt;
    const Position at = kernel::clampToDocument(viewer_.document(), imeComposingCharacter_->place.position());
    // The remembered place alone proves nothing after other edits, so the value must still stand
    // there. For a character at column 4 the region is 4 to 5; otherwise the callers fall back to
    // the caret.
    if (!viewer_.document().line(at.line).substr(at.column).starts_with(imeComposingCharacter_->value))
        return std::nullopt;
    return Region(at, {at.line, at.column + 1});
}

void InputMethodHandler::reshapeCaret() {
    using enum SystemCaret::Composition;
    // The character in the text is tested first, since the activated flag is normally set during
    // in-place composition too. The caret is recreated after the state is set, so that it can take
    // the new shape.
    systemCaret_.setComposition(imeComposingCharacter_ ? IN_PLACE : imeCompositionActivated_ ? IN_WINDOW : NONE);
    viewer_.recreateCaret();
}

} // namespace tessaline::viewers
