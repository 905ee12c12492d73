/*
 * Chooses faces for characters that the primary face lacks, from fixed tables, the installed fonts
 * and the registry. makeDefaultAssociations() starts from the table of scripts, adds a face for
 * Han and the kana, and then swaps names that are not installed for their other names.
 * readLinkedFaces() turns the system's font links for one face into face names, looking up the
 * font file among the registered fonts when a link names no face. Missing registry values lead to
 * shorter or empty results, not to errors.
 */
#include "tessaline/layout/fallback_faces.hpp"

#include "rudik/win32/gdi/dc.hpp"
#include "rudik/win32/handles.hpp"
#include "tessaline/text/unicode_property.hpp"

#include <algorithm>
#include <optional>

namespace tessaline::layout {
namespace {

using rudik::win32::RegistryKey;
using text::Script;

constexpr Char FONT_LINKS_KEY[] = LR"(SOFTWARE\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink)";
constexpr Char FONTS_KEY[] = LR"(SOFTWARE\Microsoft\Windows NT\CurrentVersion\Fonts)";

constexpr std::pair<int, const Char*> SCRIPT_FACES[] = {
    {Script::ARABIC, L"Microsoft Sans Serif"},
    {Script::CYRILLIC, L"Microsoft Sans Serif"},
    {Script::GREEK, L"Microsoft Sans Serif"},
    {Script::HEBREW, L"Microsoft Sans Serif"},
    {Script::LATIN, L"Tahoma"},
    {Script::THAI, L"Tahoma"},
    {Script::ARMENIAN, L"Sylfaen"},
    {Script::GEORGIAN, L"Sylfaen"},
    {Script::HANGUL, L"Gulim"},
    {Script::DEVANAGARI, L"Mangal"},
    {Script::TAMIL, L"Latha"},
    {Script::GUJARATI, L"Shruti"},
    {Script::GURMUKHI, L"Raavi"},
    {Script::KANNADA, L"Tunga"},
    {Script::SYRIAC, L"Estrangelo Edessa"},
    {Script::TELUGU, L"Gautami"},
    {Script::THAANA, L"MV Boli"},
    {Script::BENGALI, L"Vrinda"},
    {Script::MALAYALAM, L"Kartika"},
    {Script::CANADIAN_ABORIGINAL, L"Euphemia"},
    {Script::CHEROKEE, L"Plantagenet"},
    {Script::ETHIOPIC, L"Nyala"},
    {Script::KHMER, L"DaunPenh"},
    {Script::LAO, L"DokChampa"},
    {Script::MONGOLIAN, L"Mongolian Baiti"},
    {Script::ORIYA, L"Kalinga"},
    {Script::SINHALA, L"Iskoola Pota"},
    {Script::TIBETAN, L"Microsoft Himalaya"},
    {Script::YI, L"Yi Baiti"},
};

/// What Windows calls some of the faces; it would answer a name that it does not know with a Latin font.
constexpr std::pair<const Char*, const Char*> OTHER_NAMES[] = {
    {L"MS P Gothic", L"MS PGothic"},
    {L"Plantagenet", L"Plantagenet Cherokee"},
    {L"Yi Baiti", L"Microsoft Yi Baiti"},
};

// In order of preference, for a language that is none of the three in hanFace().
constexpr std::pair<BYTE, const Char*> HAN_FACES[] = {
    {GB2312_CHARSET, L"SimSun"},
    {SHIFTJIS_CHARSET, L"ＭＳ Ｐゴシック"},
    {HANGUL_CHARSET, L"Gulim"},
    {CHINESEBIG5_CHARSET, L"PMingLiu"},
};

int CALLBACK noteFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) noexcept {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration, since one match is enough.
    return 0;
}

bool isInstalled(BYTE characterSet, StringView face) {
    LOGFONTW wanted = {};
    wanted.lfCharSet = characterSet;
    // At most 31 units are copied, so the zeroed structure keeps its terminator.
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(rudik::win32::gdi::ScreenDC().get(), &wanted, noteFont, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

const Char* hanFace(LANGID language) {
    switch (PRIMARYLANGID(language)) {
    case LANG_CHINESE:
        return L"SimSun";
    case LANG_JAPANESE:
        // makeDefaultAssociations() changes this to "MS PGothic" where only that name is
        // installed.
        return L"MS P Gothic";
    case LANG_KOREAN:
        return L"Gulim";
    }
    for (const auto& [characterSet, face] : HAN_FACES) {
        if (isInstalled(characterSet, face))
            return face;
    }
    // With no such font, Han and the kana stay without an association.
    return nullptr;
}

/// The strings of a value; none when it is missing.
std::vector<String> readStrings(HKEY root, const Char* path, const Char* name) {
    constexpr DWORD TYPES = RRF_RT_REG_MULTI_SZ | RRF_RT_REG_SZ;
    DWORD size = 0;
    if (RegGetValueW(root, path, name, TYPES, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return {};
    // Two units more than reported, left at zero, so that the walk below meets an empty string and
    // stops even after a single REG_SZ.
    std::vector<Char> data(size / sizeof(Char) + 2);
    if (RegGetValueW(root, path, name, TYPES, nullptr, data.data(), &size) != ERROR_SUCCESS)
        return {};
    std::vector<String> strings;
    // Each step passes a string and its terminator: "ab" and "c" start at 0 and 3, and the empty
    // string at 5 ends the list.
    for (const Char* next = data.data(); *next != 0; next += strings.back().size() + 1)
        strings.emplace_back(next);
    return strings;
}

/// Turns "Face (TrueType)" into "Face".
String withoutFontType(StringView name) {
    // The cut is made at the last opening bracket, so earlier ones in a face name stay; a name
    // that does not end in a bracket is returned whole.
    const auto bracket = name.rfind(L'(');
    if (name.ends_with(L')') && bracket != StringView::npos) {
        name = name.substr(0, bracket);
        if (name.ends_with(L' '))
            name.remove_suffix(1);
    }
    return String(name);
}

// The user's key holds only the fonts installed for that user, so a miss there goes on to the machine's.
std::optional<String> faceOfFontFile(StringView fileName) {
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        const RegistryKey key = rudik::win32::openRegistryKey(root, FONTS_KEY);
        for (DWORD index = 0; key; ++index) {
            // Zeroed for each value and one unit longer than the call may fill, so `data` is
            // terminated even if the stored string is not.
            Char name[MAX_PATH], data[MAX_PATH + 1] = {};
            DWORD nameLength = MAX_PATH, size = MAX_PATH * sizeof(Char), type = 0;
            const LSTATUS status = RegEnumValueW(key.get(), index, name, &nameLength, nullptr, &type,
                                                 reinterpret_cast<BYTE*>(data), &size);
            if (status == ERROR_SUCCESS && type == REG_SZ && fileName == data)
                return withoutFontType(name);
            // An entry too long for the buffers is passed over; any other failure, the end of the
            // list included, ends the search of this key.
            if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA)
                break;
        }
    }
    return std::nullopt;
}

/// A link is "file" or "file,face", and either may be followed by scaling factors.
std::optional<String> faceOfLink(StringView link) {
    const auto comma = link.find(L',');
    StringView face = comma != StringView::npos ? link.substr(comma + 1) : StringView();
    face = face.substr(0, face.find(L','));
    // In "file,128,96" the second field is a scaling factor, so a field of digits only, or none at
    // all, sends the search to the file.
    if (face.find_first_not_of(L"0123456789") != StringView::npos)
        return String(face);
    return faceOfFontFile(link.substr(0, comma));
}

} // namespace

FontSelector::FontAssociations makeDefaultAssociations(LANGID cjkLanguage) {
    FontSelector::FontAssociations associations(std::begin(SCRIPT_FACES), std::end(SCRIPT_FACES));
    if (const Char* face = hanFace(cjkLanguage)) {
        for (const int script : {Script::HAN, Script::HIRAGANA, Script::KATAKANA})
            associations[script] = face;
    }
    for (auto& [script, face] : associations) {
        for (const auto& [name, otherName] : OTHER_NAMES) {
            // Both tests are needed: a name is kept if it is installed, and also if the other one
            // is no better.
            if (face == name && !isInstalled(DEFAULT_CHARSET, name) && isInstalled(DEFAULT_CHARSET, otherName))
                face = otherName;
        }
    }
    return associations;
}

std::vector<String> readLinkedFaces(const String& faceName) {
    // The user's links replace the machine's rather than add to them.
    std::vector<String> links = readStrings(HKEY_CURRENT_USER, FONT_LINKS_KEY, faceName.c_str());
    if (links.empty())
        links = readStrings(HKEY_LOCAL_MACHINE, FONT_LINKS_KEY, faceName.c_str());
    std::vector<String> faces;
    for (const String& link : links) {
        const std::optional<String> face = faceOfLink(link);
        // Drops links that lead to no face, names that would not fit a LOGFONT, and repeats, of
        // which the first keeps its place.
        if (face && face->size() < LF_FACESIZE && std::ranges::find(faces, *face) == faces.end())
            faces.push_back(*face);
    }
    return faces;
}

} // namespace tessaline::layout
