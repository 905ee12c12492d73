/*
 * Makes and caches the fonts for a primary face, for the faces associated with scripts and for
 * linked faces. setPrimaryFont() has to come first, since fontOf() fits the other fonts to the
 * height and ascent measured there. Fonts are made on first request and kept with their face, so
 * setFont() drops them when the primary font changes. Both setFont() and enableFontLinking() end
 * in reportChange(), which calls the object's own hook and then the listeners.
 */
#include "tessaline/layout/font_selector.hpp"

#include "rudik/win32/gdi/dc.hpp"
#include "tessaline/common/exceptions.hpp"
#include "tessaline/layout/fallback_faces.hpp"
#include "tessaline/layout/shaping_font.hpp"
#include "tessaline/layout/system_settings.hpp"
#include "tessaline/text/unicode_property.hpp"

#include <algorithm>

namespace tessaline::layout {
namespace {

namespace gdi = rudik::win32::gdi;
using text::Script;

bool canBeAssociated(int script) {
    return script >= Script::LATIN && script <= Script::CHAM && script != Script::INHERITED;
}

LOGFONTW describeFont(StringView face, int height, bool bold = false, bool italic = false) {
    LOGFONTW description = {};
    // To GDI a negative height is that of the characters and a positive one that of the cell,
    // which includes the internal leading.
    description.lfHeight = height;
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = italic;
    description.lfCharSet = DEFAULT_CHARSET;
    face.copy(description.lfFaceName, LF_FACESIZE - 1);
    return description;
}

TEXTMETRICW measure(const ShapingFont& font, const gdi::DC& dc) {
    // GDI reports the metrics of the font selected into the DC, so the selection must last through
    // the call.
    const gdi::ScopedSelection selection(dc, font.handle());
    return dc.getTextMetrics();
}

} // namespace

FontSelector::FontSelector() {
    setPrimaryFont(gdi::Font::describe(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))), gdi::ScreenDC());
}

FontSelector::FontSelector(const FontSelector& other) {
    setPrimaryFont(gdi::Font::describe(other.primaryFont()), gdi::ScreenDC());
    // Only names are copied; the fonts are made anew when asked for. Listeners are not carried
    // over.
    for (const auto& [script, face] : other.associations_)
        associations_.emplace(script, face.name);
    if (other.linkedFaces_) {
        linkedFaces_.emplace();
        for (const Face& face : *other.linkedFaces_)
            linkedFaces_->emplace_back(face.name);
    }
}

FontSelector::~FontSelector() = default;

void FontSelector::setFont(const Char* faceName, int height, const FontAssociations* associations) {
    if (faceName && StringView(faceName).size() >= LF_FACESIZE)
        throw std::length_error("the primary typeface name is too long.");
    if (associations) {
        // Built aside, so that an invalid entry throws before the present associations are
        // touched.
        std::map<int, Face> faces;
        for (const auto& [script, name] : *associations) {
            if (!canBeAssociated(script))
                throw UnknownValueException("the association script is invalid.");
            if (name.size() >= LF_FACESIZE)
                throw std::length_error("the association font name is too long.");
            faces.emplace(script, name);
        }
        associations_ = std::move(faces);
    }
    if (faceName) {
        setPrimaryFont(describeFont(faceName, height), *deviceContext());
        // These were fitted to the height and ascent of the old primary font.
        for (auto& [script, face] : associations_)
            face.fonts = {};
        controlCharacterFont_.reset();
        if (isFontLinkingEnabled())
            readFontLinks();
    }
    reportChange();
}

const FontSelector::FontAssociations& FontSelector::defaultAssociations() {
    // Worked out at the first call and kept for the life of the process, so a later change of
    // language does not show.
    static const FontAssociations associations = makeDefaultAssociations(userCJKLanguage());
    return associations;
}

HFONT FontSelector::font(int script, bool bold, bool italic) const {
    const FontPointer found = shapingFont(script, bold, italic);
    return found ? found->handle() : nullptr;
}

HFONT FontSelector::primaryFont() const {
    return font(Script::COMMON);
}

HFONT FontSelector::linkedFont(std::size_t index, bool bold, bool italic) const {
    return linkedShapingFont(index, bold, italic)->handle();
}

HFONT FontSelector::controlCharacterFont() const {
    return controlCharacterShapingFont()->handle();
}

FontSelector::FontPointer FontSelector::shapingFont(int script, bool bold, bool italic) const {
    if (script == Script::COMMON)
        return fontOf(primaryFace_, bold, italic);
    if (!canBeAssociated(script))
        throw UnknownValueException("script");
    const auto found = associations_.find(script);
    // A valid script without an association is not an error: the answer is null, and callers must
    // be ready for it.
    return found != associations_.end() ? fontOf(found->second, bold, italic) : nullptr;
}

FontSelector::FontPointer FontSelector::linkedShapingFont(std::size_t index, bool bold, bool italic) const {
    if (index >= numberOfLinkedFonts())
        throw IndexOutOfBoundsException();
    return fontOf((*linkedFaces_)[index], bold, italic);
}

FontSelector::FontPointer FontSelector::controlCharacterShapingFont() const {
    if (!controlCharacterFont_)
        controlCharacterFont_ = std::make_shared<ShapingFont>(describeFont(L"Arial", -characterHeight()));
    return controlCharacterFont_;
}

void FontSelector::enableFontLinking(bool enable) {
    if (enable)
        readFontLinks();
    else
        linkedFaces_.reset();
    reportChange();
}

void FontSelector::setPrimaryFont(const LOGFONTW& description, const gdi::DC& dc) {
    auto regular = std::make_shared<ShapingFont>(description);
    metrics_ = measure(*regular, dc);
    // Makes up a width when the font reports none: a height of 16 gives 9, and the result is at
    // least 1.
    if (metrics_.tmAveCharWidth < 1)
        metrics_.tmAveCharWidth = std::max(MulDiv(metrics_.tmHeight, 56, 100), 1);
    // The new Face drops the bold and italic fonts of the old one, so the regular font must go in
    // after this. Being in slot 0 already, it is not scaled by fontOf().
    primaryFace_ = Face(gdi::Font::describe(regular->handle()).lfFaceName);
    primaryFace_.fonts[0] = std::move(regular);
}

void FontSelector::readFontLinks() {
    const std::vector<String> names = readLinkedFaces(faceName());
    linkedFaces_.emplace(names.begin(), names.end());
}

FontSelector::FontPointer FontSelector::fontOf(const Face& face, bool bold, bool italic) const {
    // Regular is 0, bold 1, italic 2 and both 3.
    FontPointer& made = face.fonts[(bold ? 1 : 0) + (italic ? 2 : 0)];
    if (made)
        return made;
    made = std::make_shared<ShapingFont>(describeFont(face.name, -characterHeight(), bold, italic));
    // No font may stand taller than the primary one, or its glyphs would be cut off.
    const int itsAscent = measure(*made, *deviceContext()).tmAscent;
    if (itsAscent > ascent()) {
        // With a character height of 16 and an ascent of 15, a font with an ascent of 20 is made
        // again at 12.
        const int height = std::max(MulDiv(characterHeight(), ascent(), itsAscent), 1);
        made = std::make_shared<ShapingFont>(describeFont(face.name, -height, bold, italic));
    }
    return made;
}

void FontSelector::reportChange() {
    // Raised before anyone is told, so that the new value already stands when the hook and the
    // listeners run.
    ++generation_;
    fontChanged();
    listeners_.notify(&IFontSelectorListener::fontChanged);
}

} // namespace tessaline::layout
