// Cast requests, opening spellbooks and casting from scrolls with a local target cursor.
#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "app/settings/config_values.h"
#include "gump/core/cursor.h"
#include "net/login/login_flow.h"
#include "net/transport/packet_codec.h"
#include "world/actions/spells.h"
#include "world/actions/war_mode.h"
#include "world/objects/item.h"
#include "world/objects/world_packets.h"
#include "world/view/local_target.h"
#include "world/view/target_lists.h"

namespace {

// Turns cast requests, spellbook requests and scroll casts into packets or text actions for the
// server. SendCastSpell chooses between the two forms by login flag 5 and can record the spell in
// g_lastSpell, where -1 means none yet. A scroll cast may span two calls: BeginScrollCast stores
// it in g_scrollCast and installs FinishScrollCast as the target handler, which later reads the
// stored cast and sends it.
int32_t g_lastSpell = -1;

// Kind 1 needs a location, kind 2 a mobile, and other kinds no target. A scroll serial of 0 means
// the cast goes by name, which is held as a copy because the cast may finish after the caller has
// returned.
struct ScrollCast {
    std::string name;
    int32_t kind = 0;
    uint32_t scroll = 0;
};
ScrollCast g_scrollCast;

// The text of a text action, always cut to its buffer.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    std::array<char, 160> text{};
    va_list args;
    va_start(args, format);
    // At most 159 characters survive, since vsnprintf keeps the last byte for the terminator.
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    return text.data();
}

void SendGeneralCast(int32_t id, uint32_t bookSerial) {
    std::array<uint8_t, 16> buffer{};
    PacketWriter w = PacketBegin(buffer, 0xBF);
    PacketWriteShort(w, 0x1C);
    // The short after 0x1C tells whether a book serial follows: id 42 without a book is written as
    // 0x1C, 2, 42.
    if (bookSerial != 0) {
        PacketWriteShort(w, 1);
        PacketWriteLong(w, bookSerial);
    } else {
        PacketWriteShort(w, 2);
    }
    PacketWriteShort(w, static_cast<uint16_t>(id));
    SendWorldPacket(w);
}

// Undoes the cursor setup of BeginScrollCast; a kind 1 or 2 cast has to get here even without a
// usable target, or the handler would stay installed.
void EndScrollTargeting() {
    SetLocalTargetHandler(0, nullptr);
    SetCursorType(17);
    EndTargeting();
}

}  // namespace

void SendCastSpell(int32_t id, uint32_t bookSerial, bool remember) {
    if (TestLoginFlag(5)) {
        SendGeneralCast(id, bookSerial);
        // The server's target cursor for the spell is answered with the current target.
        if (g_AutoCastSpellTarget && TargetLists::GetCurrentSerial() != 0) {
            StartTargetWait();
        }
    } else if (bookSerial != 0) {
        // Spell 5 from book 1000 becomes "5 1000"; without a book the other action code carries
        // just "5".
        SendTextAction(kTextActionCastSpell, Format("%d %u", id, bookSerial));
    } else {
        SendTextAction(kTextActionCastSpellAlt, Format("%d", id));
    }
    if (remember) {
        g_lastSpell = id;
    }
}

int32_t GetLastCastSpell() {
    return g_lastSpell;
}

void SetLastCastSpell(int32_t id) {
    g_lastSpell = id;
}

bool IsSpellTargetPending() {
    return IsAutoTargetPending();
}

void UpdateSpellTargetWait() {
    UpdateAutoTarget();
}

void RequestOpenSpellbook(int32_t kind) {
    const char* text = nullptr;
    // Kinds skip 4 but the texts run on without a gap, so kind 5 sends "4" and kind 7 sends "6".
    // Other kinds send nothing.
    switch (kind) {
        case 1:
            text = "1";
            break;
        case 2:
            text = "2";
            break;
        case 3:
            text = "3";
            break;
        case 5:
            text = "4";
            break;
        case 6:
            text = "5";
            break;
        case 7:
            text = "6";
            break;
        default:
            return;
    }
    SendTextAction(kTextActionOpenSpellbook, text);
}

void BeginScrollCast(const char* name, int32_t kind, CItem* scroll) {
    g_scrollCast = {name ? name : "", kind, scroll ? scroll->serial : 0};
    // No target is needed here, so the cast finishes at once, and null is fine because that branch
    // does not read it. g_scrollCast must already be filled, as FinishScrollCast takes its data
    // from there.
    if (kind != 1 && kind != 2) {
        FinishScrollCast(nullptr);
        return;
    }
    SetCursorType(19);
    BeginTargeting();
    SetLocalTargetHandler(0, &FinishScrollCast);
}

void FinishScrollCast(CDrawObject* picked) {
    const ScrollCast& c = g_scrollCast;
    const char* name = c.name.c_str();
    if (c.kind != 1 && c.kind != 2) {
        if (c.scroll != 0) {
            SendTextAction(kTextActionScrollCast, Format("%u", c.scroll));
        } else {
            SendTextAction(kTextActionCastSpell, Format("%s", name));
        }
    } else if (c.kind == 1 && picked) {
        // Scroll 77 aimed at 10, 20, 5 is sent as "77 10 20 5".
        const int32_t x = picked->x, y = picked->y, z = picked->z;
        if (c.scroll != 0) {
            SendTextAction(kTextActionScrollCast, Format("%u %d %d %d", c.scroll, x, y, z));
        } else {
            SendTextAction(kTextActionCastSpell, Format("%s %d %d %d", name, x, y, z));
        }
    } else if (c.kind == 2 && picked && picked->IsMobile()) {
        const uint32_t mobile = static_cast<CItem*>(picked)->serial;
        if (c.scroll != 0) {
            SendTextAction(kTextActionScrollCast, Format("%u %u", c.scroll, mobile));
        } else {
            SendTextAction(kTextActionCastSpell, Format("%s %u", name, mobile));
        }
    }
    // Runs after a null or unsuitable pick too: nothing was sent then, but targeting still ends.
    if (c.kind == 1 || c.kind == 2) {
        EndScrollTargeting();
    }
}
