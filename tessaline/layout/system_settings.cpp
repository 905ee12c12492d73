/*
 * Answers questions about Windows colors, digits and languages. Colors and digit settings come
 * from one shared snapshot, taken on first use and replaced as a whole by an update, so a change
 * in the system shows only after that. The user interface language is kept apart and read once.
 */
#include "tessaline/layout/system_settings.hpp"

#include <array>
#include <tuple>

namespace tessaline::layout {
namespace {

struct SystemSettings {
    SystemSettings() {
        for (std::size_t i = 0; i < colors.size(); ++i)
            colors[i] = GetSysColor(static_cast<int>(i));
        ScriptRecordDigitSubstitution(LOCALE_USER_DEFAULT, &digits.substitution);
        digits.language = GetUserDefaultLangID();
    }

    std::array<COLORREF, 128> colors;
    DigitSettings digits;
};

SystemSettings& systemSettings() {
    static SystemSettings settings;
    return settings;
}

} // namespace

// Compares field by field, as the Uniscribe structure has no comparison of its own; the tuple
// copies the values, since references cannot bind to bit fields.
bool DigitSettings::operator==(const DigitSettings& other) const {
    const auto fields = [](const DigitSettings& settings) {
        const SCRIPT_DIGITSUBSTITUTE& substitution = settings.substitution;
        return std::tuple(substitution.NationalDigitLanguage, substitution.TraditionalDigitLanguage,
                          substitution.DigitSubstitute, settings.language);
    };
    return fields(*this) == fields(other);
}

// Answers whether the digit settings changed; a change of colors alone gives false. The old
// settings are copied, because the assignment overwrites them in place.
bool updateSystemSettings() {
    const DigitSettings before = systemSettings().digits;
    systemSettings() = SystemSettings();
    return systemSettings().digits != before;
}

DigitSettings digitSettings() {
    return systemSettings().digits;
}

COLORREF systemColor(int index) {
    // An index outside the array throws `std::out_of_range`.
    return systemSettings().colors.at(index);
}

COLORREF colorOrSystemColor(const presentation::Color& color, int index) {
    return color.asCOLORREF(systemColor(index));
}

LANGID userInterfaceLanguage() {
    static const LANGID language = GetUserDefaultUILanguage();
    return language;
}

bool isCJKLanguage(LANGID language) {
    // Drops the sublanguage, so that 0x0404 and 0x0804 both count as Chinese.
    const int primary = PRIMARYLANGID(language);
    return primary == LANG_CHINESE || primary == LANG_JAPANESE || primary == LANG_KOREAN;
}

LANGID userCJKLanguage() {
    for (const LANGID language : {userInterfaceLanguage(), GetUserDefaultLangID(), GetSystemDefaultLangID()}) {
        if (isCJKLanguage(language))
            return language;
    }
    // Reached only when none of the three languages is CJK; the ANSI code page decides then, and
    // the default may answer a language that is not CJK.
    switch (GetACP()) {
    case 932:
        return MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    case 936:
        return MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
    case 949:
        return MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN);
    case 950:
        return MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL);
    default:
        return GetSystemDefaultLangID();
    }
}

// `NONE` leaves both structures untouched.
void applyDigitSubstitution(DigitSubstitution substitution, SCRIPT_CONTROL& control, SCRIPT_STATE& state) {
    const DigitSettings& digits = systemSettings().digits;
    if (substitution == DigitSubstitution::USER_DEFAULT)
        ScriptApplyDigitSubstitution(&digits.substitution, &control, &state);
    else if (substitution != DigitSubstitution::NONE) {
        control.uDefaultLanguage = digits.language;
        // Contextual digits follow the letters before them; otherwise digits are substituted
        // whatever the context.
        control.fContextDigits = substitution == DigitSubstitution::CONTEXTUAL;
        state.fDigitSubstitute = 1;
    }
}

} // namespace tessaline::layout
