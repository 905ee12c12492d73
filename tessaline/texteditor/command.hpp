// The base of the editor commands: one action on a text viewer, with a repeat count.
#pragma once

#include "tessaline/common/types.hpp"

namespace tessaline::viewers {
class TextViewer;
}

namespace tessaline::texteditor {

class Command {
public:
    explicit Command(viewers::TextViewer& target) noexcept : target_(target) {}
    virtual ~Command() = default;

    virtual bool perform() = 0;
    /// Performs the command and sets the numeric prefix back to 1.
    bool execute() {
        const bool result = perform();
        numericPrefix_ = 1;
        return result;
    }

    viewers::TextViewer& target() const noexcept { return target_; }
    int numericPrefix() const noexcept { return numericPrefix_; }
    Command& setNumericPrefix(int n) noexcept {
        numericPrefix_ = n;
        return *this;
    }

protected:
    /// The size of the numeric prefix.
    Index count() const noexcept { return numericPrefix_ < 0 ? 0u - numericPrefix_ : numericPrefix_; }
    /// `direction`, reversed by a negative prefix.
    Direction effectiveDirection(Direction direction) const noexcept {
        return (direction == Direction::FORWARD) == (numericPrefix_ > 0) ? Direction::FORWARD : Direction::BACKWARD;
    }

private:
    viewers::TextViewer& target_;
    int numericPrefix_ = 1;
};

} // namespace tessaline::texteditor
