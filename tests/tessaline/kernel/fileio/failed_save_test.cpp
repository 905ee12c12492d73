// One failure, walked through every system call of a save, by redirecting this program's imports.

#include "tessaline/kernel/fileio/file_handles.hpp"
#include "tests/tessaline/kernel/fileio/file_fixture.hpp"

#include <functional>
#include <vector>

extern "C" {
extern decltype(&CreateFileW) __imp_CreateFileW;
extern decltype(&FlushFileBuffers) __imp_FlushFileBuffers;
extern decltype(&GetTempFileNameW) __imp_GetTempFileNameW;
extern decltype(&MoveFileExW) __imp_MoveFileExW;
extern decltype(&WriteFile) __imp_WriteFile;
}

namespace tessaline::kernel::fileio {
namespace {

/// While it lives, calls through the import `slot` fail with a full disk whenever `shouldFail` says so.
template <auto& slot>
class Saboteur {
public:
    explicit Saboteur(std::function<bool()> shouldFail) {
        DWORD protection;
        VirtualProtect(&slot, sizeof slot, PAGE_EXECUTE_READWRITE, &protection);
        shouldFail_ = std::move(shouldFail);
        original_ = slot;
        slot = intercept;
    }
    ~Saboteur() { slot = original_; }

private:
    template <typename Result, typename... Arguments>
    static Result intercept(Arguments... arguments) {
        if (!shouldFail_())
            return original_(arguments...);
        SetLastError(ERROR_DISK_FULL);
        if constexpr (std::is_pointer_v<Result>)
            return INVALID_HANDLE_VALUE;
        else
            return 0;
    }

    static inline std::remove_reference_t<decltype(slot)> original_;
    static inline std::function<bool()> shouldFail_;
};

class FailedSave : public BoundFile {
protected:
    void expectNothingLost() {
        EXPECT_EQ(test::readBytes(path_), "old");
        EXPECT_TRUE(document_.isModified());
        EXPECT_TRUE(folderHoldsOnlyTheFile());
    }

    /// Saves with a failure at the n-th call, counted from 0, and records the calls made.
    DWORD saveFailingAt(std::size_t n) {
        calls_.clear();
        const auto call = [&](std::string name) {
            return [this, n, name] {
                EXPECT_EQ(test::readBytes(path_), "old") << "before " << name;
                calls_.push_back(name);
                return calls_.size() == n + 1;
            };
        };
        const Saboteur<__imp_GetTempFileNameW> name(call("name"));
        const Saboteur<__imp_CreateFileW> create(call("create"));
        const Saboteur<__imp_WriteFile> write(call("write"));
        const Saboteur<__imp_FlushFileBuffers> flush(call("flush"));
        const Saboteur<__imp_MoveFileExW> move(call("move"));
        return errorOf([&] { save(); });
    }

    std::vector<std::string> calls_;
};

TEST_F(FailedSave, AtAnyCallLeavesTheOldFileAndAModifiedDocument) {
    type(String(100'000, L'a'));
    std::size_t failures = 0;
    while (const DWORD error = saveFailingAt(failures)) {
        SCOPED_TRACE(calls_.at(failures));
        EXPECT_EQ(error, ERROR_DISK_FULL);
        expectNothingLost();
        ++failures;
    }
    // No failure was swallowed, and the text was on the disk before it took the name.
    EXPECT_EQ(failures, calls_.size());
    ASSERT_GE(calls_.size(), 5u);
    EXPECT_EQ(calls_[calls_.size() - 2] + ", " + calls_.back(), "flush, move");
    EXPECT_TRUE(test::readBytes(path_) == "old" + std::string(100'000, 'a'));
    EXPECT_FALSE(document_.isModified());
}

TEST_F(FailedSave, ForAnUnmappableCharacterOnTheLastLine) {
    type(String(100'000, L'a') + L"\n漢");
    EXPECT_THROW(save("ISO-8859-1"), UnmappableCharacterException);
    expectNothingLost();
}

TEST_F(FailedSave, OverAReadOnlyFile) {
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY);
    type(L"!");
    EXPECT_EQ(errorOf([&] { save(); }), ERROR_ACCESS_DENIED);
    expectNothingLost();
}

TEST_F(FailedSave, OverAFileInUseKeepsTheLock) {
    input_.lockFile({TextFileDocumentInput::SHARED_LOCK});
    type(L"!");
    {
        const FileHandle reader = openFile(path_.c_str(), GENERIC_READ, FILE_SHARE_READ);
        EXPECT_NE(errorOf([&] { save(); }), 0u);
    }
    expectNothingLost();
    EXPECT_FALSE(openFile(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE));
}

} // namespace
} // namespace tessaline::kernel::fileio
