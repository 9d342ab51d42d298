/*
 * Shows the account's characters as rows and starts what the player picks: play, delete, create or
 * leave. The parallel arrays slots and keys describe the rows, with the characters packed into the
 * first count rows and a key of -1 marking an empty one. Clicking a row selects it and releasing
 * the button acts on it, going through PlaySelectedCharacter to the password dialog or straight to
 * PlayRow. The screen is mostly hidden, not deleted, while a box or dialog is up, and g_selection
 * lets those dialogs find it again.
 */
#include "frontend/character_select_gump.h"

#include "app/language/cliloc.h"
#include "app/settings/char_data.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/server_config_files.h"
#include "app/shell/main_window.h"
#include "frontend/character_dialogs.h"
#include "frontend/login_screens.h"
#include "frontend/main_menu_buttons.h"
#include "frontend/main_menu_gump.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/input_control.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/waiting_gump.h"
#include "net/login/connection_loss.h"
#include "net/login/login_boxes.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"

namespace {

CCharacterSelectGump* g_selection = nullptr;

constexpr int32_t kSelectionArt = 1100;
constexpr int32_t kFrameArt = 2600;
constexpr uint16_t kSlotHue = 902;
constexpr uint16_t kSlotHoverHue = 696;
constexpr uint16_t kSlotSelectedHue = 35;
constexpr int32_t kEmptyTip = 100023;
constexpr int32_t kFilledTip = 100022;
constexpr char kNoCharacter[] = "No character to login with.";
constexpr char kNoDelete[] = "No character to delete.";
constexpr char kMaximum[] = "You already have the maximum number of characters.";

void MarkRow(CInputControlVariant* field, bool on) {
    field->selected = on ? 1 : 0;
    field->Redraw();
}

}  // namespace

// Any current value within range is kept, even if that row is empty. Otherwise the first row with
// a character wins: -1 with keys -1, -1, 4 gives row 2, and with no character at all the result is
// 0.
int32_t ClampSelectedRow(int32_t current, const std::array<int32_t, 6>& keys) {
    if (current >= 0 && current < CCharacterSelectGump::kRows)
        return current;
    for (int32_t row = 0; row < CCharacterSelectGump::kRows; ++row) {
        if (keys[static_cast<size_t>(row)] >= 0)
            return row;
    }
    return 0;
}

CCharacterSelectGump::CCharacterSelectGump() {
    debugName = "Login gump";
    artId = kSelectionArt;
    toolTipId = -1;
    // The keys have to be filled before the next line reads them. As they are all -1 here, a saved
    // slot out of range ends up as row 0.
    keys.fill(-1);
    selected = ClampSelectedRow(g_CurrentCharacterSlot, keys);
    AllocateFrame(0, width, height);
    int32_t w = 0, h = 0;
    GetGumpSize(kFrameArt, w, h);
    PaintGumpFrame({160, 70, 2 * w + 320, 2 * h + 300, kFrameArt, &frames[0], false});
    AddLabel(this, w + 220, h + 60, 320, 30, 2, 847, "Character Selection");
    for (int32_t k = 0; k < kRows; ++k) {
        // Rows lie 40 pixels apart, so row 0 starts at y 150 and row 2 at y 230. They stay hidden
        // until AddCharacter fills them.
        auto* field =
            new CInputControlVariant(w + 180, 150 + 40 * k, 0, InputControl::Size{280, 30},
                                     kFieldText, 30, 5, kSlotHue, false, false, false);
        field->hoverHue = kSlotHoverHue;
        field->selectedHue = kSlotSelectedHue;
        field->leftMargin = 22;
        field->topMargin = 0;
        field->toolTipId = kEmptyTip;
        field->visible = 0;
        field->Link(this);
        slots[static_cast<size_t>(k)] = field;
    }
    // The mark needs the field to exist, so it waits until the loop has created all the rows.
    MarkRow(slots[static_cast<size_t>(selected)], true);
    newButton = AddArtButton(this, w + 180, 395, 5533, 5535, 5534, 100025, [](CGump* g) {
        static_cast<CCharacterSelectGump*>(g)->OnNewCharacter();
    });
    // The delete button acts on the marked row, so the row has to be selected first.
    AddArtButton(this, w + 398, 395, 5530, 5532, 5531, 100024, OnDeleteCharacter);
    // The arrows may overlap; the forward one is linked last, so it lies in front.
    back = AddArtButton(this, 586, 435, 5537, 5539, 5538, 100026, ReconnectAndVerifyAccount);
    play = AddArtButton(this, 610, 435, 5540, 5542, 5541, 100027, PlaySelectedCharacter);
    // Without server files the toggle is not created, which is why OnChildReleased tests the
    // pointer before reading it.
    if (CServerConfigFiles::UsesServerFiles()) {
        serverSettings = new ToggleControl(200, 420, 0, 210, 211, 1, kSlotHue, {},
                                           CServerConfigFiles::IsUploadEnabled(), 0, 0);
        serverSettings->Link(this);
        // The caption is drawn into the screen's own picture and is not a label, so it cannot be
        // changed or hidden separately.
        const std::u16string text = ClilocText(1043323, true);
        UnicodeFont::DrawText(frames[0].pixels.data(), frames[0].pitch, text, 230, 420, 0x7BDE,
                              {0, 0, width, height});
    }
    AddMainMenuButtons(this);
    g_selection = this;
}

CCharacterSelectGump::~CCharacterSelectGump() {
    if (g_selection == this)
        g_selection = nullptr;
}

CCharacterSelectGump* GetCharacterSelectGump() {
    return g_selection;
}

void CCharacterSelectGump::AddCharacter(std::string_view name, int32_t key) {
    // An empty name is skipped without using up a row, and characters beyond the last row are
    // ignored.
    if (name.empty() || count >= kRows)
        return;
    CInputControlVariant* field = slots[static_cast<size_t>(count)];
    field->SetText(name);
    field->visible = 1;
    field->toolTipId = kFilledTip;
    // When the row already has the keyboard focus, an End key press puts its caret behind the new
    // text.
    if (GetKeyboardFocus() == field)
        field->OnKey(kKeyEnd);
    field->Redraw();
    keys[static_cast<size_t>(count)] = key;
    ++count;
    // A full list has no room for another character, so the button goes until RemoveCharacter
    // frees a row.
    if (count == kRows)
        newButton->visible = 0;
}

int32_t CCharacterSelectGump::RemoveCharacter(int32_t key) {
    int32_t row = 0;
    // Searches the filled rows alone; an unknown key stops at count and changes nothing.
    while (row < count && keys[static_cast<size_t>(row)] != key)
        ++row;
    if (row == count)
        return count;
    // Closes the gap by moving text and key together: with keys 3, 5, 8, removing 5 puts 8 in row
    // 1 and leaves row 2 to be cleared. AddCharacter depends on this packing, since it writes to
    // row count.
    for (int32_t r = row; r + 1 < count; ++r) {
        CInputControlVariant* above = slots[static_cast<size_t>(r)];
        above->SetText(slots[static_cast<size_t>(r + 1)]->Text());
        above->toolTipId = kEmptyTip;
        above->Redraw();
        keys[static_cast<size_t>(r)] = keys[static_cast<size_t>(r + 1)];
    }
    CInputControlVariant* last = slots[static_cast<size_t>(count - 1)];
    last->SetText({});
    last->Redraw();
    last->visible = 0;
    // The selected row is not adjusted, so it may now be an empty one. The play and delete paths
    // therefore test its key before using it.
    keys[static_cast<size_t>(count - 1)] = -1;
    --count;
    if (count < kRows)
        newButton->visible = 1;
    return kRows;
}

// Gives -1 for a child that is not a row, such as a button; Select ignores that value and
// OnChildReleased returns on it.
int32_t CCharacterSelectGump::RowOf(const CGump* child) const {
    for (int32_t k = 0; k < kRows; ++k) {
        if (slots[static_cast<size_t>(k)] == child)
            return k;
    }
    return -1;
}

void CCharacterSelectGump::Select(int32_t row) {
    // There is no check against kRows, so callers must pass a real row or a negative number, as
    // RowOf does.
    if (row < 0 || row == selected)
        return;
    MarkRow(slots[static_cast<size_t>(selected)], false);
    selected = row;
    MarkRow(slots[static_cast<size_t>(selected)], true);
}

void CCharacterSelectGump::OnMouseMove(int32_t, int32_t) {
    for (CInputControlVariant* field : slots)
        field->Redraw();
    ResetMouseCursor(0);
}

// Receives Enter and Escape because OnChildClicked gives the keyboard focus to the screen and not
// to the clicked row.
void CCharacterSelectGump::OnKey(uint32_t key) {
    if (key == kKeyEnter)
        OnEnter();
    else if (key == kKeyEscape)
        OnEscape();
}

void CCharacterSelectGump::OnEnter() {
    PlaySelectedCharacter(this);
}

void CCharacterSelectGump::OnEscape() {
    OnCharacterSelectBack(this);
}

void CCharacterSelectGump::OnChildClicked(CGump* child) {
    Select(RowOf(child));
    // The press raised the screen, which drops the focus; the screen keeps the keys.
    SetKeyboardFocus(this);
}

void CCharacterSelectGump::OnChildReleased(CGump* child) {
    const int32_t row = RowOf(child);
    if (row < 0)
        return;
    // The release may reach a different row from the one pressed, so the selection is set again
    // before its key is read.
    Select(row);
    if (keys[static_cast<size_t>(selected)] < 0) {
        OnNewCharacter();
        return;
    }
    if (serverSettings != nullptr)
        CServerConfigFiles::SetUploadEnabled(serverSettings->checked != 0);
    PlaySelectedCharacter(this);
}

void CCharacterSelectGump::OnNewCharacter() {
    // The New button is hidden when the list is full, but an empty row can lead here too, so the
    // limit is checked again.
    if (count >= kRows) {
        ShowLoginBox(kMaximum, nullptr);
        return;
    }
    // The screen is hidden only if the page really opened; otherwise the player would be left with
    // nothing to use.
    if (OpenProfessionPage() != nullptr)
        visible = 0;
}

void PlaySelectedCharacter(CGump* gump) {
    auto* screen = static_cast<CCharacterSelectGump*>(gump);
    KillKeyboardFocus();
    const int32_t row = screen->selected;
    const int32_t key = screen->keys[static_cast<size_t>(row)];
    // Hidden before the paths part. The message box shows it again as its opener, and the password
    // dialog does so in its destructor.
    screen->visible = 0;
    if (key < 0) {
        ShowLoginBox(kNoCharacter, screen);
        return;
    }
    const auto& slots = GetLoginState().slots;
    // The login slots are indexed by key and not by row. A key past their end counts as having no
    // password.
    const bool hasPassword = key < static_cast<int32_t>(slots.size()) &&
                             !slots[static_cast<size_t>(key)].password.empty();
    if (hasPassword) {
        (new CPlayCharGump(screen->slots[static_cast<size_t>(row)]->Text()))->Link(nullptr);
        return;
    }
    // Without a stored password there is nothing to ask, so play starts at once with an empty one.
    PlayRow(row, {});
}

void OnDeleteCharacter(CGump* gump) {
    auto* screen = static_cast<CCharacterSelectGump*>(gump);
    // Both ways out bring the screen back: the box through its opener, the delete dialog through
    // its destructor.
    screen->visible = 0;
    const int32_t row = screen->selected;
    if (screen->keys[static_cast<size_t>(row)] < 0) {
        ShowLoginBox(kNoDelete, screen);
        return;
    }
    (new CDeleteCharGump(screen->slots[static_cast<size_t>(row)]->Text()))->Link(nullptr);
}

void ReconnectAndVerifyAccount(CGump* gump) {
    // The back arrow drops the game connection and signs in again with the same account, unlike
    // Escape, which returns to the main menu.
    CloseGameConnection();
    if (!IsConnected()) {
        gump->visible = 0;
        ShowLoginBox("Connecting... ", gump);
        // Draws the box now, because the connect call holds up the main loop until it has a
        // result.
        PresentGumpsNow();
        const bool connected = ConnectToLoginServer();
        DeleteFrontEndMessageBox();
        if (!connected) {
            // Removing the first box shows its opener again, so the screen has to be hidden a
            // second time for the failure box.
            gump->visible = 0;
            ShowLoginBox(
                "Couldn't connect to Quillmoor Online.  Please try again in a few moments.", gump);
            return;
        }
    }
    // Uses the name and password that OnAcctLoginLogIn left in the globals, so they must not be
    // cleared while this screen can still be used.
    VerifyAccount(g_AccountName, g_AccountPassword, g_NextLoginKey);
}

void OnCharacterSelectBack(CGump* gump) {
    // The screen goes first and its destructor clears g_selection; the pointer must not be used
    // further down.
    delete gump;
    uint8_t buffer[8];
    SendPacket(BuildDisconnectPacket(buffer));
    // FlushAll waits at most its timeout for the socket.
    if (CGameConnection* connection = GetCurrentConnection())
        connection->FlushAll();
    // The connection is closed only after the flush above, or the disconnect packet might never
    // leave.
    ReplaceMainMenu();
    SetConnectionLossReport(false);
    SetGameServerPhase(false);
    CloseGameConnection();
    SetWindowTitle("");
}
