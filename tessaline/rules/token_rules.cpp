#include "tessaline/rules/token_rules.hpp"

#include "tessaline/rules/ascii.hpp"
#include "tessaline/rules/token_scanner.hpp"
#include "tessaline/rules/uri_detector.hpp"
#include "tessaline/text/identifier_classifier.hpp"
#include "tessaline/text/utf16.hpp"

namespace tessaline::rules {

namespace {

using namespace ascii;

/// The end of the digits at `at`, or 0 when there are none.
std::size_t digits(StringView text, std::size_t at, bool (*test)(CodePoint) = isDigit) {
    const std::size_t end = skip(text, at, test);
    return end != at ? end : 0;
}

/// The length of the numeric literal that begins the text; 0 when none does or it is unfinished.
std::size_t numberLength(StringView text) {
    const bool leadingZero = text.starts_with(L'0');
    if (leadingZero && text.size() >= 3 && hasAt(text, 1, L"xX"))
        return digits(text, 2, isHexDigit);
    std::size_t end = leadingZero ? 1 : digits(text, 0);
    if (hasAt(text, end, L"."))
        end = digits(text, end + 1);
    if (end != 0 && hasAt(text, end, L"eE"))
        end = digits(text, hasAt(text, end + 1, L"+-") ? end + 2 : end + 1);
    return end;
}

std::vector<StringView> splitWords(StringView words, Char separator) {
    if (words.empty())
        throw std::invalid_argument("first >= last");
    if (text::utf16::isSurrogate(separator))
        throw std::invalid_argument("the separator is a surrogate character.");
    std::vector<StringView> pieces = WordSet::split(words, separator);
    if (pieces.empty())
        throw std::invalid_argument("the input string includes no words.");
    return pieces;
}

/// The first units of the words; without case, any unit, since folding may join a unit to one beyond ASCII.
Rule::Triggers firstUnits(const std::vector<StringView>& words, bool caseSensitive) {
    Rule::Triggers triggers;
    if (!caseSensitive)
        return triggers.set();
    for (const StringView word : words)
        triggers.set(Rule::triggerOf(word.front()));
    return triggers;
}

} // namespace

std::unique_ptr<Token> Rule::makeToken(const ITokenScanner& scanner, std::size_t length) const {
    if (length == 0)
        return nullptr;
    const kernel::Position at = scanner.position();
    return std::make_unique<Token>(tokenID_, kernel::Region(at, {at.line, at.column + static_cast<Index>(length)}));
}

std::unique_ptr<Token> NumberRule::parse(const ITokenScanner& scanner, StringView text) const {
    // The text is part of a line, so past the first column there is a unit before it.
    if (scanner.position().column != 0 && isHexDigit(text.data()[-1]))
        return nullptr;
    const std::size_t length = numberLength(text);
    if (length != 0 && length < text.size()) {
        const CodePoint following = text::utf16::decodeAt(text, length);
        if (isDigit(following) || scanner.identifierSyntax().canStartIdentifier(following))
            return nullptr;
    }
    return makeToken(scanner, length);
}

Rule::Triggers NumberRule::triggers() const {
    Triggers triggers;
    for (const Char unit : StringView(L"0123456789."))
        triggers.set(unit);
    return triggers;
}

URIRule::URIRule(Token::ID tokenID, std::shared_ptr<const URIDetector> uriDetector)
    : Rule(tokenID), uriDetector_(std::move(uriDetector)) {
    if (uriDetector_ == nullptr)
        throw NullPointerException("uriDetector");
}

std::unique_ptr<Token> URIRule::parse(const ITokenScanner& scanner, StringView text) const {
    return makeToken(scanner, uriDetector_->detect(text));
}

// A scheme begins with an ASCII letter.
Rule::Triggers URIRule::triggers() const {
    Triggers triggers;
    for (Char letter = 'A'; letter <= 'Z'; ++letter)
        triggers.set(letter).set(letter | 0x20);
    return triggers;
}

WordRule::WordRule(Token::ID tokenID, StringView words, Char separator, bool caseSensitive)
    : WordRule(tokenID, splitWords(words, separator), caseSensitive) {}

WordRule::WordRule(Token::ID tokenID, const std::vector<StringView>& words, bool caseSensitive)
    : Rule(tokenID, caseSensitive), words_(words, caseSensitive), triggers_(firstUnits(words, caseSensitive)) {}

std::unique_ptr<Token> WordRule::parse(const ITokenScanner& scanner, StringView text) const {
    return words_.contains(text) ? makeToken(scanner, text.size()) : nullptr;
}

} // namespace tessaline::rules
