// Named instance markers: a running program holds one to tell other programs of the user that
// it runs (single-instance checks, the patcher and starter checks, the count of running copies).
// A marker is released when its holder releases it, goes, or the process ends, even by a crash.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class InstanceMarker {
public:
    InstanceMarker() = default;
    ~InstanceMarker();
    InstanceMarker(InstanceMarker&& other) noexcept;
    InstanceMarker& operator=(InstanceMarker&& other) noexcept;
    InstanceMarker(const InstanceMarker&) = delete;
    InstanceMarker& operator=(const InstanceMarker&) = delete;

    // A name is used either with Acquire or with Join, never both. Names are reduced to letters,
    // digits, '-' and '_' (others become '_'), so no name reaches outside the runtime directory.

    // Takes the marker `name` as its only holder; false when some other holder has it.
    bool Acquire(std::string_view name);
    // Takes one free slot of the marker `name`, which up to kMaxHolders holders can hold at once
    // (the running copies of the client count themselves so); false when every slot is taken.
    bool Join(std::string_view name);
    // Gives the marker up; nothing happens when none is held.
    void Release();
    bool IsHeld() const { return fd_ >= 0; }
    // Why the last Acquire or Join failed when no other holder was the cause (the lock file
    // could not be created or locked: an unwritable directory, for one), naming the file;
    // empty when it succeeded or another holder has the marker.
    const std::string& FailureReason() const { return failure_; }

    static constexpr int kMaxHolders = 32;

private:
    // Takes the first free one of the marker's first `slots` slots.
    bool TakeSlots(std::string_view name, int slots);

    int fd_ = -1;
    std::string failure_;
};

// Whether any holder (in this process or another) holds the marker `name`, by Acquire or Join.
// The probe takes nothing itself.
bool IsInstanceHeld(std::string_view name);

// How many holders hold the marker `name` now, this process's own included.
int CountInstanceHolders(std::string_view name);

}  // namespace platform
