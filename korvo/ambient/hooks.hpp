// The calls that the application makes into the scripts, declared without Python's headers.
#pragma once

#include "korvo/script_object.hpp"
#include "tessaline/kernel/fileio/text_file_document_input.hpp"

#include <exception>

namespace korvo {
class Buffer;
}

namespace korvo::ambient {

/// Starts Python and fills the package `ambient`.
void installScriptInterface();

/// An error in the script is reported, and start-up goes on.
void runStartUpScript(const tessaline::String& fileName);

/// What `ambient.about_to_be_killed_hook` answers; true when there is none. Throws what the hook raises.
bool askAboutToBeKilledHook();

/// What a script's time-stamp director answers. An error is reported, and counts as no.
bool askTimeStampDirector(const ScriptObject& director, Buffer& buffer,
                          tessaline::kernel::fileio::IUnexpectedFileTimeStampDirector::Context context) noexcept;

/// Shows the Python error that `exception` stands for. Answers false if it is some other exception.
bool reportScriptError(const std::exception_ptr& exception) noexcept;

} // namespace korvo::ambient
