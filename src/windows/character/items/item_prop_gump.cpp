/*
 * Shows an object's property list in one window that is either a small picture or an open list, as
 * the mode kept by ItemProps decides. ShowList fetches the title and body, measures them, sets the
 * size and place, and ends in RedrawFrame, which paints the background and hands the texts to two
 * HTML views. Collapse and Fold lead back to the picture. The minimized flag picks the frame, and
 * width and height must be set before RedrawFrame, since it allocates the open frame from them.
 * The picture's place is kept in the saved position, because the list may open elsewhere.
 */
#include "windows/character/items/item_prop_gump.h"

#include <algorithm>
#include <cstdlib>

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "gump/html/html_gump.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/character/icons/item_properties_icon_gump.h"
#include "windows/character/items/item_props.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/view/property_list.h"

namespace {

constexpr uint32_t kCollapsedArt = 227;
constexpr uint32_t kFollowMouseArt = 225;
constexpr uint32_t kSingleClickArt = 236;
constexpr int32_t kFillArt = 9274;
constexpr int32_t kBandArt = 9204;
constexpr int32_t kSideArt = 9203;
constexpr int32_t kCollapseArt = 2710;
constexpr int32_t kCollapsePressedArt = 2711;
constexpr int32_t kTitleBand = 20;
constexpr int32_t kMeasureWidth = 640;
constexpr int32_t kBodyColour = 0x7FFF;
constexpr int32_t kDragThreshold = 4;
// Server text is shown, never followed: its links do nothing here.
constexpr uint32_t kViewFlags =
    kHtmlReadOnly | kHtmlNoScrollBar | kHtmlNoFrame | kHtmlNoHeaderNoLinks;

// Set by the constructor and cleared by the destructor if it still names the dying window, so a
// newer window is not forgotten by an older one's end.
CItemPropGump* g_window = nullptr;

// In these two modes the list opens beside the pointer, has no border, and may leave an icon
// standing where the picture was.
bool IconMode(int32_t mode) {
    return mode == ItemProps::kModeFollowMouse || mode == ItemProps::kModeSingleClick;
}

uint32_t CollapsedArt() {
    switch (ItemProps::GetMode()) {
        case ItemProps::kModeFollowMouse:
            return kFollowMouseArt;
        case ItemProps::kModeSingleClick:
            return kSingleClickArt;
        default:
            return kCollapsedArt;
    }
}

void CollapseButtonPressed(CGump* window) {
    static_cast<CItemPropGump*>(window)->Collapse();
}

// Centred lines would measure with their offset in the whole measuring width: they are measured
// as left-aligned lines.
void MeasureText(std::u16string text, int32_t colour, int32_t& w, int32_t& h) {
    // The text is a copy, so the caller's string keeps its tags for display. Each search starts
    // over after an erase until no tag is left.
    for (std::u16string_view tag :
         {std::u16string_view(u"<CENTER>"), std::u16string_view(u"</CENTER>")}) {
        for (size_t at = text.find(tag); at != std::u16string::npos; at = text.find(tag)) {
            text.erase(at, tag.size());
        }
    }
    CHtmlDocument document(text, kViewFlags, colour);
    document.Measure(kMeasureWidth, w, h);
}

}  // namespace

CItemPropGump* GetItemPropGump() {
    return g_window;
}

// The default is also the colour ShowList gives to objects that are not mobiles.
uint16_t ItemPropTitleColour(int32_t notorietyHue) {
    switch (notorietyHue) {
        case 34:
            return 0x5C00;
        case 63:
            return 0x03E0;
        case 89:
            return 0x03FF;
        case 144:
            return 0x7DE0;
        case 946:
            return 0x5AD6;
        default:
            return 0x7FE0;
    }
}

CItemPropGump::CItemPropGump(int32_t px, int32_t py) {
    debugName = "new item Prop gump";
    g_window = this;
    artId = kItemPropGumpId;
    width = kItemPropWidth;
    height = kItemPropHeight;
    stride = 0;
    // Frame 0 holds the open list and is allocated anew whenever that is redrawn. Frame 1 holds
    // the picture; it is measured once here, and RedrawFrame draws the current mode's picture into
    // it.
    frames.assign(2, {});
    AllocateFrame(0, width, height);
    int32_t cw = 0, ch = 0;
    GetGumpSize(kCollapsedArt, cw, ch);
    AllocateFrame(1, cw, ch);
    minimized = 1;
    // A -1 in either coordinate discards both and takes the saved position.
    if (px == -1 || py == -1) {
        ItemProps::GetSavedPosition(x, y);
    } else {
        x = px;
        y = py;
    }
    // The window starts as the picture, so its size must be in place before clamping; the list's
    // size would push it too far from the edge. A position that came from the settings is saved
    // back after clamping.
    width = cw;
    height = ch;
    ClampToScreen();
    if (px == -1 || py == -1) {
        ItemProps::SetSavedPosition(x, y);
    }
    minimizedX = x;
    minimizedY = y;
    titleView_ = new CHtmlGump(this, 0, kViewFlags, 0, true);
    bodyView_ = new CHtmlGump(this, 0, kViewFlags, 0, true);
    // The views let the mouse through, so a press on the text reaches the window and can drag it.
    for (CHtmlGump* view : {titleView_, bodyView_}) {
        view->SetText(u" ", kBodyColour);
        view->visible = 0;
        view->mouseTransparent = 1;
    }
    titleView_->SetRect(4, 4, kItemPropWidth - 8, 24);
    bodyView_->SetRect(4, 20, kItemPropWidth - 8, kItemPropHeight - 24);
    collapseButton = new CButtonGump(kItemPropWidth - 21, 0, 0, 0, 0, CollapseButtonPressed,
                                     kCollapseArt, kCollapsePressedArt, 0);
    collapseButton->Link(this);
    Link(nullptr);
    // The always-up mode opens the list right away instead of waiting for an object to be pointed
    // at.
    if (ItemProps::GetMode() == ItemProps::kModeAlwaysUp) {
        minimized = 0;
        ItemProps::Refresh(false);
    }
    visible = ArePropertyListsEnabled() ? 1 : 0;
    RedrawFrame();
}

// The icon and the window point at each other. Both links are cut before the icon is deleted, so
// its end cannot lead back here.
CItemPropGump::~CItemPropGump() {
    if (CItemPropertiesIconGump* dying = icon) {
        icon = nullptr;
        dying->window = nullptr;
        delete dying;
    }
    if (g_window == this) {
        g_window = nullptr;
    }
}

void CItemPropGump::Draw(const Rect& clip) {
    if (visible) {
        CGump::Draw(clip);
    }
}

bool CItemPropGump::HitTest(int32_t px, int32_t py) {
    if (!visible || px < 0 || py < 0 || px >= width || py >= height) {
        return false;
    }
    // An open list takes the mouse in the always-up mode alone. In the others it is passed over,
    // so a list lying near the pointer does not cover the object it describes.
    if (!minimized) {
        return ItemProps::GetMode() == ItemProps::kModeAlwaysUp;
    }
    return frames.size() > 1 && frames[1].PixelAt(px, py) != 0;
}

void CItemPropGump::OnLButtonDown(int32_t px, int32_t py) {
    buttonHeld = 1;
    BringToFront(false);
    pressX_ = px;
    pressY_ = py;
    const uint32_t now = platform::GetTickCount();
    // A second press in time makes a double click; a late one, or one after a finished double
    // click, starts the timing afresh.
    if (clickState == 1 && now - firstPressTime <= platform::GetDoubleClickTime()) {
        clickState = 2;
    } else {
        clickState = 1;
        firstPressTime = now;
    }
}

void CItemPropGump::OnLButtonUp(int32_t, int32_t) {
    buttonHeld = 0;
    SetCapturedGump(nullptr);
    // A drag uses up the release. After a plain single click the state stays 1, so the next press
    // can still complete a double click, which asks for the next mode.
    if (dragged) {
        dragged = 0;
        clickState = 0;
        return;
    }
    if (clickState == 2) {
        clickState = 0;
        ItemProps::SetMode(ItemProps::GetMode() + 1, true);
    }
}

void CItemPropGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    if (!minimized) {
        Collapse();
    }
}

void CItemPropGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!buttonHeld) {
        return;
    }
    // A press at 10 starts dragging at 15, not at 14. From then on each move shifts the window and
    // saves its position, and the cleared click state keeps the drag from counting towards a
    // double click.
    if (!dragged &&
        (std::abs(px - pressX_) > kDragThreshold || std::abs(py - pressY_) > kDragThreshold)) {
        dragged = 1;
        clickState = 0;
    }
    if (dragged) {
        MoveBy(px - pressX_, py - pressY_, true);
        ItemProps::SetSavedPosition(x, y);
    }
}

// Changes state and size but paints nothing: both callers finish with RedrawFrame, without which
// the old frame would stay on show.
void CItemPropGump::CollapseToPicture() {
    minimized = 1;
    titleView_->visible = 0;
    bodyView_->visible = 0;
    GetGumpSize(kCollapsedArt, width, height);
}

// Closing the list by hand also leaves the always-up mode. The position is read back because the
// list may have opened beside the pointer, away from the picture's place.
void CItemPropGump::Collapse() {
    CollapseToPicture();
    if (ItemProps::GetMode() == ItemProps::kModeAlwaysUp) {
        ItemProps::SetMode(ItemProps::kModeFollowMouse, true);
    }
    ItemProps::GetSavedPosition(x, y);
    ClampToScreen();
    RedrawFrame();
}

// Unlike Collapse this keeps the mode and the position, and hides the picture altogether when the
// icon setting is off.
void CItemPropGump::Fold() {
    CollapseToPicture();
    visible = g_ItemPropsIcon && ArePropertyListsEnabled() ? 1 : 0;
    RedrawFrame();
}

// The window takes over the icon's place and saves it before the icon is deleted, so the picture
// appears where the icon stood.
void CItemPropGump::DropIcon() {
    if (!icon) {
        return;
    }
    CItemPropertiesIconGump* dying = icon;
    icon = nullptr;
    dying->window = nullptr;
    x = dying->x;
    y = dying->y;
    ItemProps::SetSavedPosition(x, y);
    delete dying;
}

void CItemPropGump::GetSavePosition(int32_t& px, int32_t& py) const {
    // While an icon stands for the window, its place is the one worth keeping; x and y may belong
    // to a list opened beside the pointer.
    if (icon && IconMode(ItemProps::GetMode())) {
        px = icon->x;
        py = icon->y;
    } else {
        px = x;
        py = y;
    }
}

void CItemPropGump::ShowList(uint32_t serial, bool html, bool place) {
    const int32_t mode = ItemProps::GetMode();
    CItem* object = FindObjectBySerial(serial);
    titleText = CPropertyListCache::FormatHtml(serial, html);
    if (titleText.empty()) {
        titleText = u"...";
    }
    // An unknown object still gets a text but counts as having no body, so "No Data" appears in
    // the bordered modes and not beside the pointer.
    bodyText = object ? CPropertyListCache::FormatPlain(serial, IconMode(mode)) : u"No Data";
    hasBody = object && !bodyText.empty() ? 1 : 0;
    titleColour = 0x7FE0;
    if (object && object->IsMobile()) {
        titleColour = ItemPropTitleColour(static_cast<CMobile*>(object)->GetNotorietyHue());
    }
    const bool showBody = hasBody || !IconMode(mode);
    int32_t tw = 0, th = 0, bw = 0, bh = 0;
    MeasureText(titleText, titleColour, tw, th);
    if (showBody) {
        MeasureText(bodyText, kBodyColour, bw, bh);
    }
    // The title's height is left out here; the 22 or 24 added below make room for it. Widths of
    // 120 and 150 with a body 40 high give 170 by 40, which becomes 178 by 64 at the icon and 170
    // by 62 beside the pointer.
    const int32_t w = std::max(tw, bw) + 20, h = bh;
    if (mode == ItemProps::kModeAlwaysUp) {
        width = std::max(w, kItemPropWidth) + 8;
        height = std::max(h, kItemPropHeight) + 24;
    } else if (mode == ItemProps::kModeAtIcon) {
        width = w + 8;
        height = h + 24;
    } else {
        width = w;
        height = h + 22;
        // This has to run before minimized is cleared and before the window moves: the icon takes
        // the picture's current place, and is wanted just when the picture was showing.
        if (g_ItemPropsIcon && !icon && minimized) {
            icon = new CItemPropertiesIconGump(x, y, this);
        }
    }
    minimized = 0;
    // Without place the list is refreshed where it stands, keeping its upper left corner.
    if (place) {
        if (!IconMode(mode)) {
            ItemProps::GetSavedPosition(x, y);
            ClampToScreen();
        } else {
            int32_t pointX = 0, pointY = 0;
            if (mode == ItemProps::kModeFollowMouse) {
                GetMousePosition(pointX, pointY);
            } else {
                GetMouseDownPosition(pointX, pointY);
            }
            // The list goes below and to the left first: pointer 500, 300 and width 170 give 320,
            // 310. With the pointer at 100 the left edge would be -80; if clamping raises it to 0,
            // that exceeds 100 - 170, and the list moves to the right, at 110. In the same way a
            // list pushed up from the lower edge goes above the pointer. The last clamp covers
            // lists that fit on neither side.
            x = pointX - width - 10;
            y = pointY + 10;
            ClampToScreen();
            if (x > pointX - width) {
                x = pointX + 10;
            }
            if (y < pointY + 10) {
                y = pointY - height;
            }
            ClampToScreen();
        }
    }
    PlaceViews();
    visible = ArePropertyListsEnabled() ? 1 : 0;
    collapseButton->x = width - 21;
    RedrawFrame();
}

void CItemPropGump::PlaceViews() {
    titleView_->SetRect(4, 4, width - 8, 24);
    titleView_->visible = 1;
    const int32_t mode = ItemProps::GetMode();
    // A list without a body is 22 high, which leaves -2 for this view: the rectangle is kept at 1
    // and the view hidden.
    bodyView_->SetRect(4, 20, width - 8, std::max(height - 24, 1));
    bodyView_->visible = (hasBody || !IconMode(mode)) && height - 24 > 0 ? 1 : 0;
}

void CItemPropGump::RedrawFrame() {
    const int32_t mode = ItemProps::GetMode();
    collapseButton->visible = mode == ItemProps::kModeAlwaysUp && ArePropertyListsEnabled();
    if (minimized) {
        currentFrame = 1;
        GumpFrame& frame = frames[1];
        frame.Clear();
        if (frame.HasPixels()) {
            DrawGump(PixelOp::CopyPixelsTransparent, CollapsedArt(), 0, 0,
                     PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
        }
        return;
    }
    currentFrame = 0;
    stride = width;
    // The list may have changed size since the last drawing, so the frame is made again, and the
    // reference is taken after that.
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (IconMode(mode)) {
        if (hasBody) {
            TileGumpArtRect(0, kTitleBand, width, height - kTitleBand, kFillArt, frame, false);
        }
        TileGumpArtRect(0, 0, width, kTitleBand, kFillArt, frame, false);
    } else {
        // The fill stops where the lower border begins: at a height of 64 it covers rows 20 to 59
        // and the border rows 60 to 63. The side strips are 4 wide, matching the fill's inset.
        TileGumpArtRect(4, kTitleBand, width - 8, height - 24, kFillArt, frame, false);
        TileGumpArtRect(0, 0, width, kTitleBand, kBandArt, frame, false);
        TileGumpArtRect(0, kTitleBand, 4, height - kTitleBand, kSideArt, frame, false);
        TileGumpArtRect(width - 4, kTitleBand, 4, height - kTitleBand, kSideArt, frame, false);
        TileGumpArtRect(4, height - 4, width - 8, 4, kBandArt, frame, false);
    }
    // The views get their texts just for an open list; the picture returns earlier and leaves the
    // hidden views as they were.
    titleView_->SetText(titleText, titleColour);
    bodyView_->SetText(bodyText, kBodyColour);
}
