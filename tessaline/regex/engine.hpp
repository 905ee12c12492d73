// The seam to Boost.Regex, whose headers stay behind it.
#pragma once

#include "tessaline/kernel/position.hpp"

#include <cstddef>
#include <memory>
#include <optional>

namespace tessaline::kernel {
class Document;
}

namespace tessaline::regex::internal {

class Expression;

/// `flags` are those of `Pattern`. Throws `PatternSyntaxException`.
std::shared_ptr<const Expression> compile(StringView expression, unsigned flags, bool capturing);

/// Runs an expression over a document and holds the last match.
class Engine {
public:
    struct Request {
        /// The text that the expression can see; its ends must be aligned to code points, as must `from`.
        kernel::Region text;
        /// Where the search starts.
        kernel::Position from;
        /// The match must begin at `from`.
        bool anchored = false;
        /// The match must not be the empty one at `from`.
        bool rejectsInitialEmpty = false;
        /// What the ends of the visible text count as.
        bool beginsDocument = true, endsDocument = true, endsLine = true, endsWord = true;
    };

    Engine(std::shared_ptr<const Expression> expression, const kernel::Document& document);
    ~Engine();

    std::size_t groupCount() const noexcept;

    /// Throws `MatchException`.
    bool search(const Request& request);
    /// Where a group of the last match lies, if it took part.
    std::optional<kernel::Region> group(std::size_t index) const;
    /// Expands a template against the last match, whose document must not have changed since. Captured text keeps its
    /// own newlines.
    String format(StringView replacement);

private:
    struct State;

    std::unique_ptr<State> state_;
};

} // namespace tessaline::regex::internal
