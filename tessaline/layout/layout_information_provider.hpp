// What a line layout needs to know from its surroundings.
#pragma once

namespace tessaline::presentation {
class Presentation;
}

namespace tessaline::layout {

class FontSelector;
class ISpecialCharacterRenderer;
struct LayoutSettings;

class ILayoutInformationProvider {
public:
    virtual ~ILayoutInformationProvider() = default;

    virtual const FontSelector& fontSelector() const = 0;
    virtual const LayoutSettings& layoutSettings() const = 0;
    virtual presentation::Presentation& presentation() const = 0;
    /// May be null.
    virtual ISpecialCharacterRenderer* specialCharacterRenderer() const = 0;
    /// The width to wrap and align lines at, in pixels.
    virtual int width() const = 0;

    /// The distance between the tops of two visual lines.
    int linePitch() const;
};

} // namespace tessaline::layout
