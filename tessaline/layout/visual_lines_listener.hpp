// Hears how the visual lines of a document change.
#pragma once

#include "tessaline/common/types.hpp"

namespace tessaline::layout {

/// Every range is of the document lines `first` to `last - 1`.
class IVisualLinesListener {
public:
    /// The lines, which were `sublines` visual lines, are gone.
    virtual void visualLinesDeleted(Index first, Index last, Index sublines, bool longestLineChanged) = 0;
    /// The lines are new, and count as one visual line each.
    virtual void visualLinesInserted(Index first, Index last) = 0;
    /// The lines were laid out or their layouts dropped; `documentChanged` when an edit is being reported.
    virtual void visualLinesModified(Index first, Index last, int sublinesDifference, bool documentChanged,
                                     bool longestLineChanged) = 0;

protected:
    ~IVisualLinesListener() = default;
};

} // namespace tessaline::layout
