// The container packets: one item put into a container (0x25), the whole contents of containers
// (0x3C), and a container, spellbook or other object window opened by the server (0x24).
#include <vector>

#include "app/data/byte_reader.h"
#include "gump/core/gump_factory.h"
#include "gump/desktop/desktop.h"
#include "net/handlers/packet_fields.h"
#include "net/handlers/world_object_packets.h"
#include "windows/character/books/spellbook_gump.h"
#include "windows/character/items/container_gump.h"
#include "windows/world/maps/radar_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"

namespace {

constexpr uint16_t kSpellbookGumpId = 0xFFFF;
constexpr uint32_t kNoOwnerSerial = 0xFFFFFFFF;
// Must equal what ReadContainedItem consumes: 4 + 2 + 1 + 2 + 2 + 2 + 4 + 2 = 19. The length check
// of the contents list relies on it.
constexpr size_t kContentsEntrySize = 19;

// True only while HandleContainerContentsPacket adds its records, so code reached from
// AddItemToContainer can tell a whole list from a single item.
bool g_bulkContents = false;

// Does not test the reader itself. The single-item handler tests it afterwards, and the list
// handler makes sure beforehand that all the records are present.
ContainedItemRecord ReadContainedItem(ByteReader& r) {
    ContainedItemRecord c;
    c.serial = r.U32BE();
    c.graphic = r.U16BE();
    c.increment = r.U8();
    c.amount = r.U16BE();
    c.x = r.U16BE();
    c.y = r.U16BE();
    c.containerSerial = r.U32BE();
    c.hue = r.U16BE();
    return c;
}

CContainerItem* FindContainer(uint32_t serial) {
    // The player is compared first and needs no lookup. The cast is made only once IsContainer has
    // confirmed the type.
    CItem* object = g_Player && g_Player->serial == serial ? g_Player : FindObjectBySerial(serial);
    return object && object->IsContainer() ? static_cast<CContainerItem*>(object) : nullptr;
}

// The list replaces what the container held; a vendor's shop window over it closes.
void ReplaceContents(CContainerItem* container) {
    CItem* parent = container->container;
    // The shop window hangs on the mobile that holds the container, not on the container itself,
    // so it is reached through the parent.
    if (parent && parent->IsMobile() && parent->gump && parent->gump->IsShopGump()) {
        delete parent->gump;
    }
    container->DeleteContents();
}

void RedrawContents(CContainerItem* container) {
    CGump* window = container->containerGump;
    if (!window) {
        return;
    }
    if (window->IsSpellbookGump()) {
        static_cast<CSpellbookGump*>(window)->RenderPages();
    } else if (window->IsContainerGump()) {
        // The rectangle runs to the last pixel of the window: 200 by 100 gives 0, 0, 199, 99.
        static_cast<CContainerGump*>(window)->DrawContents(
            Rect{0, 0, window->width - 1, window->height - 1});
    }
}

// The new window, or null when the book's window was open already.
CGump* OpenSpellbook(CItem* owner) {
    if (!owner || !owner->IsContainer()) {
        return nullptr;
    }
    // A container has one window pointer, so an open window prevents a second. An open spellbook
    // is drawn again; a window of another kind is left alone. Null tells the caller not to apply a
    // saved position to either.
    if (CGump* window = static_cast<CContainerItem*>(owner)->containerGump) {
        if (window->IsSpellbookGump()) {
            static_cast<CSpellbookGump*>(window)->RenderPages();
        }
        return nullptr;
    }
    auto* book = new CSpellbookGump(-1, -1, owner);
    book->Link(nullptr);
    return book;
}

}  // namespace

bool IsBulkContentsFlagSet() {
    return g_bulkContents;
}

void HandleContainerItemPacket(std::span<const uint8_t> packet) {
    g_bulkContents = false;
    ByteReader r = PacketFields(packet);
    const ContainedItemRecord record = ReadContainedItem(r);
    if (r.Ok()) {
        AddItemToContainer(record);
    }
}

void HandleContainerContentsPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    // Three records need 3 * 19 = 57 bytes after the count. A count of 0 also leaves the container
    // as it was, so this packet cannot be used to empty one.
    const uint16_t count = r.U16BE();
    // A list that does not fit its packet is not applied at all, so the old contents stay.
    if (!r.Ok() || count == 0 || r.Remaining() < count * kContentsEntrySize) {
        return;
    }
    g_bulkContents = true;
    uint32_t lastContainer = 0;
    for (uint16_t i = 0; i < count; ++i) {
        const ContainedItemRecord record = ReadContainedItem(r);
        // Emptied once, before the first item is added; doing so for each record would remove the
        // items just put in.
        if (i == 0) {
            if (CContainerItem* container = FindContainer(record.containerSerial)) {
                ReplaceContents(container);
            }
        }
        AddItemToContainer(record);
        lastContainer = record.containerSerial;
    }
    g_bulkContents = false;
    // The container is looked up again by serial, so no pointer is kept while items are added, and
    // its window is drawn once for the list instead of once per item.
    if (CContainerItem* container = FindContainer(lastContainer)) {
        RedrawContents(container);
    }
}

void HandleOpenContainerPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const uint16_t gumpId = r.U16BE();
    if (!r.Ok()) {
        return;
    }
    if (serial == kNoOwnerSerial) {
        // This serial stands for no object, so the window opens without an owner and no lookup is
        // made.
        CGump* window = OpenGump(nullptr, gumpId, nullptr, false, false);
        if (window && IsReopenQueuePending()) {
            ApplySavedGumpPosition(serial, window, nullptr);
        }
        return;
    }
    CItem* owner = g_Player && g_Player->serial == serial ? g_Player : FindObjectBySerial(serial);
    if (gumpId == kSpellbookGumpId) {
        CGump* book = OpenSpellbook(owner);
        if (book && IsReopenQueuePending()) {
            ApplySavedGumpPosition(serial, nullptr, book);
        }
        return;
    }
    CGump* result = nullptr;
    switch (gumpId) {
        case 10:
        case 48:
            result = OpenGump(owner, gumpId, nullptr, false, false);
            break;
        case 5010:
        case 5011:
            // For these two ids the serial works as a switch: 1 opens the window and 0 deletes the
            // radar gump. `result` is not set here, so this branch leaves no window to be given a
            // saved position.
            if (serial == 1) {
                OpenGump(owner, gumpId, nullptr, false, false);
            } else if (serial == 0) {
                delete GetRadarGump();
            }
            break;
        default:
            break;
    }
    // Ids 500 and 501 open whatever the owner is, even null. The branch below requires an owner
    // that is a container and passes true as the fourth argument.
    if (gumpId == 500 || gumpId == 501) {
        result = OpenGump(owner, gumpId, nullptr, false, false);
    } else if (owner && owner->IsContainer()) {
        result = OpenGump(owner, gumpId, nullptr, true, false);
    }
    if (result && IsReopenQueuePending()) {
        ApplySavedGumpPosition(serial, result, nullptr);
    }
}
