// What the hardware survey reads of the machine, from /proc, /sys, the kernel and the processor
// itself. No call opens a device; a value the system does not tell is 0 (or false).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

// The kernel's release numbers ("6.1.0-18-amd64" gives 6, 1, 0).
struct OsVersion {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
};
OsVersion GetOsVersion();

uint64_t GetPhysicalMemoryBytes();
uint32_t GetProcessorCount();

// The four registers of the processor's identification instruction for a leaf; nothing on
// processors without it.
std::optional<std::array<uint32_t, 4>> ReadCpuid(uint32_t leaf);
// The clock the kernel reports for the first processor, in MHz.
uint32_t GetReportedCpuMhz();
// The clock measured against the time-stamp counter over about 100 ms; 0 without one.
uint32_t MeasureCpuMhz();

// The PCI vendor and device ids of the first display adapter.
struct PciIds {
    uint32_t vendor = 0;
    uint32_t device = 0;
};
std::optional<PciIds> GetDisplayAdapterIds();

// Whether the kernel lists an optical drive that can read DVDs.
bool HasDvdDrive();

// UTC minus local time in minutes, as the local time zone is now.
int32_t GetTimeZoneBiasMinutes();

}  // namespace platform
