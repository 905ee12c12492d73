// Searches while the pattern is being typed; every character and every jump can be undone.
#pragma once

#include "tessaline/kernel/bookmarker.hpp"
#include "tessaline/kernel/document_listeners.hpp"
#include "tessaline/searcher/text_searcher.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace tessaline::kernel {
class Point;
}

namespace tessaline::searcher {

class IIncrementalSearchCallback;

/// A change of the document or of its bookmarks aborts the search. All operations but `start`, `end`, `abort` and
/// `isRunning` throw `IllegalStateException` while no search is running. Those that search answer whether they found.
class IncrementalSearcher final : private kernel::IDocumentListener, private kernel::IBookmarkListener {
public:
    enum class Result {
        EMPTY_PATTERN,
        FOUND,
        NOT_FOUND,
        /// The search failed at run time.
        SEARCH_ERROR,
        /// The expression does not compile yet, or is too much for the engine.
        REGEX_ERROR
    };

    IncrementalSearcher();
    IncrementalSearcher(const IncrementalSearcher&) = delete;
    IncrementalSearcher& operator=(const IncrementalSearcher&) = delete;
    ~IncrementalSearcher() override;

    /// Ends a running search first. The text searcher and the callback must last until the search is over.
    void start(kernel::Document& document, kernel::Position from, TextSearcher& textSearcher,
               TextSearcher::PatternType type, Direction direction, IIncrementalSearchCallback* callback = nullptr);
    /// Ends the search and leaves its pattern in the text searcher and its history.
    void end();
    /// Tells the callback where the search started, then ends it.
    void abort();

    bool isRunning() const noexcept;
    bool canUndo() const;
    Direction direction() const;
    const String& pattern() const;
    /// The current match, or the empty region at which the search started.
    kernel::Region matchedRegion() const;

    bool addCharacter(CodePoint c);
    bool addString(StringView text);
    /// Jumps to the next match; with an empty pattern, searches for the newest one of the history.
    bool next(Direction direction);
    /// Takes back the last character or jump.
    bool undo();
    /// Goes back to the start, with an empty pattern.
    void reset();

private:
    /// A place from which the pattern is searched for.
    struct Status {
        kernel::Region matchedRegion;
        Direction direction;
    };
    enum class Operation { TYPE, JUMP };

    void beforeChange(const kernel::Document&) override { abort(); }
    void afterChange(const kernel::Document&, const kernel::DocumentEdit&) override {}
    void lineMarkUpdated(Index) override { abort(); }
    void allMarksCleared() override { abort(); }

    void checkRunning() const;
    void detach() noexcept;
    void updateSearcherPattern(bool remember);
    Result search();
    bool update();
    void report(Result result) const;

    /// Where the search started. A point also knows when its document has gone.
    std::unique_ptr<kernel::Point> origin_;
    TextSearcher* textSearcher_ = nullptr;
    TextSearcher::PatternType type_ = TextSearcher::PatternType::LITERAL;
    IIncrementalSearchCallback* callback_ = nullptr;
    String pattern_;
    kernel::Region matchedRegion_;
    /// The start, then the match from which each jump was made.
    std::vector<Status> statuses_;
    /// One `TYPE` for each unit of the pattern and one `JUMP` for each status but the first.
    std::vector<Operation> operations_;
    /// The direction of the last operation when that was a jump that found nothing.
    std::optional<Direction> failedJump_;
};

class IIncrementalSearchCallback {
public:
    virtual void incrementalSearchAborted(const kernel::Position& initialPosition) = 0;
    virtual void incrementalSearchCompleted() = 0;
    /// `wrappingStatus` is always 0: the search does not wrap.
    virtual void incrementalSearchPatternChanged(IncrementalSearcher::Result result, unsigned wrappingStatus) = 0;
    virtual void incrementalSearchStarted(const kernel::Document& document) = 0;

protected:
    ~IIncrementalSearchCallback() = default;
};

} // namespace tessaline::searcher
