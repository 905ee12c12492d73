// Makes a text viewer a source and a target of OLE drag and drop.
#pragma once

#include "rudik/com/com_ptr.hpp"
#include "rudik/com/unknown_impl.hpp"
#include "tessaline/kernel/position.hpp"

#include <oleidl.h>

struct IDragSourceHelper;
struct IDropTargetHelper;

namespace tessaline::viewers {

class TextViewer;

enum class DragAndDropLevel { DISABLED, WITHOUT_IMAGE, WITH_IMAGE, WITH_HIGHLIGHTED_IMAGE };

/// The part of a mouse input strategy that OLE sees. Only a drop within the viewer that the text came from moves it;
/// every other drop copies.
class TextDragAndDrop : public rudik::com::IUnknownImpl<rudik::com::ImplementsAll<IDropSource, IDropTarget>> {
public:
    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) noexcept override;
    STDMETHODIMP GiveFeedback(DWORD) noexcept override { return DRAGDROP_S_USEDEFAULTCURSORS; }

    STDMETHODIMP DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) noexcept override;
    STDMETHODIMP DragOver(DWORD keyState, POINTL pt, DWORD* effect) noexcept override;
    STDMETHODIMP DragLeave() noexcept override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) noexcept override;

protected:
    explicit TextDragAndDrop(DragAndDropLevel level);
    ~TextDragAndDrop() override;

    void registerDropTarget(TextViewer& viewer);
    void revokeDropTarget() noexcept;

    /// Whether a press at `p` would take hold of the selection.
    bool canDragFrom(POINT p) const;
    /// The left button went down on the selection: a move will drag it, and a release will only place the caret.
    void approachDrag(POINT p) noexcept;
    void mouseMovedBeforeDrag(POINT p, UINT keyState);
    void buttonReleasedBeforeDrag(POINT p);
    void cancelDrag() noexcept { state_ = State::NONE; }

private:
    enum class State { NONE, APPROACHING_DND, DND_SOURCE, DND_TARGET };

    HRESULT beginDragAndDrop(POINT p);
    void attachDragImage(IDataObject& data, POINT p);
    bool isEnabled() const noexcept { return viewer_ != nullptr && level_ != DragAndDropLevel::DISABLED; }
    bool acceptsText() const;
    bool isDragOverViewer() const {
        return (state_ == State::DND_SOURCE || state_ == State::DND_TARGET) && acceptsText();
    }
    bool examineForeignData(IDataObject& data);
    DWORD followDrag(POINT p, DWORD keyState, DWORD allowedEffects);
    DWORD dropAt(POINT p, IDataObject& data, DWORD keyState);

    const DragAndDropLevel level_;
    TextViewer* viewer_ = nullptr;
    State state_ = State::NONE;
    POINT pressPoint_{};
    HWND focusBeforeDrag_ = nullptr; ///< Gets the focus back when a drag from elsewhere leaves.
    Index rectangleLines_ = 0;       ///< Of the text being dragged; 0 when it is linear.
    rudik::com::ComPtr<IDragSourceHelper> dragImageSource_;
    rudik::com::ComPtr<IDropTargetHelper> dragImageTarget_;
};

} // namespace tessaline::viewers
