// Memory helpers: plain heap blocks, the object-validity test, the allocation-failure handler and
// a bounded random number.
//
// Object validity. Gumps, world objects and other objects that long-lived pointers refer to
// derive from CLiveObject, which registers each object while it exists and carries a magic word.
// IsValidObject answers from that registry of live objects: it never reads the memory behind a
// pointer that is not registered, so a dangling pointer is safely refused instead of being
// probed. The registry is no substitute for ownership: owners still clear their pointers when an
// object goes (a new object may later be built at the address of a dead one, and then the old
// pointer passes the test again).
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kLiveObjectMagic = 0xFEEDBEEF;

// A pointer with every byte 0xDD: what the old debug heap left in freed memory. The helpers
// below refuse it.
inline const void* const kFreedMemoryPointer =
    reinterpret_cast<const void*>(static_cast<uintptr_t>(0xDDDDDDDDDDDDDDDDull));

// Base of objects that IsValidObject vouches for; use it as a non-virtual base.
class CLiveObject {
public:
    uint32_t GetMagic() const { return magic_; }

protected:
    CLiveObject();
    CLiveObject(const CLiveObject& other);
    CLiveObject& operator=(const CLiveObject&) { return *this; }
    ~CLiveObject();

    // An object that is being torn down, or is of a kind that must not be used through
    // validated pointers, may set another word; IsValidObject then refuses it.
    void SetMagic(uint32_t magic) { magic_ = magic; }

private:
    uint32_t magic_ = kLiveObjectMagic;
};

// True when the object is not null, not kFreedMemoryPointer, exists (it is registered) and
// carries kLiveObjectMagic; false otherwise.
bool IsValidObject(const CLiveObject* object);

// A heap block of size bytes, or null.
void* MemAlloc(size_t size);
// Frees a block from MemAlloc; null and kFreedMemoryPointer are ignored.
void MemFree(void* block);

// The handler for failed allocations (installed with std::set_new_handler): an "Out of memory"
// box, then the process ends with status 1.
[[noreturn]] void OutOfMemoryHandler();

// rand() modulo n: 0 to n - 1. 0 when n is not positive.
int32_t RandomBelow(int32_t n);
