#include "tessaline/kernel/fileio/file_replacement.hpp"

#include "rudik/win32/windows.hpp"
#include "tessaline/kernel/fileio/io_exceptions.hpp"
#include "tessaline/kernel/fileio/path_names.hpp"

namespace tessaline::kernel::fileio {
namespace {

String createTemporaryBeside(const String& target) {
    const std::size_t nameStart = target.find_last_of(L"\\/:") + 1;
    String folder = target.substr(0, nameStart);
    // Only where it is needed: in a name that begins with \\?\ a dot does not mean the folder itself.
    if (folder.empty() || folder.back() == L':')
        folder += L'.';
    Char temporary[MAX_PATH];
    if (GetTempFileNameW(folder.c_str(), target.c_str() + nameStart, 0, temporary) == 0)
        throw IOException(String());
    return temporary;
}

/// A security descriptor with the file's access list; empty where there is no file, or the file system keeps none.
std::vector<std::byte> permissionsOf(const String& fileName) {
    DWORD size = 0;
    GetFileSecurityW(fileName.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::vector<std::byte> descriptor(size);
    if (size != 0 && !GetFileSecurityW(fileName.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size))
        descriptor.clear();
    return descriptor;
}

void setPermissions(const String& fileName, std::vector<std::byte>& descriptor) noexcept {
    if (!descriptor.empty())
        SetFileSecurityW(fileName.c_str(), DACL_SECURITY_INFORMATION, descriptor.data());
}

} // namespace

FileReplacement::FileReplacement(const String& target) : target_(followLink(target)) {
    auto permissions = permissionsOf(target_);
    temporary_ = createTemporaryBeside(target_);

    // A new file is as open as its folder, which a private text must not be even while it is being written.
    const DWORD attributes = GetFileAttributesW(target_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_ENCRYPTED))
        EncryptFileW(temporary_.c_str());
    if (auto own = permissionsOf(temporary_); own != permissions) {
        ownPermissions_ = std::move(own);
        setPermissions(temporary_, permissions);
    }
}

FileReplacement::~FileReplacement() {
    if (temporary_.empty())
        return;
    // What it has taken over from the target may forbid deleting it.
    setPermissions(temporary_, ownPermissions_);
    SetFileAttributesW(temporary_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(temporary_.c_str());
}

void FileReplacement::commit() {
    const DWORD attributes = GetFileAttributesW(target_.c_str());
    const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
    // Some file systems keep no attributes, which is no reason to lose the text.
    if (existed)
        SetFileAttributesW(temporary_.c_str(), attributes);
    if (!MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        if (!existed || GetFileAttributesW(target_.c_str()) != INVALID_FILE_ATTRIBUTES ||
            GetLastError() != ERROR_FILE_NOT_FOUND)
            throw IOException(target_, error);
        // Some servers take two steps after all, and the temporary file is now the only copy on the disk.
        temporary_.clear();
        throw LostFileException();
    }
    temporary_.clear();
}

} // namespace tessaline::kernel::fileio
