// The marked lines of a document.
#pragma once

#include "tessaline/common/listeners.hpp"
#include "tessaline/kernel/document_listeners.hpp"

#include <vector>

namespace tessaline::kernel {

/// Does not hear of the marks that edits move or remove.
class IBookmarkListener {
public:
    virtual ~IBookmarkListener() = default;
    virtual void lineMarkUpdated(Index line) = 0;
    virtual void allMarksCleared() = 0;
};

/// Every line argument past the last line throws `BadPositionException`.
class Bookmarker final : private IDocumentListener {
public:
    explicit Bookmarker(Document& document);
    ~Bookmarker() override;

    bool isMarked(Index line) const;
    std::size_t numberOfMarks() const noexcept { return marks_.size(); }
    /// The line of the `marks`-th mark after or before `from`, not counting one on `from`; else `INVALID_INDEX`.
    Index next(Index from, Direction direction, bool wrapAround = true, std::size_t marks = 1) const;

    void mark(Index line, bool set = true);
    void toggle(Index line) { mark(line, !isMarked(line)); }
    void clear();

    void addListener(IBookmarkListener& listener) { listeners_.add(listener); }
    void removeListener(IBookmarkListener& listener) { listeners_.remove(listener); }

private:
    void beforeChange(const Document&) override {}
    void afterChange(const Document& document, const DocumentEdit& edit) override;
    std::vector<Index>::const_iterator firstMarkFrom(Index line) const;

    Document& document_;
    /// Strictly ascending.
    std::vector<Index> marks_;
    Listeners<IBookmarkListener> listeners_;
};

} // namespace tessaline::kernel
