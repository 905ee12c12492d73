// Offers completion proposals in a popup at the caret, and follows the typing while it is open.
#pragma once

#include "rudik/win32/thread_timer.hpp"
#include "tessaline/contentassist/content_assist_processor.hpp"
#include "tessaline/kernel/document_listeners.hpp"
#include "tessaline/kernel/partitioner.hpp"
#include "tessaline/viewers/caret_listeners.hpp"
#include "tessaline/viewers/viewport_listener.hpp"

#include <map>
#include <memory>
#include <vector>

namespace tessaline::contentassist {

class CompletionProposalPopup;

class IContentAssistant {
public:
    /// What the editing commands can do with the proposals on offer.
    class ICompletionProposalsUI {
    public:
        virtual void close() = 0;
        /// Inserts the selected proposal and closes; false when none was selected.
        virtual bool complete() = 0;
        virtual bool hasSelection() const = 0;
        /// Moves the selection down, or up for a negative number.
        virtual void nextPage(int pages) = 0;
        virtual void nextProposal(int proposals) = 0;

    protected:
        ~ICompletionProposalsUI() = default;
    };

    virtual ~IContentAssistant() = default;

    /// Null while no proposals are on offer.
    virtual ICompletionProposalsUI* proposalsUI() = 0;
    virtual const IContentAssistProcessor* processorFor(kernel::ContentTypeId contentType) const = 0;
    /// Beeps when there is nothing to show.
    virtual void showProposals() = 0;
    virtual void install(viewers::TextViewer& viewer) = 0;
    virtual void uninstall() = 0;
};

/// Must be uninstalled or destroyed while its viewer's caret still exists.
class ContentAssistant final : public IContentAssistant,
                               private kernel::IDocumentListener,
                               private viewers::ICaretListener,
                               private viewers::ICharacterInputListener,
                               private viewers::IViewportListener,
                               private IContentAssistant::ICompletionProposalsUI {
public:
    ContentAssistant();
    ~ContentAssistant() override;

    /// Null leaves the content type without a processor.
    void setContentAssistProcessor(kernel::ContentTypeId contentType,
                                   std::unique_ptr<IContentAssistProcessor> processor);
    /// How long after an activation character the proposals appear; 0 for at once.
    void setAutoActivationDelay(unsigned milliseconds) { autoActivationDelay_ = milliseconds; }

    IContentAssistant::ICompletionProposalsUI* proposalsUI() override { return session_ ? this : nullptr; }
    const IContentAssistProcessor* processorFor(kernel::ContentTypeId contentType) const override;
    void showProposals() override;
    void install(viewers::TextViewer& viewer) override;
    void uninstall() override;

private:
    struct Activation;
    struct CompletionSession;

    void beforeChange(const kernel::Document& document) override;
    void afterChange(const kernel::Document& document, const kernel::DocumentEdit& edit) override;
    void caretMoved(const viewers::Caret& caret, const kernel::Region& oldRegion) override;
    void characterInputted(const viewers::Caret& caret, CodePoint c) override;
    void viewportChanged(bool horizontal, bool vertical) override;

    void close() override;
    bool complete() override;
    bool hasSelection() const override;
    void nextPage(int pages) override;
    void nextProposal(int proposals) override;

    const IContentAssistProcessor* processorAtCaret() const;
    void beginSession(std::unique_ptr<CompletionSession> session);
    std::unique_ptr<CompletionSession> endSession();
    void listProposals();
    void preselect();
    void placePopup();
    void terminateWith(CodePoint c);
    void insertSoleProposal();
    void activateAfterDelay();
    /// Whether the caret is still in the word that begins at `start`.
    bool isTypingWordAt(const kernel::Position& start) const;

    viewers::TextViewer* textViewer_ = nullptr;
    std::map<kernel::ContentTypeId, std::unique_ptr<IContentAssistProcessor>> processors_;
    unsigned autoActivationDelay_ = 500;
    std::unique_ptr<CompletionSession> session_;
    std::unique_ptr<CompletionProposalPopup> popup_;
    std::vector<std::unique_ptr<Activation>> activations_;
    rudik::win32::ThreadTimer insertionTimer_{[this] { insertSoleProposal(); }};
};

} // namespace tessaline::contentassist

namespace tessaline::viewers::utils {

/// Withdraws the proposals on offer in a viewer, if there are any.
void closeCompletionProposalsPopup(TextViewer& viewer);

} // namespace tessaline::viewers::utils
