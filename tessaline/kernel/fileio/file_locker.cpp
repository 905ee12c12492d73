#include "tessaline/kernel/fileio/file_locker.hpp"

#include "tessaline/kernel/fileio/io_exceptions.hpp"

#include <utility>

namespace tessaline::kernel::fileio {
namespace {

FileHandle openAsLock(const String& fileName, bool shared) noexcept {
    const DWORD sharing = shared ? FILE_SHARE_READ : SHARE_NOTHING;
    FileHandle file = openFile(fileName.c_str(), GENERIC_READ, sharing);
    if (file || GetLastError() != ERROR_FILE_NOT_FOUND)
        return file;
    return openFile(fileName.c_str(), GENERIC_READ, sharing, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
}

bool isOpenElsewhere(const String& fileName) noexcept {
    return !openFile(fileName.c_str(), GENERIC_READ, SHARE_NOTHING) && GetLastError() == ERROR_SHARING_VIOLATION;
}

} // namespace

bool FileLocker::lock(const String& fileName, bool shared) {
    if (fileName.empty())
        throw IOException(fileName, ERROR_FILE_NOT_FOUND);
    // Our own lock on the same file would be in the way of the new one.
    const bool sameFile = holdsLock() && fileName == fileName_;
    if (sameFile)
        unlock();

    const bool alone = !shared || !isOpenElsewhere(fileName);
    FileHandle file = openAsLock(fileName, shared);
    if (!file) {
        const DWORD error = GetLastError();
        if (sameFile)
            relock();
        throw IOException(fileName, error);
    }
    fileName_ = fileName;
    file_ = std::move(file);
    shared_ = shared;
    return alone;
}

bool FileLocker::unlock() noexcept {
    return !file_ || CloseHandle(file_.release());
}

void FileLocker::relock() noexcept {
    if (!file_)
        file_ = openAsLock(fileName_, shared_);
}

} // namespace tessaline::kernel::fileio
