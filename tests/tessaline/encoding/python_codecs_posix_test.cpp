/*
 * Compares the encoders with Python's codecs, character by character and in both directions. For
 * each pair in peers(), askPython() runs SCRIPT and collects the bytes Python writes, and
 * repertoireOf() adds the characters our encoder can write. Those on which the two disagree are
 * gathered in code point order and must equal the recorded list, so a difference that disappears
 * fails just like a new one. It needs popen() and an interpreter at /usr/bin/python3.
 */
#include "tests/tessaline/encoding/conversions.hpp"

#include <cstdio>
#include <map>

namespace tessaline::encoding::test {
namespace {

/// Prints each character below a limit that survives a round trip through a codec: code point, length, bytes. Leaves
/// out Python's extensions: syllables spelt in jamo in EUC-KR, and JIS X 0212 in EUC-JIS-2004.
constexpr const char* SCRIPT = R"(
import codecs, sys
codec = codecs.lookup(sys.argv[1])
for c in range(int(sys.argv[2])):
    data = codec.encode(chr(c), "ignore")[0]
    if codec.name == "euc_kr" and len(data) > 2:
        continue
    if codec.name == "euc_jis_2004" and len(data) == 3 and data == chr(c).encode("euc_jp", "ignore"):
        continue
    if data and codec.decode(data, "ignore")[0] == chr(c):
        sys.stdout.buffer.write(b"%d %d:%s" % (c, len(data), data))
)";

std::map<CodePoint, std::string> askPython(const std::string& codec, CodePoint limit) {
    // The shell receives the script between single quotes, so SCRIPT must not contain one.
    const std::string command =
        std::string("/usr/bin/python3 -IS -c '") + SCRIPT + "' " + codec + ' ' + std::to_string(limit);
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::map<CodePoint, std::string> codes;
    // Records follow each other without a separator, and the length tells data from the next
    // number. The digits 5 and 6 arrive as "53 1:554 1:6": one byte of data, then code point 54.
    for (unsigned c, length; std::fscanf(pipe.get(), "%u %u:", &c, &length) == 2;) {
        std::string& bytes = codes[c];
        bytes.resize(length);
        // Shortens the string to what arrived, should the output end inside a record.
        bytes.resize(std::fread(bytes.data(), 1, length, pipe.get()));
    }
    // If Python or the codec is unavailable the map stays empty, which the caller detects by its
    // size.
    return codes;
}

struct Peer {
    std::string encoding;
    std::string codec;
    // Exclusive, and applied to both sides. It has to lie above every character listed in the
    // differences.
    CodePoint limit = 0x2700;
    /// The characters that the two write differently, or that only one of them writes.
    String differences = {};
    /// False where Python chooses other escapes, so that only our reading of its bytes can be compared.
    bool writesTheSame = true;
};

// Includes both ends. The last character must be below the largest Char, or the counter would wrap
// and the loop never end.
String range(Char first, Char last) {
    String characters;
    for (Char c = first; c <= last; ++c)
        characters += c;
    return characters;
}

std::vector<Peer> peers() {
    const String userDefined = range(0xE000, 0xE0BB);
    // Differences must be listed in ascending code point order, because they are compared with a
    // string built by walking a map.
    std::vector<Peer> peers = {
        {"US-ASCII", "ascii"},
        {"KOI8-R", "koi8_r"},
        {"KOI8-U", "koi8_u", 0x2700, L"Ўў╝╬"},
        {"TIS-620", "tis_620"},
        {"windows-874", "cp874", 0x2700, range(0x81, 0x84) + range(0x86, 0x90) + range(0x98, 0x9F)},
        {"windows-1251", "cp1251", 0x2700, L"\x98"},
        {"windows-1253", "cp1253", 0x2700, L"\x81\x88\x8A\x8C\x8D\x8E\x8F\x90\x98\x9A\x9C\x9D\x9E\x9F"},
        {"windows-1255", "cp1255", 0x2700, L"\x81\x8A\x8C\x8D\x8E\x8F\x90\x9A\x9C\x9D\x9E\x9F\x5BA"},
        {"windows-1256", "cp1256"},
        {"windows-1258", "cp1258", 0x2700, L"\x81\x8A\x8D\x8E\x8F\x90\x9A\x9D\x9E"},
        {"IBM737", "cp737", 0x2700, L"\x1A\x1C\x7F"},
        {"IBM864", "cp864", 0xFF00, L"\x1A\x1C%\x7F\x651\x66A\x200B\xFE7C\xFEC1\xFEC3\xFEC5\xFEC7"},
        {"UTF-8", "utf_8"},
        {"UTF-16LE", "utf_16_le"},
        {"UTF-16BE", "utf_16_be"},
        {"UTF-32LE", "utf_32_le"},
        {"UTF-32BE", "utf_32_be"},
        {"UTF-7", "utf_7", 0x2700, L"", false},
        {"Shift_JIS", "shift_jis", 0x10000},
        {"Shift_JIS-2004", "shift_jis_2004", 0x2A700, L"\\~¥‾⦅⦆＼～｟｠"},
        {"EUC-JP", "euc_jp", 0x10000},
        {"EUC-JIS-2004", "euc_jis_2004", 0x2A700, L"⦅⦆｟｠"},
        {"ISO-2022-JP", "iso2022_jp", 0x10000},
        {"ISO-2022-JP-1", "iso2022_jp_1", 0x10000},
        {"ISO-2022-JP-2004-Compatible", "iso2022_jp_2004", 0x2A700, L"¥‾⦅⦆～｟｠"},
        {"UHC", "cp949", 0x10000, userDefined},
        {"EUC-KR", "euc_kr", 0x10000, L"\x3164" + userDefined},
        {"ISO-2022-KR", "iso2022_kr", 0x10000, userDefined, false},
    };
    // ISO 8859 has no part 12.
    for (const int part : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16})
        peers.push_back({"ISO-8859-" + std::to_string(part), "iso8859_" + std::to_string(part)});
    return peers;
}

TEST(PythonCodecs, AgreeOnEveryCharacterButTheKnownDifferences) {
    for (const Peer& peer : peers()) {
        SCOPED_TRACE(peer.encoding);
        std::map<CodePoint, std::string> codes = askPython(peer.codec, peer.limit);
        ASSERT_GE(codes.size(), 127u);
        // Leaves Python's bytes untouched and gives characters that only our encoder writes an
        // empty entry. That entry decodes to nothing, so the loop below reports the character.
        for (const CodePoint c : repertoireOf(peer.encoding, peer.limit))
            codes.try_emplace(c);

        const auto encoder = Encoder::createByName(peer.encoding);
        String differences;
        for (const auto& [c, bytes] : codes) {
            String character;
            // A character above U+FFFF becomes two units, so it is handled as a string.
            text::utf16::append(character, c);
            if (encoder->toUnicode(bytes) != character ||
                (peer.writesTheSame && encoder->fromUnicode(character) != bytes))
                differences += character;
        }
        EXPECT_EQ(differences, peer.differences);
    }
}

} // namespace
} // namespace tessaline::encoding::test
