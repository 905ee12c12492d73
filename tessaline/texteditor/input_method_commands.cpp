/*
 * Switches the input method of the viewer's window on or off, toggles its soft keyboard, and hands
 * it text to convert again. Each command first gets the window's input context and answers false
 * without one. For reconversion, the selection or the caret's line is packed into one block of
 * memory, which the input method may adjust before it is told to convert.
 */
#include "tessaline/texteditor/input_method_commands.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/texteditor/transient_modes.hpp"
#include "tessaline/viewers/input_context.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>
#include <vector>

namespace tessaline::texteditor::commands {

using viewers::InputContext;

namespace {

/// A RECONVERTSTRING with its text behind it.
class ReconversionRecord {
public:
    /// Offers `length` units of the text, from `first`, for conversion.
    ReconversionRecord(StringView text, Index first, Index length)
        : size_(static_cast<DWORD>(sizeof(RECONVERTSTRING) + text.size() * sizeof(Char))),
          storage_(size_ / sizeof(RECONVERTSTRING) + 1) {
        // Offsets are in bytes but lengths in units of Char: with two-byte units, 3 units from
        // column 2 give an offset of 4 and a length of 3.
        RECONVERTSTRING& header = storage_.front();
        header.dwSize = size_;
        header.dwStrLen = static_cast<DWORD>(text.size());
        header.dwStrOffset = sizeof header;
        header.dwCompStrOffset = header.dwTargetStrOffset = first * sizeof(Char);
        header.dwCompStrLen = header.dwTargetStrLen = length;
        std::ranges::copy(text, reinterpret_cast<Char*>(storage_.data() + 1));
    }

    const RECONVERTSTRING& header() const noexcept { return storage_.front(); }
    bool send(const InputContext& context, DWORD request) {
        return ImmSetCompositionStringW(context.get(), request, storage_.data(), size_, nullptr, 0);
    }

private:
    // Must stay declared before storage_, whose element count is computed from it. The extra
    // element there makes up for the division rounding down.
    DWORD size_;
    std::vector<RECONVERTSTRING> storage_;
};

// Within one line the whole line goes along as context, and an empty selection becomes a length of
// 0 at the caret. Across lines only the selected text is offered.
ReconversionRecord describeSelection(const viewers::Caret& caret) {
    const kernel::Region selection = caret.selectedRegion().normalized();
    if (selection.first.line == selection.second.line)
        return {caret.document().line(caret.line()), selection.first.column,
                selection.second.column - selection.first.column};
    const String text = viewers::selectedString(caret);
    return {text, 0, static_cast<Index>(text.size())};
}

bool reconvert(viewers::TextViewer& viewer) {
    viewers::Caret& caret = viewer.caret();
    const InputContext context(viewer.peek());
    if (viewer.document().isReadOnly() || caret.isSelectionRectangle() || !context)
        return false;
    if (!ImmGetOpenStatus(context.get()))
        ImmSetOpenStatus(context.get(), TRUE);
    ReconversionRecord record = describeSelection(caret);
    // With nothing selected, the query has the input method write the range it picks into the
    // record. The record holds the caret's line here, so that range, clamped to the line, gives
    // the columns to select.
    if (caret.isSelectionEmpty()) {
        if (!record.send(context, SCS_QUERYRECONVERTSTRING))
            return false;
        const Index lineLength = viewer.document().lineLength(caret.line());
        const Index first = std::min<Index>(record.header().dwCompStrOffset / sizeof(Char), lineLength);
        const Index length = std::min<Index>(record.header().dwCompStrLen, lineLength - first);
        caret.select({caret.line(), first}, {caret.line(), first + length});
    }
    return record.send(context, SCS_SETRECONVERTSTRING);
}

} // namespace

bool InputMethodOpenStatusToggleCommand::perform() {
    const InputContext context(target().peek());
    return context && ImmSetOpenStatus(context.get(), !ImmGetOpenStatus(context.get()));
}

bool InputMethodSoftKeyboardModeToggleCommand::perform() {
    const InputContext context(target().peek());
    DWORD conversion = 0, sentence = 0;
    // The exclusive or flips the soft keyboard bit alone; the other modes are written back as they
    // were read.
    return context && ImmGetConversionStatus(context.get(), &conversion, &sentence) &&
           ImmSetConversionStatus(context.get(), conversion ^ IME_CMODE_SOFTKBD, sentence);
}

bool ReconversionCommand::perform() {
    endIncrementalSearch(target());
    const bool started = reconvert(target());
    viewers::utils::closeCompletionProposalsPopup(target());
    return started;
}

} // namespace tessaline::texteditor::commands
