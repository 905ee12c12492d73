/*
 * Walks a region of a document and returns its tokens one by one. `parse` sets the bounds, and
 * each `nextToken` goes on from where the last one stopped, trying the general rules first and
 * then the word rules on a whole identifier. Text that no rule claims is skipped. Rules are
 * indexed by the units that may begin their tokens, and can be added only while no scan is under
 * way.
 */
#include "tessaline/rules/token_scanner.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/text/identifier_classifier.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>

namespace tessaline::rules {

void LexicalTokenScanner::addRule(std::unique_ptr<const Rule> rule) {
    add(rules_, std::move(rule));
}

void LexicalTokenScanner::addWordRule(std::unique_ptr<const WordRule> rule) {
    add(wordRules_, std::move(rule));
}

const text::IdentifierClassifier& LexicalTokenScanner::identifierSyntax() const {
    if (document_ == nullptr)
        throw BadScannerStateException();
    return document_->contentTypeInformation().identifierClassifier(contentType_);
}

std::unique_ptr<Token> LexicalTokenScanner::nextToken() {
    // Looked up again for each token, so that nothing is kept from before a change between two calls.
    if (!isDone())
        identifierSyntax_ = &identifierSyntax();
    // Makes the loop fetch the line again, since a text view from the last call may not survive a
    // change to the document.
    line_ = INVALID_INDEX;
    while (!isDone()) {
        if (position_.line != line_)
            lineText_ = document_->line(line_ = position_.line);
        const StringView rest = lineText_.substr(position_.column);
        if (rest.empty()) {
            position_ = {position_.line + 1, 0};
            continue;
        }
        std::size_t length = skipInert(rest);
        std::unique_ptr<Token> token;
        if (length == 0) {
            token = offer(rules_, rest);
            // Word rules see the identifier whole. If none takes it, its length is still used to
            // step over it, so the 42 in an unclaimed foo42 is not offered to a number rule.
            if (token == nullptr && (length = identifierSyntax_->skipIdentifier(rest)) != 0)
                token = offer(wordRules_, rest.substr(0, length));
        }
        if (token != nullptr) {
            // The token keeps its full region even when it runs past the end of the scan, but the
            // position is held at that end.
            position_ = std::min(token->region.end(), end_);
            return token;
        }
        // An unclaimed character is stepped over whole, so that the scan does not land inside a
        // surrogate pair.
        position_.column += length != 0 ? length : text::utf16::encodedLength(text::utf16::decodeAt(rest));
        position_ = std::min(position_, end_);
    }
    return nullptr;
}

void LexicalTokenScanner::parse(const kernel::Document& document, const kernel::Region& region) {
    if (!document.region().encompasses(region))
        throw kernel::BadRegionException(region);
    // Kept as a pointer, so the document must stay alive while the scan goes on.
    document_ = &document;
    position_ = kernel::clampToDocument(document, region.beginning());
    end_ = kernel::clampToDocument(document, region.end());
}

void LexicalTokenScanner::Rules::add(std::unique_ptr<const Rule> rule) {
    const Rule& added = *owned.emplace_back(std::move(rule));
    const Rule::Triggers triggers = added.triggers();
    // Each list keeps the order in which rules were added, and `offer` takes the first token it
    // gets, so earlier rules have priority.
    for (std::size_t unit = 0; unit < byTrigger.size(); ++unit) {
        if (triggers[unit])
            byTrigger[unit].push_back(&added);
    }
}

void LexicalTokenScanner::add(Rules& rules, std::unique_ptr<const Rule> rule) {
    if (rule == nullptr)
        throw NullPointerException("rule");
    if (std::ranges::find(rules.owned, rule) != rules.owned.end()) {
        // The list owns it already.
        rule.release();
        throw std::invalid_argument("the rule is already registered.");
    }
    if (!isDone())
        throw BadScannerStateException();
    rules.add(std::move(rule));
}

std::unique_ptr<Token> LexicalTokenScanner::offer(const Rules& rules, StringView text) const {
    for (const Rule* rule : rules.at(text.front())) {
        if (std::unique_ptr<Token> token = rule->parse(*this, text))
            return token;
    }
    return nullptr;
}

std::size_t LexicalTokenScanner::skipInert(StringView text) const noexcept {
    const auto isInert = [this](Char unit) {
        // Units beyond ASCII are never inert here: they share one trigger, and a lone surrogate
        // does not tell which character it belongs to.
        return Rule::triggerOf(unit) != Rule::NON_ASCII && rules_.at(unit).empty() &&
               !identifierSyntax_->canStartIdentifier(unit);
    };
    return static_cast<std::size_t>(std::ranges::find_if_not(text, isInert) - text.begin());
}

} // namespace tessaline::rules
