// The party window: its layout, the member rows and labels that follow the party table at every
// draw, the buttons' actions and the loot toggle.
#include "windows/world/party/party_gump.h"

#include <array>
#include <cstdio>
#include <string>

#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "net/handlers/general_info/party_requests.h"
#include "world/objects/player_mobile.h"
#include "world/speech/speech_line.h"
#include "world/speech/system_message.h"

namespace {

constexpr int32_t kContentWidth = 450;
constexpr int32_t kHeight = 480;
constexpr int32_t kRowTop = 50;
constexpr int32_t kRowStep = 25;
constexpr int32_t kRowArt = 1141;
constexpr int32_t kLabelHue = 902;
constexpr uint8_t kMessageFont = 3;
// Tell and kick ids are a base plus the row, counted from 0, so the fourth row has 13 and 23.
// OnButton tells them apart by range, which holds only while kPartySize is at most 10.
constexpr int32_t kTellId = 10;
constexpr int32_t kKickId = 20;
constexpr int32_t kAddId = 50;
constexpr int32_t kMessageId = 60;
constexpr int32_t kLeaveId = 70;
constexpr int32_t kCloseId = 99;
constexpr int32_t kBackgroundArts[9] = {2600, 2601, 2602, 2603, 2604, 2605, 2606, 2607, 2608};

CPartyGump* g_partyGump = nullptr;

int32_t ArtWidth(int32_t art) {
    int32_t w = 0, h = 0;
    GetGumpSize(static_cast<uint32_t>(art), w, h);
    return w;
}

// Measures a fixed sample, so a label's height on the window does not depend on its own letters.
int32_t Ascent(int32_t font) {
    int w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(font, "Aq", w, h, ascent);
    return ascent;
}

void Label(GumpFrame& f, int32_t x, int32_t y, int32_t font, std::string_view text) {
    DrawAsciiText(x, y, font, kLabelHue, text, f.pixels.data(), f.pitch,
                  Rect{0, 0, f.width, f.height});
}

CButtonGump* AddButton(CGump* window, int32_t x, int32_t y, int32_t up, int32_t down, int32_t hover,
                       int32_t id) {
    auto* b = new CButtonGump(x, y, 0, kButtonPush, 0, ForwardButtonId, up, down, 0);
    b->hoverArt = hover;
    b->id = id;
    b->reportId = 1;
    b->Link(window);
    return b;
}

bool PlayerInParty() {
    return g_Player && CPartyTable::IsMember(g_Player->serial);
}

// Only prepares the text prompt in party mode with the given start of a line; nothing is sent to
// the party here. Without a prompt it does nothing.
void Tell(std::u16string_view text) {
    CTextPrompt* prompt = GetTextPrompt();
    if (!prompt) {
        return;
    }
    prompt->SetMode(kModeParty);
    prompt->SetLine(text);
    prompt->FocusMainWindow();
    DrawSpeechLine();
}

}  // namespace

CPartyGump::CPartyGump() {
    debugName = "PartyGump";
    g_partyGump = this;
    width = ArtWidth(202) + ArtWidth(203) + 455;
    height = kHeight;
    x = (GetBackBufferWidth() - width) / 2;
    y = (GetBackBufferHeight() - height) / 2;
    // Frame 0 holds the background, rows and fixed labels, frame 1 the labels that depend on
    // leadership and looting. Draw copies them in that order, so frame 1 lies on top.
    AllocateFrame(0, width, height);
    AllocateFrame(1, width, height);
    for (int32_t i = 0; i < kPartySize; ++i) {
        AddKickButton(i);
        AddButton(this, 35, kRowTop + kRowStep * i, 4029, 4031, 4030, kTellId + i);
    }
    AddButton(this, 70, 310, 4029, 4031, 4030, kMessageId);
    // The toggle and lootSeen_ start from the same table value, so the first Draw does not take
    // the initial state for a click and send it.
    lootSeen_ = CPartyTable::GetCanLoot();
    lootToggle = new ToggleControl(70, 335, 0, 4002, 4009, 2, kLabelHue, "", lootSeen_ != 0, 0, 0);
    lootToggle->Link(this);
    AddButton(this, 70, 360, 4014, 4016, 4015, kLeaveId);
    AddAddMemberButton();
    AddButton(this, 225 - ArtWidth(249) / 2, 430, 249, 248, 247, kCloseId);
    // HitTest reads frame 0, so it is painted now; the state labels wait for the first Draw.
    PaintBackground();
}

CPartyGump::~CPartyGump() {
    if (g_partyGump == this) {
        g_partyGump = nullptr;
    }
}

void CPartyGump::PaintBackground() {
    if (frames.empty()) {
        return;
    }
    GumpFrame& f = frames[0];
    f.Clear();
    DrawResizePic(0, 0, kContentWidth, kHeight, kBackgroundArts, true, 0, 0);
    int32_t rowW = 0, rowH = 0;
    GetGumpSize(kRowArt, rowW, rowH);
    for (int32_t i = 0; i < kPartySize; ++i) {
        // Rows are centred in the 450-pixel content area, then moved 45 right: art 200 wide would
        // start at 125 + 45 = 170. Row tops are 25 apart from 50, so the third is at 100.
        const int32_t ax = (kContentWidth - rowW) / 2 + 45;
        const int32_t ay = kRowTop + kRowStep * i;
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, kRowArt, Rect{0, 0, f.width, f.height}, ax,
                        ay, PixelBuffer{f.pixels.data(), f.pitch, f.height});
        char text[48];
        // Table slots count from 1 while rows count from 0. Names are cut at 30 characters, which
        // fits the buffer along with the slot number.
        std::snprintf(text, sizeof text, "[%d] %.30s", i + 1,
                      CPartyTable::GetMemberName(i + 1).c_str());
        int w = 0, h = 0, ascent = 0;
        MeasureAsciiLine(2, text, w, h, ascent);
        Label(f, ax + (rowW - w) / 2, ay + (rowH - h) / 2, 2, text);
    }
    int w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(2, "Party Manifest", w, h, ascent);
    Label(f, (kContentWidth - w) / 2, Ascent(2) + 20, 2, "Party Manifest");
    Label(f, 40, Ascent(1) + 30, 1, "Tell");
    Label(f, ArtWidth(4008) + 80, Ascent(2) + 307, 2, "Send the party a message");
}

// Whatever is painted here may depend only on the leader and loot flags, because those are the
// state Draw compares before repainting. A label based on anything else would go stale unless Draw
// compared that too.
void CPartyGump::PaintStateLabels() {
    GumpFrame& f = frames[1];
    f.Clear();
    const int32_t lx = ArtWidth(4008) + 80;
    Label(f, lx, Ascent(2) + 334, 2,
          CPartyTable::GetCanLoot() ? "Party can loot me" : "Party CANNOT loot me");
    if (CPartyTable::IsLeader()) {
        Label(f, lx, Ascent(2) + 360, 2, "Disband the party");
        Label(f, 80, Ascent(1) + 30, 1, "Kick");
        Label(f, lx, Ascent(2) + 385, 2, "Add New Member");
    } else {
        Label(f, lx, Ascent(2) + 360, 2, "Leave the party");
    }
}

void CPartyGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    // A click on the toggle is noticed here, as a difference from the value seen at the last draw.
    // The table is updated only if it disagrees, and the server is told only if the player is in a
    // party.
    if (lootToggle && lootToggle->checked != lootSeen_) {
        lootSeen_ = lootToggle->checked;
        if (lootSeen_ != CPartyTable::GetCanLoot()) {
            CPartyTable::SetCanLoot(lootSeen_);
            if (PlayerInParty()) {
                SendPartyLootPermission();
            }
        }
    }
    // The rows and labels follow the table; they are painted again when it changed.
    std::array<std::string, kPartySize> names;
    for (int32_t i = 0; i < kPartySize; ++i) {
        names[static_cast<size_t>(i)] = CPartyTable::GetMemberName(i + 1);
    }
    // Leadership is bit 0 and loot permission bit 1, so a leader who allows looting gives 3. The
    // initial -1 matches no combination, which forces the first paint.
    const int32_t state = (CPartyTable::IsLeader() ? 1 : 0) | (CPartyTable::GetCanLoot() ? 2 : 0);
    if (names != paintedNames_ || state != paintedState_) {
        PaintBackground();
        PaintStateLabels();
        paintedNames_ = names;
        paintedState_ = state;
    }
    int32_t sx = 0, sy = 0;
    GetScreenPosition(sx, sy);
    // The transparent copy lets frame 0 show through the empty parts of frame 1.
    for (const GumpFrame& f : frames) {
        BlitToBackBuffer(PixelOp::CopyPixelsTransparent, f.pixels.data(), f.pitch, f.width,
                         f.height, sx, sy, clip);
    }
    for (CGump* c = lastChild; c; c = c->prevSibling) {
        c->Draw(clip);
    }
}

bool CPartyGump::HitTest(int32_t px, int32_t py) {
    // The bounds are checked first because the pixel index below relies on them. A pixel of 0
    // counts as a miss, so the unpainted parts of the frame, which is wider than the background,
    // do not take clicks.
    if (px < 0 || py < 0 || px >= width || py >= height || frames.empty()) {
        return false;
    }
    const GumpFrame& f = frames[0];
    return px < f.width && py < f.height &&
           f.pixels[static_cast<size_t>(py) * f.pitch + static_cast<size_t>(px)] != 0;
}

void CPartyGump::OnLButtonDown(int32_t px, int32_t py) {
    dragging = true;
    pressX = px;
    pressY = py;
    SetCapturedGump(this);
    BringToFront(false);
}

void CPartyGump::OnLButtonUp(int32_t, int32_t) {
    dragging = false;
    ClearCapturedGumpIf(this);
}

void CPartyGump::OnRButtonUp(int32_t, int32_t) {
    // Capture has to be released while the window still exists.
    ClearCapturedGumpIf(this);
    delete this;
}

void CPartyGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (dragging) {
        MoveBy(px - pressX, py - pressY, true);
    }
}

void CPartyGump::OnButton(int32_t id) {
    if (id >= kTellId && id < kTellId + kPartySize) {
        if (CPartyTable::GetMemberSerial(id - kTellId + 1) == 0) {
            ShowSystemMessage(0, kMessageFont, kNoOneInSlot);
            return;
        }
        // Slot 3 has id 12 and starts the line with "t3".
        const std::string text = "t" + std::to_string(id - kTellId + 1);
        Tell(std::u16string(text.begin(), text.end()));
        return;
    }
    if (id >= kKickId && id < kKickId + kPartySize) {
        const uint32_t serial = CPartyTable::GetMemberSerial(id - kKickId + 1);
        if (serial == 0) {
            // Draw does not remove kick buttons when leadership changes, so one may still be there
            // and the right to kick is checked again.
            ShowSystemMessage(0, kMessageFont, kNoOneInSlot);
        } else if (!CPartyTable::IsLeader()) {
            ShowSystemMessage(0, kMessageFont, kNotLeader);
        } else {
            // The serial was read beforehand because the table entry goes away here. The local
            // table is changed at once, without waiting for an answer, and the rows are repainted
            // to match.
            SendPartyRemoveMember(serial);
            CPartyTable::RemoveMember(serial);
            PaintBackground();
        }
        return;
    }
    switch (id) {
        case kAddId:
            // A request is not started while a target cursor is already active.
            if (!IsTargeting()) {
                SendPartyAddMember(0);
            }
            break;
        case kMessageId:
            if (PlayerInParty()) {
                Tell(u" ");
            } else {
                ShowSystemMessage(0, kMessageFont, kNotInParty);
            }
            break;
        case kLeaveId:
            if (PlayerInParty()) {
                // Leaving is sent as the removal of the player's own serial. Unlike a kick, it
                // leaves the local table alone; Draw repaints the rows once the names there
                // change.
                SendPartyRemoveMember(g_Player->serial);
                PaintBackground();
            } else {
                ShowSystemMessage(0, kMessageFont, kNotInParty);
            }
            break;
        case kCloseId:
            // The window is gone after this, so nothing that follows may touch its members.
            delete this;
            break;
        default:
            break;
    }
}

void CPartyGump::AddKickButtons() {
    for (int32_t i = 0; i < kPartySize; ++i) {
        AddKickButton(i);
    }
}

void CPartyGump::AddKickButton(int32_t row) {
    // Repeated calls are harmless: a row that has its button keeps it, and a player who does not
    // lead gets none.
    if (row < 0 || row >= kPartySize || kickButtons[row] || !CPartyTable::IsLeader()) {
        return;
    }
    kickButtons[row] =
        AddButton(this, 80, kRowTop + kRowStep * row, 4017, 4019, 4018, kKickId + row);
}

void CPartyGump::RemoveKickButtons() {
    // Iterating by reference clears the stored pointers themselves. AddKickButton takes a non-null
    // pointer for an existing button, so one left behind would keep that row from getting a new
    // button.
    for (CButtonGump*& b : kickButtons) {
        delete b;
        b = nullptr;
    }
}

void CPartyGump::AddAddMemberButton() {
    if (!addMemberButton && CPartyTable::IsLeader()) {
        addMemberButton = AddButton(this, 70, 385, 4008, 4010, 4009, kAddId);
    }
}

void CPartyGump::RemoveAddMemberButton() {
    delete addMemberButton;
    // Cleared so that AddAddMemberButton can create the button again if the player leads later.
    addMemberButton = nullptr;
}

CPartyGump* GetPartyGump() {
    return g_partyGump;
}

CPartyGump* OpenPartyGump() {
    if (g_partyGump) {
        g_partyGump->BringToFront(false);
        // A window that is already open may have been dragged partly off the screen, so it is
        // brought back as well as raised.
        g_partyGump->ClampToScreen();
        return g_partyGump;
    }
    auto* window = new CPartyGump();
    window->Link(nullptr);
    return window;
}
