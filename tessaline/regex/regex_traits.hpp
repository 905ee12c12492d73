// What Boost.Regex needs to know about code points. Only the engine, and the walk that prepares its patterns, include
// this.
#pragma once

#include "tessaline/regex/character_classes.hpp"
#include "tessaline/text/case_folding.hpp"
#include "tessaline/text/unicode_property.hpp"
#include "tessaline/text/utf_iterators.hpp"

#include <boost/regex.hpp>

#include <algorithm>
#include <locale>
#include <map>
#include <string>
#include <utility>

// The library's own test looks at the low 16 bits only, and would take U+20085 for a line end.
template <>
inline bool boost::BOOST_REGEX_DETAIL_NS::is_separator<char32_t>(char32_t c) {
    return c == 0x2028 || c == U'\f' || c == U'\n' || c == U'\r' || c == 0x85 || c == 0x2029;
}

namespace tessaline::regex::internal {

/// The operations that every traits class must have. Characters collate by code point.
class BasicRegexTraits {
public:
    using char_type = char32_t;
    using size_type = std::size_t;
    using string_type = std::u32string;
    using locale_type = std::locale;
    using char_class_type = CharacterClasses;

    static size_type length(const char_type* text) { return std::char_traits<char_type>::length(text); }

    /// Every line end becomes the one that the subject reads as.
    static char_type translate(char_type c) noexcept {
        return c == U'\n' || c == U'\r' || c == 0x85 || c == 0x2029 ? text::LINE_SEPARATOR : c;
    }
    static char_type translate_nocase(char_type c) noexcept { return text::CaseFolding::foldSimple(translate(c)); }

    static string_type transform(const char_type* first, const char_type* last) { return {first, last}; }
    static string_type transform_primary(const char_type* first, const char_type* last) { return {first, last}; }

    static string_type lookup_collatename(const char_type* first, const char_type* last) {
        if (last - first == 1)
            return {first, last};
        if (std::any_of(first, last, [](char_type c) { return c >= 0x80; }))
            return {};
        const std::string element = boost::BOOST_REGEX_DETAIL_NS::lookup_default_collate_name({first, last});
        return {element.begin(), element.end()};
    }

    static char_class_type lookup_classname(const char_type* first, const char_type* last) {
        if (std::any_of(first, last, [](char_type c) { return c >= 0x80; }))
            return {};
        String name(first, last);
        // For "\S" the engine asks for "S" and negates the answer. Only the pattern tells that from "\p{S}".
        if ((name == L"D" || name == L"S" || name == L"W" || name == L"R") && first[-1] == U'\\')
            name = name == L"R" ? L"Zl" : text::CaseFolding::foldSimple(name);
        return CharacterClasses::fromName(name);
    }

    static bool isctype(char_type c, const char_class_type& classes) noexcept { return classes.contains(c); }

    static int value(char_type c, int radix) noexcept {
        const int digit = c - U'0' < 10 ? c - U'0' : (c | 0x20) - U'a' < 6 ? (c | 0x20) - U'a' + 10 : radix;
        return digit < radix ? digit : -1;
    }

    locale_type imbue(locale_type locale) { return std::exchange(locale_, locale); }
    locale_type getloc() const { return locale_; }

private:
    locale_type locale_;
};

/// The optional operations: the library's defaults, but for "\R" and the case conversions of replacement templates.
class RegexTraits : public boost::BOOST_REGEX_DETAIL_NS::default_wrapper<BasicRegexTraits> {
public:
    struct boost_extensions_tag {};

    /// Makes "\R" a class, of the line end. The library's own takes CR and LF together, which here are two line ends.
    boost::regex_constants::escape_syntax_type escape_syntax_type(char_type c) const {
        return c == U'R' ? boost::regex_constants::escape_type_class : default_wrapper::escape_syntax_type(c);
    }

    static char_type tolower(char_type c) noexcept {
        return text::BinaryProperty::test(c, text::BinaryProperty::LOWERCASE) ? c : text::CaseFolding::foldSimple(c);
    }

    static char_type toupper(char_type c) {
        // Each folding leads back to the first upper-case character that has it. None lies beyond the second plane.
        static const std::map<CodePoint, char_type> capitals = [] {
            std::map<CodePoint, char_type> result;
            for (char_type capital = 0; capital < 0x20000; ++capital) {
                const CodePoint folded = text::CaseFolding::foldSimple(capital);
                // The capital sharp s is not the usual upper case of the small one.
                if (folded != capital && folded != U'ß' && isUpper(capital))
                    result.emplace(folded, capital);
            }
            return result;
        }();
        const auto found = capitals.find(text::CaseFolding::foldSimple(c));
        return found != capitals.end() && !isUpper(c) ? found->second : c;
    }

private:
    static bool isUpper(char_type c) noexcept { return text::BinaryProperty::test(c, text::BinaryProperty::UPPERCASE); }
};

} // namespace tessaline::regex::internal

// The library translates the ends of a range, which would stretch "[\t-\r]" to U+2028, over most of the alphabets. An
// end that stands for the line end is taken out of the range and added on its own.
template <>
inline void boost::BOOST_REGEX_DETAIL_NS::basic_char_set<char32_t, tessaline::regex::internal::RegexTraits>::add_range(
    const digraph_type& first, const digraph_type& last) {
    const auto innerEnd = [this](digraph_type end, int step) {
        const bool translated = tessaline::regex::internal::BasicRegexTraits::translate(end.first) != end.first;
        if (translated || end.second != 0)
            add_single(end);
        return translated ? digraph_type(static_cast<char32_t>(end.first + step)) : end;
    };
    if (first == last)
        return add_single(first);
    m_ranges.insert(m_ranges.end(), {innerEnd(first, 1), innerEnd(last, -1)});
    m_empty = false;
}
