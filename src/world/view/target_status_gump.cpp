/*
 * Shows the name and health bar of one object, held by serial, in a small movable window of which
 * one exists at a time. Refresh renders the background and the name into frame 0 and the bar into
 * frame 1, and Draw then copies the frames to the screen in that order. Reset starts the window
 * over for another serial and ends in a Refresh. The mouse handlers share buttonHeld, clickCount
 * and moved, which decide at release whether a press was a drag, a click or the second half of a
 * double click.
 */
#include "world/view/target_status_gump.h"

#include <cstdlib>

#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/tiledata_name.h"
#include "world/view/criminal_warning.h"
#include "world/view/property_list.h"
#include "world/view/target_lists.h"
#include "world/view/target_reticle.h"
#include "world/view/view_art.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr uint32_t kBackgroundArt = 2052;
constexpr uint32_t kBarBackArt = 2053;
constexpr uint32_t kNormalBarArt = 2054;
constexpr uint32_t kPoisonBarArt = 2056;
constexpr uint32_t kYellowBarArt = 2057;
constexpr int32_t kBarX = 34;
constexpr int32_t kBarY = 38;
constexpr int32_t kBarWidth = 109;
constexpr int32_t kBarHeight = 11;
constexpr int32_t kGoneHue = 902;
constexpr int32_t kUnknownBarHue = 972;
constexpr int32_t kNameHue = 902;
constexpr int32_t kNameFont = 1;
constexpr int32_t kDragThreshold = 4;
constexpr int32_t kDefaultX = 0;
constexpr int32_t kDefaultY = 30;

CTargetStatusGump* g_window = nullptr;
// The place outlives the window: the end of a drag writes it and the constructor reads it.
// Changing it leaves a window that is already open where it is.
int32_t g_savedX = kDefaultX;
int32_t g_savedY = kDefaultY;

// Units without an 8-bit form are dropped.
std::string EightBit(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        if (c < 0x100) {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// Null and mobiles give an empty name. Items take the property list text, then the display name,
// and fall back to the tile data name when both come out empty after the 8-bit conversion.
std::string NameOf(const CItem* object) {
    if (!object || object->IsMobile()) {
        return {};
    }
    if (std::string html = EightBit(CPropertyListCache::FormatHtml(object->serial));
        !html.empty()) {
        return html;
    }
    if (std::string shown = EightBit(GetItemDisplayName(*object)); !shown.empty()) {
        return shown;
    }
    return GetItemTileData(object->TileGraphic()).name;
}

// A type missing from the map counts as off, the same as a stored 0.
bool StateOn(const CItem* object, uint16_t type) {
    auto it = object->flagMap.find(type);
    return it != object->flagMap.end() && it->second != 0;
}

// The bar art of an object, 0 for none.
uint32_t BarArtOf(const CItem* object) {
    // Poison is tested first, so it wins when the yellow state is on as well.
    if (IsPoisoned(object)) {
        return kPoisonBarArt;
    }
    // The map state counts for mobiles alone, but flag 0x08 gives the yellow bar to an item too.
    // Other items get 0 and so no bar.
    if ((object->IsMobile() && StateOn(object, 2)) || (object->statusFlags & 0x08) != 0) {
        return kYellowBarArt;
    }
    return object->IsMobile() ? kNormalBarArt : 0;
}

}  // namespace

CTargetStatusGump::CTargetStatusGump(uint32_t target) {
    debugName = "target status gump";
    // The old window must go before g_window is set: its destructor clears the pointer, and
    // assigning first would lose the old window.
    delete g_window;
    g_window = this;
    int32_t w = 0, h = 0;
    GetGumpSize(kBackgroundArt, w, h);
    // Rounds up to a multiple of 8: an art width of 150 gives 152. The frames keep the unrounded
    // width.
    width = (w + 7) & ~7;
    height = h;
    x = g_savedX;
    y = g_savedY;
    // Both frames have to exist before Reset, because Refresh returns early with fewer than two.
    AllocateFrame(0, w, h);
    AllocateFrame(1, w, h);
    Reset(target);
}

CTargetStatusGump::~CTargetStatusGump() {
    if (g_window == this) {
        g_window = nullptr;
    }
}

void CTargetStatusGump::Reset(uint32_t target) {
    serial = target;
    // With 0 of 0 HealthRatio is 1, so the bar is drawn full until hit points are filled in and
    // Refresh runs again.
    hitPoints = maxHitPoints = 0;
    moved = buttonHeld = false;
    clickCount = 0;
    clickTime = 0;
    name = NameOf(FindObjectBySerial(target));
    RequestMobileStatus(target);
    Refresh();
}

void CTargetStatusGump::Refresh() {
    if (frames.size() < 2 || !visible) {
        return;
    }
    CItem* object = serial ? FindObjectBySerial(serial) : nullptr;
    GumpFrame& content = frames[0];
    GumpFrame& bar = frames[1];
    content.Clear();
    bar.Clear();
    int32_t hue = 0;
    if (!object) {
        hue = kGoneHue;
    } else if (object->IsMobile()) {
        const int32_t n = static_cast<CMobile*>(object)->GetNotoriety();
        const int32_t h = static_cast<CMobile*>(object)->GetNotorietyHue();
        // Notorieties 3 and 4, and a hue of 0, leave the background in its own colours, as for
        // items.
        if (n != 3 && n != 4 && h != 0) {
            hue = h;
        }
    }
    DrawArtIntoFrame(content, kBackgroundArt, 0, 0, hue);
    // A missing object shows the hued back of the bar without a fill. An existing object without
    // bar art gets neither.
    if (!object) {
        DrawArtIntoFrame(bar, kBarBackArt, kBarX, kBarY, kUnknownBarHue);
    } else if (const uint32_t art = BarArtOf(object)) {
        DrawArtIntoFrame(bar, kBarBackArt, kBarX, kBarY, 0);
        // The fill is cut by its clip rather than scaled. At 50 of 100, 109 * 0.5 truncates to 54
        // and right is 34 + 54 - 1 = 87; a full bar gives 142.
        const auto right =
            kBarX + static_cast<int32_t>(kBarWidth * HealthRatio(hitPoints, maxHitPoints)) - 1;
        DrawArtIntoFrame(bar, art, kBarX, kBarY, 0,
                         Rect{kBarX, kBarY, right, kBarY + kBarHeight - 1});
    }
    if (!name.empty()) {
        int w = 0, h = 0, ascent = 0;
        // The ascent comes from a fixed sample, so every name sits at the same height whatever
        // letters it has.
        MeasureAsciiLine(kNameFont, "Ap", w, h, ascent);
        DrawAsciiText(16, 14 + ascent, kNameFont, kNameHue, name, content.pixels.data(),
                      content.pitch, Rect{16, 0, 16 + 138, content.height});
    }
}

void CTargetStatusGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    int32_t sx, sy;
    GetScreenPosition(sx, sy);
    for (const GumpFrame& f : frames) {
        if (f.HasPixels()) {
            BlitToBackBuffer(PixelOp::CopyPixelsTransparent, f.pixels.data(), f.pitch, f.width,
                             f.height, sx, sy, clip);
        }
    }
}

void CTargetStatusGump::OnLButtonDown(int32_t px, int32_t py) {
    buttonHeld = true;
    pressX = px;
    pressY = py;
    CItem* object = serial ? FindObjectBySerial(serial) : nullptr;
    if (object && GetCursorType() == kCursorTargeting) {
        ApplyTargetToObject(object);
    }
    // The first press leaves 1 behind after its release, so a second one makes 2. OnHover drops
    // the 1 once the double-click time is over, and a drag drops it too.
    if (clickCount == 1) {
        clickCount = 2;
    } else {
        clickCount = 1;
        clickTime = platform::GetTickCount();
    }
}

void CTargetStatusGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!buttonHeld) {
        return;
    }
    // An offset of 4 pixels is still a click, 5 on either axis starts the drag. Clearing
    // clickCount keeps the release from counting towards a double click.
    if (clickCount != 0 &&
        (std::abs(px - pressX) > kDragThreshold || std::abs(py - pressY) > kDragThreshold)) {
        moved = true;
        clickCount = 0;
    }
    if (moved) {
        MoveBy(px - pressX, py - pressY, true);
    }
}

void CTargetStatusGump::OnHover() {
    if (clickCount == 1 && platform::GetTickCount() - clickTime > platform::GetDoubleClickTime()) {
        clickCount = 0;
        // A press held past the double-click time becomes a drag without crossing the threshold,
        // so the next captured move shifts the window at once.
        if (buttonHeld) {
            moved = true;
        }
    }
}

void CTargetStatusGump::OnLButtonUp(int32_t, int32_t) {
    buttonHeld = false;
    if (GetCapturedGump() == this) {
        SetCapturedGump(nullptr);
    }
    // A drag ends here: its place is saved for the next window and no click follows.
    if (moved) {
        g_savedX = x;
        g_savedY = y;
        moved = false;
        return;
    }
    if (clickCount == 2) {
        clickCount = 0;
        // The object is looked up at release from the current serial of TargetLists, not from this
        // window's serial.
        CWorldViewGump::UseObject(FindObjectBySerial(TargetLists::GetCurrentSerial()));
    }
}

void CTargetStatusGump::OnRButtonUp(int32_t, int32_t) {
    // No member may be touched after this. The destructor clears g_window, so the next show makes
    // a new window.
    delete this;
}

void CTargetStatusGump::OnMouseMove(int32_t, int32_t) {
    if (serial && FindObjectBySerial(serial)) {
        SetCursorType(IsTargeting() ? kCursorTargeting : 0);
    }
}

CTargetStatusGump* GetTargetStatusGump() {
    return g_window;
}

// An open window is reused and keeps its place. Otherwise the constructor sets g_window itself,
// which is why it can be used right after Link.
void ShowTargetStatusGump(uint32_t serial) {
    if (g_window) {
        g_window->Reset(serial);
        return;
    }
    (new CTargetStatusGump(serial))->Link(nullptr);
    g_window->Refresh();
}

void GetSavedTargetStatusPosition(int32_t& px, int32_t& py) {
    px = g_savedX;
    py = g_savedY;
}

void SetSavedTargetStatusPosition(int32_t px, int32_t py) {
    g_savedX = px;
    g_savedY = py;
}

void ResetSavedTargetStatusPosition() {
    g_savedX = kDefaultX;
    g_savedY = kDefaultY;
}
