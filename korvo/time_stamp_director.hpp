// Puts the question "this file has been changed by another program; go on?" to a script.
#pragma once

#include "korvo/script_object.hpp"
#include "tessaline/kernel/fileio/text_file_document_input.hpp"

#include <set>

namespace korvo {

class BufferList;

class TimeStampDirector final : public tessaline::kernel::fileio::IUnexpectedFileTimeStampDirector {
public:
    explicit TimeStampDirector(const BufferList& buffers) noexcept : buffers_(buffers) {}

    const ScriptObject& script() const noexcept { return script_; }
    void setScript(ScriptObject script) noexcept { script_ = std::move(script); }
    bool isAsking() const noexcept { return !openQuestions_.empty(); }

    /// Answers no without a script, when the script raises, and when it has closed the buffer or bound it to another
    /// file meanwhile.
    bool queryAboutUnexpectedTimeStamp(tessaline::kernel::Document& document, Context context) override;

private:
    const BufferList& buffers_;
    ScriptObject script_;
    std::set<std::pair<const tessaline::kernel::Document*, Context>> openQuestions_;
};

} // namespace korvo
