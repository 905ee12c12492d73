// The owner of all buffers and of the editing session that they share. It keeps the panes, the buffer bar and the
// window's title in step with them.
#pragma once

#include "korvo/buffer.hpp"
#include "korvo/buffer_bar.hpp"
#include "korvo/time_stamp_director.hpp"
#include "tessaline/texteditor/session.hpp"

#include <memory>
#include <vector>

namespace korvo {

/// A buffer's index is its place on the buffer bar, its button's command identifier and its index for scripts.
class BufferList final : private tessaline::kernel::IDocumentStateListener,
                         private tessaline::kernel::fileio::IFilePropertyListener {
public:
    BufferList();
    ~BufferList() override;
    /// The list of the running application.
    static BufferList& instance();

    std::size_t numberOfBuffers() const noexcept { return buffers_.size(); }
    /// Throws `std::out_of_range`.
    Buffer& at(std::size_t index) const;
    /// Throws `std::invalid_argument` for a document that is not in the list.
    Buffer& at(const tessaline::kernel::Document& document) const;
    /// The index of a buffer; -1 once it has been closed.
    std::ptrdiff_t find(const tessaline::kernel::Document& document) const noexcept;
    /// The buffer that is bound to a file, or null.
    Buffer* forFileName(const tessaline::String& fileName) const;

    /// Appends an empty buffer and gives every pane a view of it.
    Buffer& addNew(const tessaline::String& name = {}, const std::string& encoding = "UTF-8",
                   tessaline::kernel::Newline newline = tessaline::kernel::Newline::RAW_VALUE);
    /// The same, with the encoding and the newline that the user picks; null when the user cancels.
    Buffer* addNewDialog(const tessaline::String& name = {});
    /// Asks which of `candidates` (of all buffers, when that is empty) to save, and saves them. Answers false when the
    /// user cancels, there or when asked about overwriting a file; throws when a save fails.
    bool saveSomeDialog(const std::vector<Buffer*>& candidates = {});
    /// The only buffer is emptied and unbound instead. See retirement.hpp for when a closed buffer is destroyed.
    void close(Buffer& buffer);
    /// Puts a buffer before the one that is now at `to`, which may be the number of buffers, and shows it.
    void move(std::ptrdiff_t from, std::ptrdiff_t to);
    /// Has the active pane show a buffer. An index that names none is ignored.
    void show(std::size_t index);
    /// Brings the title, the buffer bar and the status bar up to date with the active view.
    void activeBufferChanged();

    tessaline::texteditor::Session& session() noexcept { return session_; }
    bool createBar(rudik::win32::ui::Rebar& rebar) { return bar_.create(rebar); }
    BufferBar& bar() noexcept { return bar_; }

    /// The script object that is asked about files that another program has changed; empty when nobody is asked.
    const ScriptObject& timeStampDirector() const noexcept { return director_.script(); }
    void setTimeStampDirector(ScriptObject script);
    /// Reads a buffer's file again and shows its beginning. The buffer keeps its director, even when the reading fails.
    void revert(Buffer& buffer, const std::string& encoding, tessaline::encoding::Encoder::SubstitutionPolicy policy);
    /// Asks for a check of every buffer's file. It may run a script, so it waits until the run loop comes round.
    void scheduleTimeStampCheck();
    void checkTimeStampsIfDue();

    ScriptIdentity& self() noexcept { return self_; }

private:
    tessaline::kernel::fileio::IUnexpectedFileTimeStampDirector* directorIfAny() noexcept;
    void stopListening(Buffer& buffer);
    void labelChanged(const tessaline::kernel::Document& document);
    void updateTitleBar();

    void accessibleRegionUpdated(const tessaline::kernel::Document& document) override;
    void modifiedFlagUpdated(const tessaline::kernel::Document& document) override { labelChanged(document); }
    void propertyUpdated(const tessaline::kernel::Document&, const tessaline::kernel::PropertyKey&) override {}
    void readOnlyFlagUpdated(const tessaline::kernel::Document& document) override { labelChanged(document); }
    void fileEncodingChanged(const Buffer::TextFile&) override {}
    void fileNameChanged(const Buffer::TextFile& textFile) override;

    tessaline::texteditor::Session session_;
    TimeStampDirector director_;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    BufferBar bar_;
    tessaline::String titleLabel_;
    bool timeStampCheckDue_ = false;
    ScriptIdentity self_;
};

} // namespace korvo
