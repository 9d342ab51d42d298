/*
 * Runs the system survey against fixed probe answers and checks what it leaves behind: the record,
 * the 0xD9 packet bytes, the metrics text and the values in the key-value store. InitSystemSurvey
 * fills the record from the probes and from verinfo, and the build, read and send calls then work
 * from that record. The survey state, FileManager and g_CollectMetrics outlive a single test, so
 * the fixture resets them around each one. The rounding and table tests at the end call their
 * functions directly, without the fixture.
 */
#include "app/shell/system_survey.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/data/file_manager.h"
#include "app/settings/settings.h"
#include "platform/key_value_store.h"
#include "platform/user_dirs.h"
#include "testkit/byte_writer.h"
#include "testkit/manual_clock.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"

namespace {

// Wall-clock seconds handed to the manual clock; the value fits the 32-bit fields it is later
// compared with.
constexpr int64_t kNow = 1'700'000'000;

// Fixed answers for every question the survey asks of the machine.
class FakeProbes : public CSurveyProbes {
public:
    platform::OsVersion OsVersion() override { return {6, 1, 27}; }
    uint64_t PhysicalMemoryBytes() override { return memory; }
    bool ScreenSize(int32_t& w, int32_t& h) override {
        w = 1024;
        h = 768;
        return true;
    }
    int32_t ColourDepth() override { return 32; }
    std::string LanguageCode() override { return "DEU"; }
    bool HasDvdDrive() override { return true; }
    std::optional<std::array<uint32_t, 4>> Cpuid(uint32_t leaf) override {
        if (leaf == 0) {
            std::array<uint32_t, 4> r{0x16, 0, 0, 0};
            // CPUID leaf 0 returns the vendor text in the order EBX, EDX, ECX, while the array is
            // ordered EAX, EBX, ECX, EDX. "Genu" therefore goes to index 1, "ineI" to index 3 and
            // "ntel" to index 2. The vendor string must have at least 12 characters.
            std::memcpy(&r[1], vendor, 4);
            std::memcpy(&r[3], vendor + 4, 4);
            std::memcpy(&r[2], vendor + 8, 4);
            return r;
        }
        if (leaf == 1) {
            if (throwOnLeaf1) {
                throw std::runtime_error("probe fault");
            }
            // Decodes to family 6 (bits 8 to 11) and model 0x9E, made of extended model 9 and
            // model 0xE; the packet test expects both.
            return std::array<uint32_t, 4>{0x000906EA, 0, 0, 0};
        }
        return std::nullopt;
    }
    uint32_t ReportedCpuMhz() override { return 2600; }
    // Kept far from the reported 2600 so that a record holding the measured speed would stand out.
    uint32_t MeasuredCpuMhz() override { return 1; }
    uint32_t ProcessorCount() override { return 8; }
    std::optional<platform::PciIds> DisplayAdapterIds() override {
        return platform::PciIds{0x8086, 0x3E92};
    }
    uint64_t VideoMemoryBytes() override { return 64ull << 20; }
    // Any other program counts as absent, which is how the expected packet comes to carry
    // kSurveyStarterMissing.
    bool ProgramExists(std::string_view name) override { return name == "qm" || name == "qmpatch"; }
    bool DataFileExists(std::string_view name) override { return name == "map0.mul"; }

    uint64_t memory = 3ull << 30;
    const char* vendor = "GenuineIntel";
    // Has to be set before InitSystemSurvey, since the probes are asked during that call.
    bool throwOnLeaf1 = false;
};

class SystemSurveyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemSurvey();
        FileManager::Shutdown();
        // Both names begin with Win32_VNX3D, and the FanEvent one is expected to decide the
        // distribution, code 6.
        data.WriteText("verinfo", "map 3\nWin32_VNX3D_FanEvent 12\nWin32_VNX3D 1\n");
        // Named because argv keeps a pointer into this string until Init returns.
        std::string base = data.Path().string();
        const char* argv[] = {"qm", "-r", base.c_str()};
        FileManager::Init(3, argv);
    }
    // Runs before the fixture's members are destroyed, so FileManager shuts down while its
    // temporary directory still exists.
    void TearDown() override {
        FileManager::Shutdown();
        ResetSystemSurvey();
        // One test clears this global; without the reset, later tests would survey nothing.
        g_CollectMetrics = 1;
    }

    platform::KeyValueStore Store() { return platform::KeyValueStore::User(); }
    // Reads the whole file with its line ends; a file that can't be opened gives an empty string.
    std::string Metrics() {
        std::ifstream file(platform::UserConfigDir() / "metrics.txt");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    testkit::TempUserDirs user;
    testkit::TempDir data;
    testkit::ManualClock clock{0, kNow};
    FakeProbes probes;
};

// Builds a fixed-width text field of little-endian units, unlike the big-endian numbers around it.
// Short text is padded with zeros, so "deu" in 4 units is 64 00 65 00 75 00 00 00; longer text is
// cut without a terminator.
std::vector<uint8_t> Utf16Field(std::u16string_view text, size_t units) {
    testkit::ByteWriter w;
    for (size_t i = 0; i < units; ++i) {
        w.U16LE(i < text.size() ? text[i] : 0);
    }
    return w.Take();
}

TEST_F(SystemSurveyTest, PacketD9IsByteExact) {
    InitSystemSurvey(probes);
    // The spare 16 bytes let an overlong packet show up as a difference in the comparison rather
    // than run out of room.
    uint8_t buffer[kSystemInfoPacketLength + 16];
    PacketWriter packet = BuildSystemInfoRecord(buffer);
    ASSERT_TRUE(packet.Ok());

    testkit::ByteWriter golden;
    golden.U8(0xD9).U8(2).U32BE(kNow).U32BE(6).U32BE(1).U32BE(27);
    golden.U8(2).U32BE(6).U32BE(0x9E).U32BE(2600).U8(8);
    golden.U32BE(3072).U32BE(1024).U32BE(768).U32BE(32).U16BE(0).U16BE(0);
    golden.Bytes(Utf16Field(u"Unknown", 64));
    golden.U32BE(0x8086).U32BE(0x3E92).U32BE(72);
    golden.U8(6).U8(2).U8(0x02).U8(kSurveyStarterMissing | kSurveyDvdDrive);
    // The probe answers "DEU"; the record holds it in lower case.
    golden.Bytes(Utf16Field(u"deu", 4));
    golden.Zeros(64);
    ASSERT_EQ(golden.Size(), kSystemInfoPacketLength);
    std::vector<uint8_t> bytes(packet.Packet().begin(), packet.Packet().end());
    EXPECT_EQ(bytes, golden.Data()) << "the layout of packet 0xD9 changed";
    // The fields before it take 2 + 16 + 14 + 20 = 52 bytes.
    EXPECT_EQ(bytes[52], 'U') << "the video card text starts at offset 52";
    // 52 plus 128 bytes of card text, three 32-bit values and four single bytes gives 196.
    EXPECT_EQ(bytes[196], 'd') << "the language starts at offset 196";

    EXPECT_EQ(Store().GetUInt32("HarvestStage"), 0u) << "a finished survey leaves stage 0";
    EXPECT_TRUE(TestSystemInfoFlag(kSurveyDvdDrive));
    EXPECT_FALSE(TestSystemInfoFlag(kSurveyPartialInstall));
}

TEST_F(SystemSurveyTest, AnInterruptedSurveyIsReportedByItsStageOnly) {
    // A stage other than 0 at the start means an earlier run did not finish. The survey is then
    // skipped, and the stage takes the place of the instance id, even though 99 is stored.
    Store().SetUInt32("HarvestStage", 27);
    Store().SetUInt32("UniqueInstanceId", 99);
    InitSystemSurvey(probes);
    SystemInfoRecord expected;
    expected.instanceId = 27;
    const SystemInfoRecord& r = GetSystemInfoRecord();
    EXPECT_TRUE(r == expected) << "every other field stays zero";
    EXPECT_EQ(Store().GetUInt32("HarvestStage"), 27u) << "the stage stays for later runs";
    // The compared prefix is exactly 17 characters; text that follows it is not checked here.
    EXPECT_EQ(Metrics().substr(0, 17), "Instance Id: 27\n\n");
}

TEST_F(SystemSurveyTest, TheMetricsFileListsTheRecordInText) {
    InitSystemSurvey(probes);
    const std::string metrics = Metrics();
    for (const char* line :
         {"OS Version: 6.1.27\n", "CPU Manufacturer: 2\n", "CPU Clock Speed: 2600MHz\n",
          "Physical Memory: 3072MB\n", "Desktop Resolution and Color Depth: 1024x768x32\n",
          "Video Card Description: Unknown\n", "Video Card Memory: 72MB\n", "Distribution: 6\n",
          "Partial Install: no\n", "Language Preference: deu\n", "DVD-ROM drive: yes\n"}) {
        EXPECT_NE(metrics.find(line), std::string::npos) << line;
    }
}

TEST_F(SystemSurveyTest, AFaultingProbeEndsOnlyItsStage) {
    // Leaf 0 has already supplied the vendor when leaf 1 throws, so the record is left partly
    // filled. The exception must not leave InitSystemSurvey, and the run still counts as finished.
    probes.throwOnLeaf1 = true;
    InitSystemSurvey(probes);
    const SystemInfoRecord& r = GetSystemInfoRecord();
    EXPECT_EQ(r.cpuVendor, 2) << "set before the fault";
    EXPECT_EQ(r.cpuClockMhz, 0u) << "the rest of the stage is lost";
    EXPECT_EQ(r.distribution, 6) << "the next stage still runs";
    EXPECT_EQ(Store().GetUInt32("HarvestStage"), 0u);
}

TEST_F(SystemSurveyTest, NothingIsSurveyedOrSentWithoutCollectMetrics) {
    g_CollectMetrics = 0;
    InitSystemSurvey(probes);
    EXPECT_EQ(GetSystemInfoRecord().instanceId, 0u);
    EXPECT_FALSE(Store().GetUInt32("HarvestStage"));
    // LastHarvestTime staying unset is the sign that nothing was sent.
    SendSystemInfo();
    EXPECT_FALSE(Store().GetUInt32("LastHarvestTime"));
}

TEST_F(SystemSurveyTest, ThePacketGoesAtMostOnceAnHour) {
    InitSystemSurvey(probes);
    Store().SetUInt32("LastHarvestTime", static_cast<uint32_t>(kNow - 3599));
    SendSystemInfo();
    EXPECT_EQ(Store().GetUInt32("LastHarvestTime"), kNow - 3599) << "3599 s ago: not sent";
    // The clock advances in milliseconds, so this is one second. The age of the last send becomes
    // 3600 s, which is the first value that allows sending again.
    clock.Advance(1000);
    SendSystemInfo();
    EXPECT_EQ(Store().GetUInt32("LastHarvestTime"), kNow + 1) << "3600 s ago: sent";
}

TEST(SurveyRounding, MemoryAndVideoMemory) {
    EXPECT_EQ(RoundPhysicalMemoryMb(3ull << 30), 3072u);
    EXPECT_EQ(RoundPhysicalMemoryMb(130ull << 20), 132u);
    // A single byte above 128 MB already moves the result up to the next step, 132.
    EXPECT_EQ(RoundPhysicalMemoryMb((128ull << 20) + 1), 132u);
    EXPECT_EQ(RoundPhysicalMemoryMb(0), 0u);
    // The screen's own memory counts too: 1024 x 768 x 4 bytes is 3 MB, and 64 + 3 = 67 rounds up
    // to 72, a multiple of 8.
    EXPECT_EQ(RoundVideoMemoryMb(64ull << 20, 1024, 768, 32), 72u);
    EXPECT_EQ(RoundVideoMemoryMb(0, 640, 480, 16), 2u) << "below 16 MB in 2 MB steps";
    EXPECT_EQ(RoundVideoMemoryMb(15ull << 20, 0, 0, 0), 16u);
    EXPECT_EQ(RoundVideoMemoryMb(16ull << 20, 0, 0, 0), 16u);
    // Above 16 MB the step is 8 MB, so one extra byte gives 24.
    EXPECT_EQ(RoundVideoMemoryMb((16ull << 20) + 1, 0, 0, 0), 24u);
}

TEST(SurveyTables, CpuVendorStrings) {
    struct Case {
        const char* text;
        uint8_t code;
    };
    // The match is exact and case-sensitive; a string outside the table gives 1, as the last two
    // cases show.
    for (Case c : {Case{"GenuineIntel", 2}, Case{"AuthenticAMD", 3}, Case{"AMD ISBETTER", 3},
                   Case{"CyrixInstead", 4}, Case{"UMC UMC UMC ", 5}, Case{"NexGenDriven", 6},
                   Case{"CentaurHauls", 7}, Case{"RiseRiseRise", 8}, Case{"GenuineTMx86", 9},
                   Case{"HygonGenuine", 1}, Case{"genuineintel", 1}}) {
        EXPECT_EQ(CpuVendorCodeOf(c.text), c.code) << c.text;
    }
}

TEST(SurveyTables, DistributionPrefixesAreTestedInOrder) {
    testkit::TempDir data;
    struct Case {
        const char* verinfo;
        uint8_t code;
    };
    // The longer FanEvent prefix has to be tried before Win32_VNX3D, which would match it as well
    // and give 7 instead of 6. The other cases cover trailing characters, a match on a later line,
    // CRLF line ends, a missing final newline and wrong case.
    for (Case c : {Case{"Win32_VNX3D_FanEvent 1\n", 6}, Case{"Win32_VNX3D 1\n", 7},
                   Case{"Win32_VNX2D_FanEventX\n", 4}, Case{"map 1\r\nWin32_WQ 2\r\n", 10},
                   Case{"Win32_QM_Amber", 2}, Case{"Win32_client_555 5\n", 1},
                   Case{"win32_wq 1\n", 0}, Case{"map 1\n", 0}}) {
        // Drops the previous case's state before verinfo is replaced and loaded again.
        FileManager::Shutdown();
        data.WriteText("verinfo", c.verinfo);
        std::string base = data.Path().string();
        const char* argv[] = {"qm", "-r", base.c_str()};
        FileManager::Init(3, argv);
        EXPECT_EQ(GetDistributionCode(), c.code) << c.verinfo;
    }
    FileManager::Shutdown();
    EXPECT_EQ(GetDistributionCode(), 0) << "no verinfo";
    FileManager::Shutdown();
}

}  // namespace
