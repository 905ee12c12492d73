// Tells a drag from a click made with an unsteady hand.
#pragma once

#include "rudik/win32/windows.hpp"

#include <cstdlib>

namespace tessaline::viewers {

inline bool isBeyondDragThreshold(POINT pressed, POINT now) noexcept {
    return std::abs(now.x - pressed.x) > GetSystemMetrics(SM_CXDRAG) / 2 ||
           std::abs(now.y - pressed.y) > GetSystemMetrics(SM_CYDRAG) / 2;
}

} // namespace tessaline::viewers
