// The controls and the image list of the common controls library.
#pragma once

#include "rudik/win32/ui/standard_control.hpp"

#include <commctrl.h>

namespace rudik::win32::ui {

class ImageList : public Object<HIMAGELIST, ImageList_Destroy> {
public:
    using Object::Object;
    static ImageList create(int cx, int cy, UINT flags, int initial, int grow) noexcept {
        return ImageList(ImageList_Create(cx, cy, flags, initial, grow));
    }

    /// Adds a copy of the icon; answers its index, or -1.
    int addIcon(HICON icon) { return ImageList_AddIcon(get(), icon); }
};

class ToolTipCtrl
    : public StandardControl<ToolTipCtrl,
                             AdditiveWindowStyles<WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, WS_EX_TOOLWINDOW>> {
public:
    static constexpr const wchar_t* CLASS_NAME = TOOLTIPS_CLASSW;
    using StandardControl::StandardControl;

    bool create(HWND parent, const RECT& rect = DEFAULT_RECT, const wchar_t* windowName = nullptr, INT_PTR id = 0,
                DWORD style = 0, DWORD exStyle = 0) override;

    /// A blank description of the tool `id` of `window`, sized so that every version of the library takes it.
    static TOOLINFOW toolInfo(HWND window, UINT_PTR id) noexcept;
    /// Gives the whole of the window `tool` a tip.
    bool addTool(HWND tool, UINT flags, const wchar_t* text, LPARAM data = 0);
    void activate(bool active = true) { sendMessage(TTM_ACTIVATE, active); }
};

class Rebar : public StandardControl<Rebar> {
public:
    static constexpr const wchar_t* CLASS_NAME = REBARCLASSNAMEW;
    using StandardControl::StandardControl;

    /// A blank band description with the `RBBIM_` bits `mask`, sized so that every version of the library takes it.
    static REBARBANDINFOW bandInfo(UINT mask) noexcept;
    bool appendBand(const REBARBANDINFOW& band) { return sendMessage(RB_INSERTBANDW, static_cast<WPARAM>(-1), &band); }
    /// Answers -1 when there is no such band.
    int idToIndex(UINT id) const { return static_cast<int>(sendMessage(RB_IDTOINDEX, id)); }
    bool getBandInfo(int index, REBARBANDINFOW& band) const { return sendMessage(RB_GETBANDINFOW, index, &band); }
    bool setBandInfo(int index, const REBARBANDINFOW& band) { return sendMessage(RB_SETBANDINFOW, index, &band); }
    bool showBand(int index, bool shown) { return sendMessage(RB_SHOWBAND, index, shown); }
};

class Toolbar : public StandardControl<Toolbar> {
public:
    static constexpr const wchar_t* CLASS_NAME = TOOLBARCLASSNAMEW;
    using StandardControl::StandardControl;

    /// Also tells the control the size of `TBBUTTON`.
    bool create(HWND parent, const RECT& rect = DEFAULT_RECT, const wchar_t* windowName = nullptr, INT_PTR id = 0,
                DWORD style = 0, DWORD exStyle = 0) override;

    int getButtonCount() const { return static_cast<int>(sendMessage(TB_BUTTONCOUNT)); }
    int commandToIndex(int commandId) const { return static_cast<int>(sendMessage(TB_COMMANDTOINDEX, commandId)); }
    bool insertButton(int index, const TBBUTTON& button) { return sendMessage(TB_INSERTBUTTONW, index, &button); }
    bool deleteButton(int index) { return sendMessage(TB_DELETEBUTTON, index); }
    bool checkButton(int commandId, bool checked = true) { return sendMessage(TB_CHECKBUTTON, commandId, checked); }
    bool setButtonText(int commandId, const wchar_t* text);
    RECT getItemRect(int index) const;
    void setImageList(HIMAGELIST images) { sendMessage(TB_SETIMAGELIST, 0, images); }
    void setInsertMark(const TBINSERTMARK& mark) { sendMessage(TB_SETINSERTMARK, 0, &mark); }
};

class StatusBar : public StandardControl<StatusBar> {
public:
    static constexpr const wchar_t* CLASS_NAME = STATUSCLASSNAMEW;
    using StandardControl::StandardControl;

    /// `drawing` takes the `SBT_` bits.
    void setPartText(int part, const wchar_t* text, UINT drawing = 0) {
        sendMessage(SB_SETTEXTW, part | drawing, text);
    }
    void setPartIcon(int part, HICON icon) { sendMessage(SB_SETICON, part, icon); }
    void setTipText(int part, const wchar_t* text) { sendMessage(SB_SETTIPTEXTW, part, text); }
    void setSimple(bool simple) { sendMessage(SB_SIMPLE, simple); }
};

class PagerCtrl : public StandardControl<PagerCtrl> {
public:
    static constexpr const wchar_t* CLASS_NAME = WC_PAGESCROLLERW;
    using StandardControl::StandardControl;

    void setChild(HWND child) { sendMessage(PGM_SETCHILD, 0, child); }
    void recalcSize() { sendMessage(PGM_RECALCSIZE); }
    int getPos() const { return static_cast<int>(sendMessage(PGM_GETPOS)); }
    void setPos(int position) { sendMessage(PGM_SETPOS, 0, position); }
};

class UpDownCtrl : public StandardControl<UpDownCtrl> {
public:
    static constexpr const wchar_t* CLASS_NAME = UPDOWN_CLASSW;
    using StandardControl::StandardControl;

    void setRange(int lowest, int highest) { sendMessage(UDM_SETRANGE32, lowest, highest); }
    int getPos() const { return static_cast<int>(sendMessage(UDM_GETPOS32)); }
    void setPos(int position) { sendMessage(UDM_SETPOS32, 0, position); }
};

} // namespace rudik::win32::ui
