// Finds the partner of a round, square or curly bracket.
#pragma once

#include "tessaline/viewers/caret_listeners.hpp"

#include <cstddef>
#include <cstdint>

namespace tessaline::kernel {
class Document;
}

namespace tessaline::viewers {

inline constexpr BracketPair NO_BRACKETS{kernel::Position::NONE, kernel::Position::NONE};

/// Pairs the bracket that follows `at` with its partner in the accessible region. Only brackets of the same content
/// type count, so those in strings and comments do not upset the nesting. It gives up after `reach` characters.
BracketPair findMatchBrackets(const kernel::Document& document, const kernel::Position& at,
                              std::size_t reach = SIZE_MAX);

} // namespace tessaline::viewers
