// The data-file table on a data set of real size: a whole 7168 x 4096 facet written once into a
// temporary directory. Measures opening and mapping the 49 rows (beside plain open, fstat and mmap
// of the same names, and of the existing ones only), and random look-ups of map blocks
// (GetDataRecord) and statics runs (LookupIndexedEntry).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "testkit/temp_dir.h"
#include "tools/mkdata/demo_set.h"

namespace {

constexpr mkdata::DemoDataOptions kFull{true};

// Writes the full data set on first use; it is removed when the program ends.
void FullDataSet() {
    static testkit::TempDir dir;
    static bool written = [] {
        mkdata::WriteDemoDataDirectory(dir.Path(), kFull);
        // As an installed data set: its directory last changed long before the client starts.
        std::filesystem::last_write_time(
            dir.Path(), std::filesystem::last_write_time(dir.Path()) - std::chrono::hours(1));
        std::string base = dir.Path().string();
        const char* argv[] = {"qm-bench", "-r", base.c_str()};
        FileManager::Init(3, argv);
        return true;
    }();
    benchmark::DoNotOptimize(written);
}

uint32_t BlockCount() {
    return mkdata::DemoMapWidth(kFull) / 8 * (mkdata::DemoMapHeight(kFull) / 8);
}

std::vector<uint32_t> RandomBlocks() {
    std::mt19937 random(12345);
    std::uniform_int_distribution<uint32_t> block(0, BlockCount() - 1);
    std::vector<uint32_t> blocks(1 << 16);
    for (uint32_t& b : blocks)
        b = block(random);
    return blocks;
}

void BM_OpenAndMapDataFiles(benchmark::State& state) {
    FullDataSet();
    for (auto _ : state) {
        OpenDataFiles();
        benchmark::DoNotOptimize(GetDataFileBytes(DataFile::Map0).data());
        CloseDataFiles();
    }
}
BENCHMARK(BM_OpenAndMapDataFiles)->Unit(benchmark::kMicrosecond);

// The references for opening: plain open, fstat and mmap of names spelled as they are on disk,
// each tried once: all of the table's names (the absent ones fail their open), or only the ones
// that are there.
void PlainOpenAndMap(benchmark::State& state, bool existingOnly) {
    FullDataSet();
    std::vector<std::string> paths;
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        std::string path = FileManager::GetPrimaryDir() + GetDataFileInfo(row)->name;
        if (!existingOnly || std::filesystem::exists(path))
            paths.push_back(std::move(path));
    }
    std::vector<std::pair<void*, size_t>> maps;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat st {};
            if (::fstat(fd, &st) == 0 && st.st_size > 0) {
                void* view = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
                if (view != MAP_FAILED)
                    maps.emplace_back(view, size_t(st.st_size));
            }
            ::close(fd);
        }
        benchmark::DoNotOptimize(maps.data());
        for (auto [view, size] : maps)
            ::munmap(view, size);
        maps.clear();
    }
}

void BM_PlainOpenAndMapSameNames(benchmark::State& state) {
    PlainOpenAndMap(state, false);
}
BENCHMARK(BM_PlainOpenAndMapSameNames)->Unit(benchmark::kMicrosecond);

void BM_PlainOpenAndMapExistingNames(benchmark::State& state) {
    PlainOpenAndMap(state, true);
}
BENCHMARK(BM_PlainOpenAndMapExistingNames)->Unit(benchmark::kMicrosecond);

void BM_RandomMapBlockRecords(benchmark::State& state) {
    FullDataSet();
    OpenDataFiles();
    std::vector<uint32_t> blocks = RandomBlocks();
    size_t i = 0;
    uint32_t sum = 0;
    for (auto _ : state) {
        const uint8_t* block = GetDataRecord(DataFile::Map0, blocks[i++ & 0xFFFF]);
        sum += DecodeMapCell(block, 9).tileId;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
    CloseDataFiles();
}
BENCHMARK(BM_RandomMapBlockRecords);

void BM_RandomStaticsLookups(benchmark::State& state) {
    FullDataSet();
    OpenDataFiles();
    std::vector<uint32_t> blocks = RandomBlocks();
    size_t i = 0;
    uint64_t sum = 0;
    for (auto _ : state) {
        uint32_t length = 0;
        const uint8_t* run = LookupIndexedEntry(DataFile::Staidx0, DataFile::Statics0,
                                                blocks[i++ & 0xFFFF], &length, nullptr);
        sum += length + (run ? run[0] : 0);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
    CloseDataFiles();
}
BENCHMARK(BM_RandomStaticsLookups);

}  // namespace
