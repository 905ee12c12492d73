#include "tessaline/layout/system_settings.hpp"

#include <array>

namespace tessaline::layout {
namespace {

struct SystemSettings {
    SystemSettings() {
        for (std::size_t i = 0; i < colors.size(); ++i)
            colors[i] = GetSysColor(static_cast<int>(i));
        ScriptRecordDigitSubstitution(LOCALE_USER_DEFAULT, &digitSubstitution);
    }

    std::array<COLORREF, 128> colors;
    LANGID defaultLanguage = GetUserDefaultLangID();
    SCRIPT_DIGITSUBSTITUTE digitSubstitution = {};
};

SystemSettings& systemSettings() {
    static SystemSettings settings;
    return settings;
}

} // namespace

void updateSystemSettings() {
    systemSettings() = SystemSettings();
}

COLORREF systemColor(int index) {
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
    const int primary = PRIMARYLANGID(language);
    return primary == LANG_CHINESE || primary == LANG_JAPANESE || primary == LANG_KOREAN;
}

LANGID userCJKLanguage() {
    for (const LANGID language : {userInterfaceLanguage(), GetUserDefaultLangID(), GetSystemDefaultLangID()}) {
        if (isCJKLanguage(language))
            return language;
    }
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

void applyDigitSubstitution(DigitSubstitution substitution, SCRIPT_CONTROL& control, SCRIPT_STATE& state) {
    if (substitution == DigitSubstitution::USER_DEFAULT)
        ScriptApplyDigitSubstitution(&systemSettings().digitSubstitution, &control, &state);
    else if (substitution != DigitSubstitution::NONE) {
        control.uDefaultLanguage = systemSettings().defaultLanguage;
        control.fContextDigits = substitution == DigitSubstitution::CONTEXTUAL;
        state.fDigitSubstitute = 1;
    }
}

} // namespace tessaline::layout
