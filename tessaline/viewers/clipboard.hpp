// Exchanges text with the system clipboard.
#pragma once

#include "tessaline/viewers/text_data_object.hpp"

#include <stdexcept>

namespace tessaline::viewers {

class Caret;

/// The clipboard could not be read or written; the message is the system's text for the code.
class ClipboardException : public std::runtime_error {
public:
    explicit ClipboardException(HRESULT code);
};

/// With `useKillRing` the text also goes to the kill ring of the document's session. An empty selection does nothing.
void copySelection(Caret& caret, bool useKillRing);
/// A cut that the document refuses leaves the clipboard as it was, and one that the clipboard refuses, the text.
void cutSelection(Caret& caret, bool useKillRing);

namespace utils {

/// The clipboard's text. Throws ClipboardException when the clipboard is busy or holds none.
String readClipboard(bool& rectangle);

/// Calls an OLE clipboard function, again and again while another program has the clipboard open.
template <typename Function, typename... Arguments>
HRESULT tryClipboard(Function function, Arguments... arguments) {
    constexpr int ATTEMPTS = 100;
    HRESULT result = function(arguments...);
    for (int i = 1; i < ATTEMPTS && result == CLIPBRD_E_CANT_OPEN; ++i) {
        Sleep(0);
        result = function(arguments...);
    }
    return result;
}

} // namespace utils

} // namespace tessaline::viewers
