// A pointer to a COM interface that holds one reference to it.
#pragma once

#include <utility>

namespace rudik::com {

template <typename Interface>
class ComPtr {
public:
    ComPtr() noexcept = default;
    /// Adds a reference of its own; the caller keeps the one it had.
    explicit ComPtr(Interface* pointer) noexcept : pointer_(pointer) {
        if (pointer_)
            pointer_->AddRef();
    }
    ComPtr(const ComPtr& other) noexcept : ComPtr(other.pointer_) {}
    ComPtr(ComPtr&& other) noexcept : pointer_(other.release()) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~ComPtr() { reset(); }

    Interface* get() const noexcept { return pointer_; }
    Interface* operator->() const noexcept { return pointer_; }
    Interface& operator*() const noexcept { return *pointer_; }
    explicit operator bool() const noexcept { return pointer_ != nullptr; }

    /// Empties the pointer and answers its address, for an out parameter or `IID_PPV_ARGS`.
    Interface** address() noexcept {
        reset();
        return &pointer_;
    }
    void reset() noexcept {
        if (Interface* const held = release())
            held->Release();
    }
    /// Hands the reference over to the caller.
    Interface* release() noexcept { return std::exchange(pointer_, nullptr); }

private:
    Interface* pointer_ = nullptr;
};

} // namespace rudik::com
