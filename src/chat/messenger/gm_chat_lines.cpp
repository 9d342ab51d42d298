// The messenger link's module state, its outgoing line builder and the interpreter of the lines
// that arrive on it.
#include <memory>

#include "app/text/wide_text.h"
#include "chat/messenger/address_book.h"
#include "chat/messenger/gm_chat_gump.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/gms_sock.h"
#include "chat/messenger/mail_windows.h"
#include "chat/messenger/message_store.h"
#include "chat/messenger/messenger_dialogs.h"
#include "chat/messenger/web_page_gump.h"
#include "world/speech/system_message.h"

std::string g_MessengerHost;
std::string g_MessengerMailDomain;

namespace {

std::unique_ptr<CGMSSock> g_link;
int32_t g_accountNumber = -1;
int32_t g_listState = kMessengerNotAvailable;
int32_t g_sessionId = 0;
std::u16string g_requesterName;

// One outgoing line type: its prefix, and whether the caller's text follows it. Where takesText is
// false the text is silently dropped.
struct LineFormat {
    const char16_t* prefix;
    bool takesText;
};

// Types 1 to 15; any other type is an "ECHO: " line.
constexpr LineFormat kLineFormats[] = {
    {u"/g ", true}, {u"/b ", false},   {u"/a ", true},  {u"/d ", true},  {u"/v ", true},
    {u"/r ", true}, {u"/x\r\n", true}, {u"/o ", true},  {u"/s ", false}, {u"/i ", true},
    {u"/e ", true}, {u"/m ", true},    {u"/y ", false}, {u"/j ", true},  {u"/q ", true},
};

// Only the slash and the folded second unit are compared, so `second` must be given in its folded
// form and whatever follows the letter does not matter.
bool CommandIs(std::u16string_view line, char16_t second) {
    return line.size() >= 2 && line[0] == u'/' && WCharFoldCase(line[1]) == second;
}

}  // namespace

void CreateGmChatLink() {
    g_link = std::make_unique<CGMSSock>();
}
void DestroyGmChatLink() {
    g_link.reset();
}
CGMSSock* GetGmChatLink() {
    return g_link.get();
}
// Without a link object the reconnect path is still tried, since GMChatReconnect can create the
// missing link itself.
void PollGmChatLink() {
    if (g_link)
        g_link->Poll();
    else
        GMChatReconnect();
}
// The old link object is deleted here, so this must not run from inside HandleGMChatLine: its
// caller SplitLines still works on that object's buffers.
void ResetMessengerLink() {
    DestroyGmChatLink();
    MessageStore::Clear();
    AddressBook::Clear();
    CreateGmChatLink();
    g_accountNumber = -1;
}

int32_t GetMessengerListState() {
    return g_listState;
}
void SetMessengerListState(int32_t state) {
    g_listState = state;
}
int32_t GetMessengerAccountNumber() {
    return g_accountNumber;
}
void SetMessengerAccountNumber(int32_t number) {
    g_accountNumber = number;
}
int32_t GetGMChatSessionId() {
    return g_sessionId;
}
const std::u16string& GetGMChatRequesterName() {
    return g_requesterName;
}

// Appends without clearing `line`. Type 3 with "x" gives "/a x" and a line end, type 9 gives "/s "
// whatever the text, and type 0 or 16 gives "ECHO: x".
void FormatGMChatLine(std::u16string& line, int32_t type, std::u16string_view text) {
    if (type >= 1 && type <= 15) {
        const LineFormat& format = kLineFormats[type - 1];
        line += format.prefix;
        if (format.takesText)
            line += text;
    } else {
        line += u"ECHO: ";
        line += text;
    }
    line += u"\r\n";
}

int32_t SendGMChatLine(int32_t type, std::u16string_view text) {
    if (!g_link)
        return 0;
    if (type == 9)
        g_listState = kMessengerListRequested;
    std::u16string line;
    // Eight extra units cover the longest prefix, "ECHO: " with 6, and the closing CR LF.
    line.reserve(text.size() + 8);
    FormatGMChatLine(line, type, text);
    return g_link->QueueLine(line);
}

int32_t SendGMChatText(int32_t type, std::string_view text) {
    std::u16string wide(text.size(), u'\0');
    // The cast through uint8_t stops sign extension: byte 0xE9 becomes unit 0x00E9, not 0xFFE9.
    for (size_t i = 0; i < text.size(); ++i)
        wide[i] = static_cast<uint8_t>(text[i]);
    return SendGMChatLine(type, wide);
}

void HandleGMChatLine(std::u16string_view line) {
    // Four units are skipped before the payload without being checked; a shorter line gives an
    // empty payload. The /k branch cuts at three instead.
    const std::u16string_view payload = line.size() > 4 ? line.substr(4) : std::u16string_view();
    if (CommandIs(line, u'h')) {
        ShowWebPage(payload);
    } else if (CommandIs(line, u'f')) {
        ShowWebPage(u"Cannot load the requested page.");
    } else if (CommandIs(line, u'e')) {
        EndGMChatSession();
    } else if (CommandIs(line, u'i')) {
        // A second request is ignored while a chat is open, so the stored session number and name
        // stay those of the open window.
        if (IsGMChatOpen())
            return;
        // The copy supplies the terminating zero that a view lacks. A payload of "12 Ann" gives
        // session 12 and name "Ann"; without a space the name is empty.
        const std::u16string number(payload);
        g_sessionId = WStrToInt(number.c_str());
        const size_t space = payload.find(u' ');
        const std::u16string_view name =
            space == std::u16string_view::npos ? std::u16string_view() : payload.substr(space + 1);
        g_requesterName.assign(name.substr(0, kGMChatRequesterNameUnits));
        AskGMChatSession();
    } else if (CommandIs(line, u'm')) {
        AddGMChatMessage(line);
    } else if (CommandIs(line, u'p')) {
        g_listState = kMessengerListRequested;
        SendGMChatLine(9, {});
    } else if (CommandIs(line, u'b')) {
        AddressBook::Reset();
        AddressBook::ParseLines(payload);
    } else if (CommandIs(line, u's')) {
        // The server's list replaces the old one. The state is set before the windows refresh, so
        // they already see the list as received.
        MessageStore::Reset();
        MessageStore::ParseServerLines(payload);
        g_listState = kMessengerListReceived;
        RefreshMessengerGumps();
        if (MessageStore::CountUnread() != 0)
            ShowSystemMessage(0, 3, "You have a new message.");
    } else if (CommandIs(line, u'k')) {
        // The text ends at the first CR or LF; when there is none, find_first_of gives npos and
        // substr keeps it all.
        std::u16string_view text = line.size() > 3 ? line.substr(3) : std::u16string_view();
        text = text.substr(0, text.find_first_of(u"\r\n"));
        ShowWideMessage(43, 3, text, "ENU");
    } else if (CommandIs(line, u'r')) {
        if (!IsMessageListOpen())
            return;
        // A negative index means no message took the body, so no window opens.
        const int32_t index = MessageStore::SetBody(payload);
        if (index >= 0)
            OpenPendingMessageWindow(index);
    }
}
