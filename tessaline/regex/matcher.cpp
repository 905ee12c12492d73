/*
 * Walks through the matches of an expression in a region of a document and supports replacing them
 * on the way. `find` starts at `current_`, which each success moves to the end of the match, while
 * `lookingAt` tries only the start of the region. A match counts only while the document's change
 * stamp equals the one taken when it was found, so an edit needs no notice to the matcher. To
 * replace, call `replaceInplace`, edit the document, then call `endInplaceReplacement`; searches
 * in between throw.
 */
#include "tessaline/regex/matcher.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/regex/positions.hpp"
#include "tessaline/text/unicode_property.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>

namespace tessaline::regex {

using internal::align;
using kernel::Position;
using Request = internal::Engine::Request;

namespace {

/// How far past the region assertions can see. The engine searches all it sees, so this bounds the cost of a miss.
constexpr Index LOOK_AHEAD_LINES = 16;

} // namespace

Matcher::Matcher(std::shared_ptr<const internal::Expression> expression, const kernel::Document& document)
    : engine_(std::move(expression), document), document_(document), region_(document.region()) {}

Matcher& Matcher::region(Position start, Position end) {
    // The ends may come in either order.
    region_ = kernel::Region(start, end).normalized();
    return reset();
}

Matcher& Matcher::reset() noexcept {
    current_ = region_.first;
    matchStamp_.reset();
    matchedEmpty_ = replacing_ = false;
    return *this;
}

Matcher& Matcher::useAnchoringBounds(bool use) noexcept {
    anchoringBounds_ = use;
    return *this;
}

Matcher& Matcher::useTransparentBounds(bool use) noexcept {
    transparentBounds_ = use;
    return *this;
}

Matcher& Matcher::skipEmptyMatch() noexcept {
    matchedEmpty_ = true;
    return *this;
}

bool Matcher::find() {
    return search(current_, false);
}

bool Matcher::lookingAt() {
    return search(region_.first, true);
}

String Matcher::group(std::size_t group) const {
    return kernel::regionText(document_, groupRegion(group), kernel::Newline::LINE_SEPARATOR);
}

String Matcher::replaceInplace(StringView replacement) {
    if (replacing_)
        throw IllegalStateException("this matcher already entered in in-place replacement.");
    if (!hasMatch())
        throw IllegalStateException("the previous was failed or not performed.");
    String expansion = engine_.format(replacement);
    // Set only after the expansion has succeeded, so an exception from `format` leaves the matcher
    // able to search.
    replacing_ = true;
    return expansion;
}

void Matcher::endInplaceReplacement(const kernel::Region& region, Position next) {
    if (!replacing_)
        throw IllegalStateException("the matcher is not entered in in-place replacement context.");
    // The edit may have moved the region's ends, so the caller supplies them anew. `matchedEmpty_`
    // stays as it was: after an empty match was replaced, the next `find` does not accept another
    // one right at `next`.
    region_ = region.normalized();
    current_ = next;
    replacing_ = false;
}

bool Matcher::search(Position from, bool anchored) {
    if (replacing_)
        throw IllegalStateException("the matcher entered to in-place replacement.");
    // Dropped first, so that a search that fails or throws leaves no match behind.
    matchStamp_.reset();
    // The ends are aligned inwards, so a bound inside a surrogate pair leaves the whole pair out.
    // With transparent bounds the visible text begins at the document's origin, but the search
    // still starts at `from`.
    const Position first = transparentBounds_ ? Position::ORIGIN : align(document_, region_.first, Direction::FORWARD);
    const Position last = align(document_, region_.second, Direction::BACKWARD);
    Request request{.text = {first, last},
                    .from = std::max(first, align(document_, from, Direction::FORWARD)),
                    .anchored = anchored,
                    .rejectsInitialEmpty = matchedEmpty_ && !anchored,
                    .beginsDocument = anchoringBounds_ || first == Position::ORIGIN};
    if (request.from > last)
        return false;
    // Anchoring bounds make the region's end count as that of the text, and opaque bounds hide
    // what follows. Only the remaining combination needs text beyond the region.
    if (!(transparentBounds_ && !anchoringBounds_ ? searchWithLookAhead(request)
                                                  : engine_.search(endingAt(request, last))))
        return false;
    const kernel::Region match = *engine_.group(0);
    matchStamp_ = document_.changeStamp();
    current_ = match.second;
    matchedEmpty_ = match.isEmpty();
    return true;
}

// The engine has one end for both matching and looking ahead. So it is given more text than the region, and a match
// that runs out of the region is tried again with the text cut off there.
bool Matcher::searchWithLookAhead(Request request) {
    const Position limit = request.text.second;
    const Position horizon = kernel::clampToDocument(document_, {limit.line + LOOK_AHEAD_LINES, INVALID_INDEX});
    while (request.from <= limit && engine_.search(endingAt(request, horizon))) {
        const kernel::Region match = *engine_.group(0);
        if (match.second <= limit)
            return true;
        // The engine finds the leftmost match, so if that lies past the region, none begins inside
        // it.
        if (match.first > limit)
            return false;
        // With a region of "ab" in the text "abc", "a.*" first takes "abc". The second try, held
        // to the same start but with the text cut off after "b", gives "ab".
        Request retry = endingAt(request, limit);
        retry.from = std::max(match.first, request.from);
        retry.anchored = true;
        retry.rejectsInitialEmpty = request.rejectsInitialEmpty && retry.from == request.from;
        if (engine_.search(retry))
            return true;
        if (request.anchored)
            return false;
        // This start has no match that fits, so the search goes on one code point later, where an
        // empty match is welcome again.
        request.from = internal::following(document_, retry.from);
        request.rejectsInitialEmpty = false;
    }
    return false;
}

Request Matcher::endingAt(Request request, Position end) const {
    request.text.second = end;
    // The flags for the end keep their defaults here, which treat it as the end of the document.
    if (anchoringBounds_ || end == document_.region().end())
        return request;
    const StringView rest = document_.line(end.line).substr(end.column);
    request.endsDocument = false;
    request.endsLine = transparentBounds_ && rest.empty();
    // After "foo" in "foobar" the rest begins with a word character, so no word ends there; in
    // "foo bar" one does. An empty rest is tested first, as it has no character to decode.
    request.endsWord = !transparentBounds_ || rest.empty() || !text::posix::isWord(text::utf16::decodeAt(rest));
    return request;
}

bool Matcher::hasMatch() const noexcept {
    // An empty stamp equals no number, so this is also false after a failed search or a reset.
    return matchStamp_ == document_.changeStamp();
}

kernel::Region Matcher::groupRegion(std::size_t group) const {
    // Must come before the engine is asked, since its positions belong to the document as it was
    // at the match.
    if (!hasMatch())
        throw IllegalStateException("the previous was not performed or failed.");
    const std::optional<kernel::Region> region = engine_.group(group);
    if (!region)
        throw IndexOutOfBoundsException("the specified sub match group is not exist.");
    return *region;
}

} // namespace tessaline::regex
