/*
 * Shows one skill's lock as a picture button and turns a click into a lock change. The state picks
 * the art, and Redraw takes the button's size and pixels from that art. Releasing the mouse button
 * does the work: it moves the player's lock on unless the button is display-only, and in both
 * cases sends a lock packet to the server.
 */
#include "windows/character/skills/skill_lock_button.h"

#include <array>

#include "gfx/draw/gump_art.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "net/handlers/mobile_window_packets.h"
#include "net/transport/packet_builders.h"
#include "world/objects/world_packets.h"

namespace {

int32_t ArtWidth(int32_t art) {
    return std::max(0, GumpArtWidth(art));
}
int32_t ArtHeight(int32_t art) {
    return std::max(0, GumpArtHeight(art));
}

// Raise, lower and locked follow each other in a ring, 0 to 1 to 2 and back to 0. Any other value
// comes back unchanged.
uint8_t NextLock(uint8_t state) {
    switch (state) {
        case kSkillLockRaise:
            return kSkillLockLower;
        case kSkillLockLower:
            return kSkillLockLocked;
        case kSkillLockLocked:
            return kSkillLockRaise;
        default:
            return state;
    }
}

}  // namespace

int32_t SkillLockArt(uint8_t state) {
    switch (state) {
        case kSkillLockRaise:
            return 2436;
        case kSkillLockLower:
            return 2438;
        default:
            return 2092;
    }
}

CSkillLockButton::CSkillLockButton(int32_t px, int32_t py, int32_t number, uint8_t shown,
                                   bool onlyShown)
    : CSimpleButtonGump(px, py, ArtWidth(SkillLockArt(shown)), ArtHeight(SkillLockArt(shown)),
                        SkillLockArt(shown), SkillLockArt(shown), SkillLockArt(shown), nullptr, 0),
      skill(number),
      state(shown),
      displayOnly(onlyShown) {
    debugName = "skill lock button";
    Redraw();
}

// The size is taken again from the art because the state may have changed, and it must be set
// before the frame is allocated with it. A frame without pixels is left undrawn.
void CSkillLockButton::Redraw() {
    normalArt = hoverArt = pressedArt = SkillLockArt(state);
    width = ArtWidth(normalArt);
    height = ArtHeight(normalArt);
    AllocateFrame(0, width, height);
    if (frames[0].HasPixels()) {
        const PixelBuffer dst{frames[0].pixels.data(), frames[0].pitch, frames[0].height};
        DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(normalArt), 0, 0, dst);
    }
}

void CSkillLockButton::Draw(const Rect& clip) {
    if (parent && parent->minimized) {
        return;
    }
    CSimpleButtonGump::Draw(clip);
}

// Every face is the same art, so hovering and pressing change nothing that shows.
void CSkillLockButton::OnMouseMove(int32_t, int32_t) {
    hovered = 1;
}
void CSkillLockButton::OnMouseLeave() {
    hovered = 0;
}
void CSkillLockButton::OnLButtonDown(int32_t, int32_t) {
    pressed = 1;
}

void CSkillLockButton::OnLButtonUp(int32_t, int32_t) {
    pressed = 0;
    ClearCapturedGumpIf(this);
    uint8_t sent = state;
    if (!displayOnly) {
        // The step starts from the player's table, not from the state this button shows, so a
        // stale face cannot set the wrong lock: with 1 in the table, 2 is stored, shown and sent.
        sent = NextLock(GetSkillTables().lock[static_cast<size_t>(skill)]);
        SetPlayerSkillLock(skill, sent);
        state = sent;
        Redraw();
    }
    std::array<uint8_t, 8> buffer{};
    SendWorldPacket(BuildSkillLockPacket(buffer, static_cast<uint16_t>(skill), sent));
}
