// The band of the rebar that has a button for each buffer: a tool bar inside a pager.
#pragma once

#include "rudik/win32/ui/common_controls.hpp"
#include "rudik/win32/ui/menu.hpp"

#include <map>
#include <string>

namespace korvo {

class BufferList;

/// The updates do nothing while the bar has no window.
class BufferBar {
public:
    explicit BufferBar(BufferList& buffers) : buffers_(buffers) {}

    bool create(rudik::win32::ui::Rebar& rebar);

    /// The buffers at these indices, both included, have been added, removed, moved, renamed or relabelled.
    void update(std::size_t first, std::size_t last);
    /// Presses the button of the active buffer and scrolls it into view.
    void check(std::ptrdiff_t index);

    /// Takes those of the main window's notifications that concern the bar, and ignores the rest.
    void handleNotification(NMHDR& header);

private:
    void createImageList();
    int imageOf(const std::wstring& fileName);
    void recalculateBarSize();
    void handleBarNotification(NMHDR& header);
    void handlePagerNotification(NMHDR& header);
    void giveToolTip(NMTTDISPINFOW& request);
    void moveInsertMark(const NMTBHOTITEM& change);
    void dropButton(int index);
    void showChevronMenu(const NMREBARCHEVRON& chevron);

    BufferList& buffers_;
    rudik::win32::ui::Rebar* rebar_ = nullptr;
    rudik::win32::ui::ImageList images_;
    /// Indices into `images_`. The shell is slow to answer, so it is asked about each file once.
    std::map<std::wstring, int> imagesByFile_;
    std::map<int, int> imagesByShellIcon_;
    rudik::win32::ui::PagerCtrl pager_;
    rudik::win32::ui::Toolbar toolbar_;
    rudik::win32::ui::PopupMenu contextMenu_;
    std::wstring toolTip_;
};

} // namespace korvo
