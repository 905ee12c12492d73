// The texts that were cut or copied most recently, for pasting back.
#pragma once

#include "tessaline/common/listeners.hpp"
#include "tessaline/common/types.hpp"

#include <cstddef>
#include <deque>

namespace tessaline::texteditor {

class IKillRingListener {
public:
    virtual void killRingChanged() = 0;

protected:
    ~IKillRingListener() = default;
};

class KillRing {
public:
    struct Entry {
        String text;
        /// The text was a rectangular selection.
        bool rectangle;
    };

    explicit KillRing(std::size_t capacity) noexcept : capacity_(capacity) {}

    std::size_t capacity() const noexcept { return capacity_; }
    std::size_t numberOfEntries() const noexcept { return entries_.size(); }

    /// Adds an entry, or with `replace` overwrites the newest, and makes it the current one.
    void addNew(String text, bool rectangle, bool replace = false);
    /// The entry `offset` places older than the current one, round the ring. Throws `IllegalStateException` when the
    /// ring is empty.
    const Entry& get(std::ptrdiff_t offset = 0) const { return entries_[indexOf(offset)]; }
    /// Makes `get(offset)` the current entry.
    const Entry& rotate(std::ptrdiff_t offset);

    void addListener(IKillRingListener& listener) { listeners_.add(listener); }
    void removeListener(IKillRingListener& listener) { listeners_.remove(listener); }

private:
    std::size_t indexOf(std::ptrdiff_t offset) const;

    /// The newest first.
    std::deque<Entry> entries_;
    std::size_t current_ = 0;
    std::size_t capacity_;
    Listeners<IKillRingListener> listeners_;
};

} // namespace tessaline::texteditor
