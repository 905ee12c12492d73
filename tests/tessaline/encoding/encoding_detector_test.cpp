/*
 * Runs the encoding detectors over bytes whose right answer is known, and checks both the encoding
 * named and how many leading bytes it explains. The helper detect() fetches a detector and returns
 * both values; decode() reads bytes back with the named encoding, so that an answer can be checked
 * against the encoder itself. Fixed tables pin down ties, cut characters and invalid bytes, while
 * longer samples and generated words, written by fileOf() or stored as bytes, show how the
 * detectors fare on realistic Japanese and Armenian text. The last test covers the list of
 * detectors and the argument checks.
 */
#include "tessaline/encoding/encoding_detector.hpp"

#include "tessaline/common/exceptions.hpp"
#include "tessaline/encoding/encoder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace tessaline::encoding {
namespace {

using namespace std::string_view_literals;

struct Detection {
    std::string encoding;
    std::ptrdiff_t count;
};

// The name must belong to a registered detector, because findByName() answers null for others and
// the result is used at once.
Detection detect(const std::string& detector, std::string_view bytes) {
    const auto* first = reinterpret_cast<const Byte*>(bytes.data());
    // No expected count is negative, so a detector that leaves the count unset shows up as -1.
    std::ptrdiff_t count = -1;
    // The pair holds the encoding's number first and its name second; the tests compare names,
    // apart from one check of the number in the last test.
    std::string encoding = EncodingDetector::findByName(detector)->detect(first, first + bytes.size(), &count).second;
    return {std::move(encoding), count};
}

/// What the encoding reads from the bytes, or nothing if it cannot read them all. A character that the end cuts stays
/// unread, as a detector counts it explained.
std::optional<String> decode(std::string_view encoding, std::string_view bytes) {
    const auto decoder = Encoder::createByName(encoding);
    // END_OF_BUFFER is left out on purpose: without it the decoder takes a cut character as one to
    // be continued and still reports COMPLETED. With it, bytes such as E3 81 at the end would turn
    // a correct answer into nullopt.
    decoder->setFlags(Encoder::BEGINNING_OF_BUFFER);
    // One unit for each byte, plus the minimum that the encoder asks for. If the room ran out, the
    // result would not be COMPLETED and readable bytes would pass for unreadable ones.
    std::vector<Char> text(bytes.size() + Encoder::MINIMUM_OUTPUT_SIZE);
    Char* end;
    const auto* first = reinterpret_cast<const Byte*>(bytes.data());
    const Byte* next;
    if (decoder->toUnicode(text.data(), text.data() + text.size(), end, first, first + bytes.size(), next) !=
        Encoder::COMPLETED)
        return std::nullopt;
    // An empty string is a successful reading of no characters, distinct from nullopt. Callers
    // that need text must check its length as well.
    return String(text.data(), end);
}

TEST(EncodingDetector, NamesTheEncodingThatExplainsTheMostBytes) {
    // The count runs from the start up to the first byte the answer cannot explain. For "aあ"
    // followed by 82 A0 it is 1 + 3 = 4, since 82 cannot begin a UTF-8 character; followed by E3
    // 81 it is 6, since those two may begin one that the end cuts. ED A0 would begin a surrogate,
    // so it adds nothing. After a byte order mark even the invalid FF is counted.
    const struct {
        std::string detector;
        // Inputs that contain zero bytes need the sv suffix. Without it the view would end at the
        // first zero, and "\0\0\xFE\xFF" would be tested as empty input.
        std::string_view bytes;
        const char* encoding;
        // In EUC-JP, 8E must be followed by a byte from A1 to DF, so B0 FE 8E E0 counts 2. In
        // Shift_JIS, 82 A0 B1 82 counts 4: a kana, a half-width katakana and a lead byte whose
        // second half may follow.
        std::ptrdiff_t count;
    } cases[] = {
        {"Unicode", "", "UTF-8", 0},
        {"Unicode", "\xEF\xBB\xBF\xFF", "UTF-8", 4},
        {"Unicode", "\xFF\xFE\x41\0"sv, "UTF-16LE", 4},
        {"Unicode", "\xFE\xFF", "UTF-16BE", 2},
        {"Unicode", "\xFF\xFE\0\0"sv, "UTF-32LE", 4},
        {"Unicode", "\0\0\xFE\xFF"sv, "UTF-32BE", 4},
        {"Unicode", "aあ\x82\xA0", "UTF-8", 4},
        {"Unicode", "aあ\xE3\x81", "UTF-8", 6},
        {"Unicode", "aあ\xED\xA0", "UTF-8", 4},
        {"ARMSCII", "Աա", "UTF-8", 4},
        {"ARMSCII", "\xB2\xB3\xF6", "ARMSCII-8", 3},
        {"ARMSCII", "\x85\xA5\xF6", "ARMSCII-8A", 3},
        {"ARMSCII", "\x85\xB5\xF6", "ARMSCII-8", 1},
        {"ARMSCII", "\x85\xDC", "ARMSCII-8", 1},
        {"ARMSCII", "\xB2\xA1\xB3", "ARMSCII-8", 1},
        {"ARMSCII", "\xA1\xB5\xF6", "ARMSCII-8A", 1},
        {"JIS", "\x1B$B$\"\x1B(B", "UTF-8", 8},
        {"JIS", "\x82\xA0\x82\xA2", "Shift_JIS", 4},
        {"JIS", "\x82\xA0\xB1\x82", "Shift_JIS", 4},
        {"JIS", "\x82\xA0\x1Bz", "Shift_JIS", 2},
        {"JIS", "\x82\xA0\x87\x40", "Shift_JIS-2004", 4},
        {"JIS", "\xA4\xA2\xA4\xA4", "EUC-JP", 4},
        {"JIS", "\xB1\xB2\xB3\x82\xA0", "Shift_JIS", 5},
        {"JIS", "\x82\xA0\xFC\xFC", "Shift_JIS", 2},
        {"JIS", "\xB0\xFE\x8E\xE0", "EUC-JP", 2},
        {"JIS", "\xB0\xFE\x8F\xB0\xA1\xAD\xA1", "EUC-JP", 5},
        {"JIS", "\xC6\xFC\n\x8E\xB1\x8F\xAB\xB1\x8F\xAB", "EUC-JP", 10},
        {"JIS", "\xC6\xFC\n\xAD\xA1\x8F\xA1\xA1\x8F\xB0\xA1", "EUC-JIS-2004", 8},
        {"Universal", "", "UTF-8", 0},
        {"Universal", "日本語", "UTF-8", 9},
        {"Universal", "\x82\xB1\x82\xF1", "Shift_JIS", 4},
        {"Universal", "\x1B$B$\"\x1B(B", "UTF-8", 8},
        {"Universal", "\xC6\xFC\xCB\xDC\xA4\xCE\xA1\xA3", "EUC-JP", 8},
        {"Universal", "\xB2\xB3", "Shift_JIS", 2},
        {"Universal", "\xB4\xB3\xF1\xBB\xF5 \xD2\xBB\xBD", "ARMSCII-8", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detector + " over " + testing::PrintToString(c.bytes));
        // The registered names are spelt like "JISAutoDetect", so this also relies on findByName()
        // ignoring case and hyphens.
        const auto [encoding, count] = detect(c.detector + "-auto-detect", c.bytes);
        EXPECT_EQ(encoding, c.encoding);
        EXPECT_EQ(count, c.count);
    }
}

TEST(EncodingDetector, CountsOnlyBytesThatItsAnswerCanRead) {
    // A byte order mark vouches for the whole text, and is left out here.
    const std::string_view cases[] = {
        "",
        "aあ\xE3\x81",
        "\x82\xA0\x82\xA2\xC0",
        "\x82\xA0\x87\x40\xFC\xFC",
        "\xB0\xFE\x8E\xE0",
        "\xB0\xFE\x8E\xA0",
        "\xB0\xFE\x8F\xB0\xA1\xAD\xA1",
        "\xC6\xFC\n\xAD\xA1\x8F\xA1\xA1\x8F\xB0\xA1",
        "\xC6\xFC\xCB\xDC\xB8\xEC\xA1\xA3",
        "\x85\xA5\xF6",
        "\x85\xB5\xF6",
        "\x85\xDC",
        "\xB2\xA1\xB3",
        "\xA1\xB5\xF6",
        "\xB4\xB3\xF1\xBB\xF5 \xD2\xBB\xBD\xFF",
    };
    // Taking the detectors from the registry runs each one over every input, including inputs that
    // suit none of its encodings, and covers a newly registered detector without a change here.
    std::vector<std::string> detectors;
    EncodingDetector::availableNames(detectors);
    for (const std::string_view bytes : cases) {
        for (const std::string& detector : detectors) {
            SCOPED_TRACE(detector + " over " + testing::PrintToString(bytes));
            const auto [encoding, count] = detect(detector, bytes);
            // What is tested is whether a reading exists, not its text, so a count of 0 passes
            // with an empty string. Where 85 DC is answered by ARMSCII-8 with a count of 1, just
            // the 85 has to be readable.
            EXPECT_TRUE(decode(encoding, bytes.substr(0, count))) << encoding << " over " << count << " bytes";
        }
    }
}

/// Each text as EUC-JP and as Shift_JIS. The last two hold half-width katakana.
const struct {
    StringView text;
    // A half-width katakana takes two bytes in EUC-JP, the first being 8E, but a single byte in
    // Shift_JIS: ﾃ is 8E C3 in one and C3 in the other. Both members must spell the text exactly,
    // since it is compared with what is read back.
    std::string_view eucJP, shiftJIS;
} JAPANESE[] = {
    {L"これは日本語の文章です。",
     "\xA4\xB3\xA4\xEC\xA4\xCF\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xCA\xB8\xBE\xCF\xA4\xC7\xA4\xB9\xA1\xA3",
     "\x82\xB1\x82\xEA\x82\xCD\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD\x82\xC5\x82\xB7\x81\x42"},
    {L"今日はいい天気ですね。",
     "\xBA\xA3\xC6\xFC\xA4\xCF\xA4\xA4\xA4\xA4\xC5\xB7\xB5\xA4\xA4\xC7\xA4\xB9\xA4\xCD\xA1\xA3",
     "\x8D\xA1\x93\xFA\x82\xCD\x82\xA2\x82\xA2\x93\x56\x8B\x43\x82\xC5\x82\xB7\x82\xCB\x81\x42"},
    {L"明日の会議は午後三時からです。",
     "\xCC\xC0\xC6\xFC\xA4\xCE\xB2\xF1\xB5\xC4\xA4\xCF\xB8\xE1\xB8\xE5\xBB\xB0\xBB\xFE\xA4\xAB\xA4\xE9\xA4\xC7\xA4"
     "\xB9\xA1\xA3",
     "\x96\xBE\x93\xFA\x82\xCC\x89\xEF\x8B\x63\x82\xCD\x8C\xDF\x8C\xE3\x8E\x4F\x8E\x9E\x82\xA9\x82\xE7\x82\xC5\x82"
     "\xB7\x81\x42"},
    {L"駅までの道を教えてください。",
     "\xB1\xD8\xA4\xDE\xA4\xC7\xA4\xCE\xC6\xBB\xA4\xF2\xB6\xB5\xA4\xA8\xA4\xC6\xA4\xAF\xA4\xC0\xA4\xB5\xA4\xA4\xA1"
     "\xA3",
     "\x89\x77\x82\xDC\x82\xC5\x82\xCC\x93\xB9\x82\xF0\x8B\xB3\x82\xA6\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
     "\x42"},
    {L"この本はとても面白かった。",
     "\xA4\xB3\xA4\xCE\xCB\xDC\xA4\xCF\xA4\xC8\xA4\xC6\xA4\xE2\xCC\xCC\xC7\xF2\xA4\xAB\xA4\xC3\xA4\xBF\xA1\xA3",
     "\x82\xB1\x82\xCC\x96\x7B\x82\xCD\x82\xC6\x82\xC4\x82\xE0\x96\xCA\x94\x92\x82\xA9\x82\xC1\x82\xBD\x81\x42"},
    {L"私は毎朝コーヒーを飲みます。",
     "\xBB\xE4\xA4\xCF\xCB\xE8\xC4\xAB\xA5\xB3\xA1\xBC\xA5\xD2\xA1\xBC\xA4\xF2\xB0\xFB\xA4\xDF\xA4\xDE\xA4\xB9\xA1"
     "\xA3",
     "\x8E\x84\x82\xCD\x96\x88\x92\xA9\x83\x52\x81\x5B\x83\x71\x81\x5B\x82\xF0\x88\xF9\x82\xDD\x82\xDC\x82\xB7\x81"
     "\x42"},
    {L"東京は日本の首都です。",
     "\xC5\xEC\xB5\xFE\xA4\xCF\xC6\xFC\xCB\xDC\xA4\xCE\xBC\xF3\xC5\xD4\xA4\xC7\xA4\xB9\xA1\xA3",
     "\x93\x8C\x8B\x9E\x82\xCD\x93\xFA\x96\x7B\x82\xCC\x8E\xF1\x93\x73\x82\xC5\x82\xB7\x81\x42"},
    {L"週末に友達と映画を見に行きました。",
     "\xBD\xB5\xCB\xF6\xA4\xCB\xCD\xA7\xC3\xA3\xA4\xC8\xB1\xC7\xB2\xE8\xA4\xF2\xB8\xAB\xA4\xCB\xB9\xD4\xA4\xAD\xA4"
     "\xDE\xA4\xB7\xA4\xBF\xA1\xA3",
     "\x8F\x54\x96\x96\x82\xC9\x97\x46\x92\x42\x82\xC6\x89\x66\x89\xE6\x82\xF0\x8C\xA9\x82\xC9\x8D\x73\x82\xAB\x82"
     "\xDC\x82\xB5\x82\xBD\x81\x42"},
    {L"電車が遅れて、会社に遅刻した。",
     "\xC5\xC5\xBC\xD6\xA4\xAC\xC3\xD9\xA4\xEC\xA4\xC6\xA1\xA2\xB2\xF1\xBC\xD2\xA4\xCB\xC3\xD9\xB9\xEF\xA4\xB7\xA4"
     "\xBF\xA1\xA3",
     "\x93\x64\x8E\xD4\x82\xAA\x92\x78\x82\xEA\x82\xC4\x81\x41\x89\xEF\x8E\xD0\x82\xC9\x92\x78\x8D\x8F\x82\xB5\x82"
     "\xBD\x81\x42"},
    {L"新しいパソコンを買いたいと思っています。",
     "\xBF\xB7\xA4\xB7\xA4\xA4\xA5\xD1\xA5\xBD\xA5\xB3\xA5\xF3\xA4\xF2\xC7\xE3\xA4\xA4\xA4\xBF\xA4\xA4\xA4\xC8\xBB"
     "\xD7\xA4\xC3\xA4\xC6\xA4\xA4\xA4\xDE\xA4\xB9\xA1\xA3",
     "\x90\x56\x82\xB5\x82\xA2\x83\x70\x83\x5C\x83\x52\x83\x93\x82\xF0\x94\x83\x82\xA2\x82\xBD\x82\xA2\x82\xC6\x8E"
     "\x76\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42"},
    {L"昨日の夜は雨が降っていました。",
     "\xBA\xF2\xC6\xFC\xA4\xCE\xCC\xEB\xA4\xCF\xB1\xAB\xA4\xAC\xB9\xDF\xA4\xC3\xA4\xC6\xA4\xA4\xA4\xDE\xA4\xB7\xA4"
     "\xBF\xA1\xA3",
     "\x8D\xF0\x93\xFA\x82\xCC\x96\xE9\x82\xCD\x89\x4A\x82\xAA\x8D\x7E\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB5\x82"
     "\xBD\x81\x42"},
    {L"ご飯を食べてから出かけましょう。",
     "\xA4\xB4\xC8\xD3\xA4\xF2\xBF\xA9\xA4\xD9\xA4\xC6\xA4\xAB\xA4\xE9\xBD\xD0\xA4\xAB\xA4\xB1\xA4\xDE\xA4\xB7\xA4"
     "\xE7\xA4\xA6\xA1\xA3",
     "\x82\xB2\x94\xD1\x82\xF0\x90\x48\x82\xD7\x82\xC4\x82\xA9\x82\xE7\x8F\x6F\x82\xA9\x82\xAF\x82\xDC\x82\xB5\x82"
     "\xE5\x82\xA4\x81\x42"},
    {L"彼女はピアノを弾くのが上手です。",
     "\xC8\xE0\xBD\xF7\xA4\xCF\xA5\xD4\xA5\xA2\xA5\xCE\xA4\xF2\xC3\xC6\xA4\xAF\xA4\xCE\xA4\xAC\xBE\xE5\xBC\xEA\xA4"
     "\xC7\xA4\xB9\xA1\xA3",
     "\x94\xDE\x8F\x97\x82\xCD\x83\x73\x83\x41\x83\x6D\x82\xF0\x92\x65\x82\xAD\x82\xCC\x82\xAA\x8F\xE3\x8E\xE8\x82"
     "\xC5\x82\xB7\x81\x42"},
    {L"来年の春に京都へ旅行する予定です。",
     "\xCD\xE8\xC7\xAF\xA4\xCE\xBD\xD5\xA4\xCB\xB5\xFE\xC5\xD4\xA4\xD8\xCE\xB9\xB9\xD4\xA4\xB9\xA4\xEB\xCD\xBD\xC4"
     "\xEA\xA4\xC7\xA4\xB9\xA1\xA3",
     "\x97\x88\x94\x4E\x82\xCC\x8F\x74\x82\xC9\x8B\x9E\x93\x73\x82\xD6\x97\xB7\x8D\x73\x82\xB7\x82\xE9\x97\x5C\x92"
     "\xE8\x82\xC5\x82\xB7\x81\x42"},
    {L"ファイルを保存してから閉じてください。",
     "\xA5\xD5\xA5\xA1\xA5\xA4\xA5\xEB\xA4\xF2\xCA\xDD\xC2\xB8\xA4\xB7\xA4\xC6\xA4\xAB\xA4\xE9\xCA\xC4\xA4\xB8\xA4"
     "\xC6\xA4\xAF\xA4\xC0\xA4\xB5\xA4\xA4\xA1\xA3",
     "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x95\xDB\x91\xB6\x82\xB5\x82\xC4\x82\xA9\x82\xE7\x95\xC2\x82\xB6\x82"
     "\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x42"},
    {L"子供たちが公園で遊んでいる。",
     "\xBB\xD2\xB6\xA1\xA4\xBF\xA4\xC1\xA4\xAC\xB8\xF8\xB1\xE0\xA4\xC7\xCD\xB7\xA4\xF3\xA4\xC7\xA4\xA4\xA4\xEB\xA1"
     "\xA3",
     "\x8E\x71\x8B\x9F\x82\xBD\x82\xBF\x82\xAA\x8C\xF6\x89\x80\x82\xC5\x97\x56\x82\xF1\x82\xC5\x82\xA2\x82\xE9\x81"
     "\x42"},
    {L"この問題について、もう一度考えてみます。",
     "\xA4\xB3\xA4\xCE\xCC\xE4\xC2\xEA\xA4\xCB\xA4\xC4\xA4\xA4\xA4\xC6\xA1\xA2\xA4\xE2\xA4\xA6\xB0\xEC\xC5\xD9\xB9"
     "\xCD\xA4\xA8\xA4\xC6\xA4\xDF\xA4\xDE\xA4\xB9\xA1\xA3",
     "\x82\xB1\x82\xCC\x96\xE2\x91\xE8\x82\xC9\x82\xC2\x82\xA2\x82\xC4\x81\x41\x82\xE0\x82\xA4\x88\xEA\x93\x78\x8D"
     "\x6C\x82\xA6\x82\xC4\x82\xDD\x82\xDC\x82\xB7\x81\x42"},
    {L"夏休みには海で泳ぎたい。",
     "\xB2\xC6\xB5\xD9\xA4\xDF\xA4\xCB\xA4\xCF\xB3\xA4\xA4\xC7\xB1\xCB\xA4\xAE\xA4\xBF\xA4\xA4\xA1\xA3",
     "\x89\xC4\x8B\x78\x82\xDD\x82\xC9\x82\xCD\x8A\x43\x82\xC5\x89\x6A\x82\xAC\x82\xBD\x82\xA2\x81\x42"},
    {L"お忙しいところ、ありがとうございました。",
     "\xA4\xAA\xCB\xBB\xA4\xB7\xA4\xA4\xA4\xC8\xA4\xB3\xA4\xED\xA1\xA2\xA4\xA2\xA4\xEA\xA4\xAC\xA4\xC8\xA4\xA6\xA4"
     "\xB4\xA4\xB6\xA4\xA4\xA4\xDE\xA4\xB7\xA4\xBF\xA1\xA3",
     "\x82\xA8\x96\x5A\x82\xB5\x82\xA2\x82\xC6\x82\xB1\x82\xEB\x81\x41\x82\xA0\x82\xE8\x82\xAA\x82\xC6\x82\xA4\x82"
     "\xB2\x82\xB4\x82\xA2\x82\xDC\x82\xB5\x82\xBD\x81\x42"},
    {L"図書館は月曜日が休みです。",
     "\xBF\xDE\xBD\xF1\xB4\xDB\xA4\xCF\xB7\xEE\xCD\xCB\xC6\xFC\xA4\xAC\xB5\xD9\xA4\xDF\xA4\xC7\xA4\xB9\xA1\xA3",
     "\x90\x7D\x8F\x91\x8A\xD9\x82\xCD\x8C\x8E\x97\x6A\x93\xFA\x82\xAA\x8B\x78\x82\xDD\x82\xC5\x82\xB7\x81\x42"},
    {L"ﾃﾞｰﾀを保存しました。",
     "\x8E\xC3\x8E\xDE\x8E\xB0\x8E\xC0\xA4\xF2\xCA\xDD\xC2\xB8\xA4\xB7\xA4\xDE\xA4\xB7\xA4\xBF\xA1\xA3",
     "\xC3\xDE\xB0\xC0\x82\xF0\x95\xDB\x91\xB6\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42"},
    {L"半角ｶﾀｶﾅと全角カタカナ",
     "\xC8\xBE\xB3\xD1\x8E\xB6\x8E\xC0\x8E\xB6\x8E\xC5\xA4\xC8\xC1\xB4\xB3\xD1\xA5\xAB\xA5\xBF\xA5\xAB\xA5\xCA",
     "\x94\xBC\x8A\x70\xB6\xC0\xB6\xC5\x82\xC6\x91\x53\x8A\x70\x83\x4A\x83\x5E\x83\x4A\x83\x69"},

};

// Repeats the text and cuts it at a length in UTF-16 units: 12 units asked to fill 30 are appended
// three times and cut from 36 to 30. The text must not be empty unless the length is 0, or the
// loop would not end.
String repeated(StringView text, std::size_t length) {
    String result;
    while (result.size() < length)
        result += text;
    result.resize(length);
    return result;
}

TEST(EncodingDetector, NamesEverydayJapaneseTextAndReadsItBack) {
    constexpr std::size_t DETECTED = 10240; // What a file stream shows its detector; the end may cut a character.
    for (const auto& sample : JAPANESE) {
        // The first element spells out std::pair because it fixes the type of the list; the braced
        // second one is converted to that type.
        for (const auto& [encoding, bytes] : {std::pair("EUC-JP", sample.eucJP), {"Shift_JIS", sample.shiftJIS}}) {
            std::string file;
            while (file.size() < DETECTED)
                file += bytes;
            // The loop overshoots by part of a sample and this cuts it back. The first sample has
            // 24 bytes, so 427 copies make 10248 and the last 8 bytes go. Where one-byte and
            // two-byte characters mix, the cut can fall inside a character.
            file.resize(DETECTED);
            for (const std::string detector : {"JISAutoDetect", "UniversalAutoDetect"}) {
                SCOPED_TRACE(detector + " over " + encoding + " " + testing::PrintToString(String(sample.text)));
                const auto [named, count] = detect(detector, file);
                EXPECT_EQ(named, encoding);
                // The count covers the whole buffer even if its last byte is half a character.
                EXPECT_EQ(count, DETECTED);
                // A failed reading becomes empty text, which the next check must catch: the
                // comparison after it would match, as the sample repeated to length 0 is empty
                // too. Characters here take at most two bytes, so a proper reading has about 5120
                // units, well above 10240 / 3.
                const String text = decode(named, file).value_or(L"");
                EXPECT_GT(text.size(), DETECTED / 3);
                // The expected text is cut to the length that was read, so a character lost at the
                // cut does no harm while a wrong one anywhere before it fails.
                EXPECT_EQ(text, repeated(sample.text, text.size()));
            }
        }
    }
}

/// The bytes of a file that holds the text as one line.
std::string fileOf(std::string_view encoding, StringView text) {
    // The line end is ASCII and cannot complete a two-byte character, so a stray lead byte at the
    // end of the text counts as an error and not as a character cut by the end.
    const std::string bytes = Encoder::createByName(encoding)->fromUnicode(String(text) + L"\n");
    // With the line end added, a successful conversion has at least one byte. Empty output
    // therefore means that the encoding cannot write some character of the sample.
    EXPECT_FALSE(bytes.empty()) << encoding;
    return bytes;
}

TEST(EncodingDetector, NamesShortTextByWhetherItsReadingLooksLikeJapanese) {
    // A tie between Japanese readings goes to EUC-JP only when its reading holds kana; a Japanese answer beats an
    // Armenian one that explains as much only then, or when its reading is half-width katakana throughout.
    const struct {
        // ｺｰﾋｰ is BA B0 CB B0 in Shift_JIS, which EUC-JP reads as two kanji; with no kana there,
        // the tie goes to Shift_JIS. コーヒー is A5 B3 A1 BC A5 D2 A1 BC in EUC-JP, which Shift_JIS
        // reads as eight half-width characters; here the EUC-JP reading has kana and wins.
        StringView text;
        const char* encoding;
        const char* named; ///< By both detectors; the Armenian ones by UniversalAutoDetect only.
    } cases[] = {
        {L"ｺｰﾋｰ", "Shift_JIS", "Shift_JIS"},
        {L"ﾃﾞｰﾀ", "Shift_JIS", "Shift_JIS"},
        {L"ｼﾐｽﾞｹﾝｼﾞ", "Shift_JIS", "Shift_JIS"},
        {L"ﾐﾂﾋﾞｼﾕｰｴﾌｼﾞｪｲｷﾞﾝｺｳ ﾄｳｷｮｳｼﾃﾝ", "Shift_JIS", "Shift_JIS"},
        {L"23075ﾐｽﾞﾎ           439ｺｳﾍﾞ           12915593ﾔﾏﾀﾞ ｹﾝｼﾞ          ", "Shift_JIS", "Shift_JIS"},
        {L"半角ｶﾀｶﾅと全角", "Shift_JIS", "Shift_JIS"},
        {L"コーヒー", "EUC-JP", "EUC-JP"},
        {L"ありがとう。", "EUC-JP", "EUC-JP"},
        {L"会議室は三階です。", "EUC-JP", "EUC-JP"},
        {L"私の本", "EUC-JP", "EUC-JP"},
        {L"ﾃﾞｰﾀを保存しました。", "EUC-JP", "EUC-JP"},
        {L"Մատչելիացված անուն", "ARMSCII-8", "ARMSCII-8"},
        {L"Հայաստանի Հանրապետություն", "ARMSCII-8", "ARMSCII-8"},
        {L"Բարեւ Ձեզ", "ARMSCII-8", "ARMSCII-8"},
        {L"ﾐｷ", "Shift_JIS", "UTF-8"}, // Its bytes are well-formed UTF-8 too.
    };
    for (const auto& c : cases) {
        const std::string bytes = fileOf(c.encoding, c.text);
        const bool armenian = std::string_view(c.encoding).starts_with("ARMSCII");
        for (const std::string detector : {"JISAutoDetect", "UniversalAutoDetect"}) {
            if (armenian && detector == "JISAutoDetect")
                continue;
            SCOPED_TRACE(detector + " over " + c.encoding + " " + testing::PrintToString(String(c.text)));
            const auto [named, count] = detect(detector, bytes);
            // For ﾐｷ the expected name differs from the encoding that wrote it: its bytes D0 B7
            // are also the UTF-8 form of U+0437, and nothing in them tells the two apart.
            EXPECT_EQ(named, c.named);
            EXPECT_EQ(count, static_cast<std::ptrdiff_t>(bytes.size()));
        }
    }
}

TEST(EncodingDetector, NamesWordsOfHalfWidthKatakanaShiftJIS) {
    // Every word of two characters, and longer ones at random. The middle dot and the comma, which begin kana in an
    // EUC-JP reading, are left out.
    constexpr Char FIRST = L'ｦ', LAST = L'ﾟ';
    // From U+FF66 to U+FF9F there are 58 characters, bytes A6 to DF in Shift_JIS, which gives 58 ×
    // 58 = 3364 pairs; the random words below bring the total to 3664.
    std::vector<String> words;
    for (Char first = FIRST; first <= LAST; ++first) {
        for (Char second = FIRST; second <= LAST; ++second)
            words.push_back({first, second});
    }
    // The seed is fixed, so a failure comes back on the next run with the same standard library.
    std::mt19937 random(21);
    // Both bounds are inclusive. The distribution draws unsigned because character types are not
    // among those the standard allows for it, hence the cast back to Char below.
    std::uniform_int_distribution<unsigned> length(3, 12), character(FIRST, LAST);
    for (int i = 0; i < 300; ++i) {
        String word(length(random), L' ');
        for (Char& c : word)
            c = static_cast<Char>(character(random));
        words.push_back(std::move(word));
    }
    for (const std::string detector : {"JISAutoDetect", "UniversalAutoDetect"}) {
        std::size_t misread = 0;
        String example;
        for (const String& word : words) {
            const std::string bytes = fileOf("Shift_JIS", word);
            const std::string named = detect(detector, bytes).encoding;
            // UTF-8 is accepted when the bytes really are well-formed UTF-8, as some pairs are.
            // The name alone is not enough: decode() must be able to read them.
            if (named != "Shift_JIS" && !(named == "UTF-8" && decode(named, bytes))) {
                ++misread;
                example = word;
            }
        }
        // Misread words are counted and reported once for each detector, with the last one as an
        // example, so that a broken rule does not print thousands of failures.
        EXPECT_EQ(misread, 0u) << detector << " of " << words.size() << " words, " << testing::PrintToString(example);
    }
}

TEST(EncodingDetector, ListsItsDetectorsAndRefusesBadArguments) {
    std::vector<std::string> names;
    EncodingDetector::availableNames(names);
    // The order is part of the expectation, and names[0] below relies on it to pick the universal
    // detector.
    EXPECT_EQ(names, (std::vector<std::string>{"UniversalAutoDetect", "ARMSCIIAutoDetect", "JISAutoDetect",
                                               "UnicodeAutoDetect"}));
    // Encodings and detectors are looked up separately, so the name of an encoding finds no
    // detector.
    EXPECT_EQ(EncodingDetector::findByName("UTF-8"), nullptr);
    EXPECT_THROW(EncodingDetector::addDetector(nullptr), NullPointerException);

    const EncodingDetector& detector = *EncodingDetector::findByName(names[0]);
    const Byte bytes[1] = {};
    // The count argument may be omitted. A single zero byte is valid UTF-8, so this is a normal
    // answer and not a fallback for a bad range.
    EXPECT_EQ(detector.detect(bytes, bytes + 1).first, MIB_UTF_8);
    EXPECT_THROW(detector.detect(nullptr, nullptr), NullPointerException);
    EXPECT_THROW(detector.detect(bytes + 1, bytes), std::invalid_argument);
}

} // namespace
} // namespace tessaline::encoding
