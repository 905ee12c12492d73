// How a document looks: the styles, colours and hyperlinks of its lines, and the viewers that show it.
#pragma once

#include "tessaline/kernel/document_listeners.hpp"
#include "tessaline/presentation/hyperlink_cache.hpp"
#include "tessaline/presentation/text_style.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tessaline::presentation {

class ILineStyleDirector {
public:
    virtual ~ILineStyleDirector() = default;
    virtual LineStyle queryLineStyle(Index line) const = 0;
};

class ILineColorDirector {
public:
    /// The highest wins; 0 means that the director has no colour for the line.
    using Priority = std::uint8_t;

    virtual ~ILineColorDirector() = default;
    virtual Priority queryLineColor(Index line, Colors& colors) const = 0;
};

/// A text viewer as its presentation sees it.
class ITextViewer {
public:
    /// The styles of the lines [first, last) have changed, so they must be laid out again. When an edit is the cause,
    /// the document's early listeners have already heard of it.
    virtual void lineStylesChanged(Index first, Index last) = 0;
    /// The presentation is being destroyed; it and its document last until this returns.
    virtual void presentationDisposed() noexcept {}

protected:
    ~ITextViewer() = default;
};

namespace internal {

/// What a viewer calls when it attaches to a presentation and when it leaves.
class ITextViewerCollection {
public:
    virtual void addTextViewer(ITextViewer& viewer) = 0;
    virtual void removeTextViewer(ITextViewer& viewer) noexcept = 0;

protected:
    ~ITextViewerCollection() = default;
};

} // namespace internal

/// Must be destroyed before its document. The queries throw `kernel::BadPositionException` for a line that is not
/// there.
class Presentation final : public internal::ITextViewerCollection,
                           private kernel::IDocumentListener,
                           private kernel::IDocumentPartitioningListener {
public:
    using TextViewers = std::vector<ITextViewer*>;

    explicit Presentation(kernel::Document& document);
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;
    ~Presentation() override;

    kernel::Document& document() const noexcept { return document_; }

    LineStyle getLineStyle(Index line) const;
    /// The colours from the first director with the highest priority; both invalid when none has an opinion.
    Colors getLineColor(Index line) const;
    hyperlink::Hyperlinks getHyperlinks(Index line) const;

    void setLineStyleDirector(std::shared_ptr<ILineStyleDirector> director) noexcept;
    void addLineColorDirector(std::shared_ptr<ILineColorDirector> director);
    void removeLineColorDirector(const ILineColorDirector& director) noexcept;
    void setHyperlinkDetector(std::shared_ptr<const hyperlink::IHyperlinkDetector> detector) noexcept;

    void addTextViewer(ITextViewer& viewer) override;
    void removeTextViewer(ITextViewer& viewer) noexcept override;
    /// In the order in which they were added.
    const TextViewers& textViewers() const noexcept { return textViewers_; }
    TextViewers::const_iterator firstTextViewer() const noexcept { return textViewers_.begin(); }
    TextViewers::const_iterator lastTextViewer() const noexcept { return textViewers_.end(); }

    /// Tells every viewer that the styles of the lines [first, last) have changed. During an edit this waits until the
    /// viewers' layouts have been renumbered.
    void invalidateLines(Index first, Index last);

private:
    /// The smallest run of lines [first, last) that covers all those added.
    struct Lines {
        void add(Index addedFirst, Index addedLast) noexcept;
        bool isEmpty() const noexcept { return first >= last; }

        Index first = INVALID_INDEX, last = 0;
    };

    /// What is gathered between the two notifications of an edit, in the line numbers after it.
    struct PendingEdit {
        Index oldNumberOfLines;
        Lines repartitioned{}, restyled{};
    };

    void beforeChange(const kernel::Document& document) override;
    void afterChange(const kernel::Document& document, const kernel::DocumentEdit& edit) override;
    void partitionsUpdated(const kernel::Region& changedRegion) override;
    void checkLine(Index line) const;

    kernel::Document& document_;
    TextViewers textViewers_;
    std::shared_ptr<ILineStyleDirector> lineStyleDirector_;
    std::vector<std::shared_ptr<ILineColorDirector>> lineColorDirectors_;
    std::shared_ptr<const hyperlink::IHyperlinkDetector> hyperlinkDetector_;
    mutable hyperlink::HyperlinkCache hyperlinkCache_;
    std::optional<PendingEdit> pendingEdit_;
};

} // namespace tessaline::presentation
