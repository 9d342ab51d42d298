// Block pools of the frequent world objects (statics, items, land tiles): objects are built in
// slots of blocks that are allocated a block at a time and never returned during play; a
// released object's slot goes on a free list. The counts of live and of allocated slots are
// kept for the debug display and the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <class T, size_t BlockSize>
class CObjectPool {
public:
    CObjectPool() = default;
    CObjectPool(const CObjectPool&) = delete;
    CObjectPool& operator=(const CObjectPool&) = delete;

    template <class... Args>
    T* Take(Args&&... args) {
        if (free_.empty()) {
            Grow();
        }
        void* slot = free_.back();
        free_.pop_back();
        T* object = ::new (slot) T(std::forward<Args>(args)...);
        ++live_;
        return object;
    }

    // Runs the object's destructor (the virtual one: the slot may hold a class derived from T
    // of the same size) and frees its slot.
    template <class U>
    void Release(U* object) {
        object->~U();
        free_.push_back(static_cast<void*>(object));
        --live_;
    }

    uint32_t Live() const { return live_; }
    uint32_t Allocated() const { return static_cast<uint32_t>(blocks_.size() * BlockSize); }

    // Shutdown: gives the blocks back; only when no object is live.
    void FreeBlocks() {
        if (live_ == 0) {
            free_.clear();
            blocks_.clear();
        }
    }

private:
    struct alignas(T) Slot {
        std::byte bytes[sizeof(T)];
    };

    void Grow() {
        blocks_.push_back(std::make_unique<Slot[]>(BlockSize));
        Slot* block = blocks_.back().get();
        free_.reserve(free_.size() + BlockSize);
        for (size_t i = BlockSize; i-- > 0;) {
            free_.push_back(&block[i]);
        }
    }

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::vector<void*> free_;
    uint32_t live_ = 0;
};
