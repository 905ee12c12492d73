// Tokens, and the rules that recognise them: numbers, URIs and listed words.
#pragma once

#include "rudik/memory/fixed_size_pool.hpp"
#include "tessaline/kernel/position.hpp"
#include "tessaline/rules/word_set.hpp"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessaline::rules {

class ITokenScanner;
class URIDetector;

struct Token : rudik::FastArenaObject<Token> {
    using ID = std::uint16_t;
    /// Names the style of the text that no token covers.
    static constexpr ID DEFAULT_TOKEN = 0;

    Token(ID tokenID, const kernel::Region& tokenRegion) noexcept : id(tokenID), region(tokenRegion) {}

    ID id;
    /// Inside one line.
    kernel::Region region;
};

class Rule {
public:
    /// Where a token may begin: one bit for each ASCII unit and one for all other units.
    static constexpr std::size_t NON_ASCII = 0x80;
    using Triggers = std::bitset<NON_ASCII + 1>;

    static constexpr std::size_t triggerOf(Char unit) noexcept { return std::min<std::size_t>(unit, NON_ASCII); }

    virtual ~Rule() = default;

    Token::ID tokenID() const noexcept { return tokenID_; }
    bool isCaseSensitive() const noexcept { return caseSensitive_; }

    /// The token that begins at the scanner's position, or null. `text` is the part of the scanner's line that begins
    /// there.
    virtual std::unique_ptr<Token> parse(const ITokenScanner& scanner, StringView text) const = 0;
    /// The scanner offers the rule no text whose first unit is not among these.
    virtual Triggers triggers() const { return Triggers().set(); }

protected:
    explicit Rule(Token::ID tokenID, bool caseSensitive = true) noexcept
        : tokenID_(tokenID), caseSensitive_(caseSensitive) {}

    /// This rule's token over `length` units at the scanner's position; null when `length` is 0.
    std::unique_ptr<Token> makeToken(const ITokenScanner& scanner, std::size_t length) const;

private:
    Token::ID tokenID_;
    bool caseSensitive_;
};

/// Matches the decimal and hexadecimal literals of ECMAScript.
class NumberRule final : public Rule {
public:
    explicit NumberRule(Token::ID tokenID) noexcept : Rule(tokenID) {}

    std::unique_ptr<Token> parse(const ITokenScanner& scanner, StringView text) const override;
    Triggers triggers() const override;
};

class URIRule final : public Rule {
public:
    URIRule(Token::ID tokenID, std::shared_ptr<const URIDetector> uriDetector);

    std::unique_ptr<Token> parse(const ITokenScanner& scanner, StringView text) const override;
    Triggers triggers() const override;

private:
    std::shared_ptr<const URIDetector> uriDetector_;
};

/// Matches a text that is, as a whole, one of its words.
class WordRule final : public Rule {
public:
    WordRule(Token::ID tokenID, StringView words, Char separator, bool caseSensitive = true);

    std::unique_ptr<Token> parse(const ITokenScanner& scanner, StringView text) const override;
    Triggers triggers() const override { return triggers_; }

private:
    WordRule(Token::ID tokenID, const std::vector<StringView>& words, bool caseSensitive);

    WordSet words_;
    Triggers triggers_;
};

} // namespace tessaline::rules
