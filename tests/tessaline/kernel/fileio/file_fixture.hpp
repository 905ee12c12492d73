// What the tests of the file layer share.
#pragma once

#include "tessaline/kernel/fileio/io_exceptions.hpp"
#include "tessaline/kernel/fileio/text_file_document_input.hpp"
#include "tests/support/documents.hpp"
#include "tests/support/scratch_folder.hpp"

#include <gtest/gtest.h>

namespace tessaline::kernel::fileio {

inline constexpr auto STRICTLY = encoding::Encoder::DONT_SUBSTITUTE;

/// The code of the IOException that an action throws; 0 if it throws none.
template <typename Action>
DWORD errorOf(Action action) {
    try {
        action();
        return 0;
    } catch (const IOException& e) {
        return e.code();
    }
}

/// A document that has been read from a.txt, which holds "old".
class BoundFile : public testing::Test {
protected:
    BoundFile() {
        input_.bind(path_);
        revert();
    }

    void revert(const std::string& encoding = "UTF-8") { input_.revert(encoding, STRICTLY, director_); }
    void type(StringView text) { insert(document_, document_.region().end(), text); }
    void save(const std::string& encoding = "UTF-8") { input_.write({encoding}); }
    bool folderHoldsOnlyTheFile() const { return folder_.names() == std::set<String>{L"a.txt"}; }

    test::ScratchFolder folder_;
    const String path_ = folder_.file(L"a.txt", "old");
    Document document_;
    TextFileDocumentInput input_{document_};
    IUnexpectedFileTimeStampDirector* director_ = nullptr;
};

} // namespace tessaline::kernel::fileio
