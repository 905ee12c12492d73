// Decides which characters make up identifiers and which are blanks.
#pragma once

#include "tessaline/common/types.hpp"

#include <array>
#include <vector>

namespace tessaline::text {

class IdentifierClassifier {
public:
    enum class Mode { ASCII_ONLY, POSIX_CLASSES, UNICODE_IDENTIFIER, UNICODE_PATTERN_EXCLUSION };

    IdentifierClassifier() : IdentifierClassifier(Mode::UNICODE_IDENTIFIER) {}
    /// `flag` and `number` are only kept for the classifier's users.
    explicit IdentifierClassifier(Mode mode, bool flag = true, std::int32_t number = 0);

    Mode mode() const noexcept { return mode_; }
    bool flag() const noexcept { return flag_; }
    std::int32_t number() const noexcept { return number_; }

    bool canStartIdentifier(CodePoint c) const noexcept { return c < ASCII_END ? asciiStarts_[c] : lookUpStart(c); }
    bool canContinueIdentifier(CodePoint c) const noexcept {
        return c < ASCII_END ? asciiContinues_[c] : lookUpContinue(c);
    }
    bool isBlank(CodePoint c, bool includeTab) const noexcept;
    /// The end of the identifier that begins at `from`; `from` itself when none does.
    std::size_t skipIdentifier(StringView text, std::size_t from = 0) const noexcept;

    /// Replaces the characters that may start and continue an identifier besides the mode's, and those that may do
    /// neither. Throws `std::invalid_argument` for an unpaired surrogate or a character in both.
    void overrideStartCharacters(StringView adding, StringView removing);

private:
    static constexpr CodePoint ASCII_END = 0x80;

    bool lookUpStart(CodePoint c) const noexcept;
    bool lookUpContinue(CodePoint c) const noexcept;
    bool withOverrides(CodePoint c, bool byMode) const noexcept;
    void cacheAscii() noexcept;

    Mode mode_;
    bool flag_;
    std::int32_t number_;
    /// Both sorted.
    std::vector<CodePoint> added_, removed_;
    std::array<bool, ASCII_END> asciiStarts_, asciiContinues_;
};

} // namespace tessaline::text
