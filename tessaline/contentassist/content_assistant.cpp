/*
 * Runs at most one completion session on the installed viewer. An activation character or
 * showProposals() has the processor at the caret compute proposals, which go in directly or are
 * listed in the popup. During a session the assistant listens to the document, the caret and the
 * viewport, and those callbacks use session_ unchecked, so beginSession() and endSession() must
 * keep session and listeners paired. A character's edit is handled first: afterChange() moves the
 * replacement region, then characterInputted() accepts, inserts or closes. Proposals of a running
 * session are inserted after endSession(), so the assistant does not take them for typing.
 */
#include "tessaline/contentassist/content_assistant.hpp"

#include "tessaline/contentassist/completion_proposal_popup.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/text/case_folding.hpp"
#include "tessaline/text/utf16.hpp"
#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/text_viewer.hpp"
#include "tessaline/viewers/viewer_renderer.hpp"

#include <algorithm>

namespace tessaline::contentassist {
namespace {

using kernel::Region;

void sortByDisplayString(Proposals& proposals) {
    std::ranges::stable_sort(proposals, [](const auto& a, const auto& b) {
        return text::CaseFolding::compare(a->displayString(), b->displayString()) < 0;
    });
}

bool isSoleAutoInsertable(const Proposals& proposals) {
    return proposals.size() == 1 && proposals.front()->isAutoInsertable();
}

bool spansLines(const Region& region) {
    return region.first.line != region.second.line;
}

// An empty region counts as inside wherever it lies, because a plain insertion erases nothing and
// a plain deletion inserts nothing.
bool isEmptyOrInside(const Region& inner, const Region& outer) {
    return inner.isEmpty() || outer.encompasses(inner);
}

void insertProposal(ICompletionProposal& proposal, kernel::Document& document, const Region& region) {
    if (document.isReadOnly())
        return;
    // The boundaries on both sides make the completion an undo step of its own, apart from the
    // typing around it.
    document.insertUndoBoundary();
    proposal.replace(document, region);
    document.insertUndoBoundary();
}

} // namespace

/// The wait after one activation character.
struct ContentAssistant::Activation {
    Activation(ContentAssistant& assistant, const kernel::Position& afterCharacter)
        : timer([this, &assistant, afterCharacter] {
              // Stopping first makes the timer fire once. The wait only marks itself as over,
              // since erasing it here would destroy the timer whose callback is running;
              // activateAfterDelay() removes it later.
              timer.stop();
              if (assistant.isTypingWordAt(afterCharacter))
                  assistant.showProposals();
              isOver = true;
          }) {}

    rudik::win32::ThreadTimer timer;
    bool isOver = false;
};

// Owns the proposals, so pointers to them are good only as long as the session is. The processor
// is held by reference, which is why setContentAssistProcessor() closes the session before
// replacing that processor.
struct ContentAssistant::CompletionSession {
    const IContentAssistProcessor& processor;
    kernel::Document& document;
    bool incremental = false;
    Region replacementRegion = {};
    Proposals proposals = {};
    bool awaitsEdit = false;      ///< An edit has begun that the replacement region has not followed yet.
    bool awaitsInsertion = false; ///< Its one proposal goes in as soon as the document accepts edits again.

    /// Whether an edit inserted just one character, and that one ends the session.
    bool isTerminatedBy(const kernel::DocumentEdit& edit) const {
        const String text = kernel::regionText(document, edit.insertedRegion);
        if (text.empty())
            return false;
        const CodePoint c = text::utf16::decodeAt(text);
        // A pasted "; " has two code units where its first character takes one, so it does not
        // count, while a surrogate pair does count as one character.
        return text.size() == text::utf16::encodedLength(c) && processor.isTerminationCharacter(c);
    }

    /// Moves the replacement region through an edit; false when the edit lies outside it.
    bool follow(const kernel::DocumentEdit& edit) {
        // Only the end of the region moves. With columns 4 to 6, typing at 6 inserts 6 to 7 and
        // stretches the region to 4 to 7, which holds the insertion. Typing at 2 moves the end to
        // 7 as well, but 2 to 3 lies outside, so the answer is false.
        if (spansLines(edit.erasedRegion) || spansLines(edit.insertedRegion) ||
            !isEmptyOrInside(edit.erasedRegion, replacementRegion))
            return false;
        replacementRegion.second = kernel::adjustPositionForEdit(replacementRegion.second, edit, Direction::FORWARD);
        return isEmptyOrInside(edit.insertedRegion, replacementRegion);
    }
};

ContentAssistant::ContentAssistant()
    : popup_(
          std::make_unique<CompletionProposalPopup>(static_cast<IContentAssistant::ICompletionProposalsUI&>(*this))) {}

ContentAssistant::~ContentAssistant() {
    uninstall();
}

void ContentAssistant::setContentAssistProcessor(kernel::ContentTypeId contentType,
                                                 std::unique_ptr<IContentAssistProcessor> processor) {
    if (session_ && &session_->processor == processorFor(contentType))
        close();
    processors_[contentType] = std::move(processor);
}

const IContentAssistProcessor* ContentAssistant::processorFor(kernel::ContentTypeId contentType) const {
    const auto found = processors_.find(contentType);
    return found != processors_.end() ? found->second.get() : nullptr;
}

void ContentAssistant::showProposals() {
    if (!textViewer_)
        return;
    kernel::Document& document = textViewer_->document();
    const IContentAssistProcessor* processor = processorAtCaret();
    if (session_ || document.isReadOnly() || !processor)
        return textViewer_->beep();

    // The session stays local until the popup has a window, so the paths that beep or insert
    // directly leave no listeners behind.
    auto session = std::make_unique<CompletionSession>(CompletionSession{*processor, document});
    processor->computeProposals(textViewer_->caret(), session->incremental, session->replacementRegion,
                                session->proposals);
    session->replacementRegion.normalize();
    if (!document.accessibleRegion().encompasses(session->replacementRegion))
        textViewer_->beep();
    else if (isSoleAutoInsertable(session->proposals))
        session->proposals.front()->replace(document, session->replacementRegion);
    else if (session->proposals.empty() || !popup_->ensureWindow(textViewer_->peek()))
        textViewer_->beep();
    else
        beginSession(std::move(session));
}

void ContentAssistant::install(viewers::TextViewer& viewer) {
    uninstall();
    viewer.caret().addCharacterInputListener(*this);
    textViewer_ = &viewer;
}

void ContentAssistant::uninstall() {
    if (!textViewer_)
        return;
    // Waits and session both use textViewer_, so they must end before it is cleared.
    activations_.clear();
    close();
    popup_->destroy();
    std::exchange(textViewer_, nullptr)->caret().removeCharacterInputListener(*this);
}

void ContentAssistant::beforeChange(const kernel::Document&) {
    // A caret move reported during the edit would be measured against the old region; the flag
    // makes caretMoved() ignore it.
    session_->awaitsEdit = true;
}

void ContentAssistant::afterChange(const kernel::Document&, const kernel::DocumentEdit& edit) {
    CompletionSession& session = *session_;
    session.awaitsEdit = false;
    // The order matters: follow() updates the region that the caret is then tested against. A
    // session that is not incremental ends at its first edit.
    if (!session.incremental || !session.follow(edit) ||
        !session.replacementRegion.includes(textViewer_->caret().position()))
        return close();
    // A terminating character is no part of the prefix: it accepts what was selected before it came.
    if (session.isTerminatedBy(edit))
        return;

    Proposals recomputed;
    session.processor.recomputeProposals(*textViewer_, session.replacementRegion, session.proposals, recomputed);
    if (!recomputed.empty()) {
        // The swap keeps the old proposals alive in `recomputed` until the popup has been given
        // the new list.
        std::swap(session.proposals, recomputed);
        session.awaitsInsertion = isSoleAutoInsertable(session.proposals);
        // The document is still reporting this edit, so the insertion waits for the timer or the
        // next character, whichever comes first.
        if (session.awaitsInsertion)
            insertionTimer_.start(0);
        // This can end the session, so the `session` reference must not be used afterwards.
        listProposals();
    }
    preselect();
}

void ContentAssistant::caretMoved(const viewers::Caret& caret, const Region&) {
    if (!session_->awaitsEdit && !(session_->incremental && session_->replacementRegion.includes(caret.position())))
        close();
}

void ContentAssistant::characterInputted(const viewers::Caret&, CodePoint c) {
    // When afterChange() has just closed the session, the same character gets here without one and
    // can bring up new proposals.
    if (!session_) {
        const IContentAssistProcessor* processor = processorAtCaret();
        if (!processor || !processor->isActivationCharacter(c))
            return;
        if (autoActivationDelay_ == 0)
            showProposals();
        else
            activateAfterDelay();
    } else if (!session_->incremental)
        close();
    else if (session_->processor.isTerminationCharacter(c))
        terminateWith(c);
    else
        insertSoleProposal();
}

void ContentAssistant::viewportChanged(bool, bool) {
    placePopup();
}

void ContentAssistant::close() {
    endSession();
}

bool ContentAssistant::complete() {
    // Read before endSession() dismisses the popup. The session kept in the local variable owns
    // the proposal while it is inserted.
    ICompletionProposal* const proposal = popup_->selectedProposal();
    const auto session = endSession();
    if (proposal)
        insertProposal(*proposal, session->document, session->replacementRegion);
    return proposal != nullptr;
}

bool ContentAssistant::hasSelection() const {
    return popup_->selectedProposal() != nullptr;
}

void ContentAssistant::nextPage(int pages) {
    popup_->pressKey(pages, VK_NEXT, VK_PRIOR);
}

void ContentAssistant::nextProposal(int proposals) {
    popup_->pressKey(proposals, VK_DOWN, VK_UP);
}

const IContentAssistProcessor* ContentAssistant::processorAtCaret() const {
    return processorFor(textViewer_->document().partitioner().partition(textViewer_->caret().position()).contentType);
}

void ContentAssistant::beginSession(std::unique_ptr<CompletionSession> session) {
    // Set before the listeners are added, since their callbacks dereference it.
    session_ = std::move(session);
    textViewer_->addViewportListener(*this);
    textViewer_->caret().addListener(*this);
    session_->document.addListener(*this);
    popup_->setRightToLeft(textViewer_->configuration().isRightToLeft());
    listProposals();
    preselect();
}

// The caller gets the session, so that a proposal can be inserted once the assistant has stopped listening.
std::unique_ptr<ContentAssistant::CompletionSession> ContentAssistant::endSession() {
    // session_ is emptied at the start, so proposalsUI() already answers null while the rest is
    // undone. Without a session nothing happens and the result is null.
    auto session = std::move(session_);
    if (session) {
        textViewer_->removeViewportListener(*this);
        textViewer_->caret().removeListener(*this);
        session->document.removeListener(*this);
        popup_->dismiss();
    }
    return session;
}

void ContentAssistant::listProposals() {
    // Sorting comes first because processors preselect by that order; placing comes last because
    // it may end the session.
    sortByDisplayString(session_->proposals);
    popup_->setProposals(session_->proposals);
    placePopup();
}

// Placing the popup lays a line out, which can resize the viewer and so end the session.
void ContentAssistant::preselect() {
    if (session_)
        popup_->select(
            session_->processor.activeProposal(*textViewer_, session_->replacementRegion, session_->proposals));
}

void ContentAssistant::placePopup() {
    // In the middle of an edit the region may lie beyond the text.
    const kernel::Position start = kernel::clampToDocument(session_->document, session_->replacementRegion.first);
    const POINT anchor = textViewer_->clientXYForCharacter(start, false);
    if (session_ && popup_->isWindow())
        popup_->showAt(anchor, textViewer_->textRenderer().textHeight(), textViewer_->getClientRect());
}

// The proposal takes the place of the character too. Without a selected proposal the character stays.
void ContentAssistant::terminateWith(CodePoint c) {
    ICompletionProposal* const proposal = popup_->selectedProposal();
    const auto session = endSession();
    const kernel::Position caret = textViewer_->caret().position();
    const Index length = text::utf16::encodedLength(c);
    if (!proposal || caret.column < length)
        return;
    // With the region at columns 4 to 7, a semicolon typed at 7 leaves the caret at 8 and the
    // region at 4 to 8. Erasing 7 to 8 and following that edit brings back 4 to 7 for the proposal
    // to replace. follow() is called by hand because the assistant no longer listens to the
    // document.
    const Region typed({caret.line, caret.column - length}, caret);
    try {
        session->document.insertUndoBoundary();
        kernel::erase(session->document, typed);
        session->follow({typed, Region(typed.first)});
        insertProposal(*proposal, session->document, session->replacementRegion);
    } catch (...) {
        // The character itself went in, so a refused completion must not fail the key stroke.
    }
}

void ContentAssistant::insertSoleProposal() {
    // Both the timer and the next typed character lead here. By then a later edit may have
    // replaced the proposals or closed the session, hence the test of the flag.
    insertionTimer_.stop();
    if (!session_ || !session_->awaitsInsertion)
        return;
    const auto session = endSession();
    insertProposal(*session->proposals.front(), session->document, session->replacementRegion);
}

void ContentAssistant::activateAfterDelay() {
    std::erase_if(activations_, [](const auto& activation) { return activation->isOver; });
    activations_.push_back(std::make_unique<Activation>(*this, textViewer_->caret().position()));
    activations_.back()->timer.start(autoActivationDelay_);
}

// Proposals that came up over a later word would take its place, unasked, at the next space.
bool ContentAssistant::isTypingWordAt(const kernel::Position& start) const {
    const kernel::Position caret = textViewer_->caret().position();
    const IContentAssistProcessor* processor = processorAtCaret();
    if (!processor || caret.line != start.line || caret.column < start.column)
        return false;
    const StringView line = textViewer_->document().line(caret.line);
    // After a dot at column 4 the start is 5. Once ab is typed the caret is at 7, and columns 5
    // and 6 are checked; a terminating space among them would end the word. A character that both
    // terminates and activates does not.
    for (Index column = start.column; column < caret.column;) {
        const CodePoint c = text::utf16::decodeAt(line, column);
        if (processor->isTerminationCharacter(c) && !processor->isActivationCharacter(c))
            return false;
        column += text::utf16::encodedLength(c);
    }
    return true;
}

} // namespace tessaline::contentassist

namespace tessaline::viewers::utils {

void closeCompletionProposalsPopup(TextViewer& viewer) {
    contentassist::ContentAssistant* const assistant = viewer.contentAssistant();
    // Nothing happens for a viewer without an assistant or an assistant without a session.
    if (auto* const proposals = assistant ? assistant->proposalsUI() : nullptr)
        proposals->close();
}

} // namespace tessaline::viewers::utils
