// Okay and Apply: every item of every page back to the settings store, then the macros, the
// filter page, the desktop, and the restart message when a start-up option changed.
#include <string>

#include "app/settings/settings.h"
#include "app/settings/settings_store.h"
#include "chat/translation.h"
#include "gfx/world/world_view.h"
#include "gump/desktop/desktop.h"
#include "gump/dialogs/message_box.h"
#include "windows/character/options/macro_page.h"
#include "windows/character/options/option_items.h"
#include "windows/character/options/options_gump.h"

void COptionsGump::ApplyAll() {
    g_SettingsRestartFlag = 0;
    for (const auto& item : items) {
        item->Apply();
        // The translation client follows the flag the same way the settings files set it.
        if (item->key == u"TranslationServerAutomatic") {
            const uint8_t automatic = GetBoolSetting(item->key) ? 1 : 0;
            g_TranslationAutomatic[0] = automatic;
            g_TranslationAutomatic[1] = automatic ? 0 : 1;
        }
    }
    ApplyMacroPage(*this);
    ApplyFilterPage();
    SaveDesktop();
    InvalidateWholeView();
    if (g_SettingsRestartFlag) {
        ShowMessageBox(std::u16string_view(restartMessage), this, 0, false);
    }
}
