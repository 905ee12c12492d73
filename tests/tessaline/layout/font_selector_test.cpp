/*
 * Checks which font is chosen for a script, what happens when a font is refused, and how fallback
 * and linked fonts are found. Fonts are mostly compared by the face name read back from their
 * handles. The linking test puts entries into the current user's registry for its duration, and
 * the last test looks up the font features that belong to variation sequences.
 */
#include "tessaline/common/exceptions.hpp"
#include "tessaline/layout/fallback_faces.hpp"
#include "tessaline/layout/glyph_variants.hpp"
#include "tessaline/text/unicode_property.hpp"
#include "tests/tessaline/layout/layout_fixture.hpp"

namespace tessaline::layout {
namespace {

using text::Script;
using Associations = FontSelector::FontAssociations;
using FontSelectorTest = LayoutTest;

String faceOf(HFONT font) {
    return gdi::Font::describe(font).lfFaceName;
}

/// A value under the current user's "Windows NT\CurrentVersion", for a scope.
class ScopedRegistryValue {
public:
    ScopedRegistryValue(const String& key, const Char* name, DWORD type, const String& data)
        : key_(LR"(SOFTWARE\Microsoft\Windows NT\CurrentVersion\)" + key), name_(name) {
        // The size is in bytes and includes the closing null. A list for REG_MULTI_SZ ends in a
        // null of its own, so this one supplies the second null that closes the list.
        RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name, type, data.c_str(), (data.size() + 1) * sizeof(Char));
    }
    ~ScopedRegistryValue() { RegDeleteKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name_); }

private:
    String key_;
    // Only the pointer is kept, and the destructor uses it again, so the name must live as long as
    // this object. String literals do.
    const Char* name_;
};

TEST_F(FontSelectorTest, GivesEachScriptItsFace) {
    EXPECT_EQ(faceOf(renderer.font(Script::COMMON)), L"Courier New");
    EXPECT_EQ(faceOf(renderer.font(Script::LATIN)), L"Tahoma");
    // No face is known for this script, and the answer is a null handle, not an exception.
    EXPECT_EQ(renderer.font(Script::OGHAM), nullptr);
    const LOGFONTW boldItalic = gdi::Font::describe(renderer.font(Script::COMMON, true, true));
    EXPECT_EQ(boldItalic.lfWeight, FW_BOLD);
    EXPECT_TRUE(boldItalic.lfItalic);
    // These values do not name a script that could have a font of its own. The plus signs turn the
    // constants into int, so that the list has one type.
    for (const int script : {0, +Script::UNKNOWN, +Script::INHERITED, +Script::KATAKANA_OR_HIRAGANA})
        EXPECT_THROW(renderer.font(script), UnknownValueException);

    // 1041 and 1042 are the Windows language identifiers of Japanese and Korean.
    EXPECT_EQ(makeDefaultAssociations(1041).at(Script::HIRAGANA), L"MS P Gothic");
    EXPECT_EQ(makeDefaultAssociations(1042).at(Script::HAN), L"Gulim");
    EXPECT_EQ(faceOf(renderer.font(Script::YI)), L"Microsoft Yi Baiti") << "The name under which it is installed.";
}

TEST_F(FontSelectorTest, ARefusedFontChangesNothing) {
    // A LOGFONTW has room for 32 characters including the closing null, so 31 is the longest name
    // that fits.
    const String tooLong(32, L'x');
    const Associations forCommon = {{Script::COMMON, L"Arial"}}, longName = {{Script::GREEK, tooLong}};
    EXPECT_THROW(renderer.setFont(tooLong.c_str(), -9, nullptr), std::length_error);
    // The face name is valid here, but the associations are not: the primary font serves COMMON.
    // Both have to be checked before either is taken over, or the old face would be lost.
    EXPECT_THROW(renderer.setFont(L"Arial", -9, &forCommon), UnknownValueException);
    EXPECT_THROW(renderer.setFont(L"Arial", -9, &longName), std::length_error);
    EXPECT_EQ(renderer.faceName(), L"Courier New");
    EXPECT_EQ(faceOf(renderer.font(Script::LATIN)), L"Tahoma");
}

TEST_F(FontSelectorTest, FallbackFontsFollowTheHeightAndStandNoTaller) {
    const gdi::ScreenDC dc;
    for (const int height : {-20, -60}) {
        renderer.setFont(L"Courier New", height, nullptr);
        for (const int script : {Script::DEVANAGARI, Script::THAI, Script::TIBETAN}) {
            // Selects the font for this round and restores the former one at its end, so the
            // metrics belong to the fallback font.
            const gdi::ScopedSelection selection(dc, renderer.font(script));
            EXPECT_NEAR(dc.getTextMetrics().tmAscent, renderer.ascent(), 2) << script;
        }
    }
}

TEST_F(FontSelectorTest, LinksTheFacesThatTheRegistryNamesAndCopiesThem) {
    using namespace std::string_literals;
    // Gulim is named twice, with and without scaling numbers, but is linked once. No face is
    // registered here for unknown.ttf, so it is skipped. The entry b.ttf has no face name, which
    // is therefore looked up under Fonts, without the "(TrueType)". That leaves two linked fonts.
    const ScopedRegistryValue links(LR"(FontLink\SystemLink)", L"Courier New", REG_MULTI_SZ,
                                    L"a.ttc,Gulim,128,96\0a.ttc,Gulim\0unknown.ttf\0b.ttf\0"s);
    const ScopedRegistryValue file(L"Fonts", L"Some Face (TrueType)", REG_SZ, L"b.ttf");
    const Associations none;
    // The null name keeps Courier New, whose links were written above. Empty associations take
    // away the fonts set for scripts, so the Korean syllable can get its wider glyph through a
    // link alone.
    renderer.setFont(nullptr, 0, &none);
    renderer.enableFontLinking(false);
    EXPECT_THROW(renderer.linkedFont(0), IndexOutOfBoundsException);
    EXPECT_EQ(layOut(L"한").longestSublineWidth(), cell);

    renderer.enableFontLinking(true);
    // The same line is asked for without a new layOut, so enabling the links must discard the old
    // layout.
    EXPECT_GT(renderer.lineLayout(0).longestSublineWidth(), cell);
    const TestRenderer copy(renderer);
    ASSERT_EQ(copy.numberOfLinkedFonts(), 2u);
    EXPECT_EQ(faceOf(copy.linkedFont(0)), L"Gulim");
    EXPECT_EQ(faceOf(copy.linkedFont(1)), L"Some Face");
    EXPECT_EQ(copy.linePitch(), renderer.linePitch());
}

TEST(GlyphVariants, NameTheFeatureOfASequence) {
    // The first letter goes into the lowest byte: h is 0x68 and i, the last, is 0x69 at the top.
    EXPECT_EQ(makeOpenTypeTag("hani"), 0x696E6168u);
    EXPECT_EQ(findGlyphVariantFeature(0x5026, 0xE0100), makeOpenTypeTag("jp90"));
    EXPECT_EQ(findGlyphVariantFeature(0x5026, 0xE0101), makeOpenTypeTag("jp04"));
    // The same selector gave jp04 for the character before, so the feature depends on the pair and
    // not on the selector alone.
    EXPECT_EQ(findGlyphVariantFeature(0x9F9D, 0xE0101), makeOpenTypeTag("jp78"));
    EXPECT_EQ(findGlyphVariantFeature(0x5026, 0xE0102), std::nullopt);
    EXPECT_EQ(findGlyphVariantFeature(0x9F9E, 0xE0100), std::nullopt);
}

} // namespace
} // namespace tessaline::layout
