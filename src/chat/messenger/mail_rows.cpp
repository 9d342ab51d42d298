/*
 * Builds the rows of the mailbox and address lists out of read-only text cells and turns presses
 * on them into list actions. A row constructor links the row to its list, sets its rectangle and
 * highlight flag, adds the cells and only then inverts them. A press goes first to the window that
 * holds the list and then to the list itself, with the row's index naming the message, group or
 * entry.
 */
#include "chat/messenger/mail_rows.h"

#include <algorithm>

#include "chat/messenger/address_list_gump.h"
#include "chat/messenger/mailbox_list_gump.h"
#include "gump/html/html_gump.h"

namespace {

constexpr int32_t kCellTextColour = 1;

}  // namespace

CMessengerRowGump::CMessengerRowGump(CGump* list, int32_t rowIndex) : index(rowIndex) {
    debugName = "messenger row gump";
    Link(list);
}

// The cell takes the row's current height, so the row's rectangle must be set first. The width is
// raised to 1 when the columns leave no room.
CHtmlGump* CMessengerRowGump::AddCell(std::u16string_view text, uint32_t flags, int32_t cx,
                                      int32_t w) {
    auto* cell = new CHtmlGump(this, 0, flags, 0, true);
    cell->mouseTransparent = 1;
    cell->SetText(text, kCellTextColour);
    cell->SetRect(cx, 0, std::max(w, 1), height);
    return cell;
}

// Inverts the cells that exist at the time of the call, so it comes after the last AddCell. The
// cast relies on every child of a row being a text cell.
void CMessengerRowGump::Highlight() {
    if (!highlighted)
        return;
    for (CGump* child = firstChild; child; child = child->nextSibling) {
        auto* cell = static_cast<CHtmlGump*>(child);
        cell->InvertRect(Rect{0, 0, cell->width, cell->height});
    }
}

void CMessengerRowGump::PassPressToWindow(int32_t px, int32_t py) {
    CGump* list = parent;
    CGump* window = list ? list->parent : nullptr;
    if (!window || !window->IsControlGump())
        return;
    // Both calls convert px and py in place: from row to screen, then from screen to window.
    LocalToScreen(px, py);
    window->ScreenToLocal(px, py);
    window->OnLButtonDown(px, py);
}

// The whole rectangle takes the press, gaps between cells included; the right and bottom edges are
// outside, so a width of 100 accepts 0 to 99.
bool CMessengerRowGump::HitTest(int32_t px, int32_t py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

CMessageRowGump::CMessageRowGump(CMailboxListGump* list, int32_t messageIndex, const Rect& rect,
                                 std::u16string_view sender, std::u16string_view subject,
                                 std::u16string_view date, bool unread, bool isHighlighted)
    : CMessengerRowGump(list, messageIndex) {
    debugName = "message row gump";
    x = rect.left;
    y = rect.top;
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    highlighted = isHighlighted;
    const uint32_t flags = unread ? kMailCellUnreadFlags : kMailCellFlags;
    // Columns are in list coordinates and the row starts at area.left, so that is subtracted. With
    // left 10 and columns at 10, 150 and 250, the sender cell starts at 30 and is 140 - 2 - 30 =
    // 108 wide, and the subject cell starts at 140 and is 98 wide.
    const int32_t left = list->area.left;
    const int32_t senderX = list->senderColumn - left + 30;
    const int32_t subjectX = list->subjectColumn - left;
    const int32_t dateX = list->dateColumn - left;
    AddCell(sender, flags, senderX, subjectX - 2 - senderX);
    AddCell(subject, flags, subjectX, dateX - 2 - subjectX);
    AddCell(date, flags, dateX, width - 2 - dateX);
    Highlight();
}

void CMessageRowGump::OnLButtonDown(int32_t px, int32_t py) {
    // The window comes first because PressMessage redraws the list, which replaces its rows, this
    // one included; nothing here may use the row afterwards.
    PassPressToWindow(px, py);
    if (auto* list = static_cast<CMailboxListGump*>(parent))
        list->PressMessage(index);
}

CMessageGroupRowGump::CMessageGroupRowGump(CMailboxListGump* list, int32_t firstIndex,
                                           const Rect& rect, std::u16string_view text, bool unread)
    : CMessengerRowGump(list, firstIndex) {
    debugName = "message group row gump";
    x = rect.left;
    y = rect.top;
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    // Indented by 15 with 2 left free at the right: a 200 wide row gets a cell from 15 to 198.
    AddCell(text, unread ? kMailCellUnreadFlags : kMailCellFlags, 15, width - 17);
}

void CMessageGroupRowGump::OnLButtonDown(int32_t px, int32_t py) {
    PassPressToWindow(px, py);
    if (auto* list = static_cast<CMailboxListGump*>(parent))
        list->PressGroup(index);
}

CAddressRowGump::CAddressRowGump(CAddressListGump* list, int32_t entryIndex, const Rect& rect,
                                 std::u16string_view text, bool isHighlighted)
    : CMessengerRowGump(list, entryIndex) {
    debugName = "address row gump";
    x = rect.left;
    y = rect.top;
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    highlighted = isHighlighted;
    AddCell(text, kMailCellFlags, 2, width - 2);
    Highlight();
}

void CAddressRowGump::OnLButtonDown(int32_t px, int32_t py) {
    PassPressToWindow(px, py);
    if (auto* list = static_cast<CAddressListGump*>(parent))
        list->PressEntry(index);
}
