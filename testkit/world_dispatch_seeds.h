// The seed inputs of the world dispatch fuzz target: one valid packet (or a short run of
// packets) per id of the world object, small, ambience and effect packets, per sub-command of
// the general information packet, and per status flag, mark, course map, transfer record and
// revision packet, aimed at the objects of the target's small world.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

// The serials of the fuzz target's world.
inline constexpr uint32_t kSeedPlayer = 0x00000100;
inline constexpr uint32_t kSeedMobile = 0x00000200;
inline constexpr uint32_t kSeedBox = 0x40000001;
inline constexpr uint32_t kSeedBook = 0x40000002;
inline constexpr uint32_t kSeedCorpse = 0x40000003;
// A map item with its course map window open.
inline constexpr uint32_t kSeedMap = 0x40000006;

// {file name, bytes} per seed.
std::vector<std::pair<std::string, std::vector<uint8_t>>> WorldDispatchSeeds();
// The seeds of the target cursor, picker, prompt, mobile status and player window packets.
std::vector<std::pair<std::string, std::vector<uint8_t>>> CursorAndStatusSeeds();

}  // namespace testkit
