// Finds the identifier around a position.
#pragma once

#include "tessaline/common/types.hpp"

namespace tessaline::kernel {
class Document;
struct Position;
} // namespace tessaline::kernel

namespace tessaline::viewers::utils {

/// Looks no further than the line and the partition of `at`. Either column may be null. Answers false when an end that
/// was asked for is more than 100 UTF-16 units away.
bool getPointedIdentifier(const kernel::Document& document, const kernel::Position& at, Index* startColumn,
                          Index* endColumn);

} // namespace tessaline::viewers::utils
