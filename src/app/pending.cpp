// Least forms of application-core services whose own Parts are not built yet.
#include "app/error_box.h"
#include "app/language.h"
#include "app/report.h"
#include "app/settings.h"
#include "app/settings_store.h"
#include "platform/message_box.h"

uint8_t g_Use565 = 0;
uint8_t g_PageFlip = 1;
uint8_t g_ShadedFonts = 0;
char g_FullScreenRes[512] = "640x480";
int32_t g_CensoredBloodColor = 0x03E0;
uint8_t g_Sound = 1;
uint8_t g_Music = 1;
uint8_t g_CombatMusic = 1;
uint8_t g_ReverseSpeakers = 0;
int32_t g_SoundVol = 255;
int32_t g_MusicVol = 255;

#include "app/startup.h"

namespace {
bool g_exiting = false;
}  // namespace

void SetExitingFlag() {
    g_exiting = true;
}

bool IsProcessExiting() {
    return g_exiting;
}

void ClearExitingFlag() {
    g_exiting = false;
}

void ShowErrorBox(const char* text, const char* caption, bool end) {
    platform::ShowMessageBox(caption ? caption : "", text ? text : "",
                             platform::MessageBoxKind::Error);
    if (end)
        EndProcess(1);
}

// No language tables yet: English, whose chat font default is 0 like Korean's and Japanese's.
int GetLanguageIndex() {
    return 0;
}
int32_t GetFontSettingDefault(std::u16string_view) {
    return 0;
}
