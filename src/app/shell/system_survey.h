// The hardware survey: once per machine (unless the setting "CollectMetrics" is off) the client
// records its operating system, processor, memory, screen, video card, installed editions,
// language and DVD drive into a SystemInfoRecord, writes them to "metrics.txt", and sends them
// to the login server as packet 0xD9 at most once an hour. The survey writes its stage to the
// user's value store before each stage, so a survey that brings the process down is never run
// again on that machine: its stage is reported in its place. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/transport/packet_codec.h"
#include "platform/system_info.h"

struct SystemInfoRecord {
    uint32_t instanceId = 0;
    uint32_t osMajor = 0;
    uint32_t osMinor = 0;
    uint32_t osBuild = 0;
    uint8_t cpuVendor = 0;
    uint32_t cpuFamily = 0;
    uint32_t cpuModel = 0;
    uint32_t cpuClockMhz = 0;
    uint8_t processors = 0;
    uint32_t physicalMemoryMb = 0;
    uint32_t screenWidth = 0;
    uint32_t screenHeight = 0;
    uint32_t colourDepth = 0;
    uint16_t directXMajor = 0;
    uint16_t directXMinor = 0;
    std::array<char16_t, 64> videoCard{};
    uint32_t videoVendorId = 0;
    uint32_t videoDeviceId = 0;
    uint32_t videoMemoryMb = 0;
    uint8_t distribution = 0;
    uint8_t clientKind = 0;
    uint8_t installedEditions = 0;
    uint8_t surveyFlags = 0;
    std::array<char16_t, 4> language{};

    // Field by field: the padding between the fields holds nothing.
    bool operator==(const SystemInfoRecord&) const = default;
};

inline constexpr uint8_t kSurveyPartialInstall = 0x01;
inline constexpr uint8_t kSurveyStarterMissing = 0x02;
inline constexpr uint8_t kSurveyPatcherMissing = 0x04;
inline constexpr uint8_t kSurveyPatchLibraryMissing = 0x08;
inline constexpr uint8_t kSurveyDvdDrive = 0x10;

inline constexpr uint8_t kSystemInfoPacketId = 0xD9;
inline constexpr size_t kSystemInfoPacketLength = 268;
inline constexpr int64_t kSystemInfoSendInterval = 3600;

// What the survey asks of the machine. Tests give fixed answers.
class CSurveyProbes {
public:
    virtual ~CSurveyProbes() = default;
    virtual platform::OsVersion OsVersion();
    virtual uint64_t PhysicalMemoryBytes();
    virtual bool ScreenSize(int32_t& width, int32_t& height);
    virtual int32_t ColourDepth();
    virtual std::string LanguageCode();
    virtual bool HasDvdDrive();
    virtual std::optional<std::array<uint32_t, 4>> Cpuid(uint32_t leaf);
    virtual uint32_t ReportedCpuMhz();
    virtual uint32_t MeasuredCpuMhz();
    virtual uint32_t ProcessorCount();
    virtual std::optional<platform::PciIds> DisplayAdapterIds();
    // The video card's own memory in bytes; this system cannot tell, so 0.
    virtual uint64_t VideoMemoryBytes();
    // Whether a program of the client's installation sits beside the client.
    virtual bool ProgramExists(std::string_view name);
    // Whether the data file is in the first search directory.
    virtual bool DataFileExists(std::string_view name);
};
CSurveyProbes& DefaultSurveyProbes();

// Start-up: the time-zone offset, then (with "CollectMetrics") the survey and "metrics.txt".
void InitSystemSurvey(CSurveyProbes& probes = DefaultSurveyProbes());
// Zeroes the record and the offset again (tests).
void ResetSystemSurvey();
void RunSystemSurvey(CSurveyProbes& probes = DefaultSurveyProbes());
void WriteMetricsFile();
const SystemInfoRecord& GetSystemInfoRecord();

// UTC minus local time in whole hours, as start-up found it.
int32_t GetTimeZoneBiasHours();
bool TestSystemInfoFlag(uint8_t mask);

// Packet 0xD9 of the record into the buffer.
PacketWriter BuildSystemInfoRecord(std::span<uint8_t> buffer);
// When the login server's list of game servers arrives: packet 0xD9 goes out when none went in
// the last hour (on the current shard's connection when there is one), and the time is kept.
void SendSystemInfo();

// The edition code of the first line of "verinfo" that starts with a known prefix; 0 for none.
uint8_t GetDistributionCode();
// The processor vendor's code of a 12-character identification string; 1 when unknown.
uint8_t CpuVendorCodeOf(std::string_view vendor);
// Vendor code, family and model from the identification instruction; vendor 0 when it is
// missing.
void GetCpuVendorCode(CSurveyProbes& probes, uint8_t& vendor, uint32_t& family, uint32_t& model);
uint32_t GetCpuClockMHz(CSurveyProbes& probes, bool timingAllowed);

// Memory in MB rounded up to a multiple of 4; video memory with the desktop surface, rounded up
// to 2 MB steps below 16 MB and to 8 MB steps from there.
uint32_t RoundPhysicalMemoryMb(uint64_t bytes);
uint32_t RoundVideoMemoryMb(uint64_t cardBytes, uint32_t width, uint32_t height, uint32_t depth);
