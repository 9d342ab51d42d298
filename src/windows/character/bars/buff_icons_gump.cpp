/*
 * Shows the buff icons as a bar that grows in one of four directions, with a button that turns it
 * to the next. The icons vector is the source for everything: ComputeNewGumpSize and SetCounts
 * derive the bar's size and its rows and columns from it, Redraw paints it, and IconIndexAt
 * reverses the same layout to find the icon under the pointer. These must agree on the offsets of
 * each orientation. Turning stores the next orientation and a shifted place, then requests a new
 * bar, which reads both in its constructor.
 */
#include "windows/character/bars/buff_icons_gump.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "app/language/cliloc.h"
#include "app/report/report.h"
#include "app/settings/config_file.h"
#include "app/settings/settings.h"
#include "app/shell/game_tick.h"
#include "app/text/wide_text.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/control_bodies.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "world/actions/timers.h"

namespace {

// Pixels between neighbouring icons. The step from one icon to the next is the icon's size plus
// this.
constexpr int32_t kGap = 3;
// Added to the background's length along the bar, and also the distance of the first icon from its
// end in orientations 0, 2 and 3. Orientation 1 starts at 25 instead.
constexpr int32_t kMargin = 20;
constexpr uint32_t kNoIconTooltip = 1075891;
constexpr uint32_t kSecondsLeftText = 1075611;

// The bar now in use, not owned. The button's callback reaches the bar through it.
CBuffIconsGump* g_bar = nullptr;

// The stored orientation: the value in the character's settings file, else the one in memory.
int32_t StoredOrientation() {
    const std::optional<std::string> text = ReadConfigValue(ConfigKind::BuffIconsGumpOrientation);
    if (!text) {
        return g_BuffIconsGumpOrientation;
    }
    int32_t value = -1;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number: "2" gives 2, while "2x", an empty text or an overflowing
    // one gives -1, which the constructor replaces with 1.
    return error == std::errc{} && end == text->data() + text->size() ? value : -1;
}

void StoreOrientation(int32_t orientation) {
    // Memory and settings are written together, because StoredOrientation falls back to the value
    // in memory when the settings hold none.
    g_BuffIconsGumpOrientation = orientation;
    SetConfigValue(ConfigKind::BuffIconsGumpOrientation, std::to_string(orientation));
}

// The text of a record field up to its first zero unit.
std::u16string_view FieldText(const std::array<char16_t, 100>& field) {
    // A field with no zero unit gives all 100 units. The view points into the record and must not
    // outlive it.
    const auto end = std::find(field.begin(), field.end(), u'\0');
    return {field.data(), static_cast<size_t>(end - field.begin())};
}

// The first index from 0 to count - 1 whose range holds the point, -1 for none.
int32_t CellAt(int32_t p, int32_t start, int32_t size, int32_t count) {
    // Neighbouring ranges overlap and the lowest index wins, so the gap before an icon counts as
    // part of it. With start 0 and size 30, cell 0 takes 0 to 30, cell 1 takes 31 to 63 and cell 2
    // takes 64 to 96, which keeps pace with the drawing step of 33.
    for (int32_t i = 0; i < count; ++i) {
        if (start + i * size <= p && p <= start + (i + 1) * size + kGap * i) {
            return i;
        }
    }
    return -1;
}

void OnRotationButton(CGump*) {
    if (g_bar) {
        g_bar->HandleRotationButtonPressed();
    }
}

}  // namespace

CBuffIconsGump* GetBuffIconsGump() {
    return g_bar;
}

// The order matters: the orientation picks the background art, the icon and button sizes feed the
// layout, and the computed bar size places the button. The bar registers itself only once its
// frame and button exist, and draws last.
CBuffIconsGump::CBuffIconsGump() {
    debugName = "BuffIcons Gump";
    artId = -1;
    GetBuffIconsPlace(x, y);
    minimizedX = x;
    minimizedY = y;
    ReportPrint("CBuffIconsGump::CBuffIconsGump - x = %d, y = %d\n", x, y);
    orientation = StoredOrientation();
    ReportPrint("CBuffIconsGump::CBuffIconsGump - precheck orientation  = %d\n", orientation);
    // An orientation outside 0 to 3 would index past the background arts, so it becomes 1 and is
    // stored back.
    if (orientation < 0 || orientation > 3) {
        orientation = 1;
        StoreOrientation(1);
    }
    ReportPrint("CBuffIconsGump::CBuffIconsGump - post orientation  = %d\n", orientation);
    GetGumpSize(kBuffIconSizeArt, iconWidth, iconHeight);
    GetGumpSize(kBuffRotationArt, buttonWidth, buttonHeight);
    int32_t h = 0, w = 0;
    // The height comes first in the argument list.
    ComputeNewGumpSize(h, w);
    width = w;
    height = h;
    AllocateFrame(0, w, h);
    // The background has room for three icons, so the first three need no new frame.
    freeSlots = 3;
    AddRotationButton();
    g_bar = this;
    SetBuffIconBar(this);
    ClampToScreen();
    Redraw();
}

CBuffIconsGump::~CBuffIconsGump() {
    // Both pointers are cleared only if they still name this bar; a newer bar may have registered
    // before this one is destroyed.
    if (g_bar == this) {
        g_bar = nullptr;
    }
    if (GetBuffIconBar() == this) {
        SetBuffIconBar(nullptr);
    }
}

void CBuffIconsGump::SetCounts() {
    const int32_t n = static_cast<int32_t>(icons.size());
    // Orientations 2 and 3 lie across, 0 and 1 stand upright. With no icons one count is zero, and
    // IconIndexAt then finds nothing.
    const bool across = orientation == 2 || orientation == 3;
    rows = across ? 1 : n;
    columns = across ? n : 1;
}

// The background covers three icons and each further one adds its size and a gap: five icons
// across add 2 * (iconWidth + 3). Besides the results it updates the background size, the bar size
// and the counts that drawing and hit testing use, so it has to run after the icons or the
// orientation change.
void CBuffIconsGump::ComputeNewGumpSize(int32_t& outHeight, int32_t& outWidth) {
    GetGumpSize(static_cast<uint32_t>(kBuffBackgroundArts[static_cast<size_t>(orientation)]),
                backgroundWidth, backgroundHeight);
    const int32_t n = static_cast<int32_t>(icons.size());
    ReportPrint("CBuffIconsGump::ComputeNewGumpSize - Num Icons = %d\n", n);
    const int32_t extra = n > 3 ? n - 3 : 0;
    if (orientation == 2 || orientation == 3) {
        // The art's size is fetched anew above, so the margin does not build up over repeated
        // calls.
        backgroundWidth += kMargin;
        outWidth = backgroundWidth + extra * (iconWidth + kGap);
        outHeight = backgroundHeight;
    } else {
        backgroundHeight += kMargin;
        outHeight = backgroundHeight + extra * (iconHeight + kGap);
        outWidth = backgroundWidth;
    }
    SetCounts();
    barWidth = outWidth;
    barHeight = outHeight;
    ReportPrint(
        "CBuffIconsGump::ComputeNewGumpSize - width = %d, height = %d, columns = %d, rows "
        "= %d\n",
        outWidth, outHeight, columns, rows);
}

void CBuffIconsGump::RemakeFrame() {
    int32_t h = 0, w = 0;
    ComputeNewGumpSize(h, w);
    // The computed size holds the margin already; the frame is no larger than what is drawn,
    // or the screen clamp would lift a bar at the screen's edge by the excess.
    width = w;
    height = h;
    AllocateFrame(0, width, height);
    // From here on each added icon remakes the frame, even when the bar holds fewer than three.
    freeSlots = 0;
    PlaceRotationButton();
}

void CBuffIconsGump::Redraw() {
    // Nothing is drawn while updating is set, nor before there are pixels to draw on.
    if (updating || frames.empty() || !frames[0].HasPixels()) {
        return;
    }
    ClampToScreen();
    GumpFrame& frame = frames[0];
    frame.Clear();
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    const auto background =
        static_cast<uint32_t>(kBuffBackgroundArts[static_cast<size_t>(orientation)]);
    int32_t artW = 0, artH = 0;
    GetGumpSize(background, artW, artH);
    // The background sits at the end the bar grows from: the right for orientation 3, the bottom
    // for orientation 0, the top left for the other two. Longer bars leave the added part without
    // background.
    const int32_t bx = orientation == 3 ? barWidth - artW : 0;
    const int32_t by = orientation == 0 ? barHeight - artH : 0;
    DrawGump(PixelOp::CopyPixelsTransparent, background, bx, by, dst);

    const int32_t stepX = iconWidth + kGap, stepY = iconHeight + kGap;
    for (size_t i = 0; i < icons.size(); ++i) {
        const auto k = static_cast<int32_t>(i);
        int32_t ix = 0, iy = 0;
        // Orientation 0 stacks icons upwards, 1 downwards, 2 to the right and 3 to the left, with
        // icon 0 nearest the background's end. IconIndexAt repeats these offsets, so a change here
        // needs the same change there.
        switch (orientation) {
            case 0:
                ix = 7, iy = barHeight - iconHeight - kMargin - k * stepY;
                break;
            case 1:
                ix = 25, iy = 25 + k * stepY;
                break;
            case 2:
                ix = kMargin + k * stepX, iy = 7;
                break;
            default:
                ix = barWidth - iconWidth - kMargin - k * stepX, iy = 7;
                break;
        }
        // An icon without an art is not drawn but keeps its place, so positions still match
        // indexes.
        if (icons[i].gumpId >= 0) {
            DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(icons[i].gumpId), ix, iy,
                     dst);
        }
    }
}

void CBuffIconsGump::AddIcon(const BuffIconRecord& icon, int32_t lookUpTimer) {
    // Works on a copy, so the caller's record does not receive the timer found here.
    BuffIconRecord record = icon;
    if (lookUpTimer && record.timerId == -1) {
        record.timerId = CTimerManager::FindByMasterId(record.masterId);
    }
    ReportPrint("CBuffIconsGump::AddIcon - Adding Icon, with gump_id = %d\n", record.gumpId);
    icons.push_back(record);
    // With a slot free the frame is already large enough and only the counts change. Otherwise the
    // frame is made anew to fit the longer list.
    if (freeSlots == 0) {
        RemakeFrame();
    } else {
        --freeSlots;
        SetCounts();
    }
    if (!updating) {
        Redraw();
    }
}

void CBuffIconsGump::UpdateIcon(const BuffIconRecord& icon) {
    for (BuffIconRecord& shown : icons) {
        // Matches by art id and changes only icons that have a timer. The timer and duration stay
        // as they were, and nothing is redrawn because these texts appear only in the tooltip.
        if (shown.gumpId == icon.gumpId && shown.timerId != -1) {
            shown.firstCliloc = icon.firstCliloc;
            shown.secondCliloc = icon.secondCliloc;
            shown.firstText = icon.firstText;
            shown.arguments = icon.arguments;
        }
    }
}

void CBuffIconsGump::RemoveIcon(const BuffIconRecord& icon) {
    ReportPrint("CBuffIconsGump::RemoveIcon - gump id  = %d\n", icon.gumpId);
    const auto found = std::find_if(icons.begin(), icons.end(), [&](const BuffIconRecord& r) {
        return r.gumpId == icon.gumpId;
    });
    if (found == icons.end()) {
        return;
    }
    ReportPrint("CBuffIconsGump::RemoveIcon - found gump id  = %d and erasing\n", icon.gumpId);
    // The icons behind it move up one place, so the frame is remade and the rest drawn again. Only
    // the first match is removed.
    icons.erase(found);
    RemakeFrame();
    if (!updating) {
        Redraw();
    }
}

void CBuffIconsGump::ClearIcons() {
    // Only the list is emptied; the counts and the frame keep their values until the next change
    // to the bar.
    icons.clear();
}

bool CBuffIconsGump::HasIcon(const BuffIconRecord& icon) const {
    // A record whose masterId is zero is reported as absent. Otherwise the art id alone decides,
    // as in RemoveIcon.
    return icon.masterId != 0 &&
           std::any_of(icons.begin(), icons.end(),
                       [&](const BuffIconRecord& r) { return r.gumpId == icon.gumpId; });
}

// Needs the bar and background sizes from ComputeNewGumpSize. The position is kept in buttonX and
// buttonY so that PlaceRotationButton can adjust the one coordinate that changes with the length.
void CBuffIconsGump::AddRotationButton() {
    switch (orientation) {
        case 0:
            buttonX = backgroundWidth - buttonWidth - 5, buttonY = barHeight - buttonHeight;
            break;
        case 1:
            buttonX = 0, buttonY = 0;
            break;
        case 2:
            buttonX = -2, buttonY = backgroundHeight - buttonHeight - 3;
            break;
        default:
            buttonX = barWidth - buttonWidth - 3, buttonY = barHeight - buttonHeight - 3;
            break;
    }
    rotationButton = new CButtonGump(buttonX, buttonY, 0, kButtonPush, 0, &OnRotationButton,
                                     kBuffRotationArt, kBuffRotationArt, 0);
    rotationButton->debugName = "Rotation Button";
    // The button under the pointer gets the hover, so it lights itself.
    rotationButton->hoverArt = kBuffRotationHighlightArt;
    rotationButton->Link(this);
}

void CBuffIconsGump::PlaceRotationButton() {
    // Only the bars that grow left or up move their button, since it is measured from the far
    // edge: orientation 3 changes in width, orientation 0 in height. In 1 and 2 it sits at the
    // fixed end.
    if (orientation == 3) {
        buttonX = barWidth - buttonWidth - 3;
    } else if (orientation == 0) {
        buttonY = barHeight - buttonHeight;
    }
    if (rotationButton) {
        rotationButton->x = buttonX;
        rotationButton->y = buttonY;
    }
}

void CBuffIconsGump::HandleRotationButtonPressed() {
    // Further presses are ignored until this bar is deleted, or each would advance the orientation
    // again.
    if (replaced) {
        return;
    }
    // Stores the next orientation, 3 going back to 0, while the member keeps the old one. The
    // switch below therefore works from the layout still on screen.
    StoreOrientation((orientation + 1) % 4);
    int32_t px = 0, py = 0;
    GetBuffIconsPlace(px, py);
    // Moves the place so that the new bar's button comes out near the old one. In case 2, with a
    // bar 200 wide and a button 20 wide, the place moves by 20 - 200 + 17 = -163; on an equally
    // wide new bar the button at 200 - 20 - 3 = 177 lies 14 right of the old place, where it was
    // at -2.
    switch (orientation) {
        case 0:
            px += backgroundWidth - buttonWidth;
            py += barHeight - buttonHeight - kMargin;
            break;
        case 1:
            py -= buttonHeight + kGap;
            break;
        case 2:
            px += buttonWidth - barWidth + 17;
            break;
        default:
            px += barWidth - buttonWidth - backgroundHeight + 5;
            py += buttonHeight + barHeight - barWidth;
            break;
    }
    SetBuffIconsPlace(px, py);
    ReportPrint("CBuffIconsGump::HandleRotationButtonPressed - x = %d, y = %d\n", px, py);
    // The button that called is a child of this bar: the bar is deleted by the open that
    // follows, outside the button's callback.
    replaced = true;
    RequestBuffBarOpen();
}

bool CBuffIconsGump::HitTest(int32_t px, int32_t py) {
    return HitTestControlBuffer(*this, px, py);
}

void CBuffIconsGump::OnLButtonDown(int32_t px, int32_t py) {
    // The grabbed point, kept for the whole drag.
    dragAnchorX = px;
    dragAnchorY = py;
    dragging = 1;
}

void CBuffIconsGump::OnLButtonUp(int32_t, int32_t) {
    dragging = 0;
    SetCapturedGump(nullptr);
}

void CBuffIconsGump::OnRButtonUp(int32_t, int32_t) {
    // The capture is given up first so that it does not point at a deleted bar. No member may be
    // touched after the delete.
    ClearCapturedGumpIf(this);
    delete this;
}

void CBuffIconsGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!dragging) {
        ReportPrint(
            "CBuffIconsGump::HandleCapturedMouseMove (LButton not down) - MouseX = %d, MouseY = "
            "%d\n",
            px, py);
        return;
    }
    // The anchor is not advanced after a move, so the points count from the bar's own corner.
    // Grabbed at 10 with the pointer now at 14, the bar moves 4 and the pointer is over 10 again.
    MoveBy(px - dragAnchorX, py - dragAnchorY, true);
    BringToFront(false);
    // Saved on every step, so a bar built later opens where this one was left.
    SetBuffIconsPlace(x, y);
    ReportPrint("CBuffIconsGump::HandleCapturedMouseMove - x = %d, y = %d\n", x, y);
}

int32_t CBuffIconsGump::IconIndexAt(int32_t px, int32_t py) const {
    const int32_t w = iconWidth, h = iconHeight, c = columns, r = rows;
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    // The rectangle around all icons. In orientation 3 the last icon starts at barWidth -
    // iconWidth - 20 - (c - 1) * (iconWidth + 3), which equals the left edge used here.
    switch (orientation) {
        case 0:
            left = 7, right = (w + kGap) * c + 11;
            top = barHeight - (h + kGap) * r - 17, bottom = barHeight - kMargin;
            break;
        case 1:
            left = 25, right = (w + kGap) * c + 47;
            top = 25, bottom = (h + kGap) * r + 47;
            break;
        case 2:
            left = kMargin, right = (w + kGap) * c + 17;
            top = 7, bottom = (h + kGap) * r + 4;
            break;
        default:
            left = barWidth - (w + kGap) * c - 17, right = barWidth - kMargin;
            top = 7, bottom = (h + kGap) * r + 4;
            break;
    }
    if (px < left || px > right || py < top || py > bottom) {
        return -1;
    }
    const int32_t i = CellAt(px, left, w, c);
    const int32_t j = CellAt(py, top, h, r);
    if (i < 0 || j < 0) {
        return -1;
    }
    // Cells are counted from the top left, but orientations 0 and 3 start at the bottom and the
    // right, so their order is reversed: with four rows, the top cell j = 0 is icon 3.
    switch (orientation) {
        case 0:
            return r - j - 1;
        case 1:
            return j;
        case 2:
            return i;
        default:
            return c - i - 1;
    }
}

CWString CBuffIconsGump::GetToolTipString(int32_t screenX, int32_t screenY) {
    int32_t px = screenX, py = screenY;
    // IconIndexAt works from the bar's own corner, so the screen point is converted first.
    ScreenToLocal(px, py);
    const int32_t index = IconIndexAt(px, py);
    if (index < 0) {
        return CWString(ClilocText(kNoIconTooltip));
    }
    // The counts can be larger than the list after ClearIcons, so the index is checked before use.
    if (static_cast<size_t>(index) >= icons.size()) {
        return CWString(std::u16string_view{});
    }
    const BuffIconRecord& icon = icons[static_cast<size_t>(index)];
    if (icon.firstCliloc == kNoBuffText || icon.secondCliloc == kNoBuffText) {
        return CWString(std::u16string_view{});
    }
    std::u16string text = u"<body align=left><B>";
    text += ClilocText(icon.firstCliloc);
    text += u"<B><br>";
    text += FormatClilocArgs(ClilocText(icon.secondCliloc), FieldText(icon.arguments),
                             icon.secondCliloc);
    // The time left is read from the timer on each call, and only for an icon with a duration that
    // is not negative and a known timer.
    if (icon.duration >= 0 && icon.timerId != -1) {
        const auto seconds = static_cast<int32_t>(CTimerManager::GetTimeLeft(icon.timerId));
        ReportPrint("CBuffIconsGump::GetToolTipString - time left  = %d for timer id %d\n", seconds,
                    icon.timerId);
        const std::string count = std::to_string(seconds);
        text += u"<br>";
        // The count holds only ASCII digits and perhaps a minus sign, so widening it character by
        // character gives correct UTF-16.
        text += FormatClilocArgs(ClilocText(kSecondsLeftText),
                                 std::u16string(count.begin(), count.end()), kSecondsLeftText);
    }
    text += u"</body>";
    ReportPrint("CBuffIconsGump::GetToolTipString - buf  = %s\n", WideToUtf8(text).c_str());
    return CWString(text);
}
