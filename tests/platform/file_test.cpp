/*
 * Exercises path lookup, atomic replacement, the file handle and the memory mapping on real files,
 * mostly in a temporary directory that each test creates for itself. The lookup and handle tests
 * pin the results callers branch on, such as no path for a name that leaves the directory, or -1
 * for a refused seek. The mapping tests also read the kernel's own list of mappings to see which
 * access advice is in force, and compare a batch open with opening the same paths singly.
 */
#include "platform/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/mapped_file.h"
#include "testkit/temp_dir.h"

namespace {

std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

TEST(File, ResolvesExactSpellingFirstThenAnyCase) {
    testkit::TempDir dir;
    dir.WriteText("Map0.mul", "a");
    dir.WriteText("Data/Sub/Equipconv.def", "b");
    struct Case {
        const char* name;
        const char* expected;  // relative to the directory, or nullptr for no match
    } cases[] = {
        {"Map0.mul", "Map0.mul"},
        {"map0.MUL", "Map0.mul"},
        {"data/sub/EQUIPCONV.DEF", "Data/Sub/Equipconv.def"},
        {"missing.mul", nullptr},
        {"../Map0.mul", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        auto found = platform::ResolveNoCase(dir.Path(), c.name);
        if (!c.expected) {
            EXPECT_FALSE(found) << c.name;
        } else {
            ASSERT_TRUE(found) << c.name;
            EXPECT_EQ(*found, dir.Path() / c.expected) << c.name;
        }
    }
    // A name that differs only in case gives the path of the existing file, so a write replaces
    // that file and does not create a second one beside it. A name with no match keeps the
    // spelling it was given.
    EXPECT_EQ(platform::PathForWrite(dir.Path(), "MAP0.mul"), dir.Path() / "Map0.mul");
    EXPECT_EQ(platform::PathForWrite(dir.Path(), "New.cfg"), dir.Path() / "New.cfg");
    // The second name begins in a folder that exists and still climbs out, so looking only at the
    // first component would not be enough.
    for (const char* outside : {"../New.cfg", "Data/../../New.cfg", "/tmp/New.cfg", ""})
        EXPECT_FALSE(platform::PathForWrite(dir.Path(), outside)) << outside;
}

TEST(File, AtomicReplaceLeavesOnlyTheNewContents) {
    testkit::TempDir dir;
    auto path = dir.WriteText("qm.cfg", "old contents");
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, AsBytes("new")));
    auto bytes = platform::ReadWholeFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "new");
    EXPECT_FALSE(platform::FileExists(dir.Path() / "qm.cfg.tmp"));
    // A target inside a missing folder fails and leaves nothing behind.
    EXPECT_FALSE(platform::ReplaceFileAtomically(dir.Path() / "no/such/file", AsBytes("x")));
}

TEST(File, HandleCountsReadsWritesAndSeeks) {
    testkit::TempDir dir;
    platform::File f;
    ASSERT_TRUE(f.Open(dir.Path() / "f.bin", platform::OpenMode::CreateTruncate));
    EXPECT_EQ(f.Write("abcdef", 6), 6);
    EXPECT_EQ(f.Seek(2), 2);
    // Zero filling matters for the string comparison below: the read stores four bytes, and the
    // zero at buf[4] ends the string.
    char buf[8] = {};
    // Six bytes were written and the position is 2, so a request for 8 returns the 6 - 2 = 4 that
    // remain. A short count at the end is not an error.
    EXPECT_EQ(f.Read(buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "cdef");
    EXPECT_EQ(f.Size(), 6);
    EXPECT_EQ(f.Seek(-1), -1);
    f.Close();
    EXPECT_EQ(f.Read(buf, 1), -1);
    EXPECT_FALSE(f.Open(dir.Path() / "absent", platform::OpenMode::Read));
    // Linux lets a directory be opened read-only, so this refusal does not come from the system's
    // open by itself.
    EXPECT_FALSE(f.Open(dir.Path(), platform::OpenMode::Read));
}

TEST(MappedFile, MapsBytesAndEmptyFiles) {
    testkit::TempDir dir;
    platform::MappedFile m;
    ASSERT_TRUE(m.Open(dir.WriteText("art.mul", "xyz")));
    EXPECT_EQ(m.Size(), 3u);
    EXPECT_EQ(m.Bytes()[2], 'z');
    EXPECT_EQ(m.Path().filename(), "art.mul");
    platform::MappedFile moved = std::move(m);
    // The moved-from object is read on purpose: it must give up the mapping, or two objects would
    // each believe they own the same pages.
    EXPECT_FALSE(m.IsOpen());
    EXPECT_EQ(moved.Data()[0], 'x');

    platform::MappedFile empty;
    // mmap refuses a length of zero, so an empty file has to count as open without a real mapping
    // behind it.
    ASSERT_TRUE(empty.Open(dir.WriteText("empty.mul", "")));
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_FALSE(empty.Open(dir.Path() / "absent.mul"));
    EXPECT_EQ(empty.LastFailure(), platform::MappedFile::Failure::Open);
    EXPECT_EQ(empty.LastErrorCode(), ENOENT);
}

// The kernel lists each mapping's flags: "rr" is random reading. Empty when the mapping that
// starts at `start` is not listed.
std::string MappingFlags(const void* start) {
    std::ifstream smaps("/proc/self/smaps");
    bool inMapping = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0;
        // Only a mapping's header line yields two hexadecimal numbers with a dash between. A line
        // such as "AnonHugePages:" starts with a hexadecimal digit but stops after one number, so
        // it does not end the current mapping.
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2) {
            inMapping = from == reinterpret_cast<uintptr_t>(start);
        } else if (inMapping && line.rfind("VmFlags:", 0) == 0) {
            // The added space lets a search for " rr " also find the flag when it is the last on
            // the line.
            return line + " ";
        }
    }
    return {};
}

TEST(MappedFile, MappingsAreAdvisedForRandomAccess) {
    if (!std::filesystem::exists("/proc/self/smaps"))
        GTEST_SKIP() << "no /proc/self/smaps";
    testkit::TempDir dir;
    platform::MappedFile m;
    ASSERT_TRUE(m.Open(dir.Write("map0.mul", std::vector<uint8_t>(65536, 7))));
    const std::string flags = MappingFlags(m.Data());
    ASSERT_FALSE(flags.empty()) << "the mapping is not listed";
    EXPECT_NE(flags.find(" rr "), std::string::npos) << flags;
}

// Mapping many files at once gives each what mapping it alone gives: the same bytes, or the
// same failure and code, whatever lies between them.
TEST(MappedFile, OpenAllMatchesOpeningEachAlone) {
    testkit::TempDir dir;
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    auto pattern = [](size_t size, uint8_t seed) {
        std::vector<uint8_t> bytes(size);
        // The i * 7 part repeats every 256 bytes, so (i >> 9) is added to tell blocks apart: with
        // 4096-byte pages, the second page starts 8 higher than the first. A page mapped from the
        // wrong offset therefore shows up. The first byte equals the seed.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 9));
        return bytes;
    };
    // The sizes sit on both sides of a page boundary, and the empty, absent and directory entries
    // lie between good files, so one entry's failure or rounding could disturb a neighbour.
    std::vector<std::filesystem::path> paths = {
        dir.Write("one.mul", pattern(1, 1)),
        dir.Write("empty.mul", {}),
        dir.Write("page.mul", pattern(page, 2)),
        dir.Path() / "absent.mul",
        dir.Write("page1.mul", pattern(page + 1, 3)),
        dir.Path(),  // a directory
        dir.Write("short.mul", pattern(page - 1, 4)),
        dir.Write("large.mul", pattern(16 * page + 5, 5)),
    };
    // A system file that opens and claims a size but refuses to be mapped, between two others.
    const std::filesystem::path unmappable = "/sys/devices/system/cpu/online";
    // Inserting at index 3 leaves the first three entries where they were, which the indexes used
    // further down rely on.
    if (std::filesystem::exists(unmappable))
        paths.insert(paths.begin() + 3, unmappable);
    std::filesystem::create_symlink(paths[0], dir.Path() / "link.mul");
    paths.push_back(dir.Path() / "link.mul");

    std::vector<platform::MappedFile> together(paths.size());
    platform::MappedFile::OpenAll(paths, together);
    for (size_t i = 0; i < paths.size(); ++i) {
        platform::MappedFile alone;
        alone.Open(paths[i]);
        const platform::MappedFile& all = together[i];
        EXPECT_EQ(all.IsOpen(), alone.IsOpen()) << paths[i];
        EXPECT_EQ(all.LastFailure(), alone.LastFailure()) << paths[i];
        EXPECT_EQ(all.LastErrorCode(), alone.LastErrorCode()) << paths[i];
        EXPECT_EQ(all.Path(), alone.Path()) << paths[i];
        EXPECT_TRUE(std::ranges::equal(all.Bytes(), alone.Bytes())) << paths[i];
        // Empty and failed entries have no mapping to look up, so the advice is checked only where
        // there are bytes.
        if (all.Size() > 0)
            EXPECT_NE(MappingFlags(all.Data()).find(" rr "), std::string::npos) << paths[i];
    }
    // Each closes on its own: the others keep their bytes, and it maps again alone.
    const std::vector<uint8_t> large = pattern(16 * page + 5, 5);
    // Index 2 is page.mul whether or not the system file was inserted.
    together[2].Close();
    together.front().Close();
    // The link was appended last, so the entry before it is large.mul.
    EXPECT_TRUE(std::ranges::equal(together[paths.size() - 2].Bytes(), large));
    ASSERT_TRUE(together.front().Open(paths.front()));
    EXPECT_EQ(together.front().Bytes()[0], 1);
}
