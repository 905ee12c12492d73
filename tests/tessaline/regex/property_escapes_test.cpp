#include "tessaline/regex/property_escapes.hpp"

#include "tessaline/regex/exceptions.hpp"
#include "tessaline/regex/regex_traits.hpp"
#include "tests/support/random_text.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tessaline::regex::internal {
namespace {

namespace constants = boost::regex_constants;

/// The engine's error for an expression taken as it stands, or none.
std::optional<constants::error_type> engineError(const std::u32string& expression) {
    try {
        boost::basic_regex<char32_t, RegexTraits>(expression.data(), expression.data() + expression.size(),
                                                  boost::regex::perl);
        return std::nullopt;
    } catch (const boost::regex_error& error) {
        return error.code();
    }
}

/// Whether the engine takes the escape that stands at `at` for one inside a bracket expression. There an unknown
/// character name fails and an unknown property name does not, since the engine reads "\p" as the letter p.
bool isEscapeInSet(const std::u32string& expression, std::size_t at, std::size_t length) {
    const auto errorWith = [&](std::u32string_view escape) {
        std::u32string probe = expression;
        probe.replace(at, length, escape);
        return engineError(probe);
    };
    return errorWith(U"\\N{foo}") == constants::error_collate && errorWith(U"\\p{Foo}") != constants::error_ctype;
}

TEST(PropertyEscapes, AreSpeltWhereTheEngineSeesEscapesInsideBrackets) {
    static constexpr std::u32string_view PROPERTY = U"\\p{Lu}";
    // Pieces of the constructs that decide where a bracket expression lies, and the escape to be placed among them.
    const std::u32string_view pieces[] = {
        PROPERTY, PROPERTY, PROPERTY, U"[",   U"]",  U"-",    U"^",     U"a",   U"\\c",  U"\\",   U"\\N{",
        U"}",     U"[:",    U":]",    U"[.",  U".]", U"(?x)", U"(?-x)", U"#",   U"\n",   U"\f",   U"\u2028",
        U"\v",    U"\\Q",   U"\\E",   U"(?<", U">",  U"(",    U")",     U"(?#", U"\\k<", U"(?(<", U"(?&"};
    test::RandomText random(7);
    int compared = 0;
    for (int round = 0; round < 200000 && compared < 3000; ++round) {
        std::u32string expression;
        std::vector<std::size_t> properties;
        for (Index count = 2 + random.below(10); count > 0; --count) {
            const std::u32string_view piece = pieces[random.below(std::size(pieces))];
            if (piece == PROPERTY)
                properties.push_back(expression.size());
            expression += piece;
        }
        if (properties.empty() || engineError(expression))
            continue;
        std::vector<std::ptrdiff_t> origins;
        std::u32string spelt;
        try {
            spelt = spellPropertiesInSets(expression, origins);
        } catch (const PatternSyntaxException&) {
            continue;
        }
        ++compared;
        for (const std::size_t at : properties) {
            bool isSpelt = false;
            for (std::size_t i = 0; i < origins.size() && i < spelt.size(); ++i)
                isSpelt |= origins[i] == static_cast<std::ptrdiff_t>(at) && spelt[i] == U'[';
            ASSERT_EQ(isSpelt, isEscapeInSet(expression, at, PROPERTY.size()))
                << "round " << round << ", at " << at << ": " << String(expression.begin(), expression.end());
        }
    }
    EXPECT_EQ(compared, 3000);
}

} // namespace
} // namespace tessaline::regex::internal
