// The bound on the work of the searches of one matcher, in proportion to the text that they cover.
#pragma once

#include "tessaline/kernel/position.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace tessaline::kernel {
class Document;
}

namespace tessaline::regex::internal {

/// The engine's own count of states misses the characters that a back-reference compares, so backtracking whose work
/// grows faster than the text could run for minutes. Every step of the subject's iterators is counted here instead,
/// and the searches of one matcher may together take so many steps for each character of the lines they have reached,
/// so that a line that explodes ends the search however much text follows it.
class WorkLimit {
public:
    /// The steps that any search may take, and those that each character it covers adds.
    static constexpr std::int64_t FLOOR = std::int64_t(1) << 24, STEPS_PER_CHARACTER = 1024;

    explicit WorkLimit(const kernel::Document& document) noexcept : document_(document) {}

    /// Adds the line that a search starts on, or that an iterator moves to.
    void reach(Index line) noexcept {
        if (!reached_)
            reached_ = {line, line};
        else if (line < reached_->first || line > reached_->second)
            reached_ = {std::min(reached_->first, line), std::max(reached_->second, line)};
    }
    /// While the engine searches, running out of steps throws `MatchException` (too complex).
    void setSearching(bool searching) noexcept { searching_ = searching; }
    void step() {
        if (--untilReckoning_ < 0)
            reckon();
    }

private:
    /// Counting the characters covered walks the lines, so it is done only when the steps granted so far are used up.
    [[gnu::noinline]] void reckon();

    const kernel::Document& document_;
    std::optional<std::pair<Index, Index>> reached_; ///< The first and the last line.
    bool searching_ = false;
    std::int64_t granted_ = FLOOR, untilReckoning_ = FLOOR;
};

} // namespace tessaline::regex::internal
