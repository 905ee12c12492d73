#include "tessaline/kernel/document_character_iterator.hpp"

namespace tessaline::kernel {

DocumentCharacterIterator::DocumentCharacterIterator(const Document& document, const Position& position)
    : DocumentCharacterIterator(document, document.region(), position) {}

DocumentCharacterIterator::DocumentCharacterIterator(const Document& document, const Region& region)
    : document_(&document) {
    setRegion(region);
}

DocumentCharacterIterator::DocumentCharacterIterator(const Document& document, const Region& region,
                                                     const Position& position)
    : document_(&document), position_(position) {
    setRegion(region);
    if (!region.includes(position))
        throw BadPositionException(position);
}

DocumentCharacterIterator& DocumentCharacterIterator::seek(const Position& to) {
    if (document_ != nullptr) {
        const Position inside = std::clamp(to, region_.first, region_.second);
        loadLine(inside.line);
        position_.column = std::min(inside.column, limit_);
    }
    return *this;
}

void DocumentCharacterIterator::setRegion(const Region& region) {
    if (document_ == nullptr || region.end() > document_->region().second)
        throw BadRegionException(region);
    region_ = {clampToDocument(*document_, region.beginning()), clampToDocument(*document_, region.end())};
    seek(position_);
}

} // namespace tessaline::kernel
