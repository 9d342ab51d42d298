/*
 * Closes chosen groups of top-level gumps by walking the sibling list from g_front and deleting
 * those that match. The closing functions share ForEachTopLevel and differ in their tests and in
 * the steps around the delete. ShiftEffectGumps deletes nothing, so it walks the list with a plain
 * loop.
 */
#include "gfx/effects/effect_sequence.h"
#include "gfx/effects/missile_gump.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "gump/generic/generic_gump.h"
#include "windows/world/party/party_gump.h"

using gump_system_detail::g_front;

namespace {

// Walks the top-level list front to back; the action may delete the gump it is given, or others.
template <class Action>
void ForEachTopLevel(Action action) {
    GumpListCursor cursor;
    for (CGump* g = g_front; g; g = cursor.next) {
        // Read before the action runs, because the action may free g and its nextSibling could not
        // be read afterwards.
        cursor.next = g->nextSibling;
        action(g);
    }
}

}  // namespace

void CloseAllClosableGumps() {
    ForEachTopLevel([](CGump* g) {
        if (g->IsClosable()) {
            delete g;
        }
    });
}

void CloseGameGumps() {
    ForEachTopLevel([](CGump* g) {
        if (!g->IsClosable() || g == GetPartyChatGump() || g->IsTextGump() || g->IsSkillGump() ||
            g->IsRadarGump() || g->IsPaperdollGump() || g->IsStatusGump() || g->IsItemPropGump()) {
            return;
        }
        if (g->IsChatGump()) {
            g->Minimize();
            return;
        }
        // Reply 0 has to go out while the gump still exists, so it precedes the delete.
        if (g->IsGenericGump()) {
            static_cast<CGenericGump*>(g)->SendReply(0);
        }
        delete g;
    });
}

void CloseWorldObjectGumps() {
    ForEachTopLevel([](CGump* g) {
        // Unlike CloseGameGumps, this takes paperdoll, skill and status gumps too, and it deletes
        // generic gumps without calling SendReply.
        if (g->IsClosable() && (g->IsContainerGump() || g->IsBookGump() || g->IsShopGump() ||
                                g->IsBillGump() || g->IsPaperdollGump() || g->IsSkillGump() ||
                                g->IsStatusGump() || g->IsTradeGump() || g->IsGenericGump())) {
            delete g;
        }
    });
}

void CloseAllGumpsExceptPersistent() {
    // Effects that end here must not start the next entries of their sequences.
    FreePlayingEffectSequences();
    ForEachTopLevel([](CGump* g) {
        // IsClosable is not asked here: all but these four kinds go.
        if (!g->IsWorldViewGump() && !g->IsSpeechLineGump() && !g->IsGameAreaEdgeGump() &&
            !g->IsPointerGump()) {
            delete g;
        }
    });
    ForceInvalidateWholeView();
}

void CloseGenericGumpsById(uint32_t gumpId) {
    ForEachTopLevel([gumpId](CGump* g) {
        if (g->IsGenericGump() && static_cast<CGenericGump*>(g)->gumpId == gumpId) {
            delete g;
        }
    });
}

void DeleteEffectGumps() {
    FreePlayingEffectSequences();
    ForEachTopLevel([](CGump* g) {
        if (g->IsEffectGump()) {
            delete g;
        }
    });
}

void ShiftEffectGumps(int32_t dx, int32_t dy) {
    for (CGump* g = g_front; g; g = g->nextSibling) {
        if (g->IsEffectGump()) {
            auto* effect = static_cast<CMissileGump*>(g);
            effect->x += dx;
            effect->y += dy;
            effect->preciseX += dx;
            effect->preciseY += dy;
            // Position and target move together, so the way left is unchanged: x 100 and targetX
            // 300 shifted by 10 become 110 and 310, still 200 apart.
            effect->targetX += dx;
            effect->targetY += dy;
        }
    }
}
