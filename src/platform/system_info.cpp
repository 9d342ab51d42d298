/*
 * Answers separate questions about the machine, with no state kept between calls. The answers come
 * from system calls, from text files under /proc and /sys, and from processor instructions where
 * the build targets x86. A source that cannot be read leads to zeros, false or an empty optional,
 * so callers need no error handling beyond checking for those.
 */
#include "platform/system_info.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
// Guards both the identification instruction and the time-stamp counter; builds for other
// processors take the fallback branches.
#define QM_HAS_CPUID 1
#endif

namespace platform {
namespace {

// Base 16 accepts an optional 0x prefix, so a file holding "0x1234" gives 4660. An unreadable or
// empty file, or text without leading hex digits, gives nothing.
std::optional<uint32_t> ReadHexFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string text;
    if (!(file >> text)) {
        return std::nullopt;
    }
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str(), &end, 16);
    if (end == text.c_str()) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

}  // namespace

OsVersion GetOsVersion() {
    utsname name{};
    OsVersion version;
    if (::uname(&name) == 0) {
        unsigned major = 0, minor = 0, build = 0;
        // Numbers that the release string lacks stay 0: "6.1-rc3" gives 6, 1, 0.
        std::sscanf(name.release, "%u.%u.%u", &major, &minor, &build);
        version = {major, minor, build};
    }
    return version;
}

uint64_t GetPhysicalMemoryBytes() {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0) {
        return 0;
    }
    // The kernel counts memory in units of mem_unit bytes; widening before the multiplication
    // keeps large totals from overflowing where long is 32 bits.
    return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

uint32_t GetProcessorCount() {
    long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<uint32_t>(count) : 0;
}

std::optional<std::array<uint32_t, 4>> ReadCpuid(uint32_t leaf) {
#ifdef QM_HAS_CPUID
    unsigned a = 0, b = 0, c = 0, d = 0;
    // The top bit of the leaf selects the basic or the extended range, and each has its own
    // highest leaf. Leaf 0x80000004 is therefore checked against the limit reported for
    // 0x80000000. Without this check an unsupported leaf could return data that does not belong to
    // it.
    if (static_cast<uint32_t>(__get_cpuid_max(leaf & 0x80000000u, nullptr)) < leaf) {
        return std::nullopt;
    }
    __cpuid(leaf, a, b, c, d);
    return std::array<uint32_t, 4>{a, b, c, d};
#else
    (void)leaf;
    return std::nullopt;
#endif
}

uint32_t GetReportedCpuMhz() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("cpu MHz", 0) == 0) {
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                // Adding 0.5 rounds to the nearest whole number: 2399.996 becomes 2400.
                return static_cast<uint32_t>(std::strtod(line.c_str() + colon + 1, nullptr) + 0.5);
            }
        }
    }
    return 0;
}

uint32_t MeasureCpuMhz() {
#ifdef QM_HAS_CPUID
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    uint64_t ticks = __rdtsc();
    // Blocks the caller for at least this long. The sleep may overrun, so the division below uses
    // the time that really passed.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    uint64_t elapsedTicks = __rdtsc() - ticks;
    auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    // Ticks per microsecond are MHz: 240000000 ticks over 100000 microseconds give 2400.
    return micros > 0 ? static_cast<uint32_t>(elapsedTicks / static_cast<uint64_t>(micros)) : 0;
#else
    return 0;
#endif
}

std::optional<PciIds> GetDisplayAdapterIds() {
    std::error_code error;
    const std::filesystem::path drm = "/sys/class/drm";
    // Card numbers may have gaps or start above 0, so a missing card is skipped rather than ending
    // the search. A card without both id files is passed over too.
    for (int card = 0; card < 10; ++card) {
        std::filesystem::path device = drm / ("card" + std::to_string(card)) / "device";
        if (!std::filesystem::exists(device, error)) {
            continue;
        }
        std::optional<uint32_t> vendor = ReadHexFile(device / "vendor");
        std::optional<uint32_t> id = ReadHexFile(device / "device");
        if (vendor && id) {
            return PciIds{*vendor, *id};
        }
    }
    return std::nullopt;
}

bool HasDvdDrive() {
    std::ifstream info("/proc/sys/dev/cdrom/info");
    std::string line;
    while (std::getline(info, line)) {
        if (line.rfind("Can read DVD:", 0) == 0) {
            // The line has a column for each drive, 1 when it can read DVDs, so a single 1 is
            // enough.
            return line.find('1') != std::string::npos;
        }
    }
    return false;
}

int32_t GetTimeZoneBiasMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local)) {
        return 0;
    }
    // tm_gmtoff is seconds east of UTC, daylight saving included, hence the minus sign: two hours
    // east is 7200 and gives -120.
    return static_cast<int32_t>(-local.tm_gmtoff / 60);
}

}  // namespace platform
