#include "korvo/ui/file_dialogs.hpp"

#include "korvo/buffer.hpp"
#include "korvo/editor_view.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/korvo.hpp"
#include "korvo/ui/format_lists.hpp"
#include "resources/resource_ids.hpp"
#include "tessaline/encoding/encoder.hpp"
#include "tessaline/encoding/encoding_detector.hpp"

#include <commdlg.h>
#include <dlgs.h>
#include <shlwapi.h>

#include <algorithm>

namespace korvo::ui {
namespace {

using rudik::win32::ui::ComboBox;
using rudik::win32::ui::Window;
using tessaline::String;
using tessaline::encoding::Encoder;

/// Holds the longest path that the system knows, or a great many names.
constexpr std::size_t FILE_BUFFER_SIZE = 0x8000;
constexpr DWORD COMMON_FLAGS = OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;

// Controls of the system's dialog.
constexpr int FILE_TYPE_LABEL = stc2, FILE_TYPE_LIST = cmb1, READ_ONLY_BOX = chx1;

/// A view of our controls beneath those of the system's dialog. Only the save dialog has the list of newlines.
class Extension {
public:
    explicit Extension(HWND window)
        : window_(window),
          dialog_(GetParent(window)),
          encodings_(GetDlgItem(window, IDC_COMBO_ENCODING)),
          newlines_(GetDlgItem(window, IDC_COMBO_NEWLINE)) {}

    void initialize(const OPENFILENAMEW& request) {
        for (const int label : {IDC_STATIC_1, IDC_STATIC_2})
            imitate(label, FILE_TYPE_LABEL);
        for (const int list : {IDC_COMBO_ENCODING, IDC_COMBO_NEWLINE})
            imitate(list, FILE_TYPE_LIST);
        const FileDialogChoice& choice = choiceOf(request);
        fillEncodingList(encodings_, choice.encoding, newlines_ ? Detectors::OMITTED : Detectors::LISTED);
        if (newlines_)
            fillNewlineList(newlines_, selectedEncoding(encodings_), choice.newline, NoChange::LISTED);
    }

    void encodingChanged() {
        if (newlines_)
            fillNewlineList(newlines_, selectedEncoding(encodings_), selectedNewline(newlines_), NoChange::LISTED);
    }

    /// Stores what the user has chosen; answers false when the dialog must stay open.
    bool confirm(OPENFILENAMEW& request) const {
        FileDialogChoice& choice = choiceOf(request);
        choice.encoding = selectedEncoding(encodings_);
        if (!Encoder::isSupported(choice.encoding) &&
            tessaline::encoding::EncodingDetector::findByName(choice.encoding) == nullptr) {
            Korvo::messageBox(MSG_UNSUPPORTED_ENCODING, MB_ICONWARNING);
            return false;
        }
        if (newlines_)
            choice.newline = selectedNewline(newlines_);
        request.Flags &= ~OFN_READONLY;
        if (IsDlgButtonChecked(dialog_.get(), READ_ONLY_BOX) == BST_CHECKED)
            request.Flags |= OFN_READONLY;
        return true;
    }

private:
    static FileDialogChoice& choiceOf(const OPENFILENAMEW& request) {
        return *reinterpret_cast<FileDialogChoice*>(request.lCustData);
    }

    /// Gives one of our controls the system dialog's font, and the left edge of one of its controls.
    void imitate(int id, int modelId) {
        Window control(GetDlgItem(window_.get(), id));
        const Window model(GetDlgItem(dialog_.get(), modelId));
        if (!control || !model)
            return;
        control.setFont(dialog_.getFont());
        const RECT origin = window_.getWindowRect();
        control.setPosition(nullptr, model.getWindowRect().left - origin.left, control.getWindowRect().top - origin.top,
                            0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOZORDER);
    }

    Window window_, dialog_;
    ComboBox encodings_, newlines_;
};

UINT_PTR CALLBACK fileDialogHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    return rudik::win32::guardMessage(window, message, [&]() -> LRESULT {
        if (message == WM_INITDIALOG) {
            Extension(window).initialize(*reinterpret_cast<const OPENFILENAMEW*>(lParam));
        } else if (message == WM_COMMAND && wParam == MAKEWPARAM(IDC_COMBO_ENCODING, CBN_SELCHANGE)) {
            Extension(window).encodingChanged();
        } else if (message == WM_NOTIFY) {
            const auto* const notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
            if (notice->hdr.code == CDN_FILEOK && !Extension(window).confirm(*notice->lpOFN)) {
                SetWindowLongPtrW(window, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
        }
        return 0;
    });
}

String filterText(const std::vector<FileFilter>& filters) {
    String text;
    for (const auto& [description, pattern] : filters)
        text += description + L'\0' + pattern + L'\0';
    return text + L'\0';
}

/// The request points into all that it is given.
OPENFILENAMEW makeRequest(WORD templateId, DWORD flags, const String& filter, String& buffer,
                          FileDialogChoice& choice) {
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = Korvo::instance().getMainWindow().get();
    request.hInstance = Korvo::instance().get();
    request.lpstrFilter = filter.c_str();
    request.lpstrFile = buffer.data();
    request.nMaxFile = static_cast<DWORD>(buffer.size());
    request.Flags = COMMON_FLAGS | flags;
    request.lCustData = reinterpret_cast<LPARAM>(&choice);
    request.lpfnHook = fileDialogHook;
    request.lpTemplateName = MAKEINTRESOURCEW(templateId);
    return request;
}

void throwUnlessCancelled(const std::string& function) {
    if (const DWORD error = CommDlgExtendedError(); error != 0)
        throw FileDialogException(function + " failed and CommDlgExtendedError returned " + std::to_string(error) +
                                  '.');
}

String folderOfActiveBuffer() {
    const EditorView* const view = EditorWindows::instance().findActiveView();
    const String path = view != nullptr ? view->buffer().textFile().fileName() : String();
    return path.substr(0, PathFindFileNameW(path.c_str()) - path.c_str());
}

/// The buffer holds one path, or else a folder and the names in it, up to an empty one.
std::vector<String> chosenFiles(const OPENFILENAMEW& request) {
    String folder = request.lpstrFile;
    if (request.nFileOffset < folder.size())
        return {folder};
    if (!folder.ends_with(L'\\'))
        folder += L'\\';
    std::vector<String> paths;
    for (const wchar_t* name = request.lpstrFile + request.nFileOffset; *name != L'\0'; name += std::wcslen(name) + 1)
        paths.push_back(folder + name);
    return paths;
}

} // namespace

FilesToOpen openFileDialog(String initialDirectory, const std::vector<FileFilter>& filters) {
    if (initialDirectory.empty())
        initialDirectory = folderOfActiveBuffer();
    const String filter = filterText(filters);
    String buffer(FILE_BUFFER_SIZE, L'\0');
    FileDialogChoice choice{Encoder::defaultEncoder().properties().name()};
    OPENFILENAMEW request = makeRequest(IDD_OPEN_FILE, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT,
                                        filter, buffer, choice);
    // The dialog cannot browse a folder whose path is longer.
    if (!initialDirectory.empty() && initialDirectory.size() < MAX_PATH)
        request.lpstrInitialDir = initialDirectory.c_str();
    if (GetOpenFileNameW(&request))
        return {chosenFiles(request), choice.encoding, (request.Flags & OFN_READONLY) != 0};
    throwUnlessCancelled("GetOpenFileNameW");
    return {};
}

std::optional<FileToSave> saveFileDialog(const String& fileName, FileDialogChoice format) {
    const String filter = filterText({{Korvo::loadMessage(MSG_ALL_FILES), L"*.*"}});
    String buffer = fileName;
    buffer.resize(std::max(FILE_BUFFER_SIZE, fileName.size() + 1));
    OPENFILENAMEW request = makeRequest(IDD_SAVE_FILE, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter, buffer, format);
    if (GetSaveFileNameW(&request))
        return FileToSave{buffer.c_str(), format};
    throwUnlessCancelled("GetSaveFileNameW");
    return std::nullopt;
}

} // namespace korvo::ui
