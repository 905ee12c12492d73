/*
 * Compiles expressions with Boost.Regex and runs them over a document through iterators, with no
 * copy of the text. `compile` turns UTF-16 into code points, rewrites property escapes and yields
 * a constant expression that engines can share. Each `Engine` keeps its own last match, which
 * `search` fills and which `group` and `format` read, so they need a successful search first.
 * Errors of Boost leave here as the exceptions of this library, with positions that refer to the
 * expression as the caller wrote it.
 */
#include "tessaline/regex/engine.hpp"

// The steps after which one run of the engine gives up, and the 4 KiB blocks of its backtracking stack.
#define BOOST_REGEX_MAX_STATE_COUNT 20000000
// Both limits must be defined before the includes below, because Boost sets its own where it finds
// none. 16384 blocks of 4 KiB let the stack grow to 64 MiB.
#define BOOST_REGEX_MAX_BLOCKS 16384

#include "tessaline/regex/pattern.hpp"
#include "tessaline/regex/positions.hpp"
#include "tessaline/regex/property_escapes.hpp"
#include "tessaline/regex/regex_traits.hpp"
#include "tessaline/regex/subject.hpp"

#include <iterator>
#include <utility>
#include <vector>

namespace tessaline::regex::internal {

namespace {

namespace constants = boost::regex_constants;
using Regex = boost::basic_regex<char32_t, RegexTraits>;

/// A long text alone can use up the engine's steps. A run that got at least this far with them is taken up again.
constexpr std::size_t MINIMUM_PROGRESS = BOOST_REGEX_MAX_STATE_COUNT / 1000;

PatternSyntaxException::Code codeOf(constants::error_type error) {
    using enum PatternSyntaxException::Code;
    // Listed as pairs, so that nothing depends on the engine numbering its errors in the order of
    // `Code`.
    static constexpr std::pair<constants::error_type, PatternSyntaxException::Code> CODES[] = {
        {constants::error_collate, INVALID_COLLATING_ELEMENT},
        {constants::error_ctype, INVALID_CHARACTER_CLASS_NAME},
        {constants::error_escape, TRAILING_ESCAPE},
        {constants::error_backref, INVALID_BACK_REFERENCE},
        {constants::error_brack, UNMATCHED_BRACKET},
        {constants::error_paren, UNMATCHED_PAREN},
        {constants::error_brace, UNMATCHED_BRACE},
        {constants::error_badbrace, INVALID_CONTENT_OF_BRACES},
        {constants::error_range, INVALID_RANGE_END},
        {constants::error_space, NOT_ENOUGH_MEMORY},
        {constants::error_badrepeat, INVALID_REPETITION},
        {constants::error_complexity, TOO_COMPLEX_REGULAR_EXPRESSION},
        {constants::error_stack, STACK_OVERFLOW},
        {constants::error_bad_pattern, UNKNOWN_ERROR}};
    for (const auto& [engineError, code] : CODES) {
        if (engineError == error)
            return code;
    }
    return NOT_ERROR;
}

// A surrogate pair becomes one element, so an index into the result counts code points: "a", a
// supplementary character and "b" are four UTF-16 units but three elements. The old content is
// dropped first, which lets `format` use its buffer again.
void decode(StringView text, std::u32string& codePoints) {
    codePoints.clear();
    for (const CodePoint c : text::UTF16To32Iterator(text))
        codePoints += c;
}

// Boost lets "." match newlines, and "^" and "$" match at inner line ends, unless told otherwise.
// So the first two flags are added when the pattern lacks the option, not when it has it.
boost::match_flag_type matchFlags(unsigned patternFlags, const Engine::Request& request) {
    boost::match_flag_type flags = boost::match_default;
    const auto add = [&flags](bool condition, boost::match_flag_type flag) {
        if (condition)
            flags |= flag;
    };
    add((patternFlags & Pattern::DOTALL) == 0, boost::match_not_dot_newline);
    add((patternFlags & Pattern::MULTILINE) == 0, boost::match_single_line);
    add(request.anchored, boost::match_continuous);
    add(request.rejectsInitialEmpty, constants::match_not_initial_null);
    add(!request.beginsDocument, boost::match_not_bob | boost::match_not_bol);
    add(!request.endsDocument, boost::match_not_eob);
    // With the text cut off after the last character of a line, "$" holds there under `MULTILINE`
    // if `endsLine` is set. Without `MULTILINE` it needs the end of the document.
    add(!request.endsDocument && !(request.endsLine && (patternFlags & Pattern::MULTILINE) != 0), boost::match_not_eol);
    add(!request.endsWord, boost::match_not_eow);
    return flags;
}

/// Marks the time when the engine's steps count as a search.
class Searching {
public:
    explicit Searching(WorkLimit& limit) noexcept : limit_(limit) { limit_.setSearching(true); }
    // Runs on each way out of `search`, exceptions included, so the mark cannot outlast the
    // search.
    ~Searching() { limit_.setSearching(false); }
    Searching(const Searching&) = delete;
    Searching& operator=(const Searching&) = delete;

private:
    WorkLimit& limit_;
};

} // namespace

class Expression {
public:
    Regex regex;
    // Kept beside the compiled form because `DOTALL` and `MULTILINE` take effect only in
    // `matchFlags`, at each search.
    unsigned flags;
};

std::shared_ptr<const Expression> compile(StringView expression, unsigned flags, bool capturing) {
    // Ranges compare code points without the `collate` option too, and faster.
    Regex::flag_type options = (flags & Pattern::LITERAL) != 0 ? Regex::literal : Regex::perl;
    if ((flags & Pattern::CASE_INSENSITIVE) != 0)
        options |= Regex::icase;
    // Back references need the groups that `nosubs` stops recording, so the two are switched off
    // together.
    if (!capturing)
        options |= Regex::nosubs | Regex::no_bk_refs;
    std::u32string source;
    decode(expression, source);
    // Gives for an index into the rewritten source the index in the caller's expression. It stays
    // empty for a literal, which is not rewritten.
    std::vector<std::ptrdiff_t> origins;
    try {
        if ((flags & Pattern::LITERAL) == 0)
            source = spellPropertiesInSets(source, origins);
    } catch (const PatternSyntaxException& error) {
        // Thrown again to carry the expression as the caller wrote it, since the rewriting sees
        // only the decoded text.
        throw PatternSyntaxException(error.getCode(), error.getIndex(), expression);
    }
    try {
        return std::make_shared<Expression>(Regex(source.data(), source.data() + source.size(), options), flags);
    } catch (const boost::regex_error& error) {
        const std::ptrdiff_t at = error.position();
        // A position that the map does not cover, such as any in a literal, is passed on
        // unchanged.
        const bool mapped = at >= 0 && static_cast<std::size_t>(at) < origins.size();
        throw PatternSyntaxException(codeOf(error.code()), mapped ? origins[static_cast<std::size_t>(at)] : at,
                                     expression);
    }
}

struct Engine::State {
    // The limit's callback holds `this`, so a state must stay at one address for its whole life.
    // `Engine` creates it on the heap and never moves it.
    State(std::shared_ptr<const Expression> expression, const kernel::Document& document)
        : expression(std::move(expression)), subject{document, WorkLimit(document, [this] { return attemptLine(); })} {}

    /// The engine puts the beginning of each attempt into the match; before the first, the match is empty at the end
    /// of the text.
    std::optional<Index> attemptLine() const {
        if (match.empty() || match[0].first == match[0].second)
            return std::nullopt;
        return match[0].first.position().line;
    }

    std::shared_ptr<const Expression> expression;
    Subject subject;
    boost::match_results<Subject::Iterator> match{};
    /// Kept from one replacement to the next, to spare the heap.
    std::u32string replacement{}, expansion{};
};

Engine::Engine(std::shared_ptr<const Expression> expression, const kernel::Document& document)
    : state_(std::make_unique<State>(std::move(expression), document)) {}

// Defined here because `State` is incomplete in the header, where `std::unique_ptr` could not
// delete it.
Engine::~Engine() = default;

std::size_t Engine::groupCount() const noexcept {
    return state_->expression->regex.mark_count();
}

bool Engine::search(const Request& request) {
    const Expression& expression = *state_->expression;
    Subject& subject = state_->subject;
    auto& match = state_->match;
    subject.spellsNewlines = false;
    subject.limit.begin(request.from.line);
    const Searching searching(subject.limit);
    const Subject::Iterator first(subject, request.text.first), last(subject, request.text.second);
    boost::match_flag_type flags = matchFlags(expression.flags, request);
    // A second round starts beyond the requested position, so the ban on an empty match there no
    // longer applies and is lifted.
    for (kernel::Position from = request.from;; flags &= ~constants::match_not_initial_null) {
        try {
            // Passing `first` as the base lets lookbehind and word boundaries see the text before
            // `from`.
            if (!boost::regex_search(Subject::Iterator(subject, from), last, match, expression.regex, flags, first))
                return false;
            // Such a match would be found again for ever, and could lie outside the text to be replaced.
            if (match[0].first.position() < from || match[0].second.position() < match[0].first.position())
                throw MatchException(PatternSyntaxException::UNKNOWN_ERROR, "\\K is not allowed in an assertion.");
            return true;
        } catch (const boost::regex_error& error) {
            // The results still hold the beginning of the attempt that was under way.
            const kernel::Position reached = match[0].first.position();
            // `MINIMUM_PROGRESS` is 20000000 / 1000 = 20000. If going back that far from `reached`
            // still ends after `from`, the next run starts at `reached`; otherwise the search
            // fails. No match is lost, as the attempts before `reached` have already failed, and
            // every new run starts further on, so the loop ends. An anchored search may not move
            // its start and so fails at once.
            if (error.code() != constants::error_complexity || request.anchored ||
                retreat(subject.document, reached, MINIMUM_PROGRESS) <= from)
                throw MatchException(codeOf(error.code()), error.what());
            from = reached;
        }
    }
}

std::optional<kernel::Region> Engine::group(std::size_t index) const {
    // Group 0 is the whole match, so an index equal to the count is valid: an expression with two
    // groups has 0, 1 and 2.
    if (index > groupCount())
        return std::nullopt;
    const auto& group = state_->match[static_cast<int>(index)];
    if (!group.matched)
        return std::nullopt;
    return kernel::Region(group.first.position(), group.second.position());
}

String Engine::format(StringView replacement) {
    // From here the iterators in the match give each captured newline as `FIRST_NEWLINE` plus its
    // kind. This lets it pass through Boost's formatting as one element and become its own newline
    // string again below.
    state_->subject.spellsNewlines = true;
    decode(replacement, state_->replacement);
    std::u32string& expansion = state_->expansion;
    expansion.clear();
    state_->match.format(std::back_inserter(expansion), state_->replacement, boost::format_perl,
                         state_->expression->regex);
    String result;
    // Only a lower bound, as a supplementary character takes two units.
    result.reserve(expansion.size());
    for (const char32_t c : expansion) {
        // Values below `FIRST_NEWLINE` are ordinary text and the next ones are newline kinds, up
        // to `PARAGRAPH_SEPARATOR`. Anything higher stands for neither and becomes the replacement
        // character.
        if (c < Subject::FIRST_NEWLINE)
            text::utf16::append(result, c);
        else if (c - Subject::FIRST_NEWLINE <= static_cast<char32_t>(kernel::Newline::PARAGRAPH_SEPARATOR))
            result += kernel::newlineString(static_cast<kernel::Newline>(c - Subject::FIRST_NEWLINE));
        else
            result += L'\uFFFD';
    }
    return result;
}

} // namespace tessaline::regex::internal
