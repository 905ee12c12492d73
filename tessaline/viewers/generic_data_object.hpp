// An OLE data object that keeps in memory whatever it is given.
#pragma once

#include "rudik/com/com_ptr.hpp"
#include "rudik/com/unknown_impl.hpp"

#include <objidl.h>

#include <vector>

namespace tessaline::viewers {

/// Counts its references: the clipboard or a drop target may keep it for longer than its maker does.
class GenericDataObject final
    : public rudik::com::ReferenceCounted<rudik::com::IUnknownImpl<rudik::com::ImplementsAll<IDataObject>>> {
public:
    static rudik::com::ComPtr<IDataObject> create();
    ~GenericDataObject() override;

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) noexcept override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) noexcept override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) noexcept override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) noexcept override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) noexcept override;
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) noexcept override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) noexcept override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) noexcept override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry {
        FORMATETC format; ///< Without its target device, which no request can match.
        STGMEDIUM medium;
    };

    struct Match {
        HRESULT result;
        Entry* entry = nullptr;
    };

    Match find(const FORMATETC& format) noexcept;

    std::vector<Entry> entries_;
};

} // namespace tessaline::viewers
