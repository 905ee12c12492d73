// A compiled regular expression over code points, in Perl syntax.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/regex/exceptions.hpp"

#include <memory>

namespace tessaline::kernel {
class Document;
}

namespace tessaline::regex {

class Matcher;

namespace internal {
class Expression;
}

class Pattern {
public:
    /// The other bits below 256 are stored and ignored.
    enum Flag : unsigned {
        CASE_INSENSITIVE = 0x02,
        /// "^" and "$" match at every line, not only at the ends of the text.
        MULTILINE = 0x08,
        /// The whole pattern is plain text.
        LITERAL = 0x10,
        /// "." matches a line end too.
        DOTALL = 0x20,
        /// Has no effect on matching.
        CANON_EQ = 0x80
    };

    /// Throws `PatternSyntaxException`.
    explicit Pattern(StringView pattern, unsigned flags = 0);
    static std::unique_ptr<Pattern> compile(StringView pattern, unsigned flags = 0);
    virtual ~Pattern() = default;

    /// The text from which the pattern was made.
    const String& pattern() const noexcept { return pattern_; }
    unsigned flags() const noexcept { return flags_; }

    /// A matcher over the whole document. It may outlive the pattern.
    std::unique_ptr<Matcher> matcher(const kernel::Document& document) const;

protected:
    /// For a pattern that was translated into an expression; the groups of that expression capture nothing.
    Pattern(StringView pattern, StringView translation, unsigned flags);

private:
    String pattern_;
    unsigned flags_;
    std::shared_ptr<const internal::Expression> expression_;
};

} // namespace tessaline::regex
