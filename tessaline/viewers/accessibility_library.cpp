#include "tessaline/viewers/accessibility_library.hpp"

#include "rudik/win32/handles.hpp"

#include <optional>

namespace tessaline::viewers::internal {

namespace {

using rudik::win32::Library;

template <typename Pointer>
bool bind(Pointer& entry, const Library& module, const char* name) noexcept {
    entry = rudik::win32::findProcedure<Pointer>(module.peek(), name);
    return entry != nullptr;
}

std::optional<AccessibilityLibrary> load() noexcept {
    Library accessibility(LoadLibraryW(L"oleacc.dll")), user(LoadLibraryW(L"user32.dll"));
    AccessibilityLibrary library{};
    if (!bind(library.accessibleObjectFromWindow, accessibility, "AccessibleObjectFromWindow") ||
        !bind(library.createStdAccessibleObject, accessibility, "CreateStdAccessibleObject") ||
        !bind(library.lresultFromObject, accessibility, "LresultFromObject") ||
        !bind(library.notifyWinEvent, user, "NotifyWinEvent"))
        return std::nullopt;
    // Never unloaded: a viewer with static storage may release the library's objects at the very end.
    accessibility.release();
    user.release();
    return library;
}

} // namespace

const AccessibilityLibrary* AccessibilityLibrary::instance() noexcept {
    static const std::optional<AccessibilityLibrary> library = load();
    return library ? &*library : nullptr;
}

} // namespace tessaline::viewers::internal
