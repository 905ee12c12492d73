// Property escapes inside bracket expressions, which the engine itself reads as literal characters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tessaline::regex::internal {

/// An expression in Perl's syntax with each `\p{Name}`, `\pN`, `\P{Name}` and `\PN` inside a bracket expression
/// spelt as the class `[:Name:]` or `[:^Name:]`, which means the same property; `origins` holds, for each code point
/// of the result and one past its end, the index in `expression` that it comes from (none when nothing changed).
/// Throws `PatternSyntaxException` for an escape that names no property, or that ends a range.
std::u32string spellPropertiesInSets(const std::u32string& expression, std::vector<std::ptrdiff_t>& origins);

} // namespace tessaline::regex::internal
