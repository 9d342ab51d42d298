// The gump framework without a window, for tests: a 640x480 back buffer presented to a display
// in memory, the gump system, cursor and input state started and put back when the harness
// goes, a manual clock, the gump and static arts a test adds to its data files, a script of the
// main window's mouse and key messages, and steps of the game tick and of the frame. The menu
// bar and tooltips are off unless a test turns them on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "testkit/art_writer.h"
#include "testkit/data_dir.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/manual_clock.h"
#include "testkit/memory_display.h"
#include "testkit/message_box_sink.h"
#include "testkit/temp_user_dirs.h"

class CPlayerMobile;

namespace testkit {

using PixelPattern = std::function<uint16_t(int32_t x, int32_t y)>;

class GumpHarness {
public:
    GumpHarness();
    ~GumpHarness();
    GumpHarness(const GumpHarness&) = delete;
    GumpHarness& operator=(const GumpHarness&) = delete;

    // Arts of the data files, added before OpenData writes the files and opens them. A readable
    // bitmap font fills slot 1.
    void AddGumpArt(uint32_t id, int32_t width, int32_t height, const PixelPattern& pixel);
    void AddSolidGumpArt(uint32_t id, int32_t width, int32_t height, uint16_t colour);
    // A width x height picture whose index entry states another size, as a damaged file may.
    void AddGumpArtStating(uint32_t id, int32_t width, int32_t height, uint32_t statedWidth,
                           uint32_t statedHeight);
    void AddStaticArt(uint32_t artId, const StaticArt& art);
    void OpenData();

    // The world picture: view pixel (x, y) of the circular back buffer.
    void FillWorld(const PixelPattern& pixel);
    uint16_t WorldPixel(int32_t x, int32_t y) const;
    // Screen pixel (x, y) of the last frame presented.
    uint16_t ShownPixel(int32_t x, int32_t y) const;

    // Mouse and keyboard as the window procedure passes them on. The pointer moves first.
    void MoveMouse(int32_t x, int32_t y);
    void LeftDown(int32_t x, int32_t y);
    void LeftUp(int32_t x, int32_t y);
    void Click(int32_t x, int32_t y);
    void RightDown(int32_t x, int32_t y);
    void RightUp(int32_t x, int32_t y);
    void Wheel(int32_t x, int32_t y, int32_t delta);
    // Returns whether the key was consumed.
    bool KeyDown(uint32_t virtualKey, uint32_t keyFlags = 0);
    void KeyUp(uint32_t virtualKey);
    void HoldKey(uint32_t virtualKey, bool down);

    // The gump blocks of one game tick (hover update, then gump update) after `ms` pass.
    void Tick(uint32_t ms = 33);
    // One frame over the whole back buffer, presented to the display.
    void Frame();

    // Makes a player object (peace, serial 1) the current player, or none.
    CPlayerMobile* MakePlayer();
    void SetInWorld(bool inWorld);
    // The data directory the file manager searches.
    const FileManagerDataDir& DataDir() const { return dir_; }

    ManualClock clock;
    MemoryDisplay display;
    RecordingMessageBoxSink boxes;

private:
    struct Saved;
    TempUserDirs userDirs_;
    FileManagerDataDir dir_;
    IndexedFileWriter gumps_;
    IndexedFileWriter art_;
    std::unique_ptr<CPlayerMobile> player_;
    std::unique_ptr<Saved> saved_;
    bool dataOpen_ = false;
};

}  // namespace testkit
