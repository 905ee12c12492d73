/*
 * Turns the tokens that the scanner finds in a region into styled segments, given back as a new
 * line style or appended to the caller's vector. Each call starts the scanner afresh on its region
 * and runs it until it is done or yields null. Text between tokens gets the default style, whose
 * presence the constructor guarantees.
 */
#include "tessaline/rules/lexical_partition_presentation_reconstructor.hpp"

#include <utility>

namespace tessaline::rules {

LexicalPartitionPresentationReconstructor::LexicalPartitionPresentationReconstructor(
    const kernel::Document& document, std::unique_ptr<ITokenScanner> tokenScanner, Styles styles)
    : document_(document), tokenScanner_(std::move(tokenScanner)), styles_(std::move(styles)) {
    // The arguments have been moved from by now, so the checks read the members.
    if (tokenScanner_ == nullptr)
        throw NullPointerException("tokenScanner");
    if (!styles_.contains(Token::DEFAULT_TOKEN))
        throw std::invalid_argument("the given style map does not include Token.DEFAULT_TOKEN.");
}

presentation::LineStyle LexicalPartitionPresentationReconstructor::getPresentation(const kernel::Region& region) const {
    presentation::LineStyle result;
    appendPresentation(region, result.array);
    return result;
}

void LexicalPartitionPresentationReconstructor::appendPresentation(
    const kernel::Region& region, std::vector<presentation::StyledSegment>& segments) const {
    const presentation::TextStyle& defaultStyle = styles_.at(Token::DEFAULT_TOKEN);
    kernel::Position lastEnd = region.beginning();
    tokenScanner_->parse(document_, region);
    while (!tokenScanner_->isDone()) {
        const std::unique_ptr<Token> token = tokenScanner_->nextToken();
        if (token == nullptr)
            break;
        if (const auto style = styles_.find(token->id); style != styles_.end()) {
            // A segment holds the column where it starts, so a gap before a token needs its own.
            // In columns 0 to 10 with a styled token at 4 to 6, segments start at 0, 4 and, after
            // the loop, 6.
            if (lastEnd != token->region.beginning())
                segments.push_back({lastEnd.column, defaultStyle});
            segments.push_back({token->region.beginning().column, style->second});
        }
        lastEnd = token->region.end();
    }
    // The last token may run past the region.
    if (lastEnd < region.end())
        segments.push_back({lastEnd.column, defaultStyle});
}

} // namespace tessaline::rules
