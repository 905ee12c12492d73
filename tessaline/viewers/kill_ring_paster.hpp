// Pastes from the session's kill ring, going one entry further with each paste that directly follows another.
#pragma once

#include "tessaline/kernel/position.hpp"

#include <optional>

namespace tessaline::viewers {

class Caret;

class KillRingPaster {
public:
    static bool canPaste(const Caret& caret);
    /// Replaces the selection by an entry and selects it. Throws IllegalStateException when there is no entry.
    void paste(Caret& caret);
    /// Makes the next paste an ordinary one, which takes the ring's current entry.
    void forget() noexcept { previous_.reset(); }

private:
    struct Paste {
        kernel::Region replaced;
        bool replacedRectangle;
        kernel::Region inserted;
    };

    static void takeBack(Caret& caret, const Paste& paste);

    std::optional<Paste> previous_;
};

} // namespace tessaline::viewers
