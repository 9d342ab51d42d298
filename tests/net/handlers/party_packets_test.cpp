// The party protocol of 0xBF: member lists (leader buttons, "<Not Online>", the first ten kept,
// status queries), members leaving and the party dissolving, messages in the chat window and
// over the game view, invitations and their answers, and every party request byte for byte.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "gump/controls/text_pane_control.h"
#include "net/handlers/general_info/party_requests.h"
#include "net/handlers/general_info/party_table.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/world_packet_writer.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "windows/character/bars/status_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "windows/world/party/party_gump.h"
#include "world/view/target_lists.h"

namespace {

using handlertest::Bytes;
using testkit::WorldFixture;

// Covers both directions of the party protocol: incoming packets are dispatched and checked
// against the member table, the windows and the answers sent, and requests are called directly and
// compared with the bytes they queue. The table is global, so it is emptied before and after each
// test. Sent bytes pile up for a whole test; a test takes the queue's size as a mark first and
// then looks only at what came after it.
constexpr uint32_t kPlayer = WorldFixture::kPlayerSerial;
constexpr uint32_t kAnn = 0x200;
constexpr uint32_t kBob = 0x201;
// No mobile is made for this serial, unlike the two above, so it stands for a member the client
// cannot see.
constexpr uint32_t kAway = 0x300;

// The ten bytes the client sends to ask for a mobile's status, with the serial high byte first.
// Lists and removals are both expected to send one for each member.
Bytes StatusQuery(uint32_t serial) {
    return {0x34,
            0xED,
            0xED,
            0xED,
            0xED,
            0x04,
            static_cast<uint8_t>(serial >> 24),
            static_cast<uint8_t>(serial >> 16),
            static_cast<uint8_t>(serial >> 8),
            static_cast<uint8_t>(serial)};
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

class PartyPackets : public handlertest::WorldHandlerTest {
protected:
    void SetUp() override {
        handlertest::WorldHandlerTest::SetUp();
        CPartyTable::Clear();
        ann = world.Mobile(kAnn, 0x190, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
        bob = world.Mobile(kBob, 0x191, WorldFixture::kCentreX + 2, WorldFixture::kCentreY);
    }
    void TearDown() override {
        CPartyTable::Clear();
        TargetLists::ClearAll();
        handlertest::WorldHandlerTest::TearDown();
    }

    // The mark is a byte offset into the whole queue and must be taken before the action under
    // test. It holds only as long as nothing drains the queue in between.
    Bytes SentSince(size_t mark) const {
        const Bytes all = Sent();
        return Bytes(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
    }

    // Compares the owner by pointer, so the mobile must still exist when this is asked.
    bool HasStatusGump(const CItem* mobile) const {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsStatusGump() && g->owner == mobile) {
                return true;
            }
        }
        return false;
    }

    // Returns the texts of all barks still open, including those of earlier messages, so callers
    // search it rather than expect a single entry.
    std::vector<std::u16string> BarkTexts() const {
        std::vector<std::u16string> out;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsBarkGump()) {
                out.emplace_back(static_cast<CBarkGump*>(g)->WideText());
            }
        }
        return out;
    }

    CMobile* ann = nullptr;
    CMobile* bob = nullptr;
};

TEST_F(PartyPackets, AMemberListLedByThePlayerShowsTheLeaderButtons) {
    auto* window = new CPartyGump;
    window->Link(nullptr);
    (new CStatusGump(ann, true))->Link(nullptr);
    struct Case {
        const char* name;
        std::vector<uint32_t> members;
        bool leader;
    };
    // The first serial of a list is the leader. The third list turns leadership back on, so the
    // buttons have to be made again after being removed, and it leaves Ann out, so a list replaces
    // the members instead of adding to them.
    for (const Case& c : {Case{"led by the player", {kPlayer, kAnn, kAway}, true},
                          Case{"led by another", {kAnn, kPlayer}, false},
                          Case{"led by the player again", {kPlayer, kBob}, true}}) {
        SCOPED_TRACE(c.name);
        const size_t mark = Sent().size();
        Dispatch(testkit::PartyMemberListPacket(c.members));
        EXPECT_EQ(CPartyTable::IsLeader(), c.leader);
        EXPECT_EQ(window->kickButtons[0] != nullptr, c.leader);
        EXPECT_EQ(window->addMemberButton != nullptr, c.leader);
        EXPECT_EQ(CPartyTable::GetMemberCount(), static_cast<int32_t>(c.members.size()));
        Bytes queries;
        for (uint32_t serial : c.members) {
            EXPECT_TRUE(CPartyTable::IsMember(serial));
            const Bytes q = StatusQuery(serial);
            queries.insert(queries.end(), q.begin(), q.end());
        }
        // Queries go out in list order, for the player and the absent member too. As the
        // comparison is exact, it also shows that dropping Ann by a new list sends no notice that
        // her bar closed.
        EXPECT_EQ(SentSince(mark), queries);
    }
    EXPECT_FALSE(CPartyTable::IsMember(kAnn));
    // Serial 0 names nobody and must not match, even with fewer than ten members.
    EXPECT_FALSE(CPartyTable::IsMember(0));
}

TEST_F(PartyPackets, AMemberOutOfTheWorldIsNotOnlineAndOnlyTheFirstTenAreKept) {
    std::vector<uint32_t> members;
    // Serials 0x300 to 0x30B, two more than the table keeps.
    for (uint32_t i = 0; i < 12; ++i) {
        members.push_back(kAway + i);
    }
    const size_t mark = Sent().size();
    Dispatch(testkit::PartyMemberListPacket(members));
    EXPECT_EQ(CPartyTable::GetMemberCount(), 10);
    // Positions count from 1, so the tenth member is kAway + 9 and the next serial, kAway + 10, is
    // already dropped.
    EXPECT_EQ(CPartyTable::GetMemberSerial(10), kAway + 9);
    EXPECT_FALSE(CPartyTable::IsMember(kAway + 10));
    EXPECT_EQ(CPartyTable::GetMemberName(1), "<Not Online>");
    // The two dropped members are not asked about: ten queries of ten bytes.
    EXPECT_EQ(SentSince(mark).size(), 10u * 10u);
    // Its status names it.
    CPartyTable::SetMemberName(kAway, "Cid the Bold, a name too long to keep whole");
    // A member's name is cut to 31 characters.
    EXPECT_EQ(CPartyTable::GetMemberName(1), "Cid the Bold, a name too long t");
}

TEST_F(PartyPackets, LosingTheLeaderOrThePlayerDissolvesTheParty) {
    struct Case {
        const char* name;
        uint32_t removed;
    };
    for (const Case& c : {Case{"the leader", kBob}, Case{"the player", kPlayer}}) {
        SCOPED_TRACE(c.name);
        // Bob leads here, so each pass begins with a party that the player does not lead. It also
        // fills the table again after the first pass emptied it.
        Dispatch(testkit::PartyMemberListPacket(std::vector<uint32_t>{kBob, kPlayer, kAnn}));
        (new CStatusGump(ann, true))->Link(nullptr);
        const std::vector<uint32_t> rest = {kPlayer, kAnn};
        // The packet still lists two remaining members, but the removed serial decides: losing the
        // leader or the player empties the table and that list is not taken over.
        Dispatch(testkit::PartyMemberRemovedPacket(c.removed, rest));
        EXPECT_EQ(CPartyTable::GetMemberCount(), 0);
        // Outside a party the player leads again.
        EXPECT_TRUE(CPartyTable::IsLeader());
        // Ann was not the one removed, yet her bar closes because the party is gone. That is why
        // each pass opens a new one.
        EXPECT_FALSE(HasStatusGump(ann));
    }
}

TEST_F(PartyPackets, AnotherMemberLeavingKeepsTheRest) {
    Dispatch(testkit::PartyMemberListPacket(std::vector<uint32_t>{kPlayer, kAnn, kBob}));
    (new CStatusGump(ann, true))->Link(nullptr);
    (new CStatusGump(bob, true))->Link(nullptr);
    const size_t mark = Sent().size();
    // Neither the leader nor the player leaves, so the rest of the packet becomes the new member
    // list and the player, still first in it, keeps the lead.
    Dispatch(testkit::PartyMemberRemovedPacket(kAnn, std::vector<uint32_t>{kPlayer, kBob}));
    EXPECT_EQ(CPartyTable::GetMemberCount(), 2);
    EXPECT_FALSE(CPartyTable::IsMember(kAnn));
    EXPECT_TRUE(CPartyTable::IsLeader());
    EXPECT_FALSE(HasStatusGump(ann));
    EXPECT_TRUE(HasStatusGump(bob));
    // The removed member's bar closes and tells the server so.
    const Bytes closed = {0xBF, 0x00, 0x09, 0x00, 0x0C, 0x00, 0x00, 0x02, 0x00};
    // The order is part of the check: the notice for Ann's bar, ending in her serial 0x200, comes
    // first, then a fresh status query for each member who stays.
    EXPECT_EQ(SentSince(mark), Join({closed, StatusQuery(kPlayer), StatusQuery(kBob)}));
}

TEST_F(PartyPackets, MessagesShowInTheChatWindowAndOverTheGameView) {
    Dispatch(testkit::PartyMemberListPacket(std::vector<uint32_t>{kPlayer, kAway}));
    auto* chat = new CPartyChatGump;
    chat->Link(nullptr);
    struct Case {
        const char* name;
        Bytes packet;
        std::u16string line;
    };
    // The sender's name comes from the table, so an absent member speaks as "<Not Online>". A
    // serial outside the party gets no prefix at all. The third case omits the closing zero, so
    // the text has to end with the packet.
    const Case cases[] = {
        {"a member", testkit::PartyMessagePacket(4, kAway, u"Hello all"),
         u"[<Not Online>]: Hello all"},
        {"private", testkit::PartyMessagePacket(3, kAway, u"psst"), u"[<Not Online>]: psst"},
        {"no zero unit", testkit::PartyMessagePacket(5, kAway, u"cut", true),
         u"[<Not Online>]: cut"},
        {"not in the party", testkit::PartyMessagePacket(4, 0x999, u"Who?"), u"Who?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(c.packet);
        ASSERT_FALSE(chat->pane->Lines().empty());
        EXPECT_EQ(chat->pane->Lines().back().text, c.line);
        const std::vector<std::u16string> barks = BarkTexts();
        // Searched rather than read from the end, because barks of the earlier cases may still be
        // open and the window list promises no order here.
        EXPECT_NE(std::find(barks.begin(), barks.end(), c.line), barks.end());
    }
    delete chat;
    // Without the chat window the line still shows.
    Dispatch(testkit::PartyMessagePacket(4, kAway, u"again"));
    const std::vector<std::u16string> barks = BarkTexts();
    EXPECT_NE(std::find(barks.begin(), barks.end(), u"[<Not Online>]: again"), barks.end());
}

TEST_F(PartyPackets, AnInvitationIsAnsweredWithTheInvitersSerial) {
    Dispatch(testkit::PartyInvitationPacket(0x12345678));
    EXPECT_TRUE(CPartyTable::HasInvitation());
    EXPECT_EQ(CPartyTable::GetInviter(), 0x12345678u);
    CPartyTable::SetCanLoot(1);
    const size_t mark = Sent().size();
    SendPartyAccept();
    // Accepting queues two packets in this order: the acceptance with the inviter's serial, taken
    // from the stored invitation, then the loot permission with the value set above.
    EXPECT_EQ(SentSince(mark), (Bytes{0xBF, 0x00, 0x0A, 0x00, 0x06, 0x08, 0x12, 0x34, 0x56, 0x78,
                                      0xBF, 0x00, 0x07, 0x00, 0x06, 0x06, 0x01}));
}

TEST_F(PartyPackets, RequestsByteForByte) {
    // Decline takes its serial from this stored invitation and the loot request its last byte from
    // the flag below, so both must be set before the table of cases runs.
    CPartyTable::SetInvitation(0x0A0B0C0D);
    CPartyTable::SetCanLoot(0);
    struct Case {
        const char* name;
        void (*send)();
        Bytes bytes;
    };
    // Lengths count the whole packet and text goes out as 16-bit units, high byte first, with a
    // closing zero unit. "Hié" gives 6 + 3 * 2 + 2 = 14, or 0x0E; the private "Yo" has four more
    // bytes for the receiver: 10 + 2 * 2 + 2 = 16, or 0x10. Removing serial 0 is sent as it
    // stands.
    const Case cases[] = {
        {"add",
         [] { SendPartyAddMember(0x01020304); },
         {0xBF, 0x00, 0x0A, 0x00, 0x06, 0x01, 0x01, 0x02, 0x03, 0x04}},
        {"remove",
         [] { SendPartyRemoveMember(0); },
         {0xBF, 0x00, 0x0A, 0x00, 0x06, 0x02, 0x00, 0x00, 0x00, 0x00}},
        {"public",
         [] { SendPartyMessage(u"Hi\u00e9"); },
         {0xBF, 0x00, 0x0E, 0x00, 0x06, 0x04, 0x00, 'H', 0x00, 'i', 0x00, 0xE9, 0x00, 0x00}},
        {"private",
         [] { SendPartyPrivateMessage(u"Yo", 0x200); },
         {0xBF, 0x00, 0x10, 0x00, 0x06, 0x03, 0x00, 0x00, 0x02, 0x00, 0x00, 'Y', 0x00, 'o', 0x00,
          0x00}},
        {"loot", [] { SendPartyLootPermission(); }, {0xBF, 0x00, 0x07, 0x00, 0x06, 0x06, 0x00}},
        {"decline",
         [] { SendPartyDecline(); },
         {0xBF, 0x00, 0x0A, 0x00, 0x06, 0x09, 0x0A, 0x0B, 0x0C, 0x0D}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t mark = Sent().size();
        c.send();
        EXPECT_EQ(SentSince(mark), c.bytes);
    }
}

TEST_F(PartyPackets, LongMessagesAreCutToWhatThePacketCarries) {
    struct Case {
        const char* name;
        size_t units;
        bool privately;
        size_t sentUnits;
    };
    // Both kinds stop at 244 bytes: 6 + 2 * 118 + 2 for public and 10 + 2 * 116 + 2 for private,
    // whose receiver serial costs two units. The cases sit on the limit and one past it, with 300
    // far beyond.
    for (const Case& c : {Case{"public 118", 118, false, 118}, Case{"public 119", 119, false, 118},
                          Case{"public 300", 300, false, 118}, Case{"private 116", 116, true, 116},
                          Case{"private 117", 117, true, 116}}) {
        SCOPED_TRACE(c.name);
        const std::u16string text(c.units, u'x');
        const size_t mark = Sent().size();
        c.privately ? SendPartyPrivateMessage(text, 0x200) : SendPartyMessage(text);
        const Bytes sent = SentSince(mark);
        const size_t header = c.privately ? 10 : 6;
        ASSERT_EQ(sent.size(), header + 2 * c.sentUnits + 2);
        EXPECT_EQ(sent[sent.size() - 2], 0);
        EXPECT_EQ(sent[sent.size() - 1], 0);
        // The low byte of the last unit kept, just before the closing zero unit. It shows that the
        // cut fell between units and that the terminator was added, not written over text.
        EXPECT_EQ(sent[sent.size() - 3], 'x');
        EXPECT_EQ(text.size(), c.units) << "the caller's text is left whole";
    }
    // A zero unit inside the text ends it.
    const size_t mark = Sent().size();
    // The length 5 is given explicitly, as the string would otherwise be built only up to its
    // inner zero. Just "ab" is sent: 6 + 2 * 2 + 2 = 12 bytes.
    SendPartyMessage(std::u16string(u"ab\0cd", 5));
    EXPECT_EQ(SentSince(mark).size(), 6u + 2 * 2 + 2);
}

}  // namespace
