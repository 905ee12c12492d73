#include "rudik/win32/module.hpp"

namespace rudik::win32 {

Module::Module() : Object(GetModuleHandleW(nullptr), Ownership::ATTACHED) {
    // A name that fills the buffer has been cut short.
    for (DWORD capacity = MAX_PATH;; capacity *= 2) {
        fileName_.resize(capacity);
        fileName_.resize(GetModuleFileNameW(get(), fileName_.data(), capacity));
        if (fileName_.size() < capacity)
            break;
    }
}

} // namespace rudik::win32
