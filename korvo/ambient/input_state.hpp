// The key dispatcher: it gathers key presses into a sequence, and runs the command that the current scheme binds to it.
#pragma once

#include "korvo/ambient/key_stroke.hpp"
#include "korvo/script_object.hpp"
#include "rudik/win32/windows.hpp"

namespace korvo::ui {

class InputMappingScheme;

class InputState {
public:
    static InputState& instance();

    /// Answers true when the message is consumed, and must be neither translated nor dispatched.
    bool handleKeyDown(const MSG& message);

    const ScriptObject& mappingScheme() const noexcept { return current_.object; }
    /// Scripts can store and read this one; no key is looked up in it.
    const ScriptObject& modalMappingScheme() const noexcept { return modal_.object; }
    // These raise TypeError for what is not a scheme, and for the scheme that has the other role.
    void setMappingScheme(const ScriptObject& scheme) { assign(current_, scheme, modal_); }
    void setModalMappingScheme(const ScriptObject& scheme) { assign(modal_, scheme, current_); }

private:
    struct Role {
        InputMappingScheme* scheme = nullptr;
        ScriptObject object; ///< Owns the scheme.
    };

    InputState() = default;
    static void assign(Role& role, const ScriptObject& scheme, const Role& other);
    /// Answers false for the command that stands for typing the key's character.
    bool run(const ScriptObject& command);

    Role current_;
    Role modal_;
    KeySequence pendingStrokes_;
    ScriptObject typedCharacterCommand_;
};

} // namespace korvo::ui
