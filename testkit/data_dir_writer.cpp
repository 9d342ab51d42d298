/*
 * Generates a complete small client data directory from code, without real assets.
 * WriteDemoDataDirectory creates the directory and calls one writer per kind of data; these build
 * bytes in memory and store them through Put, or PutPair for an index and its data file. Colours
 * come from a fixed hash, so pictures are repeatable. Ids must agree between writers: graphics
 * placed on the map or in the multi also need entries in the tile tables.
 */
#include "testkit/data_dir_writer.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "testkit/anim_writer.h"
#include "testkit/art_writer.h"
#include "testkit/audio_probe.h"
#include "testkit/byte_writer.h"
#include "testkit/font_writer.h"
#include "testkit/gump_art_writer.h"
#include "testkit/hues_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/language_files.h"
#include "testkit/map_writer.h"
#include "testkit/midi_writer.h"
#include "testkit/mpeg_streams.h"
#include "testkit/music_writer.h"
#include "testkit/sound_writer.h"
#include "testkit/text_table_writer.h"
#include "testkit/tiledata_writer.h"
#include "testkit/unifont_writer.h"

namespace testkit {
namespace {

namespace fs = std::filesystem;

// Replaces a file of the same name. A failed open leaves the stream in a failed state, so the one
// check after writing catches that as well and throws.
void Put(const fs::path& dir, const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error(std::string("cannot write ") + (dir / name).string());
}

void PutText(const fs::path& dir, const char* name, const std::string& text) {
    Put(dir, name, std::vector<uint8_t>(text.begin(), text.end()));
}

void PutPair(const fs::path& dir, const char* index, const char* data, const IndexedFiles& f) {
    Put(dir, index, f.index);
    Put(dir, data, f.data);
}

// Hashes the seed by a wrapping 32-bit multiplication into a 15-bit colour, so neighbouring seeds
// look different. The final OR sets the lowest bit of all three 5-bit channels, so the result is
// never 0, the value the pictures use for blank pixels. Seed 0 gives 0x0421 and seed 1 gives
// 0x3779.
uint16_t Colour(uint32_t seed) {
    return static_cast<uint16_t>(((seed * 2654435761u) >> 8) & 0x7FFF) | 0x0421;
}

void WriteFacet(const fs::path& dir, const DemoDataOptions& options) {
    uint32_t width = DemoMapWidth(options);
    uint32_t height = DemoMapHeight(options);
    // Heights run from 0 to 2 by (x + y) % 3, so the ground is slightly uneven.
    Put(dir, "map0.mul", MapFileBytes(width, height, [](uint32_t x, uint32_t y) {
            return LandCell{DemoLandTile(x, y), static_cast<int8_t>((x + y) % 3)};
        }));
    // A few statics in the first blocks, and one in every 64th block of the full facet.
    StaticsWriter statics;
    // Blocks are 8 x 8 cells: the small map has 64, the full one 896 * 512 = 458752.
    uint32_t blocks = (width / 8) * (height / 8);
    statics.Add(0, {0xE75, 2, 3, 0, 0}).Add(0, {1, 4, 4, 5, 33}).Add(1, {2, 0, 7, -5, 0});
    if (options.full) {
        for (uint32_t b = 64; b < blocks; b += 64)
            statics.Add(b, {static_cast<uint16_t>(1 + b % 4), uint8_t(b % 8), uint8_t(b / 8 % 8)});
    }
    PutPair(dir, "staidx0.mul", "statics0.mul", statics.Build(blocks));
}

void WriteArt(const fs::path& dir) {
    IndexedFileWriter art;
    for (uint16_t id : kDemoLandArt)
        art.Add(id,
                WriteLandArt([id](int row, int index) { return Colour(id * 1000 + row + index); }));
    for (uint16_t id : kDemoStaticArt) {
        std::vector<uint16_t> pixels(20 * 30);
        // Blank pixels form diagonal stripes, wherever column plus row is a multiple of 7.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (i % 20 + i / 20) % 7 == 0 ? 0 : Colour(id + i);
        // Static art shares the index with land art and starts at 0x4000, so graphic 0xE75 is
        // stored at entry 0x4E75.
        art.Add(0x4000 + id, WriteStaticArt(StaticArtFromPixels(20, 30, pixels)));
    }
    PutPair(dir, "artidx.mul", "art.mul", art.Build());
}

void WriteGumps(const fs::path& dir) {
    IndexedFileWriter gumps;
    for (uint16_t id : kDemoGumps) {
        // The size follows from the id, so id 2 gives a 32 x 16 picture. The same w and h must go
        // to GumpArtExtra, as the index record carries them apart from the pixels.
        int w = 16 * id;
        int h = 8 * id;
        auto art = GumpArtFromPixels(w, h, [id](int x, int y) {
            return x == 0 || y == 0 ? 0 : Colour(id * 64 + y + x / 4);
        });
        gumps.Add(id, WriteGumpArt(art), static_cast<int32_t>(GumpArtExtra(w, h)));
    }
    // The pictures of the client's own first screens, as plain coloured shapes: a filled
    // rectangle inside a darker border, with a lighter panel in the middle of the large ones.
    for (const DemoScreenGump& g : kDemoScreenGumps) {
        uint16_t fill = Colour(g.id);
        // Halves each channel; the mask drops the bit that a shift moves into the channel below,
        // and the last OR keeps the colour non-zero. Fill 0x3779 gives border 0x19AD.
        uint16_t border = static_cast<uint16_t>((fill >> 1) & 0x3DEF) | 1;
        // Sets the top bit of each channel, so the panel is never darker than the fill.
        uint16_t panel = static_cast<uint16_t>(fill | 0x4210);
        int w = g.width, h = g.height;
        auto art = GumpArtFromPixels(w, h, [=](int x, int y) {
            if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2)
                return border;
            // The panel takes the middle half of the width and the middle third of the height. For
            // 640 x 480 that is x 161 to 479 and y 161 to 319.
            bool middle = w >= 200 && x > w / 4 && x < w * 3 / 4 && y > h / 3 && y < h * 2 / 3;
            return middle ? panel : fill;
        });
        gumps.Add(g.id, WriteGumpArt(art), static_cast<int32_t>(GumpArtExtra(w, h)));
    }
    PutPair(dir, "gumpidx.mul", "gumpart.mul", gumps.Build());
}

// A readable ASCII set in every bitmap and Unicode font.
void WriteFonts(const fs::path& dir) {
    std::array<std::optional<FontGlyphs>, 25> slots;
    for (auto& slot : slots)
        slot = ReadableFont();
    // The argument type picks the overload that encodes glyph slots, not this function.
    Put(dir, "fonts.mul", WriteFonts(slots));
    auto unicode = WriteUnicodeFont(ReadableUnicodeFont());
    Put(dir, "unifont.mul", unicode);
    for (int i = 1; i <= 6; ++i)
        Put(dir, ("unifont" + std::to_string(i) + ".mul").c_str(), unicode);
}

void WriteAnimations(const fs::path& dir) {
    AnimationGroupSpec group;
    for (size_t i = 0; i < group.palette.size(); ++i)
        group.palette[i] = Colour(static_cast<uint32_t>(i));
    // Each frame has 20 rows of 10 pixels, and its left edge moves one pixel to the right per
    // frame, so playback is visible. Palette indexes go from 1 in the top row to 20 in the bottom
    // one.
    for (int f = 0; f < 4; ++f) {
        std::vector<uint8_t> runs;
        for (int y = -20; y < 0; ++y) {
            auto run = FrameRun(-5 + f, y, std::vector<uint8_t>(10, uint8_t(1 + y + 20)));
            runs.insert(runs.end(), run.begin(), run.end());
        }
        // The end marker follows the last row and closes the frame's run data.
        auto end = FrameRunsEnd();
        runs.insert(runs.end(), end.begin(), end.end());
        group.frames.push_back(FrameSpec{5, 20, 10, 20, runs});
    }
    // Human body 400 in the high layout: actions 0..4 in all five stored directions.
    IndexedFileWriter anim;
    // Five directions per action are stored side by side. For body 400 the base is 35000, and
    // action 4 in direction 4 lands on 35024.
    uint32_t base = 35000 + (kDemoHumanBody - 400) * 175;
    for (uint32_t action = 0; action < 5; ++action) {
        for (uint32_t direction = 0; direction < 5; ++direction)
            anim.Add(base + action * 5 + direction, AnimationGroupBytes(group));
    }
    PutPair(dir, "anim.idx", "anim.mul", anim.Build());
    Put(dir, "animinfo.mul", AnimInfoBytes({{kDemoHumanBody, {4, 2}}}));
    Put(dir, "animdata.mul", AnimDataWriter().Set(0xE75, {{0, 1, 2, 3}, 0, 4, 3, 0}).Build());
}

// A square wave, tones and noise bursts; 20 to 22 are the thunder of the weather.
void WriteSounds(const fs::path& dir) {
    std::vector<int16_t> square(2205);
    // One period is 50 samples, 25 high and 25 low.
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = static_cast<int16_t>(i % 50 < 25 ? 4000 : -4000);
    IndexedFileWriter sounds;
    AddSound(sounds, 0, "demo.wav", square);
    AddSound(sounds, 1, "tone440.wav", SineTone(440.0, 22048, 11024, 8000));
    AddSound(sounds, 2, "tone880.wav", SineTone(880.0, 22048, 4410, 6000));
    AddSound(sounds, 3, "click.wav", NoiseBurst(300, 6000, 3));
    for (uint32_t id = 20; id <= 22; ++id)
        AddSound(sounds, id, "thunder.wav", NoiseBurst(22048, 9000, id));
    PutPair(dir, "soundidx.mul", "sound.mul", sounds.Build());
}

// The first nine MIDI songs (the ones music id 0 chooses from) as one short tune; the MP3 is
// made only when asked for, as encoding takes a while.
void WriteMusic(const fs::path& dir, const DemoDataOptions& options) {
    std::vector<MidiNote> tune;
    const uint8_t keys[] = {60, 64, 67, 72, 67, 64, 62, 65, 69, 74, 69, 65, 60};
    uint32_t at = 0;
    for (uint8_t key : keys) {
        // Notes start 500 apart and last 450, which leaves a gap between them; the thirteenth
        // starts at 6000.
        tune.push_back({key, at, 450, 100});
        at += 500;
    }
    const std::vector<uint8_t> song = WriteMidiFile(tune);
    // Opening a file does not create its folder, so this must come before the first song is
    // stored.
    fs::create_directories(dir / "MUSIC");
    for (int id = 0; id < 9; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "MUSIC/music%02d.mid", id);
        Put(dir, name, song);
    }
    if (!options.digitalMusic) {
        return;
    }
    TempDir work;
    const std::vector<uint8_t> mp3 =
        MakeEncodedStream(work, "rate 44100 synth 6 sine 220-440 sine 330-660 gain -9 channels 2",
                          "lame -t --quiet -b 128 {in} {out}");
    // No encoded stream means no digital music: neither its folder nor its config is made, and the
    // rest of the data set is still written.
    if (mp3.empty()) {
        return;
    }
    fs::create_directories(dir / "MUSIC/DIGITAL");
    Put(dir, "MUSIC/DIGITAL/demo.mp3", mp3);
    PutText(dir, "MUSIC/DIGITAL/CONFIG.TXT", MusicConfigText({{1, {"demo,loop"}}}));
}

void WriteTextures(const fs::path& dir) {
    ByteWriter texture;
    // Pixels with the same column plus row share a colour, giving diagonal bands.
    for (uint32_t i = 0; i < 64 * 64; ++i)
        texture.U16LE(Colour(i / 64 + i % 64));
    IndexedFileWriter textures;
    textures.Add(1, texture.Data());
    PutPair(dir, "texidx.mul", "texmaps.mul", textures.Build());
}

void WriteMultisAndSkills(const fs::path& dir) {
    ByteWriter multi;  // a 3 x 1 wall: graphic, x, y, z, flags
    // The x offset is stored as 16 bits, so -1 is written as 0xFFFF. Each part takes 12 bytes, 36
    // for the wall.
    for (int x = -1; x <= 1; ++x)
        multi.U16LE(2).U16LE(static_cast<uint16_t>(x)).U16LE(0).U16LE(0).U32LE(1);
    IndexedFileWriter multis;
    multis.Add(0, multi.Data());
    PutPair(dir, "multi.idx", "multi.mul", multis.Build());

    const char* names[] = {"Alchemy", "Anatomy", "Animal Lore", "Item Identification"};
    IndexedFileWriter skills;
    for (uint32_t i = 0; i < 4; ++i) {
        std::string name = names[i];
        ByteWriter skill;
        // The leading byte alternates 0 and 1, so both values occur; the extra byte of the name is
        // its NUL. "Alchemy" takes 9 bytes in all.
        skill.U8(i % 2).FixedText(name, name.size() + 1);
        skills.Add(i, skill.Data());
    }
    PutPair(dir, "skills.idx", "skills.mul", skills.Build());
}

void WriteTables(const fs::path& dir) {
    TiledataWriter tiles;
    const char* landNames[] = {"void", "grass", "grass", "dirt", "water", "rock"};
    // The id indexes landNames directly, so land art ids must stay below 6.
    for (uint16_t id : kDemoLandArt)
        tiles.Land(id,
                   {id == 4 ? 0xC0u : 0u, static_cast<uint16_t>(id == 1 ? 1 : 0), landNames[id]});
    // Items 1, 2 and 0xE75 describe the graphics that WriteFacet places as statics, and item 2 is
    // also the graphic of the multi's wall.
    tiles.Item(1, {0x40, 255, 0, 1, 0, 0, 0, 0, 10, "wall"});
    tiles.Item(2, {0x40, 255, 0, 1, 0, 0, 0, 0, 20, "stone wall"});
    tiles.Item(3, {0x800000, 5, 1, 1, 0, 0, 0, 0, 4, "torch"});
    tiles.Item(4, {0x800, 1, 0, 1, 0, 0, 0, 0, 0, "gold coin"});
    tiles.Item(0xE75, {0x200000, 3, 0, 1, 0, 0, 0x3C, 0, 2, "backpack"});
    Put(dir, "tiledata.mul", tiles.Build());

    PutText(dir, "bodyconv.def", "# body anim2 anim3 anim4 anim5\n" + BodyConvText({{401, 2}}));
    PutText(dir, "Equipconv.def", EquipConvText({{401, 0x3C, 0x3D, 0, 0}}));
    PutText(dir, "mobtypes.txt",
            "# body type flags\n" +
                MobTypesText({{400, "HUMAN", 0}, {401, "HUMAN", 0}, {1, "MONSTER", 0}}));

    std::vector<HueRecord> hues;
    // Names count from 1 while the records count from 0, so record 0 is "hue 1" and record 15 is
    // "hue 16".
    for (uint16_t i = 0; i < 16; ++i)
        hues.push_back(RampHue(Colour(i), "hue " + std::to_string(i + 1)));
    Put(dir, "hues.mul", WriteHues(hues));
    Put(dir, "palette.mul", WritePalette());
}

}  // namespace

// Both map sides must be multiples of 8, as WriteFacet divides them into whole blocks.
uint32_t DemoMapWidth(const DemoDataOptions& options) {
    return options.full ? 7168 : 64;
}

uint32_t DemoMapHeight(const DemoDataOptions& options) {
    return options.full ? 4096 : 64;
}

uint16_t DemoLandTile(uint32_t x, uint32_t y) {
    // The tile is constant within an 8 x 8 block and stays within 1 to 5. At x = 8, y = 16 it is 1
    // + (3 + 2) % 5 = 1.
    return static_cast<uint16_t>(1 + (x / 8 * 3 + y / 8) % 5);
}

void WriteDemoDataDirectory(const fs::path& dir, const DemoDataOptions& options) {
    // Comes first because Put needs an existing directory. A write error in Put throws out of here
    // and leaves the files already stored in place.
    fs::create_directories(dir);
    WriteFacet(dir, options);
    WriteArt(dir);
    WriteGumps(dir);
    WriteFonts(dir);
    WriteAnimations(dir);
    WriteSounds(dir);
    WriteMusic(dir, options);
    WriteTextures(dir);
    WriteMultisAndSkills(dir);
    WriteTables(dir);
    WriteDemoLocalization(dir);
}

}  // namespace testkit
