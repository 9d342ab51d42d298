// Outside vendor and trade messages into drawn windows. The first byte picks the form: a buy
// list (0x3C contents of the vendor's stock, then 0x74 prices and names) into the shop opened by
// gump 48, a sell list (0x9E) into the sell shop, or secure-trade messages (0x6F) into an open
// trade window. The next bytes are the message bodies with full-range fields; the last ones
// drive quantity steps, scrolling, signing and the mouse, each followed by a frame.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "app/settings/settings.h"
#include "container_fuzz_data.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/shop_trade_packets.h"
#include "net/handlers/world_object_packets.h"
#include "solid_ascii_fonts.h"
#include "solid_unicode_font.h"
#include "windows/world/trade/bill_gump.h"
#include "windows/world/trade/trade_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"

namespace {

// Builds one world at start-up and reuses it for every input, so the vendor, the containers and
// the player outlive a run while the windows do not. An input first puts the vendor and its two
// worn containers back in order, then goes through the packet handlers as complete messages. The
// handlers open the windows, which are looked up again from the top-level list before they are
// driven, because an earlier action may have closed them.
constexpr uint32_t kPlayer = 0x00000100;
constexpr uint32_t kVendor = 0x00000200;
constexpr uint32_t kStock = 0x40000300;
constexpr uint32_t kResale = 0x40000310;
constexpr uint32_t kMine = 0x40000501, kTheirs = 0x40000502;
constexpr int32_t kX = 1000, kY = 1000;

// Packs x into the low 16 bits and y into the high 16, so (1000, 1001) gives 0x03E903E8. Both must
// lie in 0 to 65535, or x would spill into y.
uint32_t XY(int32_t x, int32_t y) {
    return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16;
}

void WriteArts(const std::filesystem::path& dir) {
    using containerfuzz::Picture;
    // Keyed by picture id; the value is the image's bytes and the extra word of its index entry.
    // For gumps that word holds width over height, so 260 by 250 gives 0x010400FA; item art leaves
    // it 0.
    std::map<uint32_t, std::pair<std::vector<uint8_t>, uint32_t>> gumps, art;
    auto gump = [&](uint32_t id, Picture p) {
        gumps[id] = {containerfuzz::GumpImage(p),
                     static_cast<uint32_t>(p.width) << 16 | static_cast<uint32_t>(p.height)};
    };
    for (uint32_t id : {2160u, 2162u}) {
        gump(id, {260, 250, 0x2160});
    }
    for (uint32_t id : {2161u, 2163u}) {
        gump(id, {260, 230, 0x2161});
    }
    gump(2150, {310, 200, 0x2150});
    gump(82, {112, 64, 0x0082});
    gump(2088, {14, 16, 0x2088});
    for (uint32_t id : {55u, 56u, 2151u, 2152u, 2153u, 2154u}) {
        gump(id, {16, 16, static_cast<uint16_t>(id)});
    }
    gump(57, {6, 6, 0x57});
    gump(58, {10, 6, 0x58});
    gump(59, {6, 6, 0x59});
    art[0x4000u + containerfuzz::kCoin] = {containerfuzz::StaticImage({10, 8, 0x4210}), 0};
    art[0x4000u + containerfuzz::kBarrel] = {containerfuzz::StaticImage({14, 60, 0x2000}), 0};
    containerfuzz::WriteIndexed(dir, "gumpidx.mul", "gumpart.mul", gumps);
    containerfuzz::WriteIndexed(dir, "artidx.mul", "art.mul", art);
    // The temporary streams create or truncate these files and close them at once, so that they
    // exist, empty, before OpenDataFiles runs.
    for (const char* name : {"map0.mul", "staidx0.mul", "statics0.mul", "anim.idx", "anim.mul",
                             "soundidx.mul", "sound.mul", "texidx.mul", "texmaps.mul", "multi.idx",
                             "multi.mul", "skills.idx", "skills.mul"}) {
        std::ofstream(dir / name, std::ios::binary);
    }
    OpenDataFiles();
}

// The object with the serial as the harness wants it, made again when an input's records took
// its serial for something else.
template <class T>
T* Keep(uint32_t serial, bool (CItem::*kind)() const) {
    CItem* found = FindObjectBySerial(serial);
    if (found && (found->*kind)()) {
        // The kind test just passed is what makes this downcast valid, so T and the test must
        // agree.
        return static_cast<T*>(found);
    }
    // An object of the wrong kind goes before null is returned, so the caller's replacement does
    // not share its serial.
    if (found) {
        found->Destroy();
    }
    return nullptr;
}

CMobile* Vendor() {
    if (CMobile* v = Keep<CMobile>(kVendor, &CItem::IsMobile)) {
        return v;
    }
    auto* v = new CMobile(kVendor, 400, 0);
    v->PlaceInWorld(XY(kX + 1, kY), 0);
    return v;
}

// Compares the layer slot as well as the serial, since an input may have moved a surviving
// container off the vendor. The layer indexes the array directly and must be in range.
CContainerItem* Worn(CMobile* vendor, uint32_t serial, int32_t layer) {
    CContainerItem* c = Keep<CContainerItem>(serial, &CItem::IsContainer);
    if (!c) {
        c = new CContainerItem(serial, 11000, 0);
    }
    if (vendor->layers[static_cast<size_t>(layer)] != c) {
        c->DetachFromWorld();
        c->EquipOnMobile(vendor, layer);
    }
    return c;
}

// A surviving container stays where earlier messages left it; a new one is placed beside the
// player.
CContainerItem* Ground(uint32_t serial) {
    CContainerItem* c = Keep<CContainerItem>(serial, &CItem::IsContainer);
    if (!c) {
        c = new CContainerItem(serial, 0x0E75, 0);
        c->PlaceInWorld(XY(kX, kY + 1), 0);
    }
    return c;
}

// The big-endian length counts the three header bytes too: a 5-byte body gives 00 08. Inputs are
// capped at 8192 bytes, so 16 bits are enough.
std::vector<uint8_t> Packet(uint8_t id, const uint8_t* body, size_t size) {
    std::vector<uint8_t> p{id, 0, 0};
    p.insert(p.end(), body, body + size);
    p[1] = static_cast<uint8_t>(p.size() >> 8);
    p[2] = static_cast<uint8_t>(p.size());
    return p;
}

template <class T>
T* FindTop(bool (CGump::*kind)() const) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if ((g->*kind)()) {
            return static_cast<T*>(g);
        }
    }
    return nullptr;
}

void CloseAll() {
    // Rereads the head because a deleted window's link cannot be followed. The loop ends because
    // deletion takes the window off the list.
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
}

// Steps on a shop: each op byte picks an action and its argument.
void DriveShop(const uint8_t* ops, size_t count) {
    // Ops come in pairs and an odd last byte is ignored, so 32 bytes make at most 16 steps.
    for (size_t i = 0; i + 1 < count; i += 2) {
        auto* shop = FindTop<CShopGump>(&CGump::IsShopGump);
        if (!shop) {
            return;
        }
        // Signed, so that quantities can fall as well as rise: 0xFF is -1, and times 37 gives -37.
        const int32_t arg = static_cast<int8_t>(ops[i + 1]);
        switch (ops[i] % 8) {
            case 0: {
                const std::vector<ShopGood> goods = shop->Goods();
                if (!goods.empty()) {
                    // The same byte picks the good and the change: 200 with three goods picks
                    // index 2 and changes it by -56 * 37 = -2072.
                    const ShopGood& g = goods[static_cast<size_t>(ops[i + 1]) % goods.size()];
                    shop->ChangeBuyQuantity(g.layer, g.item->serial, arg * 37);
                }
                break;
            }
            case 1:
                // The index is the raw byte, not reduced to the number of goods, so it can lie
                // past the list's end.
                shop->ChangeSellQuantity(ops[i + 1], arg * 37);
                break;
            case 2:
                // x runs from -28 to 227, which includes points left of the window.
                shop->OnMouseMove(arg + 100, ops[i + 1]);
                shop->OnLButtonDown(arg + 100, ops[i + 1]);
                shop->OnLButtonUp(arg + 100, ops[i + 1]);
                break;
            case 3:
                shop->OnMouseWheel(0, 0, arg);
                if (shop->billGump) {
                    shop->billGump->OnMouseWheel(0, 0, -arg);
                }
                break;
            case 4:
                shop->OnScroll(ops[i + 1], 255, nullptr);
                if (shop->billGump) {
                    shop->billGump->OnScroll(ops[i + 1], 255, nullptr);
                }
                break;
            case 5:
                if (shop->billGump) {
                    // Up to 31 updates follow the accept. They may remove the shop, so neither
                    // pointer is used again in this step.
                    shop->billGump->OnAccept();
                    for (int t = 0; t < (ops[i + 1] & 31); ++t) {
                        UpdateGumps();
                    }
                }
                break;
            case 6:
                if (shop->billGump) {
                    shop->billGump->OnClear();
                }
                break;
            default:
                // The OR gives serials from the stock's own up to 0x400003FF; argument 0x10 names
                // the resale container.
                shop->OnVendorItemChanged(kStock | ops[i + 1]);
                break;
        }
        gumpfuzz::DrawFrame();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteArts(fuzzfont::StartWithFonts("qm-fuzz-shop-"));
    LoadAsciiFontsFrom(fuzzfont::SolidAsciiFonts());
    gumpfuzz::InitScreen();
    InitWorldObjects();
    SetViewCentre(kX, kY, 0, -1);
    // The world must be initialised first, and g_Player must exist before the lines below set it
    // up.
    CreatePlayerMobile();
    g_Player->SetSerial(kPlayer);
    g_Player->SetGraphic(400);
    g_Player->PlaceInWorld(XY(kX, kY), 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > 8192) {
        return 0;
    }
    const uint8_t form = data[0] % 3;
    g_Use565 = (data[0] >> 2) & 1;
    // The bodies: the first's length, the first, the second up to the op bytes at the end.
    const size_t first = std::min<size_t>(data[1] | (size_t{data[2]} << 8 & 0x0F00), size - 3);
    const uint8_t* body = data + 3;
    // The ops are served before the second body: with 50 bytes and a first body of 10, 37 remain,
    // 32 become ops and 5 the second body.
    const size_t rest = size - 3 - first;
    const size_t opCount = std::min<size_t>(rest, 32);
    const uint8_t* second = body + first;
    const size_t secondSize = rest - opCount;
    const uint8_t* ops = second + secondSize;
    CMobile* vendor = Vendor();
    Worn(vendor, kStock, 26);
    Worn(vendor, kResale, 27);
    if (form == 0) {
        HandleContainerContentsPacket(Packet(0x3C, body, first));
        HandleBuyListPacket(Packet(0x74, second, secondSize));
        // Opens serial 0x00000200, the vendor, with gump 0x0030, which is 48. It follows the
        // contents and prices so that the shop opens on them.
        std::vector<uint8_t> open{0x24, 0, 0, 0x02, 0x00, 0x00, 0x30};
        HandleOpenContainerPacket(open);
        gumpfuzz::DrawFrame();
        DriveShop(ops, opCount);
    } else if (form == 1) {
        HandleSellListPacket(Packet(0x9E, body, first));
        gumpfuzz::DrawFrame();
        DriveShop(ops, opCount);
    } else {
        Ground(kMine);
        Ground(kTheirs);
        // Names the vendor, then both containers by serial, so they must exist by now. The length,
        // 17, is filled in below.
        std::vector<uint8_t> open{0x6F, 0,    0,    0,    0x00, 0x00, 0x02, 0x00, 0x40,
                                  0x00, 0x05, 0x01, 0x40, 0x00, 0x05, 0x02, 0x00};
        open[2] = static_cast<uint8_t>(open.size());
        HandleSecureTradePacket(open);
        gumpfuzz::DrawFrame();
        // Each message: a length byte, then its body.
        for (size_t at = 0; at < first;) {
            // Cuts a length that overruns the body: with 5 bytes left and a length of 9, n is 4. A
            // zero length still moves on by one byte.
            const size_t n = std::min<size_t>(body[at], first - at - 1);
            HandleSecureTradePacket(Packet(0x6F, body + at + 1, n));
            gumpfuzz::DrawFrame();
            if (auto* trade = FindTop<CTradeGump>(&CGump::IsTradeGump)) {
                // An odd length clicks the first accept box; an even multiple of 7, such as 0 or
                // 14, right-clicks the window.
                if (n & 1) {
                    trade->acceptBoxes[0]->OnLButtonUp(1, 1);
                } else if (n % 7 == 0) {
                    trade->OnRButtonUp(1, 1);
                }
            }
            at += n + 1;
        }
        gumpfuzz::DrawFrame();
    }
    CloseAll();
    return 0;
}
