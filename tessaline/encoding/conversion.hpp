// One call of an encoder in progress: where it stands in the input and the output, and the steps it can take.
#pragma once

#include "tessaline/encoding/code_tables.hpp"
#include "tessaline/encoding/encoder.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

namespace tessaline::encoding::implementation {

/// What converting one character leads to: the result that ends the call, or GO_ON.
using Step = std::optional<Encoder::Result>;
inline constexpr Step GO_ON;

/// Each step reads and writes a whole character or nothing, and never passes the end of the output.
template <typename From, typename To>
struct Conversion {
    const From* from;
    const From* fromEnd;
    To* to;
    To* toEnd;
    bool endsText;
    Encoder::SubstitutionPolicy policy;
    To substitute;

    std::size_t available() const { return fromEnd - from; }
    std::size_t room() const { return toEnd - to; }
    /// An unread unit; the offset must be below available().
    CodePoint operator[](std::size_t offset) const { return from[offset]; }
    /// Whether it takes the next call's input to see that many units.
    bool awaits(std::size_t count) const { return available() < count && !endsText; }

    /// Reads `length` units and writes the given ones.
    template <typename... Units>
    Step convert(std::size_t length, Units... units) {
        if (room() < sizeof...(units))
            return Encoder::INSUFFICIENT_BUFFER;
        ((*to++ = static_cast<To>(units)), ...);
        return skip(length);
    }

    /// Like convert, but writes a string of bytes, such as a change of shift state, in front of the units.
    template <typename... Units>
    Step convertBytes(std::string_view bytes, std::size_t length, Units... units) {
        if (room() < bytes.size() + sizeof...(units))
            return Encoder::INSUFFICIENT_BUFFER;
        to = std::copy(bytes.begin(), bytes.end(), to);
        return convert(length, units...);
    }

    Step skip(std::size_t length) {
        from += length;
        return GO_ON;
    }

    /// Applies the policy to a character of `length` units.
    Step unmappable(std::size_t length) {
        if (policy == Encoder::DONT_SUBSTITUTE)
            return Encoder::UNMAPPABLE_CHARACTER;
        return policy == Encoder::REPLACE_UNMAPPABLE_CHARACTERS ? convert(length, substitute) : skip(length);
    }

    /// Ends the call at a sequence that the input holds only part of.
    Step cutOff() const { return endsText ? Encoder::MALFORMED_INPUT : Encoder::COMPLETED; }

    /// Converts the next unit, which is ASCII, along with ASCII that follows it.
    Step copyAscii() {
        if (available() < BLOCK_SIZE || room() < BLOCK_SIZE)
            return convert(1, *from);
        std::size_t count;
        do {
            count = copyBlock();
            from += count;
            to += count;
        } while (count == BLOCK_SIZE && available() >= BLOCK_SIZE && room() >= BLOCK_SIZE);
        return GO_ON;
    }

private:
    static constexpr std::size_t BLOCK_SIZE = 16;

    /// Copies a block as if all of it were ASCII, and answers how many of its leading units are.
    std::size_t copyBlock() const {
        static_assert(std::endian::native == std::endian::little);
        typedef std::make_unsigned_t<From> Input __attribute__((vector_size(BLOCK_SIZE * sizeof(From))));
        typedef std::make_unsigned_t<To> Output __attribute__((vector_size(BLOCK_SIZE * sizeof(To))));
        typedef Byte Bytes __attribute__((vector_size(BLOCK_SIZE)));

        Input input;
        std::memcpy(&input, from, sizeof input);
        const Output output = __builtin_convertvector(input, Output);
        std::memcpy(to, &output, sizeof output);

        // The top bit of a byte is set where the unit is not ASCII.
        Bytes marks = __builtin_convertvector(input, Bytes);
        if constexpr (sizeof(From) > 1)
            marks |= __builtin_convertvector(((input >> 8) + 0xFF) >> 1 & 0x80, Bytes);
        std::uint64_t halves[2];
        marks &= 0x80;
        std::memcpy(halves, &marks, sizeof halves);
        if (halves[0] != 0)
            return std::countr_zero(halves[0]) / 8;
        return halves[1] != 0 ? 8 + std::countr_zero(halves[1]) / 8 : BLOCK_SIZE;
    }
};

/// A code point of the input and the number of units it takes. A lone surrogate stands for itself.
struct Character {
    CodePoint value;
    std::size_t length;
};

struct Encoding : Conversion<Char, Byte> {
    /// The next character; nothing while the low half of a surrogate pair may yet arrive.
    std::optional<Character> character() const {
        if (text::utf16::isHighSurrogate(*from) && awaits(2))
            return std::nullopt;
        const CodePoint c = text::utf16::decodeAt(from, fromEnd);
        return Character{c, text::utf16::encodedLength(c)};
    }

    /// Applies the policy to the next character, once for both halves of a surrogate pair.
    Step unmappableCharacter() {
        const auto next = character();
        return next ? unmappable(next->length) : Encoder::COMPLETED;
    }
};

struct Decoding : Conversion<Byte, Char> {
    bool startsWith(std::string_view bytes) const {
        return std::string_view(reinterpret_cast<const char*>(from), available()).starts_with(bytes);
    }

    /// Reads `length` bytes and writes a code point as one unit or two.
    Step convertCodePoint(std::size_t length, CodePoint c) {
        Char units[2];
        return text::utf16::encode(c, units) == 2 ? convert(length, units[0], units[1]) : convert(length, c);
    }

    /// Reads `length` bytes and writes the character that a table gives for them, if it gives one.
    Step convertEntry(std::size_t length, Char entry) {
        return entry != REPLACEMENT_CHARACTER ? convert(length, entry) : unmappable(length);
    }
};

} // namespace tessaline::encoding::implementation
