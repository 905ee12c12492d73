/*
 * Writes documents to a file and reads them back, in many encodings, to check the conversion, the
 * byte order mark, failures and path names. The fixture's write() stores the whole region of a new
 * document in path_, and read() inserts the file into another new document and keeps what was
 * detected in found_. Several tests use 100,000 characters so that the text passes through the
 * buffers in more than one portion. After a failure, the names in the folder are checked as well
 * as the file's bytes.
 */
#include "tessaline/kernel/fileio/path_names.hpp"
#include "tessaline/kernel/fileio/text_file_stream_buffer.hpp"
#include "tests/tessaline/kernel/fileio/file_fixture.hpp"

namespace tessaline::kernel::fileio {
namespace {

using namespace std::string_literals;
using encoding::Encoder;
using encoding::UnsupportedEncodingException;
using test::readBytes;

class TextFiles : public testing::Test {
protected:
    void write(StringView text, const WriteParameters& parameters, bool append = false) {
        const test::TestDocument document(text);
        writeRegion(document, document.region(), path_, parameters, append);
    }

    String read(const std::string& encoding) {
        Document document;
        found_ = insertFileContents(document, Position::ORIGIN, path_, encoding, STRICTLY);
        return test::textOf(document);
    }

    test::ScratchFolder folder_;
    // Built from folder_, so it must stay declared after it. This only makes a name; the file does
    // not exist until a test writes it.
    const String path_ = folder_.path(L"a.txt");
    // Set by read(): the encoding that was found and whether the file began with a mark.
    std::pair<std::string, bool> found_;
};

TEST_F(TextFiles, ResultDoesNotDependOnWhereBuffersEnd) {
    // These pieces are hard to cut in two: surrogate pairs, CR LF, a letter and combining mark
    // that share one code, and encodings that carry a state from one character to the next.
    const std::pair<const char*, StringView> cases[] = {{"UTF-8", L"\xD83D\xDE00"},
                                                        {"UTF-8", L"\r\n"},
                                                        {"UTF-16BE", L"\xFFFF"},
                                                        {"UTF-8", L"\xFEFF"},
                                                        {"UTF-7", L"日本語"},
                                                        {"UTF-32LE", L"\xD83D\xDE00"},
                                                        {"ISO-2022-JP", L"漢字a"},
                                                        {"ISO-2022-KR", L"한글 "},
                                                        {"Shift_JIS-2004", L"か\x309A"},
                                                        {"EUC-JIS-2004", L"か\x309A"},
                                                        {"VIQR", L"a."}};
    for (const auto& [encoding, piece] : cases) {
        // The leading x's move the piece across the buffer ends. For a piece of two units, shifts
        // 1 and 2 put it at odd and even offsets, so one of them splits it at a given boundary.
        // Starting at 1 also keeps U+FEFF from being the first character, where it would pass for
        // a mark.
        for (std::size_t shift = 1; shift <= piece.size(); ++shift) {
            SCOPED_TRACE(encoding + " shifted by "s + std::to_string(shift));
            String text(shift, L'x');
            while (text.size() < 100'000)
                text += piece;
            write(text, {encoding});
            // The expected bytes come from converting the whole text in one call, so a state lost
            // or reset between buffers shows up as a difference.
            EXPECT_TRUE(readBytes(path_) == Encoder::createByName(encoding)->fromUnicode(text));
            EXPECT_TRUE(read(encoding) == text);
        }
    }
}

TEST_F(TextFiles, ByteOrderMarkIsWrittenOnceAndTakenOff) {
    // With length 0 the file consists of the mark alone, and with the long text the mark must not
    // come back at later buffers.
    for (const std::size_t length : {0, 100'000}) {
        write(String(length, L'a'), {"UTF-8", Newline::RAW_VALUE, STRICTLY, true});
        EXPECT_TRUE(readBytes(path_) == "\xEF\xBB\xBF" + std::string(length, 'a'));
        EXPECT_EQ(read("UniversalAutoDetect").size(), length);
        EXPECT_EQ(found_, std::pair("UTF-8"s, true));
    }
    test::writeBytes(path_, "");
    EXPECT_EQ(read("UniversalAutoDetect"), L"");
    EXPECT_EQ(found_, std::pair("UTF-8"s, false));
}

TEST_F(TextFiles, AppendsInTheDetectedEncodingWithoutASecondMark) {
    // The first append finds no file, so it creates one and writes the mark. The second learns
    // UTF-16LE from that mark, writes no other although it is asked to, and turns CR LF into LF.
    write(L"a", {"UTF-16LE", Newline::RAW_VALUE, STRICTLY, true}, true);
    write(L"\r\nb", {"UnicodeAutoDetect", Newline::LINE_FEED, STRICTLY, true}, true);
    // The literal is split after \xFE because the "a" that follows would be read as another digit
    // of the escape.
    EXPECT_EQ(readBytes(path_), "\xFF\xFE"
                                "a\0\n\0b\0"s);
}

TEST_F(TextFiles, TextCutOffByItsEndIsMalformed) {
    test::writeBytes(path_, "a\xE3\x81");
    EXPECT_THROW(read("UTF-8"), MalformedInputException);
    // Six bytes are one complete UTF-32 unit and half of the next.
    test::writeBytes(path_, "a\0\0\0b\0"s);
    EXPECT_THROW(read("UTF-32LE"), MalformedInputException);
    // The text ends with a high surrogate that has no partner, so the writer must notice at the
    // very end that input is still pending.
    EXPECT_THROW(write(L"a\xD83D", {"UTF-8"}), MalformedInputException);
}

TEST_F(TextFiles, FailedWriteLeavesTheFileAsItWas) {
    // The character that US-ASCII lacks comes last, so the failure strikes after the long first
    // line has been converted.
    const String unmappableAtLast = String(100'000, L'a') + L"\n漢";
    for (const bool exists : {false, true}) {
        if (exists)
            test::writeBytes(path_, "old");
        for (const bool append : {false, true}) {
            EXPECT_THROW(write(unmappableAtLast, {"US-ASCII"}, append), UnmappableCharacterException);
            EXPECT_THROW(write(L"a", {"no such encoding"}, append), UnsupportedEncodingException);
            EXPECT_THROW(write(L"a\nb", {"US-ASCII", Newline::LINE_SEPARATOR}, append), std::invalid_argument);
            // Counting the names also catches a temporary file left behind, and for a missing file
            // it shows that the failed write did not create one.
            EXPECT_EQ(folder_.names().size(), exists ? 1u : 0u);
            EXPECT_EQ(readBytes(path_), exists ? "old" : "");
        }
    }
}

TEST_F(TextFiles, RefusesWhatItCannotOpen) {
    EXPECT_EQ(errorOf([&] { read("UTF-8"); }), ERROR_FILE_NOT_FOUND);
    // A detector needs bytes to look at, and a write that replaces the file has none, unlike the
    // append above.
    EXPECT_THROW(write(L"a", {"UniversalAutoDetect"}), UnsupportedEncodingException);
    EXPECT_THROW(TextFileStreamBuffer(path_, std::ios::ate, "UTF-8", STRICTLY, false), std::invalid_argument);
    const Document empty;
    // NUL can be opened but is a device, not a file on a disk, which is what the error reports.
    EXPECT_EQ(errorOf([&] { writeRegion(empty, empty.region(), L"NUL", {"UTF-8"}); }), ERROR_BAD_FILE_TYPE);

    test::writeBytes(path_, "old");
    {
        // This handle shares reading and writing but not deletion, and that is enough for the
        // write to be refused.
        const FileHandle other = openFile(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
        EXPECT_EQ(errorOf([&] { write(L"a", {"UTF-8"}); }), ERROR_SHARING_VIOLATION);
    }
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(errorOf([&] { write(L"a", {"UTF-8"}); }), ERROR_ACCESS_DENIED);
}

TEST_F(TextFiles, PathNamesAreSpelledAndComparedAsTheFileSystemDoes) {
    const String stored = folder_.file(L"File.txt", "");
    String typed = stored;
    // Changes separators and case, so that the result can match only if the stored spelling is
    // looked up on the disk.
    for (Char& c : typed)
        c = c == L'\\' ? L'/' : std::towlower(c);
    EXPECT_EQ(canonicalizePathName(typed.c_str()), stored);
    // Names that do not exist come back unchanged. File.txt is in the folder, so "*.txt" would
    // turn into it if the star were taken as a wildcard.
    for (const auto* missing : {L"New\\x.TXT", L"*.txt"})
        EXPECT_EQ(canonicalizePathName(folder_.path(missing).c_str()), folder_.path(missing));
    EXPECT_EQ(canonicalizePathName(L"\\\\server"), L"");

    EXPECT_TRUE(comparePathNames(typed.c_str(), stored.c_str()));
    EXPECT_FALSE(comparePathNames(folder_.file(L"other", "").c_str(), stored.c_str()));
    // Even equal names do not compare as the same file here, since a.txt was never created.
    EXPECT_FALSE(comparePathNames(path_.c_str(), path_.c_str()));
}

} // namespace
} // namespace tessaline::kernel::fileio
