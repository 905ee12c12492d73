// The tables of the single-byte code pages.
#pragma once

#include "tessaline/encoding/code_tables.hpp"

namespace tessaline::encoding::implementation::sbcs {

#include "tessaline/encoding/tables/single_byte.inc"

} // namespace tessaline::encoding::implementation::sbcs
