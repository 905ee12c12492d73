#include "tessaline/kernel/fileio/file_replacement.hpp"

#include "rudik/win32/windows.hpp"
#include "tessaline/kernel/fileio/io_exceptions.hpp"

namespace tessaline::kernel::fileio {

FileReplacement::FileReplacement(const String& target) : target_(target) {
    const std::size_t nameStart = target.find_last_of(L"\\/:") + 1;
    const String folder = target.substr(0, nameStart) + L'.';
    Char temporary[MAX_PATH];
    if (GetTempFileNameW(folder.c_str(), target.c_str() + nameStart, 0, temporary) == 0)
        throw IOException(String());
    temporary_ = temporary;
}

FileReplacement::~FileReplacement() {
    if (temporary_.empty())
        return;
    // It may already have the target's attributes, and a read-only file cannot be deleted.
    SetFileAttributesW(temporary_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(temporary_.c_str());
}

void FileReplacement::commit() {
    const DWORD attributes = GetFileAttributesW(target_.c_str());
    // Some file systems keep no attributes, which is no reason to lose the text.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(temporary_.c_str(), attributes);
    if (!MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw IOException(target_);
    temporary_.clear();
}

} // namespace tessaline::kernel::fileio
