/*
 * Keeps two maps keyed by gump id, one for ids that share another id's place and one for
 * positions, and resolves the first before touching the second.
 */
#include "gump/core/gump_positions.h"

#include <unordered_map>

namespace {

std::unordered_map<uint32_t, uint32_t> g_aliases;
std::unordered_map<uint32_t, RememberedGumpPosition> g_positions;

// Follows one step only: with 5 aliased to 7 and 7 to 9, id 5 resolves to 7.
uint32_t Resolve(uint32_t gumpId) {
    auto it = g_aliases.find(gumpId);
    return it == g_aliases.end() ? gumpId : it->second;
}

}  // namespace

void SetGumpPositionAlias(uint32_t gumpId, uint32_t masterId) {
    g_aliases[gumpId] = masterId;
}

void RememberGumpPosition(uint32_t gumpId, int16_t x, int16_t y) {
    g_positions[Resolve(gumpId)] = {x, y, -1};
}

RememberedGumpPosition GetRememberedGumpPosition(uint32_t gumpId) {
    auto it = g_positions.find(Resolve(gumpId));
    return it == g_positions.end() ? RememberedGumpPosition{} : it->second;
}

void ClearSavedGumpPositions() {
    g_aliases.clear();
    g_positions.clear();
}
