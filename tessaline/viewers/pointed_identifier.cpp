/*
 * Measures how far identifier characters reach to the left and right of a position, within its
 * line and partition. Both directions share one routine that walks by code point but counts UTF-16
 * units. If letters and digits continue an identifier, column 5 of "foo bar1" gives 4 and 8. With
 * no such character on either side, both ends equal the column and the answer is still true.
 */
#include "tessaline/viewers/pointed_identifier.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/text/identifier_classifier.hpp"
#include "tessaline/text/utf16.hpp"

namespace tessaline::viewers::utils {

bool getPointedIdentifier(const kernel::Document& document, const kernel::Position& at, Index* startColumn,
                          Index* endColumn) {
    constexpr Index MAXIMUM_DISTANCE = 100;
    const kernel::Partition partition = document.partitioner().partition(at);
    const text::IdentifierClassifier& classifier =
        document.contentTypeInformation().identifierClassifier(partition.contentType);
    const StringView line = document.line(at.line);
    const Index column = std::min(at.column, document.lineLength(at.line));

    // Measures the identifier characters at one end of a text; stops once they are too many.
    const auto measure = [&](StringView text, Direction direction) {
        Index length = 0;
        // Letting the length pass the maximum tells the caller that the run is too long: 100 units
        // are accepted, 101 or more refused.
        while (length < text.size() && length <= MAXIMUM_DISTANCE) {
            const CodePoint c = direction == Direction::FORWARD
                                    ? text::utf16::decodeAt(text, length)
                                    : text::utf16::decodeLast(text.substr(0, text.size() - length));
            if (!classifier.canContinueIdentifier(c))
                break;
            length += text::utf16::encodedLength(c);
        }
        return length;
    };

    if (startColumn != nullptr) {
        const Index first = std::clamp(partition.region.beginning(), {at.line, 0}, {at.line, column}).column;
        const Index length = measure(line.substr(first, column - first), Direction::BACKWARD);
        // The start is stored before the end is measured, so a false answer can leave it written.
        if (length > MAXIMUM_DISTANCE)
            return false;
        *startColumn = column - length;
    }
    if (endColumn != nullptr) {
        // A partition that ends on a later line gives INVALID_INDEX here, and substr then stops at
        // the end of the line.
        const Index last = std::clamp(partition.region.end(), {at.line, column}, {at.line, INVALID_INDEX}).column;
        const Index length = measure(line.substr(column, last - column), Direction::FORWARD);
        if (length > MAXIMUM_DISTANCE)
            return false;
        *endColumn = column + length;
    }
    return true;
}

} // namespace tessaline::viewers::utils
