#include "rudik/win32/profile.hpp"

#include "rudik/win32/handles.hpp"

#include <cwctype>
#include <utility>

namespace rudik::win32 {
namespace {

constexpr DWORD STRING_CAPACITY = 1024;

void createUnicodeFileIfMissing(const wchar_t* name) {
    KernelHandle file(
        nullIfInvalid(CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
    const wchar_t byteOrderMark = 0xFEFF;
    DWORD written = 0;
    if (file && !WriteFile(file.get(), &byteOrderMark, sizeof(byteOrderMark), &written, nullptr)) {
        file.reset();
        DeleteFileW(name);
    }
}

/// Reading strips the blanks round a value and then one pair of quotes.
bool needsQuotes(std::wstring_view value) {
    const auto isStripped = [](wchar_t c) { return std::iswspace(c) || c == L'"' || c == L'\''; };
    return !value.empty() && (isStripped(value.front()) || isStripped(value.back()));
}

} // namespace

Profile::Profile(std::wstring fileName) : fileName_(std::move(fileName)) {}

std::wstring Profile::fileNameBeside(std::wstring_view executable) {
    const auto dot = executable.rfind(L'.');
    return dot == executable.npos ? std::wstring() : std::wstring(executable.substr(0, dot)) + L".ini";
}

const wchar_t* Profile::getINIFileName() const {
    if (!fileName_.empty())
        createUnicodeFileIfMissing(fileName_.c_str());
    return fileName_.c_str();
}

unsigned Profile::readIntegerProfile(const wchar_t* section, const wchar_t* key, unsigned defaultValue) const {
    return fileName_.empty() ? defaultValue
                             : GetPrivateProfileIntW(section, key, static_cast<int>(defaultValue), fileName_.c_str());
}

bool Profile::writeIntegerProfile(const wchar_t* section, const wchar_t* key, unsigned value) {
    return writeStringProfile(section, key, std::to_wstring(value).c_str());
}

std::wstring Profile::readStringProfile(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue) const {
    if (!defaultValue)
        defaultValue = L"";
    if (fileName_.empty())
        return defaultValue;
    wchar_t value[STRING_CAPACITY];
    return {value, GetPrivateProfileStringW(section, key, defaultValue, value, STRING_CAPACITY, fileName_.c_str())};
}

bool Profile::writeStringProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    const std::wstring text = value ? value : L"";
    if (fileName_.empty() || text.find_first_of(L"\r\n") != text.npos)
        return false;
    return WritePrivateProfileStringW(section, key, needsQuotes(text) ? (L'"' + text + L'"').c_str() : value,
                                      getINIFileName());
}

bool Profile::readBytes(const wchar_t* section, const wchar_t* key, void* bytes, unsigned size) const {
    return !fileName_.empty() && GetPrivateProfileStructW(section, key, bytes, size, fileName_.c_str());
}

bool Profile::writeBytes(const wchar_t* section, const wchar_t* key, void* bytes, unsigned size) {
    return !fileName_.empty() && WritePrivateProfileStructW(section, key, bytes, size, getINIFileName());
}

} // namespace rudik::win32
