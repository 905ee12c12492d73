/*
 * Fills the lists of encodings and newlines that dialogs show, and turns the selected entry back
 * into a name or a newline. The list control itself holds the state: an encoding's entry carries
 * its place in the encoder registry, a newline's entry its enumerator, and only a detector is
 * recognised by its text. Fill the encodings first where both lists are shown, because the chosen
 * encoding decides which newlines are offered.
 */
#include "korvo/ui/format_lists.hpp"

#include "korvo/korvo.hpp"
#include "tessaline/encoding/encoder.hpp"
#include "tessaline/encoding/encoding_detector.hpp"

#include <algorithm>
#include <locale>

namespace korvo::ui {
namespace {

using rudik::win32::ui::ComboBox;
using rudik::win32::ui::ListBox;
using tessaline::String;
using tessaline::encoding::Encoder;
using tessaline::encoding::EncoderFactory;
using tessaline::encoding::EncodingDetector;
using tessaline::kernel::Newline;

/// The item data of a detector; that of an encoding is its place in the registry.
constexpr LPARAM DETECTOR = -1;

struct NewlineEntry {
    const wchar_t* text;
    Newline newline;
    bool needsUnicode;
};

constexpr NewlineEntry NEWLINES[] = {
    {L"CR+LF (Windows)", Newline::CR_LF, false},          {L"LF (Unix)", Newline::LINE_FEED, false},
    {L"CR (Macintosh)", Newline::CARRIAGE_RETURN, false}, {L"NEL (EBCDIC)", Newline::NEXT_LINE, true},
    {L"LS (U+2028)", Newline::LINE_SEPARATOR, true},      {L"PS (U+2029)", Newline::PARAGRAPH_SEPARATOR, true},
};

// Callers use the answer without testing it, so the registry must contain US-ASCII.
std::unique_ptr<Encoder> asciiEncoder() {
    return Encoder::createByMIBenum(tessaline::encoding::MIB_US_ASCII);
}

// A name without a factory counts as not Unicode; `fillNewlineList` then offers just CR+LF, LF and
// CR.
bool isUnicode(const std::string& encoding) {
    // UTF-8, UTF-7, and the three forms each of UTF-16 and UTF-32. UTF-5 has no number.
    constexpr tessaline::encoding::MIBenum NUMBERS[] = {106, 1012, 1013, 1014, 1015, 1017, 1018, 1019};
    const EncoderFactory* const factory = Encoder::findFactoryByName(encoding);
    return factory != nullptr && (std::ranges::count(NUMBERS, factory->mibEnum()) > 0 || factory->name() == "UTF-5");
}

template <typename List>
void addEntry(List& list, const String& text, LPARAM data) {
    if (!text.empty())
        list.setItemData(list.addString(text.c_str()), data);
}

/// Selects the first entry whose index satisfies `isWanted`, or else the first of all.
template <typename List, typename Predicate>
void selectEntry(List& list, Predicate isWanted) {
    int index = 0;
    while (index < list.getCount() && !isWanted(index))
        ++index;
    list.setCurSel(index < list.getCount() ? index : 0);
}

template <typename List>
std::string encodingAt(const List& list, int index) {
    const LPARAM data = list.getItemData(index);
    return data == DETECTOR ? narrowEncodingName(list.getItemText(index)) : Encoder::factoryRegistry().at(data)->name();
}

} // namespace

// Adds to what the list already holds, unlike `fillNewlineList`, so it should run once for a fresh
// list.
template <typename List>
void fillEncodingList(List& list, const std::string& encoding, Detectors detectors) {
    const std::unique_ptr<Encoder> ascii = asciiEncoder();
    // Counts factories, not entries: it advances even when `addEntry` drops an empty text. If the
    // second of three factories had no text, the entries would carry 0 and 2, and 2 would still
    // find the third.
    LPARAM position = 0;
    for (const EncoderFactory* factory : Encoder::factoryRegistry())
        addEntry(list, ascii->toUnicode(factory->displayName(std::locale::classic())), position++);
    if (detectors == Detectors::LISTED) {
        std::vector<std::string> names;
        EncodingDetector::availableNames(names);
        for (const std::string& name : names)
            addEntry(list, ascii->toUnicode(name), DETECTOR);
    }

    // `encodingAt` answers canonical names, so an alias must be resolved before it can match an
    // entry. A detector has no factory and is compared under the name it was given.
    const EncoderFactory* const factory = Encoder::findFactoryByName(encoding);
    const std::string wanted = factory != nullptr ? factory->name() : encoding;
    selectEntry(list,
                [&](int i) { return tessaline::encoding::compareEncodingNames(encodingAt(list, i), wanted) == 0; });
}

template <typename List>
std::string selectedEncoding(const List& list) {
    const int index = list.getCurSel();
    return index >= 0 ? encodingAt(list, index) : std::string();
}

// The templates are defined here and not in the header, so another type of list needs its own line
// here, or it will not link.
template void fillEncodingList(ComboBox&, const std::string&, Detectors);
template void fillEncodingList(ListBox&, const std::string&, Detectors);
template std::string selectedEncoding(const ComboBox&);
template std::string selectedEncoding(const ListBox&);

// `newline` is a copy, so a caller may pass what is selected in this very list although the list
// is emptied first. If LS was selected and the new encoding is not Unicode, LS is no longer listed
// and the first entry is selected instead.
void fillNewlineList(ComboBox& list, const std::string& encoding, Newline newline, NoChange noChange) {
    list.resetContent();
    if (noChange == NoChange::LISTED)
        addEntry(list, Korvo::loadMessage(MSG_NEWLINE_NO_CHANGE), static_cast<LPARAM>(Newline::RAW_VALUE));
    const bool unicode = isUnicode(encoding);
    for (const NewlineEntry& entry : NEWLINES) {
        if (unicode || !entry.needsUnicode)
            addEntry(list, entry.text, static_cast<LPARAM>(entry.newline));
    }
    selectEntry(list, [&](int i) { return list.getItemData(i) == static_cast<LPARAM>(newline); });
}

Newline selectedNewline(const ComboBox& list) {
    // No selection is reported as -1 and is read as the first entry, so the list must have been
    // filled before.
    return static_cast<Newline>(list.getItemData(std::max(list.getCurSel(), 0)));
}

std::string narrowEncodingName(tessaline::StringView name) {
    return asciiEncoder()->fromUnicode(name);
}

} // namespace korvo::ui
