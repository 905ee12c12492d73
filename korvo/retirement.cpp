#include "korvo/retirement.hpp"

#include <deque>

namespace korvo {
namespace {

std::deque<std::shared_ptr<void>> retired;
unsigned holds = 0;

} // namespace

void retire(std::shared_ptr<void> object) {
    retired.push_back(std::move(object));
}

void destroyRetired() noexcept {
    if (holds != 0)
        return;
    // Releasing a script object can run a finaliser, which may retire more.
    const RetirementHold hold;
    while (!retired.empty()) {
        const std::shared_ptr<void> object = std::move(retired.front());
        retired.pop_front();
    }
}

RetirementHold::RetirementHold() noexcept {
    ++holds;
}

RetirementHold::~RetirementHold() {
    --holds;
}

} // namespace korvo
