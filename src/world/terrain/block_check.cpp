/*
 * Compares map blocks with a table of 4-bit check values and sends the server a packet when a
 * value differs. Turning the check on loads the table if none is held; after that, GetLandZ hands
 * CheckMapBlock the raw bytes of the blocks it reads. The switch, the table and the set of checked
 * block numbers are shared state that ResetMapBlockCheck clears together.
 */
#include "world/terrain/block_check.h"

#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "app/settings/settings.h"
#include "net/transport/md5.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"

namespace {

std::vector<uint8_t> g_digests;
std::set<uint32_t> g_checked;
bool g_checkOn = false;

}  // namespace

bool LoadMapBlockDigests(const std::string& path) {
    g_digests.clear();
    if (path.empty())
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    g_digests.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !g_digests.empty();
}

void SetMapBlockDigests(std::span<const uint8_t> table) {
    g_digests.assign(table.begin(), table.end());
}

void SetMapBlockCheck(bool on) {
    g_checkOn = on;
    if (on && g_digests.empty())
        LoadMapBlockDigests(g_MapDigestFile);
}

void ResetMapBlockCheck() {
    g_checked.clear();
    g_digests.clear();
    g_checkOn = false;
}

uint8_t MapBlockCheckValue(std::span<const uint8_t, 196> block) {
    MD5Context context;
    MD5Init(context);
    MD5Update(context, block);
    uint8_t digest[16];
    MD5Final(digest, context);
    return digest[0] & 0x0F;
}

void CheckMapBlock(uint32_t blockNumber, const uint8_t* block) {
    // Blocks the table does not cover are not checked: a block past its end would otherwise be
    // reported against a value nobody stored.
    if (!g_checkOn || blockNumber / 2 >= g_digests.size())
        return;
    // insert reports false for a number already in the set, so a block is hashed at most once
    // until the reset, however often its heights are read.
    if (!g_checked.insert(blockNumber).second)
        return;
    const std::span<const uint8_t, 196> bytes(block, 196);
    const uint8_t entry = g_digests[blockNumber / 2];
    // Two blocks share a byte: if entry 5 is 0xA7, block 10 expects 0xA and block 11 expects 0x7.
    const uint8_t expected = (blockNumber & 1) ? (entry & 0x0F) : (entry >> 4);
    if (MapBlockCheckValue(bytes) == expected)
        return;
    uint8_t buffer[256];
    SendPacket(BuildMapBlockMismatchPacket(buffer, blockNumber, bytes));
}
