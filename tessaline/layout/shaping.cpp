/*
 * Turns the itemised runs of a line into glyphs, clusters, advances and offsets, with as little
 * shaping as it can. `shape` walks the pieces in order and copies a piece from the earlier line
 * where it may; otherwise `Shaper` takes each text run from the earlier line, from a twin in this
 * line, or from Uniscribe with one font after another. Glyphs are appended to the line's arrays,
 * while clusters are written at the run's columns. The fallback script passes from run to run, so
 * runs must be shaped in logical order. `ShapingRecord` keeps the inputs that decide whether a
 * result can be taken again.
 */
#include "tessaline/layout/shaping.hpp"

#include "rudik/win32/gdi/dc.hpp"
#include "tessaline/layout/fallback_scripts.hpp"
#include "tessaline/layout/font_selector.hpp"
#include "tessaline/layout/glyph_variants.hpp"
#include "tessaline/layout/layout_information_provider.hpp"
#include "tessaline/layout/shaped_line.hpp"
#include "tessaline/layout/shaping_font.hpp"
#include "tessaline/layout/special_character_renderer.hpp"
#include "tessaline/layout/wine_quirks.hpp"
#include "tessaline/text/unicode_property.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <ranges>
#include <unordered_map>

namespace tessaline::layout {
namespace {

namespace gdi = rudik::win32::gdi;
using text::Script;
using FontPointer = FontSelector::FontPointer;

/// Clusters name their glyphs in 16 bits.
constexpr std::size_t MAXIMUM_GLYPHS = 0xFFFF;

/// One run shaped with one font.
struct Attempt {
    // Greater than any real count of missing glyphs, so the first attempt that succeeds replaces
    // it.
    static constexpr int FAILURE = INT_MAX;

    FontPointer font;
    SCRIPT_ANALYSIS analysis = {};
    int missingGlyphs = FAILURE;
    std::vector<WORD> glyphs;
    std::vector<WORD> clusters;
    std::vector<SCRIPT_VISATTR> attributes;
};

/// A run's text and what else its shaping depends on. The text lies in the line being shaped.
struct TwinKey {
    bool operator==(const TwinKey& other) const { return text == other.text && input == other.input; }

    StringView text;
    ShapingInput input;
};

struct TwinHash {
    std::size_t operator()(const TwinKey& key) const noexcept {
        std::uint32_t analysis = 0;
        static_assert(sizeof analysis == sizeof key.input.analysis);
        // The analysis is a struct of bit fields, so its bytes are copied into an integer that can
        // be hashed.
        std::memcpy(&analysis, &key.input.analysis, sizeof analysis);
        // Bold takes bit 32, italic bit 33, and the script the bits from 34 up. No script counts
        // as 0 and script 0 as 1, so the two do not collide here.
        const std::size_t inputs = analysis ^ (std::size_t{key.input.bold} << 32) ^
                                   (std::size_t{key.input.italic} << 33) ^
                                   (static_cast<std::size_t>(key.input.fallbackScript.value_or(-1) + 1) << 34);
        return std::hash<StringView>()(key.text) ^ (inputs * 0x9E3779B97F4A7C15u);
    }
};

/// The first run of a line shaped with some text and inputs, and the fallback script that it left.
struct Twin {
    Index run;
    std::optional<int> fallbackScriptAfter;
};

/// Finds the runs of an earlier shaping of a line that have the same text as runs of the line now.
class RunFinder {
public:
    explicit RunFinder(const EarlierShaping& earlier)
        : previous_(earlier.record), runs_(earlier.record.shapedRuns()), change_(earlier.change) {}

    /// The earlier run of the same text, kind and length, and its record entry; null when there is none. Runs must be
    /// asked for in the order of their columns.
    std::pair<const Run*, const ShapingRecord::Entry*> find(const Run& run) {
        // No column comes back for a run that touches the changed text, and such a run is shaped
        // without the earlier line.
        const std::optional<Index> column = change_.columnBefore(run.column, run.end());
        if (!column)
            return {};
        // The first run asked for may lie far into the line.
        if (next_ == 0)
            next_ =
                static_cast<std::size_t>(std::ranges::lower_bound(runs_, *column, {}, &Run::column) - runs_.begin());
        while (next_ < runs_.size() && runs_[next_].column < *column)
            ++next_;
        if (next_ == runs_.size())
            return {};
        const Run& found = runs_[next_];
        // The same text may have been divided otherwise before, for example when an edit beside it
        // moved a run's boundary, so column, length and kind must all agree.
        if (found.column != *column || found.length != run.length || found.kind != run.kind)
            return {};
        return {&found, &previous_.entries[next_]};
    }

    const ShapedLine& line() const { return *previous_.line; }
    const std::vector<WORD>& clusters() const { return previous_.shapedClusters(); }

private:
    const ShapingRecord& previous_;
    const std::vector<Run>& runs_;
    const TextChange& change_;
    std::size_t next_ = 0; ///< No run before it is asked for any more.
};

class Shaper {
public:
    Shaper(ShapedLine& line, const ILayoutInformationProvider& provider, gdi::DC& dc,
           std::optional<int> fallbackScript = std::nullopt)
        : line_(line),
          fonts_(provider.fontSelector()),
          settings_(provider.layoutSettings()),
          specialCharacters_(provider.specialCharacterRenderer()),
          dc_(dc),
          previousScript_(fallbackScript) {
        // On a raster display each font brings its own context. On other devices the fonts are
        // selected into `dc` itself, whose state is therefore held for the shaper's lifetime.
        if (dc.getDeviceCaps(TECHNOLOGY) != DT_RASDISPLAY)
            printerState_.emplace(dc);
    }

    void reuseFrom(const EarlierShaping& earlier) { finder_.emplace(earlier); }
    /// Where the run shaped last stood in the earlier line, when it was taken from there; else INVALID_INDEX.
    Index earlierColumn() const { return earlierColumn_; }

    ShapingRecord::Entry shapeRun(Run& run) {
        // Done before the input is recorded, so that the record and the twins see the analysis
        // that shaping really starts from.
        if (settings_.shapingDisabled)
            run.analysis.eScript = SCRIPT_UNDEFINED;
        run_ = &run;
        ShapingRecord::Entry entry;
        // Taken before shaping, which overwrites both the run's analysis and `previousScript_`.
        // Recorded afterwards, the input would not match the same run the next time.
        entry.input = {run.analysis, style().bold, style().italic, previousScript_};
        earlierColumn_ = INVALID_INDEX;
        if (!reuse(entry.input)) {
            // Glyphs still waiting belong to earlier runs. They must be in the arrays before a
            // twin or a fresh shaping takes the arrays' size as its first glyph.
            appendReusedGlyphs();
            if (!takeTwin(entry.input))
                shapeAfresh(entry.input);
        }
        entry.fallbackScriptAfter = previousScript_;
        return entry;
    }

    /// Takes the glyphs of all the runs of a piece that the itemiser took from a piece of the earlier line, when the
    /// runs before it leave the same fallback script. The runs are `count` from `first`, and from `earlierFirst` in
    /// the earlier line.
    bool copyPiece(const ShapingRecord& earlier, Index earlierFirst, Index first, Index count,
                   std::span<ShapingRecord::Entry> entries, std::span<Index> earlierColumns) {
        const std::span<const Run> earlierRuns = std::span(earlier.shapedRuns()).subspan(earlierFirst, count);
        const std::span<const ShapingRecord::Entry> earlierEntries =
            std::span(earlier.entries).subspan(earlierFirst, count);
        const auto isText = [](const Run& run) { return run.kind == Run::Kind::TEXT; };
        const auto firstText = std::ranges::find_if(earlierRuns, isText);
        // A piece of tabs and selectors has no glyphs to copy and leaves the fallback script as it
        // was.
        if (firstText == earlierRuns.end())
            return true;
        const auto lastText = std::ranges::find_if(std::views::reverse(earlierRuns), isText).base() - 1;
        // Only the first text run needs the comparison: the scripts within the piece follow from
        // it. Nothing has been changed yet, so after `false` the caller can shape the runs one by
        // one.
        if (earlierEntries[firstText - earlierRuns.begin()].input.fallbackScript != previousScript_)
            return false;
        appendReusedGlyphs();
        // One block from the first text run's glyphs to the last one's. This relies on the glyphs
        // of neighbouring runs lying side by side in the earlier line.
        const Index firstGlyph = firstText->firstGlyph, endGlyph = lastText->firstGlyph + lastText->glyphCount;
        const Index base = static_cast<Index>(line_.glyphs.size());
        appendGlyphs(earlier.line->glyphs, earlier.line->attributes, earlier.line->advances, earlier.line->offsets,
                     firstGlyph, endGlyph - firstGlyph);
        const std::span<const Run> runs = std::span(line_.runs).subspan(first, count);
        const Index end = runs.back().end(), earlierStart = earlierRuns.front().column;
        // Clusters count from their own run's first glyph, so they hold at the new place without
        // adjustment.
        std::copy(earlier.shapedClusters().begin() + earlierStart,
                  earlier.shapedClusters().begin() + earlierStart + (end - runs.front().column),
                  line_.clusters.begin() + runs.front().column);
        for (Index i = 0; i < count; ++i) {
            const Run& from = earlierRuns[i];
            if (!isText(from))
                continue;
            useFont(*earlier.line, from.font);
            // If the block began at glyph 120 and now begins at 40, a run that had its glyphs from
            // 130 gets them from 130 - 120 + 40 = 50.
            takeShaping(line_.runs[first + i], from, from.firstGlyph - firstGlyph + base);
            entries[i] = earlierEntries[i];
            earlierColumns[i] = from.column;
        }
        previousScript_ = earlierEntries[lastText - earlierRuns.begin()].fallbackScriptAfter;
        return true;
    }

    /// Reused runs are copied in blocks, since their glyphs mostly lie side by side in the earlier line too.
    void appendReusedGlyphs() {
        // The exchange empties the block, so a second call appends nothing. Without an earlier
        // line the count stays 0, and `finder_` is not touched.
        const auto [first, count] = std::exchange(reusedGlyphs_, {});
        if (count == 0)
            return;
        const ShapedLine& from = finder_->line();
        appendGlyphs(from.glyphs, from.attributes, from.advances, from.offsets, first, count);
    }

    /// Gives the last character of a run the form that the selector after it asks for.
    void applyVariationSelector(Run& base, const Run& selector) {
        const auto substitute = ShapingServiceLibrary::substituteSingleGlyph();
        const auto feature = findGlyphVariantFeature(text::utf16::decodeLast(line_.textOf(base)),
                                                     text::utf16::decodeAt(line_.textOf(selector)));
        // A tab or another selector before this one has no glyphs and no font, so it must be
        // turned away before `base.font` is used.
        if (!substitute || !feature || base.glyphCount == 0)
            return;
        select(*base.font);
        // The cluster of the last character leads to its glyph. Twins have copies of their own, so
        // replacing this glyph leaves other runs with the same text as they were.
        WORD& glyph = line_.glyphs[base.firstGlyph + line_.clusters[base.end() - 1]];
        WORD variant = 0;
        if (SUCCEEDED(substitute(fontContext_, base.font->cache(), &base.analysis, makeOpenTypeTag("hani"), 0, *feature,
                                 1, glyph, &variant)))
            glyph = variant;
    }

private:
    const presentation::TextStyle& style() const { return line_.styles[run_->style]; }

    /// Gives a run the font, analysis and width of one shaped with the same text and inputs, and its glyphs' place.
    static void takeShaping(Run& run, const Run& from, Index firstGlyph) {
        run.font = from.font;
        run.analysis = from.analysis;
        run.firstGlyph = firstGlyph;
        run.glyphCount = from.glyphCount;
        run.width = from.width;
    }

    void shapeAfresh(const ShapingInput& input) {
        best_.missingGlyphs = Attempt::FAILURE;
        triedFonts_.clear();
        fontsWithoutScript_.clear();

        const bool showsControls = run_->analysis.s.fDisplayZWG && scriptProperties(run_->analysis.eScript).fControl;
        // Control characters that are to be shown get their one font instead of the usual search.
        // When no font has everything, those that lacked the script are tried again without it,
        // and default glyphs are the last resort.
        if (!(showsControls ? tryFont(fonts_.controlCharacterShapingFont()) : tryFontsInOrder()))
            tryWithoutScript();
        if (best_.missingGlyphs == Attempt::FAILURE)
            useDefaultGlyphs();
        // The order matters: `keepBest` copies the glyphs before `place` pads them, `place` needs
        // the font that `keepBest` sets, and widening needs the advances that `place` appends.
        keepBest();
        place();
        if (specialCharacters_)
            widenControlCharacters();
        // Registered last, so that a twin copies the widened glyphs and the final script. The key
        // is a view of the line's text, which must not change while the shaper is in use.
        if (internal::takesTwinRuns)
            twins_.try_emplace({line_.textOf(*run_), input},
                               Twin{static_cast<Index>(run_ - line_.runs.data()), previousScript_});
    }

    /// Copies the glyphs of the same run shaped before with the same inputs, when there is one.
    bool reuse(const ShapingInput& input) {
        if (!finder_)
            return false;
        const auto [earlier, entry] = finder_->find(*run_);
        if (!earlier || !(entry->input == input))
            return false;
        useFont(finder_->line(), earlier->font);
        // Only neighbours join the waiting block. With 5 glyphs waiting from 10, a run at 15
        // extends it, while a run at 18 has the block appended first and starts a new one.
        if (reusedGlyphs_.first + reusedGlyphs_.second != earlier->firstGlyph)
            appendReusedGlyphs();
        if (reusedGlyphs_.second == 0)
            reusedGlyphs_.first = earlier->firstGlyph;
        // The waiting glyphs count as if they were there: with 40 in the array and 5 waiting, this
        // run begins at 45.
        takeShaping(*run_, *earlier, static_cast<Index>(line_.glyphs.size()) + reusedGlyphs_.second);
        reusedGlyphs_.second += earlier->glyphCount;
        std::copy_n(finder_->clusters().begin() + earlier->column, run_->length, line_.clusters.begin() + run_->column);
        earlierColumn_ = earlier->column;
        previousScript_ = entry->fallbackScriptAfter;
        return true;
    }

    /// Copies the glyphs of a run shaped earlier in the line with the same text and inputs, when there is one. Shaping
    /// gives a run the same glyphs wherever it stands, and a line of code repeats its words and operators.
    bool takeTwin(const ShapingInput& input) {
        const auto found = twins_.find({line_.textOf(*run_), input});
        if (found == twins_.end())
            return false;
        const Run& twin = line_.runs[found->second.run];
        takeShaping(*run_, twin, static_cast<Index>(line_.glyphs.size()));
        const auto repeat = [&](auto& items) {
            // The array grows before any iterator is taken, since growing can move the items that
            // are being copied.
            const std::size_t end = items.size();
            items.resize(end + twin.glyphCount);
            std::copy_n(items.begin() + twin.firstGlyph, twin.glyphCount, items.begin() + end);
        };
        repeat(line_.glyphs);
        repeat(line_.attributes);
        repeat(line_.advances);
        repeat(line_.offsets);
        std::copy_n(line_.clusters.begin() + twin.column, run_->length, line_.clusters.begin() + run_->column);
        previousScript_ = found->second.fallbackScriptAfter;
        return true;
    }

    /// Keeps alive a font that the earlier line shaped a run with.
    void useFont(const ShapedLine& earlier, const ShapingFont* font) {
        if (font == lastReusedFont_)
            return;
        // The search is not checked, so the earlier line must own the font. Sharing its pointer
        // here matters because a run holds only a bare one.
        const FontPointer& pointer = *std::ranges::find(earlier.fonts, font, &FontPointer::get);
        if (std::ranges::count(line_.fonts, pointer) == 0)
            line_.fonts.push_back(pointer);
        lastReusedFont_ = font;
    }

    void appendGlyphs(const auto& glyphs, const auto& attributes, const auto& advances, const auto& offsets,
                      Index first, Index count) {
        const auto append = [&](auto& to, const auto& items) {
            // The source must be another line's arrays: a vector cannot insert a range of itself,
            // which is why `takeTwin` copies in its own way.
            to.insert(to.end(), items.begin() + first, items.begin() + first + count);
        };
        append(line_.glyphs, glyphs);
        append(line_.attributes, attributes);
        append(line_.advances, advances);
        append(line_.offsets, offsets);
    }

    void select(ShapingFont& font) {
        // Leaves `fontContext_` with this font. Whatever reads font properties or places glyphs
        // relies on the last call having been for the right font.
        fontContext_ = printerState_ ? dc_.get() : font.screenContext();
        if (printerState_)
            dc_.selectObject(font.handle());
    }

    // Each of the `try` functions tells whether it has found a font that lacks no glyph.
    bool tryFontsInOrder() {
        if (tryScript(Script::COMMON))
            return true;
        const auto languageScript = scriptOfLanguage(PRIMARYLANGID(scriptProperties(run_->analysis.eScript).langid));
        // Digits that are to be substituted go to the language's font before the linked ones, but
        // only when the common font did not support the script.
        if (!fontsWithoutScript_.empty() && run_->analysis.s.fDigitSubstitute && tryScript(languageScript))
            return true;
        for (std::size_t i = 0; i < fonts_.numberOfLinkedFonts(); ++i) {
            if (tryFont(fonts_.linkedShapingFont(i, style().bold, style().italic)))
                return true;
        }
        const StringView text = line_.textOf(*run_);
        const bool hasCJKSymbol = std::ranges::any_of(text, isCJKSymbol);
        if (const auto ownScript = scriptOfText(text)) {
            // Full-width letters are Latin, but only CJK fonts have them.
            previousScript_ = ownScript;
            return tryScript(ownScript) || (hasCJKSymbol && tryScript(Script::HAN));
        }
        return (hasCJKSymbol && tryScript(Script::HAN)) || tryScript(previousScript_) || tryScript(languageScript) ||
               tryScript(Script::HAN);
    }

    bool tryScript(std::optional<int> script) {
        return script && tryFont(fonts_.shapingFont(*script, style().bold, style().italic));
    }

    bool tryFont(const FontPointer& font) {
        // A font already tried cannot help: had it lacked nothing, the search would have ended
        // with it. Several scripts may lead to the same font, so this saves repeated shaping.
        if (!font || std::ranges::count(triedFonts_, font) != 0)
            return false;
        triedFonts_.push_back(font);
        // Remembered for `tryWithoutScript`, since this failure speaks of the script's rules and
        // not of the letters.
        if (attempt(font, run_->analysis) == USP_E_SCRIPT_NOT_IN_FONT)
            fontsWithoutScript_.push_back(font);
        return best_.missingGlyphs == 0;
    }

    /// A font that cannot shape the script may still have the letters.
    void tryWithoutScript() {
        SCRIPT_ANALYSIS analysis = run_->analysis;
        // With no script, Uniscribe maps characters to glyphs without asking the font for the
        // script's shaping tables.
        analysis.eScript = SCRIPT_UNDEFINED;
        for (const FontPointer& font : fontsWithoutScript_) {
            if (best_.missingGlyphs != 0)
                attempt(font, analysis);
        }
    }

    /// Shapes the run, and keeps the result when it is the best so far.
    HRESULT attempt(const FontPointer& font, const SCRIPT_ANALYSIS& analysis) {
        String text(line_.textOf(*run_));
        // Without a script the two halves of a pair would be looked up separately. Each becomes
        // one U+FFFD, so the length, and with it the clusters, still fits the run.
        if (analysis.eScript == SCRIPT_UNDEFINED)
            std::ranges::replace_if(
                text, [](Char c) { return text::utf16::isSurrogate(c); }, L'\xFFFD');
        select(*font);
        trial_.font = font;
        trial_.clusters.resize(text.size());
        HRESULT result = E_OUTOFMEMORY;
        int count = 0;
        // The room doubles while Uniscribe finds it too small: 10 characters start with 10 * 3 / 2
        // + 16 = 31 glyphs, then 62, then 124. A start above the limit skips the loop and leaves
        // the attempt a failure.
        for (std::size_t room = text.size() * 3 / 2 + 16; result == E_OUTOFMEMORY && room <= MAXIMUM_GLYPHS;
             room *= 2) {
            // Uniscribe writes to the analysis, so each round begins with the one asked for.
            trial_.analysis = analysis;
            trial_.glyphs.resize(room);
            trial_.attributes.assign(room, {});
            result = ScriptShape(fontContext_, font->cache(), text.data(), run_->length, static_cast<int>(room),
                                 &trial_.analysis, trial_.glyphs.data(), trial_.clusters.data(),
                                 trial_.attributes.data(), &count);
        }
        if (SUCCEEDED(result) && count > 0) {
            trial_.glyphs.resize(count);
            trial_.attributes.resize(count);
            trial_.missingGlyphs = trial_.analysis.fNoGlyphIndex ? countMissingCharacters(text) : countMissingGlyphs();
            // A tie keeps the font tried earlier, so the order of trying is also the order of
            // preference. Swapping instead of copying lets both attempts go on using their arrays.
            if (trial_.missingGlyphs < best_.missingGlyphs)
                std::swap(trial_, best_);
        }
        return result;
    }

    int countMissingGlyphs() {
        const SCRIPT_FONTPROPERTIES& font = trial_.font->properties(fontContext_);
        const bool isComplex = scriptProperties(trial_.analysis.eScript).fComplex;
        int missing = 0;
        for (std::size_t i = 0; i < trial_.glyphs.size(); ++i) {
            const WORD glyph = trial_.glyphs[i];
            // A glyph counts once however many of the signs it shows. Zero width is a sign of a
            // missing character only in simple scripts, as complex ones have marks that take no
            // width.
            missing += glyph == font.wgDefault || (glyph == font.wgInvalid && glyph != font.wgBlank) ||
                       (trial_.attributes[i].fZeroWidth && !isComplex);
        }
        return missing;
    }

    /// For a raster font, whose "glyphs" are the characters themselves.
    int countMissingCharacters(StringView text) const {
        std::vector<WORD> glyphs(text.size());
        // Reads the font that `attempt` has selected, and marks each character that it lacks with
        // 0xFFFF.
        GetGlyphIndicesW(fontContext_, text.data(), run_->length, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        return static_cast<int>(std::ranges::count(glyphs, 0xFFFF));
    }

    void useDefaultGlyphs() {
        best_.font = triedFonts_.front();
        best_.analysis = run_->analysis;
        best_.analysis.eScript = SCRIPT_UNDEFINED;
        select(*best_.font);
        SCRIPT_VISATTR attribute = {};
        attribute.fClusterStart = 1;
        // One default glyph for each character, so the run keeps a width and a place for the
        // caret. The font must be selected first, because its properties are read through
        // `fontContext_`.
        best_.glyphs.assign(run_->length, best_.font->properties(fontContext_).wgDefault);
        best_.attributes.assign(run_->length, attribute);
        best_.clusters.resize(run_->length);
        // Each character is its own cluster; three characters from right to left get 2, 1, 0.
        for (Index i = 0; i < run_->length; ++i)
            best_.clusters[i] = run_->isRightToLeft() ? run_->length - 1 - i : i;
    }

    void keepBest() {
        if (std::ranges::count(line_.fonts, best_.font) == 0)
            line_.fonts.push_back(best_.font);
        run_->font = best_.font.get();
        run_->analysis = best_.analysis;
        run_->firstGlyph = static_cast<Index>(line_.glyphs.size());
        run_->glyphCount = static_cast<Index>(best_.glyphs.size());
        line_.glyphs.insert(line_.glyphs.end(), best_.glyphs.begin(), best_.glyphs.end());
        line_.attributes.insert(line_.attributes.end(), best_.attributes.begin(), best_.attributes.end());

        // Ill-formed text can come back with clusters out of order or out of range; those are merged.
        const int lastGlyph = run_->glyphCount - 1;
        // Mirrors the glyph numbers of a right-to-left run so that one rule serves both
        // directions. It is its own inverse, and the second use below turns the result back.
        const auto inLogicalOrder = [&](int glyph) { return run_->isRightToLeft() ? lastGlyph - glyph : glyph; };
        int cluster = lastGlyph;
        for (Index i = run_->length; i-- > 0;) {
            // Going backwards, no character may start after the one that follows it, and the first
            // always starts at 0. With 4 glyphs from left to right, the clusters 0, 3, 1, 2 become
            // 0, 1, 1, 2.
            cluster = i == 0 ? 0 : std::clamp(inLogicalOrder(best_.clusters[i]), 0, cluster);
            line_.clusters[run_->column + i] = inLogicalOrder(cluster);
        }
    }

    void place() {
        const int spare = spareGlyphsForPlacing();
        // Only the attempt's own arrays are padded; the line already has the glyphs without the
        // spare ones.
        const auto pad = [spare](auto& items) {
            items.insert(items.begin(), spare, {});
            items.insert(items.end(), spare, {});
        };
        pad(best_.glyphs);
        pad(best_.attributes);
        const int count = static_cast<int>(best_.glyphs.size());
        // Filled beforehand, so that the glyphs have a usable width even if `ScriptPlace` writes
        // none.
        std::vector<int> advances(count, fonts_.averageCharacterWidth());
        std::vector<GOFFSET> offsets(count);
        ABC widths;
        // Selected again, because the font tried last need not be the one that was best.
        select(*run_->font);
        ScriptPlace(fontContext_, run_->font->cache(), best_.glyphs.data(), count, best_.attributes.data(),
                    &run_->analysis, advances.data(), offsets.data(), &widths);
        // Cuts the spare glyphs off again: with 1 spare, 5 glyphs are placed as 7 and the middle 5
        // are kept.
        line_.advances.insert(line_.advances.end(), advances.begin() + spare, advances.end() - spare);
        line_.offsets.insert(line_.offsets.end(), offsets.begin() + spare, offsets.end() - spare);
        // Summed from the advances that were kept, as `widths` covers the spare glyphs too.
        run_->width = line_.widthOfGlyphs(run_->firstGlyph, run_->glyphCount);
    }

    void widenControlCharacters() {
        for (Index column = run_->column; column < run_->end(); ++column) {
            const Char c = line_.text[column];
            if (!isControlCharacter(c))
                continue;
            // A width of 0 leaves the character as the font shows it.
            if (const int width = specialCharacters_->getControlCharacterWidth({dc_, settings_.readingDirection}, c)) {
                const Index glyph = run_->firstGlyph + line_.clusters[column];
                // The exchange stores the new advance and gives back the old: a run 30 wide whose
                // character grows from 8 to 20 becomes 42.
                run_->width += width - std::exchange(line_.advances[glyph], width);
                // A raster font's glyphs are characters, so its blank is a space and not a glyph
                // index.
                line_.glyphs[glyph] =
                    run_->analysis.fNoGlyphIndex ? L' ' : run_->font->properties(fontContext_).wgBlank;
            }
        }
    }

    ShapedLine& line_;
    const FontSelector& fonts_;
    const LayoutSettings& settings_;
    const ISpecialCharacterRenderer* specialCharacters_;
    gdi::DC& dc_;
    std::optional<gdi::ScopedState> printerState_;
    HDC fontContext_ = nullptr;         ///< Has the font that was selected last.
    std::optional<int> previousScript_; ///< Of the last run that needed its script's font.

    std::optional<RunFinder> finder_;
    std::unordered_map<TwinKey, Twin, TwinHash> twins_;
    Index earlierColumn_ = INVALID_INDEX;  ///< Of the run that the last run shaped was taken from.
    std::pair<Index, Index> reusedGlyphs_; ///< Not yet appended, as the first and the count.
    const ShapingFont* lastReusedFont_ = nullptr;
    Run* run_ = nullptr;
    Attempt trial_;
    Attempt best_;
    std::vector<FontPointer> triedFonts_;
    std::vector<FontPointer> fontsWithoutScript_;
};

} // namespace

ShapingRecord::ShapingRecord(const ILayoutInformationProvider& provider)
    : provider(&provider),
      fontGeneration(provider.fontSelector().generation()),
      settings(provider.layoutSettings()),
      specialCharacters(provider.specialCharacterRenderer()),
      digits(digitSettings()) {}

void ShapingRecord::clear(const ILayoutInformationProvider& provider) {
    // The record describes no line until `line` is set again, and until then the functions that
    // fall back to it must not be called.
    line = nullptr;
    lineApart.reset();
    const auto empty = [](auto&... arrays) { (arrays.clear(), ...); };
    empty(runs, clusters, breaks, entries, pieces, items);
    this->provider = &provider;
    fontGeneration = provider.fontSelector().generation();
    settings = provider.layoutSettings();
    specialCharacters = provider.specialCharacterRenderer();
    digits = digitSettings();
}

// A special-character renderer may answer other widths at any time, so what one widened is never taken, nor is what was
// made without one taken while one is installed. Shaping for a printer selects fonts into its context, which a record
// does not know.
bool ShapingRecord::isValidFor(const ILayoutInformationProvider& provider, gdi::DC& dc) const {
    // The provider's address is compared first and the stored pointer is not followed, so a record
    // may outlive the provider it was made with.
    return this->provider == &provider && fontGeneration == provider.fontSelector().generation() &&
           settings == provider.layoutSettings() && specialCharacters == nullptr &&
           provider.specialCharacterRenderer() == nullptr && digits == digitSettings() &&
           dc.getDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY;
}

void ShapingRecord::keepApart(const ShapedLine& shaped) {
    // The copy is complete before the old one is released. From here on, changes to `shaped` no
    // longer reach the record.
    lineApart = std::make_unique<const ShapedLine>(shaped);
    line = lineApart.get();
}

const std::vector<Run>& ShapingRecord::shapedRuns() const {
    // The record's own runs are used when it has some; otherwise those of the line still stand as
    // they were shaped.
    return runs.empty() ? line->runs : runs;
}

const std::vector<WORD>& ShapingRecord::shapedClusters() const {
    return clusters.empty() ? line->clusters : clusters;
}

TextChange::TextChange(StringView before, StringView after) {
    const std::size_t common = std::min(before.size(), after.size());
    prefix_ = static_cast<Index>(std::ranges::mismatch(before.substr(0, common), after.substr(0, common)).in1 -
                                 before.begin());
    const auto end = [&](StringView text) {
        // The suffix is sought only in what the prefix has left, so the two cannot overlap. From
        // "foo(a)" to "foo(ab)" the prefix is 5, the suffix 1, its start 6 and the growth 1. From
        // "aa" to "aaa" the prefix takes both characters, and the suffix is empty.
        return std::views::reverse(text.substr(text.size() - (common - prefix_)));
    };
    const auto suffix = std::ranges::mismatch(end(before), end(after)).in1 - end(before).begin();
    suffixStart_ = static_cast<Index>(after.size() - suffix);
    growth_ = static_cast<std::ptrdiff_t>(after.size()) - static_cast<std::ptrdiff_t>(before.size());
}

EarlierShaping::EarlierShaping(const ShapingRecord& record, StringView text)
    : record(record), change(record.line->text, text) {}

std::optional<Index> TextChange::columnBefore(Index first, Index last) const {
    // The offset turns columns of a part into columns of the whole text, and the answer is a
    // column of the whole earlier text.
    first += offset_;
    last += offset_;
    if (last <= prefix_)
        return first;
    // With "foo(ab)" from "foo(a)", the columns 6 to 7 were at 6 - 1 = 5. The columns 4 to 6 reach
    // past the prefix and start before the suffix, so they have no earlier place.
    if (first >= suffixStart_)
        return static_cast<Index>(first - growth_);
    return std::nullopt;
}

TextChange TextChange::from(Index column) const {
    TextChange change = *this;
    // Added to the offset already there, so a part of a part still maps to the whole text.
    change.offset_ += column;
    return change;
}

bool ShapingInput::operator==(const ShapingInput& other) const {
    // Compares the same bytes that `TwinHash` reads, so equal inputs have equal hashes.
    return std::memcmp(&analysis, &other.analysis, sizeof analysis) == 0 && bold == other.bold &&
           italic == other.italic && fallbackScript == other.fallbackScript;
}

std::vector<Index> shape(ShapedLine& line, const ILayoutInformationProvider& provider, gdi::DC& dc,
                         ShapingRecord& record, const EarlierShaping* earlier, std::optional<int> fallbackScript) {
    // Most characters make one glyph.
    const auto reserve = [&line](auto&... arrays) { (reserveRoom(arrays, line.text.size()), ...); };
    reserve(line.clusters, line.glyphs, line.attributes, line.advances, line.offsets);
    // Clusters have their full size from the start because runs write them by column; the glyph
    // arrays grow as runs are appended.
    line.clusters.resize(line.text.size());
    reserveRoom(record.entries, line.runs.size());
    record.entries.resize(line.runs.size());
    Shaper shaper(line, provider, dc, fallbackScript);
    if (earlier)
        shaper.reuseFrom(*earlier);
    std::vector<Index> earlierColumns(line.runs.size(), INVALID_INDEX);
    for (std::size_t piece = 0; piece < record.pieces.size(); ++piece) {
        const ShapingRecord::Piece& it = record.pieces[piece];
        // A piece ends where the next begins, and the last at the end of the runs, so the pieces
        // must be in order and cover every run that needs glyphs.
        const Index first = it.firstRun;
        const Index last =
            piece + 1 < record.pieces.size() ? record.pieces[piece + 1].firstRun : static_cast<Index>(line.runs.size());
        // When the piece cannot be copied whole, its runs go through `shapeRun`, which may still
        // take some of them from the earlier line.
        if (earlier && it.earlierPiece != INVALID_INDEX &&
            shaper.copyPiece(earlier->record, earlier->record.pieces[it.earlierPiece].firstRun, first, last - first,
                             std::span(record.entries).subspan(first, last - first),
                             std::span(earlierColumns).subspan(first, last - first)))
            continue;
        for (Index i = first; i < last; ++i) {
            if (line.runs[i].kind == Run::Kind::TEXT) {
                record.entries[i] = shaper.shapeRun(line.runs[i]);
                earlierColumns[i] = shaper.earlierColumn();
            }
        }
    }
    // Without this, runs reused at the end of the line would name glyphs that were never appended.
    shaper.appendReusedGlyphs();
    return earlierColumns;
}

void applyVariationSelectors(ShapedLine& line, const ILayoutInformationProvider& provider, gdi::DC& dc) {
    std::optional<Shaper> shaper;
    // Starts at 1 because a selector at the very beginning has no character before it to change.
    // It must run after `shape`, whose glyphs and clusters it reads.
    for (std::size_t i = 1; i < line.runs.size(); ++i) {
        if (line.runs[i].kind == Run::Kind::VARIATION_SELECTOR)
            (shaper ? *shaper : shaper.emplace(line, provider, dc))
                .applyVariationSelector(line.runs[i - 1], line.runs[i]);
    }
}

} // namespace tessaline::layout
