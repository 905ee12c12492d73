// A temporary folder of real files, for tests under Windows.
#pragma once

#include "rudik/win32/windows.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace tessaline::test {

// Binary mode keeps a line feed from being written as CR LF, and the view carries its length, so
// zero bytes are written too. An existing file is overwritten.
inline void writeBytes(const std::wstring& path, std::string_view bytes) {
    std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

inline std::string readBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Removed, with all it holds, at the end of its life.
class ScratchFolder {
public:
    ScratchFolder() { std::filesystem::create_directories(root_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // Windows can refuse to delete a read-only file, so attributes that a test has set are
        // reset before the removal.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        // With an error code, a failed removal leaves the folder behind instead of throwing out of
        // the destructor, which would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::wstring path(std::wstring_view name) const { return root_ / name; }

    /// Makes a file and answers its path.
    std::wstring file(std::wstring_view name, std::string_view bytes) const {
        writeBytes(path(name), bytes);
        return path(name);
    }

    std::set<std::wstring> names() const {
        std::set<std::wstring> found;
        for (const auto& entry : std::filesystem::directory_iterator(root_))
            found.insert(entry.path().filename());
        return found;
    }

private:
    static inline int count_ = 0;
    // The process id separates test programs that run at once, and the counter separates folders
    // within one: process 1234 names its second folder `Scratch-1234-2`.
    const std::filesystem::path root_ =
        std::filesystem::temp_directory_path() /
        (L"Scratch-" + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(++count_));
};

} // namespace tessaline::test
