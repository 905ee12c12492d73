// The entry points of Active Accessibility, bound at run time so that the program runs without it.
#pragma once

#include "rudik/win32/windows.hpp"

#include <ole2.h>
#include <oleacc.h>

namespace tessaline::viewers::internal {

struct AccessibilityLibrary {
    /// Loads the library when first asked, for the life of the process. Answers null when it is not available.
    static const AccessibilityLibrary* instance() noexcept;

    decltype(&AccessibleObjectFromWindow) accessibleObjectFromWindow;
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject;
    decltype(&LresultFromObject) lresultFromObject;
    decltype(&NotifyWinEvent) notifyWinEvent;
};

} // namespace tessaline::viewers::internal
