// Standard iterators that present UTF-16 as code points, and code points as UTF-16.
#pragma once

#include "tessaline/text/utf16.hpp"

#include <iterator>

namespace tessaline::text {

/// Is its own range: `for (CodePoint c : UTF16To32Iterator(text))`.
class UTF16To32Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = CodePoint;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = CodePoint;

    UTF16To32Iterator() noexcept = default;
    explicit UTF16To32Iterator(StringView text) noexcept : current_(text.data()), end_(text.data() + text.size()) {}

    UTF16To32Iterator begin() const noexcept { return *this; }
    UTF16To32Iterator end() const noexcept { return UTF16To32Iterator(StringView(end_, 0)); }
    bool hasNext() const noexcept { return current_ != end_; }
    const Char* position() const noexcept { return current_; }

    CodePoint operator*() const {
        if (!hasNext())
            throw IllegalStateException("The iterator is last.");
        return utf16::decodeAt(current_, end_);
    }
    UTF16To32Iterator& operator++() {
        current_ += utf16::encodedLength(**this);
        return *this;
    }
    UTF16To32Iterator operator++(int) {
        const UTF16To32Iterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const UTF16To32Iterator& other) const noexcept { return current_ == other.current_; }

private:
    const Char* current_ = nullptr;
    const Char* end_ = nullptr;
};

/// Reads the code points of `Base` as UTF-16 units: `String(UTF32To16Iterator(first), UTF32To16Iterator(last))`.
template <typename Base>
class UTF32To16Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Char;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Char;

    UTF32To16Iterator() = default;
    explicit UTF32To16Iterator(const Base& base) : base_(base) {}

    Char operator*() const {
        Char units[2] = {};
        utf16::encode(*base_, units);
        return units[unit_];
    }
    UTF32To16Iterator& operator++() {
        if (++unit_ == utf16::encodedLength(*base_)) {
            unit_ = 0;
            ++base_;
        }
        return *this;
    }
    UTF32To16Iterator operator++(int) {
        const UTF32To16Iterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const UTF32To16Iterator&) const = default;

private:
    Base base_{};
    Index unit_ = 0;
};

} // namespace tessaline::text
