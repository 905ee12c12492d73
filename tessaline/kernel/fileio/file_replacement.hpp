// Replacing a file so that its name holds, at every moment, the whole old content or the whole new one.
#pragma once

#include "tessaline/common/types.hpp"

#include <cstddef>
#include <vector>

namespace tessaline::kernel::fileio {

/// An empty temporary file beside a target, and as well protected. Fill it, then commit; otherwise it is deleted. A
/// symbolic link stays, and the file it leads to is replaced.
class FileReplacement {
public:
    explicit FileReplacement(const String& target);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    const String& temporaryName() const noexcept { return temporary_; }

    /// Gives the temporary file the target's attributes and, in one step, its name. The target need not exist.
    void commit();

private:
    const String target_;
    String temporary_;
    /// The permissions that the temporary file was created with, if it has been given others.
    std::vector<std::byte> ownPermissions_;
};

} // namespace tessaline::kernel::fileio
