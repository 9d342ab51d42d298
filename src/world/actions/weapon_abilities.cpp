/*
 * Keeps the graphic of the weapon in hand and the number of the armed ability. The current
 * abilities and icons are worked out from that graphic on each call, so nothing else has to be
 * updated when it changes. RefreshWeaponAbilities follows the equipment, and SelectAbility changes
 * the armed number locally before telling the server.
 */
#include "world/actions/weapon_abilities.h"

#include <array>

#include "net/handlers/encoded_command.h"
#include "windows/character/icons/icon_kinds.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {

uint16_t g_weaponGraphic = 0;
int32_t g_armed = 0;

}  // namespace

int32_t GetPrimaryAbility() {
    return GetPrimaryAbilityOf(g_weaponGraphic);
}

int32_t GetSecondaryAbility() {
    return GetSecondaryAbilityOf(g_weaponGraphic);
}

int32_t GetPrimaryAbilityIconId() {
    return GetAbilityIconId(GetPrimaryAbility());
}

int32_t GetSecondaryAbilityIconId() {
    return GetAbilityIconId(GetSecondaryAbility());
}

uint16_t GetCurrentWeaponGraphic() {
    return g_weaponGraphic;
}

int32_t GetArmedAbility() {
    return g_armed;
}

void RefreshWeaponAbilities() {
    if (!g_Player) {
        return;
    }
    const CItem* weapon = g_Player->layers[1] ? g_Player->layers[1] : g_Player->layers[2];
    const uint16_t graphic = weapon ? static_cast<uint16_t>(weapon->graphic) : 0;
    // Icons are redrawn only when the graphic differs, since this runs with the game tick. The
    // armed ability is left as it is.
    if (graphic != g_weaponGraphic) {
        g_weaponGraphic = graphic;
        RedrawAbilityIcons();
    }
}

void SelectAbility(int32_t n) {
    if (n < 1 || n > kAbilityCount) {
        return;
    }
    // With 5 armed, choosing 5 stores and sends 0, while choosing 7 replaces it directly.
    g_armed = g_armed == n ? 0 : n;
    RedrawAbilityIcons();
    if (!g_Player) {
        return;
    }
    std::array<uint8_t, 64> buffer{};
    const EncodedArgument argument = static_cast<uint32_t>(g_armed);
    SendWorldPacket(BuildEncodedCommandPacket(buffer, g_Player->serial,
                                              EncodedCommand::ChooseAbility, {&argument, 1}));
}

void ClearAbility() {
    g_armed = 0;
    RedrawAbilityIcons();
}

// Unlike ClearAbility, this asks for no redraw.
void ResetWeaponAbilities() {
    g_weaponGraphic = 0;
    g_armed = 0;
}
