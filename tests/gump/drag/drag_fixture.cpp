/*
 * Makes one set of tile-data, art, gump and sound files on first use, then sets up each test with
 * it: files written, a few tiles and statics laid, the world entered, the view scrolled to the
 * player and the sound device started. Requests to the world land in `sent` through a sender that
 * the constructor installs and the destructor takes away. The helpers place and lift items, turn
 * world objects into screen points for the mouse, and read back what was sent or played. Teardown
 * ends the drag before it deletes the gumps that are left, so that no state passes to the next
 * test.
 */
#include "drag_fixture.h"

#include <algorithm>
#include <string>

#include "app/settings/settings.h"
#include "audio/sound.h"
#include "audio/sound_voice.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/draw_object.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "gump/drag/drag_gump.h"
#include "gump/drag_gump.h"
#include "platform/sound_device.h"
#include "testkit/art_writer.h"
#include "testkit/gump_art_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/sound_writer.h"
#include "testkit/tiledata_writer.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/objects/world_packets.h"
#include "world/view/world_view_gump.h"

namespace drag_test {

namespace {

// The data set stores its one sound under this id, and TakeRefusal looks for the same id among the
// voices.
constexpr int32_t kRefusalSound = 81;

// The flags separate the kinds: bottle and coin share 0x800 (stackable), the box has 0x200000
// (container), shirt and cloak 0x400000 (wearable). For the two wearables the `light` field
// carries the layer, 5 and 20. Only coin graphic 3821 is described here; the two that follow it
// exist as art alone.
std::vector<uint8_t> DragTiledata() {
    using testkit::ItemTileSpec;
    return testkit::TiledataWriter()
        .Land(testkit::kLandGrass, {.flags = 0, .texture = 0, .name = "grass"})
        .Item(testkit::kStaticWall, {.flags = 0x40, .weight = 255, .height = 20, .name = "wall"})
        .Item(testkit::kStaticTable, {.flags = 0x200, .weight = 255, .height = 3, .name = "table"})
        .Item(kBottle, {.flags = 0x800, .weight = 1, .name = "bottle"})
        .Item(kApple, {.flags = 0, .weight = 1, .height = 4, .name = "apple"})
        .Item(kBox, {.flags = 0x200000, .weight = 3, .height = 3, .name = "box"})
        .Item(kShirt, {.flags = 0x400000, .weight = 1, .light = 5, .name = "shirt"})
        .Item(kCloak,
              {.flags = 0x400000, .weight = 1, .light = 20, .animation = 926, .name = "cloak"})
        .Item(kScroll, {.flags = 0, .weight = 1, .name = "scroll"})
        .Item(3821, {.flags = 0x800, .weight = 1, .name = "coin"})
        .Build();
}

// A single non-zero colour right into the corners lets a test tell picture from empty frame (0) at
// any pixel.
testkit::StaticArt SolidArt(int32_t width, int32_t height) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width * height), kPictureColour);
    return testkit::StaticArtFromPixels(width, height, pixels);
}

// The fixture's data files, made once: every test writes the same bytes.
struct DataSet {
    std::vector<uint8_t> tiledata;
    testkit::IndexedFiles art;
    testkit::IndexedFiles gumps;
    testkit::IndexedFiles sounds;
};

DataSet MakeDataSet() {
    DataSet set;
    set.tiledata = DragTiledata();
    testkit::IndexedFileWriter art;
    // Static art is stored at 0x4000 plus the graphic. kNoArt must stay out of this list, since a
    // test relies on it having no picture.
    for (uint16_t g : {kBottle, kApple, kBox, kShirt, kCloak, kScroll, testkit::kStaticTable,
                       testkit::kStaticWall}) {
        art.Add(0x4000u + g, testkit::WriteStaticArt(SolidArt(44, 44)));
    }
    // Static art 0, the fallback for a graphic without art. Its 10 x 12 size is used by no other
    // picture here, so the size alone shows that the fallback was taken.
    art.Add(0x4000u, testkit::WriteStaticArt(SolidArt(10, 12)));
    // Gives graphics 3821, 3822 and 3823 the widths 20, 21 and 22, so that the width of the
    // carried picture tells which coin art was chosen.
    for (uint16_t step = 0; step < 3; ++step) {
        art.Add(0x4000u + 3821 + step, testkit::WriteStaticArt(SolidArt(20 + step, 20)));
    }
    art.Add(0x4000u + 7389, testkit::WriteStaticArt(SolidArt(30, 30)));
    // The picture that replaces flesh when it is censored. This is a full art index, so 0x4000 is
    // not added again.
    art.Add(0x6127, testkit::WriteStaticArt(SolidArt(15, 16)));
    testkit::StaticArt huge{.width = 4000, .height = 3, .rows = {}};
    // Only the first row has pixels; the resize adds two empty rows, which must come out as 0 in
    // the frame.
    huge.rows.push_back({testkit::ArtRun{0, std::vector<uint16_t>(4000, kPictureColour)}});
    huge.rows.resize(3);
    art.Add(0x4000u + kHuge, testkit::WriteStaticArt(huge));
    const std::vector<uint16_t> red(64, 0x7C00);
    art.Add(0x4000u + kBlood, testkit::WriteStaticArt(testkit::StaticArtFromPixels(8, 8, red)));
    set.art = art.Build();

    testkit::IndexedFileWriter gumps;
    // The size goes into the index entry's extra value as well as into the picture, so both are
    // made from the same w and h.
    auto gump = [&gumps](uint32_t id, int32_t w, int32_t h) {
        gumps.Add(id,
                  testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                      w, h, [](int32_t, int32_t) { return kPictureColour; })),
                  static_cast<int32_t>(
                      testkit::GumpArtExtra(static_cast<uint32_t>(w), static_cast<uint32_t>(h))));
    };
    gump(9028, 20, 20);
    // Gump 2331, the picture a test expects for the board piece with graphic 13700.
    gump(13700 - 11369, 30, 26);
    // The amount picker: its window, slider thumb (normal, pressed) and button (normal, pressed).
    gump(2140, 160, 70);
    gump(2117, 14, 14);
    gump(2118, 14, 14);
    gump(2141, 40, 20);
    gump(2142, 40, 20);
    set.gumps = gumps.Build();

    testkit::IndexedFileWriter sounds;
    testkit::AddSound(sounds, kRefusalSound, "refuse.wav", std::vector<int16_t>(2000, 3000));
    set.sounds = sounds.Build();
    return set;
}

const DataSet& DragDataSet() {
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // every test.
    static const DataSet set = MakeDataSet();
    return set;
}

}  // namespace

// The highest byte comes first: 0x40000010 gives 40 00 00 10.
Bytes SerialBytes(uint32_t serial) {
    return {static_cast<uint8_t>(serial >> 24), static_cast<uint8_t>(serial >> 16),
            static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial)};
}

DragTest::DragTest() : sound_(g_Sound, 1), soundVolume_(g_SoundVol, 255) {
    // The lambda holds `this`, so the destructor has to remove it before `sent` is gone.
    SetWorldPacketSender(
        [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    const DataSet& data = DragDataSet();
    scene.dir.Write("tiledata.mul", data.tiledata);
    scene.dir.Write("artidx.mul", data.art.index);
    scene.dir.Write("art.mul", data.art.data);
    scene.dir.Write("gumpidx.mul", data.gumps.index);
    scene.dir.Write("gumpart.mul", data.gumps.data);
    scene.dir.Write("soundidx.mul", data.sounds.index);
    scene.dir.Write("sound.mul", data.sounds.data);

    // Corners of tile (41, 40): its right corner is tile (42, 40), its left (41, 41).
    scene.Land(kPlayerX + 2, kPlayerY, -7).Land(kPlayerX + 1, kPlayerY + 1, 2);
    scene.Static(kPlayerX, kPlayerY + 2, testkit::kStaticTable, 0);
    scene.Static(kPlayerX + 2, kPlayerY + 2, testkit::kStaticWall, 0);
    scene.Static(kPlayerX, kPlayerY - 2, testkit::kStaticWall, 0);
    scene.Enter(kPlayerX, kPlayerY, 0);
    CreateWorldViewGump();
    // Screen position plus scroll is the player's position free of scrolling; taking off half the
    // screen gives the scroll that centres the player. With screen x 100, scroll 1000 and half
    // width 320, the new scroll is 780 and the player lands at 1100 - 780 = 320.
    SetScroll(g_Player->GetScreenX() + GetScrollX() - GetScreenHalfWidth(),
              g_Player->GetScreenY() + GetScrollY() - GetScreenHalfHeight());
    InitSoundSettings();
    InitDirectSound(
        std::make_unique<platform::SoundDevice>(44100, platform::SoundDevice::kDefaultMaxBuffers));
}

DragTest::~DragTest() {
    ShutdownSound();
    InitSoundSettings();
    DestroyDragGump();
    ClearHeldItem();
    SetWorldPacketSender(nullptr);
    // The head is read again on each pass, because deleting a gump takes it off the list. This
    // also frees the world view and the windows that tests made with Place.
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    SetScroll(0, 0);
}

// Amount and hue change while the item is off the grid, so that its insertion already sees the
// final values.
CItem* DragTest::Item(uint32_t serial, uint16_t graphic, int32_t x, int32_t y, int32_t z,
                      uint16_t amount, uint16_t hue) {
    CItem* item = scene.Item(serial, graphic, x, y, z);
    item->RemoveFromGrid();
    item->amount = amount;
    item->SetHue(hue);
    item->InsertIntoGrid();
    return item;
}

// An amount of 0 stands for the whole stack. A failed lift is recorded but does not stop the test,
// so the result can be null and callers check it where it matters. Don't use `item` after a lift:
// its serial is no longer found in the world.
CDragGump* DragTest::Lift(CItem* item, uint16_t amount) {
    EXPECT_TRUE(PickUpObject(item, amount != 0 ? amount : item->amount));
    return GetDragGump();
}

// The object's edges are in scrolled world coordinates. Taking off the scroll makes the midpoint
// local to the world view, and LocalToScreen then converts it in place.
void DragTest::ScreenPointOn(const CDrawObject* object, int32_t& sx, int32_t& sy) const {
    sx = (object->left + object->right) / 2 - GetScrollX();
    sy = (object->top + object->bottom) / 2 - GetScrollY();
    GetWorldViewGump()->LocalToScreen(sx, sy);
}

// Walks the objects of the tile's grid cell to the first land piece. If there is none, the test is
// marked as failed and sx and sy keep the values they had.
void DragTest::ScreenPointOnTile(int32_t x, int32_t y, int32_t& sx, int32_t& sy) const {
    for (CDrawObject* o = GridCellHead(GridCellIndex(x, y)); o; o = o->next) {
        if (o->IsLand()) {
            ScreenPointOn(o, sx, sy);
            return;
        }
    }
    ADD_FAILURE() << "no land at " << x << ", " << y;
}

void DragTest::Place(CGump* window, int32_t x, int32_t y, int32_t width, int32_t height) {
    window->x = x;
    window->y = y;
    // No gump art stands behind the window; its picture is the frame filled below.
    window->artId = -1;
    window->width = width;
    window->height = height;
    window->stride = width;
    // The frame must be allocated before the fill, which runs over its pixels.
    window->AllocateFrame(0, width, height);
    std::fill(window->frames[0].pixels.begin(), window->frames[0].pixels.end(), kPictureColour);
    window->Link(nullptr);
}

void DragTest::ReleaseAt(int32_t sx, int32_t sy) {
    ui.LeftUp(sx, sy);
}

std::vector<Bytes> DragTest::SentWithId(uint8_t id) const {
    std::vector<Bytes> out;
    for (const Bytes& b : sent) {
        // The check for an empty packet has to come first, as b[0] would otherwise read past the
        // end.
        if (!b.empty() && b[0] == id) {
            out.push_back(b);
        }
    }
    return out;
}

// Looks for the sound's id on each voice, skipping null ones. The sound module is then restarted,
// so that a later call can't find the same refusal again.
bool DragTest::TakeRefusal() {
    bool played = false;
    for (int i = 0; i < kSoundVoiceCount; ++i) {
        const CSoundVoice* voice = GetSoundVoice(i);
        played = played || (voice && voice->SoundId() == kRefusalSound);
    }
    ShutdownSound();
    InitSoundSettings();
    InitDirectSound(
        std::make_unique<platform::SoundDevice>(44100, platform::SoundDevice::kDefaultMaxBuffers));
    return played;
}

}  // namespace drag_test
