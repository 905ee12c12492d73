// The interfaces through which a document reports its changes and consults its source.
#pragma once

#include "tessaline/kernel/exceptions.hpp"
#include "tessaline/kernel/newline.hpp"
#include "tessaline/kernel/position.hpp"

#include <string>

namespace tessaline::kernel {

class Document;

/// Names a document property by its address.
class PropertyKey {
public:
    constexpr PropertyKey() noexcept = default;
    PropertyKey(const PropertyKey&) = delete;
    PropertyKey& operator=(const PropertyKey&) = delete;
};

/// Hears of every edit, during which the document refuses further edits.
class IDocumentListener {
public:
    virtual ~IDocumentListener() = default;
    virtual void beforeChange(const Document& document) = 0;
    virtual void afterChange(const Document& document, const DocumentEdit& edit) = 0;
};

class IDocumentStateListener {
public:
    virtual ~IDocumentStateListener() = default;
    virtual void accessibleRegionUpdated(const Document& document) = 0;
    virtual void modifiedFlagUpdated(const Document& document) = 0;
    virtual void propertyUpdated(const Document& document, const PropertyKey& key) = 0;
    virtual void readOnlyFlagUpdated(const Document& document) = 0;
};

/// Brackets the edits of an undo or a redo, even of one that fails.
class IDocumentRollbackListener {
public:
    virtual ~IDocumentRollbackListener() = default;
    virtual void rollbackStarted(const Document& document) = 0;
    /// `resultPosition` is the end of the last change, or `Position::NONE` when that could not be performed.
    virtual void rollbackFinished(const Document& document, const Position& resultPosition) = 0;
};

class IDocumentPartitioningListener {
public:
    virtual ~IDocumentPartitioningListener() = default;
    virtual void partitionsUpdated(const Region& changedRegion) = 0;
};

/// What a document was read from.
class IDocumentInput {
public:
    /// Thrown by an edit when `isChangeable` answered false.
    class ChangeRejectedException : public DocumentCantChangeException {};

    virtual ~IDocumentInput() = default;
    virtual std::string encoding() const = 0;
    virtual String location() const = 0;
    virtual Newline newline() const = 0;
    /// Asked before an unmodified document is edited, undone or redone.
    virtual bool isChangeable(const Document& document) = 0;
    /// Called when the change that `isChangeable` allowed has ended, whether or not it succeeded.
    virtual void afterFirstChange(const Document& document) = 0;
};

} // namespace tessaline::kernel
