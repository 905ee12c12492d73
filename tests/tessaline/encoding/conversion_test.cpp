/*
 * Converts between UTF-16 text and bytes in the registered encodings and checks output, result and
 * the amount of input left unread. A table gives exact outcomes for chosen texts, round trips
 * cover what each encoding can represent, and random input looks for dependence on buffer ends.
 * The common rule is that cutting input or output into small buffers must not change the outcome,
 * so most tests repeat a conversion with different sizes. The random tests use fixed seeds, so a
 * failure comes back on the next run.
 */
#include "tessaline/encoding/encoding_detector.hpp"
#include "tessaline/text/utf16.hpp"
#include "tests/tessaline/encoding/conversions.hpp"

#include <random>

namespace tessaline::encoding::test {
namespace {

using namespace std::string_view_literals;

constexpr auto STOP = Encoder::DONT_SUBSTITUTE;
constexpr auto REPLACE = Encoder::REPLACE_UNMAPPABLE_CHARACTERS;
constexpr auto SKIP = Encoder::IGNORE_UNMAPPABLE_CHARACTERS;
constexpr auto UNMAPPABLE = Encoder::UNMAPPABLE_CHARACTER;
constexpr auto MALFORMED = Encoder::MALFORMED_INPUT;

// The values are bits, tested with `&`. `BOTH_WITH_MARK` is 7, which includes `ENCODES` and
// `DECODES`, so a marked case runs both ways; its extra bit is recognised only by comparing the
// whole value.
enum Way { ENCODES = 1, DECODES = 2, BOTH = 3, BOTH_WITH_MARK = 7 };

struct Case {
    const char* encoding;
    Way way;
    StringView text;
    // For a case with a mark these bytes include the mark while `text` leaves it out. Thus the
    // text U+FEFF z in UTF-8 stands for EF BB BF twice and then z: the first is the mark, the
    // second a character of the text.
    std::string_view bytes;
    // `REPLACE` puts in a substitute that depends on the encoding: for Ā, ISO-8859-1 writes 1A and
    // windows-1251 a question mark. `SKIP` writes nothing for it, and `STOP` ends the conversion
    // there.
    Encoder::SubstitutionPolicy policy = STOP;
    Encoder::Result result = Encoder::COMPLETED;
    // Counted in UTF-16 units when encoding and in bytes when decoding. In the text a, DE00, z the
    // lone surrogate stops the encoder even under `REPLACE`, and with the z it makes 2.
    std::size_t unread = 0;
};

// Several rows depend on state kept between calls. In Shift_JIS-2004, か followed by U+309A becomes
// the single pair 82 F5, but か alone becomes 82 A9, so the encoder cannot write か before it knows
// what follows. The ISO-2022-JP rows expect an escape only where the character set changes, and a
// return to ASCII at the end of the text. Bytes that contain zeros need the `sv` suffix, since a
// plain literal would end at the first zero.
const Case CASES[] = {
    {"UTF-8", BOTH, L"aéあ\xD83D\xDE00\xFEFF", "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80\xEF\xBB\xBF"},
    {"UTF-8", BOTH_WITH_MARK, L"\xFEFFz", "\xEF\xBB\xBF\xEF\xBB\xBFz"},
    {"UTF-8", ENCODES, L"a\xDE00z", "a", REPLACE, MALFORMED, 2},
    {"UTF-8", ENCODES, L"a\xD83Dz", "a", REPLACE, MALFORMED, 2},
    {"UTF-8", ENCODES, L"a\xD83D", "a", REPLACE, MALFORMED, 1},
    {"UTF-8", DECODES, L"a", "a\xE3\x81", REPLACE, MALFORMED, 2},
    {"UTF-8", DECODES, L"", "\xC0\x80", REPLACE, MALFORMED, 2},
    {"UTF-8", DECODES, L"", "\xE0\x9F\xBF", STOP, MALFORMED, 3},
    {"UTF-8", DECODES, L"", "\xED\xA0\x80", STOP, MALFORMED, 3},
    {"UTF-8", DECODES, L"", "\xE3\x81z", STOP, MALFORMED, 3},
    {"UTF-8", DECODES, L"", "\xF0\x8F\xBF\xBF", STOP, MALFORMED, 4},
    {"UTF-8", DECODES, L"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF\xF4\x90\x80\x80", STOP, MALFORMED, 4},
    {"UTF-16LE", BOTH_WITH_MARK, L"A\xD83D", "\xFF\xFE\x41\0\x3D\xD8"sv},
    {"UTF-16LE", BOTH_WITH_MARK, L"", "\xFF\xFE"},
    {"UTF-16BE", BOTH_WITH_MARK, L"A", "\xFE\xFF\0A"sv},
    {"UTF-16BE", DECODES, L"A", "\0AB"sv, REPLACE, UNMAPPABLE, 1},
    {"UTF-32BE", BOTH_WITH_MARK, L"A", "\0\0\xFE\xFF\0\0\0A"sv},
    {"UTF-32LE", BOTH_WITH_MARK, L"\xD83D\xDE00", "\xFF\xFE\0\0\0\xF6\x01\0"sv},
    {"UTF-32LE", ENCODES, L"\xD83D", "", REPLACE, MALFORMED, 1},
    {"UTF-32BE", DECODES, L"\xFFFD\xFFFD", "\0\x11\0\0\0\0\xD8\0"sv, REPLACE},
    {"UTF-32BE", DECODES, L"", "\0\0\xD8\0"sv, STOP, UNMAPPABLE, 4},
    {"UTF-32BE", DECODES, L"A", "\0\0\0A\0\0"sv, REPLACE, MALFORMED, 2},
    {"UTF-7", BOTH, L"A+é", "A+-+AOk-"},
    {"UTF-7", BOTH, L"a-b 日本語日本+!\n", "a-b +ZeVnLIqeZeVnLA-+-+ACE-\n"},
    {"UTF-7", DECODES, L"é.é é", "+AOk.+AOk +AOk"},
    {"UTF-7", DECODES, L"", "+AOkA-", REPLACE, MALFORMED, 5},
    {"UTF-7", DECODES, L"a", "a+", REPLACE, MALFORMED, 1},
    {"UTF-5", BOTH, L"A\n\xD83D\xDE00\xDBFF\xDFFF", "K1QHF600H0FFFF"},
    {"UTF-5", DECODES, L"A", "H00000041K1", SKIP},
    {"UTF-5", DECODES, L"A", "K1a", REPLACE, MALFORMED, 1},

    {"US-ASCII", DECODES, L"a", "a\x80z", STOP, UNMAPPABLE, 2},
    {"US-ASCII", DECODES, L"a\xFFFDz", "a\x80z", REPLACE},
    {"ISO-8859-1", ENCODES, L"éĀz", "\xE9\x1Az", REPLACE},
    {"ISO-8859-6", BOTH, L"\xFFFD", "\xFF", REPLACE},
    {"windows-1251", BOTH, L"€Б\x98\0"sv, "\x88\xC1\x98\0"sv},
    {"windows-1251", ENCODES, L"Āz", "?z", REPLACE},
    {"windows-1251", ENCODES, L"Āz", "z", SKIP},
    {"IBM808", BOTH, L"\x1A\x1C€", "\x7F\x1A\xFD"},
    {"IBM1046", DECODES, L"×", "\x83\x81", SKIP},
    {"IBM1164", BOTH, L"\tA€", "\x05\xC1\x9F"},
    {"I.S. 434", BOTH, L"\xA0£§©\x1680\x169F", "\xA0\xA3\xA7\xA9\xE0\xFF"},
    {"I.S. 434", DECODES, L"©", "\xA1\xA9\xAA\xDF", SKIP},

    {"Shift_JIS", BOTH, L"あｱ\\＼熙", "\x82\xA0\xB1\\\x81\x5F\xEA\xA4"},
    {"Shift_JIS", ENCODES, L"～\xD83D\xDE00z", "??z", REPLACE},
    {"Shift_JIS", DECODES, L"\xFFFD\xFFFD\xFFFD", "\x87\x40\xF0\x40\xFF\xFC", REPLACE},
    {"Shift_JIS", DECODES, L"", "\xA0z", REPLACE, MALFORMED, 2},
    {"Shift_JIS", DECODES, L"", "\x82\x7F", REPLACE, MALFORMED, 2},
    {"Shift_JIS", DECODES, L"a", "a\x82", REPLACE, MALFORMED, 1},
    {"Shift_JIS-2004", BOTH, L"か\x309A\xD840\xDC89①か", "\x82\xF5\xF0\x40\x87\x40\x82\xA9"},
    {"Shift_JIS-2004", BOTH, L"˩˥ ˩\x200C˥\x200C˩ ˥", "\x86\x85 \x86\x84\x86\x80\x86\x84 \x86\x80"},
    {"Shift_JIS-2004", BOTH, L"˩˥˩ ˩\x200C˥˩", "\x86\x85\x86\x84 \x86\x84\x86\x86"},
    {"Shift_JIS-2004", ENCODES, L"˩\x200Cz", "\x86\x84", STOP, UNMAPPABLE, 2},
    {"Shift_JIS-2004", DECODES, L"?", "\xA0", REPLACE},
    {"EUC-JP", BOTH, L"あｱé", "\xA4\xA2\x8E\xB1\x8F\xAB\xB1"},
    {"EUC-JP", DECODES, L"\xFFFD", "\x8E\xE0\x8F\xAB", REPLACE, MALFORMED, 2},
    {"EUC-JIS-2004", BOTH, L"æ\x300\xD869\xDEB2æ", "\xAB\xC4\x8F\xFE\xF6\xA9\xDC"},
    {"ISO-2022-JP", BOTH, L"aああb¥あ", "a\x1B$B$\"$\"\x1B(Bb\x1B(J\\\x1B$B$\"\x1B(B"},
    {"ISO-2022-JP", ENCODES, L"あé\x1B", "\x1B$B$\"\x1B(B\x1A\x1A", REPLACE},
    {"ISO-2022-JP", DECODES, L"あ あ\n$\"", "\x1B$@$\" $\"\n$\""},
    {"ISO-2022-JP", DECODES, L"", "\x1B$(D+1", REPLACE, MALFORMED, 6},
    {"ISO-2022-JP", DECODES, L"a", "a\x1B$", REPLACE, MALFORMED, 2},
    {"ISO-2022-JP-2", BOTH, L"é가", "\x1B$(D+1\x1B$(C0!\x1B(B"},
    {"ISO-2022-JP-2", BOTH, L"\xA0«\n«ͺ", "\x1B.A\x1BN \x1BN+\n\x1B.A\x1BN+\x1B.F\x1BN*"},
    {"ISO-2022-JP-2", ENCODES, L"갂\x85\xFFFD", "\x1A\x1A\x1A", REPLACE},
    {"ISO-2022-JP-2", DECODES, L"é\n", "\x1B.A\x1BNi\n\x1BNi", REPLACE, MALFORMED, 3},
    {"ISO-2022-JP-2", DECODES, L"", "\x1B$A0!", REPLACE, MALFORMED, 5},
    {"ISO-2022-JP-2004", BOTH, L"あか\x309A\xD840\xDC89", "\x1B$(Q$\"$w\x1B$(P!!\x1B(B"},
    {"ISO-2022-JP-2004-Strict", BOTH, L"あ嘘①", "\x1B$B$\"\x1B$(Q13-!\x1B(B"},
    {"ISO-2022-JP-2004-Compatible", BOTH, L"あ嘘①", "\x1B$B$\"13\x1B$(Q-!\x1B(B"},

    {"UHC", BOTH, L"가갂\xE000\xE0BB", "\xB0\xA1\x81\x41\xC9\xA1\xFE\xFE"},
    {"UHC", DECODES, L"\xFFFD", "\xFF\xFF\xB0", REPLACE, MALFORMED, 1},
    {"EUC-KR", ENCODES, L"가갂", "\xB0\xA1\x1A", REPLACE},
    {"EUC-KR", DECODES, L"", "\x81\x41", REPLACE, MALFORMED, 2},
    {"ISO-2022-KR", BOTH, L"a가b가", "\x1B$)Ca\x0E\x30!\x0F\x62\x0E\x30!"},
    {"ISO-2022-KR", ENCODES, L"가갂가\x0F", "\x1B$)C\x0E\x30!\x0F\x1A\x0E\x30!\x0F\x1A", REPLACE},
    {"ISO-2022-KR", DECODES, L"가xy", "\x1B$)C\x0E\x30!\x1B$)Cxy"},
    {"ISO-2022-KR", DECODES, L"", "\x1B$)D", REPLACE, MALFORMED, 4},

    {"ARMSCII-8", BOTH, L"(a)ԱաՃճֆ՞\x7F", "\xA5\x61\xA4\xB2\xB3\xD6\xD7\xFD\xB1\x7F"},
    {"ARMSCII-8", ENCODES, L"\xFB13\x587\xFFFD", "\xD9\xDD\xBB\xF5\x1A", REPLACE},
    {"ARMSCII-7", ENCODES, L"Ա a.", "2 \x1A)", REPLACE},
    {"ARMSCII-7", DECODES, L"§՚", "\"~\x80", STOP, UNMAPPABLE, 1},
    {"ARMSCII-8A", BOTH, L"ԱՈ։-—*+/0»…", "\x80\xE0:_-*+/0\xAF\xDE"},
    {"ARMSCII-8A", ENCODES, L":", "", STOP, UNMAPPABLE, 1},

    {"VIQR", BOTH, L"Việt ẠẮĐ đỶố Â", "Vie^.t A.A('DD ddY?o^' A^"},
    {"VIQR", BOTH, L"a. â? á? b. â( \\L add dđ đd", R"(a\. a^\? a'? b. a^( \\L ad\d d\dd ddd)"},
    {"VIQR", ENCODES, L"a\x14.", "a\\.", SKIP},
    {"VIQR", ENCODES, L"a\x14.", "a\x1A.", REPLACE},
    {"VIQR", DECODES, L"a'á a'a' áĐĐ\\", R"(\Ma'\a' \la'\a' \Va'dDDd\)"},
    {"VIQR", DECODES, L"b", "b\x80", REPLACE, UNMAPPABLE, 1},
};

TEST(Conversion, GivesTheSameOutcomeAtEveryBufferSize) {
    // Each case runs with all 100 pairs of these sizes. Sizes below the length of a character or
    // an escape force it to be split between calls, while 100 is more than any row needs.
    const std::size_t sizes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 100};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.encoding);
        const bool mark = c.way == BOTH_WITH_MARK;
        for (const std::size_t inputSize : sizes) {
            for (const std::size_t outputSize : sizes) {
                if (c.way & ENCODES) {
                    ASSERT_EQ(encode(c.encoding, c.text, {c.policy, mark, inputSize, outputSize}),
                              Outcome(std::string(c.bytes), c.result, c.unread, mark));
                }
                if (c.way & DECODES) {
                    // The option is the opposite of the mark expected in the outcome, so a decoder
                    // that merely left it as it was would fail.
                    ASSERT_EQ(decode(c.encoding, c.bytes, {c.policy, !mark, inputSize, outputSize}),
                              Outcome(String(c.text), c.result, c.unread, mark));
                }
            }
        }
    }
}

TEST(Conversion, FindsTheEndOfAnAsciiRunWhereverItLies) {
    // U+0100 and U+8000 have a low byte of zero, so a search for non-ASCII units that looked at
    // low bytes alone would pass over them. U+0080 is the first value past ASCII, next to the 7F
    // that fills the run.
    const std::pair<const Char*, const char*> others[] = {{L"\x80", "\xC2\x80"}, {L"Ā", "Ā"}, {L"耀", "耀"}};
    for (const auto& [unit, sequence] : others) {
        // The lengths 0 to 39 put the first other character at every offset within blocks of 8, 16
        // or 32. An output size of 31 keeps the ends of the buffers from falling in step with such
        // blocks.
        for (std::size_t length = 0; length < 40; ++length) {
            const String text = String(length, 0x7F) + unit + String(20, 'z');
            const std::string bytes = std::string(length, 0x7F) + sequence + std::string(20, 'z');
            EXPECT_EQ(encode("UTF-8", text, {.outputSize = 31}).output, bytes);
            EXPECT_EQ(decode("UTF-8", bytes, {.outputSize = 31}).output, text);
        }
    }
}

TEST(Conversion, EveryEncodingReadsBackWhatItWrites) {
    std::mt19937 random(1);
    for (const EncoderFactory* factory : Encoder::factoryRegistry()) {
        const std::string name = factory->name();
        SCOPED_TRACE(name);
        const std::vector<CodePoint> repertoire =
            repertoireOf(name, factory->maximumNativeBytes() > 1 ? 0x2A700 : 0x10000);
        // This also keeps the modulus below from being zero.
        ASSERT_GE(repertoire.size(), 127u);
        // A character that came back as another one would break the order.
        EXPECT_EQ(std::ranges::adjacent_find(repertoire, std::greater_equal()), repertoire.end());

        String text;
        // The shift applies to `i % 12`, so the bound runs through 128, 256 and so on up to
        // 262144, cut to the size of the repertoire. With 300 characters it is 128, 256 and then
        // 300 ten times. As the repertoire is in ascending order, low characters come up often
        // among distant ones, which makes encodings with several character sets switch between
        // them.
        for (int i = 0; i < 3000; ++i)
            text::utf16::append(text, repertoire[random() % std::min(repertoire.size(), std::size_t{128} << i % 12)]);
        const std::string bytes = encode(name, text).output;
        // A buffer of this many bytes is therefore enough for the whole output.
        EXPECT_LE(bytes.size(), text.size() * factory->maximumNativeBytes());
        EXPECT_EQ(encode(name, text, {STOP, false, 5, 11}).output, bytes);
        EXPECT_EQ(decode(name, bytes, {STOP, false, 7, 5}), Outcome(text));
    }
}

TEST(Conversion, RandomInputStaysInsideTheBuffersAndIgnoresWhereTheyEnd) {
    // Escape sequences and fragments of them lead the decoders into states that bytes drawn singly
    // would seldom reach.
    const std::string_view bytePieces[] = {
        "\x1B$B", "\x1B$(Q", "\x1B$(P", "\x1B$(C", "\x1B.F", "\x1BN", "\x1B$)C",  "\x0E",   "\x0F", "+",
        "AOk",    "-",       "\\",      "a^",      "K1",     "\x8F",  "\xFF\xFE", "\0\0"sv, "あ",   "\xEF\xBB\xBF"};
    // Units are drawn one at a time, so the two halves of the surrogate pair at the end often
    // arrive alone or in the wrong order.
    const StringView units = L"a.d\\+\n\x1B\x0F«あか\x309A˩˥\x200C가\x587\xD840\xDC89\xFEFF";
    std::vector<std::string> detectors;
    EncodingDetector::availableNames(detectors);
    std::mt19937 random(2);
    for (const EncoderFactory* factory : Encoder::factoryRegistry()) {
        const std::string name = factory->name();
        for (int round = factory->maximumNativeBytes() > 1 ? 400 : 20; round > 0; --round) {
            std::string bytes;
            String text;
            // At least one piece is added each time and none is empty, so the input is never
            // empty. In odd rounds the single bytes stay below 80, because a high byte can end a
            // conversion early in a 7-bit encoding.
            for (int length = 1 + random() % 24; length > 0; --length) {
                if (random() % 2)
                    bytes += bytePieces[random() % std::size(bytePieces)];
                else
                    bytes += static_cast<char>(random() % (round % 2 ? 0x80 : 0x100));
                text += random() % 4 ? units[random() % units.size()] : static_cast<Char>(random() % 0x10000);
            }
            const auto policy = static_cast<Encoder::SubstitutionPolicy>(round % 3);
            // The two draws happen in the order written, which a braced list guarantees and
            // function arguments would not. The sizes are 1 to 5 for input and 1 to 20 for output,
            // compared below with a run at the default sizes.
            const Options pieces{policy, false, 1 + random() % 5, 1 + random() % 20};
            ASSERT_EQ(decode(name, bytes, pieces), decode(name, bytes, {policy})) << name;
            ASSERT_EQ(encode(name, text, pieces), encode(name, text, {policy})) << name;

            // A block exactly as long as the input lets a memory checker notice a read past its
            // end. The string itself has a terminating zero there, which would hide a read one
            // byte too far.
            const std::vector<Byte> exact(bytes.begin(), bytes.end());
            // Starts out of range, so a detector that never sets the count fails the check below.
            std::ptrdiff_t count = -1;
            const auto guess = EncodingDetector::findByName(detectors[random() % detectors.size()])
                                   ->detect(exact.data(), exact.data() + exact.size(), &count);
            ASSERT_TRUE(Encoder::isSupported(guess.second) && count >= 0 && count <= std::ssize(exact));
        }
    }
}

} // namespace
} // namespace tessaline::encoding::test
