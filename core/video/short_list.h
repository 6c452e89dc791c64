#pragma once

#include <cstddef>

// A list in fixed storage. Its user knows from the hardware's limits that it cannot overflow.
template <typename T, size_t Capacity>
class ShortList {
public:
    void clear() { size_ = 0; }
    T& append() { return items_[size_++]; }
    void shorten_to(int size) { size_ = size; }

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == Capacity; }

    T& operator[](int index) { return items_[index]; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + size_; }

private:
    int size_ = 0;
    T items_[Capacity];
};
