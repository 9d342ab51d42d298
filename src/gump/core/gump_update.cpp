/*
 * Does the recurring work on the top-level gumps: it deletes expired overhead texts, calls Update
 * down the list, and places texts, damage numbers and name labels over their objects. The loops
 * hold their next gump in a GumpListCursor, because a call may delete it. UpdateGumps expires
 * texts first, so those are gone before the updates run.
 */
#include "app/settings/settings.h"
#include "gump/core/gump.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/object_handles.h"
#include "net/login/in_world.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/character/items/item_props.h"
#include "windows/world/maps/radar_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "windows/world/overlays/damage_numbers_gump.h"
#include "windows/world/overlays/name_label_gump.h"

using gump_system_detail::g_back;
using gump_system_detail::g_front;

void ExpireTimedGumps() {
    uint32_t now = platform::GetTickCount();
    GumpListCursor cursor;
    for (CGump* g = g_front; g; g = cursor.next) {
        cursor.next = g->nextSibling;
        if (!g->IsBarkGump()) {
            continue;
        }
        auto* bark = static_cast<CBarkGump*>(g);
        // Unsigned subtraction stays right when the tick counter wraps: a start of 0xFFFFFFF0 and
        // a now of 0x10 give 32.
        bool expired = now - bark->startTick > bark->lifetime;
        if (expired && (!g->IsItemInfoGump() || bark->expires)) {
            delete g;
        }
    }
}

void UpdateGumps() {
    ExpireTimedGumps();
    if (CRadarGump* radar = GetRadarGump()) {
        radar->RebuildIfDue();
        radar->BlinkPlayerDot();
    }
    {
        GumpListCursor cursor;
        for (CGump* g = g_front; g; g = cursor.next) {
            cursor.next = g->nextSibling;
            g->Update();
        }
    }
    {
        // The direction must match the walk, so that a deleted next gump is replaced by its
        // previous sibling.
        GumpListCursor cursor(GumpListCursor::Direction::TowardsFront);
        for (CGump* g = g_back; g; g = cursor.next) {
            cursor.next = g->prevSibling;
            if (g->IsDamageNumbersGump()) {
                static_cast<CDamageNumbersGump*>(g)->UpdatePosition();
            }
        }
    }
    ItemProps::Update();
    // Worked out anew on each pass, so letting go of either key passes false the next time.
    bool handles = g_ObjectHandles && InWorldFlag && platform::IsKeyDown(platform::kVkControl) &&
                   platform::IsKeyDown(platform::kVkShift);
    SetObjectHandlesShown(handles, false);
}

void RefreshAttachedGumps() {
    GumpListCursor cursor;
    for (CGump* g = g_front; g; g = cursor.next) {
        cursor.next = g->nextSibling;
        if (g->IsBarkGump()) {
            auto* bark = static_cast<CBarkGump*>(g);
            // Later members of a chain are skipped here, since the pass of the chain's first text
            // places them all before it calls Stack.
            if (bark->chainPrev) {
                continue;
            }
            for (CBarkGump* b = bark; b; b = b->chainNext) {
                b->PlaceOverOwner();
            }
            if (bark->owner) {
                bark->Stack();
            }
        } else if (g->IsDamageNumbersGump()) {
            static_cast<CDamageNumbersGump*>(g)->AnchorToMobile();
        } else if (g->IsNameLabelGump()) {
            static_cast<CNameLabelGump*>(g)->PlaceOverObject();
        }
    }
}
