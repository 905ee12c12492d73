// IDispatch for a dual interface, driven by its registered type information.
#pragma once

#include "rudik/com/com_ptr.hpp"
#include "rudik/com/unknown_impl.hpp"

#include <oleauto.h>

namespace rudik::com::ole {

/// The description of the interface `Dual` in a registered type library; empty when that cannot be loaded.
template <const GUID& libraryId, typename Dual, WORD majorVersion = 1, WORD minorVersion = 0>
class TypeInformationFromRegistry {
public:
    using Interface = Dual;

    // A failed load is not reported here: the member just stays empty, and the dispatch methods
    // answer TYPE_E_CANTLOADLIBRARY when they are called.
    TypeInformationFromRegistry() noexcept {
        ComPtr<ITypeLib> library;
        if (SUCCEEDED(LoadRegTypeLib(libraryId, majorVersion, minorVersion, 0, library.address())))
            library->GetTypeInfoOfGuid(__uuidof(Dual), information_.address());
    }

    ComPtr<ITypeInfo> get() const noexcept { return information_; }

private:
    ComPtr<ITypeInfo> information_;
};

/// `Base` is an `IUnknownImpl` that lists the dual interface; `IDispatch` itself is added here.
template <typename Base, typename TypeInformation>
class IDispatchImpl : public Base {
public:
    // The list in `Base` knows only the dual interface, so a request for IDispatch is answered
    // with that one, whose vtable begins with the IDispatch methods.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override {
        return Base::QueryInterface(iid == __uuidof(IDispatch) ? __uuidof(Dual) : iid, object);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** information) noexcept override {
        if (!information)
            return E_POINTER;
        *information = nullptr;
        // There is one description, as `GetTypeInfoCount` says, so 0 is the only valid index.
        if (index != 0)
            return DISP_E_BADINDEX;
        *information = type_.get().release();
        // The copy from `get` had a reference of its own, and `release` passed it to the caller,
        // who has to release it; the member keeps its own.
        return *information ? S_OK : TYPE_E_CANTLOADLIBRARY;
    }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) noexcept override {
        // This argument is reserved by IDispatch and must be IID_NULL.
        if (iid != GUID{})
            return E_INVALIDARG;
        const auto information = type_.get();
        return information ? DispGetIDsOfNames(information.get(), names, count, ids) : TYPE_E_CANTLOADLIBRARY;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                     EXCEPINFO* exception, UINT* badArgument) noexcept override {
        if (iid != GUID{})
            return DISP_E_UNKNOWNINTERFACE;
        const auto information = type_.get();
        if (!information)
            return TYPE_E_CANTLOADLIBRARY;
        // DispInvoke takes an untyped pointer and calls through the vtable that the type
        // information describes, so the object must be cast to `Dual` first; in a class with
        // several interfaces, `this` may have another address.
        return DispInvoke(static_cast<Dual*>(this), information.get(), id, flags, parameters, result, exception,
                          badArgument);
    }

private:
    using Dual = typename TypeInformation::Interface;

    TypeInformation type_;
};

} // namespace rudik::com::ole
