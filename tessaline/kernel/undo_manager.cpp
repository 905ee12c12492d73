/*
 * Records the inverse of each edit and plays it back for undo and redo. Normally add() pushes onto
 * the undo stack, but while performUnit() runs, each edit made there hands in its own inverse,
 * which goes to the opposite stack in place of the change just performed. `unitIsOpen_` decides
 * whether a change joins the newest unit, and insertBoundary() closes that unit unless a compound
 * change is under way.
 */
#include "tessaline/kernel/undo_manager.hpp"

#include "tessaline/common/scope_exit.hpp"

namespace tessaline::kernel {

void Document::UndoManager::Stack::push(std::unique_ptr<AtomicChange> change, bool beginsUnit) noexcept {
    // Adjacent deletions merge, so that a run of typing takes one change.
    if (!beginsUnit && top_->text.empty() && change->text.empty() && top_->region.second.column != 0 &&
        top_->region.second == change->region.first) {
        // Typing at columns 3 and 4 gives deletions 3 to 4 and 4 to 5, which become 3 to 5. The
        // older `version` stays, as undoing both leads back to it.
        top_->region.second = change->region.second;
        return;
    }
    change->beginsUnit = beginsUnit;
    change->older = std::move(top_);
    top_ = std::move(change);
    if (beginsUnit)
        ++numberOfUnits_;
}

void Document::UndoManager::Stack::pop() noexcept {
    if (top_->beginsUnit)
        --numberOfUnits_;
    // The unique_ptr detaches `older` before it deletes the old top, so one change goes and the
    // rest of the list stays.
    top_ = std::move(top_->older);
}

// One by one, since destroying the list from its head would recurse as deep as it is long.
void Document::UndoManager::Stack::clear() noexcept {
    while (top_ != nullptr)
        pop();
}

void Document::UndoManager::add(std::unique_ptr<AtomicChange> change) noexcept {
    // In a rollback this is the inverse of the change that has just been performed.
    if (rollback_)
        rollback_->from.pop();
    else
        redoStack_.clear();
    (rollback_ ? rollback_->to : undoStack_).push(std::move(change), !unitIsOpen_);
    unitIsOpen_ = true;
}

void Document::UndoManager::insertBoundary() noexcept {
    if (!isCompoundChanging())
        unitIsOpen_ = false;
}

void Document::UndoManager::endCompoundChange() noexcept {
    if (isCompoundChanging())
        --compoundDepth_;
}

void Document::UndoManager::clear() noexcept {
    if (rollback_) {
        rollback_->clearRequested = true;
        return;
    }
    undoStack_.clear();
    redoStack_.clear();
    unitIsOpen_ = false;
    compoundDepth_ = 0;
}

Document::UndoManager::Result Document::UndoManager::performUnit(Direction direction) {
    if (numberOfUnits(direction) == 0)
        return {};
    rollback_.emplace(direction == Direction::BACKWARD ? Rollback{undoStack_, redoStack_}
                                                       : Rollback{redoStack_, undoStack_});
    unitIsOpen_ = false;
    // Keeps insertBoundary() from splitting the inverses, so that they form one unit on the other
    // stack.
    beginCompoundChange();
    const ScopeExit end([this] { endRollback(); });
    return performChanges();
}

Document::UndoManager::Result Document::UndoManager::performChanges() {
    while (!rollback_->clearRequested) {
        const AtomicChange& change = rollback_->from.top();
        if (!document_.accessibleRegion().encompasses(change.region))
            break;
        document_.checkWritable();
        // The edit destroys the change.
        const bool isLast = change.beginsUnit;
        const Position end = document_.applyEdit(Region(change.region), {change.text, true}, &change.version);
        if (isLast)
            return {true, end};
    }
    return {};
}

void Document::UndoManager::endRollback() noexcept {
    const bool clearRequested = rollback_->clearRequested;
    // Reset first, or clear() would find a rollback still running and only set the flag again.
    rollback_.reset();
    unitIsOpen_ = false;
    compoundDepth_ = 0;
    if (clearRequested)
        clear();
}

} // namespace tessaline::kernel
