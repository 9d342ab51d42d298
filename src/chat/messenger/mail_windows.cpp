// The mail windows' module state and what the link and the tables reach them by.
#include "chat/messenger/mail_windows.h"

#include "chat/messenger/address_list_gump.h"
#include "chat/messenger/mail_window_gumps.h"
#include "chat/messenger/mailbox_list_gump.h"
#include "chat/messenger/message_store.h"
#include "gump/core/gump_system.h"
#include "windows/character/paperdoll/paperdoll_gump.h"

// Created on the first call and shared by all the mail windows. The pointers are plain, so a
// window's destructor has to clear its own slot, as the writing window's does.
MailWindowState& GetMailWindows() {
    static MailWindowState state;
    return state;
}

bool IsMessageListOpen() {
    return GetMailWindows().messageList != nullptr;
}

// Does nothing once the message list is closed. A reply or forward opens over the window that
// asked for the body, with the list taking precedence if both flags are set; a read opens only
// when the list asked.
void OpenPendingMessageWindow(int32_t index) {
    MailWindowState& state = GetMailWindows();
    CMessageListGump* list = state.messageList;
    if (!list)
        return;
    if (state.pendingAction == kMessengerReply || state.pendingAction == kMessengerForward) {
        CGump* owner = state.bodyRequestedByList     ? static_cast<CGump*>(list)
                       : state.bodyRequestedByReader ? state.reader
                                                     : nullptr;
        if (!owner)
            return;
        const bool reply = state.pendingAction == kMessengerReply;
        // The index goes into one of two slots and the other gets -1: a reply to message 12 passes
        // 12, -1 and a forward passes -1, 12.
        new CComposeMessageGump(owner, 0, 0, owner->width, owner->height, -1, reply ? index : -1,
                                reply ? -1 : index);
    } else if (state.pendingAction == kReadMessageButton && state.bodyRequestedByList) {
        new CReadMessageGump(list, 0, 0, list->width, list->height, index);
    }
}

// Only top-level gumps are searched for paperdolls.
void RefreshMessengerGumps() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
        if (g->IsPaperdollGump())
            static_cast<CPaperdollGump*>(g)->MarkDirty();
    MailWindowState& state = GetMailWindows();
    // A read window whose message went (deleted, or not in a new list) closes.
    if (state.reader && MessageStore::FindNumber(state.reader->messageNumber) < 0)
        delete state.reader;
    // The pointers are read after the check above, so a reader deleted there is not taken from an
    // older copy. The casts give the list one element type.
    for (CMessengerGump* window : {static_cast<CMessengerGump*>(state.messageList),
                                   static_cast<CMessengerGump*>(state.reader), state.compose})
        if (window)
            window->Relayout(-1, -1);
}

void RedrawMailboxList() {
    if (CMessageListGump* list = GetMailWindows().messageList)
        if (list->mailboxList)
            list->mailboxList->Redraw();
}

// Either window may be closed, or open without an address list, so both pointers are tested.
void RedrawAddressLists() {
    MailWindowState& state = GetMailWindows();
    for (CMessengerGump* window : {static_cast<CMessengerGump*>(state.addressBook),
                                   static_cast<CMessengerGump*>(state.picker)})
        if (window && window->addressList)
            window->addressList->Redraw();
}
