/*
 * Runs two windows over the address list: the address book, which writes to, deletes and describes
 * entries, and the picker, which hands a chosen index to the window that opened it. Both sit in
 * slots of the shared mail window state, where a new window replaces the old. Deleting and
 * describing take two steps: OnButton opens a child dialog with a code, and OnNotify makes the
 * change when that code comes back and reports it over the chat link.
 */
#include "chat/messenger/address_book.h"
#include "chat/messenger/address_list_gump.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_window_gumps.h"
#include "chat/messenger/messenger_dialogs.h"
#include "gump/controls/button_gump.h"

namespace {

constexpr int32_t kConfirmDeleteCard = 9;
constexpr int32_t kEditDescription = 11;

void Enable(CButtonGump* button, bool on) {
    if (button)
        button->disabled = on ? 0 : 1;
}

// The position is relative to the owner and is turned into screen coordinates, because the window
// is opened without a parent. With no owner it is used as it stands.
void LinkTopLevelNear(CMessengerGump* window, CGump* owner, int32_t px, int32_t py, int32_t w,
                      int32_t h) {
    int32_t sx = px, sy = py;
    if (owner)
        owner->LocalToScreen(sx, sy);
    window->Open(sx, sy, w, h);
}

}  // namespace

CAddressBookGump::CAddressBookGump(CGump* owner, int32_t px, int32_t py, int32_t w, int32_t h)
    : CMessengerGump(0) {
    debugName = "address book gump";
    MailWindowState& state = GetMailWindows();
    // The old window's destructor clears the slot, so it has to run before this window is stored
    // there; the other order would leave the slot null.
    delete state.addressBook;
    state.addressBook = this;
    title = u"Addresses";
    addressList = new CAddressListGump(this);
    AddButton(kMessengerClose, 0);
    AddButton(kMessengerResize, 0);
    AddButton(kMessengerWriteTo, 1);
    AddButton(kMessengerDeleteCard, 2);
    AddButton(kMessengerEditDescription, 5);
    minWidth = 400;
    minHeight = 400;
    Open(px, py, w, h, owner);
}

CAddressBookGump::~CAddressBookGump() {
    GetMailWindows().addressBook = nullptr;
}

void CAddressBookGump::OnButton(int32_t id) {
    // With nothing selected the index is -1 and the lookup gives no entry, so the three actions
    // below do nothing.
    const auto entry = AddressBook::At(addressList->selected);
    switch (id) {
        case kMessengerWriteTo:
            if (entry)
                new CComposeMessageGump(this, 5, 5, width, height, addressList->selected, -1, -1);
            break;
        case kMessengerDeleteCard:
            // Half the dialog's size is taken from the window's middle: in a window 400 wide, x is
            // 200 - 130 = 70, which leaves 70 on either side.
            if (entry)
                new CMessengerListPickerGump(
                    this, width / 2 - 130, height / 2 - 95, 260, 190, kConfirmDeleteCard,
                    u"This will permanently delete the greeting card you gave " +
                        AddressDisplayName(*entry) + u". Are you sure you want to do this?",
                    false);
            break;
        case kMessengerEditDescription:
            if (entry)
                new CEditDescriptionGump(this, width / 2 - 125, height / 2 - 75, 250, 150,
                                         kEditDescription, entry->name, entry->status);
            break;
        default:
            break;
    }
}

bool CAddressBookGump::OnNotify(int32_t code, int32_t, int32_t) {
    const int32_t index = addressList->selected;
    // Looked up again, since the list can change while the dialog is open.
    const auto entry = AddressBook::At(index);
    if (code == kConfirmDeleteCard && entry) {
        SendGMChatLine(5, FormatAddressEntry(*entry));
        AddressBook::Remove(index);
        // After the removal the same index would name the entry that followed, so the selection is
        // dropped.
        addressList->selected = -1;
        SendGMChatLine(9, {});
    } else if (code == kEditDescription && entry) {
        // The new text is read from the editor itself, which must therefore still be linked as a
        // child when it notifies.
        for (CGump* child = firstChild; child; child = child->nextSibling) {
            if (auto* editor = dynamic_cast<CEditDescriptionGump*>(child)) {
                AddressBook::SetStatus(index, editor->editedText);
                break;
            }
        }
        // The earlier copy still holds the old status, so the entry is fetched again for the line
        // to the link.
        const auto changed = AddressBook::At(index);
        SendGMChatLine(3, u"<" + MessengerOwnAddress() + u"> " + FormatAddressEntry(*changed));
    }
    Relayout(-1, -1);
    return true;
}

void CAddressBookGump::UpdateButtons() {
    const auto entry = AddressBook::At(addressList->selected);
    // Writing also needs the compose slot to be free; deleting and describing are for offline
    // entries only.
    Enable(buttons[kMessengerWriteTo], entry && GetMailWindows().compose == nullptr);
    Enable(buttons[kMessengerDeleteCard], entry && !entry->online);
    Enable(buttons[kMessengerEditDescription], entry && !entry->online);
}

CRecipientPickerGump::CRecipientPickerGump(CGump* ownerWindow, int32_t px, int32_t py, int32_t w,
                                           int32_t h)
    : CMessengerGump(0), owner(ownerWindow) {
    debugName = "recipient picker gump";
    MailWindowState& state = GetMailWindows();
    delete state.picker;
    state.picker = this;
    title = u"Addresses";
    addressList = new CAddressListGump(this);
    AddButton(kMessengerClose, 0);
    AddButton(kMessengerResize, 0);
    AddButton(kMessengerOk, 1);
    AddButton(kMessengerCancel, 5);
    minWidth = 400;
    minHeight = 200;
    LinkTopLevelNear(this, ownerWindow, px, py, w, h);
}

CRecipientPickerGump::~CRecipientPickerGump() {
    GetMailWindows().picker = nullptr;
}

void CRecipientPickerGump::OnButton(int32_t id) {
    if (id == kMessengerOk) {
        if (owner && AddressBook::At(addressList->selected))
            owner->OnNotify(kPickRecipient, 0, addressList->selected);
        // The owner has been told by now, and no member may be touched after this.
        delete this;
    } else if (id == kMessengerCancel) {
        delete this;
    }
}
