/*
 * Checks the spell table, the content of spellbooks, and the requests that casting and scrolls
 * send. Table tests call InitSpellTable first, as it builds the rows and takes reagents and words
 * from a text file when there is one. The Spells fixture collects outgoing packets in `sent` and
 * starts with login flags 0; tests set 0x20 to get the newer form of requests and book content. A
 * cast may also arm an automatic target, which then waits for a cursor while UpdateSpellTargetWait
 * is called pass by pass.
 */
#include "world/actions/spells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/settings/config_values.h"
#include "gump/core/cursor.h"
#include "net/handlers/target_cursor.h"
#include "net/login/login_flow.h"
#include "testkit/scoped_value.h"
#include "testkit/spell_text_writer.h"
#include "testkit/world_fixture.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/local_target.h"
#include "world/view/target_lists.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds an expected text request. The length counts 4 bytes before the text and the closing zero,
// so `5` gives 6 bytes in total. It is written into one byte, which limits the text to 250
// characters.
Bytes Text(uint8_t type, const std::string& text) {
    Bytes b{0x12, 0x00, static_cast<uint8_t>(5 + text.size()), type};
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
    return b;
}

TEST(SpellTable, RowsRulesAndUnknownIds) {
    InitSpellTable();
    // Indexes run without gaps while ids do not: index 63 is id 64 and index 64 is id 101. An
    // index past the last row gives -1.
    ASSERT_EQ(GetSpellCount(), 121);
    EXPECT_EQ(GetSpellIdByIndex(0), 1);
    EXPECT_EQ(GetSpellIdByIndex(63), 64);
    EXPECT_EQ(GetSpellIdByIndex(64), 101);
    EXPECT_EQ(GetSpellIdByIndex(120), 616);
    EXPECT_EQ(GetSpellIdByIndex(121), -1);
    EXPECT_EQ(GetSpellName(1), "Clumsy");
    EXPECT_EQ(GetSpellName(40), "Summ. Creature");
    EXPECT_EQ(GetSpellName(117), "Exorcism");
    EXPECT_EQ(GetSpellName(406), "Momentum Strike");
    EXPECT_EQ(GetSpellName(616), "Arcane Empowerment");
    // Ids from the gaps between the groups and from outside the range. They get fixed fallback
    // values, but the info number is still calculated: id 65 gives 1061354.
    for (int32_t id : {0, 65, 100, 300, 407, 617}) {
        EXPECT_EQ(GetSpellName(id), "Bad Spell") << id;
        EXPECT_EQ(GetSpellReagents(id), "Bad Spell");
        EXPECT_EQ(GetSpellWords(id), "Bad Spell");
        EXPECT_EQ(GetSpellManaCost(id), 0);
        EXPECT_EQ(GetSpellCircle(id), 1);
        EXPECT_EQ(GetSpellIconId(id), 0);
        EXPECT_EQ(GetSpellInfoClilocId(id), 1061289 + id);
    }
    EXPECT_EQ(GetSpellReagents(1), "") << "content data is not built in";

    struct Case {
        int32_t id, mana, tithing, skill, circle, icon, alternate, name;
    };
    // For ids 1 to 64 the icon is 2239 plus the id, the name 3002010 plus the id, and eight spells
    // share a circle: id 33 is 32 / 8 + 1 = 5. The rows 401, 404 and 508 have an alternate icon 32
    // above the normal one; in the other rows here both are equal. Tithing appears in the rows
    // from 201 to 210.
    const Case cases[] = {
        {1, 4, 0, 0, 1, 2240, 2240, 3002011},        {64, 50, 0, 0, 8, 2303, 2303, 3002074},
        {33, 14, 0, 0, 5, 2272, 2272, 3002043},      {103, 11, 0, 20, 1, 20482, 20482, 1060511},
        {105, 11, 0, 20, 1, 20484, 20484, 1060513},  {106, 11, 0, 40, 1, 20485, 20485, 1060514},
        {113, 23, 0, 99, 2, 20492, 20492, 1060521},  {208, 20, 30, 65, 2, 20743, 20743, 1060592},
        {210, 10, 15, 15, 2, 20745, 20745, 1060594}, {201, 10, 10, 5, 1, 20736, 20736, 1060585},
        {401, 0, 0, 25, 1, 21504, 21536, 1060595},   {404, 5, 0, 40, 2, 21507, 21539, 1060598},
        {508, 10, 0, 40, 2, 21255, 21287, 1060617},  {615, 70, 0, 38, 2, 23014, 23014, 1071040},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetSpellManaCost(c.id), c.mana) << c.id;
        EXPECT_EQ(GetSpellTithingCost(c.id), c.tithing) << c.id;
        EXPECT_EQ(GetSpellMinSkill(c.id), c.skill) << c.id;
        EXPECT_EQ(GetSpellCircle(c.id), c.circle) << c.id;
        EXPECT_EQ(GetSpellIconId(c.id), c.icon) << c.id;
        EXPECT_EQ(GetSpellIconAltId(c.id), c.alternate) << c.id;
        EXPECT_EQ(GetSpellNameClilocId(c.id), c.name) << c.id;
    }
    // This group counts from another base than the ids above, so 401 gives 1063263.
    EXPECT_EQ(GetSpellInfoClilocId(401), 1062862 + 401);
}

TEST(SpellTable, SpellbookKindsAndSections) {
    // Two graphics share kind 1. Kind 0 means that the graphic is no spellbook, as for 3835, right
    // after a valid one.
    const std::pair<uint32_t, int32_t> kinds[] = {{3643, 1},  {3834, 1}, {8787, 2},
                                                  {8786, 3},  {9100, 5}, {9120, 6},
                                                  {11600, 7}, {3835, 0}, {0, 0}};
    for (const auto& [graphic, kind] : kinds) {
        EXPECT_EQ(GetSpellbookKind(graphic), kind) << graphic;
    }
    EXPECT_EQ(GetSpellbookSectionCount(1), 8);
    EXPECT_EQ(GetSpellbookSectionCount(2), 4);
    EXPECT_EQ(GetSpellbookSectionCount(7), 2);
}

TEST(SpellTable, ReagentsAndWordsComeFromTheSpellTextFileWhenPresent) {
    // Must exist before InitSpellTable runs, since that is when the text file is read.
    testkit::FileManagerDataDir dir;
    std::string file = testkit::SpellTextFile({
        {1, {"Bloodmoss", "Nightshade"}, "Uus Jux"},
        {401, {}, ""},
        {616, {"Mandrake Root"}, "Aslavdra"},
        {999, {"Ash"}, "Nowhere"},
    });
    // Lines that have to be passed over: an id without fields, a missing id, an id with a letter
    // in it, an id the table does not have, and a row that stops before the words. The valid rows
    // before them must still count.
    file += "12\n|Ash|x\n12x|Ash|x\n99999|Ash|x\n4|Ginseng\n";
    dir.WriteText(kSpellTextFileName, file);
    InitSpellTable();
    // Several reagents are joined into one string with a line break between them.
    EXPECT_EQ(GetSpellReagents(1), "Bloodmoss\nNightshade");
    EXPECT_EQ(GetSpellWords(1), "Uus Jux");
    EXPECT_EQ(GetSpellReagents(616), "Mandrake Root");
    EXPECT_EQ(GetSpellWords(616), "Aslavdra");
    EXPECT_EQ(GetSpellReagents(401), "");
    EXPECT_EQ(GetSpellReagents(4), "") << "a line without words of power is skipped";
    EXPECT_EQ(GetSpellName(999), "Bad Spell") << "no row is added";
    EXPECT_EQ(GetSpellCount(), 121);
}

class Spells : public ::testing::Test {
protected:
    void SetUp() override {
        SetLoginFlags(0);
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    }
    void TearDown() override {
        SetWorldPacketSender(nullptr);
        // The handler and the targeting are global, and a test that stops at a failed check may
        // leave them set.
        SetLocalTargetHandler(0, nullptr);
        EndTargeting();
        SetLoginFlags(0);
    }
    // Builds the 18 bytes of a book content message, numbers with their highest byte first. 0x0E
    // and 0xFA make 3834, one of the graphics of kind 1. Mask bytes the caller leaves out are
    // zero.
    static Bytes Content(uint32_t serial, uint16_t first, std::array<uint8_t, 8> mask) {
        Bytes b{0x00,
                0x01,
                static_cast<uint8_t>(serial >> 24),
                static_cast<uint8_t>(serial >> 16),
                static_cast<uint8_t>(serial >> 8),
                static_cast<uint8_t>(serial),
                0x0E,
                0xFA,
                static_cast<uint8_t>(first >> 8),
                static_cast<uint8_t>(first)};
        b.insert(b.end(), mask.begin(), mask.end());
        return b;
    }

    testkit::WorldFixture world;
    std::vector<Bytes> sent;
};

TEST_F(Spells, BookContentFromTheBitMask) {
    // With this flag the book answers from the list that the content message fills. Without it the
    // items inside the book count, as the next test shows.
    SetLoginFlags(0x20);
    auto* book =
        static_cast<CSpellbookItem*>(world.Item(0x40000001, testkit::kTileSpellbook, 1001, 1001));
    ASSERT_TRUE(book->IsSpellbook());
    ReadSpellbookContent(Content(0x40000001, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    ASSERT_EQ(book->GetSpellCount(), 64);
    for (int32_t n = 0; n < 64; ++n) {
        EXPECT_EQ(book->GetSpellAt(n), n + 1);
    }
    EXPECT_EQ(book->GetSpellAt(64), -1);
    EXPECT_EQ(book->GetSpellAt(-1), -1);
    // Bit b of mask byte k stands for spell first + 8 * k + b, lowest bit first. 0x81 in byte 0
    // gives 101 and 108, 0x02 in byte 2 gives 101 + 16 + 1 = 118, and 0x80 in byte 7 gives 101 +
    // 56 + 7 = 164. The new list replaces the 64 spells from before.
    ReadSpellbookContent(Content(0x40000001, 101, {0x81, 0, 0x02, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(book->spellIds, (std::vector<int32_t>{101, 108, 118, 164}));
    // An unknown serial, a short payload and an item that is no book change nothing.
    world.Item(0x40000002, testkit::kTileBox, 1001, 1001);
    ReadSpellbookContent(Content(0x40000009, 1, {1}));
    ReadSpellbookContent(Content(0x40000002, 1, {1}));
    ReadSpellbookContent(Bytes{0, 1, 0x40});
    EXPECT_EQ(book->spellIds.size(), 4u);
}

TEST_F(Spells, OlderServersKeepSpellsAsTheAmountsOfTheBooksItems) {
    auto* book =
        static_cast<CSpellbookItem*>(world.Item(0x40000001, testkit::kTileSpellbook, 1001, 1001));
    // The last argument is the amount, which here holds the id of a spell: 7, and 12 for the next
    // item.
    world.Contained(0x40000003, 8320, 0x40000001, 0, 0, 7);
    world.Contained(0x40000004, 8320, 0x40000001, 0, 0, 12);
    ReadSpellbookContent(Content(0x40000001, 1, {0xFF}));  // the list is not what counts
    ASSERT_EQ(book->GetSpellCount(), 2);
    std::vector<int32_t> ids{book->GetSpellAt(0), book->GetSpellAt(1)};
    // Sorted first, so that the test does not rest on the order in which the book goes through its
    // items.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 12}));
    EXPECT_EQ(book->GetSpellAt(2), -1);
}

TEST_F(Spells, IconStatesReadZeroUntilSet) {
    EXPECT_EQ(GetSpellIconState(999), 0);
    // The first two bytes are the id, 0x03E7 for 999. The third is taken as on or off, so 5 reads
    // back as 1.
    ReadSpellIconState(Bytes{0x03, 0xE7, 0x05});
    EXPECT_EQ(GetSpellIconState(999), 1);
    ReadSpellIconState(Bytes{0x03, 0xE7, 0x00});
    EXPECT_EQ(GetSpellIconState(999), 0);
    ReadSpellIconState(Bytes{0x03, 0xE8});  // short: ignored
    EXPECT_EQ(GetSpellIconState(1000), 0);
}

TEST_F(Spells, CastRequestsInBothProtocolModes) {
    SendCastSpell(18, 0x40000001, true);
    SendCastSpell(5, 0, false);
    SetLoginFlags(0x20);
    SendCastSpell(18, 0x40000001, false);
    SendCastSpell(5, 0, false);
    ASSERT_EQ(sent.size(), 4u);
    // 0x40000001 is 1073741825 in the text. A cast from a book uses kind 0x27 with the spell and
    // the book's serial, a cast without a book kind 0x56 with the spell alone.
    EXPECT_EQ(sent[0], Text(0x27, "18 1073741825"));
    EXPECT_EQ(sent[1], Text(0x56, "5"));
    // In the newer form the two bytes after 0x1C are 1 when a book's serial follows and 2 when it
    // does not, which makes 13 or 9 bytes. The spell comes last: 0x12 is 18.
    EXPECT_EQ(sent[2], (Bytes{0xBF, 0x00, 0x0D, 0x00, 0x1C, 0x00, 0x01, 0x40, 0x00, 0x00, 0x01,
                              0x00, 0x12}));
    EXPECT_EQ(sent[3], (Bytes{0xBF, 0x00, 0x09, 0x00, 0x1C, 0x00, 0x02, 0x00, 0x05}));
    // Spell 5 was cast last, but with `false` as the third argument. Just the first call passed
    // `true`, and that is what makes a cast the remembered one.
    EXPECT_EQ(GetLastCastSpell(), 18);
}

TEST_F(Spells, ACastWithAutomaticTargetsAnswersTheNextCursorWithTheCurrentTarget) {
    world.Mobile(0x300, 400, 1002, 1001);
    // Each of the first three rows lacks one condition. The armed row comes last, so no wait left
    // from it can reach another row.
    struct Case {
        const char* what;
        uint8_t autoTarget;
        uint32_t loginFlags;
        uint32_t current;
        bool pending;
    } cases[] = {
        {"setting off", 0, 0x20, 0x300, false},
        {"text command cast", 1, 0, 0x300, false},
        {"no current target", 1, 0x20, 0, false},
        {"armed", 1, 0x20, 0x300, true},
    };
    for (const Case& c : cases) {
        testkit::ScopedValue<uint8_t> autoTarget(g_AutoCastSpellTarget, c.autoTarget);
        SetLoginFlags(c.loginFlags);
        TargetLists::SetCurrentSerial(c.current);
        SendCastSpell(5, 0, false);
        EXPECT_EQ(IsSpellTargetPending(), c.pending) << c.what;
    }
    TargetLists::SetCurrentSerial(0x300);
    SetLoginFlags(0x20);
    testkit::ScopedValue<uint8_t> autoTarget(g_AutoCastSpellTarget, 1);
    SendCastSpell(5, 0, false);
    // Drops the cast requests, so that the answer to the cursor is the first packet seen below.
    sent.clear();
    UpdateSpellTargetWait();
    UpdateSpellTargetWait();
    EXPECT_TRUE(IsSpellTargetPending()) << "waits for the cursor";
    EXPECT_TRUE(sent.empty());
    BeginTargeting();
    SetTargetCursorKind(0);
    UpdateSpellTargetWait();
    EXPECT_FALSE(IsSpellTargetPending());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x6C);
    // The serial takes bytes 7 to 10, highest first. 0x300 is 00 00 03 00, so its 3 stands at byte
    // 9.
    EXPECT_EQ(sent[0][9], 0x03) << "the current target's serial";
    EXPECT_FALSE(IsTargeting());

    // A cursor that never comes is given up after a hundred passes.
    SendCastSpell(5, 0, false);
    // The bound is one pass more than the wait lasts; it also keeps the test from hanging if the
    // wait does not end.
    for (int32_t pass = 0; pass < 101 && IsSpellTargetPending(); ++pass) {
        UpdateSpellTargetWait();
    }
    EXPECT_FALSE(IsSpellTargetPending());
    TargetLists::ClearAll();
}

TEST_F(Spells, OpeningSpellbooksByKind) {
    // Kinds 7 and 0 send nothing, so eight calls give six requests in the order of the calls.
    for (int32_t kind : {1, 2, 3, 4, 5, 6, 7, 0}) {
        RequestOpenSpellbook(kind);
    }
    const std::vector<Bytes> expected{Text(0x43, "1"), Text(0x43, "2"), Text(0x43, "3"),
                                      Text(0x43, "4"), Text(0x43, "5"), Text(0x43, "6")};
    EXPECT_EQ(sent, expected);
}

TEST_F(Spells, ScrollCastsSendTheirTextPerTargetKind) {
    CItem* scroll = world.Item(0x40000005, 3827, 1001, 1001);
    CItem* barrel = world.Item(0x40000006, testkit::kTileBox, 1002, 1003, 4);
    CMobile* orc = world.Mobile(0x00000200, 17, 1001, 1002);

    // Target kind 0 needs no cursor and sends at once. With a scroll item the text is its serial
    // under 0x2F; without one it is the given name under 0x27.
    BeginScrollCast("scroll", 0, scroll);
    BeginScrollCast("Heal", 0, nullptr);

    BeginScrollCast("scroll", 1, scroll);
    EXPECT_TRUE(IsTargeting());
    EXPECT_EQ(GetLocalTargetHandler(), &FinishScrollCast);
    // Called through the stored pointer, as a click on a target would. Kind 1 adds the target's
    // position, here 1002 1003 4, and finishing clears both the targeting and the handler.
    GetLocalTargetHandler()(barrel);
    EXPECT_FALSE(IsTargeting());
    EXPECT_EQ(GetLocalTargetHandler(), nullptr);
    BeginScrollCast("Teleport", 1, nullptr);
    FinishScrollCast(barrel);

    BeginScrollCast("scroll", 2, scroll);
    FinishScrollCast(barrel);  // not a mobile: nothing is sent, the targeting ends
    EXPECT_FALSE(IsTargeting());
    BeginScrollCast("scroll", 2, scroll);
    // Kind 2 adds the serial of the mobile, and 0x200 is written as 512.
    FinishScrollCast(orc);
    BeginScrollCast("Heal", 2, nullptr);
    FinishScrollCast(orc);
    BeginScrollCast("Heal", 1, nullptr);
    // A null target sends nothing, even for a kind that would take a position.
    FinishScrollCast(nullptr);

    // Eight casts give six requests: the kind 2 cast finished on an item and the one finished with
    // null leave none.
    const std::vector<Bytes> expected{
        Text(0x2F, "1073741829"),
        Text(0x27, "Heal"),
        Text(0x2F, "1073741829 1002 1003 4"),
        Text(0x27, "Teleport 1002 1003 4"),
        Text(0x2F, "1073741829 512"),
        Text(0x27, "Heal 512"),
    };
    EXPECT_EQ(sent, expected);
}

TEST_F(Spells, TheDefaultSenderWithoutAConnectionSendsNothingAndKeepsTheLastSpell) {
    // Null brings back the default sender. The spell is remembered by the cast itself, whether or
    // not a packet goes out.
    SetWorldPacketSender(nullptr);
    SendCastSpell(4, 0, true);
    EXPECT_EQ(GetLastCastSpell(), 4);
}

}  // namespace
