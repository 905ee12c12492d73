#include "tessaline/viewers/bracket_matching.hpp"

#include "tessaline/kernel/document_character_iterator.hpp"

namespace tessaline::viewers {

BracketPair findMatchBrackets(const kernel::Document& document, const kernel::Position& at, std::size_t reach) {
    // Each opening bracket has an even index, and its partner follows it.
    constexpr std::u32string_view BRACKETS = U"()[]{}";
    if (!document.accessibleRegion().includes(at))
        return NO_BRACKETS;
    kernel::DocumentCharacterIterator i(document, document.accessibleRegion(), at);
    const CodePoint bracket = i.current();
    const std::size_t index = BRACKETS.find(static_cast<char32_t>(bracket));
    if (index == BRACKETS.npos)
        return NO_BRACKETS;

    const CodePoint partner = BRACKETS[index ^ 1];
    const bool forward = index % 2 == 0;
    const kernel::DocumentPartitioner& partitioner = document.partitioner();
    const kernel::ContentTypeId contentType = partitioner.partition(at).contentType;
    for (std::size_t depth = 1; reach > 0 && (forward ? i.hasNext() : i.hasPrevious()); --reach) {
        const CodePoint c = (forward ? ++i : --i).current();
        if ((c != bracket && c != partner) || partitioner.partition(i.position()).contentType != contentType)
            continue;
        if (c == bracket)
            ++depth;
        else if (--depth == 0)
            return {i.position(), at};
    }
    return NO_BRACKETS;
}

} // namespace tessaline::viewers
