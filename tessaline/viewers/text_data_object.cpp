/*
 * Packs text into a data object for the clipboard or a drag, and reads it back from one. Each
 * format goes into a global memory block of its own: Unicode text, which must succeed, then an
 * optional marker for rectangles and an optional ANSI copy with its locale. Reading tries Unicode
 * first and ANSI only when that fails. What is read is bounded by the size of the block as well as
 * by a zero. Running out of memory becomes a result code or a missing optional format, not an
 * exception.
 */
#include "tessaline/viewers/text_data_object.hpp"

#include "rudik/win32/handles.hpp"
#include "tessaline/viewers/generic_data_object.hpp"

#include <ole2.h>

#include <algorithm>
#include <cwchar>
#include <new>
#include <optional>
#include <string>

namespace tessaline::viewers::utils {

namespace {

/// Marks text as rectangular; 0 when it cannot be registered.
CLIPFORMAT columnSelectFormat() noexcept {
    // Registering the same name again gives the same number, so nothing needs to remember it.
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"MSDEVColumnSelect"));
}

FORMATETC globalFormat(CLIPFORMAT format) noexcept {
    return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

bool offers(IDataObject& object, CLIPFORMAT format) {
    FORMATETC description = globalFormat(format);
    return format != 0 && object.QueryGetData(&description) == S_OK;
}

std::optional<UINT> ansiCodePage(LCID locale) noexcept {
    // Room for five digits and the zero that ends them. A locale without an ANSI code page gives
    // "0", which is `CP_ACP`, the system's own.
    wchar_t digits[6];
    if (GetLocaleInfoW(locale, LOCALE_IDEFAULTANSICODEPAGE, digits, std::size(digits)) == 0)
        return std::nullopt;
    return std::wcstoul(digits, nullptr, 10);
}

/// Stores `size` bytes, and `padding` zero bytes after them.
bool store(IDataObject& object, CLIPFORMAT format, const void* bytes, std::size_t size, std::size_t padding) noexcept {
    // `GHND` clears the block, which is what makes the padding zero. It also makes the block
    // movable, so it must be locked to get an address.
    rudik::win32::GlobalMemory block(GlobalAlloc(GHND | GMEM_DDESHARE, size + padding));
    void* const memory = block ? GlobalLock(block.peek()) : nullptr;
    if (memory == nullptr)
        return false;
    std::copy_n(static_cast<const char*>(bytes), size, static_cast<char*>(memory));
    GlobalUnlock(block.peek());
    FORMATETC description = globalFormat(format);
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block.peek();
    // With TRUE the data object owns the block once the call succeeds, so `block` gives it up only
    // after that. On a failure `block` still owns the memory and frees it.
    if (FAILED(object.SetData(&description, &medium, TRUE)))
        return false;
    block.release();
    return true;
}

bool storeUnicode(IDataObject& object, CLIPFORMAT format, StringView text) noexcept {
    // The sizes are in bytes, and the padding is one whole terminating unit. With two-byte units
    // "ab" takes 4 bytes and 2 more, and empty text still stores a terminator.
    return store(object, format, text.data(), text.size() * sizeof(Char), sizeof(Char));
}

/// The ANSI form is a courtesy, so a failure only leaves it out.
void storeAnsi(IDataObject& object, StringView text, LCID locale) noexcept try {
    const std::optional<UINT> codePage = ansiCodePage(locale);
    if (!codePage)
        return;
    const auto convert = [&](char* out, std::size_t size) {
        return WideCharToMultiByte(*codePage, 0, text.data(), static_cast<int>(text.size()), out,
                                   static_cast<int>(size), nullptr, nullptr);
    };
    // The first call, with no room for output, only measures. Empty text measures 0, and then
    // neither the text nor its locale is stored.
    std::string bytes(convert(nullptr, 0), '\0');
    // The locale is stored only after the text whose code page it tells.
    if (!bytes.empty() && convert(bytes.data(), bytes.size()) != 0 &&
        store(object, CF_TEXT, bytes.data(), bytes.size(), 1))
        store(object, CF_LOCALE, &locale, sizeof locale, 0);
} catch (const std::bad_alloc&) {
}

/// The memory that a data object gives for a format, locked. It comes from another program, which need not have
/// terminated it.
class Block {
public:
    Block(IDataObject& object, CLIPFORMAT format) {
        FORMATETC description = globalFormat(format);
        result_ = object.QueryGetData(&description);
        if (result_ != S_OK)
            return;
        received_ = SUCCEEDED(object.GetData(&description, &medium_));
        // A medium of another kind is not read but still has to be released, which is why
        // `received_` is kept apart from `memory_`.
        if (received_ && medium_.tymed == TYMED_HGLOBAL)
            memory_ = GlobalLock(medium_.hGlobal);
        if (memory_ == nullptr)
            result_ = DV_E_FORMATETC;
    }
    Block(const Block&) = delete;
    ~Block() {
        // Unlocking comes first, because releasing the medium may free the memory.
        if (memory_ != nullptr)
            GlobalUnlock(medium_.hGlobal);
        if (received_)
            ReleaseStgMedium(&medium_);
    }

    HRESULT result() const noexcept { return result_; }

    /// The units up to the first zero or the block's end.
    template <typename Unit>
    std::basic_string_view<Unit> units() const noexcept {
        if (memory_ == nullptr)
            return {};
        const std::basic_string_view all(static_cast<const Unit*>(memory_), GlobalSize(medium_.hGlobal) / sizeof(Unit));
        return all.substr(0, all.find(Unit{}));
    }

private:
    HRESULT result_;
    STGMEDIUM medium_{};
    bool received_ = false;
    const void* memory_ = nullptr;
};

std::pair<HRESULT, String> readUnicode(IDataObject& object) try {
    const Block block(object, CF_UNICODETEXT);
    return {block.result(), String(block.units<Char>())};
} catch (const std::bad_alloc&) {
    return {E_OUTOFMEMORY, {}};
}

UINT codePageOfAnsiText(IDataObject& object) {
    const Block block(object, CF_LOCALE);
    // A locale identifier has 32 bits with its language in the lower half, which comes first in
    // memory. 0x00000411 is read as the one unit 0x0411 and leads to code page 932. A missing or
    // zero locale falls back to the system's code page.
    const std::u16string_view locale = block.units<char16_t>();
    return locale.empty() ? GetACP() : ansiCodePage(locale.front()).value_or(GetACP());
}

std::pair<HRESULT, String> readAnsi(IDataObject& object) try {
    const Block block(object, CF_TEXT);
    const std::string_view bytes = block.units<char>();
    // Leaves early because converting no bytes counts as a failure, while text that is present but
    // empty should keep its S_OK.
    if (bytes.empty())
        return {block.result(), {}};
    String text(bytes.size(), L'\0');
    const int size = static_cast<int>(bytes.size());
    // The text starts with one unit for each byte and is cut to the number converted, so two
    // double-byte characters shrink from 4 units to 2. A failed conversion gives 0 and so an empty
    // text.
    text.resize(MultiByteToWideChar(codePageOfAnsiText(object), 0, bytes.data(), size, text.data(), size));
    return {text.empty() ? DV_E_FORMATETC : S_OK, std::move(text)};
} catch (const std::bad_alloc&) {
    return {E_OUTOFMEMORY, {}};
}

} // namespace

HRESULT createTextDataObject(StringView text, bool rectangle, LCID locale, IDataObject*& out) try {
    rudik::com::ComPtr<IDataObject> object = GenericDataObject::create();
    if (!storeUnicode(*object, CF_UNICODETEXT, text))
        return E_OUTOFMEMORY;
    // Readers here only ask whether the marker is offered. Failing to store it costs the shape but
    // not the text, so the result is not looked at.
    if (const CLIPFORMAT marker = columnSelectFormat(); rectangle && marker != 0)
        storeUnicode(*object, marker, text);
    storeAnsi(*object, text, locale);
    out = object.release();
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

// `rectangle` is written only when text was obtained, so after a failure it keeps the caller's
// value.
std::pair<HRESULT, String> getTextFromDataObject(IDataObject* data, bool* rectangle) {
    if (data == nullptr)
        return {E_INVALIDARG, {}};
    std::pair<HRESULT, String> answer = readUnicode(*data);
    if (FAILED(answer.first))
        answer = readAnsi(*data);
    if (FAILED(answer.first))
        return {DV_E_FORMATETC, {}};
    if (rectangle != nullptr)
        *rectangle = offersRectangle(*data);
    return answer;
}

bool offersText(IDataObject& data) {
    return offers(data, CF_UNICODETEXT) || offers(data, CF_TEXT);
}

bool offersRectangle(IDataObject& data) {
    return offers(data, columnSelectFormat());
}

// Asks the system rather than a data object, so the clipboard need not be opened.
bool clipboardHasText() {
    const CLIPFORMAT marker = columnSelectFormat();
    return (marker != 0 && IsClipboardFormatAvailable(marker)) || IsClipboardFormatAvailable(CF_UNICODETEXT) ||
           IsClipboardFormatAvailable(CF_TEXT);
}

} // namespace tessaline::viewers::utils
