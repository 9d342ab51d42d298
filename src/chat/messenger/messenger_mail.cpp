// The mail text of the messenger link and the sender's name and address in it.
#include "app/settings/game_state.h"
#include "app/text/wide_text.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_windows.h"

// The account number and the mail domain joined by an at sign; it stands in as sender when a mail
// carries no from address.
std::u16string MessengerOwnAddress() {
    std::u16string address = AsciiToWide(std::to_string(GetMessengerAccountNumber()));
    address += u'@';
    address += AsciiToWide(g_MessengerMailDomain);
    return address;
}

std::u16string MessengerSenderName(bool useAccountName) {
    if (useAccountName)
        return AsciiToWide(g_AccountName);
    std::u16string name = AsciiToWide(g_CharacterName);
    name += u" of ";
    name += g_ShardName.empty() ? std::u16string(u"Nowhere") : AsciiToWide(g_ShardName);
    return name;
}

std::u16string BuildMessengerMailText(const MessengerMail& mail) {
    const std::u16string from =
        mail.fromAddress.empty() ? MessengerOwnAddress() : std::u16string(mail.fromAddress);
    std::u16string text;
    // The fixed labels take 45 of the 96 spare units, leaving 51 for the sender's name; a longer
    // name only makes the string grow.
    text.reserve(mail.toAddress.size() + mail.toName.size() + from.size() + mail.subject.size() +
                 mail.body.size() + 96);
    text += u"To: <";
    text += mail.toAddress;
    text += u"> \"";
    text += mail.toName;
    text += u"\" (dummy)\r\nFrom: <";
    text += from;
    text += u"> \"";
    text += MessengerSenderName(mail.useAccountName);
    text += u"\"\r\nSubject: ";
    text += mail.subject;
    // The blank line ends the headers, and everything after it is body.
    text += u"\r\n\r\n";
    text += mail.body;
    return text;
}

void SendMessengerMail(const MessengerMail& mail) {
    // Any one of these flags diverts the whole mail to the greeting card call, and nothing is sent
    // on the link from here.
    if (mail.chooseRecipient || mail.subjectEditable || mail.bodyEditable) {
        OpenGreetingCard(mail);
        return;
    }
    SendGMChatLine(7, BuildMessengerMailText(mail));
}
