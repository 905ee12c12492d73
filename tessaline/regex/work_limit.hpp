// The bound on the work of a search, in proportion to the lines that its match attempts cover.
#pragma once

#include "tessaline/kernel/position.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace tessaline::kernel {
class Document;
}

namespace tessaline::regex::internal {

/// The engine's own count of states misses the characters that a back-reference compares, so backtracking whose work
/// grows faster than the text could run for minutes. Every step of the subject's iterators is counted here instead.
/// The match attempts that begin in one line share an allowance, which the lines before it do not add to: so a line
/// that explodes ends the search as soon wherever it stands, and however much text follows it.
class WorkLimit {
public:
    /// A back-reference's comparisons, the fastest steps, run at 300 to 400 million a second: so a search that the
    /// engine answers by itself in a quarter of a second takes fewer, and an explosion ends in under half a second.
    static constexpr std::int64_t FLOOR = std::int64_t(1) << 27;
    /// What each character of the lines that the attempts reach adds; linear work takes a few steps a character.
    static constexpr std::int64_t STEPS_PER_CHARACTER = 1024;

    /// The line where the match attempt under way begins, if one has begun.
    using AttemptLine = std::function<std::optional<Index>()>;

    WorkLimit(const kernel::Document& document, AttemptLine attemptLine) noexcept
        : document_(document), attemptLine_(std::move(attemptLine)) {}

    /// Starts a search whose first attempt begins in a line. It goes on with the allowance of the attempts before it
    /// when they began in the same line of the same text.
    void begin(Index line);
    /// Adds a line that an iterator moves to.
    void reach(Index line) {
        if (line < reached_.first || line > reached_.second)
            extend(line);
    }
    /// While the engine searches, running out of steps throws `MatchException` (too complex).
    void setSearching(bool searching) noexcept { searching_ = searching; }
    void step() {
        if (--untilReckoning_ < 0)
            reckon();
    }

private:
    /// The steps between two looks at where the attempt under way begins: a few milliseconds of work.
    static constexpr std::int64_t RECKONING_INTERVAL = std::int64_t(1) << 20;

    /// Gives the attempts that begin in the line an allowance of their own.
    void open(Index line);
    [[gnu::noinline]] void extend(Index line);
    [[gnu::noinline]] void reckon();

    const kernel::Document& document_;
    AttemptLine attemptLine_;
    std::optional<std::uint64_t> changeStamp_; ///< Of the text when the allowance was opened.
    Index line_ = 0;                           ///< Where the attempts that the allowance is for begin.
    std::pair<Index, Index> reached_{0, 0};    ///< The first and the last line that they have reached.
    std::int64_t characters_ = 0;              ///< Of those lines, counting one for each line end.
    std::int64_t spent_ = 0;
    std::int64_t untilReckoning_ = RECKONING_INTERVAL;
    bool searching_ = false;
};

} // namespace tessaline::regex::internal
