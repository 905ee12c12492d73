/*
 * Stores media by format and gives out copies of them. Storing, fetching and querying all go
 * through find, so they agree on what counts as a match. The object owns each stored medium until
 * another replaces it or the object is destroyed.
 */
#include "tessaline/viewers/generic_data_object.hpp"

#include "rudik/win32/guard.hpp"

#include <ole2.h>
#include <urlmon.h>

#include <memory>

namespace tessaline::viewers {

using rudik::win32::guardCom;

rudik::com::ComPtr<IDataObject> GenericDataObject::create() {
    return rudik::com::ComPtr<IDataObject>(std::make_unique<GenericDataObject>().release());
}

GenericDataObject::~GenericDataObject() {
    for (Entry& entry : entries_)
        ReleaseStgMedium(&entry.medium);
}

HRESULT GenericDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) noexcept {
    if (medium == nullptr)
        return E_INVALIDARG;
    // This also turns away a null format, which is dereferenced next.
    if (const HRESULT result = QueryGetData(format); result != S_OK)
        return result;
    // With an owner named, the "copy" would share the memory that the caller is about to free.
    STGMEDIUM source = find(*format).entry->medium;
    source.pUnkForRelease = nullptr;
    return CopyStgMedium(&source, medium);
}

HRESULT GenericDataObject::QueryGetData(FORMATETC* format) noexcept {
    if (format == nullptr)
        return E_INVALIDARG;
    return format->lindex != -1 ? DV_E_LINDEX : find(*format).result;
}

HRESULT GenericDataObject::GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) noexcept {
    if (in == nullptr || out == nullptr)
        return E_INVALIDARG;
    if (in->lindex != -1)
        return DV_E_LINDEX;
    if (in->ptd != nullptr)
        return DV_E_FORMATETC;
    *out = *in;
    return DATA_S_SAMEFORMATETC;
}

HRESULT GenericDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) noexcept {
    if (format == nullptr || medium == nullptr)
        return E_INVALIDARG;
    return guardCom("IDataObject::SetData", [&] {
        // Room is made before the medium is copied or taken over, so that push_back cannot throw
        // afterwards. If this throws, the caller still owns the medium.
        entries_.reserve(entries_.size() + 1);
        Entry added{*format, *medium};
        added.format.ptd = nullptr;
        // With `release` set the medium itself is taken over; otherwise a copy is kept and the
        // caller's stays its own. A failed copy leaves the entries as they were.
        if (!release && FAILED(CopyStgMedium(medium, &added.medium)))
            return E_FAIL;
        if (Entry* const entry = find(added.format).entry) {
            ReleaseStgMedium(&entry->medium);
            *entry = added;
        } else {
            entries_.push_back(added);
        }
        return S_OK;
    });
}

HRESULT GenericDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) noexcept {
    if (direction == DATADIR_SET)
        return E_NOTIMPL;
    if (direction != DATADIR_GET || enumerator == nullptr)
        return E_INVALIDARG;
    return guardCom("IDataObject::EnumFormatEtc", [&] {
        std::vector<FORMATETC> formats;
        for (const Entry& entry : entries_)
            formats.push_back(entry.format);
        return CreateFormatEnumerator(static_cast<UINT>(formats.size()), formats.data(), enumerator);
    });
}

GenericDataObject::Match GenericDataObject::find(const FORMATETC& format) noexcept {
    HRESULT failure = DV_E_FORMATETC;
    for (Entry& entry : entries_) {
        if (format.ptd != nullptr || entry.format.cfFormat != format.cfFormat ||
            entry.format.dwAspect != format.dwAspect || entry.format.lindex != format.lindex)
            continue;
        // `tymed` is a set of bits: a request for TYMED_HGLOBAL | TYMED_ISTREAM is met by an entry
        // holding either.
        if ((entry.medium.tymed & format.tymed) != 0)
            return {S_OK, &entry};
        // The format is here but in another kind of medium, which is a more exact answer than
        // DV_E_FORMATETC. The search goes on, since a later entry may hold the same format in the
        // right kind.
        failure = DV_E_TYMED;
    }
    return {failure};
}

} // namespace tessaline::viewers
