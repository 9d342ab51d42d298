/*
 * Drives the messenger link over a loopback socket: bytes from the peer go in through Deliver, and
 * the effects are read from the message store, the address book, the journal or the lines that
 * come back to the peer. The first tests cover how received bytes become lines, the next how
 * outgoing lines are formatted and queued, and the rest closing, start-up without a socket and the
 * help mail packet. The peer keeps its received lines for a whole test, so expected lists count
 * from the start of the test.
 */
#include <string>
#include <vector>

#include "app/settings/game_state.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/scoped_value.h"
#include "tests/chat/messenger/messenger_fixture.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace messengertest {
namespace {

using testkit::MessageListBlock;
using testkit::MessengerListEntry;

const std::u16string kAskList = u"/s \r\n";

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(MessengerLinkTest, CommandsAreMatchedWithoutRegardToCase) {
    // The block starts with its two-unit command, which substr(2) cuts off so that the upper-case
    // form can take its place.
    const std::u16string block =
        MessageListBlock({{7, u"<a@x> \"Ann\"", u"<b@x> \"Bob\"", u"", u"Hi", u'1'}});
    Deliver(Line(u"/S" + block.substr(2)));
    EXPECT_EQ(MessageStore::Count(), 1);
    EXPECT_EQ(GetMessengerListState(), kMessengerListReceived);

    Deliver(Line(u"/P\r\n"));
    EXPECT_EQ(LinesAtPeer(1), std::vector<std::u16string>{kAskList});
}

TEST_F(MessengerLinkTest, SmallKShowsTheTextUpToItsLineBreakAsASystemMessage) {
    Journal::Init();
    Deliver(Line(u"/k Server going down\r\nignored"));
    ASSERT_NE(Journal::GetNewest(), nullptr);
    EXPECT_EQ(Journal::GetNewest()->wideText, u"Server going down");
    Journal::Shutdown();
}

TEST_F(MessengerLinkTest, RunsOfZeroUnitsEndOneLineAndEmptyLinesAreDropped) {
    Deliver(Concat({Line(u"/p\r\n", 3), Line(u"", 2), Line(u"/p\r\n")}));
    EXPECT_EQ(LinesAtPeer(2), (std::vector<std::u16string>{kAskList, kAskList}));
}

TEST_F(MessengerLinkTest, ALineSplitAtEveryByteOffsetDecodesWhole) {
    // A unit above 0xFF shows a half unit being kept across reads.
    const std::vector<uint8_t> bytes = Line(u"/p\r\n\u0141");
    // Five units and a zero make 12 bytes, so the split runs from 1 to 11. Each pass completes one
    // more /p line and adds one answer at the peer, which is why the expected count equals the
    // split.
    for (size_t split = 1; split < bytes.size(); ++split) {
        Deliver(std::span(bytes).first(split));
        Deliver(std::span(bytes).subspan(split));
        ASSERT_EQ(LinesAtPeer(split).size(), split) << "split at " << split;
    }
}

TEST_F(MessengerLinkTest, OversizedDataIsDroppedAndTheNextLineRead) {
    // A line of 30,001 units is dropped; one of 30,000 is taken.
    std::u16string longest = u"/b\r\n<a@x> \"Ann\" (x";
    longest.resize(CGMSSock::kMaxLineUnits, u'x');
    std::u16string tooLong = longest + u"x";
    Deliver(Line(tooLong));
    EXPECT_EQ(AddressBook::Count(), 0);
    Deliver(Line(longest));
    EXPECT_EQ(AddressBook::Count(), 1);

    // A whole receive buffer without a terminator goes, with the rest of its line (which here
    // looks like a command); the line after it is read.
    const std::vector<uint8_t> flood(CGMSSock::kReceiveSize, 'A');
    // Each slice is exactly 65536 bytes, so kReceiveSize has to be a multiple of that. Deliver
    // pumps after each slice, which keeps the socket from having to hold the whole flood.
    for (size_t at = 0; at < flood.size(); at += 65536)
        Deliver(std::span(flood).subspan(at, 65536));
    // No zero stands between the flood and this /p, so it belongs to the dropped line; if it were
    // read, a list request would come first at the peer. The mail after it, number 5 with the
    // subject NEW_ADDRESS, is answered with /o 5 and a /b request.
    Deliver(Concat(
        {Line(u"/p\r\n"), Line(u"/s\r\n5\r\nFrom: \"0\"<0@0>(0)\r\nSubject: NEW_ADDRESS\r\n")}));
    EXPECT_EQ(LinesAtPeer(2), (std::vector<std::u16string>{u"/o 5\r\n", u"/b \r\n"}));
    EXPECT_EQ(AddressBook::Count(), 1);
}

TEST_F(MessengerLinkTest, FormatsEveryCommandType) {
    struct Case {
        int32_t type;
        std::u16string line;
    };
    // Types 2, 9 and 13 leave the text out, type 7 puts it on a line of its own, and the numbers
    // 16 and -3 take the ECHO form of type 0.
    const Case cases[] = {
        {0, u"ECHO: T\r\n"},  {1, u"/g T\r\n"},     {2, u"/b \r\n"},   {3, u"/a T\r\n"},
        {4, u"/d T\r\n"},     {5, u"/v T\r\n"},     {6, u"/r T\r\n"},  {7, u"/x\r\nT\r\n"},
        {8, u"/o T\r\n"},     {9, u"/s \r\n"},      {10, u"/i T\r\n"}, {11, u"/e T\r\n"},
        {12, u"/m T\r\n"},    {13, u"/y \r\n"},     {14, u"/j T\r\n"}, {15, u"/q T\r\n"},
        {16, u"ECHO: T\r\n"}, {-3, u"ECHO: T\r\n"},
    };
    for (const Case& c : cases) {
        std::u16string line;
        FormatGMChatLine(line, c.type, u"T");
        EXPECT_EQ(line, c.line) << "type " << c.type;
    }
}

TEST_F(MessengerLinkTest, QueuedLinesReachThePeerAsZeroEndedLittleEndianUnits) {
    // The result is the number of bytes queued: /r, a space, 12 and the line break are 7 units,
    // and the ending zero makes 8, so 16 bytes.
    EXPECT_EQ(SendGMChatLine(6, u"12"), 16);
    SendGMChatText(0, "leaving");
    SendGMChatLine(14, u"12 1");
    PumpUntil([&] { return peer.Received().size() >= 16; });
    ASSERT_GE(peer.Received().size(), 16u);
    const std::vector<uint8_t> first(peer.Received().begin(), peer.Received().begin() + 16);
    EXPECT_EQ(first, (std::vector<uint8_t>{'/', 0, 'r', 0, ' ', 0, '1', 0, '2', 0, '\r', 0, '\n', 0,
                                           0, 0}))
        << "the messenger line format changed";
    EXPECT_EQ(LinesAtPeer(3),
              (std::vector<std::u16string>{u"/r 12\r\n", u"ECHO: leaving\r\n", u"/j 12 1\r\n"}));
}

TEST_F(MessengerLinkTest, AFullSendQueueDropsWholeLines) {
    DestroyGmChatLink();
    CreateGmChatLink();  // no socket: nothing drains the queue
    CGMSSock& link = *GetGmChatLink();
    const std::u16string text(1000, u'x');  // "/m " + 1000 + "\r\n" + zero: 2012 bytes
    int32_t lines = 0;
    while (SendGMChatLine(12, text) > 0)
        ++lines;
    EXPECT_EQ(lines, static_cast<int32_t>(CGMSSock::kSendSize / 2012));
    const size_t held = link.QueuedLength();
    EXPECT_EQ(held, static_cast<size_t>(lines) * 2012);
    // What is left takes a short line whole, never the front of a long one.
    const size_t freeUnits = (CGMSSock::kSendSize - held) / 2;
    // The command, space, line break and zero add 6 units to the text. A text of freeUnits is
    // therefore 12 bytes too long and is refused with 0, while one of freeUnits - 6 fills the
    // queue to its last byte. This needs at least 12 bytes left over after the long lines.
    EXPECT_EQ(SendGMChatLine(12, std::u16string(freeUnits, u'y')), 0);
    EXPECT_EQ(link.QueuedLength(), held);
    EXPECT_EQ(SendGMChatLine(12, std::u16string(freeUnits - 6, u'y')),
              static_cast<int32_t>(CGMSSock::kSendSize - held));
    EXPECT_EQ(link.QueuedLength(), CGMSSock::kSendSize);
}

TEST_F(MessengerLinkTest, MailTextCarriesTheAccountNumberAndTheShard) {
    g_MessengerMailDomain = "mail.quillmoor.test";
    const testkit::ScopedValue<std::string> character(g_CharacterName, "Tess");
    const testkit::ScopedValue<std::string> shard(g_ShardName, "");
    const MessengerMail mail{
        .toAddress = u"7@mail", .toName = u"Bob", .subject = u"Hi", .body = u"Body\r\nline"};
    // The mail names no sender address, so it is built from the account number, still -1, and the
    // mail domain. The empty shard name is written as Nowhere.
    const std::u16string expected =
        u"To: <7@mail> \"Bob\" (dummy)\r\nFrom: <-1@mail.quillmoor.test> \"Tess of Nowhere\"\r\n"
        u"Subject: Hi\r\n\r\nBody\r\nline";
    EXPECT_EQ(BuildMessengerMailText(mail), expected);
    SendMessengerMail(mail);
    EXPECT_EQ(LinesAtPeer(1), std::vector<std::u16string>{u"/x\r\n" + expected + u"\r\n"});

    g_ShardName = "Brightwater";
    MessengerMail help = mail;
    help.fromAddress = u"help@desk";
    EXPECT_EQ(BuildMessengerMailText(help),
              u"To: <7@mail> \"Bob\" (dummy)\r\nFrom: <help@desk> \"Tess of Brightwater\"\r\n"
              u"Subject: Hi\r\n\r\nBody\r\nline");
}

TEST_F(MessengerLinkTest, APeerThatClosesLeavesTheLinkClosedAndNotAvailable) {
    SetMessengerListState(kMessengerListReceived);
    peer.CloseClient();
    ASSERT_TRUE(PumpUntil([] { return !GetGmChatLink()->IsOpen(); }));
    EXPECT_EQ(GetMessengerListState(), kMessengerNotAvailable);
    // The reconnect path never gets as far as connecting: the account number is -1.
    for (int pass = 0; pass < 5; ++pass)
        PollGmChatLink();
    EXPECT_FALSE(GetGmChatLink()->IsOpen());
}

// Runs without the fixture, so it makes and destroys the link itself and relies on
// ResetMessengerLink to return the account number to -1.
TEST(MessengerDefaultWiring, NothingOpensAndNothingIsSent) {
    // Without the link object a line has nowhere to go.
    DestroyGmChatLink();
    EXPECT_EQ(SendGMChatLine(9, {}), 0);
    PollGmChatLink();
    EXPECT_EQ(GetGmChatLink(), nullptr);

    // The start-up link holds no socket; its lines stay queued, and polls never connect even
    // with an account number, which only a login would set.
    CreateGmChatLink();
    EXPECT_GT(SendGMChatLine(9, {}), 0);
    SetMessengerAccountNumber(4);
    for (int pass = 0; pass < 5; ++pass)
        PollGmChatLink();
    EXPECT_FALSE(GetGmChatLink()->IsOpen());
    EXPECT_EQ(GetMessengerListState(), kMessengerNotAvailable);
    EXPECT_EQ(GetGmChatLink()->BytesSent(), 0u);
    // Connect returns true here although no socket is open afterwards, so its result does not tell
    // whether the link is open; IsOpen does.
    EXPECT_TRUE(GetGmChatLink()->Connect(kMessengerPort));
    EXPECT_FALSE(GetGmChatLink()->IsOpen());
    ResetMessengerLink();
    EXPECT_EQ(GetMessengerAccountNumber(), -1);
    EXPECT_EQ(GetGmChatLink()->QueuedLength(), 0u);
    DestroyGmChatLink();
}

}  // namespace
}  // namespace messengertest

namespace messengertest {
namespace {

TEST_F(MessengerLinkTest, TheHelpMailPacketSendsItsTextsAsAMail) {
    // The domain does not appear in the expected mail, because the packet's address serves as both
    // recipient and sender. The empty character name leaves just the space before "of Nowhere".
    g_MessengerMailDomain = "mail.test";
    const testkit::ScopedValue<std::string> character(g_CharacterName, "");
    const testkit::ScopedValue<std::string> shard(g_ShardName, "");
    // Texts that fill their fields carry no terminator: each is read within its field.
    HandleGeneralInfoPacket(testkit::HelpMailPacket("a@b", std::string(32, 'N'), "Help", "Body"));
    EXPECT_EQ(LinesAtPeer(1),
              (std::vector<std::u16string>{u"/x\r\nTo: <a@b> \"" + std::u16string(32, u'N') +
                                           u"\" (dummy)\r\nFrom: <a@b> \" of Nowhere\"\r\nSubject: "
                                           u"Help\r\n\r\nBody\r\n"}));
}

}  // namespace
}  // namespace messengertest
