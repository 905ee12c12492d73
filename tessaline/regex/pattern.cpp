/*
 * Compiles a text, or the translation standing in for it, into one expression that is handed to
 * each matcher.
 */
#include "tessaline/regex/pattern.hpp"

#include "tessaline/common/exceptions.hpp"
#include "tessaline/regex/matcher.hpp"

namespace tessaline::regex {

Pattern::Pattern(StringView pattern, unsigned flags) : pattern_(pattern), flags_(flags) {
    // Checked before the text is compiled: 0xFF passes, 0x100 throws.
    if (flags > 0xFF)
        throw UnknownValueException("flags includes illegal bit values.");
    expression_ = internal::compile(pattern, flags, true);
}

// Only the translation is compiled; `pattern()` still returns the text as it was typed.
Pattern::Pattern(StringView pattern, StringView translation, unsigned flags)
    : pattern_(pattern), flags_(flags), expression_(internal::compile(translation, flags, false)) {}

std::unique_ptr<Pattern> Pattern::compile(StringView pattern, unsigned flags) {
    return std::make_unique<Pattern>(pattern, flags);
}

std::unique_ptr<Matcher> Pattern::matcher(const kernel::Document& document) const {
    return std::make_unique<Matcher>(expression_, document);
}

} // namespace tessaline::regex
