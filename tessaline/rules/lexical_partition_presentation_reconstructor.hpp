// Colours the text of a partition token by token.
#pragma once

#include "tessaline/presentation/presentation_reconstructor.hpp"
#include "tessaline/rules/token_scanner.hpp"

#include <map>
#include <memory>

namespace tessaline::rules {

// Restarts one scanner for each region, so a call made while another is under way would lose the
// other's place.
class LexicalPartitionPresentationReconstructor final : public presentation::IPartitionPresentationReconstructor {
public:
    using Styles = std::map<Token::ID, presentation::TextStyle>;

    /// `styles` must hold one for `Token::DEFAULT_TOKEN`.
    LexicalPartitionPresentationReconstructor(const kernel::Document& document,
                                              std::unique_ptr<ITokenScanner> tokenScanner, Styles styles);

    presentation::LineStyle getPresentation(const kernel::Region& region) const override;
    void appendPresentation(const kernel::Region& region,
                            std::vector<presentation::StyledSegment>& segments) const override;

private:
    // Held by reference, so the document must outlive this object.
    const kernel::Document& document_;
    // Never null. Parsing moves it even from the const methods.
    std::unique_ptr<ITokenScanner> tokenScanner_;
    // Not changed after construction, so the default entry stays.
    Styles styles_;
};

} // namespace tessaline::rules
