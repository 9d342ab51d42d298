// Steps the mobile and worn-item packets share: the hues of a worn item, a new worn item of the
// right class, and the player's own body and flags as the server sends them.
#pragma once

#include <cstdint>

class CItem;
class CMobile;

// The hue normalized, the draw hue by the art definition rule.
void SetWornItemHues(CItem* item, uint16_t hue);
// A spellbook, a container or a pooled item for a serial that is not known yet.
CItem* MakeWornItem(uint32_t serial, uint32_t graphic, int32_t increment);
// Flags always; body and hue only with withBody. The player's position stays as it is; status
// windows showing the player redraw when the flags changed.
void UpdatePlayerBody(uint16_t body, uint16_t hue, uint8_t flags, bool withBody);
