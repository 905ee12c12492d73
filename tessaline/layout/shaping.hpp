// Turns the runs of a line into placed glyphs, each run in the font that shows it best.
#pragma once

#include "tessaline/layout/layout_settings.hpp"
#include "tessaline/layout/system_settings.hpp"

#include "rudik/win32/windows.hpp"
#include "tessaline/common/types.hpp"

#include <usp10.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rudik::win32::gdi {
class DC;
}

namespace tessaline::layout {

class ILayoutInformationProvider;
class ISpecialCharacterRenderer;
struct Run;
struct ShapedLine;

/// What the shaping of a run depended on besides its text and the fonts.
struct ShapingInput {
    bool operator==(const ShapingInput& other) const;

    SCRIPT_ANALYSIS analysis = {};
    bool bold = false;
    bool italic = false;
    std::optional<int> fallbackScript; ///< Of the last run before it that needed the font of its own script.
};

/// A line as it was itemised and shaped, before variation selectors, wrapping and arranging changed it. A later layout
/// of the line takes from it the items and runs whose text and inputs are the same, rather than making them again.
struct ShapingRecord {
    struct Entry {
        ShapingInput input;
        std::optional<int> fallbackScriptAfter;
    };
    /// A part of the line that was itemised on its own.
    struct Piece {
        Index column = 0;
        Index firstItem = 0;
        Index firstRun = 0;                 ///< Of the runs as shaped.
        Index firstStyle = 0;               ///< The first of the line's styles that its runs entered.
        Index earlierPiece = INVALID_INDEX; ///< The piece of the record before whose runs it took, if any.
    };

    /// For the line through `provider` as it is now.
    explicit ShapingRecord(const ILayoutInformationProvider& provider);
    /// Starts the record afresh for the line through `provider` as it is now, keeping the room of its arrays.
    void clear(const ILayoutInformationProvider& provider);
    /// Whether what was made for the line may stand: whether what it was made with is what `provider` lays the line
    /// out with now, so that only its text and styles can have changed since.
    bool isValidFor(const ILayoutInformationProvider& provider, rudik::win32::gdi::DC& dc) const;

    /// The runs and clusters of the line as shaped: those of `line`, unless wrapping split runs.
    const std::vector<Run>& shapedRuns() const;
    const std::vector<WORD>& shapedClusters() const;
    /// Keeps the line as shaped apart from the layout, which a later step is to change the glyphs of.
    void keepApart(const ShapedLine& shaped);

    /// The line as shaped: the line laid out, which the record belongs to, or `lineApart`.
    const ShapedLine* line = nullptr;
    std::unique_ptr<const ShapedLine> lineApart;
    std::vector<Run> runs;              ///< Before wrapping split them; none when it did not.
    std::vector<WORD> clusters;         ///< Before wrapping renumbered them; none when the line does not wrap.
    std::vector<SCRIPT_LOGATTR> breaks; ///< Of each character of a line that wraps.
    std::vector<Entry> entries;         ///< For each of its runs as shaped.
    std::vector<Piece> pieces;
    std::vector<SCRIPT_ITEM> items; ///< Of all pieces, each counted from the start of its own.
    /// Room for the line's text when it is next laid out, which finds what changed by comparing it with this one's.
    String nextText;
    // What the line was laid out with.
    const ILayoutInformationProvider* provider;
    std::uint64_t fontGeneration;
    LayoutSettings settings;
    const ISpecialCharacterRenderer* specialCharacters; ///< Which widened its controls, if any.
    DigitSettings digits;
};

/// Where two texts differ: in one span, with all before it and all after it the same.
class TextChange {
public:
    TextChange(StringView before, StringView after);
    /// Where the characters `first` to `last - 1` of the text after were in the text before, when they were there.
    std::optional<Index> columnBefore(Index first, Index last) const;
    /// The same change, seen from a part of the text after that begins at `column`: the columns asked about are the
    /// part's, and those answered the whole text's before.
    TextChange from(Index column) const;

private:
    Index prefix_ = 0;      ///< The length of what the texts begin with alike.
    Index suffixStart_ = 0; ///< Where, in the text after, what they end with alike begins.
    std::ptrdiff_t growth_ = 0;
    Index offset_ = 0; ///< Of the part of the text after that columns asked about count from.
};

/// An earlier record of a line that a new layout of it may take from, and how the line's text has changed since.
struct EarlierShaping {
    /// `text` is the line's text now.
    EarlierShaping(const ShapingRecord& record, StringView text);
    EarlierShaping(const ShapingRecord& record, const TextChange& change) : record(record), change(change) {}

    const ShapingRecord& record;
    const TextChange change;
};

namespace internal {
/// Whether a run takes the glyphs of an earlier run of its line with the same text and inputs, rather than being shaped
/// again. Tests turn it off to compare with the line shaped run by run.
inline bool takesTwinRuns = true;
} // namespace internal

/// Gives an itemised `line` its glyphs, and each run but the tabs its width, taking what it can from `earlier` (which
/// may be null), and noting what it did in `record`. `fallbackScript` is that of the runs before the line, for a line
/// that is part of another. Characters that no font has come out as default glyphs. Answers, for each run, the column
/// of the earlier run it was taken from, else INVALID_INDEX.
std::vector<Index> shape(ShapedLine& line, const ILayoutInformationProvider& provider, rudik::win32::gdi::DC& dc,
                         ShapingRecord& record, const EarlierShaping* earlier,
                         std::optional<int> fallbackScript = std::nullopt);

/// Gives the last character of each run before an ideographic variation selector the form that the selector asks for.
void applyVariationSelectors(ShapedLine& line, const ILayoutInformationProvider& provider, rudik::win32::gdi::DC& dc);

} // namespace tessaline::layout
