// The modeless find-and-replace dialog. It sets up the session's text searcher and runs it on the active view.
#pragma once

#include "resources/resource_ids.hpp"
#include "rudik/win32/profile.hpp"
#include "rudik/win32/ui/controls.hpp"
#include "rudik/win32/ui/dialog.hpp"
#include "tessaline/common/types.hpp"

#include <cstddef>
#include <vector>

namespace tessaline::regex {
class PatternSyntaxException;
}

namespace korvo {
class EditorView;
}

namespace korvo::ui {

/// Its window lives from start-up to exit, and is only shown and hidden. The operations work while it is hidden too.
class SearchDialog final : public rudik::win32::ui::FixedIDDialog<IDD_SEARCH> {
public:
    /// What `replaceAll` answers when an error or a refused change has stopped it.
    static constexpr std::ptrdiff_t INTERRUPTED = -1;

    explicit SearchDialog(const rudik::win32::Profile& settings);

    /// Shows the dialog, or brings it forward, ready for a new pattern to be typed over the old.
    void activate();
    /// Selects the `n`th match of `pattern`, under the dialog's options. With `noerror` it fails in silence.
    bool search(const tessaline::String& pattern, tessaline::Direction direction, bool noerror, int n = 1);
    /// Replaces the dialog's pattern by its replacement, and answers how often.
    std::ptrdiff_t replaceAll(bool interactive);

private:
    void bookmarkAll();
    std::ptrdiff_t replaceMatches(EditorView& view, bool interactive);
    /// Gives the searcher the dialog's pattern and options, then runs `operation`. Answers false, and unless `noerror`
    /// tells the user why, when the pattern is faulty or too complex.
    template <typename Operation>
    bool withPattern(bool noerror, Operation operation);
    void updateSearcher();
    void showRegexError(const tessaline::regex::PatternSyntaxException* exception);
    void report(DWORD message, UINT icon, const std::vector<tessaline::String>& inserts = {});

    void updateControls();
    void updateHistories();
    void updateButtons(bool hasPattern);
    void updateButtons() { updateButtons(!patterns_.getText().empty()); }
    void takePatternFromEditor();

    void bindControls() override;
    INT_PTR processWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onInitDialog(HWND, bool& focusDefault) override;
    bool onCommand(WORD id, WORD notifyCode, HWND) override;
    void onOK(bool& continueDialog) override { continueDialog = true; }
    void onCancel(bool& continueDialog) override;
    void onClose(bool& continueDialog) override { onCancel(continueDialog); }

    rudik::win32::ui::ComboBox patterns_, replacements_, types_, wholeMatches_, collationWeights_;
    bool initializeFromEditor_;
};

} // namespace korvo::ui
