/*
 * Keeps the buffers in one ordered vector and passes changes on to the panes, the button bar, the
 * title and the status bar. A new buffer gets its views, enters the vector and the session, and
 * only then reaches the panes, since showing a view looks up its buffer's index. Closing detaches
 * the views first, then hands the buffer to retirement instead of deleting it on the spot. Events
 * of the documents and their files come back through the private listener members, which mostly
 * refresh a button and the title. Time-stamp checks are only noted when asked for, and run later.
 */
#include "korvo/buffer_list.hpp"

#include "korvo/editor_view.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/korvo.hpp"
#include "korvo/retirement.hpp"
#include "korvo/ui/format_lists.hpp"
#include "korvo/ui/new_file_format_dialog.hpp"
#include "korvo/ui/save_some_buffers_dialog.hpp"
#include "resources/product.hpp"
#include "tessaline/common/scope_exit.hpp"
#include "tessaline/kernel/fileio/path_names.hpp"
#include "tessaline/viewers/caret.hpp"

#include <algorithm>

namespace korvo {

namespace kernel = tessaline::kernel;
using tessaline::String;

BufferList::BufferList() : director_(*this), bar_(*this) {}

// The listeners come off while all members still exist. After this body the bar goes first, then
// the buffers, and the session last, in reverse order of declaration.
BufferList::~BufferList() {
    self_.revoke();
    for (const auto& buffer : buffers_) {
        buffer->revokeScriptObjects();
        stopListening(*buffer);
    }
}

BufferList& BufferList::instance() {
    return Korvo::instance().buffers();
}

Buffer& BufferList::at(std::size_t index) const {
    if (index >= buffers_.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return *buffers_[index];
}

Buffer& BufferList::at(const kernel::Document& document) const {
    const std::ptrdiff_t index = find(document);
    if (index < 0)
        throw std::invalid_argument("The specified document is not in the list.");
    return *buffers_[index];
}

// Only addresses are compared, so two buffers with equal text or names are never confused.
std::ptrdiff_t BufferList::find(const kernel::Document& document) const noexcept {
    const auto found = std::ranges::find_if(buffers_, [&](const auto& buffer) { return buffer.get() == &document; });
    return found != buffers_.end() ? found - buffers_.begin() : -1;
}

// A buffer without a file is skipped, and names are matched as paths by comparePathNames(), not as
// plain strings.
Buffer* BufferList::forFileName(const String& fileName) const {
    for (const auto& buffer : buffers_) {
        const Buffer::TextFile& file = buffer->textFile();
        if (file.isBoundToFile() && kernel::fileio::comparePathNames(file.fileName().c_str(), fileName.c_str()))
            return buffer.get();
    }
    return nullptr;
}

Buffer& BufferList::addNew(const String& name, const std::string& encoding, kernel::Newline newline) {
    auto owner = std::make_unique<Buffer>();
    Buffer& buffer = *owner;
    buffer.textFile().setEncoding(encoding);
    // A value that is not a literal newline leaves the file's own setting alone.
    if (kernel::isLiteralNewline(newline))
        buffer.textFile().setNewline(newline);
    buffer.textFile().setDirector(directorIfAny());
    buffer.setProperty(Buffer::TITLE_PROPERTY, name.empty() ? L"*untitled*" : name);

    // The views come first: if the system has no more windows to give, nothing has changed yet.
    const std::vector<EditorWindow*> panes = EditorWindows::instance().panes();
    // views[i] is meant for panes[i]. With three panes, the first view is opened afresh and the
    // other two are copies of it.
    std::vector<std::unique_ptr<EditorView>> views;
    while (views.size() < panes.size())
        views.push_back(views.empty() ? EditorView::open(buffer) : views.front()->openCopy());

    // The order matters from here on: a pane without a visible view shows the new one at once,
    // which leads to activeBufferChanged(), and that asks find() for the index and has the bar
    // press the button.
    buffers_.push_back(std::move(owner));
    session_.addDocument(buffer);
    buffer.addStateListener(*this);
    buffer.textFile().addListener(*this);
    bar_.update(buffers_.size() - 1, buffers_.size() - 1);
    for (std::size_t i = 0; i < panes.size(); ++i)
        panes[i]->addView(std::move(views[i]));
    return buffer;
}

Buffer* BufferList::addNewDialog(const String& name) {
    using tessaline::encoding::Encoder;
    const Korvo& application = Korvo::instance();
    std::string encoding = ui::narrowEncodingName(application.readStringProfile(L"File", L"defaultEncoding"));
    // A name from the profile that no encoder supports is replaced before the dialog gets it.
    if (!Encoder::isSupported(encoding))
        encoding = Encoder::defaultEncoder().properties().name();
    const auto newline = static_cast<kernel::Newline>(
        application.readIntegerProfile(L"File", L"defaultNewline", static_cast<unsigned>(kernel::Newline::CR_LF)));
    ui::NewFileFormatDialog dialog(encoding, newline);
    if (dialog.doModal(application.getMainWindow()) != IDOK)
        return nullptr;
    return &addNew(name, dialog.encoding(), dialog.newline());
}

bool BufferList::saveSomeDialog(const std::vector<Buffer*>& candidates) {
    // Keeps a buffer that is closed during the saving from being destroyed, so that the pointers
    // in `listed` can still be handed to find().
    const RetirementHold hold;
    ui::SaveSomeBuffersDialog dialog;
    std::vector<Buffer*> listed;
    for (const auto& buffer : buffers_) {
        if (candidates.empty() || std::ranges::count(candidates, buffer.get()) > 0) {
            listed.push_back(buffer.get());
            dialog.items().push_back({buffer->name()});
        }
    }
    if (dialog.doModal(Korvo::instance().getMainWindow()) != IDOK)
        return false;

    bool allSaved = true;
    for (std::size_t i = listed.size(); i-- > 0;) {
        // A time-stamp director may have closed the buffer, and may refuse to let it be saved.
        if (dialog.items()[i].save && find(*listed[i]) >= 0) {
            listed[i]->save();
            // A buffer that is still modified after its save turns the answer to false, but the
            // remaining chosen ones are saved all the same.
            allSaved = allSaved && !listed[i]->isModified();
        }
    }
    return allSaved;
}

void BufferList::close(Buffer& buffer) {
    const std::ptrdiff_t index = find(buffer);
    if (index < 0)
        throw std::invalid_argument("buffer");
    buffer.textFile().unbind();
    if (buffers_.size() == 1) {
        buffer.resetContent();
        return;
    }

    // The panes let go while the buffer still has its index, because a pane that loses its visible
    // view may pick the next one by index. The views also enter retirement ahead of the buffer,
    // whose bookmarker their destructor still uses.
    for (EditorWindow* pane : EditorWindows::instance().panes())
        pane->removeView(buffer);
    buffer.revokeScriptObjects();
    stopListening(buffer);
    retire(std::move(buffers_[index]));
    buffers_.erase(buffers_.begin() + index);
    // The list is already shorter here. After closing index 1 of four buffers this is update(1,
    // 3): buttons 1 and 2 stand for other buffers now, and button 3 has lost its own.
    bar_.update(index, buffers_.size());
    activeBufferChanged();
    destroyRetired();
}

void BufferList::move(std::ptrdiff_t from, std::ptrdiff_t to) {
    if (from < 0 || from >= std::ssize(buffers_) || to < 0 || to > std::ssize(buffers_))
        throw std::out_of_range("The specified index is out of range.");
    if (from == to)
        return;
    std::unique_ptr<Buffer> moved = std::move(buffers_[from]);
    buffers_.erase(buffers_.begin() + from);
    // `to` counts places before the removal. With four buffers, moving 0 to 3 inserts at 2, just
    // before the one that was at 3; moving 3 to 1 inserts at 1.
    const std::ptrdiff_t destination = from < to ? to - 1 : to;
    buffers_.insert(buffers_.begin() + destination, std::move(moved));
    bar_.update(std::min(from, destination), std::max(from, destination));
    show(destination);
    // show() changes nothing when the pane already shows this buffer, yet its index is a new one
    // and the bar must press another button.
    activeBufferChanged();
}

// A negative index becomes a huge unsigned number and so fails the same test.
void BufferList::show(std::size_t index) {
    if (index < buffers_.size())
        EditorWindows::instance().getActivePane().select(*buffers_[index]);
}

void BufferList::activeBufferChanged() {
    EditorWindows& windows = EditorWindows::instance();
    const EditorView* const view = windows.findActiveView();
    if (view == nullptr)
        return;
    windows.setDefaultActivePane(windows.getActivePane());
    updateTitleBar();
    bar_.check(find(view->buffer()));
    Korvo::instance().statusBar().updateAll();
}

// The files are given a pointer to `director_` or null, never the script itself, so each must be
// told when a script appears or goes away.
void BufferList::setTimeStampDirector(ScriptObject script) {
    director_.setScript(std::move(script));
    for (const auto& buffer : buffers_)
        buffer->textFile().setDirector(directorIfAny());
}

void BufferList::revert(Buffer& buffer, const std::string& encoding,
                        tessaline::encoding::Encoder::SubstitutionPolicy policy) {
    const tessaline::ScopeExit keepDirector([&] { buffer.textFile().setDirector(directorIfAny()); });
    const std::vector<EditorView*> views = EditorWindows::instance().viewsOf(buffer);
    const tessaline::viewers::AutoFreeze freeze(views.empty() ? nullptr : views.front());
    buffer.textFile().revert(buffer.resolveEncoding(encoding), policy);
    // The text came in before the carets, and has pushed them to its end.
    for (EditorView* view : views)
        view->caret().moveTo(kernel::Position::ORIGIN);
}

// The box in which a director asks gives the activation back when it closes; that must not bring the question up again.
void BufferList::scheduleTimeStampCheck() {
    if (director_.isAsking())
        return;
    // Requests that arrive before the loop comes round share this flag and lead to a single check.
    // The message carries nothing; it only wakes a loop that is waiting.
    timeStampCheckDue_ = true;
    PostMessageW(Korvo::instance().getMainWindow().peek(), WM_NULL, 0, 0);
}

void BufferList::checkTimeStampsIfDue() {
    // The flag is cleared before the checks, so a request made while they run is kept for the next
    // round.
    if (!std::exchange(timeStampCheckDue_, false))
        return;
    // A director may add, move and close buffers.
    const RetirementHold hold;
    // A copy, because adding or closing a buffer would invalidate the iterators of a loop over
    // `buffers_`. The hold keeps the copied pointers usable.
    std::vector<Buffer*> pending;
    for (const auto& buffer : buffers_)
        pending.push_back(buffer.get());
    for (Buffer* buffer : pending)
        buffer->textFile().checkTimeStamp();
}

kernel::fileio::IUnexpectedFileTimeStampDirector* BufferList::directorIfAny() noexcept {
    return director_.script() ? &director_ : nullptr;
}

void BufferList::stopListening(Buffer& buffer) {
    buffer.textFile().removeListener(*this);
    buffer.removeStateListener(*this);
    session_.removeDocument(buffer);
}

void BufferList::labelChanged(const kernel::Document& document) {
    const std::size_t index = find(document);
    bar_.update(index, index);
    updateTitleBar();
}

// labelChanged() calls this for background buffers too, so the active label is compared with the
// last one shown and the window text is set only when they differ.
void BufferList::updateTitleBar() {
    const EditorView* const view = EditorWindows::instance().findActiveView();
    if (view == nullptr || view->buffer().label() == titleLabel_)
        return;
    titleLabel_ = view->buffer().label();
    SetWindowTextW(Korvo::instance().getMainWindow().peek(), (titleLabel_ + L" - " KORVO_NAME).c_str());
}

void BufferList::accessibleRegionUpdated(const kernel::Document&) {
    Korvo::instance().statusBar().updateNarrowingIndicator();
}

// The search has to succeed, as its result is dereferenced at once. It does because addNew()
// starts listening after the buffer is in the list, and close() stops before the buffer leaves it.
void BufferList::fileNameChanged(const Buffer::TextFile& textFile) {
    const auto found = std::ranges::find_if(buffers_, [&](const auto& b) { return &b->textFile() == &textFile; });
    labelChanged(**found);
}

} // namespace korvo
