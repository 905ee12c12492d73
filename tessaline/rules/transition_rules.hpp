// The rules that lead a lexical partitioner from one content type to another.
#pragma once

#include "tessaline/kernel/partitioner.hpp"

#include <bitset>
#include <cstddef>

namespace tessaline::rules {

class TransitionRule {
public:
    /// Where a rule may match: one bit for each ASCII character, one for all other characters and one for a line's end.
    static constexpr std::size_t NON_ASCII = 0x80, END_OF_LINE = 0x81;
    using Triggers = std::bitset<END_OF_LINE + 1>;

    virtual ~TransitionRule() = default;

    /// The content type in which the rule applies.
    kernel::ContentTypeId contentType() const noexcept { return contentType_; }
    kernel::ContentTypeId destination() const noexcept { return destination_; }

    /// The length of the transition's text at the column, or 0. A match at the end of the line answers 1.
    virtual Index matches(StringView line, Index column) const = 0;
    /// The partitioner passes over all other places without asking `matches`.
    virtual Triggers triggers() const { return Triggers().set(); }

protected:
    TransitionRule(kernel::ContentTypeId contentType, kernel::ContentTypeId destination) noexcept
        : contentType_(contentType), destination_(destination) {}

private:
    kernel::ContentTypeId contentType_, destination_;
};

/// Matches a fixed text, or the end of a line when that text is empty, unless it is escaped.
class LiteralTransitionRule final : public TransitionRule {
public:
    static constexpr Char NO_ESCAPE = 0xFFFF;

    LiteralTransitionRule(kernel::ContentTypeId contentType, kernel::ContentTypeId destination, StringView pattern,
                          Char escapeCharacter = NO_ESCAPE, bool caseSensitive = true);

    Index matches(StringView line, Index column) const override;
    Triggers triggers() const override;

private:
    bool isEscaped(StringView line, Index column) const noexcept;

    /// Folded unless case sensitive.
    String pattern_;
    Char escapeCharacter_;
    bool caseSensitive_;
};

} // namespace tessaline::rules
