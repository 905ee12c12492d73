// Conversion between UTF-16 and the bytes of one encoding, and the registry of all encodings.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/encoding/encoder_factory.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::encoding {

/// No encoding has the requested name.
class UnsupportedEncodingException : public std::invalid_argument {
public:
    using invalid_argument::invalid_argument;
};

/// Orders names loosely: case, punctuation and leading zeros do not count, except after the end of the other name.
int compareEncodingNames(std::string_view first, std::string_view second);

/// Converts text to and from one encoding. Bad data is reported through Result, never by an exception.
///
/// A text may be converted in pieces. The outcome does not depend on where the input or the output is cut, provided
/// that the caller keeps these rules:
///
/// - Every call goes on from fromNext, whatever the previous one answered.
/// - BEGINNING_OF_BUFFER is set until a call has read or written something, and clear from then on.
/// - END_OF_BUFFER is set exactly when the input reaches the end of the text.
/// - Without END_OF_BUFFER, a call answers COMPLETED and leaves unread a tail whose meaning depends on what follows
///   (half a sequence or surrogate pair, a letter that may combine). Hand it in again, followed by more. A tail of
///   UTF-16 is two units at most.
/// - With END_OF_BUFFER, COMPLETED means that everything was read and any shift state closed; a sequence that the end
///   cuts off is MALFORMED_INPUT (the odd byte of UTF-16 is UNMAPPABLE_CHARACTER). So end every text with such a call,
///   even if its input is empty, and repeat it while it answers INSUFFICIENT_BUFFER.
/// - A character is written whole or not at all; an output of MINIMUM_OUTPUT_SIZE always holds one. What lies between
///   toNext and toEnd may be overwritten.
class Encoder {
public:
    enum Result {
        COMPLETED,
        INSUFFICIENT_BUFFER,  ///< The output ran out.
        UNMAPPABLE_CHARACTER, ///< The character at fromNext has no counterpart, and the policy is DONT_SUBSTITUTE.
        MALFORMED_INPUT       ///< The input at fromNext is no valid sequence; the policy does not apply.
    };

    enum SubstitutionPolicy : int {
        DONT_SUBSTITUTE,
        REPLACE_UNMAPPABLE_CHARACTERS, ///< With U+FFFD, or with the encoding's substitution character.
        IGNORE_UNMAPPABLE_CHARACTERS
    };

    enum Flag {
        /// The input starts the text: a byte order mark is written, or looked for and skipped.
        BEGINNING_OF_BUFFER = 1,
        /// The input ends the text.
        END_OF_BUFFER = 2,
        /// Asks a Unicode encoder for a byte order mark. Decoding the beginning of a text sets or clears it, to tell
        /// whether there was one; so keep this bit when changing the other two.
        UNICODE_BYTE_ORDER_MARK = 4
    };

    static constexpr std::size_t MINIMUM_OUTPUT_SIZE = 9;

    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    virtual ~Encoder() = default;

    virtual const IEncodingProperties& properties() const = 0;
    virtual void resetDecodingState() {}
    virtual void resetEncodingState() {}

    /// At first BEGINNING_OF_BUFFER | END_OF_BUFFER.
    int flags() const { return flags_; }
    Encoder& setFlags(int newFlags);
    SubstitutionPolicy substitutionPolicy() const { return policy_; }
    Encoder& setSubstitutionPolicy(SubstitutionPolicy newPolicy);

    /// No pointer may be null, even for an empty range.
    Result fromUnicode(Byte* to, Byte* toEnd, Byte*& toNext, const Char* from, const Char* fromEnd,
                       const Char*& fromNext);
    Result toUnicode(Char* to, Char* toEnd, Char*& toNext, const Byte* from, const Byte* fromEnd,
                     const Byte*& fromNext);
    /// Resets the encoding state and converts a whole text; empty if that fails.
    std::string fromUnicode(StringView text);
    /// Converts a whole text; empty if that fails.
    String toUnicode(std::string_view bytes);

    /// Resets the encoding state and tries the conversion under the present flags and policy.
    bool canEncode(const Char* first, const Char* last);
    bool canEncode(CodePoint c);

    /// Every encoding, in the order in which lists show them.
    static const std::vector<EncoderFactory*>& factoryRegistry();
    /// Appends an encoding; the factory must live as long as the process.
    static void addFactory(EncoderFactory& factory);
    /// The look-ups answer null when they find nothing. Names and aliases match by compareEncodingNames.
    static EncoderFactory* findFactoryByMIBenum(MIBenum mib);
    static EncoderFactory* findFactoryByName(std::string_view name);
    static std::unique_ptr<Encoder> createByMIBenum(MIBenum mib);
    static std::unique_ptr<Encoder> createByName(std::string_view name);
    static std::unique_ptr<Encoder> createByRegistryIndex(std::size_t position);
    static bool isSupported(std::string_view name);
    /// The process's shared UTF-8 encoder.
    static Encoder& defaultEncoder();

protected:
    Encoder() = default;

private:
    virtual Result doFromUnicode(Byte* to, Byte* toEnd, Byte*& toNext, const Char* from, const Char* fromEnd,
                                 const Char*& fromNext) = 0;
    virtual Result doToUnicode(Char* to, Char* toEnd, Char*& toNext, const Byte* from, const Byte* fromEnd,
                               const Byte*& fromNext) = 0;

    SubstitutionPolicy policy_ = DONT_SUBSTITUTE;
    int flags_ = BEGINNING_OF_BUFFER | END_OF_BUFFER;
};

} // namespace tessaline::encoding
