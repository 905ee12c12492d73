#include "tessaline/layout/itemizing.hpp"

#include "tessaline/layout/glyph_variants.hpp"
#include "tessaline/layout/layout_settings.hpp"
#include "tessaline/layout/shaped_line.hpp"
#include "tessaline/layout/system_settings.hpp"
#include "tessaline/layout/wine_quirks.hpp"
#include "tessaline/text/unicode_property.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>

namespace tessaline::layout {
namespace {

using presentation::StyledSegment;
using namespace text::utf16;

constexpr Index MAXIMUM_RUN_LENGTH = 1024;
/// The shaping service's bidirectional analysis can take quadratic time and memory, so it gets a long line in pieces.
constexpr Index MAXIMUM_PIECE_LENGTH = 4 * MAXIMUM_RUN_LENGTH;

bool isWhiteSpace(Char c) {
    return text::BinaryProperty::test(c, text::BinaryProperty::WHITE_SPACE);
}

void replaceUnpairedSurrogates(String& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHighSurrogate(text[i]) && isLowSurrogate(text[i + 1]))
            ++i;
        else if (isSurrogate(text[i]))
            text[i] = L'\xFFFD';
    }
}

/// The furthest place to cut that is at most `limit` and not inside a surrogate pair.
Index cutBefore(StringView text, Index limit) {
    if (limit >= text.size())
        return static_cast<Index>(text.size());
    return isLowSurrogate(text[limit]) ? limit - 1 : limit;
}

/// Prefers to cut between two letters, since no neutral character takes its direction from across such a cut.
Index endOfPiece(StringView text, Index start) {
    const Index limit = cutBefore(text, start + MAXIMUM_PIECE_LENGTH);
    for (Index end = limit; end < text.size() && limit - end < MAXIMUM_RUN_LENGTH; --end) {
        if (IsCharAlphaW(text[end]) && IsCharAlphaW(text[end - 1]))
            return end;
    }
    return limit;
}

class Itemizer {
public:
    Itemizer(ShapedLine& line, std::span<const StyledSegment> segments, const LayoutSettings& settings)
        : line_(line), text_(line.text), segments_(segments), settings_(settings) {
        state_.uBidiLevel = settings.isRightToLeft() ? 1 : 0;
        state_.fInhibitSymSwap = settings.inhibitsSymmetricSwapping;
        state_.fDisplayZWG = settings.showsShapingControls;
        applyDigitSubstitution(settings.digitSubstitution, control_, state_);
        line_.styles.reserve(segments.size() + 1);
        line_.styles.emplace_back();
    }

    void addPiece(Index start, Index end) {
        const int count = findItems(text_.substr(start, end - start));
        for (int i = 0; i < count; ++i) {
            SCRIPT_ANALYSIS analysis = items_[i].a;
            if (settings_.ignoresDeprecatedFormatCharacters) {
                analysis.s.fInhibitSymSwap = state_.fInhibitSymSwap;
                analysis.s.fDigitSubstitute = state_.fDigitSubstitute;
            }
            addItem(start + items_[i].iCharPos, i + 1 < count ? start + items_[i + 1].iCharPos : end, analysis);
        }
    }

private:
    int findItems(StringView piece) {
        // No item is shorter than a character, and the service wants room for a closing one.
        const int length = static_cast<int>(piece.size());
        items_.resize(length + 3);
        int count = 0;
        if (SUCCEEDED(ScriptItemize(piece.data(), length, length + 2, &control_, &state_, items_.data(), &count)))
            return count;
        items_[0] = {};
        return 1;
    }

    void addItem(Index start, Index end, SCRIPT_ANALYSIS analysis) {
        analysis.fRTL = analysis.fLayoutRTL = analysis.s.uBidiLevel % 2;
        for (Index column = start; column < end; column = line_.runs.back().end()) {
            const bool styleChanges = enterStyleAt(column);
            Run run{.column = column, .style = static_cast<Index>(line_.styles.size() - 1), .analysis = analysis};
            // Letters stay joined across a change of style.
            if (styleChanges && column != start && !isWhiteSpace(text_[column - 1]) && !isWhiteSpace(text_[column]))
                line_.runs.back().analysis.fLinkAfter = run.analysis.fLinkBefore = 1;
            run.kind = kindAt(column);
            run.length = endOfRun(run, segments_.empty() ? end : std::min(end, segments_.front().column)) - column;
            avoidWineQuirks(line_, run);
            line_.runs.push_back(run);
        }
    }

    /// Takes the segments that begin at or before a column, and tells whether there were any.
    bool enterStyleAt(Index column) {
        const StyledSegment* entered = nullptr;
        for (; !segments_.empty() && segments_.front().column <= column; segments_ = segments_.subspan(1))
            entered = &segments_.front();
        if (entered)
            line_.styles.push_back(entered->style);
        return entered != nullptr;
    }

    Run::Kind kindAt(Index column) const {
        if (text_[column] == L'\t')
            return Run::Kind::TAB;
        if (isIdeographicSelector(decodeAt(text_, column)) && !shapingServiceHandlesVariationSequences())
            return Run::Kind::VARIATION_SELECTOR;
        return Run::Kind::TEXT;
    }

    Index endOfRun(const Run& run, Index limit) const {
        if (run.kind != Run::Kind::TEXT)
            return std::min(limit, run.column + (run.kind == Run::Kind::TAB ? 1 : 2));
        limit = std::min(limit, cutBefore(text_, run.column + MAXIMUM_RUN_LENGTH));
        Index end = run.column + 1;
        while (end < limit && kindAt(end) == Run::Kind::TEXT)
            ++end;
        return end;
    }

    ShapedLine& line_;
    const StringView text_;
    std::span<const StyledSegment> segments_; ///< Those not entered yet.
    const LayoutSettings& settings_;
    SCRIPT_CONTROL control_ = {};
    SCRIPT_STATE state_ = {};
    std::vector<SCRIPT_ITEM> items_;
};

} // namespace

void itemize(ShapedLine& line, StringView text, std::span<const StyledSegment> segments,
             const LayoutSettings& settings) {
    line.text = text;
    replaceUnpairedSurrogates(line.text);
    Itemizer itemizer(line, segments, settings);
    for (Index start = 0; start < text.size();) {
        const Index end = endOfPiece(line.text, start);
        itemizer.addPiece(start, end);
        start = end;
    }
}

} // namespace tessaline::layout
