// A small ring of up to 32 pointers with a cursor that wraps (the credits screen's pages).
#pragma once

#include <array>
#include <cstdint>

class CCyclicList {
public:
    static constexpr int32_t kCapacity = 32;

    void Clear() {
        count_ = 0;
        cursor_ = 0;
    }
    // Refuses a 33rd item.
    bool Push(void* item) {
        if (count_ >= kCapacity)
            return false;
        items_[count_++] = item;
        return true;
    }
    void* Current() const { return count_ > 0 ? items_[cursor_] : nullptr; }
    // Moves on, wrapping to the first item; null on an empty list.
    void* Next() {
        if (count_ == 0)
            return nullptr;
        cursor_ = cursor_ + 1 >= count_ ? 0 : cursor_ + 1;
        return items_[cursor_];
    }
    int32_t Count() const { return count_; }

private:
    int32_t count_ = 0;
    int32_t cursor_ = 0;
    std::array<void*, kCapacity> items_{};
};
