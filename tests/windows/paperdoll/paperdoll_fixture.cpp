/*
 * Builds a small set of client data in memory and runs the gump framework over it, so that tests
 * can read single pixels and compare sent packets. The data set is made once and shared; each
 * test's constructor writes it into the scene's directory, enters the world and creates the world
 * view. Packets then collect in one list, which the tests clear before the action they check. The
 * destructor undoes the global state in a fixed order, because gumps, the held item and the packet
 * sender outlive a single fixture.
 */
#include "paperdoll_fixture.h"

#include <functional>

#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "gump/drag/drag_gump.h"
#include "gump/drag_gump.h"
#include "net/handlers/mobile_window_packets.h"
#include "testkit/art_writer.h"
#include "testkit/gump_art_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/mobile_window_packet_writer.h"
#include "testkit/tiledata_writer.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/objects/world_packets.h"
#include "world/view/world_view_gump.h"

namespace paperdoll_test {

namespace {

struct DataSet {
    std::vector<uint8_t> tiledata;
    testkit::IndexedFiles art;
    testkit::IndexedFiles gumps;
};

// In the item entries the light field carries the layer the item is worn on, such as 5 for the
// shirt and 22 for both robes, and the animation number leads to its figure picture: animation 100
// is drawn from gump 50100.
DataSet MakeDataSet() {
    DataSet set;
    set.tiledata =
        testkit::TiledataWriter()
            .Land(testkit::kLandGrass, {.flags = 0, .texture = 0, .name = "grass"})
            .Item(kShirt,
                  {.flags = 0x400000, .weight = 1, .light = 5, .animation = 100, .name = "shirt"})
            .Item(kHelm,
                  {.flags = 0x400000, .weight = 1, .light = 6, .animation = 200, .name = "helm"})
            .Item(kHoodedRobe, {.flags = 0x400000,
                                .weight = 1,
                                .light = 22,
                                .animation = 300,
                                .name = "hooded robe"})
            .Item(kRobe,
                  {.flags = 0x400000, .weight = 1, .light = 22, .animation = 301, .name = "robe"})
            .Item(
                kBackpack,
                {.flags = 0x600000, .weight = 1, .light = 21, .animation = 400, .name = "backpack"})
            .Item(kRing,
                  {.flags = 0x400000, .weight = 1, .light = 8, .animation = 500, .name = "ring"})
            .Build();

    testkit::IndexedFileWriter art;
    // The ring's picture: 16 x 12 with only columns 8..13 of rows 4..7 set.
    std::vector<uint16_t> ring(16 * 12, 0);
    // The set pixels lie off the centre of the 16 x 12 picture, so centring by the whole picture
    // and centring by the visible pixels give different places on screen.
    for (int y = 4; y <= 7; ++y) {
        for (int x = 8; x <= 13; ++x) {
            ring[static_cast<size_t>(y * 16 + x)] = kRingColour;
        }
    }
    // In the art files the item pictures follow 0x4000 land tiles, hence the offset on the
    // graphic.
    art.Add(0x4000u + kRing, testkit::WriteStaticArt(testkit::StaticArtFromPixels(16, 12, ring)));
    for (uint16_t g : {kShirt, kHelm, kHoodedRobe, kRobe, kBackpack}) {
        art.Add(0x4000u + g, testkit::WriteStaticArt(testkit::StaticArtFromPixels(
                                 10, 10, std::vector<uint16_t>(100, kShirtColour))));
    }
    set.art = art.Build();

    testkit::IndexedFileWriter gumps;
    // The index entry's extra value carries the width and height, so it has to be computed from
    // the same w and h as the picture.
    auto gump = [&gumps](uint32_t id, int32_t w, int32_t h,
                         const std::function<uint16_t(int, int)>& pixel) {
        gumps.Add(id, testkit::WriteGumpArt(testkit::GumpArtFromPixels(w, h, pixel)),
                  static_cast<int32_t>(
                      testkit::GumpArtExtra(static_cast<uint32_t>(w), static_cast<uint32_t>(h))));
    };
    auto solid = [&gump](uint32_t id, int32_t w, int32_t h, uint16_t colour) {
        gump(id, w, h, [colour](int, int) { return colour; });
    };
    // A band of rows [top, bottom) of a 100 x 200 figure picture.
    auto band = [&gump](uint32_t id, int top, int bottom, uint16_t colour) {
        // Zero pixels are transparent, so outside its band a picture leaves the layers below it
        // visible.
        gump(id, 100, 200,
             [=](int, int y) { return y >= top && y < bottom ? colour : uint16_t{0}; });
    };
    solid(kPaperdollArt, 260, 290, kBackground);
    solid(kOtherPaperdollArt, 260, 290, kOtherBackground);
    solid(kMinimizedPaperdollArt, 40, 30, kBackground);
    solid(10, 260, 290, kBackground);
    solid(11, 260, 290, kOtherBackground);
    // The body leaves its left edge clear, where the side slots are drawn first.
    gump(12, 100, 200, [](int x, int) { return x < 20 ? uint16_t{0} : kBody; });
    // The bands of shirt, helm, robe and backpack do not overlap, so one pixel inside a band tells
    // whether that layer was drawn. The two robes share band and colour and are told apart by
    // whether the helm still shows.
    band(50100, 50, 80, kShirtColour);
    band(50200, 0, 20, kHelmColour);
    band(50300, 100, 150, kRobeColour);
    band(50301, 100, 150, kRobeColour);
    band(50400, 180, 200, kShirtColour);
    solid(2002, 14, 14, 0x0421);
    solid(113, 30, 30, 0x0842);
    solid(9028, 20, 20, kSlotColour);
    solid(9274, 20, 20, 0x0C63);
    // The command buttons, normal, pressed and hover arts.
    for (uint32_t first : {2027u, 2021u, 2024u, 2015u, 2006u, 2031u, 2009u}) {
        for (uint32_t i = 0; i < 3; ++i) {
            // The colour contains the gump id, so every state of every button has a colour of its
            // own.
            solid(first + i, 60, 20, static_cast<uint16_t>(0x5000 + first + i));
        }
    }
    for (uint32_t id : {22450u, 22451u, 22452u, 22453u, 22454u, 22455u}) {
        solid(id, 60, 20, 0x5555);
    }
    // Another mobile's health bar, which the status bar tests press in the world.
    solid(2052, 150, 60, 0x6318);
    // The yes/no box and its buttons.
    solid(2070, 180, 110, 0x2222);
    for (uint32_t id : {2071u, 2072u, 2073u, 2074u, 2075u, 2076u}) {
        solid(id, 30, 20, static_cast<uint16_t>(0x3000 + id));
    }
    // The profile window: its parchment strip, minimized picture, buttons, thumb and dividers.
    for (uint32_t id : {2080u, 2083u}) {
        solid(id, kProfileWidth, 60, kProfilePaper);
    }
    for (uint32_t id : {2081u, 2082u}) {
        solid(id, kProfileWidth, 30, kProfilePaper);
    }
    solid(2516, 90, 36, kProfileMinimized);
    solid(2093, 14, 14, 0x4210);
    solid(2094, 24, 8, 0x4631);
    solid(2095, 24, 8, 0x4A52);
    solid(31, 14, 18, 0x5294);
    for (uint32_t id = 92; id <= 97; ++id) {
        solid(id, 16, 4, kDividerColour);
    }
    set.gumps = gumps.Build();
    return set;
}

// Built on first use and kept for the whole run, since the pictures are the same for each test; it
// is const so that no test can change it for the next.
const DataSet& PaperdollDataSet() {
    static const DataSet set = MakeDataSet();
    return set;
}

}  // namespace

// Most significant byte first, as the packets carry it: 0x40000101 becomes 40 00 01 01.
Bytes SerialBytes(uint32_t serial) {
    return {static_cast<uint8_t>(serial >> 24), static_cast<uint8_t>(serial >> 16),
            static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial)};
}

PaperdollTest::PaperdollTest() {
    // The sender is set before the world is entered, so packets sent on entering are recorded as
    // well. The span does not own its bytes, so they are copied.
    SetWorldPacketSender(
        [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    const DataSet& data = PaperdollDataSet();
    scene.dir.Write("tiledata.mul", data.tiledata);
    scene.dir.Write("artidx.mul", data.art.index);
    scene.dir.Write("art.mul", data.art.data);
    scene.dir.Write("gumpidx.mul", data.gumps.index);
    scene.dir.Write("gumpart.mul", data.gumps.data);
    scene.Enter(kPlayerX, kPlayerY, 0);
    CreateWorldViewGump();
}

// The sender captures this fixture and has to be removed before the members are destroyed. The
// loop ends only because a deleted gump takes itself off the top-level list. All of it runs while
// ui and scene still exist, as members are destroyed after this body.
PaperdollTest::~PaperdollTest() {
    DestroyDragGump();
    ClearHeldItem();
    SetWorldPacketSender(nullptr);
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    SetScroll(0, 0);
}

// The layer comes from the caller and is not compared with the tile data here.
CItem* PaperdollTest::Wear(CMobile* mobile, uint32_t serial, uint16_t graphic, int32_t layer) {
    CItem* item = CreateObjectByClassRule(serial, graphic, 0);
    item->EquipOnMobile(mobile, layer);
    return item;
}

// Returns null when no paperdoll of that serial is open after the frame, so callers assert on the
// result. Gumps without an owner are passed over before the serial is read.
CPaperdollGump* PaperdollTest::Open(uint32_t serial, uint8_t flags) {
    HandleOpenPaperdollPacket(testkit::WritePaperdollPacket(serial, "Mira the Brave", flags));
    ui.Frame();
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsPaperdollGump() && g->owner && g->owner->serial == serial) {
            return static_cast<CPaperdollGump*>(g);
        }
    }
    return nullptr;
}

uint16_t PaperdollTest::PixelAt(const CPaperdollGump* doll, int32_t x, int32_t y) const {
    return ui.ShownPixel(doll->x + x, doll->y + y);
}

void PaperdollTest::SingleClick(const CPaperdollGump* doll, int32_t x, int32_t y) {
    ui.Click(doll->x + x, doll->y + y);
    ui.Tick(1000);
}

// The short tick keeps the two clicks together as a pair; the long one lets the pair settle, so
// that a later click does not join it.
void PaperdollTest::DoubleClick(const CPaperdollGump* doll, int32_t x, int32_t y) {
    ui.Click(doll->x + x, doll->y + y);
    ui.Tick(50);
    ui.Click(doll->x + x, doll->y + y);
    ui.Tick(1000);
}

// Empty packets are skipped before their first byte is read. The matches are copies in the order
// they were sent.
std::vector<Bytes> PaperdollTest::SentWithId(uint8_t id) const {
    std::vector<Bytes> out;
    for (const Bytes& b : sent) {
        if (!b.empty() && b[0] == id) {
            out.push_back(b);
        }
    }
    return out;
}

}  // namespace paperdoll_test
