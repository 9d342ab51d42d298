/*
 * Shows one stored message and carries out its reply, forward and delete buttons. The window keeps
 * the message's number rather than its index, and looks the index up again on each button or
 * confirmation, because the store can change while it is open. Deleting takes two steps: OnButton
 * opens a picker with a confirmation code, and OnNotify acts on that code and closes the window.
 * The shared mail window state holds the single reader and the request for a body that has not
 * arrived.
 */
#include "app/settings/game_state.h"
#include "app/text/wide_text.h"
#include "chat/messenger/address_book.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_window_gumps.h"
#include "chat/messenger/mail_windows.h"
#include "chat/messenger/message_store.h"
#include "chat/messenger/messenger_dialogs.h"
#include "gump/controls/button_gump.h"
#include "gump/html/html_gump.h"

namespace {

// Same values as the delete and delete card button kinds; OnNotify tells the two confirmations
// apart by them.
constexpr int32_t kConfirmDelete = 8;
constexpr int32_t kConfirmDeleteCard = 9;

std::u16string Number(int32_t number) {
    return AsciiToWide(std::to_string(number));
}

}  // namespace

CReadMessageGump::CReadMessageGump(CGump* owner, int32_t px, int32_t py, int32_t w, int32_t h,
                                   int32_t messageIndex)
    : CMessengerGump(0) {
    debugName = "read message gump";
    MailWindowState& state = GetMailWindows();
    // At most one reader exists. The old one goes before this one is registered, so its destructor
    // clears the old pointer and not the new one.
    delete state.reader;
    state.reader = this;
    state.bodyRequestedByReader = false;
    const auto message = MessageStore::At(messageIndex);
    title = u"Read Message";
    showTo = showFrom = showDate = showSubject = true;
    if (message) {
        messageNumber = message->number;
        toValue =
            message->recipientName.empty() ? AsciiToWide(g_AccountName) : message->recipientName;
        fromValue = message->senderName;
        dateValue = message->dateText;
        subjectValue = message->subject;
    }
    // The third argument depends on whether the message names a recipient: 66 if it does, 2 if it
    // doesn't or there is no message.
    bodyField =
        new CHtmlGump(this, 0, message && !message->recipientName.empty() ? 66 : 2, 0, true);
    bodyField->SetText(message ? message->body : std::u16string(), 1);
    AddButton(kMessengerMinimize, 0);
    AddButton(kMessengerClose, 0);
    AddButton(kMessengerResize, 0);
    AddButton(kMessengerReply, 1);
    AddButton(kMessengerForward, 3);
    AddButton(kMessengerDelete, 4);
    AddButton(kMessengerDeleteCard, 5);
    minWidth = 450;
    minHeight = 300;
    Open(px, py, w, h, owner);
    // The message is marked read locally and reported on the link before the refresh, so the other
    // messenger windows redraw with the new state.
    if (message) {
        MessageStore::SetReadState(messageIndex, 1);
        SendGMChatLine(14, Number(message->number) + u" 1");
        RefreshMessengerGumps();
    }
}

CReadMessageGump::~CReadMessageGump() {
    MailWindowState& state = GetMailWindows();
    // Clears the shared pointer only while it still names this window, so a successor's
    // registration would survive.
    if (state.reader == this)
        state.reader = nullptr;
}

int32_t CReadMessageGump::MessageIndex() const {
    return MessageStore::FindNumber(messageNumber);
}

void CReadMessageGump::OnButton(int32_t id) {
    const int32_t index = MessageIndex();
    const auto message = MessageStore::At(index);
    if (!message) {
        // Its message was deleted or the list refilled without it.
        delete this;
        return;
    }
    MailWindowState& state = GetMailWindows();
    switch (id) {
        case kMessengerReply:
        case kMessengerForward:
            // A fetched body opens the compose window at once, with the index in either the reply
            // or the forward argument and -1 in the other. Otherwise the body is requested by
            // number, and pendingAction records which button was pressed.
            if (message->bodyFetched) {
                new CComposeMessageGump(this, 5, 5, width, height, -1,
                                        id == kMessengerReply ? index : -1,
                                        id == kMessengerForward ? index : -1);
            } else {
                state.bodyRequestedByReader = true;
                state.bodyRequestedByList = false;
                state.pendingAction = id;
                SendGMChatLine(6, Number(message->number));
            }
            break;
        case kMessengerDelete:
            // Half of 260 and of 190 is subtracted to centre the picker: in a 450 x 300 window it
            // sits at 95, 55.
            new CMessengerListPickerGump(this, width / 2 - 130, height / 2 - 95, 260, 190,
                                         kConfirmDelete,
                                         u"Are you sure you want to delete this message?", false);
            break;
        case kMessengerDeleteCard:
            new CMessengerListPickerGump(
                this, width / 2 - 130, height / 2 - 95, 260, 190, kConfirmDeleteCard,
                u"This will permanently delete the greeting card you gave " + message->senderName +
                    u". Are you sure you want to do this?",
                false);
            break;
        default:
            break;
    }
}

// Any other code, or a message that is already gone, deletes nothing but still closes the window.
bool CReadMessageGump::OnNotify(int32_t code, int32_t, int32_t) {
    const int32_t index = MessageIndex();
    const auto message = MessageStore::At(index);
    if (message && code == kConfirmDelete) {
        // The number goes out before the local removal, after which the index may name another
        // message.
        SendGMChatLine(8, Number(message->number));
        MessageStore::Remove(index);
    } else if (message && code == kConfirmDeleteCard) {
        // Only the first address book entry matching the sender's address is reported and removed;
        // the break also keeps the loop off indices shifted by the removal.
        for (int32_t i = 0; i < AddressBook::Count(); ++i) {
            const auto entry = AddressBook::At(i);
            if (entry->address == message->senderAddress) {
                SendGMChatLine(5, FormatAddressEntry(*entry));
                AddressBook::Remove(i);
                break;
            }
        }
        MessageStore::Remove(index);
        SendGMChatLine(9, {});
    }
    // No member may be touched after this; the refresh is a free function and runs with the reader
    // already unregistered.
    delete this;
    RefreshMessengerGumps();
    return false;
}

void CReadMessageGump::UpdateButtons() {
    // Reply and forward stay disabled while a compose window is open.
    const bool composing = GetMailWindows().compose != nullptr;
    for (int32_t kind : {kMessengerReply, kMessengerForward})
        if (CButtonGump* button = buttons[static_cast<size_t>(kind)])
            button->disabled = composing ? 1 : 0;
}
