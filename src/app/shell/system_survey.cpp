/*
 * Gathers facts about the machine into one record, writes them out as text and sends them as a
 * packet. InitSystemSurvey runs RunSystemSurvey and then WriteMetricsFile, and SendSystemInfo
 * later packs the same record; they share g_survey, so the survey has to fill it first. Hardware
 * questions go through CSurveyProbes, which lets a caller replace the answers. A stage number in
 * the user's store follows the survey: above 20 while it runs, 0 once it is through.
 */
#include "app/shell/system_survey.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "app/data/file_manager.h"
#include "app/language/language.h"
#include "app/settings/settings.h"
#include "app/shell/patch_step.h"
#include "app/text/wide_text.h"
#include "net/login/shard_connections.h"
#include "net/login/shard_entry.h"
#include "net/transport/game_connection.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/file.h"
#include "platform/key_value_store.h"
#include "platform/user_dirs.h"

namespace {

// The key names tie this run to values left by earlier ones. Under a changed name the old value
// looks absent, so a survey that once stopped part-way would be tried again, or a new instance id
// would be made.
constexpr const char* kStageKey = "HarvestStage";
constexpr const char* kInstanceKey = "UniqueInstanceId";
constexpr const char* kLastSendKey = "LastHarvestTime";
// Stage numbers must stay above 20, because RunSystemSurvey takes a stored value above 20 as the
// mark of an unfinished survey.
constexpr uint32_t kFirstStage = 21;
// From this stage on the probes run inside RunGuarded. In stages 21 to 25 an exception leaves
// RunSystemSurvey with the stage still stored, so later starts skip the survey.
constexpr uint32_t kFirstGuardedStage = 26;
constexpr uint8_t kRecordVersion = 2;
constexpr uint8_t kClientKind = 2;
constexpr uint8_t kMainEdition = 0x02;
constexpr uint8_t kKorvathEdition = 0x04;
constexpr std::u16string_view kUnknownVideoCard = u"Unknown";
constexpr uint64_t kMb = 1024 * 1024;

// A new survey clears only the record; the time-zone offset is set apart from it, also when
// metrics are off.
struct SurveyState {
    SystemInfoRecord record;
    int32_t timeZoneBiasHours = 0;
};

SurveyState g_survey;

struct DistributionPrefix {
    std::string_view text;
    uint8_t code;
};

// In the order they are tested: a longer name that begins with a shorter one comes first.
constexpr DistributionPrefix kDistributions[] = {
    {"Win32_WQ", 10},      {"Win32_CYP3D", 9},
    {"Win32_CYP2D", 8},    {"Win32_VNX3D_FanEvent", 6},
    {"Win32_VNX3D", 7},    {"Win32_VNX2D_FanEvent", 4},
    {"Win32_VNX2D", 5},    {"Win32_QMKR", 3},
    {"Win32_QM_Amber", 2}, {"Win32_client_555", 1},
};

struct CpuVendor {
    std::string_view text;
    uint8_t code;
};

// CpuVendorCodeOf compares whole strings, so each text has exactly 12 characters and the blank at
// the end of "UMC UMC UMC " counts.
constexpr CpuVendor kCpuVendors[] = {
    {"GenuineIntel", 2}, {"AuthenticAMD", 3}, {"AMD ISBETTER", 3},
    {"CyrixInstead", 4}, {"UMC UMC UMC ", 5}, {"NexGenDriven", 6},
    {"CentaurHauls", 7}, {"RiseRiseRise", 8}, {"GenuineTMx86", 9},
};

// Cuts the text to N - 1 units, so the last unit stays 0: the four-unit language field takes three
// letters. The fill also clears what a longer earlier text left behind.
template <size_t N>
void CopyUnits(std::array<char16_t, N>& field, std::u16string_view text) {
    field.fill(0);
    for (size_t i = 0; i < text.size() && i + 1 < N; ++i) {
        field[i] = text[i];
    }
}

// Returns the text without its zero padding. The view points into the field, so it is valid only
// as long as the record is.
template <size_t N>
std::u16string_view UnitsOf(const std::array<char16_t, N>& field) {
    size_t n = 0;
    while (n < N && field[n] != 0) {
        ++n;
    }
    return {field.data(), n};
}

// The stage goes to disk before the stage runs, so that a crash inside it is remembered.
void WriteStage(uint32_t stage) {
    platform::KeyValueStore::User().SetUInt32(kStageKey, stage);
}

// A probe that throws ends its own stage only.
template <typename Stage>
void RunGuarded(uint32_t stage, Stage&& run) {
    WriteStage(stage);
    // Fields set before the throw keep their values and the caller goes on with the next stage.
    // Only exceptions derived from std::exception are held back here.
    try {
        run();
    } catch (const std::exception&) {
    }
}

// Runs after stage 25, since the memory figure is worked out from the screen size and colour depth
// already in the record.
void SurveyVideo(CSurveyProbes& probes, SystemInfoRecord& r) {
    // There is no DirectDraw here: the stages of its probe are passed, and the adapter list
    // stands in for the display-class keys.
    WriteStage(31);
    WriteStage(32);
    // Declared outside the guarded stages so that it is still 0 when stage 35 throws; stage 39
    // then counts the desktop surface alone.
    uint64_t cardMemory = 0;
    RunGuarded(35, [&] {
        // Set before the adapter is asked, so the name is there even if the probe throws.
        CopyUnits(r.videoCard, kUnknownVideoCard);
        std::optional<platform::PciIds> ids = probes.DisplayAdapterIds();
        // Stages 36 and 37 are written inside the guarded stage 35 to narrow down where a crash
        // happened: 36 means the adapter query returned, 37 that it found an adapter.
        WriteStage(36);
        if (ids) {
            WriteStage(37);
            r.videoVendorId = ids->vendor;
            r.videoDeviceId = ids->device;
        }
        cardMemory = probes.VideoMemoryBytes();
    });
    RunGuarded(39, [&] {
        r.videoMemoryMb =
            RoundVideoMemoryMb(cardMemory, r.screenWidth, r.screenHeight, r.colourDepth);
    });
}

// The format string and the argument list must be changed together, as they are matched by
// position only. The two converted strings are kept in locals because snprintf reads their
// characters through c_str(). Text beyond the buffer would be cut off.
std::string FormatMetrics(const SystemInfoRecord& r) {
    char buffer[4096];
    const std::string video = WideToUtf8(UnitsOf(r.videoCard));
    const std::string language = WideToUtf8(UnitsOf(r.language));
    std::snprintf(buffer, sizeof buffer,
                  "Instance Id: %u\n\n"
                  "OS Version: %u.%u.%u\n\n"
                  "CPU Manufacturer: %d\n"
                  "CPU Family: %u\n"
                  "CPU Model: %u\n"
                  "CPU Clock Speed: %uMHz\n"
                  "CPU Quantity: %d\n\n"
                  "Physical Memory: %uMB\n\n"
                  "Desktop Resolution and Color Depth: %ux%ux%u\n"
                  "DirectX Version: %u.%u\n"
                  "Video Card Description: %s\n"
                  "Video Card Vendor Id: %u\n"
                  "Video Card Device Id: %u\n"
                  "Video Card Memory: %uMB\n\n"
                  "Distribution: %d\n"
                  "Client Running: %d\n"
                  "Clients Installed: %u\n"
                  "Partial Install: %s\n\n"
                  "Language Preference: %s\n\n"
                  "DVD-ROM drive: %s\n",
                  r.instanceId, r.osMajor, r.osMinor, r.osBuild, r.cpuVendor, r.cpuFamily,
                  r.cpuModel, r.cpuClockMhz, r.processors, r.physicalMemoryMb, r.screenWidth,
                  r.screenHeight, r.colourDepth, unsigned{r.directXMajor}, unsigned{r.directXMinor},
                  video.c_str(), r.videoVendorId, r.videoDeviceId, r.videoMemoryMb, r.distribution,
                  r.clientKind, unsigned{r.installedEditions},
                  (r.surveyFlags & kSurveyPartialInstall) ? "yes" : "no", language.c_str(),
                  (r.surveyFlags & kSurveyDvdDrive) ? "yes" : "no");
    return buffer;
}

}  // namespace

platform::OsVersion CSurveyProbes::OsVersion() {
    return platform::GetOsVersion();
}

uint64_t CSurveyProbes::PhysicalMemoryBytes() {
    return platform::GetPhysicalMemoryBytes();
}

bool CSurveyProbes::ScreenSize(int32_t& width, int32_t& height) {
    return platform::GetDesktopSize(width, height);
}

int32_t CSurveyProbes::ColourDepth() {
    return platform::GetDesktopBitsPerPixel();
}

std::string CSurveyProbes::LanguageCode() {
    return GetLanguageCode();
}

bool CSurveyProbes::HasDvdDrive() {
    return platform::HasDvdDrive();
}

std::optional<std::array<uint32_t, 4>> CSurveyProbes::Cpuid(uint32_t leaf) {
    return platform::ReadCpuid(leaf);
}

uint32_t CSurveyProbes::ReportedCpuMhz() {
    return platform::GetReportedCpuMhz();
}

uint32_t CSurveyProbes::MeasuredCpuMhz() {
    return platform::MeasureCpuMhz();
}

uint32_t CSurveyProbes::ProcessorCount() {
    return platform::GetProcessorCount();
}

std::optional<platform::PciIds> CSurveyProbes::DisplayAdapterIds() {
    return platform::GetDisplayAdapterIds();
}

uint64_t CSurveyProbes::VideoMemoryBytes() {
    return 0;
}

// Without a directory from GetExecutablePath no program counts as present, so the survey sets no
// edition bit and flags the starter and the patcher as missing.
bool CSurveyProbes::ProgramExists(std::string_view name) {
    std::optional<std::string> dir = GetExecutablePath("InstCDPath");
    return dir && platform::FileExists(std::filesystem::path(*dir) / name);
}

// Looks only at search path 0; with no search path at all the file counts as absent.
bool CSurveyProbes::DataFileExists(std::string_view name) {
    const FileManager::SearchPathEntry* first = FileManager::GetSearchPath(0);
    return first && FileManager::FileExists(first->path, name).has_value();
}

CSurveyProbes& DefaultSurveyProbes() {
    static CSurveyProbes probes;
    return probes;
}

// Adding step - 1 before the division rounds up, and an exact multiple stays as it is: 4096 MB
// gives 4096, 4097 MB gives 4100, and 0 bytes give 0.
uint32_t RoundPhysicalMemoryMb(uint64_t bytes) {
    const uint64_t step = 4 * kMb;
    return static_cast<uint32_t>((bytes + step - 1) / step * 4);
}

// The desktop surface is width * height * depth / 8 bytes, computed in 64 bits so that the product
// does not overflow. With no card memory, 1920x1080 at 32 bits is 8294400 bytes, just under four 2
// MB steps, so the result is 8; 3840x2160 is about 31.6 MB and gives 32 in 8 MB steps.
uint32_t RoundVideoMemoryMb(uint64_t cardBytes, uint32_t width, uint32_t height, uint32_t depth) {
    const uint64_t bytes = cardBytes + uint64_t{width} * height * depth / 8;
    const uint64_t step = bytes < 16 * kMb ? 2 * kMb : 8 * kMb;
    return static_cast<uint32_t>((bytes + step - 1) / step * step / kMb);
}

uint8_t CpuVendorCodeOf(std::string_view vendor) {
    for (const CpuVendor& known : kCpuVendors) {
        if (known.text == vendor) {
            return known.code;
        }
    }
    return 1;
}

// The outputs are zeroed first, so vendor 0 can only mean that leaf 0 could not be read:
// CpuVendorCodeOf gives at least 1. Family and model stay 0 when leaf 1 is not offered.
void GetCpuVendorCode(CSurveyProbes& probes, uint8_t& vendor, uint32_t& family, uint32_t& model) {
    vendor = 0;
    family = 0;
    model = 0;
    std::optional<std::array<uint32_t, 4>> leaf0 = probes.Cpuid(0);
    if (!leaf0) {
        return;
    }
    char text[12];
    // Leaf 0 spells the vendor in the register order EBX, EDX, ECX, hence the indexes 1, 3, 2 of
    // the EAX, EBX, ECX, EDX array.
    std::memcpy(text, &(*leaf0)[1], 4);
    std::memcpy(text + 4, &(*leaf0)[3], 4);
    std::memcpy(text + 8, &(*leaf0)[2], 4);
    vendor = CpuVendorCodeOf(std::string_view(text, sizeof text));
    if ((*leaf0)[0] >= 1) {
        if (std::optional<std::array<uint32_t, 4>> leaf1 = probes.Cpuid(1)) {
            const uint32_t eax = (*leaf1)[0];
            // The extended bits go above the four base bits. For EAX 0x000306A9 the family is 0
            // and 6, so 6, and the model is 3 and 10, so 0x3A or 58.
            family = (((eax >> 20) & 0xFF) << 4) | ((eax >> 8) & 0xF);
            model = (((eax >> 16) & 0xF) << 4) | ((eax >> 4) & 0xF);
        }
    }
}

// A reported clock of 0 counts as unknown; only then is the clock measured, and only if the caller
// allows it.
uint32_t GetCpuClockMHz(CSurveyProbes& probes, bool timingAllowed) {
    if (uint32_t reported = probes.ReportedCpuMhz()) {
        return reported;
    }
    return timingAllowed ? probes.MeasuredCpuMhz() : 0;
}

uint8_t GetDistributionCode() {
    std::optional<std::vector<uint8_t>> bytes = FileManager::ReadWholeFile(kVersionListName);
    if (!bytes) {
        return 0;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        // When no line end is left, end is npos and the minimum makes it 255, which substr cuts to
        // the text's own length. A "\r\n" pair yields an extra empty line, which matches no
        // prefix.
        std::string_view line = text.substr(0, std::min<size_t>(end, 255));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        for (const DistributionPrefix& prefix : kDistributions) {
            if (line.starts_with(prefix.text)) {
                return prefix.code;
            }
        }
    }
    return 0;
}

// Fills the record stage by stage and stores 0 at the end, so the next start surveys again. The
// order matters: the video stages use the screen size, and the clock stage uses the processor
// family.
void RunSystemSurvey(CSurveyProbes& probes) {
    SystemInfoRecord& r = g_survey.record;
    r = {};
    platform::KeyValueStore store = platform::KeyValueStore::User();
    // A leftover stage, say 29, becomes the instance id of an otherwise zero record. It is not
    // cleared here, so each later start ends at this point too.
    if (std::optional<uint32_t> stage = store.GetUInt32(kStageKey); stage && *stage > 20) {
        r.instanceId = *stage;
        return;
    }
    WriteStage(kFirstStage);
    WriteStage(22);
    // The wall clock of the first survey becomes the id and is stored, so later surveys on the
    // same store report the same number.
    std::optional<uint32_t> instance = store.GetUInt32(kInstanceKey);
    if (!instance) {
        instance = static_cast<uint32_t>(platform::GetWallSeconds());
        store.SetUInt32(kInstanceKey, *instance);
    }
    r.instanceId = *instance;

    WriteStage(23);
    platform::OsVersion os = probes.OsVersion();
    r.osMajor = os.major;
    r.osMinor = os.minor;
    r.osBuild = os.build;
    WriteStage(24);
    r.physicalMemoryMb = RoundPhysicalMemoryMb(probes.PhysicalMemoryBytes());
    WriteStage(25);
    int32_t width = 0, height = 0;
    if (probes.ScreenSize(width, height)) {
        r.screenWidth = static_cast<uint32_t>(width);
        r.screenHeight = static_cast<uint32_t>(height);
    }
    // A negative depth is raised to 0 first, as the cast would turn it into a huge unsigned
    // number.
    r.colourDepth = static_cast<uint32_t>(std::max(0, probes.ColourDepth()));
    // This system has no DirectX: its version stays 0.0.
    RunGuarded(kFirstGuardedStage, [] {});
    RunGuarded(27, [&] {
        std::u16string code;
        // Keeps at most three letters in lower case, so "ENU" becomes "enu". The cast to unsigned
        // char is needed because tolower is undefined for negative values.
        for (char c : probes.LanguageCode().substr(0, 3)) {
            code += static_cast<char16_t>(std::tolower(static_cast<unsigned char>(c)));
        }
        CopyUnits(r.language, code);
    });
    RunGuarded(28, [&] {
        if (probes.HasDvdDrive()) {
            r.surveyFlags |= kSurveyDvdDrive;
        }
    });
    RunGuarded(29, [&] {
        GetCpuVendorCode(probes, r.cpuVendor, r.cpuFamily, r.cpuModel);
        // Without the identification instruction the processor is recorded as an unknown vendor of
        // family 5, which also lets the clock be measured below, as that needs a family above 4.
        if (r.cpuVendor == 0) {
            r.cpuVendor = 1;
            r.cpuFamily = 5;
            r.cpuModel = 0;
        }
        r.cpuClockMhz = GetCpuClockMHz(probes, r.cpuFamily > 4);
        // Capped before the cast: 256 processors would otherwise wrap to 0 in the byte.
        r.processors = static_cast<uint8_t>(std::min<uint32_t>(probes.ProcessorCount(), 255));
    });
    RunGuarded(30, [&] {
        r.distribution = GetDistributionCode();
        r.clientKind = kClientKind;
        if (probes.ProgramExists(kClientProgramName)) {
            r.installedEditions |= kMainEdition;
        }
        if (probes.ProgramExists("qmkr")) {
            r.installedEditions |= kKorvathEdition;
        }
        if (!probes.DataFileExists("map0.mul")) {
            r.surveyFlags |= kSurveyPartialInstall;
        }
        if (!probes.ProgramExists(kStarterProgramName)) {
            r.surveyFlags |= kSurveyStarterMissing;
        }
        if (!probes.ProgramExists(kPatcherProgramName)) {
            r.surveyFlags |= kSurveyPatcherMissing;
        }
    });
    SurveyVideo(probes, r);
    // Marks the survey as finished. Work added after this line would not be remembered if it
    // crashed.
    WriteStage(0);
}

// After a skipped survey the file shows the stored stage as its Instance Id and zeros for the
// other numbers.
void WriteMetricsFile() {
    const std::string text = FormatMetrics(g_survey.record);
    platform::ReplaceFileAtomically(
        platform::UserConfigDir() / "metrics.txt",
        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void InitSystemSurvey(CSurveyProbes& probes) {
    // Integer division drops the minutes towards zero: a bias of -330 minutes gives -5 hours.
    g_survey.timeZoneBiasHours = platform::GetTimeZoneBiasMinutes() / 60;
    if (g_CollectMetrics) {
        RunSystemSurvey(probes);
        WriteMetricsFile();
    }
}

void ResetSystemSurvey() {
    g_survey = {};
}

const SystemInfoRecord& GetSystemInfoRecord() {
    return g_survey.record;
}

int32_t GetTimeZoneBiasHours() {
    return g_survey.timeZoneBiasHours;
}

bool TestSystemInfoFlag(uint8_t mask) {
    return (g_survey.record.surveyFlags & mask) != 0;
}

// The order of the writes is the packet's layout and does not follow from the struct. With one
// byte for the id and two for each text unit the fields take 204 bytes; the 64 reserved ones make
// the 268 of kSystemInfoPacketLength. Both texts are written at full width, padding included, to
// keep later fields in place.
PacketWriter BuildSystemInfoRecord(std::span<uint8_t> buffer) {
    const SystemInfoRecord& r = g_survey.record;
    PacketWriter w = PacketBegin(buffer, kSystemInfoPacketId);
    PacketWriteByte(w, kRecordVersion);
    PacketWriteLong(w, r.instanceId);
    PacketWriteLong(w, r.osMajor);
    PacketWriteLong(w, r.osMinor);
    PacketWriteLong(w, r.osBuild);
    PacketWriteByte(w, r.cpuVendor);
    PacketWriteLong(w, r.cpuFamily);
    PacketWriteLong(w, r.cpuModel);
    PacketWriteLong(w, r.cpuClockMhz);
    PacketWriteByte(w, r.processors);
    PacketWriteLong(w, r.physicalMemoryMb);
    PacketWriteLong(w, r.screenWidth);
    PacketWriteLong(w, r.screenHeight);
    PacketWriteLong(w, r.colourDepth);
    PacketWriteShort(w, r.directXMajor);
    PacketWriteShort(w, r.directXMinor);
    PacketWriteUnicode(w, std::u16string_view(r.videoCard.data(), r.videoCard.size()));
    PacketWriteLong(w, r.videoVendorId);
    PacketWriteLong(w, r.videoDeviceId);
    PacketWriteLong(w, r.videoMemoryMb);
    PacketWriteByte(w, r.distribution);
    PacketWriteByte(w, r.clientKind);
    PacketWriteByte(w, r.installedEditions);
    PacketWriteByte(w, r.surveyFlags);
    PacketWriteUnicode(w, std::u16string_view(r.language.data(), r.language.size()));
    // The 64 reserved bytes stay as PacketBegin zeroed them.
    return w;
}

void SendSystemInfo() {
    if (!g_CollectMetrics) {
        return;
    }
    platform::KeyValueStore store = platform::KeyValueStore::User();
    const int64_t now = platform::GetWallSeconds();
    std::optional<uint32_t> last = store.GetUInt32(kLastSendKey);
    // The stored time is widened to 64 bits so that adding the interval cannot wrap. With a last
    // send at 1000, a call at 4599 returns and one at 4600 sends.
    if (last && now < int64_t{*last} + kSystemInfoSendInterval) {
        return;
    }
    uint8_t buffer[kSystemInfoPacketLength];
    PacketWriter w = BuildSystemInfoRecord(buffer);
    // Leaves before the time is stored, so a packet that could not be built does not use up the
    // hour.
    if (!w.Ok()) {
        return;
    }
    CShardEntry* shard = GetCurrentShardEntry();
    if (shard && shard->connection) {
        shard->connection->SendPacket(w.Packet());
    } else {
        SendPacket(w.Packet());
    }
    store.SetUInt32(kLastSendKey, static_cast<uint32_t>(now));
}
