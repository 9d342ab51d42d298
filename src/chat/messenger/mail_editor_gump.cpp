/*
 * Runs the one writing window, from picking a recipient to queueing the mail or discarding it. The
 * recipient button opens a picker whose answer arrives in OnNotify; ShowRecipient then sets the To
 * text and the From value that WriteMail puts in the header. Derived windows supply CanSend and
 * MailText. Sending and a confirmed discard both end in delete this, so nothing may touch the
 * window after either.
 */
#include "app/settings/game_state.h"
#include "app/text/wide_text.h"
#include "chat/messenger/address_book.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_window_gumps.h"
#include "chat/messenger/messenger_dialogs.h"
#include "gump/controls/button_gump.h"
#include "gump/html/html_gump.h"

namespace {

constexpr int32_t kConfirmDiscard = 4;
constexpr int32_t kFieldTextColour = 1;

void RelayoutIfOpen(CMessengerGump* window) {
    if (window)
        window->Relayout(-1, -1);
}

}  // namespace

CMailEditorGump::CMailEditorGump() : CMessengerGump(0) {
    MailWindowState& state = GetMailWindows();
    // The old window's destructor empties the slot and deletes an open picker, so the new window
    // registers only afterwards.
    delete state.compose;
    state.compose = this;
    // Their buttons follow whether a writing window is open.
    RelayoutIfOpen(state.messageList);
    RelayoutIfOpen(state.reader);
    RelayoutIfOpen(state.addressBook);
    RelayoutIfOpen(state.picker);
}

CMailEditorGump::~CMailEditorGump() {
    MailWindowState& state = GetMailWindows();
    if (state.compose == this)
        state.compose = nullptr;
    // The picker can hold this window as its owner, so it must not outlive it.
    delete state.picker;
}

void CMailEditorGump::ShowRecipient() {
    const auto entry = AddressBook::At(recipient);
    const std::u16string to = entry ? AddressDisplayName(*entry) : kPickRecipientText;
    fromValue = entry && entry->online ? AsciiToWide(g_AccountName) : MessengerSenderName(false);
    if (toField)
        toField->SetText(to, kFieldTextColour);
    else
        toValue = Field(to);
}

// Address 12, name Bo, status on and subject Hi give To: <12> "Bo" (on), the From line, Subject:
// Hi, an empty line and the body. An untouched placeholder leaves the Subject line in place but
// empty.
std::u16string CMailEditorGump::WriteMail(std::u16string_view address, std::u16string_view name,
                                          std::u16string_view status) const {
    std::u16string mail = u"To: <";
    mail += address;
    mail += u"> \"";
    mail += name;
    mail += u"\" (";
    mail += status;
    mail += u")\r\nFrom: <" + MessengerOwnAddress() + u"> \"" + fromValue + u"\"\r\nSubject: ";
    const std::u16string_view subject = subjectField->EditText();
    if (subject != kSubjectPlaceholder)
        mail += subject;
    mail += u"\r\n\r\n";
    mail += bodyField->EditText();
    return mail;
}

void CMailEditorGump::OnButton(int32_t id) {
    if (id == kPickRecipient) {
        // Centred at half the size: a 400 by 300 window gets a 200 by 150 picker at 100, 75.
        new CRecipientPickerGump(this, width / 4, height / 4, width / 2, height / 2);
    } else if (id == kMessengerWriteTo) {
        if (CanSend()) {
            // The text is built from the window's own fields, so it has to be queued before the
            // window goes.
            SendGMChatLine(7, MailText());
            delete this;
        }
    } else if (id == kMessengerCancel) {
        new CMessengerListPickerGump(
            this, width / 2 - 130, height / 2 - 95, 260, 190, kConfirmDiscard,
            u"You have not sent this message. Are you sure you want to discard it?", false);
    }
}

bool CMailEditorGump::OnNotify(int32_t code, int32_t, int32_t index) {
    if (code == kPickRecipient) {
        recipient = index;
        ShowRecipient();
        Relayout(-1, -1);
        return true;
    }
    if (code == kConfirmDiscard) {
        delete this;
        return false;
    }
    return true;
}

void CMailEditorGump::UpdateButtons() {
    if (CButtonGump* send = buttons[kMessengerWriteTo])
        send->disabled = CanSend() ? 0 : 1;
}

void CMailEditorGump::OnLButtonDown(int32_t px, int32_t py) {
    CMessengerGump::OnLButtonDown(px, py);
    // Raised after the base handler has run, so that the picker ends up in front.
    if (CRecipientPickerGump* picker = GetMailWindows().picker)
        picker->BringToFront(false);
}
