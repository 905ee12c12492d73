#include "tessaline/encoding/encoding_detector.hpp"

#include "tessaline/common/exceptions.hpp"
#include "tessaline/encoding/encoder.hpp"
#include "tessaline/encoding/japanese_character_sets.hpp"

#include <algorithm>
#include <optional>
#include <span>

namespace tessaline::encoding {

namespace {

using namespace std::string_view_literals;
namespace jis = implementation::jis;
using implementation::REPLACEMENT_CHARACTER;

using Bytes = std::span<const Byte>;

/// An encoding's name, and the number of leading bytes that it explains.
struct Candidate {
    std::string_view name;
    std::size_t count;
};

/// A tie goes to the earlier candidate.
Candidate better(const Candidate& earlier, const Candidate& later) {
    return later.count > earlier.count ? later : earlier;
}

std::size_t wellFormedUTF8Length(Bytes bytes) {
    const auto decoder = Encoder::createByMIBenum(MIB_UTF_8);
    decoder->setFlags(0);
    const Byte* next = bytes.data();
    Encoder::Result result;
    do {
        Char units[1024];
        Char* written;
        result = decoder->toUnicode(units, std::end(units), written, next, bytes.data() + bytes.size(), next);
    } while (result == Encoder::INSUFFICIENT_BUFFER);
    return result == Encoder::COMPLETED ? bytes.size() : next - bytes.data();
}

Candidate probeUnicode(Bytes bytes) {
    // The mark of UTF-32LE begins with that of UTF-16LE.
    static constexpr std::pair<std::string_view, std::string_view> MARKS[] = {{"UTF-8", "\xEF\xBB\xBF"},
                                                                              {"UTF-32LE", "\xFF\xFE\0\0"sv},
                                                                              {"UTF-32BE", "\0\0\xFE\xFF"sv},
                                                                              {"UTF-16LE", "\xFF\xFE"},
                                                                              {"UTF-16BE", "\xFE\xFF"}};
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (const auto& [name, mark] : MARKS) {
        if (text.starts_with(mark))
            return {name, bytes.size()};
    }
    return {"UTF-8", wellFormedUTF8Length(bytes)};
}

/// ARMSCII-7 is never answered: seven-bit text is well-formed UTF-8. The count never takes in a byte that the answer
/// has no character for: A1 in ARMSCII-8, B0..DC and FF in ARMSCII-8A.
Candidate probeArmenian(Bytes bytes) {
    if (const Candidate unicode = probeUnicode(bytes); unicode.count == bytes.size())
        return unicode;
    const auto lengthWithout = [&](auto excluded) -> std::size_t {
        return std::ranges::find_if(bytes, excluded) - bytes.begin();
    };
    const std::size_t decodable8 = lengthWithout([](Byte b) { return b == 0xA1; });
    const std::size_t count8 = lengthWithout([](Byte b) { return (b >= 0x80 && b <= 0x9F) || b == 0xA1; });
    const std::size_t count8A = lengthWithout([](Byte b) { return (b >= 0xB0 && b <= 0xDC) || b == 0xFF; });
    if (count8 == bytes.size())
        return {"ARMSCII-8", count8};
    if (count8A == bytes.size() || decodable8 < count8A)
        return {"ARMSCII-8A", count8A};
    return {"ARMSCII-8", std::max(count8, count8A)};
}

/// The length of the prefix without ESC in which measure(rest) accepts every character that is not ASCII. It answers
/// the character's length, which may pass the end of the bytes, or 0.
std::size_t acceptedLength(Bytes bytes, auto measure) {
    std::size_t count = 0;
    while (count < bytes.size() && bytes[count] != 0x1B) {
        const std::size_t length = bytes[count] < 0x80 ? 1 : measure(bytes.subspan(count));
        if (length == 0)
            break;
        count += length;
    }
    return std::min(count, bytes.size());
}

/// Whether plane 1 of JIS X 0213 has a character there; sets x0213 if JIS X 0208 has not.
bool acceptsInPlane1(unsigned row, unsigned cell, bool& x0213) {
    const bool added = jis::X_0213_ADDITIONS.at(row, cell) != REPLACEMENT_CHARACTER;
    x0213 |= added;
    return added || jis::X_0208.at(row, cell) != REPLACEMENT_CHARACTER;
}

struct ShiftJISCandidate : Candidate {
    bool kana; ///< Whether the bytes counted hold half-width katakana.
};

ShiftJISCandidate probeShiftJIS(Bytes bytes) {
    bool x0213 = false, kana = false;
    const std::size_t count = acceptedLength(bytes, [&](Bytes rest) {
        if (jis::isKatakanaByte(rest[0])) {
            kana = true;
            return 1;
        }
        if (rest[0] == 0x80 || rest[0] == 0xA0 || rest[0] > 0xFC)
            return 0;
        if (rest.size() < 2)
            return 2;
        if (!jis::isShiftJISTrail(rest[1]))
            return 0;
        const auto [row, cell, plane2] = jis::fromShiftJIS(rest[0], rest[1]);
        if (plane2) {
            if (jis::X_0213_PLANE_2.at(row, cell) == REPLACEMENT_CHARACTER)
                return 0;
            x0213 = true;
            return 2;
        }
        return acceptsInPlane1(row, cell, x0213) ? 2 : 0;
    });
    return {{x0213 ? "Shift_JIS-2004" : "Shift_JIS", count}, kana};
}

/// JIS X 0212 and plane 2 of JIS X 0213 share the prefix 8F, on rows apart: a text holds characters of one of them.
Candidate probeEUCJP(Bytes bytes) {
    bool x0212 = false, x0213 = false;
    const std::size_t count = acceptedLength(bytes, [&](Bytes rest) {
        if (rest[0] == jis::EUC_KATAKANA_PREFIX)
            return rest.size() < 2 || jis::isKatakanaByte(rest[1]) ? 2 : 0;
        if (rest[0] == jis::EUC_PLANE_2_PREFIX) {
            if (rest.size() < 3)
                return 3;
            const unsigned row = rest[1] - 0x80, cell = rest[2] - 0x80;
            const CodePoint entry = x0213 ? jis::X_0213_PLANE_2.at(row, cell) : jis::X_0212.at(row, cell);
            x0212 |= !x0213;
            return entry != REPLACEMENT_CHARACTER ? 3 : 0;
        }
        if (rest[0] < 0xA1 || rest[0] > 0xFE)
            return 0;
        if (rest.size() < 2)
            return 2;
        const unsigned row = rest[0] - 0x80, cell = rest[1] - 0x80;
        if (x0212 && jis::X_0208.at(row, cell) == REPLACEMENT_CHARACTER)
            return 0;
        return acceptsInPlane1(row, cell, x0213) ? 2 : 0;
    });
    return {x0213 ? "EUC-JIS-2004" : "EUC-JP", count};
}

enum class JapaneseReading { SHIFT_JIS, EUC };

/// How the encodings that the Japanese probe answers read their bytes; nothing for any other encoding.
std::optional<JapaneseReading> japaneseReadingOf(std::string_view encoding) {
    static constexpr std::pair<std::string_view, JapaneseReading> READINGS[] = {
        {"Shift_JIS", JapaneseReading::SHIFT_JIS},
        {"Shift_JIS-2004", JapaneseReading::SHIFT_JIS},
        {"EUC-JP", JapaneseReading::EUC},
        {"EUC-JIS-2004", JapaneseReading::EUC}};
    for (const auto& [name, reading] : READINGS) {
        if (compareEncodingNames(name, encoding) == 0)
            return reading;
    }
    return std::nullopt;
}

/// Whether the bytes, read as the encoding reads them, look like Japanese text: they hold kana, which are rows 4
/// (hiragana) and 5 (katakana) of JIS X 0208, or nothing but half-width katakana, as records do. Half-width katakana
/// read in EUC-JP give kanji, and Armenian read in either encoding gives kanji, or kanji and half-width katakana.
bool looksJapanese(Bytes bytes, JapaneseReading reading) {
    constexpr unsigned HIRAGANA_ROW = 0x24, KATAKANA_ROW = 0x25;
    const bool shiftJIS = reading == JapaneseReading::SHIFT_JIS;
    bool halfWidth = false, other = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const Byte lead = bytes[i];
        if (lead < 0x80) {
            ++i;
        } else if (shiftJIS ? jis::isKatakanaByte(lead) : lead == jis::EUC_KATAKANA_PREFIX) {
            halfWidth = true;
            i += shiftJIS ? 1 : 2;
        } else {
            unsigned row = lead - 0x80;
            if (shiftJIS) {
                const Byte trail = i + 1 < bytes.size() ? bytes[i + 1] : 0;
                const auto position = jis::isShiftJISTrail(trail) ? jis::fromShiftJIS(lead, trail) : jis::Position{};
                row = position.plane2 ? 0 : position.row;
            }
            if (row == HIRAGANA_ROW || row == KATAKANA_ROW)
                return true;
            other = true;
            i += !shiftJIS && lead == jis::EUC_PLANE_2_PREFIX ? 3 : 2;
        }
    }
    return halfWidth && !other;
}

/// Pairs of EUC-JP read as Shift_JIS too, their first bytes as half-width katakana; a Shift_JIS reading that needs
/// those yields to an EUC one that explains as much and looks like Japanese text. ISO-2022-JP needs no probe: all that
/// it could explain is seven-bit, and so a tie with UTF-8.
Candidate probeJapanese(Bytes bytes) {
    const Candidate unicode = probeUnicode(bytes);
    if (unicode.count == bytes.size())
        return unicode;
    const ShiftJISCandidate shiftJIS = probeShiftJIS(bytes);
    const Candidate euc = probeEUCJP(bytes);
    if (shiftJIS.kana && shiftJIS.count > unicode.count && euc.count >= shiftJIS.count &&
        looksJapanese(bytes.first(euc.count), JapaneseReading::EUC))
        return euc;
    return better(better(unicode, shiftJIS), euc);
}

EncodingDetector::Guess guessOf(const IEncodingProperties& encoding) {
    return {encoding.mibEnum(), encoding.name()};
}

class ProbingDetector final : public EncodingDetector {
public:
    using Probe = Candidate(Bytes);

    ProbingDetector(std::string name, Probe& probe) : EncodingDetector(std::move(name)), probe_(probe) {}

private:
    Guess doDetect(const Byte* first, const Byte* last, std::ptrdiff_t* convertibleBytes) const override {
        const Candidate candidate = probe_({first, last});
        *convertibleBytes = candidate.count;
        return guessOf(*Encoder::findFactoryByName(candidate.name));
    }

    Probe& probe_;
};

constexpr std::string_view ARMENIAN = "ARMSCIIAutoDetect";

using Registry = std::vector<std::unique_ptr<EncodingDetector>>;
Registry& registry();

/// Asks all the other detectors, the Armenian one last: ARMSCII-8 has a character for nearly every byte, and so names
/// the text only when it explains more than every other answer, or all of it, as a Japanese answer does whose reading
/// does not look like Japanese text.
class UniversalDetector final : public EncodingDetector {
public:
    UniversalDetector() : EncodingDetector("UniversalAutoDetect") {}

private:
    Guess doDetect(const Byte* first, const Byte* last, std::ptrdiff_t* convertibleBytes) const override {
        std::vector<const EncodingDetector*> others;
        for (const auto& detector : registry()) {
            if (detector.get() != this)
                others.push_back(detector.get());
        }
        std::ranges::stable_partition(others, [](const EncodingDetector* d) { return d->name() != ARMENIAN; });
        Guess best = guessOf(Encoder::defaultEncoder().properties());
        *convertibleBytes = 0;
        const std::ptrdiff_t all = last - first;
        const auto settles = [&](const Guess& guess, std::ptrdiff_t count) {
            const auto reading = japaneseReadingOf(guess.second);
            return count == all && (!reading || looksJapanese({first, last}, *reading));
        };
        bool settled = settles(best, 0);
        for (const EncodingDetector* detector : others) {
            if (settled)
                break;
            std::ptrdiff_t count;
            Guess guess = detector->detect(first, last, &count);
            if (count > *convertibleBytes || (count == all && detector->name() == ARMENIAN)) {
                best = std::move(guess);
                *convertibleBytes = count;
                settled = settles(best, count);
            }
        }
        return best;
    }
};

Registry& registry() {
    static Registry detectors = [] {
        Registry builtIn;
        builtIn.push_back(std::make_unique<UniversalDetector>());
        builtIn.push_back(std::make_unique<ProbingDetector>(std::string(ARMENIAN), probeArmenian));
        builtIn.push_back(std::make_unique<ProbingDetector>("JISAutoDetect", probeJapanese));
        builtIn.push_back(std::make_unique<ProbingDetector>("UnicodeAutoDetect", probeUnicode));
        return builtIn;
    }();
    return detectors;
}

} // namespace

EncodingDetector::Guess EncodingDetector::detect(const Byte* first, const Byte* last,
                                                 std::ptrdiff_t* convertibleBytes) const {
    if (!first || !last)
        throw NullPointerException("first or last");
    if (first > last)
        throw std::invalid_argument("first > last");
    std::ptrdiff_t unwanted;
    return doDetect(first, last, convertibleBytes ? convertibleBytes : &unwanted);
}

void EncodingDetector::addDetector(std::unique_ptr<EncodingDetector> newDetector) {
    if (!newDetector)
        throw NullPointerException("newDetector");
    registry().push_back(std::move(newDetector));
}

EncodingDetector* EncodingDetector::findByName(std::string_view name) {
    for (const auto& detector : registry()) {
        if (compareEncodingNames(detector->name(), name) == 0)
            return detector.get();
    }
    return nullptr;
}

void EncodingDetector::availableNames(std::vector<std::string>& names) {
    for (const auto& detector : registry())
        names.push_back(detector->name());
}

} // namespace tessaline::encoding
