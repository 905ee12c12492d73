// The base of the editor commands: one action on a text viewer, with a repeat count.
#pragma once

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

private:
    viewers::TextViewer& target_;
    int numericPrefix_ = 1;
};

} // namespace tessaline::texteditor
