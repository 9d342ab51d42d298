/*
 * Builds the window for a new mail, a reply or a forward, and turns its contents into mail text.
 * The reply and forward indexes are looked up in the message store, and what they find decides the
 * title, the fields, the quoted text and the buttons; if neither finds a message, the mail is new.
 * The recipient is kept as an address book index and looked up afresh for each use.
 */
#include "app/settings/game_state.h"
#include "app/text/wide_text.h"
#include "chat/messenger/address_book.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_window_gumps.h"
#include "chat/messenger/mail_windows.h"
#include "chat/messenger/message_store.h"
#include "gump/controls/button_gump.h"
#include "gump/html/html_gump.h"

namespace {

constexpr uint32_t kToFieldFlags = 823;
constexpr uint32_t kSubjectFlags = 309;
constexpr uint32_t kPlainBodyFlags = 64;
constexpr int32_t kFieldTextColour = 1;

}  // namespace

CComposeMessageGump::CComposeMessageGump(CGump* owner, int32_t px, int32_t py, int32_t w, int32_t h,
                                         int32_t recipientIndex, int32_t reply, int32_t forward) {
    debugName = "compose message gump";
    recipient = recipientIndex;

    const auto replied = MessageStore::At(reply);
    const auto forwarded = MessageStore::At(forward);
    // If both indexes find a message, the reply wins.
    const auto quoted = replied ? replied : forwarded;
    if (replied) {
        // The sender's entry replaces the index passed in only when address and name both match;
        // otherwise that index stays.
        for (int32_t i = 0; i < AddressBook::Count(); ++i) {
            const auto entry = AddressBook::At(i);
            if (entry->address == replied->senderAddress && entry->name == replied->senderName) {
                recipient = i;
                break;
            }
        }
    }
    title = replied ? u"Reply To Message" : (forwarded ? u"Forward Message" : u"Send Message");
    showTo = showFrom = showSubject = true;
    // A reply gets no field for picking a recipient, as it goes to the sender found above.
    if (!replied)
        toField = new CHtmlGump(this, kPickRecipient, kToFieldFlags, 0, true);
    ShowRecipient();

    subjectField = new CHtmlGump(this, 0, kSubjectFlags, 0, true);
    subjectField->SetText(replied     ? u"Re: " + replied->subject
                          : forwarded ? u"Fwd: " + forwarded->subject
                                      : std::u16string(kSubjectPlaceholder),
                          kFieldTextColour);
    const bool plain = !quoted || quoted->recipientName.empty();
    bodyField = new CHtmlGump(this, 0, plain ? kPlainBodyFlags : 0, 0, true);
    // The quoted message sits in a <BQ> part behind the placeholder, apart from the text to be
    // typed.
    bodyField->SetText(
        quoted ? std::u16string(u"[Enter message body here.]\n\n<BQ>") + quoted->body + u"\n</BQ>"
               : std::u16string(kBodyPlaceholder),
        kFieldTextColour);

    AddButton(kMessengerMinimize, 0);
    AddButton(kMessengerClose, 0);
    AddButton(kMessengerResize, 0);
    // Only a reply can leave the quote out; a forward has no check box, so its includeQuote stays
    // true.
    if (replied) {
        AddButton(kMessengerCheckBox, 1);
        checkBoxLabel = u"Include Original Message";
        AddButton(kMessengerWriteTo, 4);
    } else {
        AddButton(kMessengerWriteTo, 1);
    }
    AddButton(kMessengerCancel, 5);
    includeQuote = quoted.has_value();
    if (buttons[kMessengerCheckBox] && includeQuote)
        buttons[kMessengerCheckBox]->currentFrame = 1;
    minWidth = 450;
    minHeight = 300;
    Open(px, py, w, h, owner);

    if (quoted) {
        // The store goes by index, but the link is told the message's own number: for number 42
        // the line is "42 1". The windows are refreshed last, when the new read state is in place.
        const int32_t index = replied ? reply : forward;
        MessageStore::SetReadState(index, 1);
        SendGMChatLine(14, AsciiToWide(std::to_string(quoted->number)) + u" 1");
        RefreshMessengerGumps();
    }
}

void CComposeMessageGump::OnTab() {
    bodyField->StartEditing();
}

bool CComposeMessageGump::CanSend() const {
    // A body that still equals the placeholder counts as unwritten and holds the mail back.
    return AddressBook::At(recipient).has_value() && bodyField->EditText() != kBodyPlaceholder;
}

std::u16string CComposeMessageGump::MailText() const {
    // Used without a test, so the recipient must exist; CanSend checks for that.
    const auto entry = AddressBook::At(recipient);
    std::u16string mail = WriteMail(entry->address, entry->name, entry->status);
    if (includeQuote && bodyField->document) {
        const auto& runs = bodyField->document->runs;
        // Starts at 1 to pass over the first run; a body with two runs therefore adds one <BQ>
        // part.
        for (size_t i = 1; i < runs.size(); ++i)
            mail += u"<BQ>" + runs[i].text + u"\n</BQ>";
    }
    return mail;
}

void CComposeMessageGump::OnButton(int32_t id) {
    if (id == kMessengerCheckBox) {
        includeQuote = !includeQuote;
        // The same bit is kept in the field and in its document, and both are flipped along with
        // includeQuote so that what is shown matches what MailText adds.
        bodyField->flags ^= kHtmlFirstRunOnly;
        if (bodyField->document)
            bodyField->document->mode ^= kHtmlFirstRunOnly;
        bodyField->Redraw();
        Relayout(-1, -1);
    } else {
        CMailEditorGump::OnButton(id);
    }
}
