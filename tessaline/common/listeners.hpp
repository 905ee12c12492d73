// A list of listeners that may change, or be destroyed, while it is notifying them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace tessaline {

/// Listeners in registration order; not owned. One removed during a notification is not called any more, and one added
/// during it hears only of later events.
template <typename Listener>
class Listeners {
public:
    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;
    ~Listeners() {
        for (Pass* pass = passes_; pass != nullptr; pass = pass->outer)
            pass->list = nullptr;
    }

    void add(Listener& listener) {
        if (contains(listener))
            throw std::invalid_argument("The listener already has been registered.");
        listeners_.push_back(&listener);
    }

    void remove(Listener& listener) {
        const auto found = std::find(listeners_.begin(), listeners_.end(), &listener);
        if (found == listeners_.end())
            throw std::invalid_argument("The listener is not registered.");
        const auto index = static_cast<std::size_t>(found - listeners_.begin());
        listeners_.erase(found);
        for (Pass* pass = passes_; pass != nullptr; pass = pass->outer) {
            if (index < pass->next)
                --pass->next;
            if (index < pass->end)
                --pass->end;
        }
    }

    bool contains(const Listener& listener) const noexcept {
        return std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end();
    }
    bool isEmpty() const noexcept { return listeners_.empty(); }

    /// Calls `function(listener)` for every listener.
    template <typename Function>
    void forEach(Function function) const {
        Pass pass(*this);
        while (pass.list != nullptr && pass.next < pass.end)
            function(*listeners_[pass.next++]);
    }

    /// Calls one method on every listener. An exception ends the notification.
    template <typename Method, typename... Arguments>
    void notify(Method method, Arguments&&... arguments) const {
        forEach([&](Listener& listener) { (listener.*method)(arguments...); });
    }

private:
    /// One notification in progress; nested ones are chained.
    struct Pass {
        explicit Pass(const Listeners& owner) : list(&owner), outer(owner.passes_), end(owner.listeners_.size()) {
// The destructor unlinks the pass, which the compiler's escape analysis does not see.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
            owner.passes_ = this;
#pragma GCC diagnostic pop
        }
        Pass(const Pass&) = delete;
        ~Pass() {
            if (list != nullptr)
                list->passes_ = outer;
        }

        const Listeners* list;
        Pass* outer;
        std::size_t next = 0;
        std::size_t end;
    };

    std::vector<Listener*> listeners_;
    mutable Pass* passes_ = nullptr;
};

} // namespace tessaline
