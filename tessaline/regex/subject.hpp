// A document as the regular-expression engine reads it: a sequence of code points.
#pragma once

#include "tessaline/kernel/document.hpp"
#include "tessaline/regex/work_limit.hpp"
#include "tessaline/text/utf16.hpp"

#include <iterator>

namespace tessaline::regex::internal {

struct Subject {
    /// A line end that spells its newline reads as this plus the `kernel::Newline`.
    static constexpr char32_t FIRST_NEWLINE = text::MAXIMUM_CODE_POINT + 1;

    class Iterator;

    const kernel::Document& document;
    /// Counts the steps of the iterators.
    mutable WorkLimit limit;
    /// Otherwise every line end reads as U+2028.
    bool spellsNewlines = false;
};

/// The engine copies and compares iterators at every step, so this one is small and checks no bounds. An edit
/// invalidates it. Each move counts against the subject's limit, and may throw `MatchException` there.
class Subject::Iterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = char32_t;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = char32_t;

    Iterator() noexcept = default;
    /// The position must not lie inside a surrogate pair.
    Iterator(const Subject& subject, kernel::Position at) : subject_(&subject), column_(at.column) { load(at.line); }

    kernel::Position position() const noexcept { return {line_, column_}; }
    bool operator==(const Iterator& other) const noexcept { return column_ == other.column_ && line_ == other.line_; }

    char32_t operator*() const { return atPlainUnit() ? units_[column_] : readLineEndOrPair(); }
    Iterator& operator++() {
        subject_->limit.step();
        if (atPlainUnit())
            ++column_;
        else
            passLineEndOrPair();
        return *this;
    }
    Iterator& operator--() {
        subject_->limit.step();
        if (column_ != 0) {
            column_ -= text::utf16::endsWithPair(units_, units_ + column_) ? 2 : 1;
        } else {
            load(line_ - 1);
            column_ = length_;
            subject_->limit.reach(line_);
        }
        return *this;
    }
    Iterator operator++(int) {
        const Iterator old = *this;
        ++*this;
        return old;
    }
    Iterator operator--(int) {
        const Iterator old = *this;
        --*this;
        return old;
    }

private:
    bool atPlainUnit() const noexcept { return column_ != length_ && !text::utf16::isHighSurrogate(units_[column_]); }

    [[gnu::noinline]] char32_t readLineEndOrPair() const {
        if (column_ != length_)
            return text::utf16::decodeAt(units_ + column_, units_ + length_);
        if (!subject_->spellsNewlines)
            return text::LINE_SEPARATOR;
        return FIRST_NEWLINE + static_cast<char32_t>(subject_->document.lineNewline(line_));
    }

    [[gnu::noinline]] void passLineEndOrPair() {
        if (column_ != length_) {
            column_ += text::utf16::startsWithPair(units_ + column_, units_ + length_) ? 2 : 1;
        } else {
            load(line_ + 1);
            column_ = 0;
            subject_->limit.reach(line_);
        }
    }

    void load(Index line) {
        const StringView text = subject_->document.line(line);
        units_ = text.data();
        length_ = static_cast<Index>(text.size());
        line_ = line;
    }

    const Subject* subject_ = nullptr;
    const Char* units_ = nullptr;
    Index line_ = 0, length_ = 0, column_ = 0;
};

} // namespace tessaline::regex::internal
