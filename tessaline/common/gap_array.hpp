// A sequence with one movable gap, so that edits near one another move few elements.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>

namespace tessaline::internal {

template <typename T>
class GapArray {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes and never destroyed");

public:
    explicit GapArray(std::size_t capacity = 10) { reserve(capacity); }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    T& operator[](std::size_t index) noexcept { return elements_[slot(index)]; }
    const T& operator[](std::size_t index) const noexcept { return elements_[slot(index)]; }
    T& back() noexcept { return (*this)[size_ - 1]; }
    const T& back() const noexcept { return (*this)[size_ - 1]; }

    /// The index of the first element that fails `predicate`, given that all which pass it come first.
    template <typename Predicate>
    std::size_t partitionPoint(Predicate predicate) const {
        std::size_t low = 0;
        for (std::size_t high = size_; low < high;) {
            const std::size_t middle = low + (high - low) / 2;
            if (predicate((*this)[middle]))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    /// Makes room, so that insertions up to `capacity` elements in all cannot fail.
    void reserve(std::size_t capacity) {
        if (capacity <= size_ + gapLength_)
            return;
        capacity = std::max(capacity, 2 * (size_ + gapLength_));
        auto elements = std::make_unique_for_overwrite<T[]>(capacity);
        const std::size_t gapLength = capacity - size_;
        std::copy_n(elements_.get(), gap_, elements.get());
        std::copy_n(elements_.get() + gap_ + gapLength_, size_ - gap_, elements.get() + gap_ + gapLength);
        elements_ = std::move(elements);
        gapLength_ = gapLength;
    }

    void insert(std::size_t index, T value) {
        reserve(size_ + 1);
        if (index != gap_)
            moveGap(index);
        elements_[gap_++] = value;
        --gapLength_;
        ++size_;
    }

    /// `values` must not lie in this array.
    void insert(std::size_t index, std::span<const T> values) {
        if (values.empty())
            return;
        reserve(size_ + values.size());
        moveGap(index);
        std::copy(values.begin(), values.end(), elements_.get() + gap_);
        gap_ += values.size();
        gapLength_ -= values.size();
        size_ += values.size();
    }

    void erase(std::size_t index, std::size_t count = 1) noexcept {
        if (count == 0)
            return;
        moveGap(std::clamp(gap_, index, index + count));
        gap_ = index;
        gapLength_ += count;
        size_ -= count;
    }

    void clear() noexcept { erase(0, size_); }

private:
    std::size_t slot(std::size_t index) const noexcept { return index < gap_ ? index : index + gapLength_; }

    void moveGap(std::size_t index) noexcept {
        T* const elements = elements_.get();
        if (index < gap_)
            std::copy_backward(elements + index, elements + gap_, elements + gap_ + gapLength_);
        else
            std::copy(elements + gap_ + gapLength_, elements + index + gapLength_, elements + gap_);
        gap_ = index;
    }

    std::unique_ptr<T[]> elements_;
    std::size_t size_ = 0;
    std::size_t gap_ = 0;
    std::size_t gapLength_ = 0;
};

} // namespace tessaline::internal
