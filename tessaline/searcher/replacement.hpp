// What the caller of a replace-all sees of it: its questions, and the exception that interrupts it.
#pragma once

#include "tessaline/kernel/position.hpp"

#include <cstddef>

namespace tessaline::kernel {
class Document;
}

namespace tessaline::searcher {

class IInteractiveReplacementCallback {
public:
    enum class Action {
        REPLACE,
        SKIP,
        /// Replace this match and all the rest without asking.
        REPLACE_ALL,
        REPLACE_AND_EXIT,
        /// Take back the previous replacement and ask about it again.
        UNDO,
        EXIT
    };

    virtual Action queryReplacementAction(const kernel::Region& matchedRegion, bool canUndo) = 0;
    /// Not called when the replacement ends in an exception.
    virtual void replacementEnded(std::size_t numberOfMatches, std::size_t numberOfReplacements) = 0;
    virtual void replacementStarted(const kernel::Document& document, const kernel::Region& scope) = 0;

protected:
    ~IInteractiveReplacementCallback() = default;
};

/// `Base` is `kernel::IDocumentInput::ChangeRejectedException` or `std::bad_alloc`. The replacements made so far stay.
template <typename Base>
class ReplacementInterruptedException : public Base {
public:
    ReplacementInterruptedException(const Base& cause, std::size_t numberOfReplacements)
        : Base(cause), numberOfReplacements_(numberOfReplacements) {}

    std::size_t numberOfReplacements() const noexcept { return numberOfReplacements_; }

private:
    std::size_t numberOfReplacements_;
};

} // namespace tessaline::searcher
