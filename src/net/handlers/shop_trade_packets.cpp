/*
 * Decodes the shop and trade packets into structs, then applies them to the objects and windows
 * found by serial. A buy list writes prices and names into the stock items themselves, while a
 * sell list carries its own entries and gets a new shop window. Trade updates reach their window
 * through the container item's window and its parent. Shop windows are deleted in the middle of
 * walks over the top-level list, so a walk either fetches its next link beforehand or stops after
 * the deletion.
 */
#include "net/handlers/shop_trade_packets.h"

#include <algorithm>
#include <array>

#include "app/data/byte_reader.h"
#include "app/data/def_remap.h"
#include "app/shell/main_window.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_system.h"
#include "net/handlers/packet_body.h"
#include "windows/world/trade/bill_gump.h"
#include "windows/world/trade/trade_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/speech/word_filter.h"

namespace {

constexpr size_t kTradeNameBytes = 30;
constexpr uint8_t kTradeOpen = 0, kTradeClose = 1, kTradeUpdate = 2;

// Bytes without a 0 are taken whole, and an empty span gives an empty string.
std::string TextUpToNul(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t{0}));
}

bool IsShopOf(const CGump* g, const CItem* vendor) {
    return g->IsShopGump() && g->owner == vendor;
}

// The trade window that holds the container's window, or null.
CTradeGump* TradeGumpOf(CItem* object) {
    // The cast below is valid only for a container, so this test has to come first.
    if (!object || !object->IsContainer()) {
        return nullptr;
    }
    const CGump* window = static_cast<CContainerItem*>(object)->containerGump;
    CGump* parent = window ? window->parent : nullptr;
    return parent && parent->IsTradeGump() ? static_cast<CTradeGump*>(parent) : nullptr;
}

// The fields take 1 + 4 + 4 + 4 + 1 = 14 bytes, which leaves 3 of the 17 for what PacketBegin
// writes.
void SendTradeDecline(uint32_t container) {
    std::array<uint8_t, 17> buffer{};
    PacketWriter w = PacketBegin(buffer, 0x6F);
    PacketWriteByte(w, kTradeClose);
    PacketWriteLong(w, container);
    PacketWriteLong(w, 0);
    PacketWriteLong(w, 0);
    PacketWriteByte(w, 0);
    SendPacket(w);
}

// Any state other than 0 checks the box, and a missing box is skipped.
void SetAcceptBox(ToggleControl* box, uint32_t state) {
    if (box) {
        box->checked = state != 0 ? 1 : 0;
        box->Redraw();
    }
}

}  // namespace

bool DecodeBuyListPacket(std::span<const uint8_t> packet, size_t limit, BuyListPacket& out) {
    out = BuyListPacket{};
    ByteReader r(VariablePacketBody(packet));
    out.container = r.U32BE();
    out.count = r.U8();
    // Stops at the smaller of count and limit: 10 entries sent for a container of 4 reads 4, and
    // out.count stays 10.
    for (size_t i = 0; i < std::min<size_t>(out.count, limit) && r.Ok(); ++i) {
        BuyListEntry& e = out.entries.emplace_back();
        e.price = r.U32BE();
        const uint8_t length = r.U8();
        std::span<const uint8_t> name = r.Bytes(length);
        // The name's last byte is its terminator, whatever it holds.
        if (!name.empty() && name.back() != 0) {
            // A length of 5 holding "Sword" gives "Swor", while a length of 6 with a closing 0
            // gives "Sword".
            name = name.first(name.size() - 1);
        }
        e.name = TextUpToNul(name);
    }
    if (!r.Ok()) {
        out = BuyListPacket{};
        return false;
    }
    return true;
}

bool DecodeSellListPacket(std::span<const uint8_t> packet, SellListPacket& out) {
    out = SellListPacket{};
    ByteReader r(VariablePacketBody(packet));
    out.vendor = r.U32BE();
    for (uint16_t n = r.U16BE(); n > 0 && r.Ok(); --n) {
        ShopSellEntry& e = out.entries.emplace_back();
        e.serial = r.U32BE();
        e.graphic = r.U16BE();
        e.hue = r.U16BE();
        e.amount = r.U16BE();
        e.price = r.U16BE();
        // The two-byte length is read first and then that many bytes. A length past the packet's
        // end fails the reader, and the whole list is dropped below.
        e.name = TextUpToNul(r.Bytes(r.U16BE()));
    }
    if (!r.Ok()) {
        out = SellListPacket{};
        return false;
    }
    return true;
}

bool DecodeSecureTradePacket(std::span<const uint8_t> packet, SecureTradePacket& out) {
    out = SecureTradePacket{};
    ByteReader r(VariablePacketBody(packet));
    out.action = r.U8();
    for (uint32_t& id : out.ids) {
        id = r.U32BE();
    }
    // A zero byte leaves the name unset, which differs from an empty name. Otherwise the field
    // takes its full 30 bytes however short the text is.
    if (r.U8() != 0) {
        out.name = TextUpToNul(r.Bytes(kTradeNameBytes));
    }
    if (!r.Ok()) {
        out = SecureTradePacket{};
        return false;
    }
    return true;
}

void HandleEndBuyPacket(std::span<const uint8_t> packet) {
    ByteReader r(VariablePacketBody(packet));
    const uint32_t serial = r.U32BE();
    // 1 keeps the shop open and lays it out again, 0 deletes it, and larger values are ignored.
    const uint8_t keep = r.U8();
    const CItem* vendor = FindObjectBySerial(serial);
    if (!r.Ok() || !vendor || keep > 1) {
        return;
    }
    for (CGump* g = GetTopLevelGumps(); g;) {
        // Fetched before g can be deleted, since its link cannot be read afterwards.
        CGump* next = g->nextSibling;
        if (IsShopOf(g, vendor)) {
            auto* shop = static_cast<CShopGump*>(g);
            if (keep == 1) {
                shop->transactionPending = false;
                shop->Layout();
                if (shop->billGump) {
                    shop->billGump->Layout();
                }
            } else {
                // The shop deletes its bill with itself: the walk must not stand on it.
                while (next && next == shop->billGump) {
                    next = next->nextSibling;
                }
                // The flag is raised just for this deletion. Putting back the earlier value, not
                // false, keeps an outer teardown marked as running.
                const bool wasTearingDown = IsTearingDown();
                SetTearingDown(true);
                delete shop;
                SetTearingDown(wasTearingDown);
            }
        }
        g = next;
    }
}

void HandleBuyListPacket(std::span<const uint8_t> packet) {
    // The container serial is read ahead of the full decode, because the decoder's limit is the
    // number of objects in that container.
    ByteReader header(VariablePacketBody(packet));
    CItem* found = FindObjectBySerial(header.U32BE());
    if (!found || !found->IsContainer()) {
        return;
    }
    auto* container = static_cast<CContainerItem*>(found);
    BuyListPacket list;
    if (!DecodeBuyListPacket(packet, static_cast<size_t>(container->CountContents()), list)) {
        return;
    }
    // Clears the whole container first, so that an item beyond the end of a shorter new list does
    // not keep an old price or name.
    for (CStaticItem* o = container->firstContent; o; o = o->worldNext) {
        if (o->HasSerial()) {
            static_cast<CItem*>(o)->shopName.clear();
            static_cast<CItem*>(o)->shopPrice = 0;
        }
    }
    size_t i = 0;
    // Entries and contents are matched by position alone. An object without a serial still uses up
    // its entry; skipping it in the count would shift every later price to the wrong item.
    for (CStaticItem* o = container->firstContent; o && i < list.entries.size();
         o = o->worldNext, ++i) {
        if (o->HasSerial()) {
            static_cast<CItem*>(o)->shopPrice = list.entries[i].price;
            static_cast<CItem*>(o)->shopName = list.entries[i].name;
        }
    }
}

void HandleSellListPacket(std::span<const uint8_t> packet) {
    SellListPacket list;
    if (!DecodeSellListPacket(packet, list) || list.entries.empty()) {
        return;
    }
    const CArtDefRemapTable& art = GetDefRemapSet().art;
    for (ShopSellEntry& e : list.entries) {
        // Item graphics are looked up from 0x4000 upwards in the art table: graphic 0x0100 has the
        // key 0x4100, and the same offset is taken off the result again.
        const uint32_t key = e.graphic + 0x4000u;
        if (const CDefRemapEntry* def = art.FindEntry(key)) {
            // A hue sent by the server wins over the one in the remap entry.
            if (e.hue == 0) {
                e.hue = static_cast<uint16_t>(def->hue);
            }
            e.graphic = static_cast<uint16_t>(art.Lookup(key, 0) - 0x4000);
        }
    }
    CItem* vendor = FindObjectBySerial(list.vendor);
    if (!vendor || !vendor->IsMobile()) {
        return;
    }
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (IsShopOf(g, vendor)) {
            delete g;
            // The walk must end here: g is gone and its sibling link with it.
            break;
        }
    }
    // The entries are moved out, so the list must not be used after this line.
    auto* shop = new CShopGump(100, 0, vendor, std::move(list.entries));
    shop->Link(nullptr);
    if (shop->billGump) {
        shop->billGump->BringToFront(false);
    }
}

void HandleSecureTradePacket(std::span<const uint8_t> packet) {
    SecureTradePacket t;
    if (!DecodeSecureTradePacket(packet, t)) {
        return;
    }
    // The meaning of the ids depends on the action. On open, ids[0] is the partner's serial and
    // ids[1] a container; on close and update, ids[0] is a container in the trade window, and on
    // update the other two are the box states.
    CItem* object = FindObjectBySerial(t.ids[0]);
    if (t.action == kTradeOpen) {
        if (!object || !object->IsMobile()) {
            return;
        }
        // The decline names the container from ids[1], and no window is made.
        if (IsIgnored(object->serial)) {
            SendTradeDecline(t.ids[1]);
            return;
        }
        (new CTradeGump(static_cast<CMobile*>(object), t.ids[1], t.ids[2], t.name))->Link(nullptr);
    } else if (t.action == kTradeClose) {
        // Without a trade window this deletes null, which does nothing.
        delete TradeGumpOf(object);
    } else if (t.action == kTradeUpdate) {
        if (CTradeGump* trade = TradeGumpOf(object)) {
            SetAcceptBox(trade->acceptBoxes[0], t.ids[1]);
            SetAcceptBox(trade->acceptBoxes[1], t.ids[2]);
        }
    }
}
