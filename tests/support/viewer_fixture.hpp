// Fixtures for tests that need a text viewer in a real window.
#pragma once

#include "tessaline/presentation/presentation.hpp"
#include "tessaline/texteditor/session.hpp"
#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/text_viewer.hpp"
#include "tests/support/documents.hpp"
#include "tests/support/windows.hpp"

#include <commctrl.h>

#include <initializer_list>

namespace tessaline::test {

using ::test::pumpMessages;
using ::test::pumpUntil;

/// A viewer that counts its beeps instead of sounding them.
class TestViewer : public viewers::TextViewer {
public:
    static constexpr DWORD STYLE = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL;

    using TextViewer::TextViewer;
    void beep() override { ++beeps; }

    int beeps = 0;
};

/// Holds keys down for a scope, as far as `GetKeyState` can tell.
class HeldKeys {
public:
    HeldKeys(std::initializer_list<int> keys) {
        GetKeyboardState(saved_);
        BYTE state[256] = {};
        for (const int key : keys)
            state[key] = 0x80;
        SetKeyboardState(state);
    }
    HeldKeys(const HeldKeys&) = delete;
    ~HeldKeys() { SetKeyboardState(saved_); }

private:
    BYTE saved_[256] = {};
};

/// "0 line", "1 line" and so on, with no newline after the last.
inline String numberedLines(Index count) {
    String text;
    for (Index i = 0; i < count; ++i)
        text += (i > 0 ? L"\n" : L"") + std::to_wstring(i) + L" line";
    return text;
}

/// An empty document of a session, shown in a fixed-pitch font in a visible viewer that has the focus.
class ViewerTest : public ::test::WindowTest {
protected:
    static constexpr RECT VIEWER_RECT{0, 0, 400, 240};

    ViewerTest() {
        InitCommonControls();
        session.addDocument(document);
        viewer.textRenderer().setFont(L"Courier New", -16, &layout::FontSelector::defaultAssociations());
        EXPECT_TRUE(viewer.create(parent.get(), VIEWER_RECT, TestViewer::STYLE));
        viewer.setFocus();
    }

    /// Starts afresh with `text`: writable, wide, unmodified, nothing to undo, and the caret at the origin.
    void setText(StringView text) {
        document.resetContent();
        document.replace(document.region(), text);
        document.clearUndoBuffer();
        document.markUnmodified();
        caret.clearSelection().moveTo(kernel::Position::ORIGIN);
        viewer.update();
    }
    String text() const { return textOf(document); }

    /// Applies a changed copy of the viewer's configuration: `configure([](auto& c) { c.lineWrapMode = 1; })`.
    template <typename Change>
    void configure(Change change) {
        viewers::TextViewer::Configuration configuration = viewer.configuration();
        change(configuration);
        viewer.setConfiguration(&configuration, nullptr);
    }

    /// Sends one `WM_CHAR` for each UTF-16 unit.
    void type(StringView units) {
        for (const Char unit : units)
            viewer.sendMessage(WM_CHAR, unit);
    }

    /// A client point on the leading side of a character, half way down its line.
    POINT pointAt(kernel::Position position) const {
        const POINT p = viewer.clientXYForCharacter(position, true);
        return {p.x, p.y + viewer.textRenderer().linePitch() / 2};
    }

    texteditor::Session session;
    kernel::Document document;
    presentation::Presentation presentation{document};
    TestViewer viewer{presentation};
    viewers::Caret& caret = viewer.caret();
};

} // namespace tessaline::test
