#include "tessaline/regex/work_limit.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/regex/exceptions.hpp"
#include "tessaline/regex/positions.hpp"

#include <algorithm>

namespace tessaline::regex::internal {

void WorkLimit::reckon() {
    const std::int64_t spent = granted_ - untilReckoning_;
    std::int64_t allowance = FLOOR;
    if (reached_) {
        // An edit may have taken lines away since they were reached.
        const Index last = std::min(reached_->second, document_.numberOfLines() - 1);
        const kernel::Position end(last, static_cast<Index>(document_.line(last).size()));
        allowance += STEPS_PER_CHARACTER * static_cast<std::int64_t>(distance(document_, {{reached_->first, 0}, end}));
    }
    if (spent > allowance && searching_)
        throw MatchException(PatternSyntaxException::TOO_COMPLEX_REGULAR_EXPRESSION,
                             "The search took too many steps for the text that it covers.");
    // Expanding a template after a match reads the captured text, which is no search and is let through.
    granted_ = std::max(allowance, spent + FLOOR);
    untilReckoning_ = granted_ - spent;
}

} // namespace tessaline::regex::internal
