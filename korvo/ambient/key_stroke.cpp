#include "korvo/ambient/key_stroke.hpp"

#include "rudik/win32/windows.hpp"

#include <iterator>
#include <stdexcept>

namespace korvo::ui {
namespace {

using tessaline::String;

struct Modifier {
    KeyStroke::ModifierKey flag;
    UINT key;
    BYTE shiftState; ///< Its flag in the answer of `VkKeyScanW`.
    const wchar_t* name;
};
constexpr Modifier MODIFIERS[] = {{KeyStroke::CTRL, VK_CONTROL, 2, L"Ctrl"},
                                  {KeyStroke::SHIFT, VK_SHIFT, 1, L"Shift"},
                                  {KeyStroke::ALT, VK_MENU, 4, L"Alt"}};

String keyName(UINT key, const wchar_t* fallback) {
    constexpr LONG EXTENDED_KEY = 1 << 24, EITHER_SIDE = 1 << 25;
    // These share their scan codes with the numeric pad.
    const bool extended = (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE;
    const UINT scanCode = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    if (scanCode == 0)
        return fallback;
    wchar_t name[256];
    const int length =
        GetKeyNameTextW(scanCode << 16 | EITHER_SIDE | (extended ? EXTENDED_KEY : 0), name, std::size(name));
    return length > 0 ? String(name, length) : fallback;
}

} // namespace

KeyStroke::KeyStroke(unsigned modifiers, unsigned key)
    : naturalKey(static_cast<NaturalKey>(key)), modifierKeys(static_cast<ModifierKey>(modifiers)) {
    if (modifiers >= MODIFIER_SETS)
        throw std::invalid_argument("modifiers");
    if (key > UINT8_MAX)
        throw std::invalid_argument("key");
}

KeyStroke KeyStroke::forCharacter(tessaline::Char c) {
    const SHORT scan = VkKeyScanW(c);
    unsigned modifiers = NONE;
    if (HIBYTE(scan) != 0) {
        for (UINT key = 0; c != 0 && key <= UINT8_MAX; ++key) {
            if (MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) == c)
                return {NONE, key};
        }
        for (const Modifier& modifier : MODIFIERS) {
            if ((HIBYTE(scan) & modifier.shiftState) != 0)
                modifiers |= modifier.flag;
        }
    }
    return {modifiers, LOBYTE(scan)};
}

String KeyStroke::format() const {
    String text;
    for (const Modifier& modifier : MODIFIERS) {
        if ((modifierKeys & modifier.flag) != 0)
            text += keyName(modifier.key, modifier.name) + L'+';
    }
    return text + keyName(naturalKey, L"(unknown)");
}

String formatKeySequence(KeySequenceView sequence) {
    String text;
    for (const KeyStroke& stroke : sequence)
        text += (text.empty() ? L"" : L" ") + stroke.format();
    return text;
}

} // namespace korvo::ui
