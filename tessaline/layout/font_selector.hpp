// Owns the fonts that text is laid out with: the primary face, a face for each script, and the linked faces.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/listeners.hpp"
#include "tessaline/common/types.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace rudik::win32::gdi {
class DC;
}

namespace tessaline::layout {

class ShapingFont;

class IFontSelectorListener {
public:
    virtual void fontChanged() = 0;

protected:
    ~IFontSelectorListener() = default;
};

/// Scripts are values of the Unicode Script property. Fonts are made on first use and last until the next `setFont`.
class FontSelector {
public:
    using FontAssociations = std::map<int, String>;
    using FontPointer = std::shared_ptr<ShapingFont>;

    /// Starts with the stock font of the user interface and no associations.
    FontSelector();
    /// Copies the faces, but not the listeners.
    FontSelector(const FontSelector& other);
    FontSelector& operator=(const FontSelector&) = delete;
    virtual ~FontSelector();

    /// A device context to measure fonts with.
    virtual std::unique_ptr<rudik::win32::gdi::DC> deviceContext() const = 0;

    /// A null `faceName` keeps the face and its height; null `associations` keep the associations.
    void setFont(const Char* faceName, int height, const FontAssociations* associations);
    static const FontAssociations& defaultAssociations();

    /// The primary font for the script Common, else the associated font or null.
    HFONT font(int script, bool bold = false, bool italic = false) const;
    HFONT primaryFont() const;
    HFONT linkedFont(std::size_t index, bool bold = false, bool italic = false) const;
    HFONT controlCharacterFont() const;

    /// The same fonts for the layout engine, whose lines share them.
    FontPointer shapingFont(int script, bool bold, bool italic) const;
    FontPointer linkedShapingFont(std::size_t index, bool bold, bool italic) const;
    FontPointer controlCharacterShapingFont() const;

    void enableFontLinking(bool enable);
    bool isFontLinkingEnabled() const { return linkedFaces_.has_value(); }
    std::size_t numberOfLinkedFonts() const { return linkedFaces_ ? linkedFaces_->size() : 0; }

    const String& faceName() const { return primaryFace_.name; }
    int ascent() const { return metrics_.tmAscent; }
    int descent() const { return metrics_.tmDescent; }
    int textHeight() const { return ascent() + descent(); }
    int internalLeading() const { return metrics_.tmInternalLeading; }
    int externalLeading() const { return metrics_.tmExternalLeading; }
    /// At least 1.
    int averageCharacterWidth() const { return metrics_.tmAveCharWidth; }
    /// Grows with every change of fonts, so that what was measured with the fonts before can be told apart.
    std::uint64_t generation() const { return generation_; }

    void addListener(IFontSelectorListener& listener) { listeners_.add(listener); }
    void removeListener(IFontSelectorListener& listener) { listeners_.remove(listener); }

protected:
    /// The owner's reaction to a change of fonts; called before the listeners.
    virtual void fontChanged() = 0;

private:
    struct Face {
        explicit Face(String faceName = {}) : name(std::move(faceName)) {}

        String name;
        mutable std::array<FontPointer, 4> fonts; ///< Regular, bold, italic, bold italic.
    };

    void setPrimaryFont(const LOGFONTW& description, const rudik::win32::gdi::DC& dc);
    void readFontLinks();
    FontPointer fontOf(const Face& face, bool bold, bool italic) const;
    int characterHeight() const { return textHeight() - internalLeading(); }
    void reportChange();

    TEXTMETRICW metrics_ = {};
    Face primaryFace_;
    std::map<int, Face> associations_;
    std::optional<std::vector<Face>> linkedFaces_;
    mutable FontPointer controlCharacterFont_;
    std::uint64_t generation_ = 0;
    Listeners<IFontSelectorListener> listeners_;
};

} // namespace tessaline::layout
