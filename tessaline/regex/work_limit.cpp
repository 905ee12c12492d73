#include "tessaline/regex/work_limit.hpp"

#include "tessaline/regex/exceptions.hpp"
#include "tessaline/regex/positions.hpp"

#include <algorithm>

namespace tessaline::regex::internal {

void WorkLimit::cover(const kernel::Region& text) noexcept {
    const kernel::Region span = text.normalized();
    covered_ = covered_ ? kernel::Region(std::min(covered_->first, span.first), std::max(covered_->second, span.second))
                        : span;
}

void WorkLimit::reckon() {
    const std::int64_t spent = granted_ - untilReckoning_;
    std::int64_t allowance = FLOOR;
    if (covered_)
        allowance += STEPS_PER_CHARACTER * static_cast<std::int64_t>(distance(document_, *covered_));
    if (spent > allowance && searching_)
        throw MatchException(PatternSyntaxException::TOO_COMPLEX_REGULAR_EXPRESSION,
                             "The search took too many steps for the text that it covers.");
    // Expanding a template after a match reads the captured text, which is no search and is let through.
    granted_ = std::max(allowance, spent + FLOOR);
    untilReckoning_ = granted_ - spent;
}

} // namespace tessaline::regex::internal
