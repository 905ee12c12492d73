// The character classes that a regular expression can name, as sets of Unicode property values.
#pragma once

#include "tessaline/common/types.hpp"

#include <array>
#include <cstdint>

namespace tessaline::regex::internal {

/// A bit mask, as the engine requires of its traits, with one bit for each property value.
class CharacterClasses {
public:
    constexpr CharacterClasses(std::uint64_t lowBits = 0) noexcept : words_{lowBits} {}

    /// Empty for an unknown name.
    static CharacterClasses fromName(StringView name);

    bool contains(CodePoint c) const noexcept { return !isEmpty() && anyHolds(c); }

    friend bool operator==(const CharacterClasses& a, const CharacterClasses& b) noexcept {
        std::uint64_t difference = 0;
#pragma GCC unroll 8
        for (std::size_t i = 0; i < WORDS; ++i)
            difference |= a.words_[i] ^ b.words_[i];
        return difference == 0;
    }
    CharacterClasses& operator|=(const CharacterClasses& other) noexcept {
        for (std::size_t i = 0; i < WORDS; ++i)
            words_[i] |= other.words_[i];
        return *this;
    }
    friend CharacterClasses operator|(CharacterClasses a, const CharacterClasses& b) noexcept {
        return a |= b;
    }
    friend CharacterClasses operator&(CharacterClasses a, const CharacterClasses& b) noexcept {
        for (std::size_t i = 0; i < WORDS; ++i)
            a.words_[i] &= b.words_[i];
        return a;
    }
    explicit operator bool() const noexcept {
        return !isEmpty();
    }

private:
    static constexpr std::size_t WORDS = 7;

    bool isEmpty() const noexcept {
        return *this == CharacterClasses();
    }
    bool anyHolds(CodePoint c) const noexcept;

    std::array<std::uint64_t, WORDS> words_;
};

} // namespace tessaline::regex::internal
