// The system's basic controls.
#pragma once

#include "rudik/win32/ui/standard_control.hpp"

namespace rudik::win32::ui {

class Button : public StandardControl<Button> {
public:
    static constexpr const wchar_t* CLASS_NAME = L"BUTTON";
    using StandardControl::StandardControl;

    /// One of the `BST_` states.
    UINT getCheck() const { return static_cast<UINT>(sendMessage(BM_GETCHECK)); }
};

class Static : public StandardControl<Static> {
public:
    static constexpr const wchar_t* CLASS_NAME = L"STATIC";
    using StandardControl::StandardControl;

    void setIcon(HICON icon) { sendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)); }
};

/// The messages in which a combo box and a list box differ.
struct ItemListMessages {
    UINT resetContent, addString, getCount, getCurSel, setCurSel, getItemData, setItemData, getTextLength, getText;
};

/// The items of a combo box or a list box. An index of -1 stands for no item, and a negative answer for failure.
template <typename Control, ItemListMessages messages>
class ItemList : public StandardControl<Control> {
public:
    using StandardControl<Control>::StandardControl;

    void resetContent() { this->sendMessage(messages.resetContent); }
    /// Answers the new item's index.
    int addString(const wchar_t* text) { return static_cast<int>(this->sendMessage(messages.addString, 0, text)); }
    int getCount() const { return static_cast<int>(this->sendMessage(messages.getCount)); }
    int getCurSel() const { return static_cast<int>(this->sendMessage(messages.getCurSel)); }
    void setCurSel(int index) { this->sendMessage(messages.setCurSel, index); }
    LPARAM getItemData(int index) const { return this->sendMessage(messages.getItemData, index); }
    void setItemData(int index, LPARAM data) { this->sendMessage(messages.setItemData, index, data); }
    /// Empty when there is no such item.
    std::wstring getItemText(int index) const {
        const LRESULT length = this->sendMessage(messages.getTextLength, index);
        if (length <= 0)
            return {};
        std::wstring text(length + 1, L'\0');
        this->sendMessage(messages.getText, index, text.data());
        return text.c_str();
    }
};

inline constexpr ItemListMessages COMBO_BOX_MESSAGES{CB_RESETCONTENT, CB_ADDSTRING,    CB_GETCOUNT,
                                                     CB_GETCURSEL,    CB_SETCURSEL,    CB_GETITEMDATA,
                                                     CB_SETITEMDATA,  CB_GETLBTEXTLEN, CB_GETLBTEXT};
inline constexpr ItemListMessages LIST_BOX_MESSAGES{LB_RESETCONTENT, LB_ADDSTRING,  LB_GETCOUNT,
                                                    LB_GETCURSEL,    LB_SETCURSEL,  LB_GETITEMDATA,
                                                    LB_SETITEMDATA,  LB_GETTEXTLEN, LB_GETTEXT};

class ComboBox : public ItemList<ComboBox, COMBO_BOX_MESSAGES> {
public:
    static constexpr const wchar_t* CLASS_NAME = L"COMBOBOX";
    using ItemList::ItemList;
};

class ListBox : public ItemList<ListBox, LIST_BOX_MESSAGES> {
public:
    static constexpr const wchar_t* CLASS_NAME = L"LISTBOX";
    using ItemList::ItemList;

    bool isSelected(int index) const { return sendMessage(LB_GETSEL, index) > 0; }
    /// For a list with multiple selection.
    void selectAll(bool selected) { sendMessage(LB_SETSEL, selected, -1); }
    /// The item under a client point, or -1.
    int itemFromPoint(POINT point) const {
        const LRESULT nearest = sendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
        return HIWORD(nearest) == 0 ? LOWORD(nearest) : -1;
    }
};

} // namespace rudik::win32::ui
