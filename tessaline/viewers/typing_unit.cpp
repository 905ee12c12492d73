/*
 * Splits typing into undo steps: prepare() compares each character with what extend() stored for
 * the one before, so one runs before the insertion and the other after it.
 */
#include "tessaline/viewers/typing_unit.hpp"

#include "tessaline/kernel/document.hpp"

namespace tessaline::viewers {

void TypingUnit::prepare(kernel::Document& document, Kind kind, const kernel::Position& at) const {
    // Position matters for identifiers alone; OTHER characters continue anywhere.
    const bool continues = kind == kind_ && !interrupted_ && (kind == Kind::OTHER || at == lastTypedPosition_);
    if (!continues)
        document.insertUndoBoundary();
}

void TypingUnit::extend(Kind kind, const kernel::Position& end) noexcept {
    kind_ = kind;
    lastTypedPosition_ = end;
    interrupted_ = false;
}

void TypingUnit::close(kernel::Document& document) {
    if (kind_ == Kind::NONE)
        return;
    document.insertUndoBoundary();
    kind_ = Kind::NONE;
}

} // namespace tessaline::viewers
