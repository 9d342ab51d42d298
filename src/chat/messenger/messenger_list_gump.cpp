/*
 * Supplies the geometry and scroll state that a derived list draws from. PlaceList has to run
 * first, since SetContentHeight measures the rows against the area it computes. Scroll bar events
 * change scrollOffset in whole rows and then call Redraw, which the derived class implements. That
 * class can use the protected helpers there to drop the old rows, draw the frame and pass the new
 * offset to the scroll bar.
 */
#include "chat/messenger/messenger_list_gump.h"

#include <algorithm>

#include "gump/controls/art_size.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_system.h"
#include "platform/input_state.h"

namespace {

constexpr int32_t kListFrameArts[9] = {3500, 3501, 3502, 3503, 3504, 3505, 3506, 3507, 3508};
constexpr int32_t kArrowArt = 252;
constexpr uint32_t kKeyEscape = 0x1B;

int32_t RoundDownToRow(int32_t value) {
    return value / kMessengerRowHeight * kMessengerRowHeight;
}

}  // namespace

CMessengerListGump::CMessengerListGump(CGump* parent) {
    debugName = "messenger list gump";
    frames.resize(1);
    scrollBar = new CScrollBarControl(this);
    Link(parent);
}

CMessengerListGump::~CMessengerListGump() = default;

void CMessengerListGump::PlaceList(const Rect& rect) {
    x = rect.left;
    y = rect.top;
    width = std::max<int32_t>(rect.right - rect.left, 1);
    height = std::max<int32_t>(rect.bottom - rect.top, 1);
    stride = width;
    frames[0].Allocate(width, height);
    const int32_t side = GumpArtSize(3503).w;
    const int32_t edge = GumpArtSize(3501).h;
    const int32_t arrow = GumpArtSize(kArrowArt).w;
    area = Rect{side, edge, width - side - arrow, height - edge};
    // On a control too small for its frame and arrow the area is empty or inverted, so the bar is
    // hidden rather than placed.
    if (area.right > area.left && area.bottom > area.top) {
        scrollBar->visible = 1;
        scrollBar->SetRect(width - arrow, 0, height);
    } else {
        scrollBar->visible = 0;
    }
}

void CMessengerListGump::DrawListFrame() {
    DrawResizePic(0, 0, width, height, kListFrameArts, true, 0, 0);
}

void CMessengerListGump::DestroyRows() {
    for (CGump* row : rows_)
        delete row;
    // The deleted pointers must go too, or the next call would delete them again.
    rows_.clear();
}

void CMessengerListGump::SetContentHeight(int32_t rows, int32_t extra) {
    // This is the scrollable distance, not the full height: 20 rows in a 200-pixel area give 360 -
    // 200 = 160, rounded up to 162.
    const int32_t h = rows * kMessengerRowHeight + area.top - area.bottom + extra;
    contentHeight =
        h > 0 ? (h + kMessengerRowHeight - 1) / kMessengerRowHeight * kMessengerRowHeight : 1;
}

void CMessengerListGump::UpdateScrollBar() {
    scrollBar->SetPosition(scrollOffset, contentHeight);
}

void CMessengerListGump::OnKey(uint32_t key) {
    if (key == kKeyEscape)
        SetKeyboardFocus(nullptr);
}

void CMessengerListGump::OnChildScroll(int32_t position, int32_t range, CGump*) {
    if (contentHeight <= 0 || range <= 0)
        return;
    scrollOffset = RoundDownToRow(static_cast<int32_t>(ThumbShare(position, range, contentHeight)));
    Redraw();
}

void CMessengerListGump::OnChildScrollLine(int32_t down, CGump*) {
    const int32_t moved =
        std::clamp(scrollOffset + (down ? kMessengerRowHeight : -kMessengerRowHeight), 0,
                   std::max(contentHeight, 0));
    // When everything fits, contentHeight is 1, so a step down clamps to 1, rounds back to 0 and
    // causes no redraw.
    const int32_t offset = RoundDownToRow(moved);
    if (offset == scrollOffset)
        return;
    scrollOffset = offset;
    Redraw();
}
