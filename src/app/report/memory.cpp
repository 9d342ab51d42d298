/*
 * Tracks the addresses of living CLiveObject instances in a mutex-guarded set, which the
 * constructors and the destructor keep current, so that IsValidObject can judge a pointer before
 * reading through it. Beside it stand thin wrappers for allocation, the out-of-memory exit and
 * random numbers.
 */
#include "app/report/memory.h"

#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "app/report/report.h"
#include "platform/message_box.h"

namespace {

struct LiveObjectRegistry {
    std::mutex mutex;
    std::unordered_set<const CLiveObject*> objects;
};

// Never destroyed: objects with static storage may go after it would have.
LiveObjectRegistry& Registry() {
    static LiveObjectRegistry* registry = new LiveObjectRegistry;
    return *registry;
}

void Register(const CLiveObject* object) {
    LiveObjectRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.objects.insert(object);
}

}  // namespace

CLiveObject::CLiveObject() {
    Register(this);
}

// A copy has an address of its own and must be registered itself; only the magic value is taken
// over.
CLiveObject::CLiveObject(const CLiveObject& other) : magic_(other.magic_) {
    Register(this);
}

CLiveObject::~CLiveObject() {
    LiveObjectRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.objects.erase(this);
}

bool IsValidObject(const CLiveObject* object) {
    if (!object || object == kFreedMemoryPointer) {
        return false;
    }
    LiveObjectRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    // The set is asked first, so GetMagic runs only on a registered object.
    return r.objects.contains(object) && object->GetMagic() == kLiveObjectMagic;
}

void* MemAlloc(size_t size) {
    return std::malloc(size);
}

void MemFree(void* block) {
    // kFreedMemoryPointer is a marker, not a heap block, and must not reach free.
    if (block && block != kFreedMemoryPointer) {
        std::free(block);
    }
}

void OutOfMemoryHandler() {
    platform::ShowMessageBox(
        "Out of memory",
        "There is not enough memory to continue execution.  If you do not have virtual memory "
        "enabled, this could be the problem. Otherwise, you may be low on disk space, or may need "
        "to increase the amount of space allocated for virtual memory.",
        platform::MessageBoxKind::Error);
    EndProcess(1);
}

int32_t RandomBelow(int32_t n) {
    // Gives 0 to n - 1, so 6 yields 0 to 5; testing n first avoids a division by zero.
    return n > 0 ? std::rand() % n : 0;
}
