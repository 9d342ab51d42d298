#include "chat/gm_chat_link.h"

// No GM chat link exists yet.
void PollGmChatLink() {}
void CreateGmChatLink() {}
void DestroyGmChatLink() {}
// Without a link a line or a mail has nowhere to go.
void SendGMChatLine(int32_t, std::u16string_view) {}
void SendMessengerMail(const MessengerMail&) {}

#include "chat/help_queue.h"

// No help-queue call packet is read yet.
uint32_t HelpQueueCustomerSerial = 0;
// With no help call shown there is no command to offer.
void ShowCallPageMenu() {}

#include "chat/help_index.h"
#include "chat/help_request.h"

// No help index or help packets yet: there is no topic to open.
void HelpIndex::Init() {}
void HelpIndex::Navigate(int32_t, bool) {}
void HandleHelpTopicSubcommand(std::span<const uint8_t>) {}
void SendHelpRequest() {}

#include <algorithm>

#include "chat/chat_gump.h"
#include "chat/context_help_gump.h"
#include "chat/text_popup_gump.h"

// The chat window has no text pane yet: its whole size is frame.
int32_t CChatGump::GetMinWidth() const {
    return std::max(width, 34);
}
int32_t CChatGump::GetMinHeight() const {
    return std::max(height, 90);
}
// Nor any list popup to forget.
void CChatGump::OnListPopupClosed(CGump*) {}

// No popup text or context help exists yet.
// The text popup shows its text in nothing yet; it is only the one popup while it lives, and
// every client language has object help.
namespace {
CGump* g_textPopup = nullptr;
}  // namespace
CGump* GetTextPopupGump() {
    return g_textPopup;
}
CTextPopupGump::CTextPopupGump(int32_t px, int32_t py, int32_t w, int32_t h,
                               std::u16string_view value)
    : CGump(px, py, nullptr, nullptr, 1, w, h), text(value) {
    debugName = "text popup gump";
    g_textPopup = this;
}
CTextPopupGump::~CTextPopupGump() {
    if (g_textPopup == this) {
        g_textPopup = nullptr;
    }
}
void CheckClientLanguage() {}
CGump* GetContextHelpGump() {
    return nullptr;
}
void OpenContextHelpGump() {}
void CContextHelpGump::HandleLink(std::u16string_view) {}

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

#include <array>

#include "net/transport/packet_codec.h"
#include "world/objects/world_packets.h"

// The chat window's requests are not built yet: the open request goes out from here.
void SendOpenChatRequest(std::u16string_view name) {
    std::array<uint8_t, 64> buffer{};
    PacketWriter w = PacketBegin(buffer, 0xB5);
    PacketWriteUnicode(w, name.substr(0, 31));
    SendWorldPacket(w);
}
