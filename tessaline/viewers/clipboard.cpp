/*
 * Moves selected text to the clipboard and, if asked, the kill ring, and reads clipboard text
 * back. Copy and cut both take a Clipping of the selection and publish it; cut erases the text in
 * between and puts it back if publishing fails. Clipboard calls go through tryClipboard, which
 * waits out other programs, and failures surface as ClipboardException.
 */
#include "tessaline/viewers/clipboard.hpp"

#include "rudik/com/com_ptr.hpp"
#include "rudik/win32/system_message.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/texteditor/session.hpp"
#include "tessaline/viewers/caret_edits.hpp"
#include "tessaline/viewers/selection.hpp"

#include <ole2.h>

#include <new>

namespace tessaline::viewers {

using rudik::com::ComPtr;

namespace {

class OutOfMemory : public std::bad_alloc {
public:
    explicit OutOfMemory(const char* message) noexcept : message_(message) {}
    const char* what() const noexcept override { return message_; }

private:
    const char* message_;
};

void check(HRESULT result) {
    if (FAILED(result))
        throw ClipboardException(result);
}

/// A snapshot of the selection, to be handed to the clipboard and the kill ring.
class Clipping {
public:
    // Everything is read from the caret here, so the clipping still holds the text and its shape
    // after the selection is erased.
    Clipping(const Caret& caret, bool useKillRing)
        : session_(useKillRing ? caret.document().session() : nullptr),
          text_(selectedString(caret)),
          rectangle_(caret.isSelectionRectangle()) {
        if (FAILED(caret.createTextObject(true, *object_.address())))
            throw OutOfMemory("Caret.createTextObject returned E_OUTOFMEMORY.");
    }

    /// Once this has succeeded, the clipping is spent.
    void publish() {
        check(utils::tryClipboard(OleSetClipboard, object_.get()));
        // Flushing renders the data into the clipboard, so that it outlasts this object and the
        // program.
        utils::tryClipboard(OleFlushClipboard);
        // The text is moved away only after the clipboard has accepted the object; until then
        // reinsert still needs it.
        if (session_ != nullptr)
            session_->killRing().addNew(std::move(text_), rectangle_);
    }

    void reinsert(Caret& caret) const { replaceSelection(caret, text_, rectangle_); }

private:
    texteditor::Session* session_;
    String text_;
    bool rectangle_;
    ComPtr<IDataObject> object_;
};

// Answers in the code that tryClipboard retries on.
HRESULT probeClipboard() noexcept {
    if (!OpenClipboard(nullptr))
        return CLIPBRD_E_CANT_OPEN;
    CloseClipboard();
    return S_OK;
}

} // namespace

ClipboardException::ClipboardException(HRESULT code) : runtime_error(rudik::win32::systemMessage(code)) {}

void copySelection(Caret& caret, bool useKillRing) {
    if (!caret.isSelectionEmpty())
        Clipping(caret, useKillRing).publish();
}

void cutSelection(Caret& caret, bool useKillRing) {
    if (caret.isSelectionEmpty())
        return;
    // What the clipboard held cannot be put back once it is replaced, so the document has its say first.
    Clipping clipping(caret, useKillRing);
    check(utils::tryClipboard(probeClipboard));
    caret.document().insertUndoBoundary();
    eraseSelection(caret);
    try {
        clipping.publish();
    } catch (const ClipboardException&) {
        clipping.reinsert(caret);
        throw;
    }
    caret.document().insertUndoBoundary();
}

String utils::readClipboard(bool& rectangle) {
    ComPtr<IDataObject> data;
    const HRESULT opened = tryClipboard(OleGetClipboard, data.address());
    if (opened == E_OUTOFMEMORY)
        throw OutOfMemory("::OleGetClipboard returned E_OUTOFMEMORY.");
    check(opened);
    auto [result, text] = getTextFromDataObject(data.get(), &rectangle);
    // Success codes other than S_OK also mean that no text was found.
    if (result != S_OK)
        throw ClipboardException(DV_E_FORMATETC);
    // A structured binding is not moved implicitly on return; without the move the text would be
    // copied.
    return std::move(text);
}

} // namespace tessaline::viewers
