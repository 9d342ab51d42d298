// Writes the editing-mode packets 0x41 (a tile-data group of 1284 bytes, network order), 0x42
// (art), 0x92 (multi records) and 0x94 (skill), and the fixed packets read without effect.
#pragma once

#include <cstdint>
#include <vector>

#include "testkit/multi_writer.h"
#include "testkit/tiledata_writer.h"

namespace testkit {

// A land group (below 512) from land specs, an item group from item specs; records not given
// are zeros; the group is padded to 1284 bytes.
std::vector<uint8_t> TiledataLandGroupPacket(uint32_t group, const std::vector<LandTileSpec>& land);
std::vector<uint8_t> TiledataItemGroupPacket(uint32_t group,
                                             const std::vector<ItemTileSpec>& items);
// Length 0xFFFFFFFF writes no data.
std::vector<uint8_t> ArtUpdatePacket(uint32_t artId, uint32_t extra, uint32_t length,
                                     const std::vector<uint8_t>& data);
std::vector<uint8_t> MultiUpdatePacket(uint32_t multiId, uint32_t extra,
                                       const std::vector<uint8_t>& records);
std::vector<uint8_t> SkillUpdatePacket(uint8_t skillId, uint32_t extra,
                                       const std::vector<uint8_t>& data);
// A packet of the id with its table length (variable ones: the given body), all zeros but the id.
std::vector<uint8_t> ZeroPacket(uint8_t id, uint16_t length, bool variable);

}  // namespace testkit
