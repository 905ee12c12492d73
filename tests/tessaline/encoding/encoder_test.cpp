/*
 * Exercises Encoder's lookups, its loose comparison of names, its whole-string conversions, the
 * state that survives between calls, and its refusal of bad arguments. The registry test walks the
 * shared factory list and checks that index, number, name and alias lead back to the same factory
 * object. The conversion tests create their own encoders by name, and several of them depend on
 * the order of calls, because flags and decoding state stay in the encoder.
 */
#include "tessaline/encoding/encoder.hpp"

#include "tessaline/common/exceptions.hpp"

#include <gtest/gtest.h>

namespace tessaline::encoding {
namespace {

TEST(EncoderRegistry, EveryNameAndNumberLeadsToItsOwnEncoding) {
    const auto& factories = Encoder::factoryRegistry();
    // Adding or removing an encoding means changing this count. It is an ASSERT, so a mismatch
    // ends the test before the loop.
    ASSERT_EQ(factories.size(), 84u);
    for (std::size_t i = 0; i < factories.size(); ++i) {
        const EncoderFactory* factory = factories[i];
        SCOPED_TRACE(factory->name());
        EXPECT_EQ(&Encoder::createByRegistryIndex(i)->properties(), factory);
        // An encoding numbered 1 must not be found by number, though its index and names still
        // lead to it.
        EXPECT_EQ(Encoder::findFactoryByMIBenum(factory->mibEnum()), factory->mibEnum() == 1 ? nullptr : factory);
        // Aliases use the same separator as this join. An empty alias list leaves a trailing '|',
        // after which getline yields no further name, so no empty name is looked up.
        std::istringstream names(factory->name() + '|' + factory->aliases());
        for (std::string name; std::getline(names, name, '|');)
            EXPECT_EQ(Encoder::findFactoryByName(name), factory) << name;
    }
    EXPECT_EQ(factories.front()->displayName(std::locale::classic()), "US-ASCII");
    EXPECT_EQ(factories.back()->name(), "IBM1163");
    EXPECT_EQ(Encoder::defaultEncoder().properties().name(), "UTF-8");
    EXPECT_EQ(Encoder::createByRegistryIndex(factories.size()), nullptr);
    EXPECT_EQ(Encoder::createByName(""), nullptr);
    EXPECT_FALSE(Encoder::isSupported("latin"));
}

TEST(EncoderRegistry, ComparesNamesLoosely) {
    EXPECT_EQ(compareEncodingNames("utf8", "Utf_08"), 0);
    EXPECT_EQ(compareEncodingNames("ISO_8859-1", "iso88591"), 0);
    EXPECT_GT(compareEncodingNames("8859-10", "8859-1"), 0);
    // Digits are compared in turn, not by value: after "IBM1", 0 sorts before 4, although 1046 is
    // more than 146. The zero dropped from "Utf_08" above is a leading one.
    EXPECT_LT(compareEncodingNames("IBM1046", "IBM146"), 0);
    EXPECT_LT(compareEncodingNames("UTF8", "UTF8-"), 0);
}

TEST(Encoder, ConvertsWholeTextsOrNothing) {
    const auto utf8 = Encoder::createByName("UTF-8");
    EXPECT_EQ(utf8->fromUnicode(StringView()), "");
    // One unpaired surrogate empties the whole result, even though the "a" before it could be
    // written. An empty result can therefore mean failure as well as empty input.
    EXPECT_EQ(utf8->fromUnicode(L"a\xD83D"), "");
    EXPECT_EQ(utf8->toUnicode("a\xE3\x81"), L"");
    EXPECT_EQ(utf8->toUnicode("\xEF\xBB\xBFz"), L"z");
    // Depends on the call above, which found the mark and left its flag set in this encoder.
    EXPECT_EQ(utf8->fromUnicode(L"あ"), "\xEF\xBB\xBFあ") << "the mark that was read is written again";
    EXPECT_TRUE(utf8->canEncode(0x10FFFF));

    const auto korean = Encoder::createByName("ISO-2022-KR");
    EXPECT_TRUE(korean->canEncode(L'가'));
    EXPECT_FALSE(korean->canEncode(L'갂'));
    EXPECT_EQ(korean->fromUnicode(L"z"), "\x1B$)Cz");
}

TEST(Encoder, KeepsTheDecodingStateUntilItIsReset) {
    // The first call only shifts the decoder; the second reads the same bytes shifted and then
    // reset. In UTF-7, "AOk" inside base64 is 000000 001110 100100, whose first 16 bits are
    // U+00E9; outside it is three plain letters.
    const std::tuple<const char*, const char*, const char*, const Char*, const Char*> cases[] = {
        {"UTF-7", "+ZeVnLIqe", "AOk", L"é", L"AOk"},
        {"ISO-2022-JP", "\x1B$B", "$\"", L"あ", L"$\""},
        {"ISO-2022-KR", "\x0E", "0!", L"가", L"0!"},
        {"VIQR", "\\L", "a'", L"a'", L"á"}};
    for (const auto& [name, shift, bytes, shifted, initial] : cases) {
        const auto encoder = Encoder::createByName(name);
        encoder->toUnicode(shift);
        EXPECT_EQ(encoder->toUnicode(bytes), shifted);
        encoder->resetDecodingState();
        EXPECT_EQ(encoder->toUnicode(bytes), initial);
    }
}

TEST(Encoder, RefusesBadArguments) {
    const auto encoder = Encoder::createByName("UTF-8");
    EXPECT_THROW(encoder->setFlags(7).setFlags(8), UnknownValueException);
    // The refused call must leave the flags of the accepted one in place.
    EXPECT_EQ(encoder->flags(), 7);
    EXPECT_THROW(encoder->setSubstitutionPolicy(static_cast<Encoder::SubstitutionPolicy>(3)), UnknownValueException);
    EXPECT_THROW(encoder->canEncode(0xD800), std::invalid_argument);

    // Arrays of one element make units + 1 and bytes + 1 valid pointers, so the reversed ranges
    // below can be formed legally.
    Char units[1] = {}, *toNext;
    const Byte bytes[1] = {}, *fromNext;
    EXPECT_THROW(encoder->canEncode(nullptr, units), NullPointerException);
    EXPECT_THROW(encoder->toUnicode(units, units + 1, toNext, nullptr, nullptr, fromNext), NullPointerException);
    EXPECT_THROW(encoder->toUnicode(units + 1, units, toNext, bytes, bytes + 1, fromNext), std::invalid_argument);
    EXPECT_THROW(encoder->toUnicode(units, units + 1, toNext, bytes + 1, bytes, fromNext), std::invalid_argument);
}

} // namespace
} // namespace tessaline::encoding
