/*
 * Lists the buffers with all of them selected, lets two links select or clear the whole list, and
 * on OK copies the selection into the items' flags.
 */
#include "korvo/ui/save_some_buffers_dialog.hpp"

#include "korvo/korvo.hpp"

namespace korvo::ui {

void SaveSomeBuffersDialog::onInitDialog(HWND, bool&) {
    rudik::win32::ui::Static(getItem(IDC_STATIC_1)).setIcon(LoadIconW(nullptr, IDI_WARNING));
    selectAll_.create(get(), IDC_LINK_SELECT_ALL, mapDialogPoint({71, 123}),
                      Korvo::loadMessage(MSG_SELECT_ALL).c_str());
    cancelAll_.create(get(), IDC_LINK_CANCEL_ALL, mapDialogPoint({124, 123}),
                      Korvo::loadMessage(MSG_CANCEL_ALL_SELECTIONS).c_str());
    // The list sorts itself and names may repeat, so each entry carries the index of its item.
    for (std::size_t i = 0; i < items_.size(); ++i)
        list_.setItemData(list_.addString(items_[i].name.c_str()), i);
    // The flags that the items came with are not consulted.
    list_.selectAll(true);
    MessageBeep(MB_ICONWARNING);
}

bool SaveSomeBuffersDialog::onCommand(WORD id, WORD, HWND) {
    if (id == IDC_LINK_SELECT_ALL || id == IDC_LINK_CANCEL_ALL)
        list_.selectAll(id == IDC_LINK_SELECT_ALL);
    return true;
}

// With the names "b" and "a", a sorted list shows "a" as entry 0 with data 1, so its state goes to
// `items_[1]`.
void SaveSomeBuffersDialog::onOK(bool&) {
    for (int entry = 0; entry < list_.getCount(); ++entry)
        items_.at(list_.getItemData(entry)).save = list_.isSelected(entry);
}

} // namespace korvo::ui
