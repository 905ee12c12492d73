// Matches one regular expression against the text of a document.
#pragma once

#include "tessaline/regex/engine.hpp"

#include <cstdint>

namespace tessaline::regex {

/// The groups of a match; group 0 is the whole of it. The queries throw `IllegalStateException` when there is no match,
/// and `IndexOutOfBoundsException` for a group that took no part in it.
class MatchResult {
public:
    virtual ~MatchResult() = default;

    virtual kernel::Position start(std::size_t group = 0) const = 0;
    virtual kernel::Position end(std::size_t group = 0) const = 0;
    /// The matched text, with U+2028 for each line end.
    virtual String group(std::size_t group = 0) const = 0;
    virtual std::size_t groupCount() const noexcept = 0;
};

/// Made by `Pattern::matcher`; its document must outlast its use. An edit of the document discards the last match.
/// The searches of one matcher share a number of engine steps in proportion to the lines they reach, so that one
/// search or one replace-all (each with a matcher of its own) cannot take time that grows faster than its text.
class Matcher final : public MatchResult {
public:
    Matcher(std::shared_ptr<const internal::Expression> expression, const kernel::Document& document);

    /// Limits the matches to a region, at first the whole document, and resets.
    Matcher& region(kernel::Position start, kernel::Position end);
    /// Forgets the last match and goes back to the start of the region.
    Matcher& reset() noexcept;
    /// Whether "^" and "$" take the ends of the region for those of the text; at first they do.
    Matcher& useAnchoringBounds(bool use) noexcept;
    /// Whether assertions see the text around the region; at first they do not.
    Matcher& useTransparentBounds(bool use) noexcept;
    /// Makes the next `find` pass over an empty match at its starting position, as it does after finding one.
    Matcher& skipEmptyMatch() noexcept;

    /// The next match. This and `lookingAt` throw `MatchException` when the engine gives up or the steps run out.
    bool find();
    /// A match that begins at the start of the region.
    bool lookingAt();

    kernel::Position start(std::size_t group = 0) const override { return groupRegion(group).first; }
    kernel::Position end(std::size_t group = 0) const override { return groupRegion(group).second; }
    String group(std::size_t group = 0) const override;
    std::size_t groupCount() const noexcept override { return engine_.groupCount(); }

    /// The text to put in place of the last match, from a template in Perl's format. No search is possible until
    /// `endInplaceReplacement` or a reset.
    String replaceInplace(StringView replacement);
    /// Takes up the search in the changed document, from `next`.
    void endInplaceReplacement(const kernel::Region& region, kernel::Position next);

private:
    bool search(kernel::Position from, bool anchored);
    bool searchWithLookAhead(internal::Engine::Request request);
    internal::Engine::Request endingAt(internal::Engine::Request request, kernel::Position end) const;
    bool hasMatch() const noexcept;
    kernel::Region groupRegion(std::size_t group) const;

    internal::Engine engine_;
    const kernel::Document& document_;
    kernel::Region region_;
    kernel::Position current_;
    /// The document's change stamp at the last match; none when the last search failed.
    std::optional<std::uint64_t> matchStamp_;
    bool anchoringBounds_ = true, transparentBounds_ = false;
    bool matchedEmpty_ = false, replacing_ = false;
};

} // namespace tessaline::regex
