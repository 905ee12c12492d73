// The editing state that all documents of the application share.
#pragma once

#include "tessaline/texteditor/input_sequence_checkers.hpp"
#include "tessaline/texteditor/kill_ring.hpp"

#include <memory>
#include <vector>

namespace tessaline::kernel {
class Document;
}

namespace tessaline::searcher {
class IncrementalSearcher;
class TextSearcher;
} // namespace tessaline::searcher

namespace tessaline::texteditor {

class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    /// Registers a document and tells it that it belongs to this session.
    void addDocument(kernel::Document& document);
    void removeDocument(kernel::Document& document);

    KillRing& killRing() noexcept { return killRing_; }
    const KillRing& killRing() const noexcept { return killRing_; }
    searcher::IncrementalSearcher& incrementalSearcher() const;
    searcher::TextSearcher& textSearcher() const;

    /// Null unless some were set.
    InputSequenceCheckers* inputSequenceCheckers() const noexcept { return inputSequenceCheckers_.get(); }
    void setInputSequenceCheckers(std::unique_ptr<InputSequenceCheckers> checkers) noexcept;

private:
    std::vector<kernel::Document*> documents_;
    KillRing killRing_;
    /// Both are made on first use.
    mutable std::unique_ptr<searcher::TextSearcher> textSearcher_;
    mutable std::unique_ptr<searcher::IncrementalSearcher> incrementalSearcher_;
    std::unique_ptr<InputSequenceCheckers> inputSequenceCheckers_;
};

} // namespace tessaline::texteditor
