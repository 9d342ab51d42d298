/*
 * Runs the two dialogs that stand between the character selection and a play or delete request.
 * The shared base class handles dragging and closing, and its destructor makes the selection
 * visible again. PlayWithPassword passes the typed password to PlayRow, which stores the choice
 * and sends the play request, while ConfirmDeleteCharacter sends the delete request itself.
 * Because deleting a dialog shows the selection, code that wants it hidden must hide it after the
 * delete.
 */
#include "frontend/character_dialogs.h"

#include <string>

#include "app/settings/char_data.h"
#include "app/settings/config_file.h"
#include "app/settings/game_state.h"
#include "frontend/character_select_gump.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/input_control.h"
#include "gump/core/gump_system.h"
#include "net/login/login_boxes.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"

namespace {

constexpr uint16_t kTextHue = 902;

void CloseDialog(CGump* dialog) {
    delete dialog;
}

}  // namespace

CCharacterDialogGump::~CCharacterDialogGump() {
    // The mouse capture must not go on pointing at a destroyed dialog.
    ClearCapturedGumpIf(this);
    // The selection may already be gone, for example when the front end is being torn down, so it
    // is looked up and checked for null.
    if (CCharacterSelectGump* screen = GetCharacterSelectGump())
        screen->visible = 1;
}

void CCharacterDialogGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    // The press point is the reference for the drag: pressed at 10,10 and moved to 14,7, the
    // dialog shifts by 4,-3.
    dragAnchorX = px;
    dragAnchorY = py;
    SetCapturedGump(this);
}

void CCharacterDialogGump::OnLButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
}

void CCharacterDialogGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    // The object is gone after this, so nothing may follow it here or in OnEscape, which closes
    // the dialog through this method.
    delete this;
}

void CCharacterDialogGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    MoveBy(px - dragAnchorX, py - dragAnchorY, true);
}

void CCharacterDialogGump::OnEscape() {
    OnRButtonUp(0, 0);
}

// The row is the place on the screen, the key is the character's slot in the login data, and the
// two can differ. A row without a character is not refused here: PlaySelectedCharacter and
// PlayWithPassword check for a negative key before they call.
void PlayRow(int32_t row, std::string_view password) {
    CCharacterSelectGump* screen = GetCharacterSelectGump();
    if (screen == nullptr || row < 0 || row >= CCharacterSelectGump::kRows)
        return;
    const int32_t key = screen->keys[static_cast<size_t>(row)];
    const std::string name(screen->slots[static_cast<size_t>(row)]->Text());
    g_CharacterName = name;
    g_CurrentCharacterSlot = key;
    SetConfigValue(ConfigKind::PlayerName, name);
    SetConfigValue(ConfigKind::DefaultChar, std::to_string(row));
    WriteGlobalConfigValue(ConfigKind::PlayerName, name);
    WriteGlobalConfigValue(ConfigKind::DefaultChar, std::to_string(row));
    // A key outside the hue table leaves the current speech and emote hues unchanged.
    if (key >= 0 && static_cast<size_t>(key) < std::size(g_CharDataHues.speech)) {
        g_SpeechHue = g_CharDataHues.speech[static_cast<size_t>(key)];
        g_EmoteHue = g_CharDataHues.emote[static_cast<size_t>(key)];
    }
    PlayCharacter(name, password, key);
}

CPlayCharGump::CPlayCharGump(std::string_view name) {
    debugName = "PlayChar gump";
    artId = 1140;
    GetGumpSize(1140, width, height);
    x = 121;
    y = 102;
    AllocateFrame(0, width, height);
    DrawArtIntoFrame(frames[0], 1140, 0, 0, true);
    AddLabel(this, 60, 125, 120, 20, 2, kTextHue, "Password");
    // Leaves 60 pixels on both sides and keeps the width at 1 or more: an art width of 100 would
    // otherwise give -20.
    AddLabel(this, 60, 50, std::max(width - 120, 1), 60, 2, kTextHue,
             "Play as " + std::string(name) + "?");
    password = new InputControl(60, 130, 0, 1141, 0, kFieldText, 30, 1, kTextHue, true, false, 0);
    password->password = 1;
    password->hoverArt = 1142;
    password->selectedArt = 1143;
    password->leftMargin = 12;
    password->topMargin = 5;
    password->Link(this);
    KillKeyboardFocus();
    SetKeyboardFocus(password);
    AddArtButton(this, 117, 190, 1147, 1148, 1149, kNoToolTipId, PlayWithPassword);
    AddArtButton(this, 204, 190, 1144, 1145, 1146, kNoToolTipId, CloseDialog);
}

void CPlayCharGump::OnEnter() {
    PlayWithPassword(this);
}

void PlayWithPassword(CGump* gump) {
    // The cast relies on this being reached from a CPlayCharGump, through its button or its
    // OnEnter.
    auto* dialog = static_cast<CPlayCharGump*>(gump);
    CCharacterSelectGump* screen = GetCharacterSelectGump();
    if (screen == nullptr || screen->keys[static_cast<size_t>(screen->selected)] < 0) {
        dialog->visible = 0;
        ShowLoginBox("No character to login with.", dialog);
        return;
    }
    // Copied out because the field and its text go away with the dialog.
    std::string typed(dialog->password->Text());
    const int32_t row = screen->selected;
    delete dialog;
    // Must follow the delete, whose destructor has just made the selection visible.
    screen->visible = 0;
    PlayRow(row, typed);
    // PlayRow takes a view of this string, so it can be wiped only after the call.
    WipeText(typed);
}

CDeleteCharGump::CDeleteCharGump(std::string_view name) {
    debugName = "DeleteChar gump";
    artId = 2600;
    int32_t w = 0, h = 0;
    GetGumpSize(2600, w, h);
    // The size follows from the frame art: a piece of 30 by 30 gives a dialog of 328 by 184.
    width = 2 * w + 268;
    height = 2 * h + 124;
    x = (kFrontEndWidth - width) / 2;
    y = (kFrontEndHeight - height) / 2;
    AllocateFrame(0, width, height);
    PaintGumpFrame9(2600, frames[0], false);
    AddLabel(this, 60, 50, std::max(width - 120, 1), 30, 2, kTextHue,
             "Permanently delete " + std::string(name) + "?");
    int32_t bw = 0, bh = 0;
    GetGumpSize(1150, bw, bh);
    // The button row is four button widths long, with two of them as the gap. With a width of 400
    // and buttons of 60, x0 is 80 and the buttons stand at 80 and 260, leaving 80 free on the
    // right as well.
    const int32_t x0 = (width - 4 * bw) / 2;
    AddArtButton(this, x0, height - 2 * bh, 1153, 1155, 1154, kNoToolTipId, ConfirmDeleteCharacter);
    AddArtButton(this, x0 + 3 * bw, height - 2 * bh, 1150, 1152, 1151, kNoToolTipId, CloseDialog);
}

void CDeleteCharGump::OnEnter() {
    ConfirmDeleteCharacter(this);
}

void ConfirmDeleteCharacter(CGump* dialog) {
    CCharacterSelectGump* screen = GetCharacterSelectGump();
    if (screen == nullptr || screen->keys[static_cast<size_t>(screen->selected)] < 0) {
        // The box has no opener to bring back; the delete that follows shows the selection, if
        // there is one.
        ShowLoginBox("No character to delete.", nullptr);
        delete dialog;
        return;
    }
    // Read before the dialog goes, and sent in place of the row number because the request names
    // the character's slot.
    const int32_t key = screen->keys[static_cast<size_t>(screen->selected)];
    DeleteFrontEndMessageBox();
    delete dialog;
    // The destructor has just shown the selection, so it is hidden again behind the progress box.
    // Its rows are not changed here; RemoveCharacter is what takes one out.
    screen->visible = 0;
    ShowLoginBox("Deleting character... ", screen, false);
    uint8_t buffer[64];
    SendPacket(BuildDeleteCharacterPacket(buffer, static_cast<uint32_t>(key)));
}
