// What a caret tells others about its moves, its modes and the characters typed at it.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/kernel/position.hpp"

#include <utility>

namespace tessaline::viewers {

class Caret;

/// The partner of the bracket at the caret, then that bracket itself; both Position::NONE when there is no pair.
using BracketPair = std::pair<kernel::Position, kernel::Position>;

class ICaretListener {
public:
    /// `oldRegion` runs from the anchor's old position to the caret's.
    virtual void caretMoved(const Caret& self, const kernel::Region& oldRegion) = 0;

protected:
    ~ICaretListener() = default;
};

class ICharacterInputListener {
public:
    /// Caret::inputCharacter has put `c` into the document.
    virtual void characterInputted(const Caret& self, CodePoint c) = 0;

protected:
    ~ICharacterInputListener() = default;
};

class ICaretStateListener {
public:
    /// `outsideOfView` tells that the new partner bracket lies above or below the window.
    virtual void matchBracketsChanged(const Caret& self, const BracketPair& oldPair, bool outsideOfView) = 0;
    virtual void overtypeModeChanged(const Caret& self) = 0;
    virtual void selectionShapeChanged(const Caret& self) = 0;

protected:
    ~ICaretStateListener() = default;
};

} // namespace tessaline::viewers
