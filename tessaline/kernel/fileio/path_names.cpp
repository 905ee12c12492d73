#include "tessaline/kernel/fileio/path_names.hpp"

#include "tessaline/common/exceptions.hpp"
#include "tessaline/kernel/fileio/file_handles.hpp"
#include "tessaline/kernel/fileio/io_exceptions.hpp"

#include <optional>
#include <tuple>

namespace tessaline::kernel::fileio {
namespace {

constexpr StringView SEPARATORS = L"\\/";

bool isSeparator(Char c) {
    return SEPARATORS.find(c) != StringView::npos;
}

String fullPathName(const Char* pathName) {
    Char full[MAX_PATH];
    const DWORD length = GetFullPathNameW(pathName, MAX_PATH, full, nullptr);
    return length == 0 || length >= MAX_PATH ? pathName : full;
}

/// How the file system spells the entry `name` of a folder.
String spelling(const String& folder, StringView name) {
    // A wildcard would find some other file.
    if (name.empty() || name.find_first_of(L"*?<>\"") != StringView::npos)
        return String(name);
    WIN32_FIND_DATAW entry;
    const rudik::win32::FindHandle search(
        rudik::win32::nullIfInvalid(FindFirstFileW((folder + String(name)).c_str(), &entry)));
    return String(search ? entry.cFileName : name);
}

/// Appends the components of `rest` to `path`, which ends with a separator.
String appendComponents(String path, StringView rest) {
    while (true) {
        const std::size_t end = rest.find_first_of(SEPARATORS);
        path += spelling(path, rest.substr(0, end));
        if (end == StringView::npos)
            return path;
        path += L'\\';
        rest.remove_prefix(end + 1);
    }
}

String lowerCase(StringView name) {
    String lower(name);
    const int length = static_cast<int>(name.size());
    LCMapStringW(LOCALE_SYSTEM_DEFAULT, LCMAP_LOWERCASE, name.data(), length, lower.data(), length);
    return lower;
}

/// Enough to ask about a file, whoever has it open.
FileHandle openForQueries(const Char* name) noexcept {
    return openFile(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS);
}

/// The volume and the index on it, which are the same whatever name a file is reached by.
std::optional<std::tuple<DWORD, DWORD, DWORD>> identity(const Char* name) {
    const FileHandle file = openForQueries(name);
    BY_HANDLE_FILE_INFORMATION information;
    if (!file || !GetFileInformationByHandle(file.get(), &information))
        return std::nullopt;
    return std::tuple(information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow);
}

} // namespace

String canonicalizePathName(const Char* pathName) {
    if (pathName == nullptr)
        throw NullPointerException("pathName");
    if (StringView(pathName).size() >= MAX_PATH)
        return pathName;

    const String full = fullPathName(pathName);
    if (full.size() >= 3 && full[1] == L':' && isSeparator(full[2])) {
        const Char drive = full[0] >= L'a' && full[0] <= L'z' ? static_cast<Char>(full[0] - L'a' + L'A') : full[0];
        return appendComponents({drive, L':', L'\\'}, StringView(full).substr(3));
    }
    if (full.size() >= 2 && isSeparator(full[0]) && isSeparator(full[1])) {
        const std::size_t serverEnd = full.find_first_of(SEPARATORS, 2);
        if (serverEnd == String::npos || serverEnd + 1 == full.size())
            return {};
        const std::size_t shareEnd = full.find_first_of(SEPARATORS, serverEnd + 1);
        if (shareEnd != String::npos)
            return appendComponents(full.substr(0, shareEnd) + L'\\', StringView(full).substr(shareEnd + 1));
    }
    return full;
}

String followLink(const String& name) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return name;
    const FileHandle file = openForQueries(name.c_str());
    Char target[MAX_PATH];
    const DWORD length = file ? GetFinalPathNameByHandleW(file.get(), target, MAX_PATH, 0) : 0;
    return length == 0 || length >= MAX_PATH ? name : String(target);
}

bool comparePathNames(const Char* s1, const Char* s2) {
    if (s1 == nullptr || s2 == nullptr)
        throw NullPointerException("either file name is null.");
    if (lowerCase(s1) == lowerCase(s2))
        return pathExists(s1);
    const auto first = identity(s1);
    return first && first == identity(s2);
}

bool pathExists(const Char* name) {
    if (name == nullptr)
        throw NullPointerException("name");
    if (GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES)
        return true;
    switch (const DWORD error = GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_PARAMETER:
    case ERROR_INVALID_NAME:
        return false;
    default:
        throw IOException(name, error);
    }
}

} // namespace tessaline::kernel::fileio
