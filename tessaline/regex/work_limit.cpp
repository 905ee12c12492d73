#include "tessaline/regex/work_limit.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/regex/exceptions.hpp"

namespace tessaline::regex::internal {

void WorkLimit::begin(Index line) {
    if (!changeStamp_ || *changeStamp_ != document_.changeStamp() || line != line_)
        open(line);
}

void WorkLimit::open(Index line) {
    changeStamp_ = document_.changeStamp();
    line_ = line;
    reached_ = {line, line};
    characters_ = document_.lineLength(line) + 1;
    spent_ = 0;
}

void WorkLimit::extend(Index line) {
    for (; line < reached_.first; --reached_.first)
        characters_ += document_.lineLength(reached_.first - 1) + 1;
    for (; line > reached_.second; ++reached_.second)
        characters_ += document_.lineLength(reached_.second + 1) + 1;
}

void WorkLimit::reckon() {
    const std::int64_t steps = RECKONING_INTERVAL - untilReckoning_;
    untilReckoning_ = RECKONING_INTERVAL;
    // Expanding a template after a match reads the captured text, which is no search and is let through.
    if (!searching_)
        return;
    // The attempts of a search move on, and one that begins in a later line is no longer charged for those before.
    if (const std::optional<Index> line = attemptLine_(); line && *line > line_)
        return open(*line);
    spent_ += steps;
    if (spent_ > FLOOR + STEPS_PER_CHARACTER * characters_)
        throw MatchException(PatternSyntaxException::TOO_COMPLEX_REGULAR_EXPRESSION,
                             "The search took too many steps for the text that it covers.");
}

} // namespace tessaline::regex::internal
