// Finds the hyperlink at a position.
#pragma once

#include "tessaline/presentation/presentation.hpp"

namespace tessaline::viewers::utils {

/// The hyperlink that holds the character after `at`, or null.
inline std::shared_ptr<const presentation::hyperlink::IHyperlink>
getPointedHyperlink(const presentation::Presentation& presentation, const kernel::Position& at) {
    for (const auto& link : presentation.getHyperlinks(at.line)) {
        if (link->region().beginning <= at.column && at.column < link->region().end)
            return link;
    }
    return nullptr;
}

} // namespace tessaline::viewers::utils
