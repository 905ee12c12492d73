/*
 * Holds what the documents share: the kill ring, the searchers and the input checkers. Documents
 * are kept as plain pointers and are not owned.
 */
#include "tessaline/texteditor/session.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/searcher/incremental_searcher.hpp"

#include <algorithm>

namespace tessaline::texteditor {

namespace {

constexpr std::size_t KILL_RING_CAPACITY = 30;

} // namespace

Session::Session() : killRing_(KILL_RING_CAPACITY) {}

// Defined here because the header only declares the searcher types, and destroying them through
// unique_ptr needs their full definitions.
Session::~Session() = default;

void Session::addDocument(kernel::Document& document) {
    if (std::ranges::find(documents_, &document) != documents_.end())
        throw std::invalid_argument("The specified document is already registered.");
    // The document is told last, so a failed registration leaves its session unchanged.
    documents_.push_back(&document);
    document.setSession(*this);
}

void Session::removeDocument(kernel::Document& document) {
    if (std::erase(documents_, &document) == 0)
        throw std::invalid_argument("The specified document is not registered.");
}

searcher::IncrementalSearcher& Session::incrementalSearcher() const {
    if (incrementalSearcher_ == nullptr)
        incrementalSearcher_ = std::make_unique<searcher::IncrementalSearcher>();
    return *incrementalSearcher_;
}

// Every caller gets the same searcher, so a pattern set through one document applies to the
// searches in all.
searcher::TextSearcher& Session::textSearcher() const {
    if (textSearcher_ == nullptr)
        textSearcher_ = std::make_unique<searcher::TextSearcher>();
    return *textSearcher_;
}

void Session::setInputSequenceCheckers(std::unique_ptr<InputSequenceCheckers> checkers) noexcept {
    inputSequenceCheckers_ = std::move(checkers);
}

} // namespace tessaline::texteditor
