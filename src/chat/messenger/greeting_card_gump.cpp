/*
 * Builds a mail form from a MessengerMail, with the recipient either fixed by the card or picked
 * from the address book. The constructor fills the fields, CanSend decides whether the form is
 * ready, and MailText composes the mail from the picked entry or from the card's own address.
 * OpenGreetingCard shows such a form over the open message list, at its size.
 */
#include "app/settings/game_state.h"
#include "app/text/wide_text.h"
#include "chat/messenger/address_book.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_window_gumps.h"
#include "chat/messenger/mail_windows.h"
#include "gump/html/html_gump.h"

namespace {

constexpr uint32_t kToFieldFlags = 823;
constexpr uint32_t kSubjectFlags = 309;
// The fixed flags add the bit of value 2 to the editable ones: 309 becomes 311, and 0 becomes 2
// for the body.
constexpr uint32_t kFixedSubjectFlags = 311;
constexpr uint32_t kBodyFlags = 0;
constexpr uint32_t kFixedBodyFlags = 2;
constexpr int32_t kFieldTextColour = 1;

// A field holding the given text, or its placeholder when none is given; a given text stays
// when the field is first clicked.
void FillField(CHtmlGump* field, std::u16string_view text, std::u16string_view placeholder) {
    field->SetText(text.empty() ? placeholder : text, kFieldTextColour);
    field->placeholder = text.empty() ? 1 : 0;
}

}  // namespace

CGreetingCardGump::CGreetingCardGump(CGump* owner, int32_t px, int32_t py, int32_t w, int32_t h,
                                     const MessengerMail& card)
    : chooseRecipient(card.chooseRecipient),
      address(Field(card.toAddress)),
      name(Field(card.toName)) {
    debugName = "greeting card gump";
    title = card.title.empty() ? std::u16string(u"Send Message") : Field(card.title);
    showTo = showFrom = showSubject = true;
    if (chooseRecipient) {
        toField = new CHtmlGump(this, kPickRecipient, kToFieldFlags, 0, true);
        toField->SetText(kPickRecipientText, kFieldTextColour);
    } else {
        toValue = name;
    }
    fromValue = card.useAccountName ? AsciiToWide(g_AccountName) : MessengerSenderName(false);
    subjectField =
        new CHtmlGump(this, 0, card.subjectEditable ? kSubjectFlags : kFixedSubjectFlags, 0, true);
    FillField(subjectField, card.subject, kSubjectPlaceholder);
    bodyField = new CHtmlGump(this, 0, card.bodyEditable ? kBodyFlags : kFixedBodyFlags, 0, true);
    FillField(bodyField, card.body, kCardBodyPlaceholder);

    AddButton(kMessengerMinimize, 0);
    AddButton(kMessengerClose, 0);
    AddButton(kMessengerResize, 0);
    AddButton(kMessengerWriteTo, 1);
    AddButton(kMessengerCancel, 5);
    minWidth = 450;
    minHeight = 300;
    // Open comes last, once the fields, buttons and minimum size are set.
    Open(px, py, w, h, owner);
}

void CGreetingCardGump::OnTab() {
    // A fixed body keeps its text (or its placeholder, which is never sent).
    if (!(bodyField->flags & kHtmlReadOnly))
        bodyField->StartEditing();
}

// A fixed recipient always counts as addressed. The body is compared by its text, so typing
// exactly a placeholder also blocks sending, while the subject is not checked.
bool CGreetingCardGump::CanSend() const {
    const bool addressed = AddressBook::At(recipient).has_value() || !chooseRecipient;
    const std::u16string_view body = bodyField->EditText();
    return addressed && body != kCardBodyPlaceholder && body != kBodyPlaceholder;
}

std::u16string CGreetingCardGump::MailText() const {
    // A card that asks for a recipient also reaches the fallback when nothing is picked, so
    // CanSend must be checked first.
    if (const auto entry = AddressBook::At(recipient))
        return WriteMail(entry->address, entry->name, entry->status);
    return WriteMail(address, name, u"dummy");
}

void OpenGreetingCard(const MessengerMail& mail) {
    // The card belongs to the message list; without one open there is nowhere to show it.
    CMessageListGump* list = GetMailWindows().messageList;
    // The pointer is not kept here; the constructor passes the list to Open as the card's owner.
    if (list)
        new CGreetingCardGump(list, 0, 0, list->width, list->height, mail);
}
