// One open document, with the presentation through which views show it and its binding to a file.
#pragma once

#include "korvo/script_object.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/kernel/fileio/text_file_document_input.hpp"
#include "tessaline/presentation/presentation.hpp"

namespace korvo {

class Buffer final : public tessaline::kernel::Document {
public:
    using TextFile = tessaline::kernel::fileio::TextFileDocumentInput;

    Buffer();

    /// The name of the bound file, without its folder; "untitled" when there is none.
    tessaline::String name() const;
    /// The name, followed by " *" when the buffer is modified and by " #" when it is read-only.
    tessaline::String label() const;

    tessaline::presentation::Presentation& presentation() noexcept { return presentation_; }
    TextFile& textFile() noexcept { return textFile_; }
    const TextFile& textFile() const noexcept { return textFile_; }

    /// `encoding`, or the buffer's own when that is empty.
    std::string resolveEncoding(const std::string& encoding) const;
    /// Writes the bound file if the buffer is modified. An empty encoding, and a newline that is not literal, stand for
    /// the buffer's own.
    void save(TextFile::WriteParameters parameters);
    /// Saves with the encoding, the newline and the byte order mark that the file had.
    void save();

    ScriptIdentity& self() noexcept { return self_; }
    /// The identity of the buffer's bookmarker.
    ScriptIdentity& bookmarkerObject() noexcept { return bookmarkerObject_; }
    /// Puts a closed buffer beyond the reach of scripts.
    void revokeScriptObjects() noexcept;

private:
    tessaline::presentation::Presentation presentation_;
    TextFile textFile_;
    ScriptIdentity self_;
    ScriptIdentity bookmarkerObject_;
};

} // namespace korvo
