/*
 * Shows the message store as rows grouped by correspondent, with at most one group open, and keeps
 * the selection. Redraw is the centre: it draws a status text or the column headings according to
 * the messenger's list state, and has Rebuild create the rows anew from the store. Presses come
 * back from the rows as PressMessage and PressGroup, which change the selection and redraw. The
 * selection also decides which group is open, so there is no separate open flag.
 */
#include "chat/messenger/mailbox_list_gump.h"

#include <algorithm>

#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/gms_sock.h"
#include "chat/messenger/mail_fields.h"
#include "chat/messenger/mail_rows.h"
#include "chat/messenger/message_store.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/scroll_bar_control.h"
#include "platform/input_state.h"

namespace {

// Applied separately to the headers above the open group, to the open group with its messages, and
// to the headers below it.
constexpr size_t kMaxRowsOfAKind = 500;

// The text style is global to the drawing code, so it is set just for this text and then restored.
void DrawListText(GumpFrame& frame, uint32_t style, std::u16string_view text, int32_t x, int32_t y,
                  uint16_t colour) {
    SetTextStyle(style);
    UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, text, x, y, colour,
                          Rect{0, 0, frame.width, frame.height});
    RestoreTextStyle();
}

// Brings the text to exactly 66 units: "From" gets 62 spaces, and a longer text would be cut.
std::u16string Padded(std::u16string_view head) {
    std::u16string text(head);
    text.resize(66, u' ');
    return text;
}

// Shift together with Control or Alt counts as a plain press.
bool ShiftAlone() {
    return platform::IsKeyDown(platform::kVkShift) && !platform::IsKeyDown(platform::kVkControl) &&
           !platform::IsKeyDown(platform::kVkMenu);
}

// The correspondent a message is grouped by: its recipient, or its sender when it has none.
bool SameGroup(const CMessengerMessage& a, const CMessengerMessage& b) {
    // A message with a recipient never joins one without, even if the names match.
    if (a.recipientName.empty() != b.recipientName.empty())
        return false;
    return a.recipientName.empty() ? a.senderName == b.senderName
                                   : a.recipientName == b.recipientName;
}

}  // namespace

CMailboxListGump::CMailboxListGump(CGump* parent) : CMessengerListGump(parent) {
    debugName = "mailbox list gump";
}

// Count 1 without a recipient gives "1 Message from Ann"; count 3 with recipient Bo gives "3
// Messages for Bo".
std::u16string CMailboxListGump::GroupText(int32_t count, const std::u16string& recipient,
                                           const std::u16string& sender) {
    const std::string number = std::to_string(count);
    std::u16string text(number.begin(), number.end());
    if (recipient.empty())
        text += (count < 2 ? u" Message from " : u" Messages from ") + sender;
    else
        text += (count < 2 ? u" Message for " : u" Messages for ") + recipient;
    return text;
}

// A column of -1 asks for a default: the sender at the left edge, the date a sample date's width
// from the right edge, the subject halfway between them. Sender 10 and date 250 put the subject at
// 130, so the date has to be settled before the subject.
void CMailboxListGump::SetRect(const Rect& rect, int32_t sender, int32_t subject, int32_t date) {
    PlaceList(rect);
    senderColumn = sender == -1 ? area.left : sender;
    if (date == -1) {
        // The width depends on the current text style, so the style is set before measuring.
        SetTextStyle(2);
        date = area.right - UnicodeFont::TextWidth(u"12/30/99    ");
        RestoreTextStyle();
    }
    dateColumn = date < 0 ? 2 : date;
    subjectColumn = subject == -1 ? (senderColumn + dateColumn) / 2 : subject;
    if (subjectColumn < 0)
        subjectColumn = 1;
    Redraw();
}

void CMailboxListGump::Redraw() {
    if (!frames[0].HasPixels())
        return;
    frames[0].Clear();
    DrawListFrame();
    const CGMSSock* link = GetGmChatLink();
    // A closed link overrides whatever state was recorded, and the change is stored, so it
    // outlasts this redraw.
    if (link == nullptr || !link->IsOpen())
        SetMessengerListState(kMessengerNotAvailable);
    const int32_t tx = senderColumn + 2;
    switch (GetMessengerListState()) {
        case kMessengerNotAvailable:
            DestroyRows();
            DrawListText(frames[0], 4, u"Quillmoor Messenger not available", tx, area.top, 0x3C00);
            break;
        case kMessengerListRequested:
            DestroyRows();
            DrawListText(frames[0], 4, u"Waiting for messages...", tx, area.top, 0x3DEF);
            break;
        case kMessengerListProcessing:
            DestroyRows();
            DrawListText(frames[0], 4, u"Processing...", tx, area.top, 0x3DEF);
            break;
        default:
            if (MessageStore::Count() == 0) {
                DrawListText(frames[0], 4, u"You have no messages.", tx, area.top, 1);
            } else {
                DrawListText(frames[0], 36, Padded(u"From"), senderColumn + 2, area.top, 0x3DEF);
                DrawListText(frames[0], 36, Padded(u"Subject"), subjectColumn + 2, area.top,
                             0x3DEF);
                DrawListText(frames[0], 36, Padded(u"Date"), dateColumn + 2, area.top, 0x3DEF);
            }
            // Also called for an empty store, where it removes the old rows and sets the content
            // height for zero rows.
            Rebuild();
            break;
    }
    UpdateScrollBar();
}

// Groups are runs of neighbouring messages with the same correspondent, so one correspondent can
// head several groups. Messages A, A, B with the second selected give four rows: header A, its two
// messages and header B. The lock is held throughout so that the count and the indexes stay valid
// while the store is read.
void CMailboxListGump::Rebuild() {
    std::lock_guard<std::recursive_mutex> lock(MessengerStoreLock());
    DestroyRows();
    const int32_t count = MessageStore::Count();
    int32_t rowNumber = 0;
    size_t above = 0, open = 0, below = 0;
    bool passedOpen = false;
    // The first row height is kept for the column headings, which do not scroll.
    const int32_t top = area.top + kMessengerRowHeight;
    auto place = [&](int32_t n) {
        const int32_t rowTop = top + n * kMessengerRowHeight - scrollOffset;
        return Rect{area.left, rowTop, area.right, rowTop + kMessengerRowHeight};
    };
    // Only rows that are wholly visible are created; a row cut by the top or bottom edge is left
    // out.
    auto fits = [&](const Rect& r) { return r.top >= top && r.bottom <= area.bottom; };
    const int32_t low = std::min(selectionStart, selectionEnd);
    const int32_t high = std::max(selectionStart, selectionEnd);
    for (int32_t first = 0; first < count;) {
        const auto head = MessageStore::At(first);
        int32_t last = first + 1;
        bool unread = head->readState == 0;
        for (; last < count; ++last) {
            const auto next = MessageStore::At(last);
            if (!SameGroup(*head, *next))
                break;
            // One unread message is enough to mark the whole header as unread.
            unread = unread || next->readState == 0;
        }
        const bool isOpen = selectionStart >= first && selectionStart < last;
        size_t& kind = isOpen ? open : (passedOpen ? below : above);
        // The row number advances even when no row is created, so later rows keep their places and
        // the content height covers the full list.
        const Rect headerRect = place(rowNumber++);
        if (fits(headerRect) && kind < kMaxRowsOfAKind) {
            rows_.push_back(new CMessageGroupRowGump(
                this, first, headerRect,
                GroupText(last - first, head->recipientName, head->senderName), unread));
            ++kind;
        }
        if (isOpen) {
            passedOpen = true;
            for (int32_t i = first; i < last; ++i) {
                const auto message = MessageStore::At(i);
                const Rect rowRect = place(rowNumber++);
                if (!fits(rowRect) || open >= kMaxRowsOfAKind)
                    continue;
                rows_.push_back(new CMessageRowGump(
                    this, i, rowRect, message->senderName, message->subject, message->dateText,
                    message->readState == 0, i >= low && i <= high && low >= 0));
                ++open;
            }
        }
        first = last;
    }
    SetContentHeight(rowNumber, kMessengerRowHeight);
}

void CMailboxListGump::PressMessage(int32_t index) {
    // Shift extends the selection and does nothing without one. From 5, Shift on 8 selects 5 to 8;
    // Shift on 3 then makes the old start the end and selects 3 to 5.
    if (ShiftAlone()) {
        if (selectionStart < 0)
            return;
        if (index < selectionStart) {
            selectionEnd = selectionStart;
            selectionStart = index;
        } else {
            selectionEnd = index;
        }
    } else if (selectionStart == index && selectionEnd == index) {
        // A plain press on the only selected message acts as the window's read button, so the
        // first press selects and the second opens.
        if (parent)
            parent->OnButton(49);
    } else {
        selectionStart = selectionEnd = index;
    }
    Redraw();
}

void CMailboxListGump::PressGroup(int32_t firstIndex) {
    const int32_t count = MessageStore::Count();
    int32_t last = firstIndex + 1;
    // Finds the end of the group by the same test as Rebuild, so both agree on its range. For a
    // group of 3 to 5, a press on its header while 4 is selected clears the selection and closes
    // it; otherwise message 3 is selected and the group opens.
    if (const auto head = MessageStore::At(firstIndex)) {
        while (last < count && SameGroup(*head, *MessageStore::At(last)))
            ++last;
    }
    // The selection lies in the open group, so a press on another header only opens it.
    if (selectionStart >= firstIndex && selectionStart < last)
        selectionStart = selectionEnd = -1;
    else
        selectionStart = selectionEnd = firstIndex;
    Redraw();
}
