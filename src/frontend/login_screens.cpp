// The login flow's calls into the screens: the main menu's input, the server selection and the
// character selection.
#include "frontend/login_screens.h"

#include "frontend/acct_login_gump.h"
#include "frontend/character_select_gump.h"
#include "frontend/main_menu_buttons.h"
#include "frontend/main_menu_gump.h"
#include "frontend/server_list.h"
#include "frontend/server_select_gump.h"
#include "gump/core/gump_system.h"
#include "net/login/login_flow.h"

namespace {

// Handed out by reference through GetServerList, so callers change this very list.
std::vector<ServerListEntry> g_serverList;
// A copy of the rows in the character selection, as (name, slot). Creating, adding, removing and
// deleting must each change it together with the screen, or CharacterSelectionEntries reports rows
// that are not there.
std::vector<std::pair<std::string, int32_t>> g_entries;

bool IsTopLevel(const CGump* gump) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g == gump)
            return true;
    }
    return false;
}

}  // namespace

std::vector<ServerListEntry>& GetServerList() {
    return g_serverList;
}

void SetMainMenuInput(bool on) {
    if (CAcctLoginGump* panel = GetAcctLoginGump())
        panel->visible = on ? 1 : 0;
}

void RebuildMainMenu() {
    ReplaceMainMenu();
}

void OpenServerSelection() {
    // The old window goes before the new one is made; deleting null does nothing, so a first
    // opening needs no check.
    delete GetServerSelectGump();
    auto* selection = new CServerSelectGump();
    selection->Link(nullptr);
    AddMainMenuButtons(selection);
}

CGump* GetServerSelection() {
    return GetServerSelectGump();
}

void DeleteServerSelection() {
    delete GetServerSelectGump();
}

// The 0x81 handler keeps its rows as the login state's server list: the same screen shows them.
void OpenServerChoice(const std::vector<std::pair<uint16_t, std::string>>&) {
    OpenServerSelection();
}

void CreateCharacterSelection() {
    delete GetCharacterSelectGump();
    g_entries.clear();
    // The pointer is not kept here: the later calls find the screen through
    // GetCharacterSelectGump. It stays unlinked until ShowCharacterSelection.
    new CCharacterSelectGump();
}

CGump* GetCharacterSelection() {
    return GetCharacterSelectGump();
}

void AddCharacterToSelection(std::string_view name, int32_t slot) {
    CCharacterSelectGump* screen = GetCharacterSelectGump();
    if (screen == nullptr)
        return;
    const int32_t before = screen->GetCount();
    screen->AddCharacter(name, slot);
    // The screen may turn a character down, so the row is copied only when its count has changed.
    if (screen->GetCount() != before)
        g_entries.emplace_back(std::string(name), slot);
}

void RemoveCharacterFromSelection(int32_t slot) {
    if (CCharacterSelectGump* screen = GetCharacterSelectGump())
        screen->RemoveCharacter(slot);
    // Runs even without a screen, and drops each row with this slot.
    std::erase_if(g_entries, [&](const auto& entry) { return entry.second == slot; });
}

const std::vector<std::pair<std::string, int32_t>>& CharacterSelectionEntries() {
    return g_entries;
}

void ShowCharacterSelection() {
    CCharacterSelectGump* screen = GetCharacterSelectGump();
    if (screen == nullptr)
        return;
    // A second call finds the screen already among the top-level gumps and must not link it again.
    if (!IsTopLevel(screen))
        screen->Link(nullptr);
    // With no characters there is nothing to select, so character creation opens and the focus is
    // left alone.
    if (screen->GetCount() == 0) {
        screen->OnNewCharacter();
        return;
    }
    SetKeyboardFocus(screen);
}

void PressCharacterSelectionEnter() {
    if (CCharacterSelectGump* screen = GetCharacterSelectGump())
        screen->OnEnter();
}

void SetCharacterSelectionInput(bool on) {
    if (CCharacterSelectGump* screen = GetCharacterSelectGump())
        screen->visible = on ? 1 : 0;
}

void DeleteCharacterSelection() {
    delete GetCharacterSelectGump();
    g_entries.clear();
}
