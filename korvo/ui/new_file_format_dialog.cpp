/*
 * Shows the stored encoding and newline in two lists and overwrites them only on OK.
 */
#include "korvo/ui/new_file_format_dialog.hpp"

#include "korvo/ui/format_lists.hpp"

namespace korvo::ui {

void NewFileFormatDialog::bindControls() {
    bindControl(IDC_COMBO_ENCODING, encodings_);
    bindControl(IDC_COMBO_NEWLINE, newlines_);
}

void NewFileFormatDialog::onInitDialog(HWND, bool&) {
    fillEncodingList(encodings_, encoding_, Detectors::OMITTED);
    fillNewlineList(newlines_, selectedEncoding(encodings_), newline_, NoChange::OMITTED);
}

// A new encoding may allow other newlines, so their list is refilled; the selected newline
// survives if it is still offered.
bool NewFileFormatDialog::onCommand(WORD id, WORD notifyCode, HWND) {
    if (id == IDC_COMBO_ENCODING && notifyCode == CBN_SELCHANGE)
        fillNewlineList(newlines_, selectedEncoding(encodings_), selectedNewline(newlines_), NoChange::OMITTED);
    return true;
}

void NewFileFormatDialog::onOK(bool&) {
    encoding_ = selectedEncoding(encodings_);
    newline_ = selectedNewline(newlines_);
}

} // namespace korvo::ui
