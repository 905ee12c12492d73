// What describes an encoding, and the factories that make its encoders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ios>
#include <memory>
#include <string>

namespace tessaline::encoding {

class Encoder;

using Byte = std::uint8_t;

/// An encoding's number in the IANA character-set registry.
using MIBenum = std::uint16_t;
inline constexpr MIBenum MIB_OTHER = 1; ///< An encoding without a number; only its name finds it.
inline constexpr MIBenum MIB_US_ASCII = 3;
inline constexpr MIBenum MIB_SHIFT_JIS = 17;
inline constexpr MIBenum MIB_UTF_8 = 106;

class IEncodingProperties {
public:
    virtual ~IEncodingProperties() = default;

    /// The other names of the encoding, separated by '|'.
    virtual std::string aliases() const { return {}; }
    virtual std::string displayName(const std::locale&) const { return name(); }
    /// The most bytes that one UTF-16 unit can need.
    virtual std::size_t maximumNativeBytes() const = 0;
    /// The most UTF-16 units that one byte can yield.
    virtual std::size_t maximumUCSLength() const { return 1; }
    virtual MIBenum mibEnum() const = 0;
    virtual std::string name() const = 0;
    /// The byte written in place of an unmappable character.
    virtual Byte substitutionCharacter() const { return 0x1A; }
};

/// Outlives the encoders it makes, which answer it as their properties.
class EncoderFactory : public IEncodingProperties {
public:
    virtual std::unique_ptr<Encoder> create() const = 0;
};

namespace implementation {

/// A factory that stores its properties.
class EncoderFactoryBase : public EncoderFactory {
public:
    /// An empty display name stands for the name.
    EncoderFactoryBase(std::string name, MIBenum mib, std::string displayName, std::size_t maximumNativeBytes,
                       std::size_t maximumUCSLength, std::string aliases, Byte substitutionCharacter);

    std::string aliases() const override { return aliases_; }
    std::string displayName(const std::locale&) const override { return displayName_; }
    std::size_t maximumNativeBytes() const override { return maximumNativeBytes_; }
    std::size_t maximumUCSLength() const override { return maximumUCSLength_; }
    MIBenum mibEnum() const override { return mib_; }
    std::string name() const override { return name_; }
    Byte substitutionCharacter() const override { return substitutionCharacter_; }

private:
    std::string name_;
    std::string displayName_;
    std::string aliases_;
    std::size_t maximumNativeBytes_;
    std::size_t maximumUCSLength_;
    MIBenum mib_;
    Byte substitutionCharacter_;
};

} // namespace implementation

} // namespace tessaline::encoding
