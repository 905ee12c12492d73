// The ways in which a document refuses a position or an edit.
#pragma once

#include "tessaline/common/exceptions.hpp"
#include "tessaline/kernel/position.hpp"

namespace tessaline::kernel {

class BadPositionException : public std::invalid_argument {
public:
    explicit BadPositionException(const Position& position);
    const Position& position() const noexcept { return position_; }

private:
    Position position_;
};

class BadRegionException : public std::invalid_argument {
public:
    explicit BadRegionException(const Region& region);
    const Region& region() const noexcept { return region_; }

private:
    Region region_;
};

/// The base of the three refusals of an edit: read-only, outside the narrowing, and rejected by the input.
class DocumentCantChangeException {
public:
    virtual ~DocumentCantChangeException() = default;
};

class ReadOnlyDocumentException : public DocumentCantChangeException, public IllegalStateException {
public:
    ReadOnlyDocumentException() : IllegalStateException("The document is readonly. Any edit process is denied.") {}
};

class DocumentAccessViolationException : public DocumentCantChangeException, public std::invalid_argument {
public:
    DocumentAccessViolationException() : invalid_argument("The specified position or region is inaccessible.") {}
};

class DocumentDisposedException : public IllegalStateException {
public:
    DocumentDisposedException()
        : IllegalStateException("The document the object connecting to has been already disposed.") {}
};

} // namespace tessaline::kernel
