/*
 * Runs the main window from creation to teardown and ties the bars and panes to the buffers they
 * show. Start-up goes through initInstance: main window, rebar, buffers and panes, settings,
 * start-up script, and after that the status bar and the first buffer. Window messages reach
 * mainWindowProcedure through the application pointer, which the constructor sets and the
 * destructor clears. As messages also come while parts are still missing, the handlers for
 * activation, focus, size and commands test for them first. Closing stores the settings while the
 * bars still exist, then destroys the window, and WM_DESTROY posts the quit message.
 */
#include "korvo/korvo.hpp"

#include "korvo/ambient/hooks.hpp"
#include "korvo/ambient/input_state.hpp"
#include "korvo/ambient/menu.hpp"
#include "korvo/buffer_list.hpp"
#include "korvo/editor_view.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/program_files.hpp"
#include "korvo/retirement.hpp"
#include "korvo/search_settings.hpp"
#include "korvo/ui/search_dialog.hpp"
#include "resources/product.hpp"
#include "resources/resource_ids.hpp"
#include "tessaline/layout/system_settings.hpp"

#include <shellapi.h>

#include <algorithm>
#include <array>

namespace korvo {
namespace {

using rudik::win32::ui::DEFAULT_RECT;
using rudik::win32::ui::Rebar;
using rudik::win32::ui::Window;
using tessaline::String;

constexpr SIZE INITIAL_SIZE{760, 560};
constexpr wchar_t VIEW_SECTION[] = L"View";
constexpr wchar_t FONT_KEY[] = L"Font.default";
constexpr wchar_t STATUS_BAR_KEY[] = L"visibleStatusBar";

struct BandSetting {
    const wchar_t* key;
    UINT band;
};
// Read by both saveSettings and applyBarSettings, so a bar added here is stored and restored
// alike. The stored value is 1 for a visible bar, and a missing entry counts as 1.
constexpr BandSetting BAND_SETTINGS[] = {{L"visibleToolbar", IDC_TOOLBAR}, {L"visibleBufferBar", IDC_BUFFER_BAR}};

Korvo* application = nullptr;

/// Unlike `IsWindowVisible`, this does not depend on whether the main window is shown yet.
bool isShown(const Window& bar) {
    return bar.isWindow() && (bar.getStyle() & WS_VISIBLE) != 0;
}

// A hidden or missing bar counts as 0, so layOutChildren can subtract heights without special
// cases.
int heightOf(const Window& bar) {
    if (!isShown(bar))
        return 0;
    const RECT rect = bar.getWindowRect();
    return rect.bottom - rect.top;
}

HICON loadProgramIcon(HINSTANCE module, int size, UINT flags) {
    return static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(IDI_KORVO), IMAGE_ICON, size, size, flags));
}

/// A key ends what the mouse does in the view that the key goes to, also when a command takes the key first.
void interruptMouseReaction(const EditorWindows& windows, const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return;
    // Keys that go to another window, such as the search dialog, leave the mouse action in the
    // view alone.
    if (EditorView* const view = windows.findActiveView(); view != nullptr && view->peek() == message.hwnd)
        view->interruptMouseReaction(true);
}

// Both parts are null until initInstance makes them and again once the destructor resets them, so
// an early or late caller gets an exception instead of a null reference.
template <typename T>
T& existing(const std::unique_ptr<T>& part) {
    if (!part)
        throw std::logic_error("The application does not have a window.");
    return *part;
}

} // namespace

Korvo::Korvo() : searchDialog_(std::make_unique<ui::SearchDialog>(*this)) {
    application = this;
    refreshSystemSettings();
}

// The views go before the buffers that they show, and both while the framework's own statics still exist.
Korvo::~Korvo() {
    searchDialog_.reset();
    // Cleared before the window is destroyed, so that windowProcedure sends the last messages to
    // default processing and not into a half-destroyed object.
    application = nullptr;
    mainWindow_.destroy();
    windows_.reset();
    destroyRetired();
    buffers_.reset();
}

Korvo& Korvo::instance() {
    if (application == nullptr)
        throw std::logic_error("The application is not running.");
    return *application;
}

String Korvo::loadMessage(DWORD id, const std::vector<String>& inserts) {
    // The system reads as many inserts as the text names, whether or not they were given.
    std::array<DWORD_PTR, 99> arguments;
    // With two inserts given, %3 to %99 become empty text.
    for (std::size_t i = 0; i < arguments.size(); ++i)
        arguments[i] = reinterpret_cast<DWORD_PTR>(i < inserts.size() ? inserts[i].c_str() : L"");
    wchar_t* text = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system write a pointer into text, hence the cast of
    // its address. FORMAT_MESSAGE_ARGUMENT_ARRAY makes it read the last argument as an array and
    // not as a va_list.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY, nullptr, id, 0,
        reinterpret_cast<wchar_t*>(&text), 0, reinterpret_cast<va_list*>(arguments.data()));
    // The system allocates the text with LocalAlloc, so it is freed with LocalFree, after the
    // String has copied it.
    const rudik::win32::Object<HLOCAL, LocalFree> holder(text);
    return length != 0 ? String(text, length) : String();
}

int Korvo::messageBox(DWORD id, UINT type, const std::vector<String>& inserts) {
    return messageBox(loadMessage(id, inserts), type);
}

int Korvo::messageBox(const String& text, UINT type) {
    return MessageBoxW(messageBoxOwner(), text.c_str(), KORVO_NAME, type);
}

// A box enables its owner when it closes. A main window that a modal dialog has disabled would then take keys and could
// close behind the dialog, so the box goes to the window that the main window owns and that was active last.
HWND Korvo::messageBoxOwner() noexcept {
    // Null before the main window exists, which gives a box without an owner, as for a failure
    // early in the entry routine.
    const HWND main = application != nullptr ? application->mainWindow_.peek() : nullptr;
    return main != nullptr && !IsWindowEnabled(main) ? GetLastActivePopup(main) : main;
}

BufferList& Korvo::buffers() const {
    return existing(buffers_);
}

EditorWindows& Korvo::windows() const {
    return existing(windows_);
}

// Needs the panes, for windows() throws without them. Changes the views first and then stores the
// font, also when loadSettings has just read it.
void Korvo::setFont(const LOGFONTW& font) {
    font_ = font;
    font_.lfWeight = FW_NORMAL;
    // A stored structure may lack the terminator. The array holds 32 characters, so a face name
    // keeps at most 31.
    font_.lfFaceName[LF_FACESIZE - 1] = L'\0';
    for (EditorView* view : windows().views())
        view->useFont(font_);
    writeStructureProfile(VIEW_SECTION, FONT_KEY, font_);
    statusBar_.adjustPaneWidths();
}

bool Korvo::close(bool callHook) {
    if (callHook && !ambient::askAboutToBeKilledHook())
        return false;
    // The hook, or an earlier call by the same script, may have closed the window already.
    if (mainWindow_.isWindow()) {
        // The bars are children of the main window and go with it, so their state must be read
        // before it is destroyed.
        saveSettings();
        mainWindow_.destroy();
    }
    return true;
}

bool Korvo::initInstance(int showCommand) {
    if (!createMainWindow())
        return false;
    rebar_.create(mainWindow_.get(), DEFAULT_RECT, nullptr, 0,
                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT | RBS_BANDBORDERS |
                      CCS_NODIVIDER,
                  WS_EX_TOOLWINDOW);
    const REBARINFO noImages{sizeof(REBARINFO), 0, nullptr};
    rebar_.sendMessage(RB_SETBARINFO, 0, &noImages);

    buffers_ = std::make_unique<BufferList>();
    windows_ = std::make_unique<EditorWindows>();
    if (!buffers_->createBar(rebar_) ||
        !windows_->create(mainWindow_.get(), DEFAULT_RECT, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                          std::make_unique<EditorWindow>()))
        return false;

    // Comes after the buffers and panes, which loadSettings uses, and before the script, so that
    // what the script sets wins over what was stored.
    loadSettings();
    ambient::runStartUpScript(programFile(L".korvo"));
    // The script has ended the program, and the quit message is waiting for the loop.
    if (!mainWindow_.isWindow())
        return true;

    // From here on, saveSettings takes the existence of this bar as the sign that the bars can be
    // stored.
    statusBar_.create(mainWindow_.get());
    DragAcceptFiles(mainWindow_.get(), TRUE);
    mainWindow_.setPosition(nullptr, 0, 0, INITIAL_SIZE.cx, INITIAL_SIZE.cy,
                            SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    mainWindow_.center();
    buffers_->addNew();
    // Done before the window is shown, so that a bar the user has hidden does not appear for a
    // moment.
    applyBarSettings();
    mainWindow_.show(showCommand);
    statusBar_.setText();
    statusBar_.updateAll();
    if (searchDialog_->doModeless(mainWindow_, false))
        addModelessDialog(searchDialog_->get());
    // WM_SETFOCUS passes the focus on to the panes.
    mainWindow_.setFocus();
    return true;
}

// Only the run loop calls this, so nothing further up the stack is using a buffer or a view.
bool Korvo::preTranslateMessage(const MSG& message) {
    buffers_->checkTimeStampsIfDue();
    destroyRetired();
    interruptMouseReaction(*windows_, message);
    return ui::InputState::instance().handleKeyDown(message);
}

// A case that breaks goes on to default processing, and one that returns has replaced it.
LRESULT Korvo::mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (wParam == WA_ACTIVE && buffers_)
            buffers_->scheduleTimeStampCheck();
        // Without default processing, nothing would give the focus back to the text.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0 && windows_ && windows_->isWindow())
            windows_->setFocus();
        return 0;
    case WM_CLOSE:
        // Default processing would destroy the window even when the hook has objected.
        close(true);
        return 0;
    case WM_COMMAND:
        if (buffers_)
            buffers_->show(LOWORD(wParam));
        return 1;
    case WM_DESTROY:
        // The menu bar belongs to a script.
        SetMenu(window, nullptr);
        PostQuitMessage(0);
        break;
    case WM_DROPFILES:
        DragFinish(reinterpret_cast<HDROP>(wParam));
        windows().setFocus();
        break;
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
        if (statusBar_.isWindow())
            statusBar_.setSimple(message == WM_ENTERMENULOOP);
        break;
    case WM_INITMENUPOPUP:
        ui::handleMenuPopup(reinterpret_cast<HMENU>(wParam), lParam);
        break;
    case WM_MENUCOMMAND:
        ui::handleMenuCommand(static_cast<UINT>(wParam), reinterpret_cast<HMENU>(lParam));
        break;
    case WM_NOTIFY:
        onNotify(*reinterpret_cast<NMHDR*>(lParam));
        break;
    case WM_QUERYENDSESSION:
        // False, when the hook objects, asks the system not to end the session. True comes after
        // the settings are stored and the window is gone.
        return close(true);
    case WM_SETCURSOR:
        // Default processing would put the class cursor, the arrow, back.
        if (showSizingCursor())
            return 0;
        break;
    case WM_SETFOCUS:
        if (windows_ && windows_->isWindow())
            windows_->setFocus();
        return 0;
    case WM_SIZE:
        // A minimized window has an empty client area, which would squeeze the panes to nothing.
        if (wParam != SIZE_MINIMIZED)
            layOutChildren();
        break;
    case WM_WININICHANGE:
        refreshSystemSettings();
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK Korvo::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // True for messages that arrive before the constructor or once the destructor has begun.
    if (application == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return rudik::win32::guardMessage(
        window, message, [&] { return application->mainWindowProcedure(window, message, wParam, lParam); });
}

bool Korvo::createMainWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = get();
    windowClass.hIcon = loadProgramIcon(get(), 0, LR_DEFAULTSIZE);
    windowClass.hIconSm = loadProgramIcon(get(), 16, 0);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour is given as its index plus one, so that index 0 is not taken for no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = WINDOW_CLASS;
    if (RegisterClassExW(&windowClass) == 0 ||
        !mainWindow_.create(WINDOW_CLASS, nullptr, DEFAULT_RECT, nullptr,
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS))
        return false;
    setMainWindow(mainWindow_);
    return true;
}

void Korvo::loadSettings() {
    LOGFONTW font{};
    // Without a stored font, the other fields stay 0, so the system picks a default height. The
    // copy takes nine characters, the terminator included.
    if (!readStructureProfile(VIEW_SECTION, FONT_KEY, font))
        std::ranges::copy(L"Terminal", font.lfFaceName);
    setFont(font);
    loadSearchSettings(*this, buffers().session().textSearcher());
}

void Korvo::saveSettings() {
    // While the start-up script runs, the bars do not yet show what the settings say.
    if (statusBar_.isWindow()) {
        for (const auto& [key, band] : BAND_SETTINGS) {
            REBARBANDINFOW info = Rebar::bandInfo(RBBIM_STYLE);
            const int index = rebar_.idToIndex(band);
            // A band that the rebar does not have counts as visible, so 1 is stored for it.
            const bool hidden = index >= 0 && rebar_.getBandInfo(index, info) && (info.fStyle & RBBS_HIDDEN) != 0;
            writeIntegerProfile(VIEW_SECTION, key, !hidden);
        }
        writeIntegerProfile(VIEW_SECTION, STATUS_BAR_KEY, isShown(statusBar_));
    }
    // Stored even if the script closes the program, since loadSettings has read these before the
    // script runs.
    saveSearchSettings(*this, buffers().session().textSearcher());
}

void Korvo::applyBarSettings() {
    for (const auto& [key, band] : BAND_SETTINGS) {
        if (const int index = rebar_.idToIndex(band); index >= 0 && readIntegerProfile(VIEW_SECTION, key, 1) == 0)
            rebar_.showBand(index, false);
    }
    if (readIntegerProfile(VIEW_SECTION, STATUS_BAR_KEY, 1) == 0)
        statusBar_.hide();
    layOutChildren();
}

void Korvo::refreshSystemSettings() {
    // Lines laid out before show the digits as they were, which an edit would change in part of a line only.
    if (tessaline::layout::updateSystemSettings() && windows_) {
        for (EditorView* view : windows_->views())
            view->textRenderer().settingsChanged();
    }
    statusBar_.adjustPaneWidths();
}

void Korvo::layOutChildren() {
    if (!mainWindow_.isWindow())
        return;
    const RECT client = mainWindow_.getClientRect();
    // Both bars place themselves on WM_SIZE, so this comes before their heights are measured for
    // the panes.
    for (const Window* bar : std::initializer_list<const Window*>{&statusBar_, &rebar_}) {
        if (isShown(*bar))
            bar->sendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    statusBar_.adjustPaneWidths();
    // In a client area 500 high, with a rebar of 30 and a status bar of 20, the panes reach from
    // 30 to 480.
    if (windows_ && windows_->isWindow())
        windows_->move({0, heightOf(rebar_), client.right, client.bottom - heightOf(statusBar_)});
}

bool Korvo::showSizingCursor() const {
    // The distance from the pointer up to the status bar's top edge, of which 0 to 3 count. With a
    // client height of 500 and a bar of 20, rows 477 to 480 show the cursor. The horizontal
    // position does not matter.
    const int above = mainWindow_.getClientRect().bottom - heightOf(statusBar_) - mainWindow_.getCursorPosition().y;
    if (above < 0 || above > 3)
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
    return true;
}

void Korvo::onNotify(NMHDR& header) {
    // Can arrive while layOutChildren is sending WM_SIZE to the rebar, and then runs a nested
    // layout with the new height.
    if (header.code == RBN_HEIGHTCHANGE)
        layOutChildren();
    else if (buffers_)
        buffers_->bar().handleNotification(header);
}

} // namespace korvo
