// The status window's life and input: sizes and children, the table entry, the mouse (press,
// release with its double click, drag, right click closing the group), the buttons of a party
// member's bar, the stat locks, the rename field and the tooltips of the full face.
#include "windows/character/bars/status_gump.h"

#include <algorithm>
#include <cstdlib>

#include "app/text/name_rules.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/world/world_view.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/control_bodies.h"
#include "gump/controls/input_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_text.h"
#include "gump/desktop/desktop.h"
#include "gump/dialogs/message_box.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "net/handlers/general_info/party_table.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "world/actions/spells.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/view/criminal_warning.h"
#include "world/view/target_markers.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr uint32_t kPlayerBarArt = 2051;
constexpr uint32_t kOtherBarArt = 2052;
constexpr int32_t kDragThreshold = 4;
constexpr uint8_t kLockSubCommand = 0x1A;
constexpr int32_t kLockY[3] = {78, 105, 133};
constexpr int32_t kLockX = 40;
constexpr int32_t kNameEditMaximum = 29;
constexpr int32_t kGreaterHealSpell = 29;
constexpr int32_t kCureSpell = 11;

std::vector<CStatusGump*> g_all;

// Button callbacks get only a gump pointer, so each stat has its own function to carry its index.
// The cast holds only while these functions are given to buttons of a status window.
void CycleStrengthLock(CGump* w) {
    static_cast<CStatusGump*>(w)->CycleLock(0);
}
void CycleDexterityLock(CGump* w) {
    static_cast<CStatusGump*>(w)->CycleLock(1);
}
void CycleIntelligenceLock(CGump* w) {
    static_cast<CStatusGump*>(w)->CycleLock(2);
}
void CollapseToBarCallback(CGump* w) {
    static_cast<CStatusGump*>(w)->CollapseToBar();
}

// Tooltip texts of the full face by region; bounds are exclusive.
int32_t ToolTipIdAt(int32_t x, int32_t y) {
    // The edges belong to no region: x = 122 lies in neither the first nor the second column and
    // ends at -1. Ids run down a column before moving right, so x = 130, y = 100 gives column 1,
    // row 1 and 1061146 + 3 + 1 = 1061150.
    static constexpr int32_t kColumns[] = {55, 122, 186, 257, 331};
    static constexpr int32_t kRows[] = {68, 96, 124, 152};
    for (int32_t c = 0; c < 4; ++c) {
        if (x <= kColumns[c] || x >= kColumns[c + 1]) {
            continue;
        }
        for (int32_t r = 0; r < 3; ++r) {
            if (y > kRows[r] && y < kRows[r + 1]) {
                return 1061146 + c * 3 + r;
            }
        }
        // Columns do not overlap, so once x is inside one and y misses its rows, no later region
        // can match.
        return -1;
    }
    // The last column has five rows of uneven height, so it has its own edges; its ids follow on
    // from the twelve above.
    if (x > 331 && x < 383) {
        static constexpr int32_t kEdges[] = {68, 90, 105, 119, 133, 152};
        for (int32_t r = 0; r < 5; ++r) {
            if (y > kEdges[r] && y < kEdges[r + 1]) {
                return 1061158 + r;
            }
        }
    }
    return -1;
}

}  // namespace

const std::vector<CStatusGump*>& AllStatusGumps() {
    return g_all;
}

void OpenBuffIconsFromStatus(CGump*) {
    OpenBuffIconsGump();
}

CStatusGump::CStatusGump(CItem* mobile, bool startAsBar) {
    debugName = "status gump";
    g_all.push_back(this);
    owner = mobile;
    ownerSerial = mobile ? mobile->serial : 0;
    startedAsBar = startAsBar;
    const bool isPlayer = g_Player && mobile == g_Player;
    // The player's own window takes no table entry, and neither does a window without a serial.
    if (!isPlayer && ownerSerial != 0) {
        TakeStatusBarEntry(ownerSerial);
    }
    // A mobile remembers at most two windows. A third one still opens, but neither pointer names
    // it.
    if (mobile) {
        if (!mobile->gump) {
            mobile->gump = this;
        } else if (!mobile->secondGump) {
            mobile->secondGump = this;
        }
    }
    int32_t fullW = 0, fullH = 0, barW = 0, barH = 0;
    GetGumpSize(kStatusGumpId, fullW, fullH);
    GetGumpSize(isPlayer ? kPlayerBarArt : kOtherBarArt, barW, barH);
    // The full width is rounded up to a multiple of 8, so 433 becomes 440. A negative art size
    // counts as 0.
    width = (std::max(fullW, 0) + 7) & ~7;
    height = std::max(fullH, 0);
    minimizedWidth = std::max(barW, 0);
    minimizedHeight = std::max(barH, 0);
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    // The window is centred under the mouse by the bar's size, even when it opens as the full
    // face.
    x = std::max(0, mx - minimizedWidth / 2);
    y = std::max(0, my - minimizedHeight / 2);
    const int32_t keepW = startAsBar ? minimizedWidth : width;
    const int32_t keepH = startAsBar ? minimizedHeight : height;
    // The clamp uses the size of the face that opens. The outer max comes last, so a window larger
    // than the back buffer starts at 0 and not at a negative position.
    x = std::max(0, std::min(x, GetBackBufferWidth() - 1 - keepW));
    y = std::max(0, std::min(y, GetBackBufferHeight() - 1 - keepH));
    if (startAsBar) {
        minimized = 1;
        restoredX = minimizedX = x;
        restoredY = minimizedY = y;
    }
    // Frame 0 belongs to the full face and frame 1 to the bar. Frame 2 is large enough for either,
    // and HitTest reads it in both faces.
    AllocateFrame(0, width, height);
    AllocateFrame(1, minimizedWidth, minimizedHeight);
    AllocateFrame(2, std::max(width, minimizedWidth), std::max(height, minimizedHeight));
    // For a party member this ends in UpdateFromStatus, so the frames are allocated before it.
    AddPartyButtons();
    const ButtonCallback locks[3] = {CycleStrengthLock, CycleDexterityLock, CycleIntelligenceLock};
    for (int32_t i = 0; i < 3; ++i) {
        auto* b = new CButtonGump(kLockX, kLockY[i], 0, kButtonPush, 0, locks[i], lockArts[0],
                                  lockArts[0], 0);
        // The lock buttons stay hidden until UpdateStatLocks first runs.
        b->visible = 0;
        b->Link(this);
        lockButtons[i] = b;
    }
    (new CButtonGump(CButtonGump::RectArea{385, 146, 408, 168}, 0, kButtonPush, 0,
                     CollapseToBarCallback, 0))
        ->Link(this);
    (new CButtonGump(40, 49, 0, kButtonPush, 0, OpenBuffIconsFromStatus, 30008, 30008, 0))
        ->Link(this);
    UpdateFromStatus(true, true, true, true);
}

CStatusGump::~CStatusGump() {
    const uint32_t serial = Serial();
    // While a target gump is found for the serial, the table entry is kept and the server is not
    // told that the bar closed.
    if (serial != 0 && !FindTargetGumpForObject(serial)) {
        SendStatusBarClosed(serial);
        FreeStatusBarEntries(serial);
    }
    // Leaving comes before the links are wiped below, while the group's list is still whole.
    LeaveGroup();
    // No bar may keep naming this one, whatever it was doing.
    for (CStatusGump* g : g_all) {
        for (CStatusGump** link :
             {&g->groupHead, &g->nextInGroup, &g->snapCandidate, &g->left, &g->right, &g->above,
              &g->below, &g->leftmost, &g->rightmost, &g->topmost, &g->bottommost}) {
            if (*link == this) {
                *link = nullptr;
            }
        }
    }
    std::erase(g_all, this);
    if (owner && owner->secondGump == this) {
        owner->secondGump = nullptr;
    }
    // Resetting the serial as well lets the next hover over a bar of the same mobile highlight it
    // again, since OnMouseMove acts only on a changed serial.
    if (g_Player && g_Player->highlightingStatusBar == this) {
        g_Player->highlightingStatusBar = nullptr;
        g_Player->highlightedSerial = 0;
    }
}

// The live mobile's serial wins; the stored one keeps the window identified while there is no
// mobile.
uint32_t CStatusGump::Serial() const {
    return owner ? owner->serial : ownerSerial;
}

bool CStatusGump::IsPartyBar() const {
    const uint32_t serial = Serial();
    return serial != 0 && CPartyTable::IsMember(serial);
}

bool CStatusGump::HitTest(int32_t px, int32_t py) {
    const int32_t w = minimized ? minimizedWidth : width;
    const int32_t h = minimized ? minimizedHeight : height;
    if (px < 0 || py < 0 || px >= w || py >= h) {
        return false;
    }
    // A bar without a mobile and a party member's bar take the mouse over their whole rectangle.
    // The other cases need a drawn pixel.
    if (!owner || (minimized && IsPartyBar())) {
        return true;
    }
    // A nonzero pixel in the current face's frame or in the shared frame 2 counts as a hit. The
    // pitch is counted in pixels, so the index is py * pitch + px.
    for (int32_t f : {minimized ? 1 : 0, 2}) {
        const GumpFrame& frame = frames[static_cast<size_t>(f)];
        if (frame.HasPixels() && px < frame.width && py < frame.height &&
            frame.pixels[static_cast<size_t>(py) * static_cast<size_t>(frame.pitch) +
                         static_cast<size_t>(px)] != 0) {
            return true;
        }
    }
    return false;
}

void CStatusGump::OnLButtonDown(int32_t px, int32_t py) {
    buttonHeld = true;
    pressX = dragAnchorX = px;
    pressY = dragAnchorY = py;
    if (GetCursorType() == kCursorTargeting) {
        // Only a mobile the client knows takes the target.
        if (CItem* mobile = owner ? owner : FindObjectBySerial(ownerSerial)) {
            ApplyTargetToObject(mobile);
        }
    }
    // The whole group is raised first and the pressed bar last, so it ends above its neighbours.
    if (groupHead) {
        for (CStatusGump* g = groupHead; g; g = g->nextInGroup) {
            g->BringToFront(true);
        }
        BringToFront(true);
    } else {
        BringToFront(true);
    }
    // The click state noted here is judged at the release, where 2 means a double click.
    NoteClickPress(clickState, firstPressTime);
}

void CStatusGump::OnLButtonUp(int32_t, int32_t) {
    // The Alt state is the one recorded with this release.
    if (platform::IsKeyDown(platform::kVkMenu)) {
        LeaveGroup();
    }
    // SeekSnapPartner runs only for a bar outside a group, so a candidate is normally present only
    // after dragging a lone bar. It is cleared once used, or a later release would join again.
    if (snapCandidate) {
        JoinCandidate();
        snapCandidate = nullptr;
    }
    ClearCapturedGumpIf(this);
    buttonHeld = false;
    // A press that turned into a drag ends here, with the click state reset so that it cannot
    // count as half of a double click.
    if (dragConsumed) {
        dragConsumed = false;
        clickState = 0;
        return;
    }
    if (clickState != 2) {
        return;
    }
    clickState = 0;
    const bool isPlayer = g_Player && owner == g_Player;
    // A double click on the player's bar opens the full face. The bar leaves its group first,
    // because snapping works between bars only, and frame 2 is emptied so the bar's pixels do not
    // linger in the other face.
    if (minimized && isPlayer) {
        LeaveGroup();
        Restore();
        frames[2].Clear();
        UpdateFromStatus(true, true, true, true);
        return;
    }
    // On another mobile's bar the double click uses the mobile itself, as if it were clicked in
    // the world.
    if (minimized) {
        if (GetWorldViewGump() && owner) {
            CWorldViewGump::UseObject(owner);
        }
        return;
    }
    LeaveGroup();
}

void CStatusGump::OnRButtonUp(int32_t, int32_t) {
    ClearCapturedGumpIf(this);
    if (!groupHead) {
        // The object is gone after this, so nothing may follow but the return.
        delete this;
        return;
    }
    // The members are taken first: every deletion edits the group's list.
    std::vector<CStatusGump*> members;
    for (CStatusGump* g = groupHead; g; g = g->nextInGroup) {
        members.push_back(g);
    }
    // This window is one of the members, so the loop relies on the local vector alone and reads no
    // field of the object.
    for (CStatusGump* g : members) {
        delete g;
    }
}

void CStatusGump::OnMouseMove(int32_t, int32_t) {
    SetCursorType(IsTargeting() ? kCursorTargeting : 0);
    // The mobile is redrawn only when the highlight changes to it, not on each move over the same
    // bar.
    if (owner && g_Player && g_Player->highlightedSerial != owner->serial) {
        g_Player->highlightedSerial = owner->serial;
        g_Player->highlightingStatusBar = this;
        InvalidateDrawObject(owner);
    }
}

void CStatusGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!buttonHeld && GetCapturedGump() == this) {
        // Pulled off a mobile by the world view: held from here until the release.
        buttonHeld = true;
        dragConsumed = true;
    }
    // Movement up to 4 pixels on both axes still counts as a click: from x = 100, 104 keeps the
    // click alive and 105 makes it a drag. The window itself follows the mouse even below this
    // threshold.
    if (buttonHeld && clickState != 0 &&
        (std::abs(px - pressX) > kDragThreshold || std::abs(py - pressY) > kDragThreshold)) {
        dragConsumed = true;
        clickState = 0;
    }
    if (!buttonHeld) {
        return;
    }
    // The other members follow by the distance this window really moved, read back after MoveBy,
    // so the group keeps its spacing whatever MoveBy makes of the request.
    const int32_t oldX = x, oldY = y;
    MoveBy(px - dragAnchorX, py - dragAnchorY, true);
    if (groupHead) {
        for (CStatusGump* g = groupHead; g; g = g->nextInGroup) {
            if (g != this) {
                g->x += x - oldX;
                g->y += y - oldY;
            }
        }
        return;
    }
    // Only a lone bar looks for a partner; a grouped bar has returned above, and the full face
    // never snaps.
    if (minimized) {
        SeekSnapPartner();
    }
}

void CStatusGump::OnHover() {
    // When the click times out with the button still down, the press becomes a drag, so its
    // release triggers no click action.
    if (DropExpiredClick(clickState, firstPressTime)) {
        if (buttonHeld) {
            dragConsumed = true;
        }
    }
}

void CStatusGump::OnEnter() {
    if (!nameEdit) {
        return;
    }
    const std::string text(nameEdit->Text());
    // A refused name sends nothing and leaves the focus in the field, so the text can be
    // corrected.
    if (IsInvalidCharacterName(text.c_str())) {
        ShowMessageBox(kUnacceptableName, this, 0, false);
        return;
    }
    uint8_t buffer[40];
    SendPacket(BuildRenamePacket(buffer, Serial(), text));
    KillKeyboardFocus();
}

CWString CStatusGump::GetToolTipString(int32_t screenX, int32_t screenY) {
    if (!minimized) {
        int32_t lx = screenX, ly = screenY;
        ScreenToLocal(lx, ly);
        if (const int32_t id = ToolTipIdAt(lx, ly); id >= 0) {
            if (std::optional<CWString> text = GetGumpText(id)) {
                return *text;
            }
            // A region whose text is not found yields an empty tooltip; it does not fall back on
            // the window's own tooltip id.
            return CWString();
        }
    }
    if (toolTipId != kNoToolTipId) {
        if (std::optional<CWString> text = GetGumpText(toolTipId)) {
            return *text;
        }
    }
    return CWString();
}

void CStatusGump::OnButton(int32_t id) {
    // Ids 0 and 1 mean the two spells only when both party buttons exist. Any other report clears
    // the pending target.
    if (partyButtons[0] && partyButtons[1] && (id == 0 || id == 1)) {
        targetPending = true;
        SendCastSpell(id == 0 ? kGreaterHealSpell : kCureSpell, 0, false);
        return;
    }
    targetPending = false;
}

void CStatusGump::AddPartyButtons() {
    if (!IsPartyBar() || !owner) {
        return;
    }
    struct Spec {
        int32_t y, art, id;
    };
    static constexpr Spec kSpecs[2] = {{20, 2360, 0}, {33, 2361, 1}};
    for (int32_t i = 0; i < 2; ++i) {
        // Existing buttons are skipped, so this can be called again, for example when a mobile
        // joins the party after its bar was opened.
        if (partyButtons[i]) {
            continue;
        }
        auto* b = new CButtonGump(16, kSpecs[i].y, 0, kButtonPush, 0, ForwardButtonId,
                                  kSpecs[i].art, 2362, 1);
        // OnButton tells the two spells apart by this id.
        b->id = kSpecs[i].id;
        b->reportId = 1;
        b->Link(this);
        partyButtons[i] = b;
    }
    UpdateFromStatus(true, true, true, true);
}

void CStatusGump::UpdateStatLocks() {
    for (int32_t i = 0; i < 3; ++i) {
        if (CButtonGump* b = lockButtons[i]) {
            // States above 2 are shown as 2, which keeps the index inside the three arts.
            const int32_t state = std::min<int32_t>(statLocks[static_cast<size_t>(i)], 2);
            b->artId = lockArts[static_cast<size_t>(state)];
            b->pressedArt = b->artId;
            b->visible = 1;
        }
    }
}

void CStatusGump::CycleLock(int32_t stat) {
    if (stat < 0 || stat > 2) {
        return;
    }
    // The new state is stored and shown at once, without waiting for an answer. Stat 1 in state 2
    // wraps to 0, shows art 2435 and sends the bytes 1 and 0.
    uint8_t& state = statLocks[static_cast<size_t>(stat)];
    state = static_cast<uint8_t>((state + 1) % 3);
    UpdateStatLocks();
    uint8_t buffer[16];
    PacketWriter w = BeginGeneralInfoPacket(buffer, kLockSubCommand);
    PacketWriteByte(w, static_cast<uint8_t>(stat));
    PacketWriteByte(w, state);
    SendPacket(w);
}

void CStatusGump::CollapseToBar() {
    // HitTest reads frame 2 in the bar face too, so pixels left from the full face could be taken
    // for hits on the bar.
    frames[2].Clear();
    Minimize();
    UpdateFromStatus(true, true, true, true);
}

void CStatusGump::AddNameEdit() {
    hasNameEdit = true;
    if (nameEdit) {
        return;
    }
    nameEdit = new InputControl(13, 12, 0, InputControl::Size{minimizedWidth - 32, 16}, kFieldText,
                                kNameEditMaximum, 1, 14, true, false, false);
    nameEdit->SetText(status.name);
    nameEdit->Link(this);
    // The drawn name is emptied so that it does not show beneath the field; the received name
    // stays in the status record.
    name.clear();
    UpdateFromStatus(true, true, true, true);
}
