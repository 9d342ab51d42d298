// Least forms of front-end services that are not built yet.
#include "frontend/logout.h"

// There is no login screen to return to yet, and quitting is the main loop's: nothing to do.
void ContinueAfterLogoutConfirmed(int32_t) {}

#include "frontend/splash.h"

// No splash gump yet: the start-up goes on at once.
void ShowSplashOnce(int32_t, uint32_t, void (*done)()) {
    if (done) {
        done();
    }
}

#include "gump/core/gump_factory.h"
#include "gump/core/gump_positions.h"
#include "net/login/in_world.h"
#include "net/login/login_state.h"

// No login screen exists yet: leaving the world closes its windows and forgets their places, and
// the login's character passwords are wiped.
void LogoutToLoginScreen() {
    InWorldFlag = 0;
    ResetLoginState();
    ClearSavedGumpPositions();
    CloseAllGumpsExceptPersistent();
}

#include "app/shell/main_window.h"
#include "frontend/main_menu_gump.h"
#include "frontend/server_list.h"
#include "frontend/server_select_gump.h"
#include "gfx/draw/pixel_ops.h"
#include "gump/core/gump_frame.h"

namespace {
std::vector<ServerListEntry> g_serverList;
CMainMenuGump* g_mainMenu = nullptr;
constexpr int32_t kMainMenuArt = 5500;
}  // namespace

std::vector<ServerListEntry>& GetServerList() {
    return g_serverList;
}

// The server selection is not built: choosing a server only closes the window.
void CServerSelectGump::SelectServer(int32_t, std::string_view) {
    delete this;
}

void CServerSelectGump::RefreshRows() {}

// No log-out flow yet: quitting closes the window as outside the world.
void QuitGame() {
    DestroyMainWindow();
}

// No login panel yet: the main menu is its picture.
CMainMenuGump::CMainMenuGump() {
    debugName = "MainMenu gump";
    artId = kMainMenuArt;
    width = 640;
    height = 480;
    g_mainMenu = this;
}

CMainMenuGump::~CMainMenuGump() {
    if (g_mainMenu == this) {
        g_mainMenu = nullptr;
    }
}

void CMainMenuGump::Draw(const Rect& clip) {
    int32_t sx, sy;
    GetScreenPosition(sx, sy);
    DrawGumpArtToBackBuffer(PixelOp::CopyPixels, kMainMenuArt, sx, sy, clip);
}

CMainMenuGump* GetMainMenuGump() {
    return g_mainMenu;
}

CGump* GetMainMenuLoginField(CMainMenuGump*) {
    return nullptr;
}

#include "frontend/login_screens.h"
#include "gump/core/gump_system.h"
#include "net/login/login_flow.h"

// The login screens are not built: the server selection and the character selection are bare
// windows that only keep what the login flow gives them, and creation has no pages.
namespace {

class CLoginScreenStandIn : public CGump {
public:
    explicit CLoginScreenStandIn(CLoginScreenStandIn*& pointer) : pointer_(pointer) {
        width = 640;
        height = 480;
        pointer_ = this;
    }
    ~CLoginScreenStandIn() override {
        if (pointer_ == this)
            pointer_ = nullptr;
    }
    bool UsesScreenOffset() const override { return true; }

private:
    CLoginScreenStandIn*& pointer_;
};

CLoginScreenStandIn* g_serverSelection = nullptr;
CLoginScreenStandIn* g_characterSelection = nullptr;
std::vector<std::pair<std::string, int32_t>> g_selectionEntries;
bool g_mainMenuInput = true;

}  // namespace

void SetMainMenuInput(bool on) {
    g_mainMenuInput = on;
}

void RebuildMainMenu() {
    delete GetMainMenuGump();
    (new CMainMenuGump())->Link(nullptr);
}

void OpenServerSelection() {
    delete g_serverSelection;
    (new CLoginScreenStandIn(g_serverSelection))->Link(nullptr);
}

CGump* GetServerSelection() {
    return g_serverSelection;
}

void DeleteServerSelection() {
    delete g_serverSelection;
}

void OpenServerChoice(const std::vector<std::pair<uint16_t, std::string>>&) {
    OpenServerSelection();
}

void CreateCharacterSelection() {
    delete g_characterSelection;
    g_selectionEntries.clear();
    new CLoginScreenStandIn(g_characterSelection);
}

CGump* GetCharacterSelection() {
    return g_characterSelection;
}

void AddCharacterToSelection(std::string_view name, int32_t slot) {
    g_selectionEntries.emplace_back(std::string(name), slot);
}

void RemoveCharacterFromSelection(int32_t slot) {
    std::erase_if(g_selectionEntries, [&](const auto& entry) { return entry.second == slot; });
}

const std::vector<std::pair<std::string, int32_t>>& CharacterSelectionEntries() {
    return g_selectionEntries;
}

void ShowCharacterSelection() {
    if (g_characterSelection == nullptr)
        return;
    g_characterSelection->Link(nullptr);
    SetKeyboardFocus(g_characterSelection);
}

// The first listed character is the selected one.
void PressCharacterSelectionEnter() {
    if (g_characterSelection != nullptr && !g_selectionEntries.empty())
        PlayCharacter(g_selectionEntries.front().first, {}, g_selectionEntries.front().second);
}

void SetCharacterSelectionInput(bool) {}

void DeleteCharacterSelection() {
    delete g_characterSelection;
    g_selectionEntries.clear();
}

CGump* GetAppearancePage() {
    return nullptr;
}

void DeleteCreationScreens() {}

// No creation pages yet: nothing has been chosen.
NewCharacterChoices GetNewCharacterChoices() {
    return {};
}

uint8_t GetChosenProfession() {
    return 0;
}

#include <string>
#include <utility>

#include "frontend/yes_no_question.h"

// The yes/no window is not built: the open question is kept without a window and answered
// through its buttons' callbacks.
namespace {
struct OpenQuestion {
    std::string text;
    YesNoCallback accept = nullptr;
    YesNoCallback decline = nullptr;
};
OpenQuestion g_question;
}  // namespace

void AskYesNo(std::string_view text, YesNoCallback accept, YesNoCallback decline) {
    g_question = {std::string(text), accept, decline};
}

std::string GetOpenYesNoText() {
    return g_question.text;
}

void AnswerYesNo(bool accept) {
    const OpenQuestion q = std::exchange(g_question, {});
    if (YesNoCallback cb = accept ? q.accept : q.decline) {
        cb();
    }
}
