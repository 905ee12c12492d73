/*
 * Names, labels and saves a document; both forms of `save` end in a single write, with gaps in the
 * parameters filled from what `textFile_` remembers.
 */
#include "korvo/buffer.hpp"

#include "korvo/korvo.hpp"

#include <shlwapi.h>

namespace korvo {

using tessaline::String;

Buffer::Buffer() : presentation_(*this), textFile_(*this) {}

String Buffer::name() const {
    // Loaded on the first call and kept for all buffers.
    static const String untitled = Korvo::loadMessage(MSG_UNTITLED);
    return textFile_.isBoundToFile() ? String(PathFindFileNameW(textFile_.fileName().c_str())) : untitled;
}

String Buffer::label() const {
    return name() + (isModified() ? L" *" : L"") + (isReadOnly() ? L" #" : L"");
}

std::string Buffer::resolveEncoding(const std::string& encoding) const {
    return encoding.empty() ? textFile_.encoding() : encoding;
}

void Buffer::save(TextFile::WriteParameters parameters) {
    // Only a buffer that has a file and no changes is skipped; one without a file goes on to
    // `write` even when unmodified.
    if (textFile_.isBoundToFile() && !isModified())
        return;
    parameters.encoding = resolveEncoding(parameters.encoding);
    if (!tessaline::kernel::isLiteralNewline(parameters.newline))
        parameters.newline = textFile_.newlineForSaving();
    textFile_.write(parameters);
}

void Buffer::save() {
    save({textFile_.encoding(), textFile_.newlineForSaving(), tessaline::encoding::Encoder::DONT_SUBSTITUTE,
          textFile_.unicodeByteOrderMark()});
}

void Buffer::revokeScriptObjects() noexcept {
    // The bookmarker has an identity of its own and must be revoked separately.
    self_.revoke();
    bookmarkerObject_.revoke();
}

} // namespace korvo
