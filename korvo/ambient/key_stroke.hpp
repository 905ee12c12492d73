// One key with the modifiers that are held with it, and sequences of such strokes.
#pragma once

#include "tessaline/common/types.hpp"

#include <compare>
#include <cstdint>
#include <span>
#include <vector>

namespace korvo {
class ScriptObject;
}

namespace korvo::ui {

struct KeyStroke {
    /// A virtual-key code.
    enum NaturalKey : std::uint8_t {};
    enum ModifierKey : std::uint8_t { NONE = 0, CTRL = 1, SHIFT = 2, ALT = 4 };
    /// Every set of modifiers is below this.
    static constexpr unsigned MODIFIER_SETS = 16;

    /// Throws `std::invalid_argument` for a number that is out of range.
    KeyStroke(unsigned modifiers, unsigned key);
    /// The stroke that types a character on the current keyboard layout. Letters never imply Shift.
    static KeyStroke forCharacter(tessaline::Char c);
    /// The stroke of a script's `NaturalKey` or one-character string; TypeError for any other object.
    static KeyStroke fromPython(const ScriptObject& object);

    /// Such as "Ctrl+Shift+Home", in the keyboard layout's language.
    tessaline::String format() const;
    auto operator<=>(const KeyStroke&) const = default;

    NaturalKey naturalKey;
    ModifierKey modifierKeys;
};

using KeySequence = std::vector<KeyStroke>;
using KeySequenceView = std::span<const KeyStroke>;

/// The texts of the strokes, with a space between them.
tessaline::String formatKeySequence(KeySequenceView sequence);

} // namespace korvo::ui
