// The demo data set that qm-mkdata writes, read back through the client's own readers: every
// table the start-up reads loads without complaint, the fonts read as text, every picture is
// drawn rather than one flat colour, the world has its grounds and town, the mobiles have frames
// in every stored direction, the house designer's placeholder is shaped like a floor piece, the
// tile data flags what the world drawing relies on, and two runs write the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/data/anim_data.h"
#include "app/data/body_tables.h"
#include "app/data/data_files.h"
#include "app/data/data_formats.h"
#include "app/data/file_manager.h"
#include "app/language/cliloc.h"
#include "app/language/string_table.h"
#include "audio/sound_record.h"
#include "gfx/draw/art.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gump/core/gump_text.h"
#include "testkit/audio_probe.h"
#include "testkit/message_box_sink.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"
#include "tools/mkdata/demo_set.h"
#include "tools/mkdata/gumps.h"
#include "tools/mkdata/island.h"
#include "tools/mkdata/land.h"
#include "tools/mkdata/lights.h"
#include "tools/mkdata/mobiles.h"
#include "tools/mkdata/statics.h"
#include "windows/character/bars/buff_icons_gump.h"
#include "windows/world/house/house_design_item.h"
#include "world/objects/tile_data.h"

namespace {

namespace fs = std::filesystem;

// The set is written once for the suite; each test opens it through the file manager and the
// data-file table and closes both again.
class DemoData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new testkit::TempDir;
        mkdata::WriteDemoDataDirectory(dir->Path());
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    void SetUp() override {
        FileManager::Shutdown();
        std::string base = dir->Path().string();
        const char* argv[] = {"qm", "-r", base.c_str()};
        FileManager::Init(3, argv);
        OpenDataFiles();
    }
    void TearDown() override {
        CloseDataFiles();
        FileManager::Shutdown();
    }

    static testkit::TempDir* dir;
    testkit::TempUserDirs userDirs;
    testkit::RecordingMessageBoxSink boxes;
};

testkit::TempDir* DemoData::dir = nullptr;

TEST_F(DemoData, EveryTableTheStartUpReadsLoadsWithoutComplaint) {
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            EXPECT_FALSE(GetDataFileBytes(row).empty()) << info->name;
        }
    }
    EXPECT_TRUE(LoadBodyConv());
    EXPECT_TRUE(LoadEquipConv());
    EXPECT_TRUE(GetBodyInfoTable().Load());
    LoadTiledata();
    LoadAnimData();
    LoadHues();
    // Every hue is in the file, and light enough at its top for text: those of the login
    // panel's labels and fields among them.
    for (int32_t hue : {1, 35, 88, 696, 847, 902, 995, 1153, 3000}) {
        uint16_t top = GetHueEntry(hue - 1).colours[31];
        int brightest = std::max({top >> 10 & 31, top >> 5 & 31, top & 31});
        EXPECT_GE(brightest, 20) << hue;
    }

    CClilocTable cliloc;
    EXPECT_TRUE(cliloc.Load("cliloc.enu"));
    // The welcome text, the server-list prompt, the first skill and the first virtue.
    for (uint32_t id : {500000u, 1044580u, 1044060u, 1051000u}) {
        auto text = cliloc.Find(id);
        ASSERT_TRUE(text) << id;
        EXPECT_FALSE(text->empty()) << id;
    }
    // The Log-in arrow's tooltip, from the tooltip table.
    std::optional<CWString> tip = GetGumpText(100008);
    ASSERT_TRUE(tip);
    EXPECT_EQ(std::u16string(tip->View()), u"Log in");
    EXPECT_TRUE(boxes.Boxes().empty());

    ResetGumpTexts();
    FreeStringTables();
    cliloc.Free();
    ResetHues();
    FreeAnimData();
    FreeTiledata();
    GetBodyInfoTable().Clear();
    ClearEquipConv();
    ResetBodyConv();
}

TEST_F(DemoData, FontsReadAsText) {
    LoadAsciiFonts();
    // Font 0 is the large one, twice the size of the others.
    for (int font = 0; font < kAsciiFontCount; ++font) {
        int scale = font == 0 ? 2 : 1;
        EXPECT_EQ(GetAsciiCharWidth(font, 'A'), 6 * scale) << font;
        EXPECT_EQ(GetAsciiCharWidth(font, ' '), 4 * scale) << font;
    }
    LoadUnicodeFonts();
    for (int font = 0; font < kUnicodeFontCount; ++font) {
        SelectFont(font);
        EXPECT_EQ(UnicodeFont::CharWidth(u'A'), 6) << font;
    }
    // 'A' has ink in its top row's middle column and none in its top-left corner, in font 1
    // and, twice as far in, in font 0.
    for (int font : {1, 0}) {
        int scale = font == 0 ? 2 : 1;
        std::vector<uint16_t> pixels(32 * 32, 0);
        DrawAsciiText(0, 0, font, 0, "A", pixels.data(), 32, {0, 0, 32, 32});
        EXPECT_NE(pixels[2 * scale], 0) << font;
        EXPECT_EQ(pixels[0], 0) << font;
    }
    UnloadUnicodeFonts();
    FreeAsciiFonts();
}

// An image as drawn, transparent pixels 0.
std::vector<uint16_t> GumpPixels(uint32_t id) {
    int32_t w = 0, h = 0;
    GetGumpSize(id, w, h);
    std::vector<uint16_t> pixels(static_cast<size_t>(w) * h, 0);
    DrawGump(PixelOp::CopyPixelsTransparent, id, 0, 0, PixelBuffer{pixels.data(), w, h});
    return pixels;
}

// Distinct colours of an image as drawn, transparent pixels left out.
size_t GumpColours(uint32_t id) {
    const std::vector<uint16_t> pixels = GumpPixels(id);
    std::set<uint16_t> colours(pixels.begin(), pixels.end());
    colours.erase(0);
    return colours.size();
}

size_t ArtColours(uint32_t artId) {
    std::span<const uint8_t> image = GetArtPixels(artId);
    std::set<uint16_t> colours;
    if (artId < kStaticArtBase) {
        for (size_t i = 0; i + 1 < image.size(); i += 2)
            colours.insert(static_cast<uint16_t>(image[i] | image[i + 1] << 8));
        colours.erase(0);
        return colours.size();
    }
    int w = 0, h = 0;
    if (!GetStaticArtSize(image, w, h))
        return 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (uint16_t c = GetArtPixelAt(image, x, y))
                colours.insert(c);
    return colours.size();
}

TEST_F(DemoData, EveryPictureIsDrawnAtItsSizeAndNotOneColour) {
    for (size_t i = 0; i < mkdata::kDemoGumpCount; ++i) {
        const mkdata::DemoGump& g = mkdata::kDemoGumps[i];
        int32_t w = 0, h = 0;
        GetGumpSize(g.id, w, h);
        EXPECT_EQ(w * 10000 + h, g.width * 10000 + g.height) << g.id;
        EXPECT_GE(GumpColours(g.id), 2u) << g.id;
    }
    // The menu is a picture, with the product name drawn in.
    EXPECT_GE(GumpColours(5500), 200u);
    // The paperdoll's bodies and the worn layers on them.
    for (uint32_t id : {12u, 13u, 50000u + mkdata::kWornItems[0].animation,
                        50000u + mkdata::kWornItems[2].animation})
        EXPECT_GE(GumpColours(id), 3u) << id;
    // Every buff with an icon art has its picture.
    for (int32_t buff = 0; buff < 3000; ++buff) {
        if (const int32_t art = GetBuffIconGumpId(buff); art != -1) {
            int32_t w = 0, h = 0;
            GetGumpSize(static_cast<uint32_t>(art), w, h);
            EXPECT_EQ(std::pair(w, h), std::pair(18, 18)) << art;
            EXPECT_GE(GumpColours(static_cast<uint32_t>(art)), 2u) << art;
        }
    }
    size_t landTiles = 0, staticImages = 0;
    for (uint32_t id = 0; id < 0x10000; ++id) {
        if (GetArtPixels(id).empty())
            continue;
        (id < kStaticArtBase ? landTiles : staticImages) += 1;
        EXPECT_GE(ArtColours(id), id < kStaticArtBase ? 8u : 2u) << std::hex << id;
    }
    EXPECT_GE(landTiles, 40u);
    EXPECT_GE(staticImages, 70u);  // the objects, the worn items and the 39 cursor images
    EXPECT_FALSE(GetArtPixels(mkdata::kFirstCursorArtId + mkdata::kCursorImages - 1).empty());
    // Every ground has a 64 x 64 texture for sloped land.
    for (uint32_t t = 1; t <= mkdata::kGroundCount; ++t) {
        uint32_t length = 0;
        EXPECT_NE(LookupIndexedEntry(DataFile::TexIdx, DataFile::TexMaps, t, &length, nullptr),
                  nullptr);
        EXPECT_EQ(length, 64u * 64u * 2u) << t;
    }
}

// The buttons a window shows side by side carry different words: the yes/no question's, the
// message boxes' and the account dialog's.
TEST_F(DemoData, ButtonsSideBySideInAWindowAreNotTheSamePicture) {
    for (const auto& [first, second] : {std::pair(2071u, 2074u), {1150u, 1153u}, {1144u, 1147u}})
        EXPECT_NE(GumpPixels(first), GumpPixels(second)) << first << " and " << second;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t U32At(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

// No reader of the light files is built yet: the entries {offset, length, width, height} and
// the sprites are read here as the format says.
TEST_F(DemoData, LightSpritesAreBrightestInTheirMiddle) {
    const std::string index = Contents(dir->Path() / "lightidx.mul");
    const std::string sprites = Contents(dir->Path() / "light.mul");
    ASSERT_EQ(index.size(), mkdata::kLightSprites * 12u);
    for (int id = 0; id < mkdata::kLightSprites; ++id) {
        uint32_t offset = U32At(index, id * 12), extra = U32At(index, id * 12 + 8);
        uint32_t w = extra & 0xFFFF, h = extra >> 16;
        ASSERT_LE(offset + w * h, sprites.size()) << id;
        auto at = [&](uint32_t x, uint32_t y) { return sprites[offset + y * w + x]; };
        EXPECT_GE(at(w / 2, h / 2), 28) << id;
        EXPECT_EQ(at(0, 0), 0) << id;
        EXPECT_LT(at(w / 2, h / 4), at(w / 2, h / 2)) << id;
    }
}

// The effects are short and audible: at most two seconds of samples well above silence.
TEST_F(DemoData, SoundsAreShortAudibleEffects) {
    for (int32_t id : {0, 1, 2, 3, 4, 5, 6, 20, 21, 22}) {
        SoundRecord sound = FindSoundRecord(id);
        ASSERT_NE(sound.samples, nullptr) << id;
        std::vector<int16_t> samples(sound.length / 2);
        std::memcpy(samples.data(), sound.samples, samples.size() * 2);
        EXPECT_LE(samples.size(), 2u * 22050u) << id;
        EXPECT_GT(testkit::Rms(samples), 300.0) << id;
    }
}

TEST_F(DemoData, TheIslandHasItsGroundsAndItsTown) {
    const uint32_t size = mkdata::kIslandSize;
    std::set<int> grounds;
    std::set<uint16_t> graphics;
    for (uint32_t bx = 0; bx < size / 8; ++bx) {
        for (uint32_t by = 0; by < size / 8; ++by) {
            uint32_t block = MapBlockNumber(bx * 8, by * 8, mkdata::DemoMapHeight({}));
            const uint8_t* cells = GetDataRecord(DataFile::Map0, block);
            ASSERT_NE(cells, nullptr);
            for (size_t c = 0; c < 64; ++c)
                grounds.insert(
                    static_cast<int>(mkdata::GroundOfTile(DecodeMapCell(cells, c).tileId)));
            uint32_t length = 0;
            const uint8_t* run =
                LookupIndexedEntry(DataFile::Staidx0, DataFile::Statics0, block, &length, nullptr);
            for (uint32_t at = 0; run && at + kStaticRecordSize <= length; at += kStaticRecordSize)
                graphics.insert(DecodeStaticRecord(run + at).graphic);
        }
    }
    EXPECT_EQ(grounds.size(), static_cast<size_t>(mkdata::kGroundCount));
    // The corner is sea, the middle land.
    EXPECT_EQ(mkdata::GroundOfTile(mkdata::DemoLandTile(0, 0)), mkdata::Ground::Water);
    EXPECT_NE(mkdata::GroundOfTile(mkdata::DemoLandTile(size / 2, size / 2)),
              mkdata::Ground::Water);
    using namespace mkdata::item;
    for (uint16_t g :
         {kTreeTrunk,  kTreeCanopy, kPineCanopy, kStoneWallX, kStoneWallY, kWoodWallX, kDoorX,
          kStoneFloor, kRoofSouth,  kRoofEast,   kStairs,     kTower,      kTowerTop,  kLampPost,
          kFlame,      kSign,       kChest,      kBarrel,     kBackpack,   kCoinPile}) {
        EXPECT_TRUE(graphics.count(g)) << std::hex << g;
    }
}

// The house designer's placeholder has a picture of a floor piece's size, so that both stand on
// their cell alike; without one it would be drawn as a ground tile, half a cell aside.
TEST_F(DemoData, TheHouseDesignersPlaceholderIsAFloorTileLikeTheFloorPieces) {
    int placeholderWidth = 0, placeholderHeight = 0, floorWidth = 0, floorHeight = 0;
    EXPECT_TRUE(GetStaticArtSize(GetArtPixels(kStaticArtBase + CHouseDesignItem::kGraphic),
                                 placeholderWidth, placeholderHeight));
    EXPECT_TRUE(GetStaticArtSize(GetArtPixels(kStaticArtBase + mkdata::item::kStoneFloor),
                                 floorWidth, floorHeight));
    EXPECT_EQ(std::pair(placeholderWidth, placeholderHeight), std::pair(floorWidth, floorHeight));
}

// Every land cell of the island is drawn: none is the graphic the client never draws (2), and
// none is so steep (bottom corner 11 or more above the top one) that it is left out.
TEST_F(DemoData, EveryLandCellOfTheIslandIsDrawn) {
    const uint32_t size = mkdata::kIslandSize;
    for (uint32_t y = 0; y + 1 < size; ++y) {
        for (uint32_t x = 0; x + 1 < size; ++x) {
            const testkit::LandCell& cell = mkdata::DemoIsland().At(x, y);
            ASSERT_NE(cell.tile, 2) << x << "," << y;
            ASSERT_LT(mkdata::DemoIsland().At(x + 1, y + 1).z, cell.z + 11) << x << "," << y;
        }
    }
}

TEST_F(DemoData, TileDataFlagsWhatTheWorldDrawingReliesOn) {
    LoadTiledata();
    LoadAnimData();
    using namespace mkdata::item;
    struct Case {
        uint16_t graphic;
        uint32_t flag;
    };
    const Case cases[] = {{kTreeCanopy, kTileFlagFoliage},
                          {kPineCanopy, kTileFlagFoliage},
                          {kRoofSouth, 0x10000000},
                          {kRoofFlat, 0x10000000},
                          {kStoneWallX, 0x10},
                          {kDoorY, 0x20000000},
                          {kStoneFloor, 0x200},
                          {kBackpack, kTileFlagContainer},
                          {kChest, kTileFlagContainer},
                          {kLampPost, kTileFlagLightSource},
                          {kFlame, kTileFlagAnimated},
                          {kCoinPile, kTileFlagStackable},
                          {mkdata::kWornItems[0].graphic, 0x400000}};
    for (const Case& c : cases)
        EXPECT_TRUE(GetItemTileFlags(c.graphic) & c.flag) << std::hex << c.graphic;
    EXPECT_EQ(GetItemAnimId(mkdata::kWornItems[0].graphic), mkdata::kWornItems[0].animation);
    EXPECT_EQ(GetAnimDataSlot(kFlame).frameCount, 4);
    EXPECT_TRUE(GetLandTileData(mkdata::GroundTile(mkdata::Ground::Water, 0)).flags & 0x80);
    EXPECT_EQ(GetLandTileData(mkdata::GroundTile(mkdata::Ground::Rock, 1)).textureId,
              static_cast<int>(mkdata::Ground::Rock) + 1);
    FreeAnimData();
    FreeTiledata();
}

TEST_F(DemoData, MobilesHaveFramesInEveryStoredDirection) {
    struct Case {
        uint16_t body;
        uint32_t action;
        uint32_t frames;
    };
    const Case cases[] = {{mkdata::kHumanMaleBody, 0, 10},
                          {mkdata::kHumanMaleBody, 2, 5},
                          {mkdata::kHumanMaleBody, 4, 1},
                          {mkdata::kHumanFemaleBody, 0, 10},
                          {mkdata::kWornItems[0].animation, 0, 10},
                          {mkdata::kWornItems[2].animation, 4, 1},
                          {mkdata::kHorseBody, 1, 5},
                          {mkdata::kWolfBody, 0, 10}};
    for (const Case& c : cases) {
        for (uint32_t dir = 0; dir < 5; ++dir) {
            uint32_t length = 0;
            const uint8_t* entry =
                LookupIndexedEntry(DataFile::AnimIdx, DataFile::Anim,
                                   mkdata::AnimationIndex(c.body, c.action, dir), &length, nullptr);
            ASSERT_NE(entry, nullptr) << c.body << " " << c.action << " " << dir;
            std::span<const uint8_t> group(entry, length);
            ASSERT_EQ(AnimationGroupFrameCount(group), c.frames) << c.body;
            for (uint32_t f = 0; f < c.frames; ++f) {
                AnimationEntry frame;
                ASSERT_TRUE(DecodeAnimationFrame(group, f, frame)) << c.body << " " << f;
                EXPECT_GT(frame.width, 2) << c.body;
                EXPECT_GT(frame.height, 2) << c.body;
            }
        }
    }
}

TEST_F(DemoData, WritesTheSameBytesOnEveryRun) {
    testkit::TempDir again;
    mkdata::WriteDemoDataDirectory(again.Path());
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir->Path())) {
        if (!entry.is_regular_file())
            continue;
        fs::path relative = fs::relative(entry.path(), dir->Path());
        EXPECT_EQ(Contents(entry.path()), Contents(again.Path() / relative)) << relative;
        ++files;
    }
    EXPECT_GE(files, 30u);
}

}  // namespace
