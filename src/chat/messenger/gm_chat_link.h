// The messenger link as the rest of the client sees it: the one link object's life, its poll,
// the lines the windows queue on it, the mail text, and the link's module state. The link is
// kept dormant: connecting reports success and opens nothing, and the account number that
// would allow a reconnect stays -1, so in the running game nothing is ever sent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CGMSSock;

// Makes the one link object (not connected), and deletes it.
void CreateGmChatLink();
void DestroyGmChatLink();
// The link object, or null.
CGMSSock* GetGmChatLink();
// One poll pass of the link's socket (a reconnect attempt while it holds none).
void PollGmChatLink();
// Logout and a refused login: a fresh link, empty message store and address book, and the
// account number back to -1.
void ResetMessengerLink();

// Appends the line of a command type to `line` (see gm_chat_lines.cpp for the table).
void FormatGMChatLine(std::u16string& line, int32_t type, std::u16string_view text);
// Queues the line of the type on the link; the bytes queued, 0 without a link or when the send
// queue cannot take the whole line.
int32_t SendGMChatLine(int32_t type, std::u16string_view text);
// The same for an 8-bit text, widened unit by unit.
int32_t SendGMChatText(int32_t type, std::string_view text);
// Interprets one received line (the units before its terminator).
void HandleGMChatLine(std::u16string_view line);

// A mail on the messenger link: To, From and Subject lines, an empty line and the body. With a
// card flag set (choose recipient, subject editable, body editable) a greeting card window is
// opened under the message list instead.
struct MessengerMail {
    std::u16string_view toAddress;
    std::u16string_view toName;
    std::u16string_view subject;
    std::u16string_view body;
    std::u16string_view title;
    std::u16string_view fromAddress;
    bool chooseRecipient = false;
    bool useAccountName = false;
    bool subjectEditable = false;
    bool bodyEditable = false;
};
void SendMessengerMail(const MessengerMail& mail);
// The mail text that SendMessengerMail queues (without the card path).
std::u16string BuildMessengerMailText(const MessengerMail& mail);
// The sender's name in mail: the account name with useAccountName, else the character's name,
// " of " and the shard name ("Nowhere" without one).
std::u16string MessengerSenderName(bool useAccountName);
// "<account number>@<mail domain>".
std::u16string MessengerOwnAddress();

// Module state of the link.
enum MessengerListStates : int32_t {
    kMessengerNotAvailable = 0,
    kMessengerListRequested = 1,
    kMessengerListReceived = 2,
    kMessengerListProcessing = 3,
};
int32_t GetMessengerListState();
void SetMessengerListState(int32_t state);
int32_t GetMessengerAccountNumber();
void SetMessengerAccountNumber(int32_t number);
// Set by an incoming "/i" line, read when the GM chat window opens.
int32_t GetGMChatSessionId();
const std::u16string& GetGMChatRequesterName();
inline constexpr size_t kGMChatRequesterNameUnits = 499;

// Settings of the messenger service, empty by default (not used while the link is dormant).
extern std::string g_MessengerHost;
extern std::string g_MessengerMailDomain;
inline constexpr uint16_t kMessengerPort = 5300;
