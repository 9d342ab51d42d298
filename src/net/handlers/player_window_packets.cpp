// The windows a packet opens for an object: the paperdoll 0x88, the sign 0x8B and the pins of a
// course map 0x56.
#include <algorithm>
#include <string_view>

#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "gump/dialogs/sign_gump.h"
#include "net/handlers/mobile_window_packets.h"
#include "net/handlers/packet_fields.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "windows/world/maps/course_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/speech/system_message.h"

namespace {

constexpr size_t kTitleBytes = 60;
constexpr int32_t kSignX = 100, kSignY = 100;
// Added to the packet's pin position: 100, 50 becomes 124, 81.
constexpr uint16_t kPinOffsetX = 24, kPinOffsetY = 31;

// A text of the packet up to its length or its first NUL.
std::string_view TextOf(std::span<const uint8_t> bytes) {
    // The view points into the packet's bytes and copies nothing, so it is valid only while the
    // packet is. Without a NUL it covers the full length.
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(end - bytes.begin())};
}

}  // namespace

// Shows the paperdoll of a mobile that is already known; other serials are dropped. An open one is
// restored, kept on screen and raised, while the title and bit 0 of the flags go to a new window
// alone.
void HandleOpenPaperdollPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const std::string_view title = TextOf(r.Bytes(kTitleBytes));
    const uint8_t flags = r.U8();
    if (!r.Ok()) {
        return;
    }
    CItem* object = FindObjectBySerial(serial);
    if (!object || !object->IsMobile()) {
        return;
    }
    auto* window = static_cast<CPaperdollGump*>(
        FindGumpForOwner(object, true, false, GetTopLevelGumps(), false));
    if (window && window->IsPaperdollGump()) {
        if (window->minimized) {
            window->Restore();
        }
        window->ClampToScreen();
        window->BringToFront(false);
    } else {
        int32_t w = 0, h = 0;
        // The size is needed before the window is made, since its left edge is the back buffer's
        // width less its own: 800 and a width of 260 give x = 540. The player's own paperdoll is
        // measured by gump 10, others by 11.
        GetGumpSize(object == g_Player ? 10 : 11, w, h);
        window = new CPaperdollGump(GetBackBufferWidth() - w, 0, nullptr, object, 1, w, h, title,
                                    (flags & 1) != 0);
        window->Link(nullptr);
    }
    // Applies to open and new windows alike. A clear bit changes nothing, so it does not take the
    // right away from an open window.
    if (flags & 2) {
        window->SetCanLiftItems(true);
    }
}

void HandleSignPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const uint16_t art = r.U16BE();
    // Each text follows its own 16-bit length. The reader is tested once after both, so a bad
    // length in either drops the sign.
    const std::string_view first = TextOf(r.Bytes(r.U16BE()));
    const std::string_view second = TextOf(r.Bytes(r.U16BE()));
    if (!r.Ok()) {
        return;
    }
    // Serial 0 or an unknown serial gives a sign without an owner. Such signs skip the search
    // below, so several can be open; an object has one at most, and a repeat for it is dropped.
    CItem* object = serial != 0 ? FindObjectBySerial(serial) : nullptr;
    if (object) {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsSignGump() && g->owner == object) {
                return;
            }
        }
    }
    (new CSignGump(kSignX, kSignY, art, first, second, object))->Link(nullptr);
}

void HandleMapPlotPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const uint8_t action = r.U8();
    const uint8_t pin = r.U8();
    // The sum is cut back to 16 bits, so 65530 plus 24 wraps to 18.
    const auto x = static_cast<uint16_t>(r.U16BE() + kPinOffsetX);
    const auto y = static_cast<uint16_t>(r.U16BE() + kPinOffsetY);
    if (!r.Ok()) {
        return;
    }
    CItem* object = FindObjectBySerial(serial);
    if (!object || !object->IsMapItem()) {
        return;
    }
    auto* map = static_cast<CMapItem*>(object);
    // Pins are changed only while the map's course window is open; otherwise the packet has no
    // effect.
    if (!map->mapGump || !map->mapGump->IsCourseGump()) {
        return;
    }
    auto* window = static_cast<CCourseGump*>(map->mapGump);
    switch (action) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            // The map item's pins are edited first, so that the window is drawn again with the
            // change in it.
            map->EditPins(action, pin, x, y);
            window->RenderMap();
            break;
        case 7:
            // Here the pin byte is a switch: 1 turns editing on, other values turn it off, and the
            // position is not used.
            window->SetEditMode(pin == 1);
            break;
        case 8:
            ShowSystemMessage(0, 3, "Request to edit denied.");
            break;
        default:
            break;
    }
}
