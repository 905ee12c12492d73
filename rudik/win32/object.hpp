// The move-only holder of one Win32 handle, which knows whether the handle is its to destroy.
#pragma once

#include "rudik/win32/windows.hpp"

#include <stdexcept>
#include <type_traits>
#include <utility>

namespace rudik::win32 {

/// A handle is not what it should be. The message names the argument or the fault.
class InvalidHandleException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// A holder destroys a managed handle, and only looks at an attached one.
enum class Ownership { ATTACHED, MANAGED };

/// Stores a `Handle` and hands it out as `Exposed`. Without a `deleter` nothing is ever destroyed.
template <typename Handle, auto deleter = nullptr, typename Exposed = Handle>
class Object {
public:
    Object() noexcept = default;
    explicit Object(Exposed handle, Ownership ownership = Ownership::MANAGED) noexcept
        : handle_(handle), ownership_(ownership) {}
    Object(Object&& other) noexcept : handle_(other.release()), ownership_(other.ownership_) {}
    Object& operator=(Object&& other) noexcept {
        replace(other.release());
        ownership_ = other.ownership_;
        return *this;
    }
    virtual ~Object() { replace(nullptr); }

    /// The handle, fit to pass to the system. Throws when there is none or it is invalid.
    Exposed get() const {
        if (!handle_)
            throw std::logic_error("handle is null.");
        if (!check(peek()))
            throw InvalidHandleException("handle is invalid.");
        return peek();
    }
    /// The handle, unchecked; null when the holder is empty.
    Exposed peek() const noexcept { return static_cast<Exposed>(handle_); }
    explicit operator bool() const noexcept { return handle_ != nullptr; }
    bool manages() const noexcept { return ownership_ == Ownership::MANAGED; }

    /// Replaces the handle, destroying the old one if it is managed. The ownership stays as it was.
    void reset(Exposed newValue = nullptr) {
        if (newValue && !check(newValue))
            throw InvalidHandleException("newValue");
        replace(newValue);
    }
    void reset(Exposed newValue, Ownership ownership) {
        reset(newValue);
        ownership_ = ownership;
    }
    /// Gives the handle up without destroying it.
    Exposed release() noexcept { return static_cast<Exposed>(std::exchange(handle_, nullptr)); }

protected:
    /// Whether a handle is valid for this kind of holder.
    virtual bool check(Exposed) const noexcept { return true; }

private:
    void replace(Handle newValue) noexcept {
        if constexpr (!std::is_null_pointer_v<decltype(deleter)>) {
            if (handle_ && handle_ != newValue && manages()) {
                // Clean-up often runs between a failed call and the code that asks why it failed.
                const DWORD error = GetLastError();
                deleter(handle_);
                SetLastError(error);
            }
        }
        handle_ = newValue;
    }

    Handle handle_ = nullptr;
    Ownership ownership_ = Ownership::MANAGED;
};

} // namespace rudik::win32
