// Saves that fail at each system call, or meet what Wine lacks, by redirecting this program's imports.

#include "tessaline/kernel/fileio/file_handles.hpp"
#include "tests/tessaline/kernel/fileio/file_fixture.hpp"

#include <functional>
#include <vector>

extern "C" {
// Slots of the import table, under the names the linker gives them. Calls to the system functions
// go through these pointers, so writing to one redirects this program's calls and no other's.
extern decltype(&CreateFileW) __imp_CreateFileW;
extern decltype(&FlushFileBuffers) __imp_FlushFileBuffers;
extern decltype(&GetFileAttributesW) __imp_GetFileAttributesW;
extern decltype(&GetTempFileNameW) __imp_GetTempFileNameW;
extern decltype(&MoveFileExW) __imp_MoveFileExW;
extern decltype(&WriteFile) __imp_WriteFile;
}

namespace tessaline::kernel::fileio {
namespace {

/// While it lives, calls through the import `slot` go to a substitute, which may pass them on to `original`.
template <auto& slot>
class Redirection {
    using Pointer = std::remove_reference_t<decltype(slot)>;
    using Substitute = std::function<std::remove_pointer_t<Pointer>>;

public:
    // Static, as a plain function pointer in the slot cannot carry an object. So no more than one
    // redirection of a slot may live at a time: a second would take the first one's lambda for the
    // original and call itself without end.
    static inline Pointer original;

    explicit Redirection(Substitute substitute) {
        DWORD protection;
        // The import table may be write-protected, so its page is made writable before the slot is
        // set.
        VirtualProtect(&slot, sizeof slot, PAGE_EXECUTE_READWRITE, &protection);
        substitute_ = std::move(substitute);
        original = slot;
        // Written last, because from here on calls arrive that need both the substitute and the
        // original. The lambda captures nothing and so converts to the slot's pointer type.
        slot = [](auto... arguments) { return substitute_(arguments...); };
    }
    ~Redirection() { slot = original; }

private:
    static inline Substitute substitute_;
};

/// Makes a call fail whenever `shouldFail` says so.
template <auto& slot>
class Saboteur : Redirection<slot> {
public:
    explicit Saboteur(std::function<bool()> shouldFail, DWORD error = ERROR_DISK_FULL)
        : Redirection<slot>([=](auto... arguments) -> decltype(slot(arguments...)) {
              if (!shouldFail())
                  return Redirection<slot>::original(arguments...);
              // Set right before returning, so that nothing the predicate did can overwrite the
              // code.
              SetLastError(error);
              // CreateFileW reports failure with INVALID_HANDLE_VALUE, while the functions here
              // that return a number or a BOOL do so with 0.
              if constexpr (std::is_pointer_v<decltype(slot(arguments...))>)
                  return INVALID_HANDLE_VALUE;
              else
                  return 0;
          }) {}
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
        // Makes a predicate for one import. They all share calls_, so n counts calls across the
        // five functions.
        const auto call = [&](std::string name) {
            return [this, n, name] {
                EXPECT_EQ(test::readBytes(path_), "old") << "before " << name;
                calls_.push_back(name);
                // True for the n-th call alone. Calls after it, such as those that clean up, go
                // through to the system.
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
    // Moves the failure one call further until a save succeeds, which happens once n lies beyond
    // the last call. That run lists all calls, as many as there were failures.
    while (const DWORD error = saveFailingAt(failures)) {
        SCOPED_TRACE(calls_.at(failures));
        EXPECT_EQ(error, ERROR_DISK_FULL);
        expectNothingLost();
        ++failures;
    }
    // No failure was swallowed, and the text was on the disk before it took the name.
    EXPECT_EQ(failures, calls_.size());
    // One each of name, create, write, flush and move is the least a save needs.
    ASSERT_GE(calls_.size(), 5u);
    EXPECT_EQ(calls_[calls_.size() - 2] + ", " + calls_.back(), "flush, move");
    EXPECT_TRUE(test::readBytes(path_) == "old" + std::string(100'000, 'a'));
    EXPECT_FALSE(document_.isModified());
}

TEST_F(FailedSave, ForAnUnmappableCharacterOnTheLastLine) {
    // The character that ISO-8859-1 lacks comes after a long stretch that it can encode, so the
    // save fails late.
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
        // The reader shares neither writing nor deletion, so the file cannot be replaced while it
        // is open. The block closes it before the checks that follow.
        const FileHandle reader = openFile(path_.c_str(), GENERIC_READ, FILE_SHARE_READ);
        EXPECT_NE(errorOf([&] { save(); }), 0u);
    }
    expectNothingLost();
    // Opening for writing must still fail although the reader is gone, which shows that the input
    // holds its lock after the failed save.
    EXPECT_FALSE(openFile(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE));
}

TEST_F(FailedSave, ThatTookTheOldFileAwayKeepsTheNewText) {
    // The predicate deletes the old file and then, if that worked, makes the move fail, so neither
    // version is left under the old name.
    const Saboteur<__imp_MoveFileExW> move([this] { return DeleteFileW(path_.c_str()); });
    type(L"!");
    EXPECT_THROW(save(), LostFileException);
    EXPECT_TRUE(document_.isModified());
    // The one file left has another name and holds the new text, which must not be cleaned away
    // here.
    ASSERT_EQ(folder_.names().size(), 1u);
    EXPECT_EQ(test::readBytes(folder_.path(*folder_.names().begin())), "old!");
}

TEST_F(BoundFile, IsSavedOnAFileSystemThatCannotFlush) {
    // Unlike the full disk above, this error means that flushing is not supported, and the save
    // goes on.
    const Saboteur<__imp_FlushFileBuffers> flush([] { return true; }, ERROR_INVALID_FUNCTION);
    type(L"!");
    save();
    EXPECT_EQ(test::readBytes(path_), "old!");
}

TEST_F(BoundFile, IsSavedThroughASymbolicLink) {
    const String link = folder_.file(L"link.txt", "the link itself");
    using Attributes = Redirection<__imp_GetFileAttributesW>;
    using Open = Redirection<__imp_CreateFileW>;
    // Both files are plain. Setting the reparse flag in the attributes makes link.txt look like a
    // link, and the substitute below opens its target whenever the link is opened.
    const Attributes attributes([&](const Char* name) {
        return Attributes::original(name) | (name == link ? FILE_ATTRIBUTE_REPARSE_POINT : 0);
    });
    const Open open(
        [&](const Char* name, auto... rest) { return Open::original(name == link ? path_.c_str() : name, rest...); });
    input_.bind(link);
    revert();
    type(L"!");
    save();
    EXPECT_EQ(test::readBytes(path_), "old!");
    // The save must replace the target and leave the link in place; moving the new file over the
    // link's own name would change this text.
    EXPECT_EQ(test::readBytes(link), "the link itself");
}

} // namespace
} // namespace tessaline::kernel::fileio
