/*
 * Starts the gump system over an in-memory display and drives it the way a window would, so a test
 * can script input and read pixels back. The constructor snapshots the global settings before
 * overwriting them, and the destructor shuts the subsystems down before restoring them. Arts pile
 * up in writers until OpenData puts them on disk and opens the files, so they have to be added
 * earlier. After that, input calls reach the gump handlers at once, Tick moves time and updates,
 * and Frame draws what ShownPixel then reads.
 */
#include "testkit/gump_harness.h"

#include <array>
#include <optional>

#include "app/data/data_files.h"
#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/pixel_ops.h"
#include "gfx/text/ascii_font.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "gump/core/key_routing.h"
#include "gump/dialogs/popup_help.h"
#include "net/login/in_world.h"
#include "platform/input_state.h"
#include "testkit/font_writer.h"
#include "testkit/gump_art_writer.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/terrain_view.h"

namespace testkit {

// The program-wide values the harness changes, put back when it goes.
struct GumpHarness::Saved {
    // The member initializers do the saving: creating a Saved copies the current globals. A global
    // the harness starts changing needs a field here and a matching line in the destructor.
    uint8_t disableMenubar = g_DisableMenubar;
    uint8_t useToolTips = g_UseToolTips;
    uint8_t use565 = g_Use565;
    uint8_t offsetGumps = g_OffsetGumps;
    uint8_t autoArrange = g_AutoArrangeMinimized;
    uint8_t objectHandles = g_ObjectHandles;
    uint8_t mouseThread = g_MouseThread;
    int32_t toolTipPreDelay = g_ToolTipPreDelay;
    int32_t combatHue = g_CombatHueColor;
    int32_t inWorld = InWorldFlag;
    CPlayerMobile* player = g_Player;
    uint8_t facet = CurrentFacet;
    PopupHelpState popupHelp = g_PopupHelp;
};

namespace {

// Maps a view pixel to its place in the circular back buffer, wrapping past the end to the front.
// In a 640x480 buffer of 307200 pixels with the frame starting at 307190, pixel (20, 0) gives
// 307210, which wraps to 10. The sums are done in 64 bits before the remainder is taken.
int64_t ViewIndex(int32_t x, int32_t y) {
    int32_t w = GetBackBufferWidth(), h = GetBackBufferHeight();
    int64_t start =
        ComputeFrameStart(GetCircularStart(), GetGameAreaOffsetX(), GetGameAreaOffsetY(), w, h);
    return (start + int64_t{y} * w + x) % (int64_t{w} * h);
}

}  // namespace

// The snapshot is made in the initializer list, ahead of the first assignment in the body; made
// later, it would save the harness's own values. The display is attached by address and stays in
// use until the destructor detaches it.
GumpHarness::GumpHarness() : saved_(std::make_unique<Saved>()) {
    g_DisableMenubar = 1;
    g_UseToolTips = 0;
    g_Use565 = 0;
    g_MouseThread = 0;
    g_CombatHueColor = 0;
    InWorldFlag = 0;
    g_Player = nullptr;
    CurrentFacet = 0;
    platform::ResetInputState();
    InitBackBuffer();
    SetDisplay(&display);
    LoadCursorImages();
    InitGumpSystem();
    ResetScreenDC();
}

// Undoes the constructor roughly in reverse, with the gump system going first while the display
// and back buffer still exist. The body runs before the members are destroyed, so g_Player stops
// pointing at player_ before that object is freed.
GumpHarness::~GumpHarness() {
    ShutdownGumpSystem();
    FreeCursorImages();
    SetDisplay(nullptr);
    ShutdownBackBuffer();
    // Fonts and data files exist only after OpenData, which a test may leave out.
    if (dataOpen_) {
        FreeAsciiFonts();
        CloseDataFiles();
    }
    platform::ResetInputState();
    ResetPixelOpState();
    g_DisableMenubar = saved_->disableMenubar;
    g_UseToolTips = saved_->useToolTips;
    g_Use565 = saved_->use565;
    g_OffsetGumps = saved_->offsetGumps;
    g_AutoArrangeMinimized = saved_->autoArrange;
    g_ObjectHandles = saved_->objectHandles;
    g_MouseThread = saved_->mouseThread;
    g_ToolTipPreDelay = saved_->toolTipPreDelay;
    g_CombatHueColor = saved_->combatHue;
    InWorldFlag = saved_->inWorld;
    g_Player = saved_->player;
    CurrentFacet = saved_->facet;
    g_PopupHelp = saved_->popupHelp;
}

void GumpHarness::AddGumpArt(uint32_t id, int32_t width, int32_t height,
                             const PixelPattern& pixel) {
    // The runs carry no overall size, so it travels in the index entry's extra value: 2 wide and 3
    // high is stored as 0x00020003.
    gumps_.Add(id, WriteGumpArt(GumpArtFromPixels(width, height, pixel)),
               static_cast<int32_t>(
                   GumpArtExtra(static_cast<uint32_t>(width), static_cast<uint32_t>(height))));
}

void GumpHarness::AddSolidGumpArt(uint32_t id, int32_t width, int32_t height, uint16_t colour) {
    AddGumpArt(id, width, height, [colour](int32_t, int32_t) { return colour; });
}

void GumpHarness::AddGumpArtStating(uint32_t id, int32_t width, int32_t height,
                                    uint32_t statedWidth, uint32_t statedHeight) {
    // The runs follow the real size while the extra value holds the stated one, so a reader that
    // believes the index disagrees with the row data.
    gumps_.Add(id,
               WriteGumpArt(GumpArtFromPixels(width, height,
                                              [](int32_t, int32_t) { return uint16_t{0x1234}; })),
               static_cast<int32_t>(GumpArtExtra(statedWidth, statedHeight)));
}

void GumpHarness::AddStaticArt(uint32_t artId, const StaticArt& art) {
    art_.Add(artId, WriteStaticArt(art));
}

// Writes all the index and data pairs before opening them. Arts added after this call stay in the
// writers and do not reach the files.
void GumpHarness::OpenData() {
    WriteRequiredDataFiles(dir_);
    IndexedFiles gumps = gumps_.Build();
    dir_.Write("gumpidx.mul", gumps.index);
    dir_.Write("gumpart.mul", gumps.data);
    IndexedFiles art = art_.Build();
    dir_.Write("artidx.mul", art.index);
    dir_.Write("art.mul", art.data);
    OpenDataFiles();
    // The fonts are loaded straight from bytes in memory, not through the data directory. Slots
    // other than 1 stay empty.
    std::array<std::optional<FontGlyphs>, 25> fonts;
    fonts[1] = ReadableFont();
    LoadAsciiFontsFrom(WriteFonts(fonts));
    dataOpen_ = true;
}

void GumpHarness::FillWorld(const PixelPattern& pixel) {
    uint16_t* bits = GetBackBufferStart();
    for (int32_t y = 0; y < GetBackBufferHeight(); ++y) {
        for (int32_t x = 0; x < GetBackBufferWidth(); ++x) {
            // Going through ViewIndex keeps the pattern aligned with the view wherever the
            // circular start lies at the moment.
            bits[ViewIndex(x, y)] = pixel(x, y);
        }
    }
}

uint16_t GumpHarness::WorldPixel(int32_t x, int32_t y) const {
    // The index is linear, so x must stay below the width: x equal to the width would read the
    // first pixel of the next row.
    return GetBackBufferStart()[ViewIndex(x, y)];
}

uint16_t GumpHarness::ShownPixel(int32_t x, int32_t y) const {
    // The row stride comes from the last presented frame, so a frame has to be presented before
    // this is called.
    return display.picture.at(static_cast<size_t>(y) * static_cast<size_t>(display.last.width) +
                              static_cast<size_t>(x));
}

// The position is kept in two places, the platform's pointer state and the gump code's mouse
// position, and both must agree before a handler runs.
void GumpHarness::MoveMouse(int32_t x, int32_t y) {
    platform::SetPointerPosition(x, y);
    SetMousePosition(x, y);
}

void GumpHarness::LeftDown(int32_t x, int32_t y) {
    MoveMouse(x, y);
    HandleLButtonDown(x, y);
}

void GumpHarness::LeftUp(int32_t x, int32_t y) {
    MoveMouse(x, y);
    HandleLButtonUp(x, y);
}

// Press and release come with no Tick between them, so the clock stands still and no hover or gump
// update runs in the middle.
void GumpHarness::Click(int32_t x, int32_t y) {
    LeftDown(x, y);
    LeftUp(x, y);
}

void GumpHarness::RightDown(int32_t x, int32_t y) {
    MoveMouse(x, y);
    HandleRButtonDown(x, y);
}

void GumpHarness::RightUp(int32_t x, int32_t y) {
    MoveMouse(x, y);
    HandleRButtonUp(x, y);
}

void GumpHarness::Wheel(int32_t x, int32_t y, int32_t delta) {
    MoveMouse(x, y);
    // The wheel handler is passed just the delta, so the position has to be set beforehand.
    HandleMouseWheelMessage(delta);
}

bool GumpHarness::KeyDown(uint32_t virtualKey, uint32_t keyFlags) {
    // The key state changes before the message is handled, so code that polls the key during the
    // handler already sees it down.
    platform::SetKeyDown(virtualKey, true);
    return HandleKeyDown(virtualKey, keyFlags);
}

void GumpHarness::KeyUp(uint32_t virtualKey) {
    platform::SetKeyDown(virtualKey, false);
    HandleKeyUp(virtualKey);
}

// Changes the polled state without sending a key message, which suits modifiers held during
// another action.
void GumpHarness::HoldKey(uint32_t virtualKey, bool down) {
    platform::SetKeyDown(virtualKey, down);
}

void GumpHarness::Tick(uint32_t ms) {
    // Time moves first, so both updates see the new clock value.
    clock.Advance(ms);
    UpdateMouseHover();
    UpdateGumps();
}

void GumpHarness::Frame() {
    RenderGumps({0, 0, GetBackBufferWidth(), GetBackBufferHeight()}, true);
}

CPlayerMobile* GumpHarness::MakePlayer() {
    // The harness owns the player. A second call destroys the earlier one, so pointers returned
    // before become stale.
    player_ = std::make_unique<CPlayerMobile>();
    player_->serial = 1;
    g_Player = player_.get();
    return g_Player;
}

void GumpHarness::SetInWorld(bool inWorld) {
    InWorldFlag = inWorld ? 1 : 0;
}

}  // namespace testkit
