// The end of the login: login complete (0x55) and what it prepares for play, the map check
// (0xC6), the login flags, the world resets around a login and the screen clearing.
#include <algorithm>
#include <cstring>

#include "app/language/cliloc.h"
#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/server_config_files.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "app/shell/system_survey.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "frontend/html_yes_no_gump.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/text/unicode_font.h"
#include "gfx/world/lighting.h"
#include "gfx/world/seasons.h"
#include "gfx/world/transparency.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_factory.h"
#include "gump/desktop/desktop.h"
#include "gump/desktop/desktop_files.h"
#include "net/login/cafe_session.h"
#include "net/login/connection_loss.h"
#include "net/login/in_world.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "net/transport/connections.h"
#include "windows/character/items/item_prop_gump.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/objects/update_range.h"
#include "world/objects/world_objects.h"
#include "world/speech/game_files.h"
#include "world/speech/speech_line.h"
#include "world/speech/system_message.h"
#include "world/terrain/terrain_view.h"
#include "world/view/game_area_edge_gump.h"

// Finishes a login and holds the state that belongs to it: the server's flags, the player's serial
// and the map check. Login complete loads the player's settings, restores the saved desktop and
// sets the window up for play. The resets go the other way, emptying the world for a new login or
// for a logout. The clearing functions at the end blank the whole back buffer, or just the visible
// part of a buffer whose rows wrap around.
int32_t InWorldFlag = 0;

namespace {

// The hardware survey's question after login (the survey found a partial installation).
constexpr uint32_t kSurveyQuestion = 1062552;
constexpr int32_t kFirstLoginFlag = 2;
constexpr int32_t kLastLoginFlag = 10;
uint32_t g_loginFlags = 0;
uint32_t g_loginPlayerSerial = 0;
bool g_mapCheck = false;

}  // namespace

// Keeps bit 0 and bits 2 to 10. Bit 1 is not stored but decides whether the server's files are
// used, so testing flag 1 later gives false outside editing mode. For example, 0x7FF is stored as
// 0x7FD.
void SetLoginFlags(uint32_t flags) {
    g_loginFlags = flags & 1;
    for (int32_t i = kFirstLoginFlag; i <= kLastLoginFlag; ++i)
        g_loginFlags |= flags & (1u << i);
    CServerConfigFiles::SetUseServerFiles((flags & 2) != 0);
}

// Takes a bit number, not a mask. The range test comes before the shift because shifting a 32-bit
// value by a negative count or by 32 and more is undefined. In editing mode every flag counts as
// set.
bool TestLoginFlag(int32_t flag) {
    if (IsEditingMode())
        return true;
    return flag >= 0 && flag < 32 && (g_loginFlags >> flag & 1) != 0;
}

uint32_t GetLoginPlayerSerial() {
    return g_loginPlayerSerial;
}

void SetLoginPlayerSerial(uint32_t serial) {
    g_loginPlayerSerial = serial;
}

bool IsMapCheckEnabled() {
    return g_mapCheck;
}

// The packet's arrival is the whole message. Nothing turns the check off again, not even the world
// resets.
void HandleEnableMapCheckPacket(std::span<const uint8_t>) {
    g_mapCheck = true;
}

void HandleLoginCompletePacket(std::span<const uint8_t>) {
    ApplyDisplaySettings();
}

void ApplyDisplaySettings() {
    SetTextStyle(0);
    SelectFont(1);
    // The default is written before the configuration is loaded, so that a size read from the file
    // can replace it. The sound, music and screen settings used below are likewise read after the
    // load.
    std::snprintf(g_GamePlayWindowSize, sizeof g_GamePlayWindowSize, "%s", "640x480");
    LoadConfigFile("qm.cfg", true);
    EnableMusic(g_Music != 0);
    EnableSound(g_Sound != 0);
    if (g_Sound != 0)
        SetSoundMasterVolume(g_SoundVol);
    LoadMacros();
    SetInGame(true);
    InWorldFlag = 1;
    DrawSpeechLine();
    SetFullScreen(g_FullScreen != 0);
    // The gumps left from the login are closed before the desktop is loaded; in the opposite order
    // the restored windows would be closed too.
    CloseAllGumpsExceptPersistent();
    LoadDesktop();
    // The centre is five pixels above the middle of the screen: 800 x 600 gives 400, 295.
    SetTransparencyCentre(GetScreenWidth() / 2, GetScreenHeight() / 2 - 5);
    if (g_FullScreen == 0) {
        if (g_RuntimeDebugMsg != 0)
            ShowSystemMessage(33, 3, "Using Windowed Mode...");
        CGameAreaEdgeGump::LayoutAll();
        // A saved desktop already placed the window; else it takes the view's size where it
        // stands (moved to the desktop's corner its title bar would go under the edge).
        if (g_AllowWindowResize != 0 && IsWindowGeometryPending())
            ResizeMainWindow(GetScreenWidth(), GetScreenHeight());
    } else {
        if (g_RuntimeDebugMsg != 0)
            ShowSystemMessage(33, 3, "Using Full Screen Mode...");
        SwitchToWindowed();
        LoadConfigFile("qm.cfg", true);
        SwitchToFullScreen();
        CGameAreaEdgeGump::LayoutAll();
    }
    InvalidateWholeView();
    if (TestSystemInfoFlag(kSurveyPartialInstall)) {
        (new CHtmlYesNoGump(ClilocText(kSurveyQuestion, true), OnCloseGump))->Link(nullptr);
    }
    if (!GetItemPropGump()) {
        new CItemPropGump(-1, -1);
    }
}

// Clears the player serial along with the world, so a caller that is placing a player must set the
// serial again afterwards, as HandleLoginConfirmPacket does. The login flags are left alone.
void ResetWorldState() {
    // The view starts over at the buffer's origin, lit and seasoned as at start-up, on facet 0.
    ForceInvalidateWholeView();
    SetOverallLight(0);
    SetWorldLightLevel(0);
    ChangeFacet(0);
    SetSeason(0);
    g_loginPlayerSerial = 0;
    RemoveAllWorldObjects();
    ResetTerrainCache();
    ResetWalkQueue();
    ResetUpdateRange();
}

void ResetWorldStateForLogout() {
    ResetWorldState();
    // The character passwords of the lists go with the login they came in.
    ResetLoginState();
    EndAllIGRSessions();
}

void ClearBackBuffer() {
    if (!HasBackBuffer())
        return;
    std::fill(GetBackBufferStart(), GetBackBufferEnd(), uint16_t{0});
}

// Clears a view that begins at any pixel of the buffer and continues at its beginning when it
// passes the end. With 12 pixels, a width and view width of 4 and a start of 10, the first row
// clears 10, 11, 0 and 1, and the next starts at (10 + 4) % 12 = 2.
void ClearCircularView(std::span<uint16_t> pixels, int32_t width, int32_t start, int32_t viewWidth,
                       int32_t viewHeight) {
    const int64_t total = static_cast<int64_t>(pixels.size());
    if (total <= 0 || width <= 0)
        return;
    const int64_t rowWidth = std::min<int64_t>(viewWidth, width);
    // The remainder of a negative start is negative, so the total is added: with 12 pixels, -3
    // becomes 9.
    int64_t row = ((start % total) + total) % total;
    // The second condition stops after one pass over the buffer, however tall the view is.
    for (int64_t y = 0; y < viewHeight && y * width < total; ++y) {
        const int64_t first = std::min(rowWidth, total - row);
        std::fill_n(pixels.begin() + row, first, uint16_t{0});
        std::fill_n(pixels.begin(), rowWidth - first, uint16_t{0});
        row = (row + width) % total;
    }
}

void ClearViewArea() {
    if (!HasBackBuffer())
        return;
    ClearCircularView(std::span(GetBackBufferStart(), GetBackBufferEnd()), GetBackBufferWidth(),
                      GetCircularStart(), GetScreenWidth(), GetScreenHeight());
}
