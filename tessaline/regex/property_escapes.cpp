#include "tessaline/regex/property_escapes.hpp"

#include "tessaline/regex/exceptions.hpp"

#include <string_view>

namespace tessaline::regex::internal {

namespace {

using Code = PatternSyntaxException::Code;

/// Walks the expression as the engine's parser does, as far as telling what lies inside a bracket expression.
class Speller {
public:
    explicit Speller(const std::u32string& in) : in_(in) {}

    std::u32string run(std::vector<std::ptrdiff_t>& origins) {
        while (at_ < in_.size()) {
            if (inSet_)
                stepInSet();
            else
                stepOutside();
        }
        origins_.push_back(static_cast<std::ptrdiff_t>(in_.size()));
        if (changed_)
            origins = std::move(origins_);
        else
            origins.clear();
        return std::move(out_);
    }

private:
    char32_t peek(std::size_t ahead = 0) const { return at_ + ahead < in_.size() ? in_[at_ + ahead] : U'\0'; }

    void copy(std::size_t count = 1) {
        for (; count > 0 && at_ < in_.size(); --count, ++at_) {
            out_ += in_[at_];
            origins_.push_back(static_cast<std::ptrdiff_t>(at_));
        }
    }

    void copyThrough(std::u32string_view end) {
        const std::size_t found = in_.find(end, at_);
        copy(found == std::u32string::npos ? in_.size() - at_ : found + end.size() - at_);
    }

    void emit(std::u32string_view text, std::size_t origin) {
        out_ += text;
        origins_.insert(origins_.end(), text.size(), static_cast<std::ptrdiff_t>(origin));
    }

    void stepOutside() {
        const char32_t c = peek();
        if (c == U'\\') {
            const char32_t escaped = peek(1);
            if (escaped == U'Q')
                return copyThrough(U"\\E");
            // The braces of these escapes may hold anything, "[" too.
            if (std::u32string_view(U"pPxNgk").find(escaped) != std::u32string_view::npos && peek(2) == U'{')
                return copyThrough(U"}");
            return copy(2);
        }
        if (c == U'(' && peek(1) == U'?' && peek(2) == U'#')
            return copyThrough(U")");
        if (c == U'(') {
            groups_.push_back(extended_);
            return copy(readFlags());
        }
        if (c == U')') {
            if (!groups_.empty()) {
                extended_ = groups_.back();
                groups_.pop_back();
            }
            return copy();
        }
        if (c == U'#' && extended_) {
            while (at_ < in_.size() && peek() != U'\n' && peek() != U'\r')
                copy();
            return;
        }
        if (c == U'[') {
            inSet_ = true;
            copy();
            if (peek() == U'^')
                copy();
            // A "]" that comes first is a member.
            if (peek() == U']')
                copy();
            return;
        }
        copy();
    }

    /// The length of "(" or of "(?flags", and sets what the flags say of the extended syntax, in which "#" starts a
    /// comment; "(?x)" rules the rest of the enclosing group, "(?x:" the new one.
    std::size_t readFlags() {
        if (peek(1) != U'?')
            return 1;
        std::size_t length = 2;
        bool on = true, extended = extended_;
        for (char32_t c = peek(length); (c >= U'a' && c <= U'z') || c == U'-'; c = peek(++length)) {
            if (c == U'-')
                on = false;
            else if (c == U'x')
                extended = on;
        }
        if (peek(length) == U')') {
            groups_.pop_back();
            extended_ = extended;
            ++length;
        } else if (peek(length) == U':') {
            extended_ = extended;
        }
        return length;
    }

    void stepInSet() {
        const char32_t c = peek();
        if (c == U']') {
            inSet_ = false;
            return copy();
        }
        if (c == U'[' && std::u32string_view(U":=.").find(peek(1)) != std::u32string_view::npos) {
            const char32_t end[] = {peek(1), U']', U'\0'};
            copy(2);
            return copyThrough(end);
        }
        if (c == U'\\' && (peek(1) == U'p' || peek(1) == U'P'))
            return spellProperty();
        copy(c == U'\\' ? 2 : 1);
    }

    void spellProperty() {
        const std::size_t escape = at_;
        const bool negated = peek(1) == U'P';
        at_ += 2;
        std::size_t nameFirst = at_, nameLast = at_ + 1;
        if (peek() == U'{') {
            nameFirst = at_ + 1;
            nameLast = in_.find(U'}', nameFirst);
            if (nameLast == std::u32string::npos)
                throw PatternSyntaxException(Code::TRAILING_ESCAPE, static_cast<std::ptrdiff_t>(escape), {});
        } else if (at_ == in_.size()) {
            throw PatternSyntaxException(Code::TRAILING_ESCAPE, static_cast<std::ptrdiff_t>(escape), {});
        }
        const std::u32string_view name(in_.data() + nameFirst, nameLast - nameFirst);
        // Such names would end the class early, negate it or make it a word boundary.
        if (name.empty() || name.find_first_of(U"[]") != std::u32string_view::npos || name.front() == U'^' ||
            name == U"<" || name == U">")
            throw PatternSyntaxException(Code::INVALID_CHARACTER_CLASS_NAME, static_cast<std::ptrdiff_t>(nameFirst),
                                         {});
        emit(negated ? U"[:^" : U"[:", escape);
        for (std::size_t i = nameFirst; i < nameLast; ++i)
            emit(std::u32string(1, in_[i] == U':' ? U'=' : in_[i]), i);
        emit(U":]", nameLast);
        at_ = peek() == U'{' ? nameLast + 1 : nameLast;
        changed_ = true;
    }

    const std::u32string& in_;
    std::u32string out_;
    std::vector<std::ptrdiff_t> origins_;
    std::size_t at_ = 0;
    bool inSet_ = false, extended_ = false, changed_ = false;
    /// Whether the extended syntax was on outside each open group.
    std::vector<bool> groups_;
};

} // namespace

std::u32string spellPropertiesInSets(const std::u32string& expression, std::vector<std::ptrdiff_t>& origins) {
    return Speller(expression).run(origins);
}

} // namespace tessaline::regex::internal
