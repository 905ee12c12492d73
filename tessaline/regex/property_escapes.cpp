#include "tessaline/regex/property_escapes.hpp"

#include "tessaline/regex/exceptions.hpp"
#include "tessaline/regex/regex_traits.hpp"

#include <string_view>

namespace tessaline::regex::internal {

namespace {

using Code = PatternSyntaxException::Code;
namespace syntax = boost::regex_constants;

/// Walks the expression as the engine's parser does, asking the traits it asks what each character is, as far as
/// telling where each construct ends and what lies inside a bracket expression. Where the engine would fail, the walk
/// goes on as it can and leaves the failure to the engine.
class Speller {
public:
    explicit Speller(const std::u32string& in) : in_(in) {}

    std::u32string run(std::vector<std::ptrdiff_t>& origins) {
        while (has())
            stepOutside();
        origins_.push_back(static_cast<std::ptrdiff_t>(in_.size()));
        if (changed_)
            origins = std::move(origins_);
        else
            origins.clear();
        return std::move(out_);
    }

private:
    bool has(std::size_t ahead = 0) const noexcept { return at_ + ahead < in_.size(); }
    char32_t peek(std::size_t ahead = 0) const noexcept { return has(ahead) ? in_[at_ + ahead] : U'\0'; }
    bool is(std::size_t ahead, syntax::syntax_type type) const {
        return has(ahead) && traits_.syntax_type(in_[at_ + ahead]) == type;
    }
    bool isEscape(std::size_t ahead, syntax::escape_syntax_type type) const {
        return has(ahead) && traits_.escape_syntax_type(in_[at_ + ahead]) == type;
    }
    /// The distance to the first character at or after `ahead` that `stops`, or to the end.
    template <typename Stops>
    std::size_t distanceTo(std::size_t ahead, Stops stops) const {
        while (has(ahead) && !stops(in_[at_ + ahead]))
            ++ahead;
        return ahead;
    }
    std::size_t distanceTo(std::size_t ahead, syntax::syntax_type type) const {
        return distanceTo(ahead, [&](char32_t c) { return traits_.syntax_type(c) == type; });
    }
    /// The length from here through the first character at or after `ahead` that has the syntax `type`.
    std::size_t lengthThrough(std::size_t ahead, syntax::syntax_type type) const { return distanceTo(ahead, type) + 1; }

    void copy(std::size_t count = 1) {
        for (; count > 0 && has(); --count, ++at_) {
            out_ += in_[at_];
            origins_.push_back(static_cast<std::ptrdiff_t>(at_));
        }
    }

    void emit(std::u32string_view text, std::size_t origin) {
        out_ += text;
        origins_.insert(origins_.end(), text.size(), static_cast<std::ptrdiff_t>(origin));
    }

    void stepOutside() {
        switch (traits_.syntax_type(peek())) {
        case syntax::syntax_escape:
            return copy(escapeLength());
        case syntax::syntax_open_mark:
            return openGroup();
        case syntax::syntax_close_mark:
            if (!groups_.empty()) {
                extended_ = groups_.back();
                groups_.pop_back();
            }
            return copy();
        case syntax::syntax_open_set:
            return readSet();
        case syntax::syntax_hash:
            // A comment of the extended syntax ends with the first line separator, which it takes in.
            if (extended_)
                return copy(distanceTo(0, boost::BOOST_REGEX_DETAIL_NS::is_separator<char32_t>) + 1);
            return copy();
        default:
            return copy();
        }
    }

    /// The length of the escape here, outside a bracket expression.
    std::size_t escapeLength() const {
        switch (traits_.escape_syntax_type(peek(1))) {
        case syntax::escape_type_Q:
            return quoteLength();
        case syntax::escape_type_property:
        case syntax::escape_type_not_property:
            return is(2, syntax::syntax_open_brace) ? lengthThrough(3, syntax::syntax_close_brace) : 3;
        case syntax::escape_type_extended_backref:
            // A group's number or name, in braces, angle brackets or quotes; the name may hold any other character.
            if (is(2, syntax::syntax_open_brace))
                return lengthThrough(3, syntax::syntax_close_brace);
            if (is(2, syntax::escape_type_left_word))
                return lengthThrough(3, syntax::escape_type_right_word);
            if (is(2, syntax::escape_type_end_buffer))
                return lengthThrough(3, syntax::escape_type_end_buffer);
            return 2;
        default:
            return characterEscapeLength();
        }
    }

    /// The length of an escape that stands for one character, inside or outside a bracket expression. The digits of
    /// "\xFF" and "\0777" are read as ordinary characters.
    std::size_t characterEscapeLength() const {
        switch (traits_.escape_syntax_type(peek(1))) {
        case syntax::escape_type_ascii_control:
            return 3;
        case syntax::escape_type_hex:
        case syntax::escape_type_named_char:
            return is(2, syntax::syntax_open_brace) ? lengthThrough(3, syntax::syntax_close_brace) : 2;
        default:
            return 2;
        }
    }

    /// "\Q" quotes up to the first "\E", or to the end.
    std::size_t quoteLength() const {
        for (std::size_t escape = 2;; ++escape) {
            escape = distanceTo(escape, syntax::syntax_escape);
            if (!has(escape + 1) || isEscape(escape + 1, syntax::escape_type_E))
                return escape + 2;
        }
    }

    /// From "(": a group with its header (a name, a condition, options), a comment, or options for the rest of the
    /// enclosing group.
    void openGroup() {
        if (!is(1, syntax::syntax_question))
            return enterGroup(1);
        const char32_t c = peek(2);
        switch (traits_.syntax_type(c)) {
        case syntax::syntax_hash:
            return copy(lengthThrough(3, syntax::syntax_close_mark));
        case syntax::escape_type_left_word:
            if (is(3, syntax::syntax_equal) || is(3, syntax::syntax_not))
                return enterGroup(2);
            return enterGroup(distanceTo(3, [](char32_t d) { return d == U'>'; }) + 1);
        case syntax::escape_type_end_buffer:
            return enterGroup(distanceTo(3, [](char32_t d) { return d == U'\''; }) + 1);
        case syntax::syntax_open_mark:
            return enterGroup(conditionLength());
        default:
            if (c == U'&')
                return enterGroup(distanceTo(3, syntax::syntax_close_mark));
            if (c == U'P' && peek(3) == U'>')
                return enterGroup(distanceTo(4, syntax::syntax_close_mark));
            return readOptions();
        }
    }

    /// The length of "(?(" and the condition it tests: a group's number or name, a recursion or "DEFINE", each with its
    /// ")"; before an assertion, of "(?" alone, since the assertion is a group of its own.
    std::size_t conditionLength() const {
        std::size_t i = 3;
        while (has(i) && traits_.value(in_[at_ + i], 10) >= 0)
            ++i;
        if (peek(i) == U'\'' || peek(i) == U'<')
            return distanceTo(i + 1, [](char32_t c) { return c == U'>' || c == U'\''; }) + 2;
        if (is(i, syntax::syntax_question))
            return 2;
        return lengthThrough(i, syntax::syntax_close_mark);
    }

    /// "(?imsx-imsx)" rules the rest of the enclosing group; "(?imsx-imsx:" opens a group that it rules.
    void readOptions() {
        std::size_t i = 2;
        bool extended = extended_;
        const auto read = [&](bool on) {
            for (; has(i) && std::u32string_view(U"smix").find(peek(i)) != std::u32string_view::npos; ++i) {
                if (peek(i) == U'x')
                    extended = on;
            }
        };
        read(true);
        if (peek(i) == U'-') {
            ++i;
            read(false);
        }
        if (is(i, syntax::syntax_close_mark)) {
            extended_ = extended;
            return copy(i + 1);
        }
        if (!is(i, syntax::syntax_colon))
            return enterGroup(2);
        enterGroup(i + 1);
        extended_ = extended;
    }

    void enterGroup(std::size_t headerLength) {
        groups_.push_back(extended_);
        copy(headerLength);
    }

    void readSet() {
        copy();
        if (is(0, syntax::syntax_caret))
            copy();
        const std::size_t firstItem = at_;
        emptySet_ = true;
        while (has()) {
            switch (traits_.syntax_type(peek())) {
            case syntax::syntax_close_set:
                // A "]" that comes first is a member.
                if (at_ != firstItem)
                    return copy();
                readSetLiteral();
                break;
            case syntax::syntax_open_set:
                if (!readInnerSet())
                    return;
                break;
            case syntax::syntax_escape:
                if (isClassEscape()) {
                    copy(2);
                    emptySet_ = false;
                } else {
                    readSetLiteral();
                }
                break;
            default:
                readSetLiteral();
            }
        }
    }

    bool isClassEscape() const {
        return (isEscape(1, syntax::escape_type_class) || isEscape(1, syntax::escape_type_not_class)) &&
               traits_.lookup_classname(in_.data() + at_ + 1, in_.data() + at_ + 2);
    }

    /// From "[" inside a bracket expression: "[:name:]", "[=name=]", or a member. False when it ends the expression,
    /// as "[[:<:]]" and "[[:>:]]" do, which stand for the start and the end of a word.
    bool readInnerSet() {
        const bool isClass = is(1, syntax::syntax_colon);
        if (!isClass && !is(1, syntax::syntax_equal)) {
            readSetLiteral();
            return true;
        }
        // The name has at least one character, and runs to the first ":" or "=" after it.
        const std::size_t nameEnd = distanceTo(3, traits_.syntax_type(peek(1)));
        const std::size_t nameFirst = is(2, syntax::syntax_caret) ? 3 : 2;
        const bool isWordEdge =
            isClass && emptySet_ && nameEnd == nameFirst + 1 && is(nameEnd + 1, syntax::syntax_close_set) &&
            is(nameEnd + 2, syntax::syntax_close_set) &&
            (isEscape(nameFirst, syntax::escape_type_left_word) || isEscape(nameFirst, syntax::escape_type_right_word));
        copy(nameEnd + (isWordEdge ? 3 : 2));
        emptySet_ = false;
        return !isWordEdge;
    }

    /// A member, or a range of two.
    void readSetLiteral() {
        readSetCharacter();
        if (is(0, syntax::syntax_dash) && has(1) && !is(1, syntax::syntax_close_set)) {
            copy();
            const std::size_t end = at_;
            // As the end of a range, "[" is a character, so the class spelt would not be read as one.
            if (readSetCharacter())
                throw PatternSyntaxException(Code::INVALID_RANGE_END, static_cast<std::ptrdiff_t>(end), {});
        }
        emptySet_ = false;
    }

    /// One character, a collating element "[.name.]" or a property escape; true for a property.
    bool readSetCharacter() {
        if (is(0, syntax::syntax_escape)) {
            if (isEscape(1, syntax::escape_type_property) || isEscape(1, syntax::escape_type_not_property)) {
                spellProperty();
                return true;
            }
            copy(characterEscapeLength());
        } else if (is(0, syntax::syntax_open_set) && is(1, syntax::syntax_dot)) {
            copy(distanceTo(3, syntax::syntax_dot) + 2);
        } else {
            copy();
        }
        return false;
    }

    void spellProperty() {
        const std::size_t escape = at_;
        const bool negated = isEscape(1, syntax::escape_type_not_property);
        at_ += 2;
        std::size_t nameFirst = at_, nameLast = at_ + 1;
        if (is(0, syntax::syntax_open_brace)) {
            nameFirst = at_ + 1;
            nameLast = at_ + distanceTo(1, syntax::syntax_close_brace);
            if (nameLast == in_.size())
                throw PatternSyntaxException(Code::TRAILING_ESCAPE, static_cast<std::ptrdiff_t>(escape), {});
        } else if (!has()) {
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
        at_ = is(0, syntax::syntax_open_brace) ? nameLast + 1 : nameLast;
        changed_ = true;
    }

    const RegexTraits traits_;
    const std::u32string& in_;
    std::u32string out_;
    std::vector<std::ptrdiff_t> origins_;
    std::size_t at_ = 0;
    bool extended_ = false, changed_ = false;
    /// Whether the bracket expression being read has no member yet.
    bool emptySet_ = true;
    /// Whether the extended syntax was on outside each open group.
    std::vector<bool> groups_;
};

} // namespace

std::u32string spellPropertiesInSets(const std::u32string& expression, std::vector<std::ptrdiff_t>& origins) {
    return Speller(expression).run(origins);
}

} // namespace tessaline::regex::internal
