#include "tessaline/encoding/encoding_detector.hpp"

#include "tessaline/common/exceptions.hpp"

#include <gtest/gtest.h>

namespace tessaline::encoding {
namespace {

using namespace std::string_view_literals;

TEST(EncodingDetector, NamesTheEncodingThatExplainsTheMostBytes) {
    const struct {
        std::string detector;
        std::string_view bytes;
        const char* encoding;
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
        {"JIS", "\x1B$B$\"\x1B(B", "UTF-8", 8},
        {"JIS", "\x82\xA0\x82\xA2", "Shift_JIS", 4},
        {"JIS", "\x82\xA0\xB1\x82", "Shift_JIS", 4},
        {"JIS", "\x82\xA0\x1Bz", "Shift_JIS", 2},
        {"JIS", "\x82\xA0\x87\x40", "Shift_JIS-2004", 4},
        {"JIS", "\xA4\xA2\xA4\xA4", "Shift_JIS", 4},
        {"JIS", "\xC6\xFC\n\x8E\xB1\x8F\xAB\xB1\x8F\xAB", "EUC-JP", 10},
        {"JIS", "\xC6\xFC\n\xAD\xA1\x8F\xA1\xA1\x8F\xB0\xA1", "EUC-JIS-2004", 8},
        {"Universal", "", "UTF-8", 0},
        {"Universal", "日本語", "UTF-8", 9},
        {"Universal", "\x82\xB1\x82\xF1", "Shift_JIS", 4},
        {"Universal", "\xB2\xB3", "ARMSCII-8", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detector + " over " + testing::PrintToString(c.bytes));
        const auto* first = reinterpret_cast<const Byte*>(c.bytes.data());
        std::ptrdiff_t count = -1;
        const EncodingDetector* detector = EncodingDetector::findByName(c.detector + "-auto-detect");
        EXPECT_EQ(detector->detect(first, first + c.bytes.size(), &count).second, c.encoding);
        EXPECT_EQ(count, c.count);
    }
}

TEST(EncodingDetector, ListsItsDetectorsAndRefusesBadArguments) {
    std::vector<std::string> names;
    EncodingDetector::availableNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"UniversalAutoDetect", "ARMSCIIAutoDetect", "JISAutoDetect",
                                               "UnicodeAutoDetect"}));
    EXPECT_EQ(EncodingDetector::findByName("UTF-8"), nullptr);
    EXPECT_THROW(EncodingDetector::addDetector(nullptr), NullPointerException);

    const EncodingDetector& detector = *EncodingDetector::findByName(names[0]);
    const Byte bytes[1] = {};
    EXPECT_EQ(detector.detect(bytes, bytes + 1).first, MIB_UTF_8);
    EXPECT_THROW(detector.detect(nullptr, nullptr), NullPointerException);
    EXPECT_THROW(detector.detect(bytes + 1, bytes), std::invalid_argument);
}

} // namespace
} // namespace tessaline::encoding
