// The macro action that puts the weapon of one hand into the backpack and takes it out again.
#include <array>

#include "app/shell/game_tick.h"
#include "net/transport/packet_builders.h"
#include "world/actions/macro_steps.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/speech/system_message.h"

namespace {

// Passes of the 75 ms block between two uses.
constexpr int32_t kCooldownPasses = 22;
constexpr int32_t kBackpackLayer = 21;

// The item taken off each hand (1 left, 2 right), 0 for none.
std::array<uint32_t, 3> g_remembered{};

// Reports the lift and records the item as held. Both directions of the toggle start here; the
// drop or wear packet has to follow the pick-up packet.
void PickUp(const CItem& item) {
    std::array<uint8_t, 7> buffer{};
    SendWorldPacket(BuildPickUpPacket(buffer, item.serial, 0));
    RecordHeldItem(item, 0);
}

}  // namespace

// What the hand wears decides the direction: a worn item goes to the backpack and its serial is
// remembered, an empty hand gets the remembered item back.
void ArmOrDisarm(int32_t hand) {
    if (!g_Player || GetHeldItem().held) {
        return;
    }
    if (GetArmDisarmCooldown() != 0) {
        ShowSystemMessage(0, 3, "You must wait to perform another action.");
        return;
    }
    // Set before the checks below, so a use that ends in a message also costs the wait: 22 passes
    // of 75 ms, about 1.65 seconds.
    SetArmDisarmCooldown(kCooldownPasses);
    if (hand != 1 && hand != 2) {
        ShowSystemMessage(0, 3, "You must select the right or left arm in the macro options.");
        return;
    }
    // Hand and layer numbers are crossed: hand 1 uses layer 2, hand 2 uses layer 1. The memory is
    // indexed by hand, not by layer.
    const uint8_t layer = hand == 1 ? 2 : 1;
    if (CItem* worn = g_Player->layers[layer]) {
        CItem* backpack = g_Player->layers[kBackpackLayer];
        if (!backpack) {
            return;
        }
        PickUp(*worn);
        std::array<uint8_t, 14> buffer{};
        SendWorldPacket(BuildDropPacket(buffer, worn->serial, 0xFFFF, 0xFFFF, 0, backpack->serial));
        g_remembered[static_cast<size_t>(hand)] = worn->serial;
        return;
    }
    const uint32_t rememberedSerial = g_remembered[static_cast<size_t>(hand)];
    if (rememberedSerial == 0) {
        ShowSystemMessage(0, 3, "You must first disarm a weapon in order to arm one.");
        return;
    }
    // Only the serial is kept, so the item is looked up anew; if it no longer exists, nothing is
    // sent.
    if (CItem* remembered = FindObjectBySerial(rememberedSerial)) {
        PickUp(*remembered);
        std::array<uint8_t, 10> buffer{};
        SendWorldPacket(BuildWearItemPacket(buffer, remembered->serial, layer, g_Player->serial));
    }
}

void ResetArmDisarmMemory() {
    g_remembered = {};
}
