// The commands that control the input method. They answer false when the viewer's window has none.
#pragma once

#include "tessaline/texteditor/command.hpp"

namespace tessaline::texteditor::commands {

class InputMethodOpenStatusToggleCommand : public Command {
public:
    using Command::Command;
    bool perform() override;
};

class InputMethodSoftKeyboardModeToggleCommand : public Command {
public:
    using Command::Command;
    bool perform() override;
};

/// Has the input method convert the selection again, or the text that it picks around the caret.
class ReconversionCommand : public Command {
public:
    using Command::Command;
    bool perform() override;
};

} // namespace tessaline::texteditor::commands
