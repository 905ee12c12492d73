// Iteration by code point over a region of a document.
#pragma once

#include "tessaline/kernel/document.hpp"
#include "tessaline/text/character_iterator.hpp"

namespace tessaline::kernel {

/// Reads every line end as one U+2028, whatever newline is stored. An edit invalidates the iterator until its next
/// `setRegion`, or `seek` if the region is still there.
class DocumentCharacterIterator final : public text::StandardBidirectionalIteratorAdapter<DocumentCharacterIterator> {
public:
    DocumentCharacterIterator() noexcept = default;
    /// These throw `BadRegionException` for a region, and `BadPositionException` for a position, that lies outside.
    DocumentCharacterIterator(const Document& document, const Position& position);
    DocumentCharacterIterator(const Document& document, const Region& region);
    DocumentCharacterIterator(const Document& document, const Region& region, const Position& position);

    const Document* document() const noexcept { return document_; }
    /// Always normalised.
    const Region& region() const noexcept { return region_; }
    const Position& position() const noexcept { return position_; }
    /// The whole of the current line.
    StringView line() const { return document_ != nullptr ? document_->line(position_.line) : StringView(); }

    /// Goes to the nearest position inside the region.
    DocumentCharacterIterator& seek(const Position& to);
    void setRegion(const Region& region);

    CodePoint current() const noexcept override {
        if (position_.column < limit_)
            return text::utf16::decodeAt(units_ + position_.column, units_ + limit_);
        return position_.line == region_.second.line ? DONE : text::LINE_SEPARATOR;
    }
    bool hasNext() const noexcept override { return position_ != region_.second; }
    bool hasPrevious() const noexcept override { return position_ != region_.first; }
    void moveToFirst() override { seek(region_.first); }
    void moveToLast() override { seek(region_.second); }

private:
    friend StandardBidirectionalIteratorAdapter;

    const Position& place() const noexcept { return position_; }

    void stepForward() override {
        if (position_.column < limit_) {
            position_.column += text::utf16::startsWithPair(units_ + position_.column, units_ + limit_) ? 2 : 1;
        } else if (hasNext()) {
            loadLine(position_.line + 1);
            position_.column = 0;
        }
    }

    void stepBackward() override {
        const Index start = position_.line == region_.first.line ? region_.first.column : 0;
        if (position_.column > start) {
            position_.column -= text::utf16::endsWithPair(units_ + start, units_ + position_.column) ? 2 : 1;
        } else if (hasPrevious()) {
            loadLine(position_.line - 1);
            position_.column = limit_;
        }
    }

    void loadLine(Index line) {
        const StringView text = document_->line(line);
        position_.line = line;
        units_ = text.data();
        limit_ = static_cast<Index>(text.size());
        if (line == region_.second.line)
            limit_ = std::min(limit_, region_.second.column);
    }

    /// The end of the part of the current line that lies in the region.
    Index limit_ = 0;
    const Char* units_ = nullptr;
    const Document* document_ = nullptr;
    Region region_;
    Position position_;
};

} // namespace tessaline::kernel
