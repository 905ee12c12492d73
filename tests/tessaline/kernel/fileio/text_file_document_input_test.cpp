/*
 * Binds a text file input to a document and checks, against real files, how it loads, saves, locks
 * and notices changes made by others. The tests type into document_, save or revert through
 * input_, and then compare the bytes on disk with the document's text. The file starts out holding
 * "old", which is why the expected results build on that word. The lock tests probe the file with
 * a second open, and the time stamp tests act as the director which the input asks before it goes
 * on.
 */
#include "tessaline/common/exceptions.hpp"
#include "tests/tessaline/kernel/fileio/file_fixture.hpp"

#include <sddl.h>

#include <functional>
#include <vector>

namespace tessaline::kernel::fileio {
namespace {

using namespace std::string_literals;
using Input = TextFileDocumentInput;
using test::readBytes;
using test::textOf;

TEST_F(BoundFile, RevertTakesTheFilesFormatAndSavingKeepsIt) {
    // The bytes are a big-endian mark, a, LF, b and CR LF. The s suffix is needed because the
    // literal holds zero bytes, at which a plain C string would end. The first line end decides
    // the newline that is reported, although a CR LF follows.
    const std::string bytes = "\xFE\xFF\0a\0\n\0b\0\r\0\n"s;
    test::writeBytes(path_, bytes);
    type(L"discarded");
    revert("UniversalAutoDetect");
    EXPECT_EQ(textOf(document_), L"a\nb\r\n");
    EXPECT_EQ(input_.encoding(), "UTF-16BE");
    EXPECT_EQ(input_.newline(), Newline::LINE_FEED);
    EXPECT_EQ(*document_.property(Document::TITLE_PROPERTY), path_);
    EXPECT_FALSE(document_.isModified());
    EXPECT_EQ(document_.numberOfUndoableChanges(), 0u);

    type(L"c");
    EXPECT_EQ(document_.numberOfUndoableChanges(), 1u);
    // RAW_VALUE writes line ends as they stand in the document, so the mixture of LF and CR LF
    // survives and the file grows by just the two bytes of "c".
    input_.write({input_.encoding(), Newline::RAW_VALUE, STRICTLY, input_.unicodeByteOrderMark()});
    EXPECT_EQ(readBytes(path_), bytes + "\0c"s);
    EXPECT_TRUE(input_.unicodeByteOrderMark());

    type(L"d");
    // A mark is asked for, but Shift_JIS has none, so the input must afterwards report that there
    // is no mark.
    input_.write({"Shift_JIS", Newline::RAW_VALUE, STRICTLY, true});
    EXPECT_FALSE(input_.unicodeByteOrderMark());
}

TEST_F(BoundFile, RevertEmptiesTheDocumentOnlyOnceTheFileIsOpen) {
    type(L"!");
    // An unknown encoding and a missing file are both found out before the document is touched, so
    // "old!" is still there after the two failures.
    EXPECT_THROW(revert("no such encoding"), encoding::UnsupportedEncodingException);
    DeleteFileW(path_.c_str());
    EXPECT_EQ(errorOf([&] { revert(); }), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(textOf(document_), L"old!");

    // The bad byte follows 100,000 good ones, so the failure comes when reading is well under way.
    // The document is then left empty, not half filled, with nothing to undo and with the
    // recording of changes switched on.
    test::writeBytes(path_, std::string(100'000, 'a') + "\xFF");
    EXPECT_THROW(revert(), MalformedInputException);
    EXPECT_EQ(textOf(document_), L"");
    EXPECT_EQ(document_.numberOfUndoableChanges(), 0u);
    EXPECT_TRUE(document_.recordsChanges());
}

TEST_F(BoundFile, ThatCouldNotBeOpenedIsNotEmptiedByASave) {
    // From here on the document is empty while the file holds "old", so a save that went through
    // would wipe the file.
    document_.resetContent();
    input_.bind(path_);
    {
        // Sharing nothing makes the revert fail. The inner scope closes this handle before the
        // save, so a sharing violation cannot be what keeps "old" in the file.
        const FileHandle other = openFile(path_.c_str(), GENERIC_READ, SHARE_NOTHING);
        EXPECT_EQ(errorOf([&] { revert(); }), ERROR_SHARING_VIOLATION);
    }
    save();
    EXPECT_EQ(readBytes(path_), "old");
}

TEST_F(BoundFile, SavingKeepsAPrivateFilePrivate) {
    // Gives the access list as raw bytes. The buffer has a fixed size and starts zeroed, so the
    // unused tail is equal in any two results and whole vectors can be compared.
    const auto permissions = [&] {
        std::vector<std::byte> descriptor(1024);
        DWORD size;
        EXPECT_TRUE(GetFileSecurityW(path_.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), 1024, &size));
        return descriptor;
    };
    const auto usual = permissions();
    void* loggedOnUsersOnly;
    // The string describes a protected list, which takes no entries from the folder, with full
    // access for interactive users. The call allocates the descriptor, which must be released with
    // LocalFree.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;IU)", SDDL_REVISION_1,
                                                                     &loggedOnUsersOnly, nullptr));
    SetFileSecurityW(path_.c_str(), DACL_SECURITY_INFORMATION, loggedOnUsersOnly);
    LocalFree(loggedOnUsersOnly);
    const auto restricted = permissions();
    // Without this check the last comparison would also hold if the restriction had never been
    // applied, because the result of SetFileSecurityW is not looked at.
    ASSERT_TRUE(restricted != usual);

    type(L"!");
    save();
    EXPECT_EQ(readBytes(path_), "old!");
    EXPECT_TRUE(permissions() == restricted);
}

TEST_F(BoundFile, SavingKeepsAttributesAndRestoresADeletedFile) {
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    const DWORD attributes = GetFileAttributesW(path_.c_str());
    type(L"1");
    save();
    EXPECT_EQ(GetFileAttributesW(path_.c_str()), attributes);

    DeleteFileW(path_.c_str());
    // The save before this one left the document unmodified, so nothing is written and the folder
    // stays empty. Typing "2" modifies it again, and the next save creates the file with the whole
    // text.
    save();
    EXPECT_TRUE(folder_.names().empty()) << "an unmodified document is not written";
    type(L"2");
    save();
    EXPECT_EQ(readBytes(path_), "old12");
    EXPECT_TRUE(folderHoldsOnlyTheFile());
}

TEST_F(BoundFile, BindingAndUnbinding) {
    // A failed bind must keep the former file name and leave the document unmodified.
    EXPECT_EQ(errorOf([&] { input_.bind(folder_.path(L"missing")); }), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(input_.fileName(), path_);
    EXPECT_FALSE(document_.isModified());
    // The document still holds "old" but b.txt is empty, so it counts as modified after the bind.
    input_.bind(folder_.file(L"b.txt", ""));
    EXPECT_TRUE(document_.isModified());

    input_.setEncoding("EUC-JP");
    // An empty name unbinds: the document loses its input and the encoding falls back from EUC-JP
    // to UTF-8. Saving, reverting and locking are refused from then on.
    input_.bind(L"");
    EXPECT_EQ(document_.input(), nullptr);
    EXPECT_EQ(input_.encoding(), "UTF-8");
    EXPECT_THROW(save(), IllegalStateException);
    EXPECT_THROW(revert(), IllegalStateException);
    EXPECT_THROW(input_.lockFile({}), IllegalStateException);
}

class Locks : public BoundFile {
protected:
    /// The lock as another process would find it.
    static Input::LockType lockOn(const String& path) {
        // The probe shares reading and writing, so a refusal comes from the handle that holds the
        // lock. Its own handle is a temporary that is gone before the next open.
        const auto opens = [&](DWORD access) {
            return static_cast<bool>(openFile(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE));
        };
        // If writing is refused but reading works, the lock is shared; if both are refused, it is
        // exclusive.
        return opens(GENERIC_WRITE) ? Input::NO_LOCK : opens(GENERIC_READ) ? Input::SHARED_LOCK : Input::EXCLUSIVE_LOCK;
    }
};

TEST_F(Locks, OutliveRevertingAndSavingAndFollowTheBinding) {
    // The order changes a lock that is already held in both directions, from exclusive to shared
    // and back. It ends with the exclusive one, which the bind below must carry over to the other
    // file.
    for (const auto lock : {Input::EXCLUSIVE_LOCK, Input::SHARED_LOCK, Input::EXCLUSIVE_LOCK}) {
        input_.lockFile({lock});
        type(L"!");
        const String text = textOf(document_);
        save();
        EXPECT_EQ(lockOn(path_), lock);
        revert();
        EXPECT_EQ(textOf(document_), text);
        EXPECT_EQ(lockOn(path_), lock);
    }
    const String other = folder_.file(L"b.txt", "");
    input_.bind(other);
    EXPECT_EQ(lockOn(path_), Input::NO_LOCK);
    EXPECT_EQ(lockOn(other), Input::EXCLUSIVE_LOCK);
}

TEST_F(Locks, OnlyAsEditingLastsFromTheFirstEditToTheSave) {
    // With the second value true, the lock is not taken here but at the first edit, and the save
    // gives it up.
    input_.lockFile({Input::EXCLUSIVE_LOCK, true});
    revert();
    EXPECT_EQ(lockOn(path_), Input::NO_LOCK);
    type(L"1");
    EXPECT_EQ(lockOn(path_), Input::EXCLUSIVE_LOCK);
    save();
    EXPECT_EQ(lockOn(path_), Input::NO_LOCK);

    document_.addStateListener(input_);
    type(L"2");
    EXPECT_EQ(lockOn(path_), Input::EXCLUSIVE_LOCK);
    // As a state listener the input learns that the document is unmodified and drops the lock
    // without a save.
    document_.markUnmodified();
    EXPECT_EQ(lockOn(path_), Input::NO_LOCK);
    document_.removeStateListener(input_);
}

TEST_F(Locks, OnAMissingFileLeaveNothingBehind) {
    DeleteFileW(path_.c_str());
    // Locking creates the missing file in order to hold it, and unlocking must remove it again.
    input_.lockFile({Input::EXCLUSIVE_LOCK});
    EXPECT_TRUE(folderHoldsOnlyTheFile());
    input_.unlockFile();
    EXPECT_TRUE(folder_.names().empty());
}

// The fixture is itself the director. It notes the context of each question and replies with
// answer_, which refuses unless a test replaces it.
class ChangedOutside : public BoundFile, public IUnexpectedFileTimeStampDirector {
protected:
    ChangedOutside() {
        director_ = this;
        // Loads the file first, so that whatever changeFile does later comes after the input has
        // seen it.
        revert();
    }

    void changeFile(std::string_view bytes) {
        // Taken before the write, which moves the time itself. The extra minute makes the change
        // visible even if both writes fall into the same clock tick.
        const auto later = std::filesystem::last_write_time(path_) + std::chrono::minutes(1);
        test::writeBytes(path_, bytes);
        std::filesystem::last_write_time(path_, later);
    }

    bool queryAboutUnexpectedTimeStamp(Document&, Context context) override {
        // Noted before the reply, because an answer_ may look at the last question.
        questions_.push_back(context);
        return answer_();
    }

    std::function<bool()> answer_ = [] { return false; };
    std::vector<Context> questions_;
};

TEST_F(ChangedOutside, RefusalStopsTheEditAndTheSave) {
    changeFile("theirs");
    EXPECT_FALSE(input_.checkTimeStamp());
    EXPECT_THROW(type(L"!"), IDocumentInput::ChangeRejectedException);
    // The refused edit left the document unmodified, and such a document is not written. Setting
    // the flag by hand lets the save get as far as its own question.
    document_.setModified();
    save();
    EXPECT_EQ(readBytes(path_), "theirs");
    EXPECT_TRUE(document_.isModified());
    EXPECT_EQ(questions_, (std::vector{CLIENT_INVOCATION, FIRST_MODIFICATION, OVERWRITE_FILE}));
}

TEST_F(ChangedOutside, ConsentIsAskedOncePerChange) {
    // For a client's question the director calls checkTimeStamp again from inside its reply. That
    // nested call must return true without asking, or the two would call each other without end.
    // CLIENT_INVOCATION therefore appears once in the list, although the check runs three times.
    answer_ = [this] { return questions_.back() != CLIENT_INVOCATION || input_.checkTimeStamp(); };
    changeFile("theirs");
    EXPECT_TRUE(input_.checkTimeStamp());
    EXPECT_TRUE(input_.checkTimeStamp());
    type(L"1");
    save();
    type(L"2");
    changeFile("theirs");
    save();
    EXPECT_EQ(readBytes(path_), "old12");
    EXPECT_EQ(questions_, (std::vector{CLIENT_INVOCATION, FIRST_MODIFICATION, OVERWRITE_FILE}));
}

TEST_F(ChangedOutside, EditMeantForTextThatTheDirectorRevertedIsRefused) {
    answer_ = [this] {
        // The director loads "x" while the edit waits for its reply. The edit was aimed at "old",
        // so it is refused in spite of the consent, and the time stamp then matches without a
        // second question.
        revert();
        return true;
    };
    changeFile("x");
    EXPECT_THROW(type(L"!"), IDocumentInput::ChangeRejectedException);
    EXPECT_EQ(textOf(document_), L"x");
    EXPECT_TRUE(input_.checkTimeStamp());
    EXPECT_EQ(questions_.size(), 1u);
}

TEST_F(ChangedOutside, EditIsRefusedWhenTheDirectorMakesTheDocumentReadOnly) {
    answer_ = [this] {
        // Consent is not enough here: the read-only state must be looked at again after the
        // director has returned, or "!" would get into the document.
        document_.setReadOnly();
        return true;
    };
    changeFile("theirs");
    EXPECT_THROW(type(L"!"), ReadOnlyDocumentException);
    EXPECT_EQ(textOf(document_), L"old");
}

TEST_F(ChangedOutside, BindingToANewerFileIsNoChange) {
    const String other = folder_.file(L"b.txt", "");
    // The other file is a minute newer than the one bound before. Comparing it with the former
    // file's time would raise a question that nobody should be asked.
    std::filesystem::last_write_time(other, std::filesystem::last_write_time(path_) + std::chrono::minutes(1));
    input_.bind(other);
    save();
    EXPECT_EQ(readBytes(other), "old");
    EXPECT_TRUE(questions_.empty());
}

} // namespace
} // namespace tessaline::kernel::fileio
