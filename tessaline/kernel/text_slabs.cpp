/*
 * Allots room for text from shared slabs and counts the users of each. A Lease takes its room from
 * the newest slab, or from a new one when that is too full, and its destructor gives up its use;
 * retain() keeps a slab alive beyond that. Ids are indices into `slabs_`, and the slot of a
 * discarded slab is used again.
 */
#include "tessaline/kernel/text_slabs.hpp"

#include <algorithm>
#include <new>

namespace tessaline::kernel {

namespace {

// Between these sizes, in units, slabs grow with the document.
constexpr std::size_t SMALLEST_SLAB = 1 << 12;
constexpr std::size_t LARGEST_SLAB = 1 << 22;

} // namespace

TextSlabs::Lease::Lease(TextSlabs& slabs, std::size_t length)
    : slabs_(slabs), slab_(slabs.slabWithRoom(length)), length_(length) {
    Slab& slab = slabs_.slabs_[slab_];
    data_ = slab.units.get() + slab.used;
    slab.used += length;
    ++slab.users;
}

void TextSlabs::Lease::shrink(std::size_t length) noexcept {
    Slab& slab = slabs_.slabs_[slab_];
    // Only the last room handed out can be given back; otherwise the units stay used until the
    // slab is emptied.
    if (data_ + length_ == slab.units.get() + slab.used)
        slab.used -= length_ - length;
    length_ = length;
}

void TextSlabs::release(Id id) noexcept {
    Slab& slab = slabs_[id];
    if (--slab.users != 0)
        return;
    // The newest slab is kept for reuse, or a run of small edits would allocate and free it each time.
    slab.used = 0;
    if (id != newest_ || slab.capacity > LARGEST_SLAB)
        discard(slab);
}

void TextSlabs::trim() noexcept {
    if (!slabs_.empty() && slabs_[newest_].users == 0)
        discard(slabs_[newest_]);
}

void TextSlabs::discard(Slab& slab) noexcept {
    totalCapacity_ -= slab.capacity;
    slab = {};
}

TextSlabs::Id TextSlabs::slabWithRoom(std::size_t length) {
    // Strict, so that a discarded slab, with a capacity of 0, is not chosen even for a length of
    // 0.
    if (!slabs_.empty() && slabs_[newest_].used + length < slabs_[newest_].capacity)
        return newest_;

    trim();
    const auto id = static_cast<Id>(std::ranges::find(slabs_, std::size_t{0}, &Slab::users) - slabs_.begin());
    if (id >> ID_BITS != 0)
        throw std::bad_alloc();
    if (id == slabs_.size())
        slabs_.emplace_back();
    // While nothing is freed and requests are small, capacities run 4096, 4096, 8192, 16384; a
    // longer request gets a slab of just its length.
    const std::size_t capacity = std::max(length, std::clamp(totalCapacity_, SMALLEST_SLAB, LARGEST_SLAB));
    slabs_[id] = {std::make_unique_for_overwrite<Char[]>(capacity), capacity};
    totalCapacity_ += capacity;
    return newest_ = id;
}

} // namespace tessaline::kernel
