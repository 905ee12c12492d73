// Splits a region of a document into tokens.
#pragma once

#include "tessaline/common/exceptions.hpp"
#include "tessaline/kernel/partitioner.hpp"
#include "tessaline/rules/token_rules.hpp"

#include <array>
#include <memory>
#include <vector>

namespace tessaline::text {
class IdentifierClassifier;
}

namespace tessaline::rules {

class BadScannerStateException : public IllegalStateException {
public:
    BadScannerStateException()
        : IllegalStateException("The scanner can't accept the requested operation in this state.") {}
};

class ITokenScanner {
public:
    virtual ~ITokenScanner() = default;

    virtual const text::IdentifierClassifier& identifierSyntax() const = 0;
    virtual kernel::Position position() const = 0;
    virtual bool isDone() const = 0;
    /// Null when the region holds no further token.
    virtual std::unique_ptr<Token> nextToken() = 0;
    /// Starts scanning a region. The document must not change until the scanner is done.
    virtual void parse(const kernel::Document& document, const kernel::Region& region) = 0;
};

/// Offers each position to its rules and, when none matches, the identifier that begins there to its word rules.
class LexicalTokenScanner final : public ITokenScanner {
public:
    /// The content type selects the document's identifier syntax.
    explicit LexicalTokenScanner(kernel::ContentTypeId contentType) noexcept : contentType_(contentType) {}

    /// Rules are tried in the order of their addition, and can be added only while the scanner is done.
    void addRule(std::unique_ptr<const Rule> rule);
    void addWordRule(std::unique_ptr<const WordRule> rule);

    const text::IdentifierClassifier& identifierSyntax() const override;
    kernel::Position position() const override { return position_; }
    bool isDone() const override { return position_ >= end_; }
    std::unique_ptr<Token> nextToken() override;
    void parse(const kernel::Document& document, const kernel::Region& region) override;

private:
    /// The rules that may begin at each first unit, in the order of their addition.
    struct Rules {
        void add(std::unique_ptr<const Rule> rule);
        const std::vector<const Rule*>& at(Char unit) const noexcept { return byTrigger[Rule::triggerOf(unit)]; }

        std::vector<std::unique_ptr<const Rule>> owned{};
        std::array<std::vector<const Rule*>, Rule::NON_ASCII + 1> byTrigger{};
    };

    void add(Rules& rules, std::unique_ptr<const Rule> rule);
    std::unique_ptr<Token> offer(const Rules& rules, StringView text) const;
    /// The units from the start of the text at which no rule may begin and no identifier begins.
    std::size_t skipInert(StringView text) const noexcept;

    kernel::ContentTypeId contentType_;
    Rules rules_, wordRules_;
    const kernel::Document* document_ = nullptr;
    kernel::Position position_, end_;
    /// Of the document being scanned, and of the line of `position_`, for one call of `nextToken`.
    const text::IdentifierClassifier* identifierSyntax_ = nullptr;
    Index line_ = INVALID_INDEX;
    StringView lineText_;
};

} // namespace tessaline::rules
