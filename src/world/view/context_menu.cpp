/*
 * Takes a context menu from the request to the chosen entry. The request records the object's
 * serial and the mouse-down position; a reply is accepted for that serial alone, replaces the
 * entry list and opens the popup in mode 1. The popup paints a plain and a highlighted picture of
 * its rows once, and hovering copies one row of the second over the first. The "more" button
 * builds a new popup in mode 2 from the same entries and request, so both must outlive the closing
 * of the old one.
 */
#include "world/view/context_menu.h"

#include <algorithm>

#include "app/data/byte_reader.h"
#include "app/language/cliloc.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/text/unicode_text.h"
#include "gfx/world/world_view.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "gump/core/input_routing.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/view_packets.h"

namespace {

// Blank border around the rows; RowAt and ShowRow use the same value, so painting and hit testing
// stay in step.
constexpr int32_t kMargin = 12;
constexpr int32_t kFrameArt = 2620;
constexpr int32_t kMoreArt = 5602;
constexpr int32_t kMorePressedArt = 5606;
constexpr uint16_t kGrey = 0xCA52;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kHighlight = 0xB18C;
constexpr int32_t kEdgeGap = 10;
constexpr uint32_t kMenuTextBase = 3000000;

struct RequestState {
    uint32_t serial = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// Kept after the menu closes: the mode 2 popup takes its serial and position from here.
RequestState g_request;
std::vector<ContextMenuEntry> g_entries;
// Set by the popup's constructor and cleared by its destructor; CloseContextMenu deletes through
// it.
CContextMenuGump* g_menu = nullptr;
bool g_open = false;

bool Visible(const ContextMenuEntry& e, int32_t mode) {
    return mode == 2 || (e.flags & kMenuEntrySecondary) == 0;
}

void RedrawObject(uint32_t serial) {
    if (CItem* o = FindObjectBySerial(serial)) {
        InvalidateDrawObject(o);
    }
}

void OpenMenu(int32_t mode) {
    // Closing clears g_open, so the flag can be set only after the new popup stands.
    CloseContextMenu();
    auto* menu = new CContextMenuGump(mode, g_request.serial);
    menu->Link(nullptr);
    menu->BringToFront(false);
    g_open = true;
}

void ShowMore(CGump*) {
    OpenMenu(2);
}

void DrawRowTexts(GumpFrame& image, int32_t mode, int32_t lineHeight, bool highlight) {
    int32_t row = 0;
    const Rect clip{0, 0, image.width, image.height};
    for (const ContextMenuEntry& e : g_entries) {
        if (!Visible(e, mode)) {
            continue;
        }
        uint16_t colour = kWhite;
        // Grey wins over an entry's own colour, and the highlighted picture ignores that colour,
        // so an enabled row is white there.
        if (e.flags & kMenuEntryDisabled) {
            colour = kGrey;
        } else if (!highlight && (e.flags & kMenuEntryColoured)) {
            colour = e.colour;
        }
        UnicodeFont::DrawText(image.pixels.data(), image.pitch, ClilocText(e.textId, true), kMargin,
                              kMargin + row * lineHeight, colour, clip);
        // Counts visible entries only, which keeps the painted rows in step with rowTags.
        ++row;
    }
}

}  // namespace

// Sizes itself from g_entries, which must be filled before. With three visible rows 20 high and
// the widest text 100 wide, the popup is 124 by 84 before a "more" button is added.
CContextMenuGump::CContextMenuGump(int32_t menuMode, uint32_t target)
    : mode(menuMode), serial(target) {
    debugName = "context menu gump";
    int32_t w = 0, h = 0, third = 0;
    // One sample text gives the height of all rows; RowAt relies on equal rows when it divides.
    UnicodeFont::MeasureText(u"jL", w, lineHeight, third);
    bool anySecondary = false;
    for (const ContextMenuEntry& e : g_entries) {
        // Noted before hidden entries are skipped, since those are the ones that call for the
        // button.
        anySecondary |= (e.flags & kMenuEntrySecondary) != 0;
        if (!Visible(e, mode)) {
            continue;
        }
        UnicodeFont::MeasureText(ClilocText(e.textId, true), w, h, third);
        textWidth = std::max(textWidth, w);
        textHeight += lineHeight;
        rowTags.push_back(e.tag);
    }
    width = textWidth + 2 * kMargin;
    height = textHeight + 2 * kMargin;
    if (mode == 1 && anySecondary) {
        // The button sits below the text rows, outside the area RowAt accepts, and the height
        // grows to hold it.
        auto* more = new CButtonGump(kMargin + 10, textHeight + 2 * kMargin - 5, 0, 0, 0, ShowMore,
                                     kMoreArt, kMorePressedArt, 0);
        more->Link(this);
        height += more->height + kMargin;
    }
    normalImage.Allocate(width, height);
    PaintGumpFrame9(kFrameArt, normalImage, true);
    // Sets one pixel in each 2 by 2 block to 0. This runs before the texts are drawn, so that the
    // letters stay whole.
    for (int32_t py = 1; py < height; py += 2) {
        for (int32_t px = 1; px < width; px += 2) {
            normalImage.Row(py)[px] = 0;
        }
    }
    DrawRowTexts(normalImage, mode, lineHeight, false);
    highlightImage.Allocate(width, height);
    std::fill(highlightImage.pixels.begin(), highlightImage.pixels.end(), kHighlight);
    DrawRowTexts(highlightImage, mode, lineHeight, true);
    frames.assign(1, normalImage);

    x = g_request.x;
    // A popup that would cross the edge is moved back inside: at x 700 and width 124 in a buffer
    // 800 wide it goes to 800 - 124 - 10 = 666. If it is wider than the buffer, the limit to 0
    // below keeps its left side visible.
    if (x + width > GetBackBufferWidth()) {
        x = GetBackBufferWidth() - width - kEdgeGap;
    }
    y = g_request.y;
    if (y + height > GetBackBufferHeight()) {
        y = GetBackBufferHeight() - height - kEdgeGap;
    }
    x = std::max(x, 0);
    y = std::max(y, 0);
    g_menu = this;
}

CContextMenuGump::~CContextMenuGump() {
    // The globals are cleared only if they still refer to this popup.
    if (g_menu == this) {
        g_menu = nullptr;
        g_open = false;
    }
    // The player holds a plain pointer to the popup as the source of the highlight; it must not
    // outlive it.
    if (g_Player && g_Player->highlightingStatusBar == this) {
        g_Player->highlightingStatusBar = nullptr;
        g_Player->highlightedSerial = 0;
    }
}

void CContextMenuGump::Draw(const Rect& clip) {
    CGump::Draw(clip);
}

bool CContextMenuGump::HitTest(int32_t px, int32_t py) {
    return px >= 0 && px < width && py >= 0 && py < height;
}

int32_t CContextMenuGump::RowAt(int32_t px, int32_t py) const {
    // The height test also guards the division below. With rows 20 high, y 35 gives (35 - 12) / 20
    // = row 1.
    if (lineHeight <= 0 || py < kMargin || py >= kMargin + textHeight || px < kMargin ||
        px >= kMargin + textWidth) {
        return -1;
    }
    const int32_t row = (py - kMargin) / lineHeight;
    return row < static_cast<int32_t>(rowTags.size()) ? row : -1;
}

void CContextMenuGump::ShowRow(int32_t row) {
    frames[0] = normalImage;
    if (row < 0) {
        return;
    }
    GumpFrame& f = frames[0];
    for (int32_t py = kMargin + row * lineHeight;
         py < std::min<int32_t>(kMargin + (row + 1) * lineHeight, f.height); ++py) {
        std::copy_n(highlightImage.Row(py) + kMargin, textWidth, f.Row(py) + kMargin);
    }
}

void CContextMenuGump::OnMouseMove(int32_t px, int32_t py) {
    if (g_Player && g_Player->highlightedSerial != serial) {
        g_Player->highlightedSerial = serial;
        g_Player->highlightingStatusBar = this;
        RedrawObject(serial);
    }
    SetCursorType(0);
    const int32_t row = RowAt(px, py);
    // The picture is rebuilt only when the pointer crosses into another row or off the rows.
    if (row != highlightedRow) {
        highlightedRow = row;
        ShowRow(row);
    }
}

void CContextMenuGump::OnMouseLeave() {
    RedrawObject(serial);
    highlightedRow = -1;
    ShowRow(-1);
}

void CContextMenuGump::OnLButtonUp(int32_t px, int32_t py) {
    const int32_t row = RowAt(px, py);
    // The object may have gone while the menu was open; then no choice is sent, but the menu still
    // closes.
    if (row >= 0 && FindObjectBySerial(serial)) {
        uint8_t buffer[16];
        SendWorldPacket(
            BuildContextMenuChoicePacket(buffer, serial, rowTags[static_cast<size_t>(row)]));
    }
    CloseContextMenu();
}

void CContextMenuGump::OnRButtonUp(int32_t, int32_t) {
    CloseContextMenu();
}

bool IsContextMenuOpen() {
    return g_open;
}

bool ContextMenuHitTest(int32_t px, int32_t py) {
    if (!g_menu) {
        return false;
    }
    g_menu->ScreenToLocal(px, py);
    return g_menu->HitTest(px, py);
}

void CloseContextMenu() {
    g_open = false;
    if (CContextMenuGump* menu = g_menu) {
        // The serial is read before the delete. The destructor resets g_menu, so that is not
        // repeated here.
        RedrawObject(menu->serial);
        delete menu;
    }
}

void RequestContextMenu(uint32_t serial) {
    if (!TestLoginFlag(3) && !IsEditingMode()) {
        return;
    }
    // The old popup goes before g_request changes, so an open menu always belongs to the recorded
    // request.
    CloseContextMenu();
    GetMouseDownPosition(g_request.x, g_request.y);
    g_request.serial = serial;
    uint8_t buffer[16];
    SendWorldPacket(BuildContextMenuRequestPacket(buffer, serial));
}

void HandleContextMenuPacket(std::span<const uint8_t> payload) {
    ByteReader r(payload);
    r.U16BE();
    const uint32_t serial = r.U32BE();
    const uint8_t count = r.U8();
    // Drops a reply that is cut short in its header, answers an earlier request or names an object
    // no longer known. The current entries and menu then stay as they are.
    if (!r.Ok() || serial != g_request.serial || !FindObjectBySerial(serial)) {
        return;
    }
    std::vector<ContextMenuEntry> entries(count);
    for (ContextMenuEntry& e : entries) {
        e.tag = r.U16BE();
        e.textId = kMenuTextBase + r.U16BE();
        e.flags = r.U16BE();
        // The flags decide which optional fields follow, and they must be read in this order or
        // the later entries shift. Flags 0 make an entry of 6 bytes, 0x20 one of 8, and 0x64 one
        // of 12.
        if (e.flags & (0x04 | 0x80)) {
            e.extra2 = r.U16BE();
        }
        if (e.flags & 0x40) {
            e.extra1 = r.U16BE();
        }
        if (e.flags & kMenuEntryColoured) {
            e.colour = r.U16BE();
        }
    }
    g_entries = std::move(entries);
    OpenMenu(1);
}

std::span<const ContextMenuEntry> GetContextMenuEntries() {
    return g_entries;
}

CContextMenuGump* GetContextMenu() {
    return g_menu;
}
