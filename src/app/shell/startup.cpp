/*
 * Brings the client up, runs its main loop and takes it down. WinMain answers the usage and
 * version questions first, then takes the instance marker, lets the update step run, works through
 * the table of start-up steps and enters the loop. A step is a plain function without arguments,
 * so what it needs comes from g_startup or other shared state, and the order of the table matters.
 * After each step its shutdown partners go on the exit list. The splash, as the last step, leads
 * on to the intro or the main menu through a callback.
 */
#include "app/shell/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/data/anim_data.h"
#include "app/data/body_tables.h"
#include "app/data/data_files.h"
#include "app/data/def_remap.h"
#include "app/data/file_manager.h"
#include "app/language/language.h"
#include "app/report/debug_console.h"
#include "app/report/report.h"
#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "app/settings/settings_store.h"
#include "app/shell/game_tick.h"
#include "app/shell/main_loop.h"
#include "app/shell/main_window.h"
#include "app/shell/patch_step.h"
#include "app/shell/system_survey.h"
#include "app/shell/usage.h"
#include "audio/movie/movie_gump.h"
#include "audio/movie/movie_player.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "chat/help/help_index.h"
#include "chat/messenger/gm_chat_link.h"
#include "frontend/splash.h"
#include "gfx/draw/hues.h"
#include "gfx/draw/palette.h"
#include "gfx/effects/weather.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gfx/world/lighting.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "net/login/cafe_session.h"
#include "net/transport/connections.h"
#include "platform/desktop.h"
#include "platform/instance_marker.h"
#include "platform/message_box.h"
#include "platform/system_cursor.h"
#include "windows/character/skills/skill_names.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/supp_info_table.h"
#include "world/actions/spells.h"
#include "world/houses/multi_placement.h"
#include "world/movement/pathfinder.h"
#include "world/objects/marked_mobiles.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/speech/game_files.h"
#include "world/speech/journal.h"
#include "world/speech/speech_line.h"
#include "world/terrain/terrain_view.h"

namespace {

constexpr int32_t kJapaneseSplashArt = 274;
constexpr int32_t kSplashArt = 277;
constexpr uint16_t kIntroSpeechHue = 52;

// The arguments are pointed to, not copied, and stay zero and null until WinMain sets them. The
// instance marker sits here so that it lasts as long as the process, unless it is released
// earlier.
struct StartupState {
    int argc = 0;
    char** argv = nullptr;
    platform::InstanceMarker instance;
    bool exiting = false;
};

StartupState g_startup;

// A client that does not start says why on standard error as well, for whoever started it from
// a terminal or a script, and ends with a failure status.
void InstanceBoxAndEnd(const char* text, const char* caption, platform::MessageBoxKind kind,
                       int status) {
    // The terminal text comes first and is flushed, since the box may stay open until it is
    // answered and the process ends right after it.
    std::fprintf(stderr, "qm: %s\n", text);
    std::fflush(stderr);
    // The caption goes first here, but the text goes first in this function's own parameters. Both
    // have the same type, so a swap would compile.
    platform::ShowMessageBox(caption, text, kind);
    ExitProcessAtOnce(status);
}

void StepReportLog() {
    InitReportLog();
}

void StepDebugConsole() {
    InitDebugConsole();
    SetDebugConsoleMode(2);
}

void StepFileManager() {
    // A step takes no parameters, so the arguments come from g_startup, which WinMain must have
    // filled before the steps run.
    FileManager::Init(g_startup.argc, g_startup.argv);
}

void StepWorldGrid() {
    ResetWorldGrid();
    ResetWorldDrawState();
}

void StepDataFiles() {
    // This step's partner frees only the world object tables. The partner that closes the data
    // files belongs to the step before, so in reverse order the tables go first and the files
    // after them.
    OpenDataFiles();
    InitWorldObjects();
}

void StepBodyTables() {
    LoadBodyConv();
    LoadEquipConv();
    GetDefRemapSet().Load();
}

// A partner is a plain function pointer, which cannot hold a call on an object, so the call gets a
// function of its own.
void DestroyDefRemapSet() {
    GetDefRemapSet().Destroy();
}

void StepMobileTypes() {
    GetBodyInfoTable().Load();
    HelpIndex::Init();
    // The house designer's tables; the designer reads them again at every start of design mode.
    GetSuppInfoTable().Load();
    CHouseDesigner::LoadComponentTables();
}

void StepPatcherCheck() {
    // The marker is only looked at, not taken, so this step has nothing to release and no partner.
    if (platform::IsInstanceHeld(kPatcherMarkerName)) {
        InstanceBoxAndEnd("An instance of QM Patch is already running.", "ERROR",
                          platform::MessageBoxKind::Error, 1);
    }
}

// A desktop that cannot tell its depth has none of the old palette modes either.
void StepColourDepth() {
    const int32_t depth = platform::GetDesktopBitsPerPixel();
    // A depth of 0 (unknown) passes, 8 ends the client, and 16, 24 and 32 pass.
    if (depth != 0 && depth < 16) {
        InstanceBoxAndEnd(
            "ERROR: Quillmoor Online requires that Windows be in 16-bit color mode in order to "
            "run.\n\nPlease go to the Windows Display Settings in the Control Panel and change the "
            "color setting before attempting to run QM.",
            "Error: Color Mode", platform::MessageBoxKind::Error, 1);
    }
}

// The busy cursor stays on through the window and sound steps until StepAccelerators turns it off.
void StepBusyCursor() {
    platform::ShowBusyCursor(true);
}

void StepWindowSizeRule() {
    int32_t width = 0, height = 0;
    // When the desktop size cannot be had, the setting stays as it is. This step can switch
    // resizing off but not on.
    if (platform::GetDesktopSize(width, height) &&
        IsWindowResizeRefused(width, height, g_GamePlayWindowSize)) {
        g_AllowWindowResize = 0;
    }
}

void StepMainWindow() {
    CreateMainWindow(false);
}

// Over the game the client's own cursor is shown in place of the system pointer.
void StepSoftwareCursor() {
    EnableSoftwareCursor(true);
}

// Both shutdown partners were already registered by the much earlier InitSoundSettings step, so a
// fatal report in between runs them although nothing here has been set up. They have to cope with
// that.
void StepSound() {
    InitDirectSound();
    InitMusic();
}

void StepGmChatLink() {
    // The old link is dropped first, so running this again replaces the link instead of adding a
    // second one.
    DestroyGmChatLink();
    CreateGmChatLink();
}

// All this step does is end the busy cursor that StepBusyCursor began. Without it the busy pointer
// would outlast the start-up.
void StepAccelerators() {
    platform::ShowBusyCursor(false);
}

void StepTextPrompt() {
    // The prompt belongs to the shared pointer from here on, until RunQuitTeardown deletes it. The
    // step has to come after CreateMainWindow, because the prompt focuses the main window at once.
    SetTextPrompt(new CTextPrompt());
    GetTextPrompt()->FocusMainWindow();
}

// This step's partner, SetExitingFlag, is the last one the table registers. In reverse order it
// therefore runs first, and the table's other partners already see IsProcessExiting return true.
void StepLoopState() {
    ResetMainLoop();
}

// The choice between intro and main menu, and the first-launch settings, are not steps of their
// own: they happen in OnIntroFinished, which is handed over here as the callback.
void StepSplash() {
    ShowSplashOnce(GetSplashGumpArt(GetLanguageCode()), kSplashMilliseconds, OnIntroFinished);
}

void ShutdownMusicPartner() {
    ShutdownMusic();
}

// The start-up order. Each subsystem's partner follows it on the exit list, so shutdown tears
// down in reverse and a fatal report halfway through runs only the partners of what is up.
const StartupStep kStartupSteps[] = {
    {"InitReportLog", StepReportLog, {"CloseReportLog"}, {CloseReportLog}},
    {"InitDebugConsole", StepDebugConsole, {}, {}},
    {"FileManager::Init", StepFileManager, {"FileManager::Shutdown"}, {FileManager::Shutdown}},
    {"InitSpellTable", InitSpellTable, {}, {}},
    {"LoadCursorImages", LoadCursorImages, {"FreeCursorImages"}, {FreeCursorImages}},
    {"LoadPalette", LoadPalette, {"FreePalette"}, {FreePalette}},
    {"ResetWorldGrid", StepWorldGrid, {}, {}},
    {"Journal::Init", Journal::Init, {"Journal::Shutdown"}, {Journal::Shutdown}},
    {"ResetTerrainView", ResetTerrainView, {}, {}},
    {"CreateIGRListMutex", CreateIGRListMutex, {}, {}},
    {"LoadHues", LoadHues, {}, {}},
    {"LoadAsciiFonts", LoadAsciiFonts, {"FreeAsciiFonts"}, {FreeAsciiFonts}},
    {"MakeCacheFileName", MakeCacheFileName, {"CloseDataFiles"}, {CloseDataFiles}},
    {"OpenDataFiles", StepDataFiles, {"FreeWorldObjectTables"}, {FreeWorldObjectTables}},
    {"LoadBodyConv", StepBodyTables, {"DestroyDefRemapSet"}, {DestroyDefRemapSet}},
    {"InitGumpSystem", InitGumpSystem, {"ShutdownGumpSystem"}, {ShutdownGumpSystem}},
    {"ResetMainWindowState", ResetMainWindowState, {}, {}},
    {"InitGameState", InitGameState, {"ShutdownGameState"}, {ShutdownGameState}},
    {"InitSoundSettings",
     InitSoundSettings,
     {"ShutdownSound", "ShutdownMusic"},
     {ShutdownSound, ShutdownMusicPartner}},
    {"InitPathfinder", InitPathfinder, {"ShutdownPathfinder"}, {ShutdownPathfinder}},
    {"InitMarkedMobileList", InitMarkedMobileList, {"UnloadUnicodeFonts"}, {UnloadUnicodeFonts}},
    {"ResetWeather", ResetWeather, {"DestroyWeatherParticles"}, {DestroyWeatherParticles}},
    {"LoadAnimData", LoadAnimData, {"FreeAnimData"}, {FreeAnimData}},
    {"OpenLightFiles", OpenLightFiles, {"CloseLightFiles"}, {CloseLightFiles}},
    {"LoadMobTypes", StepMobileTypes, {}, {}},
    {"PatcherCheck", StepPatcherCheck, {}, {}},
    {"ColourDepthCheck", StepColourDepth, {}, {}},
    {"BusyCursor", StepBusyCursor, {"KillMouseTimer"}, {KillMouseTimer}},
    {"CreateMultiPlacement", CreateMultiPlacement, {}, {}},
    {"LoadFilterLists", LoadFilterLists, {}, {}},
    {"WindowSizeRule", StepWindowSizeRule, {}, {}},
    {"FindCursorHotspots", FindCursorHotspots, {}, {}},
    {"CreatePlayerMobile", CreatePlayerMobile, {}, {}},
    {"LoadSkillNames", LoadSkillNames, {}, {}},
    {"CreateMainWindow", StepMainWindow, {}, {}},
    {"EnableSoftwareCursor", StepSoftwareCursor, {}, {}},
    {"InitDirectSound", StepSound, {}, {}},
    {"InitLocalization", InitLocalization, {"ShutdownLocalization"}, {ShutdownLocalization}},
    {"StartTranslationClient", StartTranslationClient, {}, {}},
    {"InitSystemSurvey", [] { InitSystemSurvey(); }, {}, {}},
    {"CreateGmChatLink", StepGmChatLink, {}, {}},
    {"LoadAccelerators", StepAccelerators, {}, {}},
    {"CreateWorldViewGump", CreateWorldViewGump, {}, {}},
    {"CreateTextPrompt", StepTextPrompt, {}, {}},
    {"CreateGameConnection",
     CreateGameConnection,
     {"DestroyGameConnection"},
     {DestroyGameConnection}},
    {"ResetMainLoop", StepLoopState, {"SetExitingFlag"}, {SetExitingFlag}},
    {"ShowSplashOnce", StepSplash, {}, {}},
};

}  // namespace

void SetExitingFlag() {
    g_startup.exiting = true;
}

bool IsProcessExiting() {
    return g_startup.exiting;
}

void ClearExitingFlag() {
    g_startup.exiting = false;
}

std::span<const StartupStep> GetStartupSteps() {
    return kStartupSteps;
}

void RunStartupSteps(std::span<const StartupStep> steps) {
    for (const StartupStep& step : steps) {
        // The partners are registered only after the step has returned. A step that ends the
        // process from within does not get its own partners called, only those of the steps before
        // it.
        step.run();
        // A step has two partner slots, and an unused one is null. InitSoundSettings fills both:
        // sound goes on the list first and music second, so in reverse order music is shut down
        // before sound.
        for (int i = 0; i < 2; ++i) {
            if (step.partners[i]) {
                RegisterExitPartner(step.partnerNames[i], step.partners[i]);
            }
        }
    }
}

// Returns only with the marker held. The other ways through end the process with status 1, after a
// box that says which case it was.
void AcquireClientInstance() {
    if (g_startup.instance.IsHeld() || g_startup.instance.Acquire(kClientMarkerName)) {
        return;
    }
    // A lock that cannot be written is no sign of another client: say what failed.
    if (const std::string& failure = g_startup.instance.FailureReason(); !failure.empty()) {
        const std::string text = "QM cannot start: it " + failure +
                                 ".\n\nMake that directory writable, or point XDG_RUNTIME_DIR "
                                 "at a directory that is.";
        InstanceBoxAndEnd(text.c_str(), "ERROR", platform::MessageBoxKind::Error, 1);
    }
    // Taking the marker failed, yet nobody holds it now: the other client may have let go in
    // between. That is why this text says only "may".
    if (!platform::IsInstanceHeld(kClientMarkerName)) {
        InstanceBoxAndEnd("Another instance of QM may already be running.", "ERROR",
                          platform::MessageBoxKind::Error, 1);
    }
    // With both markers held the user gets an information box. With the client marker alone it is
    // the error box below.
    if (platform::IsInstanceHeld(kMainWindowMarkerName)) {
        const std::string title(kMainWindowTitle);
        InstanceBoxAndEnd("Another copy of QM is already running!", title.c_str(),
                          platform::MessageBoxKind::Info, 1);
    }
    InstanceBoxAndEnd("Another instance of QM is already running.", "ERROR",
                      platform::MessageBoxKind::Error, 1);
}

void ReleaseClientInstance() {
    g_startup.instance.Release();
}

// Only the first three letters count, in either case: "JPN" and "jpnx" give the Japanese picture,
// while "ja" is too short and gives the common one. The length is tested first, so a short or
// empty code is not read past its end.
int32_t GetSplashGumpArt(std::string_view languageCode) {
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    const bool japanese = languageCode.size() >= 3 && lower(languageCode[0]) == 'j' &&
                          lower(languageCode[1]) == 'p' && lower(languageCode[2]) == 'n';
    return japanese ? kJapaneseSplashArt : kSplashArt;
}

// A 640x480 screen is refused whatever the setting says. An 800x600 screen is refused only when
// the setting is "800x600" too; with "640x480", or with text that does not give two numbers,
// resizing stays allowed, as it does on other screen sizes.
bool IsWindowResizeRefused(int32_t screenWidth, int32_t screenHeight,
                           std::string_view gamePlayWindowSize) {
    if (screenWidth == 640 && screenHeight == 480) {
        return true;
    }
    int width = 0, height = 0;
    // sscanf needs a terminating null, which a string_view does not promise, hence the copy.
    const std::string size(gamePlayWindowSize);
    return screenWidth == 800 && screenHeight == 600 &&
           std::sscanf(size.c_str(), "%dx%d", &width, &height) == 2 && width == 800 &&
           height == 600;
}

// For indexes 1 and 2 all four values stay within the limit of 2 that OnIntroFinished enforces.
// The 3 given to the other languages would break it, and the correction there would then put back
// a font it had just refused.
FontDefaults GetFontDefaults(int languageIndex) {
    const bool eastAsian = languageIndex == 1 || languageIndex == 2;
    return eastAsian ? FontDefaults{0, 0, 1, 1} : FontDefaults{3, 3, 1, 1};
}

void OnIntroFinished() {
    // A first launch shows the film even when the setting has it turned off.
    if (g_ShowIntroAnim || g_ClientFirstLaunch) {
        CreateMovieGump("intro.bik", kMovieSequenceMainMenu, true);
    } else {
        ShowMainMenuGump();
    }
    const int language = GetLanguageIndex();
    g_SpeechHue = kIntroSpeechHue;
    const FontDefaults defaults = GetFontDefaults(language);
    if (g_ClientFirstLaunch) {
        SetFontSetting(u"ChatFontNumber", defaults.chat);
        SetFontSetting(u"BarkFontNumber", defaults.bark);
        SetFontSetting(u"PopupHelpTextFont", defaults.popupHelp);
        SetFontSetting(u"ToolTipFont", defaults.toolTip);
        SetConfigValue(ConfigKind::ChatFontNumber, std::to_string(defaults.chat), true);
        SetConfigValue(ConfigKind::BarkFontNumber, std::to_string(defaults.bark), true);
        SetConfigValue(ConfigKind::GamePlayWindowSize, "800x600", true);
    }
    // Korean and Japanese text needs fonts 0 to 2: a larger stored font goes back to the default,
    // for this run as well.
    struct FontKey {
        // The stored value goes by a ConfigKind and the setting of this run by a text key, so both
        // names of a font are kept together with its default.
        ConfigKind kind;
        const char16_t* key;
        int32_t fallback;
    };
    for (FontKey font : {FontKey{ConfigKind::ChatFontNumber, u"ChatFontNumber", defaults.chat},
                         FontKey{ConfigKind::BarkFontNumber, u"BarkFontNumber", defaults.bark}}) {
        std::optional<std::string> stored = ReadConfigValue(font.kind);
        // With language 1 a stored "3" goes back to 0 and a stored "2" stays; with language 0 the
        // "3" stays as well. A value that is missing is left missing, and text that is no number
        // counts as 0 and is left alone.
        if (stored && (language == 1 || language == 2) && std::atoi(stored->c_str()) > 2) {
            SetConfigValue(font.kind, std::to_string(font.fallback), false);
            SetFontSetting(font.key, font.fallback);
        }
    }
    // This comes last, so a first launch that breaks off earlier still counts as one next time and
    // writes its defaults again.
    if (g_ClientFirstLaunch) {
        SetConfigValue(ConfigKind::ClientFirstLaunch, "no", false);
    }
}

// Runs only after the main loop has returned, not on a fatal report. The player, the text prompt,
// the multi placement and the chat link have no partner in the step table, so this is where they
// are destroyed. KillMouseTimer is also the partner of the BusyCursor step and must bear a second
// call.
void RunQuitTeardown() {
    KillMouseTimer();
    DestroyPlayerMobile();
    delete GetTextPrompt();
    // Without this the shared pointer would still lead to the deleted prompt for code that asks
    // for it later in the shutdown.
    SetTextPrompt(nullptr);
    DestroyAllConnections();
    CloseMovie();
    Journal::CloseLogFile();
    DestroyMultiPlacement();
    DestroyGmChatLink();
}

int WinMain(int argc, char** argv) {
    // Both questions are answered before the marker is taken and before anything is set up, so
    // they also work beside a running client.
    if (AsksForUsage(argc, argv)) {
        const std::string_view usage = UsageText();
        // The text is written by its length, as a string_view need not end in a null.
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return 0;
    }
    if (AsksForVersion(argc, argv)) {
        std::printf("qm %s\n", GetClientVersion());
        return 0;
    }
    g_startup.argc = argc;
    g_startup.argv = argv;
    // The marker has to be held before the update step, or two clients started together could both
    // work on the same command file.
    AcquireClientInstance();
    // No step has run yet, so ending here needs no teardown. When ApplyPatchFile returns false,
    // for example for an empty command file, the client starts as usual.
    if (PatchFileExists() && ApplyPatchFile()) {
        return 0;
    }
    // The steps come after the update, so the data files they open are the replaced ones.
    RunStartupSteps(GetStartupSteps());
    const int32_t code = RunMainLoop();
    RunQuitTeardown();
    return code;
}
