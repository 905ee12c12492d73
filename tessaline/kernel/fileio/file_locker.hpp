// Keeping other processes away from a file, by holding it open with a share mode.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/kernel/fileio/file_handles.hpp"

namespace tessaline::kernel::fileio {

/// Holds at most one lock.
class FileLocker {
public:
    /// Others may still read a file under a shared lock. A missing file is created, and goes with the lock. On failure
    /// the previous lock is kept. Answers false when a shared lock finds the file open elsewhere.
    bool lock(const String& fileName, bool shared);
    /// Answers whether closing succeeded.
    bool unlock() noexcept;
    /// Takes the last lock again, if it can.
    void relock() noexcept;

    bool holdsLock() const noexcept { return static_cast<bool>(file_); }
    /// Whether the last lock was shared.
    bool isShared() const noexcept { return shared_; }

private:
    FileHandle file_;
    String fileName_;
    bool shared_ = false;
};

} // namespace tessaline::kernel::fileio
