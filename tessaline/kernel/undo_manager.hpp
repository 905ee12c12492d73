// The undo and redo history of a document. Private to the kernel.
#pragma once

#include "rudik/memory/fixed_size_pool.hpp"
#include "tessaline/kernel/document.hpp"

namespace tessaline::kernel {

class Document::UndoManager {
public:
    /// The inverse of an edit: a deletion when the text is empty, an insertion when the region is, else a replacement.
    struct AtomicChange : rudik::FastArenaObject<AtomicChange> {
        Region region;
        /// A snapshot of the line store.
        String text;
        /// What the document is once the change has been performed.
        Version version;
        /// The change is the oldest of its unit, and so the last to be performed.
        bool beginsUnit = false;
        std::unique_ptr<AtomicChange> older;
    };

    struct Result {
        bool completed = false;
        Position endOfChange = Position::NONE;
    };

    explicit UndoManager(Document& document) noexcept : document_(document) {}

    /// Backward is undo, and forward is redo.
    std::size_t numberOfUnits(Direction direction) const noexcept {
        return (direction == Direction::BACKWARD ? undoStack_ : redoStack_).numberOfUnits();
    }
    bool isCompoundChanging() const noexcept { return compoundDepth_ != 0; }

    /// Cannot fail, so an edit that has been made is always recorded.
    void add(std::unique_ptr<AtomicChange> change) noexcept;
    void insertBoundary() noexcept;
    void beginCompoundChange() noexcept { ++compoundDepth_; }
    void endCompoundChange() noexcept;
    void clear() noexcept;
    /// Performs the newest unit. Whatever stops it, the part performed is on the opposite stack and the rest stays.
    Result performUnit(Direction direction);

private:
    /// The changes of all units in one list, newest first.
    class Stack {
    public:
        ~Stack() { clear(); }

        std::size_t numberOfUnits() const noexcept { return numberOfUnits_; }
        const AtomicChange& top() const noexcept { return *top_; }
        void push(std::unique_ptr<AtomicChange> change, bool beginsUnit) noexcept;
        void pop() noexcept;
        void clear() noexcept;

    private:
        std::unique_ptr<AtomicChange> top_;
        std::size_t numberOfUnits_ = 0;
    };

    /// The unit being performed.
    struct Rollback {
        Stack& from;
        Stack& to;
        /// A listener has cleared the history, which must wait until the change in hand is done with.
        bool clearRequested = false;
    };

    Result performChanges();
    void endRollback() noexcept;

    Document& document_;
    Stack undoStack_;
    Stack redoStack_;
    /// The newest unit still accepts changes.
    bool unitIsOpen_ = false;
    std::size_t compoundDepth_ = 0;
    std::optional<Rollback> rollback_;
};

} // namespace tessaline::kernel
