#include "tessaline/viewers/input_method_requests.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>

namespace tessaline::viewers {

namespace {

void setRange(RECONVERTSTRING& record, Index first, Index length) {
    record.dwCompStrOffset = record.dwTargetStrOffset = first * sizeof(Char);
    record.dwCompStrLen = record.dwTargetStrLen = length;
}

/// Puts the text behind the record, with `length` units from `first` as the part to convert.
LRESULT offerText(RECONVERTSTRING* record, StringView text, Index first, Index length) {
    const std::size_t size = sizeof(RECONVERTSTRING) + text.size() * sizeof(Char);
    if (record != nullptr) {
        if (record->dwSize < size)
            return 0;
        record->dwStrLen = static_cast<DWORD>(text.size());
        record->dwStrOffset = sizeof(RECONVERTSTRING);
        setRange(*record, first, length);
        std::ranges::copy(text, reinterpret_cast<Char*>(record + 1));
    }
    return static_cast<LRESULT>(size);
}

LRESULT offerCaretLine(RECONVERTSTRING* record, const Caret& caret) {
    return offerText(record, caret.document().line(caret.line()), caret.beginning().column(), 0);
}

LRESULT offerSelection(RECONVERTSTRING* record, const Caret& caret) {
    const String text = selectedString(caret);
    return offerText(record, text, 0, static_cast<Index>(text.size()));
}

/// Selects as much of the confirmed range as lies in the caret's line and is accessible, and tells the input method.
void selectConfirmedRange(RECONVERTSTRING& record, Caret& caret) {
    const Index line = caret.line();
    const kernel::Region accessible = caret.document().accessibleRegion();
    const std::size_t lowest = line == accessible.first.line ? accessible.first.column : 0;
    const std::size_t highest =
        line == accessible.second.line ? accessible.second.column : caret.document().lineLength(line);
    const std::size_t offset = record.dwCompStrOffset / sizeof(Char);
    const auto first = static_cast<Index>(std::clamp(offset, lowest, highest));
    const auto last = static_cast<Index>(std::clamp(offset + record.dwCompStrLen, lowest, highest));
    if (first != offset || last - first != record.dwCompStrLen)
        setRange(record, first, last - first);
    caret.select({line, first}, {line, last});
}

void confirmRange(RECONVERTSTRING& record, Caret& caret) {
    if (caret.isSelectionEmpty()) {
        selectConfirmedRange(record, caret);
    } else if (record.dwCompStrLen < record.dwStrLen) {
        // The result will replace the whole selection, so the whole of it must be converted.
        record.dwCompStrOffset = 0;
        record.dwCompStrLen = record.dwStrLen;
    }
}

} // namespace

std::optional<LRESULT> answerInputMethodRequest(TextViewer& viewer, WPARAM request, RECONVERTSTRING* record) {
    Caret& caret = viewer.caret();
    switch (request) {
    case IMR_RECONVERTSTRING:
        if (viewer.document().isReadOnly() || caret.isSelectionRectangle()) {
            viewer.beep();
            break;
        }
        return caret.isSelectionEmpty() ? offerCaretLine(record, caret) : offerSelection(record, caret);
    case IMR_CONFIRMRECONVERTSTRING:
        if (record == nullptr || record->dwSize < sizeof *record)
            break;
        confirmRange(*record, caret);
        return TRUE;
    case IMR_DOCUMENTFEED:
        if (caret.anchor().line() != caret.line())
            break;
        return offerCaretLine(record, caret);
    }
    return std::nullopt;
}

} // namespace tessaline::viewers
