#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_windows.h"

// No greeting card window is drawn yet: a mail with a card flag is not sent.
void OpenGreetingCard(const MessengerMail&) {}

#include "chat/bulletin_board_gump.h"
#include "world/objects/item.h"

// No board lists or message texts are drawn yet: a board holds its lines as children.
CBBLineGump::CBBLineGump(CGump* board, CItem* message) {
    debugName = "bulletin board line gump";
    owner = message;
    ownerSerial = message ? message->serial : 0;
    if (message) {
        message->gump = this;
    }
    Link(board);
}
CBulletinBoardGump::CBulletinBoardGump(CItem* board, std::u16string boardName)
    : name(std::move(boardName)) {
    debugName = "bulletin board gump";
    owner = board;
    ownerSerial = board ? board->serial : 0;
}
void CBulletinBoardGump::RemoveLine(CGump* line) {
    if (line && line->parent == this) {
        delete line;
    }
}
void CBulletinBoardGump::AddLine(CItem* message, CItem* parentMessage, std::u16string poster,
                                 std::u16string subject, std::u16string time) {
    auto* line = new CBBLineGump(this, message);
    line->parentSerial = parentMessage ? parentMessage->serial : 0;
    line->poster = std::move(poster);
    line->subject = std::move(subject);
    line->time = std::move(time);
}
CBBMsgGump::CBBMsgGump(CItem* message, uint32_t request, std::u16string who, std::u16string what,
                       std::u16string when, CGump*)
    : requestSerial(request),
      poster(std::move(who)),
      subject(std::move(what)),
      time(std::move(when)) {
    debugName = "bulletin message gump";
    owner = message;
}
void CBBMsgGump::AddBodyLine(std::u16string line) {
    body.push_back(std::move(line));
}
void CBBMsgGump::DrawLines() {}
PendingBoardRequest& GetPendingBoardRequest() {
    static PendingBoardRequest request;
    return request;
}
