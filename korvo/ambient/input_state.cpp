#include "korvo/ambient/input_state.hpp"

#include "korvo/ambient/input_mapping_scheme.hpp"
#include "korvo/ambient/interpreter.hpp"
#include "korvo/korvo.hpp"

#include <optional>

namespace korvo::ui {
namespace {

using ambient::Interpreter;

/// Nothing for a message that is no key press, for a bare modifier, and for a key that the input method holds.
std::optional<KeyStroke> strokeOf(const MSG& message) {
    const BYTE key = LOBYTE(message.wParam);
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) || key == VK_PROCESSKEY ||
        key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
        return std::nullopt;
    unsigned modifiers = KeyStroke::NONE;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= KeyStroke::CTRL;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= KeyStroke::SHIFT;
    if (message.message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0)
        modifiers |= KeyStroke::ALT;
    return KeyStroke(modifiers, key);
}

} // namespace

InputState& InputState::instance() {
    static InputState state;
    return state;
}

bool InputState::handleKeyDown(const MSG& message) {
    const std::optional<KeyStroke> stroke = strokeOf(message);
    if (!stroke || current_.scheme == nullptr)
        return false;

    // Wine opens the menu bar when Alt comes up, unless the default procedure has seen another key go down meanwhile.
    if ((stroke->modifierKeys & KeyStroke::ALT) != 0)
        DefWindowProcW(message.hwnd, WM_SYSKEYDOWN, 0, MAKELPARAM(1, KF_ALTDOWN));

    StatusBar& statusBar = Korvo::instance().statusBar();
    pendingStrokes_.push_back(*stroke);
    const Binding binding = current_.scheme->lookup(pendingStrokes_);
    if (binding.isPrefix) {
        statusBar.setText(formatKeySequence(pendingStrokes_).c_str());
        return true;
    }

    const bool meantForMenuBar = pendingStrokes_.size() == 1 && (stroke->modifierKeys & KeyStroke::ALT) != 0;
    pendingStrokes_.clear();
    // Before the command runs, so that a prompt of its own stays.
    statusBar.setText();
    if (binding.command)
        return run(binding.command);
    MessageBeep(MB_OK);
    return !meantForMenuBar;
}

void InputState::assign(Role& role, const ScriptObject& scheme, const Role& other) {
    if (scheme && scheme.equals(other.object))
        ambient::raiseBadArgument();
    role.scheme = py::extract<InputMappingScheme*>(ambient::toObject(scheme));
    role.object = scheme;
}

bool InputState::run(const ScriptObject& command) {
    Interpreter& interpreter = Interpreter::instance();
    try {
        if (!typedCharacterCommand_)
            typedCharacterCommand_ =
                ambient::toScriptObject(interpreter.module("intrinsics").attr("input_typed_character"));
        if (command.equals(typedCharacterCommand_))
            return false;
        interpreter.executeCommand(ambient::toObject(command));
    } catch (const py::error_already_set&) {
        interpreter.handleException();
    }
    return true;
}

} // namespace korvo::ui
