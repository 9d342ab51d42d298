// The status window's pictures: the face's background, the bars and, on the full face, the
// values of the status record; and the frame drawn to the screen.
#include <algorithm>
#include <cstdio>
#include <string>

#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "net/handlers/target_cursor.h"
#include "windows/character/bars/status_fill.h"
#include "windows/character/bars/status_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/view/target_reticle.h"
#include "world/view/view_art.h"

namespace {

constexpr uint32_t kFullArt = 10860;
constexpr uint32_t kPlayerPeaceArt = 2051;
constexpr uint32_t kPlayerWarArt = 2055;
constexpr uint32_t kOtherArt = 2052;
constexpr uint32_t kBarBackArt = 2053;
constexpr uint32_t kNormalFill = 2054;
constexpr uint32_t kPoisonFill = 2056;
constexpr uint32_t kYellowFill = 2057;
constexpr uint32_t kPartyBackArt = 40;
constexpr uint32_t kPartyFillArt = 41;
constexpr int32_t kBarX = 34;
constexpr int32_t kBarWidth = 109;
constexpr int32_t kUnknownBarWidth = 114;
constexpr int32_t kBarHeight = 11;
constexpr int32_t kGreyHue = 902;
constexpr int32_t kUnknownBarHue = 972;
constexpr int32_t kSelfHue = 1153;
constexpr int32_t kTextFont = 1;

bool StateOn(const CItem* object, uint16_t type) {
    // An entry whose value is 0 counts as off, the same as a missing one.
    auto it = object->flagMap.find(type);
    return it != object->flagMap.end() && it->second != 0;
}

// 1 poisoned (type-1 flag or bit 2), 2 the yellow state (type-2 flag or bit 3), else 0.
int32_t HealthState(const CItem* mobile) {
    // Poison is tested first, so a mobile in both states is reported as 1.
    if (StateOn(mobile, 1) || (mobile->statusFlags & 0x04) != 0) {
        return 1;
    }
    if (StateOn(mobile, 2) || (mobile->statusFlags & 0x08) != 0) {
        return 2;
    }
    return 0;
}

void Text(GumpFrame& f, int32_t x, int32_t y, int32_t hue, const std::string& text,
          int32_t font = kTextFont) {
    // The clip rectangle is the whole frame, so text that runs past an edge is cut there.
    DrawAsciiText(x, y, font, hue, text, f.pixels.data(), f.pitch, Rect{0, 0, f.width, f.height});
}

// The number centred in the room from x.
void Centred(GumpFrame& f, int32_t x, int32_t room, int32_t y, uint32_t value) {
    const std::string text = std::to_string(value);
    int w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(kTextFont, text, w, h, ascent);
    // With x 148, room 30 and text 18 wide, the text starts at 148 + 6 = 154. Text wider than the
    // room spreads over both sides: at 36 wide it starts at 145.
    Text(f, x + (room - w) / 2, y, kGreyHue, text);
}

// The value is centred above the maximum in the same room. The dividing line is two overlapping
// runs of underscores, both placed by the bottom row's y.
void Fraction(GumpFrame& f, int32_t x, int32_t room, int32_t top, int32_t bottom, uint32_t value,
              uint32_t maximum, int32_t lineX1, int32_t lineX2) {
    Centred(f, x, room, top, value);
    Centred(f, x, room, bottom, maximum);
    Text(f, lineX1, bottom, kGreyHue, "____");
    Text(f, lineX2, bottom, kGreyHue, "___");
}

// A bar: its background, then the fill clipped to the value's share of the fill's width.
void Bar(GumpFrame& f, uint32_t back, int32_t backHue, uint32_t fill, int32_t fillHue, int32_t x,
         int32_t y, int32_t width, int32_t value, int32_t maximum) {
    DrawArtIntoFrame(f, back, x, y, backHue);
    // A fill of 0 asks for the background alone; the bar of an absent owner uses this, so its
    // value and maximum do not matter.
    if (fill == 0) {
        return;
    }
    const int32_t shown = StatusFillWidth(value, maximum, width);
    if (shown > 0) {
        // The clip rectangle includes its right and bottom edges, hence the - 1: 54 shown pixels
        // from x 34 end at 87. A width of 0 would turn the rectangle inside out, so it is skipped
        // above.
        DrawArtIntoFrame(f, fill, x, y, fillHue, Rect{x, y, x + shown - 1, y + kBarHeight - 1});
    }
}

int32_t ArtWidth(uint32_t art) {
    int32_t w = 0, h = 0;
    GetGumpSize(art, w, h);
    return w;
}

}  // namespace

int32_t StatusFillWidth(int32_t value, int32_t maximum, int32_t width) {
    // This test comes before the one for an empty value, so 0 of 0 gives a full bar, not an empty
    // one.
    if (maximum <= 0 || maximum < value) {
        return width;
    }
    if (value <= 0) {
        return 0;
    }
    // The product is taken in 64 bits so large values cannot overflow. The division rounds down:
    // 50 of 100 on a width of 109 gives 5450 / 100 = 54, and 1 of 200 gives 0.
    return static_cast<int32_t>(int64_t{width} * value / maximum);
}

// Ties the window to its mobile if that has since appeared, settles a waiting target choice, then
// repaints. The four flags are ignored: each call repaints whatever they say.
void CStatusGump::UpdateFromStatus(bool, bool, bool, bool) {
    if (!visible) {
        return;
    }
    // A window may know its serial before the object is there. Once the mobile is found the owner
    // is set, so the lookup and the status request are not repeated while it stays set.
    if (!owner && ownerSerial != 0) {
        if (CItem* found = FindObjectBySerial(ownerSerial); found && found->IsMobile()) {
            owner = found;
            // A mobile that already has a gump keeps it; this window claims the link if it is
            // empty.
            if (!found->gump) {
                found->gump = this;
            }
            RequestMobileStatus(ownerSerial);
        }
    }
    // A target choice made on this window is answered here, once the owner had its chance to be
    // found above. Targeting ends even without an owner, and clearing the flag keeps the choice
    // from being answered twice.
    if (targetPending && IsTargeting()) {
        if (owner) {
            SendTargetResponse(owner);
        }
        EndTargeting();
        targetPending = false;
    }
    RedrawFaces();
}

// Frame 0 holds the full face, frame 1 the small bar's background and frame 2 the changing content
// laid over either. Backgrounds are painted first, then the name and party buttons are settled,
// and last the content is drawn for the face in use.
void CStatusGump::RedrawFaces() {
    if (frames.size() < 3) {
        return;
    }
    const bool party = IsPartyBar();
    const bool isPlayer = g_Player && owner == g_Player;
    // The full face's art never changes: it is painted once.
    if (!fullFacePainted_) {
        frames[0].Clear();
        DrawArtIntoFrame(frames[0], kFullArt, 0, 0, 0);
        fullFacePainted_ = true;
    }
    // The overlay is redrawn from nothing, as new digits would otherwise be painted over the old
    // ones.
    frames[2].Clear();
    if (!party) {
        frames[1].Clear();
        if (isPlayer) {
            DrawArtIntoFrame(frames[1], g_Player->warMode ? kPlayerWarArt : kPlayerPeaceArt, 0, 0,
                             0);
        } else if (owner && owner->IsMobile()) {
            const auto* mobile = static_cast<const CMobile*>(owner);
            const int32_t n = mobile->GetNotoriety();
            const int32_t hue = mobile->GetNotorietyHue();
            // Notoriety 3 and 4 leave the art in its own colours; other values tint it with their
            // hue.
            DrawArtIntoFrame(frames[1], kOtherArt, 0, 0, (n == 3 || n == 4) ? 0 : hue);
        } else {
            DrawArtIntoFrame(frames[1], kOtherArt, 0, 0, owner ? 0 : kGreyHue);
        }
    }
    // While the name is being edited the record must not overwrite it.
    if (!nameEdit) {
        name = status.name;
    }
    // Without a name the window stays a bare background: no values, bars or party buttons are
    // handled in this pass.
    if (name.empty() && !nameEdit) {
        return;
    }
    if (party && owner) {
        if (!partyButtons[0] || !partyButtons[1]) {
            AddPartyButtons();
            return;
        }
    } else {
        // Spells are cast on party members only: a bar that left the party loses its buttons.
        for (CButtonGump*& b : partyButtons) {
            delete b;
            // The null both prevents a second delete and lets the buttons be made again if the
            // mobile rejoins the party.
            b = nullptr;
        }
    }
    if (!minimized) {
        DrawValues();
        return;
    }
    DrawBars();
    if (nameEdit) {
        return;
    }
    DrawBarName();
}

// A party bar shows hits, mana and stamina at y 20, 33 and 46. The player's own bar shows the same
// three at 12, 25 and 38, and another mobile shows just its hits at 38.
void CStatusGump::DrawBars() {
    GumpFrame& f = frames[2];
    const StatusRecord& s = status;
    const int32_t state = owner ? HealthState(owner) : 0;
    const uint32_t hitsFill = state == 1 ? kPoisonFill : state == 2 ? kYellowFill : kNormalFill;
    const bool isPlayer = g_Player && owner == g_Player;
    if (IsPartyBar()) {
        // A party bar has no background picture. The repaint leaves this frame alone for party
        // bars, so a background from before joining is wiped here.
        frames[1].Clear();
        const int32_t w = ArtWidth(kPartyFillArt);
        if (!owner) {
            for (int32_t y : {20, 33, 46}) {
                // One of one gives the full width, so a member who is out of sight gets three full
                // grey bars.
                Bar(f, kPartyBackArt, 0, kPartyFillArt, kGreyHue, kBarX, y, w, 1, 1);
            }
            return;
        }
        // Party bars have a single fill art, so poison and the yellow state are shown by hue here,
        // not by a different art as on the other bars.
        const int32_t hitsHue = state == 1 ? 368 : state == 2 ? 53 : 0;
        Bar(f, kPartyBackArt, 0, kPartyFillArt, hitsHue, kBarX, 20, w, s.hitPoints, s.maxHitPoints);
        Bar(f, kPartyBackArt, 0, kPartyFillArt, 1153, kBarX, 33, w, s.mana, s.maxMana);
        Bar(f, kPartyBackArt, 0, kPartyFillArt, 16, kBarX, 46, w, s.stamina, s.maxStamina);
        return;
    }
    if (isPlayer) {
        Bar(f, kBarBackArt, 0, hitsFill, 0, kBarX, 12, kBarWidth, s.hitPoints, s.maxHitPoints);
        Bar(f, kBarBackArt, 0, kNormalFill, 0, kBarX, 25, kBarWidth, s.mana, s.maxMana);
        Bar(f, kBarBackArt, 0, kNormalFill, 0, kBarX, 38, kBarWidth, s.stamina, s.maxStamina);
        return;
    }
    if (!owner) {
        Bar(f, kBarBackArt, kUnknownBarHue, 0, 0, kBarX, 38, kUnknownBarWidth, 0, 0);
        return;
    }
    Bar(f, kBarBackArt, 0, hitsFill, 0, kBarX, 38, kBarWidth, s.hitPoints, s.maxHitPoints);
}

void CStatusGump::DrawBarName() {
    GumpFrame& f = frames[2];
    const bool party = IsPartyBar();
    // On the player's own bar a label is written for the party form only; the plain form gets no
    // text.
    if (g_Player && owner == g_Player) {
        if (party) {
            int w = 0, h = 0, ascent = 0;
            MeasureAsciiLine(kTextFont, "Aq", w, h, ascent);
            Text(f, 16, ascent + 4, kSelfHue, "[* SELF *]");
        }
        return;
    }
    int w = 0, h = 0, ascent = 0;
    // A fixed sample with a tall and a hanging letter is measured, so names sit at the same height
    // whatever letters they contain.
    MeasureAsciiLine(kTextFont, "Aq", w, h, ascent);
    if (party && owner && owner->IsMobile()) {
        Text(f, 16, ascent + 4, static_cast<const CMobile*>(owner)->GetNotorietyHue(), name, 3);
        return;
    }
    // This also serves party members whose mobile is absent. Their name goes 10 pixels higher than
    // on a plain bar, clear of the first bar at y 20.
    Text(f, 16, ascent + (party ? 4 : 14), kGreyHue, name);
}

void CStatusGump::DrawValues() {
    GumpFrame& f = frames[2];
    const StatusRecord& s = status;
    DrawAsciiTextWrapped(40, 50, kTextFont, kGreyHue, name, 350, f.pixels.data(), f.pitch,
                         Rect{0, 0, f.width, f.height}, 0, 0, true);
    Text(f, 88, 87, kGreyHue, std::to_string(s.strength));
    Text(f, 88, 115, kGreyHue, std::to_string(s.dexterity));
    Text(f, 88, 143, kGreyHue, std::to_string(s.intelligence));
    Fraction(f, 148, 30, 70, 83, s.hitPoints, s.maxHitPoints, 145, 147);
    Fraction(f, 148, 30, 98, 111, s.stamina, s.maxStamina, 145, 147);
    Fraction(f, 148, 30, 126, 139, s.mana, s.maxMana, 145, 147);
    Text(f, 220, 87, kGreyHue, std::to_string(s.statCap));
    // The cast makes the upper half of the 16-bit range negative: a stored 65535 is shown as -1.
    Text(f, 220, 115, kGreyHue, std::to_string(static_cast<int16_t>(s.extended[4])));
    Fraction(f, 217, 34, 126, 139, s.weight, s.maxWeight, 215, 217);
    // Two ten-digit numbers, the dash and the terminator need 22 characters, so the text fits.
    char range[24];
    std::snprintf(range, sizeof range, "%u-%u", unsigned{s.extended[6]}, unsigned{s.extended[5]});
    Text(f, 280, 87, kGreyHue, range);
    Text(f, 280, 115, kGreyHue, std::to_string(s.money));
    char followers[16];
    std::snprintf(followers, sizeof followers, "%u/%u", unsigned{s.followers},
                  unsigned{s.maxFollowers});
    Text(f, 285, 143, kGreyHue, followers);
    const int32_t values[5] = {static_cast<int16_t>(s.armour), static_cast<int16_t>(s.extended[0]),
                               static_cast<int16_t>(s.extended[1]),
                               static_cast<int16_t>(s.extended[2]),
                               static_cast<int16_t>(s.extended[3])};
    static constexpr int32_t kRows[5] = {84, 101, 116, 129, 143};
    for (int32_t i = 0; i < 5; ++i) {
        // A negative number starts 7 pixels further left, which leaves room for its minus sign.
        Text(f, values[i] < 0 ? 348 : 355, kRows[i], kGreyHue, std::to_string(values[i]));
    }
}

void CStatusGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    const int32_t w = minimized ? minimizedWidth : width;
    const int32_t h = minimized ? minimizedHeight : height;
    int32_t sx = 0, sy = 0;
    GetScreenPosition(sx, sy);
    const Rect screen = RectAt(sx, sy, w, h);
    // The clip test covers the window's own frames; the children below are drawn even when it
    // fails, each with the same clip.
    if (RectsIntersect(screen, clip)) {
        // The background goes first and the overlay second, copied with transparency so the
        // background shows through its empty pixels.
        for (int32_t i : {minimized ? 1 : 0, 2}) {
            const GumpFrame& f = frames[static_cast<size_t>(i)];
            if (f.HasPixels()) {
                BlitToBackBuffer(PixelOp::CopyPixelsTransparent, f.pixels.data(), f.pitch,
                                 std::min<int32_t>(w, f.width), std::min<int32_t>(h, f.height),
                                 screen.left, screen.top, clip);
            }
        }
    }
    // Walking from the last child to the first puts the first child on top.
    for (CGump* c = lastChild; c; c = c->prevSibling) {
        const bool shown =
            c->IsButtonGump()
                ? (static_cast<CButtonGump*>(c)->shownWhileMinimized != 0) == (minimized != 0)
                : minimized != 0;
        if (shown) {
            c->Draw(clip);
        }
    }
}
