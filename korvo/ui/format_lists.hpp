// The lists of encodings and of newlines that several dialogs show.
#pragma once

#include "rudik/win32/ui/controls.hpp"
#include "tessaline/kernel/newline.hpp"

#include <string>

namespace korvo::ui {

enum class Detectors { OMITTED, LISTED };

/// Fills a `ComboBox` or a `ListBox` with the display names of all encodings. It selects `encoding`, which may be an
/// alias or the name of a listed detector, or else the first entry.
template <typename List>
void fillEncodingList(List& list, const std::string& encoding, Detectors detectors);

/// The canonical name of the selected encoding, or the selected detector's name; empty without a selection.
template <typename List>
std::string selectedEncoding(const List& list);

/// Whether a list of newlines opens with the entry that stands for `Newline::RAW_VALUE`.
enum class NoChange { OMITTED, LISTED };

/// Fills a list anew with the newlines that suit `encoding`. It selects `newline`, or else the first entry.
void fillNewlineList(rudik::win32::ui::ComboBox& list, const std::string& encoding, tessaline::kernel::Newline newline,
                     NoChange noChange);

tessaline::kernel::Newline selectedNewline(const rudik::win32::ui::ComboBox& list);

/// Converts the name of an encoding; the answer is empty unless it is in ASCII.
std::string narrowEncodingName(tessaline::StringView name);

} // namespace korvo::ui
