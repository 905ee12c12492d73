// IUnknown for a class that implements a list of COM interfaces.
#pragma once

#include "rudik/win32/windows.hpp"
#include <unknwn.h>

#include <atomic>
#include <memory>

namespace rudik::com {

/// Derives from every listed interface, none of which may be a base of another.
template <typename First, typename... Rest>
class ImplementsAll : public First, public Rest... {
protected:
    /// The object as the interface `iid`, or null. Its identity is the `IUnknown` of the first interface.
    void* findInterface(REFIID iid) noexcept {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(First))
            return static_cast<First*>(this);
        void* found = nullptr;
        ((found = !found && iid == __uuidof(Rest) ? static_cast<Rest*>(this) : found), ...);
        return found;
    }
};

/// The policy of an object whose life its owner ends.
struct NoReferenceCounting {
    static constexpr ULONG addReference() noexcept { return 2; }
    static constexpr ULONG release() noexcept { return 1; }
};

/// For example `IUnknownImpl<ImplementsAll<IDropSource, IDropTarget>>`.
template <typename Interfaces, typename Policy = NoReferenceCounting>
class IUnknownImpl : public Interfaces {
public:
    IUnknownImpl() = default;
    IUnknownImpl(const IUnknownImpl&) = delete;
    IUnknownImpl& operator=(const IUnknownImpl&) = delete;
    virtual ~IUnknownImpl() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override {
        if (!object)
            return E_POINTER;
        *object = this->findInterface(iid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return Policy::addReference(); }
    ULONG STDMETHODCALLTYPE Release() noexcept override { return Policy::release(); }
};

/// For an object that clients may keep for longer than its maker does. It lives on the heap, starts without a
/// reference, and is deleted with its last one. `Base` is an `IUnknownImpl`.
template <typename Base>
class ReferenceCounted : public Base {
public:
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() noexcept override {
        const ULONG remaining = --references_;
        const std::unique_ptr<ReferenceCounted> lastOwner(remaining == 0 ? this : nullptr);
        return remaining;
    }

private:
    std::atomic<ULONG> references_ = 0;
};

} // namespace rudik::com
