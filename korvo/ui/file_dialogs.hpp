// The system's open and save dialogs, extended by lists of encodings and newlines. They only choose; scripts do the
// opening and the saving.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/kernel/newline.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvo::ui {

/// The system's dialog has failed; being cancelled is no failure.
class FileDialogException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// What the lists show at first, and what the user has chosen in them.
struct FileDialogChoice {
    /// In the open dialog it may name a detector.
    std::string encoding;
    tessaline::kernel::Newline newline = tessaline::kernel::Newline::RAW_VALUE;
};

struct FileFilter {
    tessaline::String description, pattern;
};

struct FilesToOpen {
    /// Full paths; none when the user has cancelled.
    std::vector<tessaline::String> fileNames;
    std::string encoding;
    bool readOnly = false;
};

struct FileToSave {
    tessaline::String fileName;
    FileDialogChoice format;
};

/// An empty `initialDirectory` stands for that of the active buffer's file, or else leaves the choice to the system.
FilesToOpen openFileDialog(tessaline::String initialDirectory, const std::vector<FileFilter>& filters);

/// Answers nothing when the user has cancelled.
std::optional<FileToSave> saveFileDialog(const tessaline::String& fileName, FileDialogChoice format);

} // namespace korvo::ui
