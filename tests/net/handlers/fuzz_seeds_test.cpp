// The world dispatch fuzz target's seeds are the testkit writers' packets: each file under
// tests/fuzz/corpus/fuzz_world_dispatch/ holds what its writer makes now. With
// QM_WRITE_FUZZ_SEEDS set the files are written afresh instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "testkit/world_dispatch_seeds.h"

namespace {

const std::filesystem::path kSeedDir =
    std::filesystem::path(QM_FUZZ_CORPUS_DIR) / "fuzz_world_dispatch";

TEST(WorldDispatchSeeds, TheCorpusHoldsTheWritersPackets) {
    const bool write = std::getenv("QM_WRITE_FUZZ_SEEDS") != nullptr;
    if (write) {
        std::filesystem::create_directories(kSeedDir);
    }
    for (const auto& [name, bytes] : testkit::WorldDispatchSeeds()) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = kSeedDir / name;
        if (write) {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "missing seed: run test_net with QM_WRITE_FUZZ_SEEDS=1";
        const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, bytes) << "the writer changed: write the seeds again";
    }
}

}  // namespace
