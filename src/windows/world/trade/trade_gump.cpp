/*
 * Builds and runs the window of one trade. The constructor paints the background and both names
 * into a single frame, then links two container panes and two accept boxes as children. A click on
 * the player's box or a right click turns into a packet carrying the player's container serial,
 * and the shown state is left for the server to change. The destructor takes the trade's
 * containers down with their panes and frees the partner's trade slot.
 */
#include "windows/world/trade/trade_gump.h"

#include <algorithm>
#include <array>

#include "app/settings/game_state.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/pixel_ops.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_builders.h"
#include "windows/character/items/container_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/world_objects.h"
#include "world/objects/world_packets.h"

namespace {

constexpr uint32_t kTradeArt = 2150;
constexpr int32_t kPaneArt = 82;
constexpr int32_t kBoxArt = 2151, kBoxHoverArt = 2152, kBoxCheckedArt = 2153,
                  kBoxCheckedHoverArt = 2154;
constexpr int32_t kNameFont = 1;
constexpr int32_t kNameHue = 902;
constexpr uint8_t kActionCancel = 1, kActionAccept = 2;

}  // namespace

// The partner may be null, and then no trade slot is set. Either serial may fail to name a usable
// container, which leaves that pane null.
CTradeGump::CTradeGump(CMobile* with, uint32_t ownContainer, uint32_t partnerContainer,
                       std::optional<std::string> name)
    : containerSerial(ownContainer), secondContainerSerial(partnerContainer), partner(with) {
    debugName = "trade gump";
    owner = partner;
    if (partner) {
        partner->tradeGump = this;
    }
    if (name) {
        // Without a zero character, find returns the largest size, so the minimum falls to the
        // 30-character limit. A name holding "Ann", a zero and more text is cut to "Ann".
        partnerName = name->substr(0, std::min(name->find('\0'), kTradeNameLength));
    }
    GetGumpSize(kTradeArt, width, height);
    frames.assign(1, {});
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (frame.HasPixels()) {
        DrawGump(PixelOp::CopyPixelsTransparent, kTradeArt, 0, 0,
                 PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
        const Rect all{0, 0, frame.width, frame.height};
        int32_t w = 0, h = 0, ascent = 0;
        MeasureAsciiLine(kNameFont, g_CharacterName, w, h, ascent);
        DrawAsciiText(84, 40 + ascent, kNameFont, kNameHue, g_CharacterName, frame.pixels.data(),
                      frame.pitch, all);
        MeasureAsciiLine(kNameFont, partnerName, w, h, ascent);
        // Right-aligned at 260: a name 50 pixels wide starts at 210.
        DrawAsciiText(260 - w, 170 + ascent, kNameFont, kNameHue, partnerName, frame.pixels.data(),
                      frame.pitch, all);
    }
    ownPane = MakePane(ownContainer, 46, 88);
    partnerPane = MakePane(partnerContainer, 192, 71);
    acceptBoxes[0] =
        new ToggleControl(52, 29, 0, kBoxArt, kBoxCheckedArt, kNameFont, kNameHue, "", false, 0, 0);
    acceptBoxes[0]->hoverArt = kBoxHoverArt;
    acceptBoxes[0]->hoverCheckedArt = kBoxCheckedHoverArt;
    acceptBoxes[1] = new ToggleControl(266, 160, 0, kBoxArt, kBoxCheckedArt, kNameFont, kNameHue,
                                       "", false, kBoxArt, kBoxCheckedArt);
    // The partner's box only shows what the server says.
    acceptBoxes[1]->disabled = 1;
    for (ToggleControl* box : acceptBoxes) {
        box->Link(this);
    }
}

// Returns null when there is nothing to show, so users of the panes must check. The window is
// linked as parent and also kept in the pane's tradeWindow.
CContainerGump* CTradeGump::MakePane(uint32_t serial, int32_t px, int32_t py) {
    CItem* object = FindObjectBySerial(serial);
    // A trade's containers are items the server made for it; closing the trade destroys them,
    // so a serial naming a mobile (the partner, the player) gets no pane.
    if (!object || object->IsMobile() || !object->IsContainer()) {
        return nullptr;
    }
    int32_t w = 0, h = 0;
    GetGumpSize(kPaneArt, w, h);
    auto* pane = new CContainerGump(px, py, this, object, 1, w, h, kPaneArt, 0);
    pane->tradeWindow = this;
    pane->Link(this);
    return pane;
}

// Each slot is emptied before its container is destroyed, so a ForgetPane call made during the
// teardown finds nothing left to clear.
CTradeGump::~CTradeGump() {
    for (CContainerGump** slot : {&ownPane, &partnerPane}) {
        CContainerGump* pane = *slot;
        *slot = nullptr;
        if (!pane) {
            continue;
        }
        // Read before anything is destroyed, since the pane may not outlive its container.
        CItem* container = pane->owner;
        if (container && IsValidObject(container)) {
            // The trade's container goes, and its window with it.
            container->Destroy();
        }
        // Destroying the container may already have deleted the pane; a second delete would
        // corrupt memory.
        if (IsValidObject(pane)) {
            delete pane;
        }
    }
    // A later trade window with the same partner overwrites the slot, and closing this one must
    // not clear that.
    if (partner && partner->tradeGump == this) {
        partner->tradeGump = nullptr;
    }
}

// Compares addresses only. A pane deleted without this call would leave a dangling pointer for the
// destructor and the click handlers.
void CTradeGump::ForgetPane(const CGump* pane) {
    if (ownPane == pane) {
        ownPane = nullptr;
    }
    if (partnerPane == pane) {
        partnerPane = nullptr;
    }
}

// The bounds are tested before the pixel is read. Pixels of value 0 don't count as the window, so
// its shape follows the art.
bool CTradeGump::HitTest(int32_t px, int32_t py) {
    const GumpFrame* frame = GetCurrentFrame();
    return frame && px >= 0 && py >= 0 && px < frame->width && py < frame->height &&
           frame->PixelAt(px, py) != 0;
}

void CTradeGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    pressX = px;
    pressY = py;
    held = true;
}

void CTradeGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (held) {
        // Moves by the distance from the press point: a press at x 20 and a move to x 25 shift the
        // window by 5.
        MoveBy(px - pressX, py - pressY, true);
    }
}

void CTradeGump::OnLButtonUp(int32_t, int32_t) {
    held = false;
    SetCapturedGump(nullptr);
}

void CTradeGump::SendTrade(uint8_t action, uint32_t value) const {
    std::array<uint8_t, 32> buffer{};
    SendWorldPacket(BuildSecureTradePacket(buffer, action, containerSerial, value, 0));
}

void CTradeGump::OnRButtonUp(int32_t, int32_t) {
    // Released before the possible delete, so that the capture can't point at a deleted window.
    SetCapturedGump(nullptr);
    // Without the player's pane the window closes locally and no cancel is sent. After the delete
    // no member may be touched, hence the immediate return.
    if (!ownPane || !ownPane->owner) {
        delete this;
        return;
    }
    // The window stays until the server closes the trade.
    SendTrade(kActionCancel, 0);
}

void CTradeGump::OnChildChanged(CGump* child) {
    ToggleControl* box = acceptBoxes[0];
    // Changes of other children are ignored, the partner's box among them.
    if (!ownPane || !ownPane->owner || !box || child != box || !GetCurrentConnection()) {
        return;
    }
    // The value sent is the box's state on entry; the box is then flipped back. A box that arrives
    // checked sends 1 and shows unchecked again.
    SendTrade(kActionAccept, box->checked ? 1 : 0);
    // The box shows a state only when the server confirms it.
    box->checked = box->checked ? 0 : 1;
    box->Redraw();
}
