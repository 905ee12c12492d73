// The character, string and index types that the whole framework shares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaline {

/// One UTF-16 code unit, whatever the width of wchar_t.
using Char = wchar_t;
using String = std::wstring;
using StringView = std::wstring_view;
using CodePoint = std::uint32_t;

/// A line number, a column or a length.
using Index = std::uint32_t;
inline constexpr Index INVALID_INDEX = 0xFFFFFFFF;

enum class Direction { FORWARD, BACKWARD };

} // namespace tessaline
