#include "korvo/ui/goto_line_dialog.hpp"

#include "korvo/editor_view.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/korvo.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/caret.hpp"

#include <algorithm>
#include <cwchar>

namespace korvo::ui {
namespace {

using tessaline::Index;
using tessaline::kernel::Position;

constexpr wchar_t SECTION[] = L"Search";
constexpr wchar_t EXTEND_SELECTION_KEY[] = L"GotoLineDialog.extendSelection";

/// The numbers that the user sees for the lines of a view.
struct LineNumbers {
    explicit LineNumbers(const EditorView& view)
        : start(view.verticalRulerConfiguration().lineNumbers.startValue),
          lowest(start + view.document().accessibleRegion().first.line),
          highest(start + view.document().accessibleRegion().second.line) {}

    long long start, lowest, highest;
};

} // namespace

void GotoLineDialog::onInitDialog(HWND, bool&) {
    const EditorView& view = EditorWindows::instance().activeView();
    const LineNumbers numbers(view);
    const std::vector range = {std::to_wstring(numbers.lowest), std::to_wstring(numbers.highest)};
    setItemText(IDC_STATIC_1, Korvo::loadMessage(MSG_LINE_NUMBER_RANGE, range).c_str());
    spin_.setRange(numbers.lowest, numbers.highest);
    spin_.setPos(numbers.start + view.caret().position().line);
    spin_.invalidateRect();
    checkItem(IDC_CHECK_EXTEND_SELECTION, Korvo::instance().readIntegerProfile(SECTION, EXTEND_SELECTION_KEY, 0) == 1);
}

// The number is read from the text, because the up-down control does not follow one that is outside its range. The
// range is taken afresh, as the user may have edited or changed buffers meanwhile.
void GotoLineDialog::onOK(bool&) {
    EditorView& view = EditorWindows::instance().activeView();
    const LineNumbers numbers(view);
    const std::wstring text = getItemText(IDC_EDIT_LINE_NUMBER);
    const long long number = text.empty() ? spin_.getPos() : std::wcstoll(text.c_str(), nullptr, 10);
    const Index line = std::clamp(number, numbers.lowest, numbers.highest) - numbers.start;
    const Position destination = std::max(Position{line, 0}, view.document().accessibleRegion().first);

    const bool extend = isItemChecked(IDC_CHECK_EXTEND_SELECTION);
    if (extend)
        view.caret().extendSelection(destination);
    else
        view.caret().moveTo(destination);
    Korvo::instance().writeIntegerProfile(SECTION, EXTEND_SELECTION_KEY, extend);
}

void gotoLineDialog() {
    static GotoLineDialog dialog;
    Korvo& application = Korvo::instance();
    // Without a view this throws, to the caller and not inside the dialog's procedure.
    application.windows().activeView();
    if (dialog.doModeless(application.getMainWindow())) {
        application.addModelessDialog(dialog.get());
        SetActiveWindow(dialog.get());
    }
}

} // namespace korvo::ui
