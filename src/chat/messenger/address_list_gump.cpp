/*
 * Shows the address book as a column of row gumps that are destroyed and made anew on each redraw.
 * SetRect and PressEntry both end in Redraw, which paints the frame, builds the rows that fit and
 * then updates the scroll bar.
 */
#include "chat/messenger/address_list_gump.h"

#include "chat/messenger/address_book.h"
#include "chat/messenger/mail_fields.h"
#include "chat/messenger/mail_rows.h"

namespace {

constexpr size_t kMaxRows = 500;

}  // namespace

CAddressListGump::CAddressListGump(CGump* parent) : CMessengerListGump(parent) {
    debugName = "address list gump";
}

void CAddressListGump::SetRect(const Rect& rect) {
    PlaceList(rect);
    Redraw();
}

void CAddressListGump::Redraw() {
    // Nothing is drawn until the list has a frame to draw in.
    if (!frames[0].HasPixels())
        return;
    frames[0].Clear();
    DrawListFrame();
    Rebuild();
    UpdateScrollBar();
}

void CAddressListGump::Rebuild() {
    // Held from the count to the last row, so every At(i) below the count has a value.
    std::lock_guard<std::recursive_mutex> lock(MessengerStoreLock());
    DestroyRows();
    const int32_t count = AddressBook::Count();
    for (int32_t i = 0; i < count && rows_.size() < kMaxRows; ++i) {
        const int32_t top = area.top + i * kMessengerRowHeight - scrollOffset;
        const Rect rect{area.left, top, area.right, top + kMessengerRowHeight};
        // Only whole rows are made. With an area from 100 to 200, rows 20 high and an offset of
        // 30, row 2 at 110 is the first and row 5 at 170 the last.
        if (rect.top < area.top || rect.bottom > area.bottom)
            continue;
        const auto entry = AddressBook::At(i);
        std::u16string text = entry->name;
        if (!entry->status.empty() && !entry->online)
            text += u" (" + entry->status + u")";
        rows_.push_back(new CAddressRowGump(this, i, rect, text, i == selected));
    }
    SetContentHeight(count, 0);
}

void CAddressListGump::PressEntry(int32_t index) {
    selected = index;
    Redraw();
}
