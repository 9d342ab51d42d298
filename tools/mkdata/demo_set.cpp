#include "tools/mkdata/demo_set.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "testkit/anim_writer.h"
#include "testkit/byte_writer.h"
#include "testkit/font_writer.h"
#include "testkit/hues_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/map_writer.h"
#include "testkit/skill_files_writer.h"
#include "testkit/text_table_writer.h"
#include "testkit/tiledata_writer.h"
#include "testkit/unifont_writer.h"
#include "tools/mkdata/board_gumps.h"
#include "tools/mkdata/book_gumps.h"
#include "tools/mkdata/containers.h"
#include "tools/mkdata/course_map.h"
#include "tools/mkdata/desktop.h"
#include "tools/mkdata/dice_style_gumps.h"
#include "tools/mkdata/files.h"
#include "tools/mkdata/front_end.h"
#include "tools/mkdata/gumps.h"
#include "tools/mkdata/house_multis.h"
#include "tools/mkdata/house_tables.h"
#include "tools/mkdata/island.h"
#include "tools/mkdata/land.h"
#include "tools/mkdata/lights.h"
#include "tools/mkdata/macros.h"
#include "tools/mkdata/mahjong_gumps.h"
#include "tools/mkdata/mobiles.h"
#include "tools/mkdata/options_window.h"
#include "tools/mkdata/overlay_art.h"
#include "tools/mkdata/paint.h"
#include "tools/mkdata/sounds.h"
#include "tools/mkdata/statics.h"
#include "tools/mkdata/strings.h"
#include "tools/mkdata/tile_data.h"
#include "tools/mkdata/trade_gumps.h"

namespace mkdata {
namespace {

namespace fs = std::filesystem;

// Facet 0: the island in every 128 x 128 square of its first column of squares, or of the whole
// facet in the full set.
void WriteFacet(const fs::path& dir, const DemoDataOptions& options) {
    const Island& island = DemoIsland();
    uint32_t width = DemoMapWidth(options), height = DemoMapHeight(options);
    WriteBytes(dir / "map0.mul",
               testkit::MapFileBytes(
                   width, height, [&island](uint32_t x, uint32_t y) { return island.At(x, y); }));
    testkit::StaticsWriter statics;
    uint32_t columns = height / 8;
    for (uint32_t ry = 0; ry < height / kIslandSize; ++ry) {
        for (uint32_t rx = 0; rx < width / kIslandSize; ++rx) {
            for (const PlacedStatic& s : island.statics) {
                uint32_t x = rx * kIslandSize + s.x, y = ry * kIslandSize + s.y;
                statics.Add((x / 8) * columns + y / 8, {s.graphic, static_cast<uint8_t>(x % 8),
                                                        static_cast<uint8_t>(y % 8), s.z, s.hue});
            }
        }
    }
    WritePair(dir, "staidx0.mul", "statics0.mul", statics.Build((width / 8) * columns));
}

void WriteArt(const fs::path& dir) {
    testkit::IndexedFileWriter art;
    AddLandArt(art);
    AddStaticArt(art);
    AddWornItemArt(art);
    AddContainerArt(art);
    AddCourseMapArt(art);
    AddBoardItemArt(art);
    WritePair(dir, "artidx.mul", "art.mul", art.Build());
    testkit::IndexedFileWriter textures;
    AddTextures(textures);
    WritePair(dir, "texidx.mul", "texmaps.mul", textures.Build());
}

void WriteLights(const fs::path& dir) {
    testkit::IndexedFileWriter lights;
    AddLightSprites(lights);
    WritePair(dir, "lightidx.mul", "light.mul", lights.Build());
}

void WriteGumpArt(const fs::path& dir) {
    testkit::IndexedFileWriter gumps;
    AddGumps(gumps);
    AddPaperdollGumps(gumps);
    AddSpellbookGumps(gumps);
    AddPaperdollWindowGumps(gumps);
    AddFrontEndGumps(gumps);
    AddOverlayGumps(gumps);
    AddContainerGumps(gumps);
    AddTradeGumps(gumps);
    AddBoardGumps(gumps);
    AddProfileWindowGumps(gumps);
    AddTipsWindowGumps(gumps);
    AddHouseDesignGumps(gumps);
    AddOptionsWindowGumps(gumps);
    AddCourseMapGumps(gumps);
    AddDiceAndFightingStyleGumps(gumps);
    AddMahjongGumps(gumps);
    AddMessengerGumps(gumps);
    WritePair(dir, "gumpidx.mul", "gumpart.mul", gumps.Build());
    WriteBytes(dir / "radarcol.mul", RadarColourBytes());
}

// The readable 5x7 shapes at twice the size: 12 pixels to a character, 14 high.
testkit::FontGlyphs LargeFont() {
    testkit::FontGlyphs glyphs = testkit::ReadableFont();
    for (int code = 0x20; code < 0x7F; ++code) {
        testkit::FontGlyph& g = glyphs[code - 0x20];
        const testkit::FontGlyph small = g;
        g.width = static_cast<uint8_t>(small.width * 2);
        g.height = static_cast<uint8_t>(small.height * 2);
        g.baseline = static_cast<uint8_t>(g.height - 1);
        g.pixels.assign(size_t{g.width} * g.height, 0);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.pixels[y * g.width + x] = small.pixels[(y / 2) * small.width + x / 2];
    }
    return glyphs;
}

// The readable shapes with blank rows above them: the font of the 30-pixel fields, whose text
// starts at the field's top, so that the line sits in the middle of the field's frame.
testkit::FontGlyphs FieldFont() {
    constexpr int kLeading = 11;
    testkit::FontGlyphs glyphs = testkit::ReadableFont();
    for (int code = 0x20; code < 0x7F; ++code) {
        testkit::FontGlyph& g = glyphs[code - 0x20];
        g.pixels.insert(g.pixels.begin(), size_t{g.width} * kLeading, 0);
        g.height = static_cast<uint8_t>(g.height + kLeading);
        g.baseline = static_cast<uint8_t>(g.height - 1);
    }
    return glyphs;
}

// Readable ASCII in every bitmap font (font 0 the large one, font 5 the fields' one) and every
// Unicode font.
void WriteFonts(const fs::path& dir) {
    std::array<std::optional<testkit::FontGlyphs>, 25> slots;
    for (auto& slot : slots)
        slot = testkit::ReadableFont();
    slots[0] = LargeFont();
    slots[5] = FieldFont();
    WriteBytes(dir / "fonts.mul", testkit::WriteFonts(slots));
    auto unicode = testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont());
    WriteBytes(dir / "unifont.mul", unicode);
    for (int i = 1; i <= 6; ++i)
        WriteBytes(dir / ("unifont" + std::to_string(i) + ".mul"), unicode);
}

void WriteAnimations(const fs::path& dir) {
    testkit::IndexedFileWriter anim;
    AddAnimations(anim);
    WritePair(dir, "anim.idx", "anim.mul", anim.Build());
    WriteBytes(dir / "animinfo.mul", testkit::AnimInfoBytes({{kHumanMaleBody, {4, 2}}}));
    // The lamp posts' flame cycles through its four images.
    WriteBytes(dir / "animdata.mul",
               testkit::AnimDataWriter().Set(item::kFlame, {{0, 1, 2, 3}, 0, 4, 2, 0}).Build());
}

void WriteSounds(const fs::path& dir) {
    testkit::IndexedFileWriter sounds;
    AddSounds(sounds);
    WritePair(dir, "soundidx.mul", "sound.mul", sounds.Build());
}

// The small stone house of the town as a multi, and the first skills.
void WriteMultisAndSkills(const fs::path& dir) {
    testkit::ByteWriter multi;  // graphic, x, y, z, flags
    auto part = [&multi](uint16_t graphic, int x, int y, int z) {
        multi.U16LE(graphic)
            .U16LE(static_cast<uint16_t>(x))
            .U16LE(static_cast<uint16_t>(y))
            .U16LE(static_cast<uint16_t>(z))
            .U32LE(1);
    };
    for (int i = -2; i <= 2; ++i) {
        part(item::kStoneWallX, i, -2, 0);
        part(i == 0 ? item::kDoorX : item::kStoneWallX, i, 3, 0);
        part(item::kStoneWallY, -2, i, 0);
        part(item::kStoneWallY, 3, i, 0);
        for (int j = -2; j <= 2; ++j) {
            part(item::kStoneFloor, i, j, 0);
            part(j == 2 ? item::kRoofSouth : i == 2 ? item::kRoofEast : item::kRoofFlat, i, j, 20);
        }
    }
    testkit::IndexedFileWriter multis;
    multis.Add(0, multi.Data());
    AddHouseMultis(multis);
    WritePair(dir, "multi.idx", "multi.mul", multis.Build());

    WritePair(dir, "skills.idx", "skills.mul", testkit::WriteStandardSkillFiles());
}

// All 3000 hues, each a ramp from black to its colour: the first sixteen the colours a player is
// likely to pick (skin, hair, cloth, metals), hue 1153 white, and the rest around the colour
// wheel, light enough that text drawn in any of them reads on the dark stone of the windows;
// hue 995, which greys what cannot be used, is grey.
// The hues the front end writes its texts in. A Unicode text takes brightness 1 of its hue and a
// bitmap glyph a bright one, so these ramps stay near their top colour from the first step; the
// selected and caret hue is gold, so that a chosen row stands out from the others.
constexpr std::pair<int, Rgb> kTextHues[] = {{14, {255, 160, 90}},   {35, {255, 215, 80}},
                                             {88, {130, 210, 255}},  {696, {200, 230, 255}},
                                             {847, {120, 225, 200}}, {902, {170, 235, 220}},
                                             {995, {215, 215, 215}}, {1153, {255, 255, 255}}};

// Brightness i runs from four fifths of the top colour up to the top colour.
testkit::HueRecord TextHue(uint16_t top, std::string name) {
    testkit::HueRecord hue = testkit::RampHue(top, std::move(name));
    const int r = (top >> 10) & 31, g = (top >> 5) & 31, b = top & 31;
    for (int i = 0; i < 32; ++i) {
        auto step = [i](int channel) { return channel * (124 + i) / 155; };
        hue.colours[i] = static_cast<uint16_t>((step(r) << 10) | (step(g) << 5) | step(b));
    }
    hue.tableStart = hue.colours[0];
    return hue;
}

std::vector<testkit::HueRecord> Hues() {
    const std::pair<Rgb, const char*> named[] = {
        {{250, 210, 170}, "skin"},   {{120, 80, 40}, "brown"},   {{240, 200, 80}, "blonde"},
        {{200, 40, 40}, "red"},      {{60, 110, 220}, "blue"},   {{60, 170, 70}, "green"},
        {{240, 240, 240}, "white"},  {{80, 80, 90}, "black"},    {{250, 200, 60}, "gold"},
        {{190, 190, 200}, "silver"}, {{150, 80, 200}, "purple"}, {{240, 130, 40}, "orange"},
        {{200, 170, 120}, "tan"},    {{110, 190, 200}, "teal"},  {{230, 120, 170}, "rose"},
        {{160, 150, 110}, "olive"}};
    constexpr int kWhiteHue = 1153;
    constexpr int kGreyHue = 995;
    std::vector<testkit::HueRecord> hues;
    for (const auto& [colour, name] : named)
        hues.push_back(testkit::RampHue(Pack(colour), name));
    while (hues.size() < 3000) {
        int number = static_cast<int>(hues.size()) + 1;
        if (number == kWhiteHue) {
            hues.push_back(testkit::RampHue(Pack({255, 255, 255}), "white"));
            continue;
        }
        if (number == kGreyHue) {
            hues.push_back(testkit::RampHue(Pack({180, 180, 180}), "grey"));
            continue;
        }
        // Hue angle by the golden ratio, so that neighbouring numbers differ; saturation and
        // brightness in steps.
        float angle = std::fmod(static_cast<float>(number) * 0.618034f, 1.0f) * 6;
        float saturation = 0.25f + 0.15f * static_cast<float>(number % 4);
        float value = 200 + 18 * static_cast<float>(number % 3);
        auto channel = [&](float offset) {
            float k = std::fmod(angle + offset, 6.0f);
            float f = std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
            return value * (1 - saturation * f);
        };
        hues.push_back(testkit::RampHue(Pack({channel(5), channel(3), channel(1)}),
                                        "hue " + std::to_string(number)));
    }
    for (const auto& [number, colour] : kTextHues) {
        testkit::HueRecord& hue = hues[static_cast<size_t>(number - 1)];
        hue = TextHue(Pack(colour), hue.name);
    }
    return hues;
}

void WriteTables(const fs::path& dir) {
    WriteBytes(dir / "tiledata.mul", DemoTileData().Build());

    WriteText(dir / "bodyconv.def", "# body anim2 anim3 anim4 anim5\n");
    WriteText(dir / "Equipconv.def", "# body item graphic gump hue\n");
    WriteText(dir / "mobtypes.txt",
              "# body type flags\n" + testkit::MobTypesText({{kHumanMaleBody, "HUMAN", 0},
                                                             {kHumanFemaleBody, "HUMAN", 0},
                                                             {kHorseBody, "ANIMAL", 0},
                                                             {kWolfBody, "MONSTER", 0}}));
    WriteBytes(dir / "hues.mul", testkit::WriteHues(Hues()));
    WriteBytes(dir / "palette.mul", testkit::WritePalette());
}

}  // namespace

uint32_t DemoMapWidth(const DemoDataOptions& options) {
    return options.full ? 7168 : kIslandSize;
}

// Always the height of facet 0, which sets how many blocks a column of map0.mul holds: the
// client finds a cell's block by that height, so a shorter column would put every cell in the
// wrong block. The small set is one column of islands, the full set all of them.
uint32_t DemoMapHeight(const DemoDataOptions&) {
    return 4096;
}

uint16_t DemoLandTile(uint32_t x, uint32_t y) {
    return DemoIsland().At(x, y).tile;
}

void WriteDemoDataDirectory(const fs::path& dir, const DemoDataOptions& options) {
    fs::create_directories(dir);
    WriteFacet(dir, options);
    WriteArt(dir);
    WriteGumpArt(dir);
    WriteLights(dir);
    WriteFonts(dir);
    WriteAnimations(dir);
    WriteSounds(dir);
    WriteMusic(dir, options.digitalMusic);
    WriteMultisAndSkills(dir);
    WriteTables(dir);
    WriteHouseTables(dir);
    WriteDemoLocalization(dir);
    WriteOptionsTable(dir);
    WriteFrontEndFiles(dir);
    WriteMacroFiles(dir);
    WriteDefaultDesktop(dir);
    WriteCourseDensityFile(dir);
}

}  // namespace mkdata
