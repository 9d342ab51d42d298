// Stand-ins for the world model's services that are not built yet.
#include <cctype>
#include <cstring>

#include "app/data/facets.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "platform/window.h"
#include "world/objects/name_search.h"
#include "world/objects/player_mobile.h"
#include "world/speech/game_files.h"
#include "world/speech/party.h"
#include "world/speech/speech_line.h"
#include "world/terrain/terrain_view.h"
#include "world/view/game_area_edge_gump.h"
#include "world/view/target_lists.h"
#include "world/view/world_view_gump.h"

uint16_t g_PartyMessageHue = 144;

// Nothing is shown, cached or drawn yet, and the macro file is not read yet.
void LoadMacros() {}
void FreeMacros() {}

#include "world/actions/spells.h"
#include "world/actions/timers.h"
#include "world/actions/weapon_abilities.h"
#include "world/objects/marked_mobiles.h"
#include "world/objects/world_objects.h"
#include "world/speech/journal.h"
#include "world/speech/speech.h"

// No spells, overhead texts, weapon abilities, timers, marked mobiles or targets are kept yet:
// their start-up and game-tick steps have nothing to do.
void InitSpellTable() {}
bool IsSpellTargetPending() {
    return false;
}
void UpdateSpellTargetWait() {}
void RequestOpenSpellbook(int32_t) {}
void InitMarkedMobileList() {}
void RefreshWeaponAbilities() {}
void CTimerManager::CheckTimers(int64_t) {}

#include "world/view/local_target.h"

namespace {
LocalTargetHandler g_localTargetHandler = nullptr;
int32_t g_localTargetKind = 0;
}  // namespace

// Targeting is not built: the handler is only kept for the world view's click to call.
void SetLocalTargetHandler(int32_t kind, LocalTargetHandler handler) {
    g_localTargetHandler = handler;
    g_localTargetKind = handler ? kind : 0;
}

LocalTargetHandler GetLocalTargetHandler() {
    return g_localTargetHandler;
}

int32_t GetLocalTargetKind() {
    return g_localTargetKind;
}

#include "world/actions/macros.h"
#include "world/actions/war_mode.h"
#include "world/objects/item.h"
#include "world/view/context_menu.h"
#include "world/view/criminal_warning.h"
#include "world/view/property_list.h"
#include "world/view/target_status_gump.h"

// No macros or war-mode requests exist yet.
// No macro file is read yet: the list is whatever was put in place.
namespace {
const MacroEntry* g_macroList = nullptr;
}
const MacroEntry* GetMacroList() {
    return g_macroList;
}
void SetMacroList(const MacroEntry* first) {
    g_macroList = first;
}
void StartMacro(int32_t) {}
void StepMacroPlayer() {}
void RequestWarMode(int32_t) {}
int32_t GetPendingWarModeRequest() {
    return -1;
}


#include "world/actions/buff_repository.h"

// Window content: no buff repository keeps what the server sends yet.
void CDataRepository::UpdateFromServer(const CBuffRecord&, int32_t, int32_t) {}

#include "world/actions/spells.h"

// No spell table yet: the two mage spellbook graphics are the only spellbooks.
int32_t GetSpellbookKind(uint32_t graphic) {
    return graphic == 3834 || graphic == 3643 ? 1 : 0;
}

// No spells are cast yet.
void BeginScrollCast(const char*, int32_t, CItem*) {}
#include "world/objects/mobile.h"

// Nothing adds to the marked-mobile list yet, and no macro player keeps a last target or
// overhead texts.
void RemoveMarkedMobile(CMobile*) {}
namespace {
uint32_t g_macroLastTarget = 0xFFFFFFFF;
}  // namespace
uint32_t GetMacroLastTargetSerial() {
    return g_macroLastTarget;
}
void SetMacroLastObjectTarget(uint32_t serial) {
    g_macroLastTarget = serial;
}
void StashOverheadTexts(CItem*) {}
