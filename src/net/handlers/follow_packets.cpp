// The player's follow notice 0x15, attack target 0x30, follower list 0x31, path hint 0x38 and
// war mode 0x72, and the two packets read and ignored, 0x73 and 0xB5.
#include <vector>

#include "net/handlers/mobile_window_packets.h"
#include "net/handlers/packet_fields.h"
#include "world/actions/war_mode.h"
#include "world/movement/pathfinder.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/speech/journal.h"
#include "world/view/target_lists.h"

namespace {

// A four-byte serial and one byte that the list reader drops.
constexpr size_t kFollowerEntryBytes = 5;

// A notice over the object, journaled as said by the speaker.
void ShowFollowText(CItem* object, std::string_view speaker, std::string_view text) {
    // The speaker reaches the text only through the journal's prefix, so the prefix has to be set
    // before the text is shown.
    Journal::SetPrefix(Journal::kPrefixSpeaker, speaker);
    object->ShowOverheadText(text, 0, 3, nullptr, false);
}

}  // namespace

void HandleFollowPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t follower = r.U32BE();
    const uint32_t followed = r.U32BE();
    if (!r.Ok()) {
        return;
    }
    // A zero in either serial is the stop notice. Without a player only the text is skipped; the
    // walk queue's flag is still cleared.
    if (follower == 0 || followed == 0) {
        if (g_Player) {
            ShowFollowText(g_Player, "YOU", "No longer following.");
        }
        GetWalkQueue().serverFollowMode = false;
    }
    // When both serials are nonzero but the followed object is unknown, nothing is shown and the
    // follow flag keeps its value.
    if (CItem* object = FindObjectBySerial(followed)) {
        ShowFollowText(object, "???", "Now following.");
        GetWalkQueue().serverFollowMode = true;
    }
}

void HandleAttackTargetPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    if (r.Ok() && g_Player) {
        // A serial that names no known object clears the target instead of being stored.
        g_Player->attackTarget = FindObjectBySerial(serial) ? serial : 0;
    }
}

void HandleMobileListWithFlagsPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    r.U32BE();
    const uint8_t count = r.U8();
    // The count is tested before the vector is sized, so the loop below needs no checks: a count
    // of 3 with 14 bytes left gives 14 / 5 = 2 and is dropped.
    if (!r.Ok() || r.Remaining() / kFollowerEntryBytes < count) {
        return;
    }
    std::vector<uint32_t> serials(count);
    for (uint32_t& serial : serials) {
        serial = r.U32BE();
        r.U8();
    }
    TargetLists::SetFollowerSerials(serials);
    TargetLists::SyncFollowers();
}

void HandlePathfindPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint16_t x = r.U16BE(), y = r.U16BE(), z = r.U16BE();
    if (r.Ok()) {
        // The height is read unsigned and turned signed here: 0xFFFB becomes -5.
        ShowPathfindingTo(x, y, static_cast<int16_t>(z));
    }
}

void HandleWarModePacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t war = r.U8();
    const uint8_t first = r.U8(), second = r.U8(), third = r.U8();
    // All four bytes must be present before either call, so a short packet changes neither the
    // echo bytes nor the mode.
    if (!r.Ok()) {
        return;
    }
    SetWarModeEchoBytes(first, second, third);
    ApplyWarMode(war);
}

void HandlePingReplyPacket(std::span<const uint8_t>) {}
