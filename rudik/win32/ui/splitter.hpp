// A control that fills its area with panes, split one above the other or side by side to any depth.
#pragma once

#include "rudik/win32/ui/splitter_base.hpp"

#include <algorithm>
#include <memory>
#include <vector>

namespace rudik::win32::ui {

namespace panedestructionpolicy {

struct StandardDelete {
    template <typename Pane>
    using Pointer = std::unique_ptr<Pane>;
};

} // namespace panedestructionpolicy

/// Owns its panes, each through the policy's `Pointer`. A derived class that overrides `paneRemoved` calls
/// `removeAllPanes` in its destructor, since it can hear nothing after that.
template <typename Pane, typename Policy = panedestructionpolicy::StandardDelete>
class Splitter : public SplitterBase {
public:
    using PanePointer = typename Policy::template Pointer<Pane>;

    /// Walks, in tree order, the panes that there were when it was made.
    class Iterator {
    public:
        explicit Iterator(const Splitter& splitter) : panes_(splitter.panes()) {}

        void first() noexcept { index_ = 0; }
        void next() noexcept { ++index_; }
        bool done() const noexcept { return index_ >= panes_.size(); }
        Pane& get() const {
            if (done())
                throw std::logic_error("");
            return *panes_[index_];
        }

    private:
        std::vector<Pane*> panes_;
        std::size_t index_ = 0;
    };

    ~Splitter() override { removeAllPanes(); }

    bool create(HWND parent, const RECT& rect, DWORD style, DWORD exStyle, PanePointer initialPane) {
        if (!SplitterBase::create(parent, rect, nullptr, style, exStyle))
            return false;
        removeAllPanes();
        adopt(std::move(initialPane), [this](Pane& pane) { insertFirst(pane); });
        return true;
    }

    /// Gives half of the place of `pane` to `clone`, whose window is a child of the splitter. Throws for a foreign
    /// pane.
    bool split(Pane& pane, PanePointer clone, bool below) {
        adopt(std::move(clone), [&](Pane& added) { insertBeside(pane, added, below); });
        return true;
    }

    /// The pane that has the focus, or else the default active pane.
    Pane& getActivePane() const { return static_cast<Pane&>(activePane()); }

    /// In tree order: top before bottom and left before right.
    std::vector<Pane*> panes() const {
        std::vector<Pane*> result;
        for (AbstractPane* pane : orderedPanes())
            result.push_back(static_cast<Pane*>(pane));
        return result;
    }

protected:
    virtual void paneInserted(Pane&) {}
    /// Heard once for each pane: before it is destroyed, or when the splitter's window goes.
    virtual void paneRemoved(Pane&) {}

private:
    struct OwnedPane {
        PanePointer pane;
        bool removalAnnounced = false;
    };

    template <typename Insert>
    void adopt(PanePointer pane, Insert insert) {
        Pane& added = *pane;
        owned_.reserve(owned_.size() + 1);
        insert(added);
        owned_.push_back({std::move(pane)});
        paneInserted(added);
        adjustPanes();
    }

    auto find(const AbstractPane& pane) {
        return std::ranges::find_if(owned_, [&](const OwnedPane& owned) { return &*owned.pane == &pane; });
    }

    void announceRemoval(AbstractPane& pane) final {
        if (!std::exchange(find(pane)->removalAnnounced, true))
            paneRemoved(static_cast<Pane&>(pane));
    }

    void discard(AbstractPane& pane) final {
        announceRemoval(pane);
        const auto found = find(pane);
        const PanePointer doomed = std::move(found->pane);
        owned_.erase(found);
    }

    std::vector<OwnedPane> owned_;
};

} // namespace rudik::win32::ui
