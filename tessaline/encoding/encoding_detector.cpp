#include "tessaline/encoding/encoding_detector.hpp"

#include "tessaline/common/exceptions.hpp"
#include "tessaline/encoding/encoder.hpp"
#include "tessaline/encoding/japanese_character_sets.hpp"

#include <algorithm>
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

/// ARMSCII-7 is never answered: seven-bit text is well-formed UTF-8.
Candidate probeArmenian(Bytes bytes) {
    if (const Candidate unicode = probeUnicode(bytes); unicode.count == bytes.size())
        return unicode;
    const auto lengthWithout = [&](Byte lowest, Byte highest) -> std::size_t {
        return std::ranges::find_if(bytes, [&](Byte b) { return b >= lowest && b <= highest; }) - bytes.begin();
    };
    const std::size_t count8 = lengthWithout(0x80, 0x9F), count8A = lengthWithout(0xB0, 0xDB);
    if (count8 < bytes.size() && count8A == bytes.size())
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

Candidate probeShiftJIS(Bytes bytes) {
    bool x0213 = false;
    const std::size_t count = acceptedLength(bytes, [&](Bytes rest) {
        if (jis::isKatakanaByte(rest[0]))
            return 1;
        if (rest[0] == 0x80 || rest[0] == 0xA0 || rest[0] > 0xFC)
            return 0;
        if (rest.size() < 2)
            return 2;
        if (!jis::isShiftJISTrail(rest[1]))
            return 0;
        const auto [row, cell, plane2] = jis::fromShiftJIS(rest[0], rest[1]);
        x0213 |= plane2;
        return plane2 || acceptsInPlane1(row, cell, x0213) ? 2 : 0;
    });
    return {x0213 ? "Shift_JIS-2004" : "Shift_JIS", count};
}

Candidate probeEUCJP(Bytes bytes) {
    bool x0213 = false;
    const std::size_t count = acceptedLength(bytes, [&](Bytes rest) {
        if (rest[0] == jis::EUC_KATAKANA_PREFIX)
            return rest.size() < 2 || (rest[1] >= 0xA0 && rest[1] <= 0xE0) ? 2 : 0;
        if (rest[0] == jis::EUC_PLANE_2_PREFIX) {
            if (rest.size() < 3)
                return 3;
            const unsigned row = rest[1] - 0x80, cell = rest[2] - 0x80;
            const CodePoint entry = x0213 ? jis::X_0213_PLANE_2.at(row, cell) : jis::X_0212.at(row, cell);
            return entry != REPLACEMENT_CHARACTER ? 3 : 0;
        }
        if (rest[0] < 0xA1 || rest[0] > 0xFE)
            return 0;
        return rest.size() < 2 || acceptsInPlane1(rest[0] - 0x80, rest[1] - 0x80, x0213) ? 2 : 0;
    });
    return {x0213 ? "EUC-JIS-2004" : "EUC-JP", count};
}

/// ISO-2022-JP needs no probe: all that it could explain is seven-bit, and so a tie with UTF-8.
Candidate probeJapanese(Bytes bytes) {
    return better(better(probeUnicode(bytes), probeShiftJIS(bytes)), probeEUCJP(bytes));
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

using Registry = std::vector<std::unique_ptr<EncodingDetector>>;
Registry& registry();

/// Asks all the other detectors.
class UniversalDetector final : public EncodingDetector {
public:
    UniversalDetector() : EncodingDetector("UniversalAutoDetect") {}

private:
    Guess doDetect(const Byte* first, const Byte* last, std::ptrdiff_t* convertibleBytes) const override {
        Guess best = guessOf(Encoder::defaultEncoder().properties());
        *convertibleBytes = 0;
        for (const auto& detector : registry()) {
            if (detector.get() == this || *convertibleBytes == last - first)
                continue;
            std::ptrdiff_t count;
            Guess guess = detector->detect(first, last, &count);
            if (count > *convertibleBytes) {
                best = std::move(guess);
                *convertibleBytes = count;
            }
        }
        return best;
    }
};

Registry& registry() {
    static Registry detectors = [] {
        Registry builtIn;
        builtIn.push_back(std::make_unique<UniversalDetector>());
        builtIn.push_back(std::make_unique<ProbingDetector>("ARMSCIIAutoDetect", probeArmenian));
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
