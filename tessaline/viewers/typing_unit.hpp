// Groups typed characters into undo units: a word, or a run of anything else.
#pragma once

#include "tessaline/kernel/position.hpp"

namespace tessaline::kernel {
class Document;
}

namespace tessaline::viewers {

class TypingUnit {
public:
    enum class Kind { NONE, IDENTIFIER, OTHER };

    /// Inserts an undo boundary unless a character of this kind, typed at `at`, continues the open unit.
    void prepare(kernel::Document& document, Kind kind, const kernel::Position& at) const;
    /// Records the character just inserted, which ends at `end`.
    void extend(Kind kind, const kernel::Position& end) noexcept;
    /// Records an edit, so that typing after it starts a new unit.
    void interrupt() noexcept { interrupted_ = true; }
    /// Ends the open unit, when there is one, with an undo boundary.
    void close(kernel::Document& document);

private:
    Kind kind_ = Kind::NONE;
    kernel::Position lastTypedPosition_ = kernel::Position::NONE;
    bool interrupted_ = false;
};

} // namespace tessaline::viewers
