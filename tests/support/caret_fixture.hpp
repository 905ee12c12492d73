// A viewer whose text and selection are written as one string: "|" marks the caret and "^" the anchor.
#pragma once

#include "tests/support/viewer_fixture.hpp"

#include <algorithm>

namespace tessaline::test {

// load() and marked() are inverses, so a test can load one string, work the caret and compare the
// outcome with another.
class CaretTest : public ViewerTest {
protected:
    void load(StringView markedText) {
        // Drops an input left by rejectChanges(), which would refuse the new text.
        document.setInput(nullptr, false);
        // Measures the unmarked text before the mark as a document of its own, whose end is the
        // position. In "ab^c|d" the anchor is at column 2 and the caret at 3. A missing "|" puts
        // the caret at the end.
        const auto positionOf = [&](Char mark) {
            return TestDocument(withoutMarks(markedText.substr(0, markedText.find(mark)))).region().second;
        };
        setText(withoutMarks(markedText));
        caret.select(positionOf(markedText.find(L'^') != StringView::npos ? L'^' : L'|'), positionOf(L'|'));
    }

    String marked() const {
        const kernel::Region selection = caret.selectedRegion();
        const auto offsetOf = [this](kernel::Position p) { return regionText(document, {{0, 0}, p}).size(); };
        String result = text().insert(offsetOf(selection.second), L"|");
        // The "|" is already in the string, so an anchor behind the caret moves up by one: "abcd"
        // with anchor 3 and caret 1 becomes "a|bcd", then "a|bc^d".
        if (!selection.isEmpty())
            result.insert(offsetOf(selection.first) + (selection.isNormalized() ? 0 : 1), L"^");
        return result;
    }

    // Measured in average character widths, so the number of columns is exact only for a
    // fixed-pitch font.
    void wrapAfter(int columns) {
        configure([&](auto& settings) {
            settings.lineWrapMode = 1;
            settings.lineWrapWidth = columns * viewer.textRenderer().averageCharacterWidth();
        });
    }

    /// Gives the document an input that refuses the first change.
    void rejectChanges() { document.setInput(std::make_unique<RejectingInput>().release(), true); }

private:
    struct RejectingInput : kernel::IDocumentInput {
        std::string encoding() const override { return {}; }
        String location() const override { return {}; }
        kernel::Newline newline() const override { return kernel::Newline::CR_LF; }
        bool isChangeable(const kernel::Document&) override { return false; }
        void afterFirstChange(const kernel::Document&) override {}
    };

    static String withoutMarks(StringView markedText) {
        String result(markedText);
        std::erase_if(result, [](Char c) { return c == L'|' || c == L'^'; });
        return result;
    }
};

} // namespace tessaline::test
