// A script may close a buffer or a pane while code further up the stack is still working on it. So what is closed is
// first retired, out of every list and out of the reach of scripts, and destroyed only when that is safe.
#pragma once

#include <memory>

namespace korvo {

/// Keeps a closed object until `destroyRetired`. Objects are destroyed in the order in which they were retired.
void retire(std::shared_ptr<void> object);

/// Destroys what has been retired, unless a `RetirementHold` lives. The run loop calls this before every message.
void destroyRetired() noexcept;

/// While one lives, no buffer or view is destroyed. Code that goes on using a buffer or a view after it has run a
/// script or a message loop (a dialog, a menu, a message box) holds one meanwhile.
class RetirementHold {
public:
    RetirementHold() noexcept;
    RetirementHold(const RetirementHold&) = delete;
    RetirementHold& operator=(const RetirementHold&) = delete;
    ~RetirementHold();
};

} // namespace korvo
