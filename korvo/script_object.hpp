// How the program's objects hold Python objects, and how Python objects refer back to them, without Python's headers.
#pragma once

#include <memory>
#include <utility>

struct _object;

namespace korvo {

/// A strong reference to a Python object. An empty one stands for None.
class ScriptObject {
public:
    ScriptObject() noexcept = default;
    /// Takes a reference of its own.
    explicit ScriptObject(_object* object) noexcept;
    ScriptObject(const ScriptObject& other) noexcept : ScriptObject(other.object_) {}
    ScriptObject(ScriptObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~ScriptObject();
    ScriptObject& operator=(ScriptObject other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    explicit operator bool() const noexcept { return object_ != nullptr; }
    _object* get() const noexcept { return object_; }
    /// Python's `==`, which may run a script and raise.
    bool equals(const ScriptObject& other) const;

private:
    _object* object_ = nullptr;
};

/// The one script object of the program's object that has this as a member; `ambient::wrap` makes it on first request.
/// A script may keep it for longer than its owner lives: every use of it then raises RuntimeError.
class ScriptIdentity {
public:
    ScriptIdentity() = default;
    ScriptIdentity(const ScriptIdentity&) = delete;
    ScriptIdentity& operator=(const ScriptIdentity&) = delete;
    ~ScriptIdentity() { revoke(); }

    /// Cuts scripts off from an owner that is closed but not yet destroyed.
    void revoke() noexcept { *alive_ = false; }
    std::shared_ptr<const bool> alive() const noexcept { return alive_; }
    /// Empty until the first request.
    ScriptObject& wrapper() noexcept { return wrapper_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ScriptObject wrapper_;
};

} // namespace korvo
