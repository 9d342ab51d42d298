/*
 * Runs the mail list window: its buttons act on the selection that mailboxList keeps as two store
 * positions. Reading, replying and forwarding need the message body, so a press either opens the
 * window at once or sends a request for the body and notes the pending action in the shared
 * MailWindowState. Deleting goes through a confirmation box, whose result code comes back to
 * OnNotify and leads to DeleteSelected. The constructor registers the window in that shared state,
 * and the destructor closes the other mail windows and takes it out again.
 */
#include <algorithm>

#include "app/text/wide_text.h"
#include "audio/sound.h"
#include "chat/messenger/address_book.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_window_gumps.h"
#include "chat/messenger/mail_windows.h"
#include "chat/messenger/mailbox_list_gump.h"
#include "chat/messenger/message_store.h"
#include "chat/messenger/messenger_dialogs.h"
#include "gump/controls/button_gump.h"

namespace {

constexpr int32_t kBoxWidth = 260;
constexpr int32_t kBoxHeight = 190;
// Result codes handed to the confirmation box and returned through OnNotify. 8 and 47 both delete
// messages, 9 and 48 both delete cards; the plural codes differ just in the question asked.
constexpr int32_t kConfirmDelete = 8;
constexpr int32_t kConfirmDeleteCard = 9;
constexpr int32_t kConfirmDeleteSeveral = 47;
constexpr int32_t kConfirmDeleteCards = 48;
constexpr const char16_t* kCardQuestion = u". Are you sure you want to do this?";

std::u16string Number(int32_t number) {
    return AsciiToWide(std::to_string(number));
}

// Run when the list window opens and again when it goes, so a body request noted for one window is
// not carried into the next.
void ClearPending(MailWindowState& state) {
    state.pendingAction = -1;
    state.bodyRequestedByList = false;
    state.bodyRequestedByReader = false;
}

// A kind that was never added leaves a null slot in `buttons`, hence the test. `disabled` has the
// opposite sense of `on`.
void Enable(CButtonGump* button, bool on) {
    if (button)
        button->disabled = on ? 0 : 1;
}

}  // namespace

CMessageListGump::CMessageListGump(int32_t px, int32_t py, int32_t w, int32_t h)
    : CMessengerGump(0) {
    debugName = "message list gump";
    MailWindowState& state = GetMailWindows();
    state.messageList = this;
    ClearPending(state);
    title = u"Messages";
    mailboxList = new CMailboxListGump(this);
    AddButton(kMessengerMinimize, 0);
    AddButton(kMessengerClose, 0);
    AddButton(kMessengerResize, 0);
    // The second argument is a place in the bottom row, not an order of creation. Places 1, 6, 7,
    // 8, 9, 5 run from left to right, so the row reads New, Reply, DeleteCard, Forward, Delete,
    // AddressBook.
    AddButton(kMessengerNew, 1);
    AddButton(kMessengerReply, 6);
    AddButton(kMessengerDeleteCard, 7);
    AddButton(kMessengerForward, 8);
    AddButton(kMessengerDelete, 9);
    AddButton(kMessengerAddressBook, 5);
    // Must be set before Open, whose layout raises smaller sizes to these: asking for 300 by 200
    // opens at 400 by 300.
    minWidth = 400;
    minHeight = 300;
    Open(px, py, w, h);
    PlaySound(kMessengerSound, 0, 0, 0, 0, 0);
}

CMessageListGump::~CMessageListGump() {
    MailWindowState& state = GetMailWindows();
    ClearPending(state);
    // Deleting a null pointer does nothing, so windows that are not open need no test. messageList
    // stays set until these deletions are done.
    delete state.compose;
    delete state.reader;
    delete state.addressBook;
    delete state.picker;
    state.messageList = nullptr;
    SendGMChatLine(13, {});
}

void CMessageListGump::OnButton(int32_t id) {
    MailWindowState& state = GetMailWindows();
    const int32_t selected = mailboxList->selectionStart;
    // The two ends may stand in either order. With start 5 and end 3, low is 3, high is 5 and
    // `several` is true, while a reply still acts on message 5.
    const int32_t low = std::min(mailboxList->selectionStart, mailboxList->selectionEnd);
    const int32_t high = std::max(mailboxList->selectionStart, mailboxList->selectionEnd);
    const bool several = high > low;
    switch (id) {
        case kMessengerNew:
            new CComposeMessageGump(this, 5, 5, width, height, -1, -1, -1);
            break;
        case kMessengerReply:
        case kMessengerForward:
        case kReadMessageButton: {
            // With no selection the index is -1, At gives none and the press has no effect.
            const auto message = MessageStore::At(selected);
            if (!message)
                break;
            // Without the body no window opens yet. The pressed button is kept in pendingAction,
            // and the request names the message by the service's number, because its position can
            // shift before the answer arrives.
            if (!message->bodyFetched) {
                state.bodyRequestedByList = true;
                state.bodyRequestedByReader = false;
                state.pendingAction = id;
                SendGMChatLine(6, Number(message->number));
            } else if (id == kReadMessageButton) {
                new CReadMessageGump(this, 0, 0, width, height, selected);
            } else {
                // The last two arguments are the message replied to and the message forwarded; the
                // one that does not apply is -1. New passes -1 for both.
                new CComposeMessageGump(this, 0, 0, width, height, -1,
                                        id == kMessengerReply ? selected : -1,
                                        id == kMessengerForward ? selected : -1);
            }
            break;
        }
        case kMessengerDelete:
            // Nothing is deleted here; that waits for the box's OK. The box is centred in this
            // window: at width 400 its left is 200 - 130 = 70, at height 300 its top is 150 - 95 =
            // 55.
            new CMessengerListPickerGump(
                this, width / 2 - kBoxWidth / 2, height / 2 - kBoxHeight / 2, kBoxWidth, kBoxHeight,
                several ? kConfirmDeleteSeveral : kConfirmDelete,
                several ? u"Are you sure you want to delete these messages?"
                        : u"Are you sure you want to delete this message?",
                false);
            break;
        case kMessengerDeleteCard: {
            const auto message = MessageStore::At(selected);
            // The first literal has to become a string before the question is added, since two
            // literals cannot be joined with +. The single-card text names the sender, or leaves
            // the name out when nothing is selected.
            const std::u16string text =
                several ? std::u16string(
                              u"This will permanently delete all of these greeting "
                              u"cards") +
                              kCardQuestion
                        : u"This will permanently delete the greeting card you gave " +
                              (message ? message->senderName : std::u16string()) + kCardQuestion;
            new CMessengerListPickerGump(
                this, width / 2 - kBoxWidth / 2, height / 2 - kBoxHeight / 2, kBoxWidth, kBoxHeight,
                several ? kConfirmDeleteCards : kConfirmDeleteCard, text, false);
            break;
        }
        case kMessengerAddressBook:
            new CAddressBookGump(this, width / 4, height / 4, width / 2, height / 2);
            break;
        default:
            break;
    }
}

// Sends the notices for the selected range and removes it from the local store. For cards the
// sender's address book entry goes too.
void CMessageListGump::DeleteSelected(bool cards) {
    const int32_t low = std::min(mailboxList->selectionStart, mailboxList->selectionEnd);
    const int32_t high = std::max(mailboxList->selectionStart, mailboxList->selectionEnd);
    // Both ends are -1 when nothing is selected.
    if (low < 0)
        return;
    // Each removal moves the later messages down onto the same position.
    for (int32_t n = low; n <= high; ++n) {
        const auto message = MessageStore::At(low);
        if (!message)
            break;
        if (cards) {
            // Removes the first entry whose address equals the sender's. The line to the service
            // is built before Remove, while the entry still exists, and the break avoids walking
            // on through shifted positions.
            for (int32_t i = 0; i < AddressBook::Count(); ++i) {
                const auto entry = AddressBook::At(i);
                if (entry->address == message->senderAddress) {
                    SendGMChatLine(5, FormatAddressEntry(*entry));
                    AddressBook::Remove(i);
                    break;
                }
            }
        } else {
            SendGMChatLine(8, Number(message->number));
        }
        MessageStore::Remove(low);
        RefreshMessengerGumps();
    }
    // The positions named another message now.
    mailboxList->selectionStart = mailboxList->selectionEnd = -1;
    // Card deletion sends no message numbers, so the list is asked for again once after the whole
    // range.
    if (cards)
        SendGMChatLine(9, {});
}

bool CMessageListGump::OnNotify(int32_t code, int32_t, int32_t) {
    switch (code) {
        case kConfirmDelete:
        case kConfirmDeleteSeveral:
            DeleteSelected(false);
            break;
        case kConfirmDeleteCard:
        case kConfirmDeleteCards:
            DeleteSelected(true);
            break;
        default:
            break;
    }
    // Negative sizes keep the present width and height, so this just repaints and lays out again,
    // for unknown codes as well.
    Relayout(-1, -1);
    // True tells the confirmation box that it may delete itself.
    return true;
}

// Called by CMessengerGump::Draw on each draw of a visible window, so the buttons follow the
// selection without being told. An open compose window blocks New, Reply and Forward but not the
// two deletions.
void CMessageListGump::UpdateButtons() {
    const bool composing = GetMailWindows().compose != nullptr;
    const bool stored = MessageStore::At(mailboxList->selectionStart).has_value();
    Enable(buttons[kMessengerReply], !composing && stored);
    Enable(buttons[kMessengerForward], !composing && stored);
    Enable(buttons[kMessengerDelete], stored);
    Enable(buttons[kMessengerDeleteCard], stored);
    Enable(buttons[kMessengerNew], !composing);
}
