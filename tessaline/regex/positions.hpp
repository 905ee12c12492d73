// The small steps through a document that searches take between their attempts.
#pragma once

#include "tessaline/kernel/position.hpp"

#include <cstddef>

namespace tessaline::kernel {
class Document;
}

namespace tessaline::regex::internal {

/// The nearest position in the direction that is inside the document and not inside a surrogate pair.
kernel::Position align(const kernel::Document& document, kernel::Position at, Direction direction);

/// The position one code point on. The end of the document is followed by `Position::NONE`.
kernel::Position following(const kernel::Document& document, kernel::Position at);

/// The UTF-16 units of a region, counting one for each line end; positions beyond the document count as its end.
std::size_t distance(const kernel::Document& document, const kernel::Region& region);

/// The aligned position at least `units` back, counting one for a line end, or else the beginning of the document.
kernel::Position retreat(const kernel::Document& document, kernel::Position at, std::size_t units);

} // namespace tessaline::regex::internal
