// The appearance page's way out: the name checks and the start location, the create request,
// and back to the profession page.
#include <string>

#include "app/report/memory.h"
#include "app/settings/char_data.h"
#include "app/settings/config_file.h"
#include "app/settings/game_state.h"
#include "app/text/name_rules.h"
#include "frontend/creation/char_creation_gump.h"
#include "frontend/creation/creation_choices.h"
#include "frontend/creation/profession_gump.h"
#include "frontend/main_menu_buttons.h"
#include "gump/controls/input_control.h"
#include "net/login/login_boxes.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "windows/world/maps/map_gump.h"

namespace {

constexpr char kTooShort[] = "Your character name is too short.";
constexpr char kUnacceptable[] = "Unacceptable name.";
constexpr char kTrailingPeriod[] = "Your character name may not end with a period('.').";
constexpr int32_t kMapArt = 5528;

// Shifts the hue by one so that -1, which the preview treats as no hue for hair, becomes 0, and
// hue row 0 becomes 1.
uint16_t Wire(int32_t hue) {
    return static_cast<uint16_t>(hue + 1);
}

}  // namespace

std::string CheckCharacterName(std::string& name) {
    if (name.empty())
        return kTooShort;
    // For a name of blanks only, the search gives npos, and adding 1 wraps to 0, so the whole name
    // is erased and then refused as too short. Trimming first also means "Bob. " is tested as
    // "Bob.".
    name.erase(name.find_last_not_of(' ') + 1);
    if (name.size() < 2)
        return kTooShort;
    if (IsInvalidCharacterName(name.c_str()))
        return kUnacceptable;
    if (name.back() == '.')
        return kTrailingPeriod;
    return {};
}

void OnCharCreationShowMap(CGump* gump) {
    auto* page = static_cast<CCharCreationGump*>(gump);
    std::string name(page->nameField->Text());
    const std::string refusal = CheckCharacterName(name);
    // The trimmed name goes back into the field even when it is refused.
    page->nameField->SetText(name);
    page->visible = 0;
    if (!refusal.empty()) {
        ShowLoginBox(refusal, page);
        return;
    }
    g_CharacterName = name;
    GetCreationChoices().name = name;
    // The new name is already stored at this point; an existing map is kept rather than joined by
    // a second one.
    if (GetMapGump() != nullptr)
        return;
    auto* map = new CMapGump(kMapArt);
    // After a ready-made profession the map is never shown; it stays in the tree, hidden, so
    // that the tree owns it like every gump.
    if (!IsAdvancedCreationMode())
        map->visible = 0;
    map->Link(nullptr);
    if (!IsAdvancedCreationMode()) {
        // OnCharCreationAccept reads the map's selection, so the random index has to be set before
        // the call.
        map->selected = map->previousSelected = RandomBelow(9);
        OnCharCreationAccept(map);
    }
    AddMainMenuButtons(map);
}

void OnCharCreationAccept(CGump* gump) {
    const auto* map = static_cast<CMapGump*>(gump);
    // The look is read from the page itself, which is hidden but still alive while the map is up.
    // Without a page no request is sent.
    const CCharCreationGump* page = GetCharCreationGump();
    if (page == nullptr)
        return;
    CreationChoices& c = GetCreationChoices();
    c.gender = static_cast<uint8_t>(page->gender);
    c.race = static_cast<uint8_t>(page->race);
    c.skinHue = Wire(page->skinHue);
    c.hairId = page->hairId;
    c.hairHue = Wire(page->hairHue);
    // The page keeps its facial choice after a change to woman or elf, so it is zeroed here.
    const bool humanMan = page->gender == 0 && page->race == 0;
    c.facialHairId = humanMan ? page->facialId : 0;
    c.facialHairHue = humanMan ? Wire(page->facialHue) : 0;
    c.shirtHue = Wire(page->shirtHue);
    c.trousersHue = Wire(page->trousersHue);
    c.startLocation = StartLocationForIndex(map->selected);
    c.slotKey = LowestFreeSlotKey();
    c.name = g_CharacterName;
    // As size_t, a negative key would become a huge number and fail both range checks below.
    const size_t key = static_cast<size_t>(c.slotKey);
    if (key < kLoginCharacterSlots)
        GetLoginState().slots[key].name = c.name;
    if (key < static_cast<size_t>(kCharacterSlots)) {
        g_CharDataHues.speech[key] = kDefaultSlotSpeechHue;
        g_CharDataHues.emote[key] = kDefaultSlotEmoteHue;
    }
    SetConfigValue(ConfigKind::PlayerName, c.name);
    SetConfigValue(ConfigKind::DefaultChar, std::to_string(c.slotKey));
    // The request carries the current slot; DefaultChar takes only 0..4.
    g_CurrentCharacterSlot = c.slotKey;
    CreateCharacter();
}

void OnCharCreationBack(CGump* gump) {
    CProfessionGump* profession = GetProfessionGump();
    // In advanced mode the existing profession page is shown again with its state; otherwise it is
    // replaced by a fresh one. Deleting a null pointer does nothing.
    if (IsAdvancedCreationMode() && profession != nullptr) {
        profession->visible = 1;
    } else {
        delete profession;
        (new CProfessionGump())->Link(nullptr);
    }
    gump->visible = 0;
    // The gump is gone after this, so callers must not use it again.
    delete gump;
}
