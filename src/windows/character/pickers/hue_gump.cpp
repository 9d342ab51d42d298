/*
 * Lets the player pick a hue and passes the choice on when the window is destroyed. A picked hue
 * is 2 + 100 x row + 5 x column + shade: the grid sets row and column, the slider and the arrow
 * areas set the shade. Each of these inputs keeps selectedHue and shade in step and then calls
 * Layout, which repaints everything over a saved copy of the window art. The destructor is the one
 * place that answers the server or the options window, so closing by any route reports.
 */
#include "windows/character/pickers/hue_gump.h"

#include <algorithm>
#include <array>

#include "app/settings/settings.h"
#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/cursor.h"
#include "gump/core/display_colour.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_builders.h"
#include "windows/character/options/options_gump.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_packets.h"

bool HuePickCancelled = false;
bool HueGridPicking = false;

namespace {

constexpr int32_t kCell = 8;
constexpr int32_t kGridRows = 10;
constexpr int32_t kGridColumns = 20;
constexpr int32_t kShades = 5;
constexpr int32_t kLowestHue = 2;
constexpr uint16_t kMarkColour = 0x7FFF;
constexpr int32_t kDefaultCursor = 17;
constexpr int32_t kTextFont = 3;
constexpr int32_t kTextWidth = 54;
constexpr uint32_t kPartialHueFlag = 0x40000;
// The preview box, (200, 50) to (254, 100) inclusive.
constexpr Rect kPreviewBox{200, 50, 255, 101};

// The shade of a hue: its place among the five shades of its grid cell.
uint16_t ShadeOf(uint16_t hue) {
    // Hues 0 and 1 count as 2, so the difference cannot go negative; hue 218 gives 216 % 5 = shade
    // 1.
    return static_cast<uint16_t>((std::max<int32_t>(hue, kLowestHue) - kLowestHue) % kShades);
}

}  // namespace

CHueGump::CHueGump(int32_t px, int32_t py, int32_t art, int32_t textFlag, std::string_view shown,
                   uint16_t hue)
    : artPreview(textFlag == 0),
      textPreview(textFlag),
      text(shown),
      selectedHue(std::max<uint16_t>(hue, kLowestHue)),
      shade(ShadeOf(hue)) {
    x = minimizedX = px;
    y = minimizedY = py;
    artId = art;
    Build();
}

CHueGump::CHueGump(uint32_t hueSerial, uint16_t reply, uint16_t shown)
    : itemPreview(1), fromServer(1), serial(hueSerial), replyValue(reply), graphic(shown) {
    Build();
    // Build reads the size of the art, so the centring has to follow it.
    x = minimizedX = (GetScreenWidth() - width) / 2;
    y = minimizedY = (GetScreenHeight() - height) / 2;
}

void CHueGump::Build() {
    debugName = "hue gump";
    GetGumpFrameSize(kHueGumpArt, width, height);
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (frame.HasPixels()) {
        DrawGump(PixelOp::CopyPixelsTransparent, kHueGumpArt, 0, 0,
                 PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
        // Kept before anything is painted on it; Layout starts each repaint from this copy, so old
        // markers and previews vanish.
        picture_ = frame.pixels;
    }
    thumb = new CThumbGump(38, 142, false, 186, this, 2117);
    thumb->hoverArt = 2118;
    thumb->Link(this);
    thumb->SetPosition(shade, kShades - 1);
    lessButton = new CButtonGump(CButtonGump::RectArea{26, 142, 39, 158}, 0, kButtonRepeat, 0,
                                 &CHueGump::OnLess, 0);
    lessButton->Link(this);
    moreButton = new CButtonGump(CButtonGump::RectArea{184, 142, 197, 158}, 0, kButtonRepeat, 0,
                                 &CHueGump::OnMore, 0);
    moreButton->Link(this);
    auto* close = new CButtonGump(208, 138, 0, kButtonPush, 0, OnCloseGump, 2311, 2312, 0);
    close->hoverArt = 2313;
    close->Link(this);
    Layout();
}

CHueGump::~CHueGump() {
    if (fromServer) {
        std::array<uint8_t, 16> buffer{};
        SendWorldPacket(BuildHuePickerResponsePacket(buffer, serial, replyValue, selectedHue));
    }
    if (reportToOptions) {
        OnOptionHuePicked(HuePickCancelled ? -1 : selectedHue);
    }
    // The flag is shared by all pickers, so it is cleared after its last use here; otherwise the
    // next picker opened for the options would report -1 as well.
    HuePickCancelled = false;
}

void CHueGump::Layout() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    frame.pixels = picture_;
    auto put = [&frame](int32_t px, int32_t py, uint16_t colour) {
        if (px >= 0 && py >= 0 && px < frame.width && py < frame.height) {
            frame.pixels[static_cast<size_t>(py * frame.pitch + px)] = colour;
        }
    };
    // Hue h uses table row h - 1, so the first cell, hue shade + 2, starts at shade + 1. The step
    // of 5 runs on across line ends, which makes each grid row span 100 hues.
    int32_t row = shade + 1;
    for (int32_t r = 0; r < kGridRows; ++r) {
        for (int32_t c = 0; c < kGridColumns; ++c, row += kShades) {
            const uint16_t colour = ToDisplayColour(GetHueEntry(row).colours[16]);
            for (int32_t yy = 0; yy < kCell; ++yy) {
                for (int32_t xx = 0; xx < kCell; ++xx) {
                    put(gridLeft + c * kCell + xx, gridTop + r * kCell + yy, colour);
                }
            }
        }
    }
    // The reverse of PickAt. Hue 218 gives v = 216, so column 16 / 5 = 3 and row 2; the small
    // cross then starts at (61, 53), 3 pixels into the cell.
    const int32_t v = selectedHue - kLowestHue;
    const int32_t mx = gridLeft + 3 + ((v % 100) / kShades) * kCell;
    const int32_t my = gridTop + 3 + (v / 100) * kCell;
    for (int32_t i = 0; i < 3; ++i) {
        put(mx + i, my + 1, kMarkColour);
        put(mx + 1, my + i, kMarkColour);
    }
    DrawPreview();
}

void CHueGump::DrawPreview() {
    GumpFrame& frame = frames[0];
    // The current hue is shared drawing state; the previews change it, DrawItemPreview included,
    // and it is put back at the end.
    const int32_t savedHue = GetCurrentHue();
    if (artPreview) {
        const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
        const Rect whole{0, 0, frame.width, frame.height};
        const bool hued = selectedHue != 0;
        if (hued) {
            SetCurrentHue(selectedHue - 1);
        }
        DrawGumpClipped(hued ? PixelOp::HueNonZeroPixels : PixelOp::CopyPixelsTransparent,
                        static_cast<uint32_t>(artId), whole, gridRight - 40, gridTop - 70, dst);
    } else if (textPreview) {
        int32_t widest = 0, textHeight = 0, ascent = 0;
        MeasureAsciiTextWrapped(kTextFont, text, kTextWidth, widest, textHeight, ascent, 0);
        const int32_t top = kPreviewBox.top + (kPreviewBox.Height() - textHeight) / 2;
        DrawAsciiTextWrapped(kPreviewBox.left, top, kTextFont, selectedHue, text, kTextWidth,
                             frame.pixels.data(), frame.pitch, kPreviewBox, 0, 0, false);
    } else if (itemPreview) {
        DrawItemPreview();
    }
    SetCurrentHue(savedHue);
}

void CHueGump::DrawItemPreview() {
    GumpFrame& frame = frames[0];
    // A graphic without art of its own shows the first static art; without that, nothing.
    std::span<const uint8_t> art = GetArtPixels(kStaticArtBase + graphic);
    if (art.empty()) {
        art = GetArtPixels(kStaticArtBase);
    }
    int32_t artWidth = 0, artHeight = 0;
    if (art.empty() || !GetStaticArtSize(art, artWidth, artHeight)) {
        return;
    }
    const int32_t px = gridRight + (width - gridRight - artWidth) / 2 - (g_Use565 ? 0 : 10);
    const int32_t py = height / 2 - artHeight / 2;
    const PixelOp op = (GetItemTileFlags(graphic) & kPartialHueFlag) ? PixelOp::PartialHuePixels
                                                                     : PixelOp::HuePixels;
    SetCurrentHue(selectedHue - 1);
    // The blit target is shared too; it must not keep pointing at this frame or at the temporary
    // buffer after the return.
    uint16_t* const savedTarget = GetBlitTargetPixels();
    const int32_t savedPitch = GetBlitTargetPitch();
    const int32_t savedBase = GetBlitBase();
    if (!g_Use565) {
        SetBlitTarget(frame.pixels.data(), frame.pitch);
        BlitRunLengthArt(op, art, kPreviewBox, px, py);
    } else {
        // Drawn as 5-5-5 into a clear picture, then its pixels converted onto the window.
        std::vector<uint16_t> temp(frame.pixels.size(), 0);
        SetBlitTarget(temp.data(), frame.pitch);
        BlitRunLengthArt(op, art, kPreviewBox, px, py);
        for (size_t i = 0; i < temp.size(); ++i) {
            // Zero means untouched, so the window's picture shows through there. Both buffers have
            // the same pitch, so one index fits both.
            if (temp[i] != 0) {
                frame.pixels[i] = Convert555To565(temp[i]);
            }
        }
    }
    SetBlitTarget(savedTarget, savedPitch);
    SetBlitBase(savedBase);
}

bool CHueGump::HitTest(int32_t px, int32_t py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

bool CHueGump::InGrid(int32_t px, int32_t py) const {
    // The edges are inclusive: 193 is 34 + 20 x 8 - 1, so the column that PickAt works out stays
    // within 0 to 19.
    return px >= gridLeft && px <= gridRight && py >= gridTop && py <= gridBottom;
}

void CHueGump::PickAt(int32_t px, int32_t py) {
    // Needs a point that passed InGrid. At (61, 53) with shade 1: row 19 / 8 = 2, column 27 / 8 =
    // 3, hue 200 + 15 + 1 + 2 = 218.
    selectedHue = static_cast<uint16_t>(((py - gridTop) / kCell) * 100 +
                                        ((px - gridLeft) / kCell) * kShades + shade + kLowestHue);
    Layout();
}

void CHueGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    buttonHeld = 1;
    dragAnchorX = px;
    dragAnchorY = py;
    // Where the press begins decides the whole hold: a grid press keeps picking, any other press
    // drags the window, even across the grid.
    if (InGrid(px, py)) {
        PickAt(px, py);
        HueGridPicking = true;
    } else {
        HueGridPicking = false;
        SetCursorType(kDefaultCursor);
    }
}

void CHueGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!buttonHeld) {
        return;
    }
    if (!HueGridPicking) {
        SetCursorType(kDefaultCursor);
        DragGumpByMouse(this, true, px, py);
    } else if (InGrid(px, py)) {
        PickAt(px, py);
    }
}

void CHueGump::OnLButtonUp(int32_t, int32_t) {
    buttonHeld = 0;
    HueGridPicking = false;
    SetCapturedGump(nullptr);
}

void CHueGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    // A server window stays open on a right click. For the others the flag is set before the
    // delete, since the destructor reads it.
    if (!fromServer) {
        HuePickCancelled = true;
        delete this;
    }
}

void CHueGump::OnScroll(int32_t position, int32_t range, CGump* sender) {
    if (sender != thumb || range == 0) {
        return;
    }
    // The old shade is taken off before the new one is added, so the grid cell stays the same. At
    // position 60 of 100, 240 / 100 gives shade 2, and hue 218 with shade 1 becomes 219.
    selectedHue = static_cast<uint16_t>(selectedHue - shade);
    shade = static_cast<uint16_t>(std::clamp(position * (kShades - 1) / range, 0, kShades - 1));
    selectedHue = static_cast<uint16_t>(selectedHue + shade);
    Layout();
}

void CHueGump::OnLess(CGump* window) {
    auto* self = static_cast<CHueGump*>(window);
    // Hue and shade drop together, and the stop at 0 keeps the hue from sliding into the previous
    // cell's five.
    if (self->shade > 0) {
        --self->shade;
        --self->selectedHue;
        self->Layout();
        self->thumb->SetPosition(self->shade, kShades - 1);
    }
}

void CHueGump::OnMore(CGump* window) {
    auto* self = static_cast<CHueGump*>(window);
    if (self->shade < kShades - 1) {
        ++self->shade;
        ++self->selectedHue;
        self->Layout();
        self->thumb->SetPosition(self->shade, kShades - 1);
    }
}
