// The GM chat and messenger link as the network poll sees it.
#pragma once

#include <cstdint>
#include <string_view>

// Makes the one link object (not yet connected), and deletes it.
void CreateGmChatLink();
void DestroyGmChatLink();
// One poll pass of the link's socket, when the link exists.
void PollGmChatLink();
// Queues a line of the command type on the messenger connection.
void SendGMChatLine(int32_t type, std::u16string_view text);

// A mail on the messenger link: To, From and Subject lines, an empty line and the body, under
// the window title; nothing while the link is down.
struct MessengerMail {
    std::u16string_view toAddress;
    std::u16string_view toName;
    std::u16string_view subject;
    std::u16string_view body;
    std::u16string_view title;
    std::u16string_view fromAddress;
};
void SendMessengerMail(const MessengerMail& mail);
