#include "korvo/ui/encodings_dialog.hpp"

#include "korvo/korvo.hpp"

namespace korvo::ui {

bool EncodingsDialog::onCommand(WORD id, WORD notifyCode, HWND) {
    if (id == IDC_LIST_ENCODINGS && notifyCode == LBN_DBLCLK)
        PostMessageW(get(), WM_COMMAND, IDOK, 0);
    return true;
}

void EncodingsDialog::onOK(bool&) {
    if (list_.getCurSel() >= 0)
        result_ = selectedEncoding(list_);
}

std::string encodingsDialog(const std::string& encoding, bool withDetectors) {
    EncodingsDialog dialog(encoding, withDetectors ? Detectors::LISTED : Detectors::OMITTED);
    dialog.doModal(Korvo::instance().getMainWindow());
    return dialog.result();
}

} // namespace korvo::ui
