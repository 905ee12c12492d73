// wrapped FILE [LONG SHORT MIDDLE CUT TYPED BUDGET [MOVES]]: the work of `long_line` in in_editor.py, or only the
// opening, in the editor's own viewer with lines wrapped at the window's edge, which the editor's views never do.
// Prints the seconds as JSON, or {"error": ...} when the text or the caret is not where it should be, and writes the
// text read as opened.txt in UTF-16LE.
#include "tessaline/kernel/document.hpp"
#include "tessaline/kernel/fileio/text_file_document_input.hpp"
#include "tessaline/kernel/locations.hpp"
#include "tessaline/presentation/presentation.hpp"
#include "tessaline/texteditor/motion_commands.hpp"
#include "tessaline/texteditor/session.hpp"
#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tessaline;
using kernel::Position;
using texteditor::commands::Motion;

constexpr int WINDOW_WIDTH = 740, WINDOW_HEIGHT = 460; // about the size of the editor's view

void pumpMessages() {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void check(bool holds, const char* what) {
    if (!holds)
        throw std::runtime_error(what);
}

double median(std::vector<double> times) {
    std::ranges::sort(times);
    const std::size_t half = times.size() / 2;
    return times.size() % 2 ? times[half] : (times[half - 1] + times[half]) / 2;
}

/// The times of up to `most` calls of `measure(n)`, but of no more than `least` once `budget` seconds have gone.
std::vector<double> sampled(const std::function<double(std::size_t)>& measure, double budget, std::size_t most,
                            std::size_t least = 2) {
    std::vector<double> times;
    double spent = 0;
    while (times.size() < most && (times.size() < least || spent < budget))
        spent += times.emplace_back(measure(times.size()));
    return times;
}

/// A shown top-level window whose client area is a text viewer set up as the editor sets its views up.
class WrappingViewer {
public:
    WrappingViewer() {
        WNDCLASSW description{};
        description.lpfnWndProc = DefWindowProcW;
        description.hInstance = GetModuleHandleW(nullptr);
        description.lpszClassName = L"benchmark:wrapped";
        RegisterClassW(&description);
        frame_ = CreateWindowExW(0, description.lpszClassName, L"wrapped", WS_POPUP | WS_VISIBLE, 0, 0, WINDOW_WIDTH,
                                 WINDOW_HEIGHT, nullptr, nullptr, description.hInstance, nullptr);
        session_.addDocument(document_);
        viewer_.textRenderer().setFont(L"Terminal", 0, nullptr);
        check(viewer_.create(frame_, {0, 0, WINDOW_WIDTH, WINDOW_HEIGHT},
                             WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE),
              "the viewer cannot be made");
        viewers::TextViewer::Configuration configuration = viewer_.configuration();
        configuration.lineWrapMode = 1;
        viewer_.setConfiguration(&configuration, nullptr);
        SetForegroundWindow(frame_);
        viewer_.setFocus();
        // As in the editor, which has shown its empty buffer before it opens a file.
        RedrawWindow(frame_, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
        pumpMessages();
    }
    WrappingViewer(const WrappingViewer&) = delete;
    ~WrappingViewer() { DestroyWindow(frame_); }

    kernel::Document& document() { return document_; }

    /// Runs `work` and the repaint that it causes, and answers the seconds.
    double timed(const std::function<void()>& work) {
        pumpMessages();
        const auto start = std::chrono::steady_clock::now();
        work();
        RedrawWindow(frame_, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    /// As the editor reads a file into a buffer: with the view frozen, and the caret put back at the start.
    double open(const String& file) {
        return timed([&] {
            input_.bind(file);
            {
                const viewers::AutoFreeze freeze(&viewer_);
                input_.revert("UTF-8", encoding::Encoder::DONT_SUBSTITUTE);
            }
            caret().moveTo(Position::ORIGIN);
        });
    }

    void goTo(Position position) {
        caret().clearSelection().moveTo(position);
        RedrawWindow(frame_, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
        pumpMessages();
    }

    double move(Motion motion) {
        return timed([&] { texteditor::commands::CaretMovementCommand(viewer_, motion).execute(); });
    }

    double type(Char unit) {
        return timed([&] { viewer_.sendMessage(WM_CHAR, unit); });
    }

    viewers::Caret& caret() { return viewer_.caret(); }

private:
    HWND frame_ = nullptr;
    texteditor::Session session_;
    kernel::Document document_;
    kernel::fileio::TextFileDocumentInput input_{document_};
    presentation::Presentation presentation_{document_};
    viewers::TextViewer viewer_{presentation_};
};

void writeText(const kernel::Document& document, const std::filesystem::path& path) {
    std::ofstream file(path, std::ios_base::binary);
    for (Index line = 0; line < document.numberOfLines(); ++line) {
        const String text = String(document.line(line)) + (line + 1 < document.numberOfLines() ? L"\n" : L"");
        file.write(reinterpret_cast<const char*>(text.data()), std::streamsize(text.size() * sizeof(Char)));
    }
}

/// Types as much of `typed` as the budget allows at a place, checks the line and the caret, and takes it back.
std::vector<double> typeIn(WrappingViewer& view, Position place, const String& typed, double budget) {
    kernel::Document& document = view.document();
    view.goTo(place);
    const String before(document.line(place.line));
    const auto times = sampled([&](std::size_t n) { return view.type(typed[n]); }, budget, typed.size());
    const String after = before.substr(0, place.column) + typed.substr(0, times.size()) + before.substr(place.column);
    check(document.line(place.line) == after, "the typed text is not in the line");
    check(view.caret().position() == Position(place.line, place.column + times.size()), "the caret is not after it");
    document.undo(document.numberOfUndoableChanges());
    check(document.line(place.line) == before, "undoing did not give the line back");
    return times;
}

/// Times a motion from a place once, and answers the seconds and the caret's column after it.
std::pair<double, Index> moveFrom(WrappingViewer& view, Position place, Motion motion) {
    view.goTo(place);
    const double seconds = view.move(motion);
    check(view.caret().isSelectionEmpty() && view.caret().position().line == place.line, "the caret left the line");
    return {seconds, view.caret().position().column};
}

std::map<std::string, double> measure(int count, wchar_t* arguments[]) {
    WrappingViewer view;
    std::map<std::string, double> results{{"open", view.open(arguments[1])}};
    writeText(view.document(), "opened.txt");
    if (count == 2)
        return results;
    const bool moves = count > 8;
    const Index longLine = std::stoul(arguments[2]), shortLine = std::stoul(arguments[3]);
    const Index middle = std::stoul(arguments[4]), cut = std::stoul(arguments[5]);
    const String typed = arguments[6];
    const double budget = std::stod(arguments[7]);
    const std::map<std::string, Position> places{{"long", {longLine, middle}}, {"short", {shortLine, cut}}};
    // As the editor's own commands right_character, right_word and end_of_line move.
    const std::pair<const char*, Motion> motions[] = {{"character", &viewers::locations::rightCharacter},
                                                      {"word", &viewers::locations::rightWord},
                                                      {"end", &kernel::locations::endOfLine}};
    for (const auto& [name, function] : moves ? std::span(motions) : std::span(motions, 0)) {
        std::map<std::string, Index> steps;
        for (const auto& [where, place] : places) {
            const auto [seconds, column] = moveFrom(view, place, function);
            results[std::string(name) + " " + where] = seconds;
            steps[where] = column - place.column;
        }
        if (name == std::string("end")) {
            check(steps["long"] + middle == view.document().lineLength(longLine) &&
                      steps["short"] + cut == view.document().lineLength(shortLine),
                  "the caret is not at the line's end");
        } else {
            check(steps["long"] == steps["short"] && steps["short"] > 0, "the caret moved unlike in the short line");
            check(name != std::string("character") || steps["short"] == 1, "the caret moved by more than a character");
        }
    }
    for (const auto& [where, place] : places)
        results["type " + where] = median(typeIn(view, place, typed, budget));
    return results;
}

} // namespace

int wmain(int count, wchar_t* arguments[]) {
    if (count != 2 && count < 8)
        return 2;
    OleInitialize(nullptr);
    InitCommonControls();
    try {
        const auto results = measure(count, arguments);
        std::string json;
        for (const auto& [name, seconds] : results)
            json += (json.empty() ? "{\"" : ", \"") + name + "\": " + std::to_string(seconds);
        std::printf("%s}\n", json.c_str());
    } catch (const std::exception& error) {
        std::printf("{\"error\": \"%s\"}\n", error.what());
    }
    return 0;
}
