/*
 * Keeps named items in fixed arrays and paints them into one buffer whose size follows the items
 * added. Pointer moves set the hover row, and a release or press hands the chosen id and name to
 * the target field, tells that field's parent and deletes the list. The two classes share the
 * storage, the buffer and the choosing step but read hover differently: the list box counts from
 * the first shown row, the drop-down from item 0.
 */
#include "gump/controls/list_box.h"

#include <algorithm>
#include <cstring>

#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/control_bodies.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/input_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "windows/character/gump_strip.h"

namespace {

constexpr int32_t kHighlightArt = 5109;
constexpr int32_t kUpMarkArt = 2435;
constexpr int32_t kDownMarkArt = 2437;
constexpr uint16_t kHoverRowHue = 33;

}  // namespace

ListBoxControl::ListBoxControl(int32_t px, int32_t py, int32_t art, Box box, uint16_t itemFont,
                               uint16_t itemHue, int32_t rowLimit)
    : rows(rowLimit & 0xFF), font(itemFont), hue(itemHue) {
    debugName = "ListBoxControl gump";
    x = minimizedX = px;
    y = minimizedY = py;
    artId = art;
    width = box.width;
    height = box.height;
    // A row limit of 0 turns scrolling off, and the list then grows with each item added.
    scrollable = rows != 0 ? 1 : 0;
    visible = 0;
    // The slot exists from the start without pixels, so PaintBuffer can look at frames[0] before
    // the first allocation.
    frames.resize(1);
}

ListBoxControl::ListBoxControl(int32_t px, int32_t py, int32_t art, int32_t, int32_t,
                               uint16_t itemFont, uint16_t itemHue, int32_t rowLimit)
    : ListBoxControl(px, py, art,
                     Box{GumpArtWidth(art), GumpArtHeight(art) + GumpArtHeight(art + 4)}, itemFont,
                     itemHue, rowLimit) {}

void ListBoxControl::AddItem(int32_t id, std::string_view name) {
    if (count >= kListItemCapacity) {
        return;
    }
    ids[count] = id;
    // The name ends at its first NUL, its own length or 40 characters, whichever comes first. A
    // missing NUL gives npos, which loses the comparison, and each row of names has one byte more
    // for the terminator.
    const size_t n = std::min(name.find('\0'), std::min(name.size(), size_t{kListNameLength}));
    std::memcpy(names[count], name.data(), n);
    names[count][n] = 0;
    ++count;
    // count already includes the new item: with a limit of 5 the fifth still adds a row and the
    // sixth leaves the height alone.
    if (!scrollable || count <= rows) {
        height += kListRowHeight;
    }
    y = std::max(y, 0);
    int nameW = 0, lineH = 0, ascent = 0;
    MeasureAsciiLine(font, names[count - 1], nameW, lineH, ascent);
    // The list becomes 12 pixels wider than the name, and half of the growth goes to the left. At
    // width 100 a name of 120 gives width 132 and moves x left by 16.
    if (nameW > width - 12) {
        const int32_t growth = nameW + 12 - width;
        width = nameW + 12;
        x -= growth / 2;
    }
}

GumpFrame* ListBoxControl::PaintBuffer() {
    GumpFrame& frame = frames[0];
    // AddItem changes only the size fields, so a stale buffer is noticed here, at the next
    // repaint.
    if (!frame.HasPixels() || frame.width != width || frame.height != height) {
        AllocateFrame(0, width, height);
    }
    return frames[0].HasPixels() ? &frames[0] : nullptr;
}

int32_t ListBoxControl::Ascent() const {
    return AsciiLineAscent(font);
}

void ListBoxControl::Redraw(int32_t) {
    GumpFrame* frame = PaintBuffer();
    if (!frame) {
        return;
    }
    frame->Clear();
    const int32_t artW = GumpArtWidth(artId);
    const int32_t topH = GumpArtHeight(artId);
    const int32_t bottomH = GumpArtHeight(artId + 4);
    const int32_t textX = (artW < width ? (width - artW) / 2 : 0) + 6;
    const Rect area{textX, topH, width - 6, height - bottomH};
    DrawGumpStrip(artId, 3, *frame, 0, 0);
    if (hover != -1) {
        LightenBarArt(textX, topH + hover * kListRowHeight, area.Width(), kHighlightArt, *frame);
    }
    const int32_t shown = scrollable ? std::min(rows, count - firstShown) : count - firstShown;
    const int32_t ascent = Ascent();
    for (int32_t row = 0; row < shown; ++row) {
        DrawAsciiTextEllipsis(textX, topH + row * kListRowHeight + ascent + 1, font, hue,
                              names[firstShown + row], frame->pixels.data(), frame->pitch, area);
    }
    if (scrollable) {
        const PixelBuffer dst{frame->pixels.data(), frame->pitch, frame->height};
        if (firstShown > 0) {
            DrawGump(PixelOp::CopyPixelsTransparent, kUpMarkArt,
                     width - 12 - GumpArtWidth(kUpMarkArt), topH, dst);
        }
        if (firstShown + rows < count) {
            DrawGump(PixelOp::CopyPixelsTransparent, kDownMarkArt,
                     width - 12 - GumpArtWidth(kDownMarkArt),
                     height - bottomH - GumpArtHeight(kDownMarkArt), dst);
        }
    }
}

void ListBoxControl::HandleCapturedMouseMove(int32_t px, int32_t py) {
    const int32_t topH = GumpArtHeight(artId);
    const int32_t bottomH = GumpArtHeight(artId + 4);
    const bool inside = px >= 0 && px < width && py >= topH && py < height - bottomH;
    // The top art is taken off before dividing: with a top of 20, y 50 gives row 2. A row below
    // the last item can result; Choose rejects it by its range check.
    hover = inside ? (py - topH) / kListRowHeight : -1;
    Redraw(-1);
}

void ListBoxControl::OnHover() {
    if (!scrollable) {
        return;
    }
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    ScreenToLocal(mx, my);
    const int32_t before = firstShown;
    // With the pointer above or below the list, each call scrolls one row, stopping at either end.
    if (my < 0 && firstShown > 0) {
        --firstShown;
    } else if (my > height && firstShown + rows < count) {
        ++firstShown;
    }
    if (firstShown != before) {
        Redraw(-1);
    }
}

void ListBoxControl::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    // Positive notches move toward the first item. With 12 items and 5 rows, firstShown stays
    // between 0 and 7, so the last page is full.
    firstShown = std::clamp(firstShown - notches, 0, std::max(0, count - rows));
    Redraw(-1);
    SetCapturedGump(this);
}

void ListBoxControl::Choose(int32_t item, bool onlyOnChange) {
    if (item < 0 || item >= count || !target) {
        return;
    }
    if (onlyOnChange && target->number == ids[item]) {
        return;
    }
    // Id and text are stored before the parent is told, since its handler may read the field at
    // once.
    target->number = ids[item];
    target->SetText(names[item]);
    target->Redraw();
    if (target->parent) {
        target->parent->OnChildChanged(target);
    }
}

void ListBoxControl::OnLButtonUp(int32_t, int32_t) {
    // The capture is given up before the delete so that it does not keep pointing at a destroyed
    // list. After the delete no member may be touched.
    SetCapturedGump(nullptr);
    if (hover != -1) {
        Choose(firstShown + hover, false);
    }
    delete this;
}

void ListBoxControl::PointHook2(int32_t px, int32_t py) {
    OnLButtonUp(px, py);
}

DropDownListControl::DropDownListControl(int32_t px, int32_t py, int32_t art, int32_t w, int32_t h,
                                         int32_t, uint16_t itemFont, uint16_t itemHue,
                                         int32_t rowLimit)
    : ListBoxControl(px, py, art, Box{w, h}, itemFont, itemHue, rowLimit) {}

// A single row is painted over its old text without clearing, which works because the same glyphs
// land on the same pixels in another hue. A full repaint draws all rows in the plain hue, so the
// hovered row has to be painted after it.
void DropDownListControl::Redraw(int32_t index) {
    GumpFrame* frame = PaintBuffer();
    if (!frame) {
        return;
    }
    const Rect all{0, 0, frame->width, frame->height};
    const int32_t ascent = Ascent();
    auto drawRow = [&](int32_t item, uint16_t rowHue) {
        DrawAsciiTextEllipsis(0, (item - firstShown) * kListRowHeight + ascent + 1, font, rowHue,
                              names[item], frame->pixels.data(), frame->pitch, all);
    };
    if (index == -1) {
        frame->Clear();
        PaintGumpFrame9(artId, *frame, true);
        for (int32_t item = firstShown; item < count; ++item) {
            drawRow(item, hue);
        }
    } else if (index >= firstShown && index < count) {
        drawRow(index, index == hover ? kHoverRowHue : hue);
    }
}

void DropDownListControl::HandleCapturedMouseMove(int32_t px, int32_t py) {
    const int32_t old = hover;
    if (px < 0 || py < 0 || px >= width || py >= height) {
        hover = -1;
    } else {
        // Space below the last item counts as that item: with 3 items, y 45 gives 3 and is cut to
        // 2. An empty list gives -1.
        hover = std::min(firstShown + py / kListRowHeight, count - 1);
    }
    if (hover != old) {
        // The old row goes first to regain its plain hue. When there was none, the -1 causes a
        // full repaint, which would wipe the new highlight if it came second.
        Redraw(old);
        Redraw(hover);
    }
}

void DropDownListControl::OnLButtonDown(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    // Pressing the item that the field already holds closes the list without notifying the parent.
    if (hover != -1) {
        Choose(hover, true);
    }
    delete this;
}
