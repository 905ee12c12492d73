// Iterators over the boundaries of grapheme clusters and of words, after UAX #29.
#pragma once

#include "tessaline/text/character_iterator.hpp"

#include <locale>
#include <utility>

namespace tessaline::text {

class IdentifierClassifier;

class BreakIterator {
public:
    virtual ~BreakIterator() = default;

    const std::locale& locale() const noexcept { return locale_; }
    /// Both ends of the text are boundaries.
    virtual bool atBoundary(const CharacterIterator& at) const = 0;
    /// Moves over that many boundaries, backward when negative, and stops at either end of the text.
    void advance(std::ptrdiff_t amount);

protected:
    explicit BreakIterator(const std::locale& locale) : locale_(locale) {}

private:
    /// Whether `advance` counts this place.
    virtual bool isStop(const CharacterIterator& at) const { return atBoundary(at); }
    virtual CharacterIterator& characterBase() noexcept = 0;

    std::locale locale_;
};

class AbstractGraphemeBreakIterator : public BreakIterator {
public:
    bool atBoundary(const CharacterIterator& at) const override;

protected:
    using BreakIterator::BreakIterator;
};

class AbstractWordBreakIterator : public BreakIterator {
public:
    /// Bits that choose the boundaries that count: where `advance` stops and what `atCountedBoundary` answers. A
    /// boundary between letters of different scripts always counts.
    enum Component : unsigned {
        START_OF_WORD = 1,
        END_OF_WORD = 2,
        /// Every boundary, even between two blanks.
        BOUNDARY_OF_WORD = START_OF_WORD | END_OF_WORD,
        IDENTIFIERS_ONLY = 4,
        START_OF_IDENTIFIER = START_OF_WORD | IDENTIFIERS_ONLY,
        END_OF_IDENTIFIER = END_OF_WORD | IDENTIFIERS_ONLY
    };

    unsigned component() const noexcept { return component_; }
    void setComponent(unsigned component);
    /// Answers the word rules alone, whatever the component.
    bool atBoundary(const CharacterIterator& at) const override;
    /// Whether a boundary here counts for the component. An end of the text is tested as any boundary, so after a
    /// blank it is no end of a word; `advance` stops at the ends all the same.
    bool atCountedBoundary(const CharacterIterator& at) const;

protected:
    AbstractWordBreakIterator(unsigned component, const IdentifierClassifier& classifier, const std::locale& locale);

private:
    bool isStop(const CharacterIterator& at) const override;

    unsigned component_ = 0;
    const IdentifierClassifier* classifier_;
};

namespace internal {

/// Joins a set of break rules to the character iterator that they move.
template <typename Rules, typename Base>
class BreakIteratorFacade : public Rules {
public:
    Base& base() noexcept { return base_; }
    const Base& base() const noexcept { return base_; }
    const Base& operator*() const noexcept { return base_; }
    const Base* operator->() const noexcept { return &base_; }

    BreakIteratorFacade& operator+=(std::ptrdiff_t amount) {
        this->advance(amount);
        return *this;
    }
    BreakIteratorFacade& operator-=(std::ptrdiff_t amount) { return *this += -amount; }
    BreakIteratorFacade& operator++() { return *this += 1; }
    BreakIteratorFacade& operator--() { return *this -= 1; }

protected:
    template <typename... Arguments>
    explicit BreakIteratorFacade(Base base, const Arguments&... arguments)
        : Rules(arguments...), base_(std::move(base)) {}

private:
    CharacterIterator& characterBase() noexcept override { return base_; }

    Base base_;
};

} // namespace internal

template <typename Base>
class GraphemeBreakIterator final : public internal::BreakIteratorFacade<AbstractGraphemeBreakIterator, Base> {
public:
    explicit GraphemeBreakIterator(Base base, const std::locale& locale = std::locale::classic())
        : GraphemeBreakIterator::BreakIteratorFacade(std::move(base), locale) {}
};

template <typename Base>
class WordBreakIterator final : public internal::BreakIteratorFacade<AbstractWordBreakIterator, Base> {
public:
    /// The classifier must outlive the iterator.
    WordBreakIterator(Base base, unsigned component, const IdentifierClassifier& classifier,
                      const std::locale& locale = std::locale::classic())
        : WordBreakIterator::BreakIteratorFacade(std::move(base), component, classifier, locale) {}
};

} // namespace tessaline::text
