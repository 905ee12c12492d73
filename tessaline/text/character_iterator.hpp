// Bidirectional iteration by code point over any kind of text, and over a string in particular.
#pragma once

#include "tessaline/text/utf16.hpp"

#include <iterator>
#include <memory>

namespace tessaline::text {

// A place lies between two characters: `current` reads the one after it, and moving back by one
// makes the one before it current. Code that holds only this base can copy a place through `clone`
// and compare places through `isSame` and `precedes`.
class CharacterIterator {
public:
    /// What `current` answers at the end.
    static constexpr CodePoint DONE = 0xFFFFFFFF;

    virtual ~CharacterIterator() = default;

    virtual CodePoint current() const noexcept = 0;
    virtual bool hasNext() const noexcept = 0;
    virtual bool hasPrevious() const noexcept = 0;
    virtual void moveToFirst() = 0;
    virtual void moveToLast() = 0;
    /// A step past either end does nothing, though it counts in `offset`.
    void next() {
        // The subclass decides whether there is room to move; the count changes either way.
        stepForward();
        ++offset_;
    }
    void previous() {
        stepBackward();
        --offset_;
    }
    /// The steps taken forward less those taken backward.
    std::int32_t offset() const noexcept { return offset_; }

    virtual std::unique_ptr<CharacterIterator> clone() const = 0;
    /// These throw `std::invalid_argument` when `other` is of another class.
    virtual void assignFrom(const CharacterIterator& other) = 0;
    virtual bool isSame(const CharacterIterator& other) const = 0;
    virtual bool precedes(const CharacterIterator& other) const = 0;
    // Throws like `isSame` when the classes differ.
    friend bool operator==(const CharacterIterator& a, const CharacterIterator& b) { return a.isSame(b); }

protected:
    CharacterIterator() = default;
    // Copying is protected so that an iterator cannot be sliced through a reference to this base;
    // `clone` and `assignFrom` copy the whole object.
    CharacterIterator(const CharacterIterator&) = default;
    CharacterIterator& operator=(const CharacterIterator&) = default;

    virtual void stepForward() = 0;
    virtual void stepBackward() = 0;

    // Copied along with the iterator but ignored by comparisons, so two iterators at the same
    // place can be equal with different offsets.
    std::int32_t offset_ = 0;
};

/// Completes a final iterator class, which supplies an ordered `place()`, as a `CharacterIterator` and as a standard
/// bidirectional iterator whose operators make no virtual calls.
template <typename Derived>
class StandardBidirectionalIteratorAdapter : public CharacterIterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = CodePoint;
    using difference_type = std::ptrdiff_t;
    using pointer = const CodePoint*;
    using reference = CodePoint;

    // Yields a value, not a reference, since a character may have to be decoded from two units. At
    // the end it is `DONE`.
    CodePoint operator*() const noexcept { return self().current(); }
    Derived& operator++() {
        // Does the work of `next`, but on the final class, so the call can be bound at compile
        // time. The count has to be kept here as well.
        self().stepForward();
        ++offset_;
        return self();
    }
    Derived& operator--() {
        self().stepBackward();
        --offset_;
        return self();
    }
    Derived operator++(int) {
        const Derived old = self();
        ++*this;
        return old;
    }
    Derived operator--(int) {
        const Derived old = self();
        --*this;
        return old;
    }
    // `isSame` relies on this overload. For two `Derived` operands it is a better match than the
    // base class operator, which would call `isSame` again without end.
    friend bool operator==(const Derived& a, const Derived& b) noexcept { return placeOf(a) == placeOf(b); }
    friend bool operator<(const Derived& a, const Derived& b) noexcept { return placeOf(a) < placeOf(b); }

    std::unique_ptr<CharacterIterator> clone() const final { return std::make_unique<Derived>(self()); }
    // The class is checked before anything is assigned, so a mismatch leaves this iterator
    // unchanged.
    void assignFrom(const CharacterIterator& other) final { self() = sameClass(other); }
    bool isSame(const CharacterIterator& other) const final { return self() == sameClass(other); }
    bool precedes(const CharacterIterator& other) const final { return self() < sameClass(other); }

private:
    Derived& self() noexcept { return static_cast<Derived&>(*this); }
    const Derived& self() const noexcept { return static_cast<const Derived&>(*this); }
    // The operators above are friends of this class, not of `Derived`, so they reach a private
    // `place` through this member.
    static auto placeOf(const Derived& iterator) noexcept { return iterator.place(); }
    static const Derived& sameClass(const CharacterIterator& other) {
        if (const auto* const derived = dynamic_cast<const Derived*>(&other))
            return *derived;
        throw std::invalid_argument("type mismatch.");
    }
};

/// Does not own its text.
class StringCharacterIterator final : public StandardBidirectionalIteratorAdapter<StringCharacterIterator> {
public:
    StringCharacterIterator() noexcept = default;
    // Equal pointers are allowed and make an empty text.
    StringCharacterIterator(const Char* first, const Char* last) : current_(first), first_(first), last_(last) {
        if (first > last)
            throw std::invalid_argument("the first is greater than last.");
    }
    explicit StringCharacterIterator(StringView text, std::size_t start = 0)
        : StringCharacterIterator(text.data(), text.data() + text.size()) {
        // `start` counts UTF-16 units and may equal the size, which places the iterator at the
        // end. It is not moved off the middle of a surrogate pair.
        if (start > text.size())
            throw std::invalid_argument("invalid input.");
        current_ += start;
    }

    const Char* position() const noexcept { return current_; }
    /// The position in units from the beginning of the text.
    Index index() const noexcept { return static_cast<Index>(current_ - first_); }

    // The test keeps the decoder from reading at `last_`.
    CodePoint current() const noexcept override { return hasNext() ? utf16::decodeAt(current_, last_) : DONE; }
    bool hasNext() const noexcept override { return current_ != last_; }
    bool hasPrevious() const noexcept override { return current_ != first_; }
    // `offset` is left as it was, so it does not go back to zero here.
    void moveToFirst() override { current_ = first_; }
    // The place after the last character, where `current` answers `DONE`.
    void moveToLast() override { current_ = last_; }

private:
    friend StandardBidirectionalIteratorAdapter;

    // Ordering two places makes sense only for iterators over the same text.
    const Char* place() const noexcept { return current_; }
    void stepForward() override {
        // A surrogate pair is one step of two units: with U+1F600 between a and b, the indices run
        // 0, 1, 3, 4.
        if (hasNext())
            current_ += utf16::startsWithPair(current_, last_) ? 2 : 1;
    }
    void stepBackward() override {
        // Looks back no further than `first_`, so a unit before the text never counts as half of a
        // pair.
        if (hasPrevious())
            current_ -= utf16::endsWithPair(first_, current_) ? 2 : 1;
    }

    // All three null make an empty text, at both of its ends.
    const Char* current_ = nullptr;
    const Char* first_ = nullptr;
    const Char* last_ = nullptr;
};

} // namespace tessaline::text
