// The skills 0x3A: single updates, names, full and snapshot lists into the tables and the skills
// windows; skill numbers outside the tables and packets cut short.
#include <string>
#include <vector>

#include "net/handlers/mobile_window_packets.h"
#include "testkit/mobile_window_packet_writer.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "windows/character/skills/skill_gump.h"
#include "windows/character/skills/skill_names.h"

namespace {

using handlertest::Bytes;
using testkit::SkillEntryFields;

// One shape for rows from the tables and from a window, so that both compare as a whole. Values
// are in tenths: 10 is shown as "1.0".
struct Row {
    uint16_t value, base, cap;
    uint8_t lock;
    bool operator==(const Row&) const = default;
};

// The number counts from 0, as the tables do, and is not range-checked here. Callers must stay
// within 0 to 54.
Row TableRow(int32_t number) {
    const SkillTables& t = GetSkillTables();
    const auto i = static_cast<size_t>(number);
    return {t.value[i], t.base[i], t.cap[i], t.lock[i]};
}

Row WindowRow(const CSkillGump* window, int32_t number) {
    const CSkillGump::Row& r = window->rows[static_cast<size_t>(number)];
    return {r.value, r.base, r.cap, r.lock};
}

std::u16string NameAt(int32_t number) {
    return SkillNameTable[number];
}

// Shortens a copy of the packet and rewrites its length to match, so the content is short but the
// header agrees with it. The size must stay below 256, because only the low length byte is filled
// in.
Bytes Cut(Bytes packet, size_t size) {
    packet.resize(size);
    packet[1] = 0;
    packet[2] = static_cast<uint8_t>(size);
    return packet;
}

// Skill tables, names and the list flag are global, so they are reset on both sides of each case.
class SkillsPacket : public handlertest::WorldHandlerTest {
protected:
    void SetUp() override {
        handlertest::WorldHandlerTest::SetUp();
        ResetSkillTables();
        SetSkillListFlag(false);
    }
    void TearDown() override {
        // Asks for the first window again on each pass, since a deleted window leaves the list and
        // may take others along. A saved next pointer could dangle.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        SetSkillListFlag(false);
        ResetSkillTables();
        // An empty first character is enough to make a name read as empty.
        for (auto& name : SkillNameTable) {
            name[0] = u'\0';
        }
        handlertest::WorldHandlerTest::TearDown();
    }

    // Counts the windows a snapshot list opened, by their snapshot member. That differs from
    // snapshotMode, which the ordinary skills window can also be switched into.
    std::vector<CSkillGump*> SnapshotWindows() const {
        std::vector<CSkillGump*> out;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsSkillGump() && static_cast<CSkillGump*>(g)->snapshot) {
                out.push_back(static_cast<CSkillGump*>(g));
            }
        }
        return out;
    }
};

// Pins the byte layouts first, because the cases below rely on them when they cut packets at
// chosen sizes.
TEST(SkillPacketWriters, LayTheEntriesOutByType) {
    EXPECT_EQ(testkit::WriteSkillUpdatePacket(true, {1, 2, 3, 4, 5}),
              (Bytes{0x3A, 0, 13, 0xDF, 0, 1, 0, 2, 0, 3, 4, 0, 5}));
    // Type 0 carries no cap, so the 5 is left out. An entry takes 7 bytes, and with the 4-byte
    // header and a closing zero word that makes 13.
    EXPECT_EQ(testkit::WriteSkillListPacket(0, {{1, 2, 3, 4, 5}}),
              (Bytes{0x3A, 0, 13, 0, 0, 1, 0, 2, 0, 3, 4, 0, 0}));
    EXPECT_EQ(testkit::WriteSkillNamesPacket({{1, "Ab"}}),
              (Bytes{0x3A, 0, 10, 0xFE, 0, 1, 1, 2, 'A', 'b'}));
}

// Single updates count skills from 0, lists from 1; numbers past the tables are dropped.
TEST_F(SkillsPacket, EachFormStoresAtItsSkillNumber) {
    // The entry is the table index the row must land in. Lists number from 1, so skill 55 is
    // stored at 54, while a single update for 54 goes to 54 unchanged. Forms without a cap store
    // 1000. In the last case skill 56 is dropped, and the entry after it must still be read.
    struct Case {
        const char* name;
        Bytes packet;
        int32_t entry;
        Row row;
    } cases[] = {
        {"0xFF skill 0",
         testkit::WriteSkillUpdatePacket(false, {0, 500, 400, 1, 0}),
         0,
         {500, 400, 1000, 1}},
        {"0xDF skill 54 with its cap",
         testkit::WriteSkillUpdatePacket(true, {54, 7, 6, 2, 700}),
         54,
         {7, 6, 700, 2}},
        {"list 2 skill 1",
         testkit::WriteSkillListPacket(2, {{1, 10, 9, 0, 800}}),
         0,
         {10, 9, 800, 0}},
        {"list 0 skill 55 past skill 56",
         testkit::WriteSkillListPacket(0, {{56, 1, 1, 1, 0}, {55, 20, 19, 1, 0}}),
         54,
         {20, 19, 1000, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(c.packet);
        EXPECT_EQ(TableRow(c.entry), c.row);
    }
    // A copy, not a reference, so that later changes to the tables show against it.
    const SkillTables before = GetSkillTables();
    // 55 is the first number past the last index, 54, and 0xFFFF is the largest a packet can
    // carry.
    Dispatch(testkit::WriteSkillUpdatePacket(false, {55, 1, 1, 1, 0}));
    Dispatch(testkit::WriteSkillUpdatePacket(true, {0xFFFF, 1, 1, 1, 1}));
    EXPECT_EQ(GetSkillTables().value, before.value);
    // A full list starts the tables afresh.
    Dispatch(testkit::WriteSkillListPacket(0, {{3, 30, 29, 0, 0}}));
    // Filled by two of the cases above and absent from this list, so it goes back to zeros, cap
    // included. Only rows that are sent get the default cap of 1000.
    EXPECT_EQ(TableRow(54), (Row{0, 0, 0, 0}));
    EXPECT_EQ(TableRow(2), (Row{30, 29, 1000, 0}));
}

TEST_F(SkillsPacket, TheSkillsWindowTakesUpdatesAndOpensWhenAskedFor) {
    // Not asked for: a list opens no window.
    Dispatch(testkit::WriteSkillListPacket(0, {{1, 10, 9, 0, 0}}));
    EXPECT_EQ(GetSkillGump(), nullptr);
    // The flag means the player asked for the list. The list that answers opens the window and
    // clears the flag again.
    SetSkillListFlag(true);
    Dispatch(testkit::WriteSkillListPacket(0, {{1, 10, 9, 0, 0}}));
    CSkillGump* window = GetSkillGump();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetTopLevelGumps(), window);
    EXPECT_EQ((std::pair(window->x, window->y)), (std::pair(100, 100)));
    EXPECT_FALSE(GetSkillListFlag());
    EXPECT_EQ(WindowRow(window, 0), (Row{10, 9, 1000, 0}));
    EXPECT_EQ(window->ValueText(0), "1.0") << "shown from the player's skills";
    // A single update takes the window out of snapshot mode.
    window->SetSnapshotMode(true);
    Dispatch(testkit::WriteSkillUpdatePacket(true, {4, 44, 43, 2, 900}));
    EXPECT_FALSE(window->snapshotMode);
    // Single updates count from 0, so skill 4 is row 4 here, not row 3.
    EXPECT_EQ(WindowRow(window, 4), (Row{44, 43, 900, 2}));
    EXPECT_EQ(window->ValueText(4), "4.4");
    // Asked for again while minimized: the same window comes back.
    window->Minimize();
    SetSkillListFlag(true);
    // An empty list is enough to bring the window back, since the flag decides and not the
    // entries.
    Dispatch(testkit::WriteSkillListPacket(2, {}));
    EXPECT_EQ(GetSkillGump(), window);
    EXPECT_EQ(window->minimized, 0);
}

TEST_F(SkillsPacket, ASnapshotListOpensAWindowOfItsOwn) {
    // Made and registered by hand, so the ordinary window exists without a list having filled the
    // tables.
    auto* window = new CSkillGump(0, 0);
    SetSkillGump(window);
    window->Link(nullptr);
    Dispatch(testkit::WriteSkillUpdatePacket(false, {0, 1, 1, 1, 0}));
    // Each type opens one more window, so the count goes from 1 to 2. Both types carry caps, as
    // the 650 and 600 below show.
    for (uint8_t type : {uint8_t{1}, uint8_t{3}}) {
        SCOPED_TRACE(int{type});
        Dispatch(testkit::WriteSkillListPacket(type, {{1, 70, 60, 1, 650}, {2, 5, 4, 0, 600}}));
        const std::vector<CSkillGump*> snapshots = SnapshotWindows();
        ASSERT_EQ(snapshots.size(), type == 1 ? 1u : 2u);
        CSkillGump* snapshot = snapshots.front();
        EXPECT_TRUE(snapshot->snapshotMode);
        EXPECT_EQ(WindowRow(snapshot, 0), (Row{70, 60, 650, 1}));
        EXPECT_EQ(WindowRow(snapshot, 1), (Row{5, 4, 600, 0}));
        EXPECT_EQ(snapshot->ValueText(0), "7.0") << "shown from the window's own copy";
        // The tables and the skills window keep their own rows.
        EXPECT_EQ(TableRow(0), (Row{1, 1, 1000, 1}));
        // Still holds the single update sent before the loop. A snapshot must not spill into the
        // player's own rows.
        EXPECT_EQ(WindowRow(window, 0), (Row{1, 1, 1000, 1}));
    }
    // Another type is read and used for nothing.
    Dispatch(testkit::WriteSkillListPacket(9, {{1, 99, 99, 0, 0}}));
    EXPECT_EQ(TableRow(0), (Row{1, 1, 1000, 1}));
    EXPECT_EQ(SnapshotWindows().size(), 2u);
}

TEST_F(SkillsPacket, NamesFillTheNameTableUpToItsSize) {
    std::vector<testkit::SkillName> names;
    // Sends 60 names where 55 fit. Odd numbers get button flag 1 and even ones 0, so a shifted
    // flag would show.
    for (int i = 0; i < 60; ++i) {
        names.push_back({static_cast<uint8_t>(i & 1), "Skill" + std::to_string(i)});
    }
    names[1].name = std::string(100, 'L');
    Dispatch(testkit::WriteSkillNamesPacket(names));
    EXPECT_EQ(GetSkillTables().nameCount, 55);
    EXPECT_EQ(NameAt(0), u"Skill0");
    // Names are kept to 79 characters. The names after it are still right, so the reader skips all
    // 100 letters sent and not just the ones it stored.
    EXPECT_EQ(NameAt(1), std::u16string(79, u'L'));
    EXPECT_EQ(NameAt(54), u"Skill54");
    EXPECT_EQ(GetSkillTables().buttonFlag[1], 1);
    EXPECT_EQ(GetSkillTables().buttonFlag[2], 0);
}

TEST_F(SkillsPacket, PacketsCutShortChangeNothing) {
    // Left set on purpose: a list accepted by mistake would open a window and clear the flag, and
    // both are checked below.
    SetSkillListFlag(true);
    Dispatch(testkit::WriteSkillUpdatePacket(false, {0, 5, 5, 0, 0}));
    const std::vector<uint16_t> before(GetSkillTables().value.begin(),
                                       GetSkillTables().value.end());
    // The cuts fall inside an entry. In the type 0 list the first entry ends at byte 11, so 15
    // leaves it whole and the second broken, yet neither may be stored. One names packet announces
    // two names and holds one; the other ends just before its letters.
    const Bytes cases[] = {
        Cut(testkit::WriteSkillUpdatePacket(false, {0, 1, 1, 1, 0}), 9),
        Cut(testkit::WriteSkillUpdatePacket(true, {0, 1, 1, 1, 1}), 11),
        Cut(testkit::WriteSkillListPacket(0, {{1, 1, 1, 1, 0}, {2, 1, 1, 1, 0}}, false), 15),
        Cut(testkit::WriteSkillListPacket(3, {{1, 1, 1, 1, 1}}), 9),
        testkit::WriteSkillNamesPacket({{0, "Cut"}}, uint16_t{2}),
        Cut(testkit::WriteSkillNamesPacket({{0, "Cut"}}), 8),
    };
    // The packets run one after another on the same state, so each must leave the tables, names,
    // windows and flag untouched.
    for (const Bytes& packet : cases) {
        SCOPED_TRACE(packet.size());
        Dispatch(packet);
        EXPECT_EQ(
            std::vector<uint16_t>(GetSkillTables().value.begin(), GetSkillTables().value.end()),
            before);
        EXPECT_EQ(GetSkillTables().nameCount, 0);
        EXPECT_EQ(GetTopLevelGumps(), nullptr);
        EXPECT_TRUE(GetSkillListFlag());
    }
}

}  // namespace
