// What the servers refuse: login denied (0x82), login errors (0x53) and the delete result
// (0x85). Every refusal shows its box; some close the connection or log out on OK.
#include <algorithm>
#include <iterator>

#include "app/language/cliloc.h"
#include "app/report/error_box.h"
#include "app/report/report.h"
#include "app/settings/char_data.h"
#include "app/settings/game_state.h"
#include "app/shell/main_window.h"
#include "app/text/wstring.h"
#include "chat/messenger/gm_chat_link.h"
#include "frontend/acct_login_gump.h"
#include "frontend/login_screens.h"
#include "frontend/main_menu_gump.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "net/login/cafe_session.h"
#include "net/login/connection_loss.h"
#include "net/login/login_boxes.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "net/transport/connections.h"

namespace {

struct DeniedRow {
    uint8_t reason;
    uint32_t cliloc;
    bool logoutOnOk;
};

constexpr DeniedRow kDenied[] = {
    {0, 3000033, true},  {1, 3000034, false}, {2, 3000035, false}, {3, 3000036, false},
    {5, 1043324, false}, {6, 1043325, false}, {7, 1043326, false}, {9, 1062849, false},
};
constexpr DeniedRow kDeniedOther = {0, 3000037, true};
constexpr uint8_t kRebuildReason = 254;

void GiveUpLogin() {
    SetConnectionLossReport(false);
    SetGameServerPhase(false);
    CloseGameConnection();
}

void RebuildLoginScreens() {
    CloseAllGumpsExceptPersistent();
    SetWindowTitle(nullptr);
    g_ShardName.clear();
    g_CharacterName.clear();
    ResetMessengerLink();
    RebuildMainMenu();
}

// The login fields hid themselves for the attempt: as a refusal box's opener they come back
// with its button, and the box has the keys meanwhile. Without them, the main menu.
CGump* FieldsOrMenu() {
    CGump* fields = PrepareLoginFieldsForRefusal();
    return fields != nullptr ? fields : MainMenuOwner();
}

// The quit path with the process's own exit code, once the cafe sessions had their end reports.
void EndProcessAfterAccessDenied() {
    CWString text;
    GetClilocString(text, 3000009);
    ShowErrorBoxW(text.View(), u"Access Denied!", false);
    WaitIGRSessionsEnded();
    SetTearingDown(true);
    DestroyMainWindow();
}

}  // namespace

void HandleLoginDeniedPacket(std::span<const uint8_t> packet) {
    const uint8_t reason = packet.size() > 1 ? packet[1] : 0;
    DeleteFrontEndMessageBox();
    if (reason == kRebuildReason) {
        RebuildLoginScreens();
    } else {
        DeniedRow row = kDeniedOther;
        for (const DeniedRow& r : kDenied) {
            if (r.reason == reason)
                row = r;
        }
        ShowLoginClilocBox(row.cliloc, FieldsOrMenu(), row.logoutOnOk);
        if (reason >= 5 && reason <= 7)
            ReportPrint("QMIGR: IGR acct login fail reason %d.  IsIGREnabled(%d)\n", reason,
                        IsIGRMode() ? 1 : 0);
    }
    if (reason == kRebuildReason)
        SetKeyboardFocus(MainMenuOwner());
    GiveUpLogin();
}

void HandleLoginErrorPacket(std::span<const uint8_t> packet) {
    const uint8_t code = packet.size() > 1 ? packet[1] : 0;
    if (code != 7) {
        DeleteFrontEndMessageBox();
        DeleteCreationScreens();
        DeleteServerSelection();
    }
    CGump* selection = GetCharacterSelection();
    switch (code) {
        case 0:
            if (selection != nullptr)
                ShowLoginClilocBox(3000007, selection);
            else
                ShowLoginClilocBox(3000008, nullptr, true);
            break;
        case 1:
            if (selection == nullptr) {
                EndProcessAfterAccessDenied();
                return;
            }
            RemoveCharacterFromSelection(g_CurrentCharacterSlot);
            g_CurrentCharacterSlot = std::max(g_CurrentCharacterSlot - 1, 0);
            ShowLoginClilocBox(3000009, selection);
            break;
        case 2:
            ShowLoginClilocBox(3000006, selection);
            break;
        case 5:
            ShowLoginClilocBox(3000012, FieldsOrMenu());
            GiveUpLogin();
            break;
        case 6:
            ShowLoginClilocBox(3000013, selection);
            break;
        case 7:
            ShowLoginClilocBox(3000005, selection);
            break;
        case 9:
            SaveDesktop();
            SetInWorld(false);
            GiveUpLogin();
            ShowLoginClilocBox(1062848, selection, true);
            break;
        case 10:
            SetInWorld(false);
            GiveUpLogin();
            ShowLoginClilocBox(3000611, selection, true);
            break;
        default:
            if (selection != nullptr) {
                ShowLoginClilocBox(3000014, selection);
            } else {
                // Refused before any character list: the fields come back for a new login,
                // which needs the login server again.
                ShowLoginClilocBox(3000014, FieldsOrMenu());
                GiveUpLogin();
            }
            break;
    }
}

void HandleDeleteCharacterResultPacket(std::span<const uint8_t> packet) {
    CGump* selection = GetCharacterSelection();
    if (selection == nullptr)
        return;
    static constexpr const char* kTexts[] = {
        "That character password is invalid.",
        "That character does not exist.",
        "That character is being played right now.",
        ("That character is not old enough to delete. The character must be 7 days old before "
         "it can be deleted."),
        "That character is currently queued for backup and cannot be deleted.",
    };
    const uint8_t reason = packet.size() > 1 ? packet[1] : 0xFF;
    ShowLoginBox(reason < std::size(kTexts) ? kTexts[reason] : "Couldn't carry out your request.",
                 selection);
}
