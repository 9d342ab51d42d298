// The skills window as the player meets it: opened by the skill list the shard sends after the
// player asked for it, its groups opened, scrolled, made, renamed, deleted and filled by
// dragging through the mouse and key routing, skills used, locks cycled and skills dragged out
// as icons, and the rows as a plain list.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/settings/config_file.h"
#include "app/settings/game_state.h"
#include "app/shell/main_loop.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/input_control.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/waiting_gump.h"
#include "net/handlers/mobile_window_packets.h"
#include "net/login/login_flow.h"
#include "platform/user_dirs.h"
#include "testkit/font_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/hues_writer.h"
#include "testkit/mobile_window_packet_writer.h"
#include "testkit/reference_image.h"
#include "testkit/scoped_value.h"
#include "testkit/skill_files_writer.h"
#include "windows/character/skills/skill_groups_file.h"
#include "windows/character/skills/skill_gump.h"
#include "windows/character/skills/skill_rows.h"
#include "world/objects/world_packets.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The tests click at offsets from this corner and rely on the window opening here.
constexpr int32_t kWindowX = 100, kWindowY = 100;
// Skill numbers counted from 0. Entries in the skill list packet carry the number plus one, hence
// kCamping + 1 further down.
constexpr int32_t kAlchemy = 0, kAnatomy = 1, kParrying = 5, kBlacksmithy = 7, kCamping = 10,
                  kHerding = 20;
constexpr int32_t kFirstRowTop = 76;
// Two spots on the same header row: a click at the first opens or closes the group, one at the
// second selects it by its name.
constexpr int32_t kArrowX = 35, kNameX = 60;
constexpr uint32_t kVkDelete = 0x2E;

// Skills by group: Camping in the unnamed group, Anatomy and Parrying in "Combat", Alchemy and
// Blacksmithy in "Crafts", Herding with a number past the groups, "Empty" without skills.
SkillGroups TestGroups() {
    SkillGroups g;
    // Puts every skill in group 0 and names that group; the lines below change just the
    // exceptions.
    ResetSkillGroupsTo(g);
    g.count = 4;
    std::strcpy(g.names[1].data(), "Combat");
    std::strcpy(g.names[2].data(), "Crafts");
    std::strcpy(g.names[3].data(), "Empty");
    g.groupOfSkill[kCamping] = -1;
    g.groupOfSkill[kAnatomy] = g.groupOfSkill[kParrying] = 1;
    g.groupOfSkill[kAlchemy] = g.groupOfSkill[kBlacksmithy] = 2;
    // The count is 4, so 9 is no valid group and the skill is shown under group 0.
    g.groupOfSkill[kHerding] = 9;
    return g;
}

class SkillWindow : public ::testing::Test {
protected:
    SkillWindow() {
        // The art needs real sizes because clicks are tested against it. The colour follows from
        // the id, so that neighbouring pieces mostly differ: 8000 % 63 is 62, which gives 0x043E.
        auto solid = [this](uint32_t id, int32_t w, int32_t h) {
            ui.AddSolidGumpArt(id, w, h, static_cast<uint16_t>(0x0400 + id % 0x3F));
        };
        solid(8000, 320, 60);
        solid(8001, 320, 40);
        solid(8002, 320, 40);
        solid(8003, 320, 40);
        solid(2093, 20, 10);
        solid(2105, 60, 20);
        for (uint32_t id : {2084u, 2085u, 2094u, 2095u, 2088u, 2086u, 2087u, 2101u, 2103u, 2104u,
                            2436u, 2438u, 2092u, 2360u, 2361u}) {
            solid(id, 10, 10);
        }
        solid(2445, 60, 14);
        solid(2100, 40, 10);
        solid(2102, 40, 10);
        solid(2091, 100, 2);
        solid(2241, 40, 28);
        for (uint32_t id = 9400; id <= 9408; ++id) {
            solid(id, 4, 4);
        }
        ui.OpenData();
        // The harness writes empty files for the ones the client needs: the skills come after.
        const testkit::IndexedFiles skills = testkit::WriteStandardSkillFiles();
        ui.DataDir().Write("skills.idx", skills.index);
        ui.DataDir().Write("skills.mul", skills.data);
        // The data files were already open with the empty pair, so they are reopened to pick up
        // the skills just written.
        CloseDataFiles();
        OpenDataFiles();
        std::array<std::optional<testkit::FontGlyphs>, 25> fonts;
        for (int i = 0; i < 10; ++i) {
            fonts[i] = testkit::ReadableFont();
        }
        FreeAsciiFonts();
        LoadAsciiFontsFrom(testkit::WriteFonts(fonts));
        // Every hue a light colour, so no text leaves a hole in the window.
        std::vector<testkit::HueRecord> hues(3000);
        for (testkit::HueRecord& hue : hues) {
            hue.colours.fill(0x7BDE);
        }
        LoadHuesFrom(testkit::WriteHues(hues));
        ui.MakePlayer();
        ui.SetInWorld(true);
        // Each packet is copied, as the span is a view of the sender's bytes. The callback holds
        // this, so the destructor has to clear it.
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
        // Two separate stores: this one holds the values and locks from the shard, the next one
        // the names and groups.
        ResetSkillTables();
        ResetSkillTable();
        // Has to follow ResetSkillTable, which would put the default groups back.
        GetSkillTable().groups = TestGroups();
        SetLoginFlags(0);
    }
    ~SkillWindow() override {
        // Takes the head of the list each time, so it ends because a deleted window unlinks
        // itself. Windows go first, while the tables and the packet sender they may use are still
        // in place.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        SetSkillListFlag(false);
        SetWorldPacketSender(nullptr);
        ResetSkillTables();
        ResetSkillTable();
        SetLoginFlags(0);
        ResetHues();
        FreeAsciiFonts();
    }

    // The player asked for the skills and the shard answers with the list.
    CSkillGump* Open(const std::vector<testkit::SkillEntryFields>& list = {}) {
        // The flag stands for the player's request and must be set before the list arrives.
        SetSkillListFlag(true);
        HandleSkillsPacket(testkit::WriteSkillListPacket(2, list));
        return GetSkillGump();
    }
    // Relative to the window and counted from the first visible row, so the result moves to
    // another entry when the list scrolls. Row 0 starts at 76.
    static int32_t RowTop(int32_t row) { return kFirstRowTop + row * kSkillRowHeight; }
    void ClickLocal(int32_t x, int32_t y) { ui.Click(kWindowX + x, kWindowY + y); }
    // A press on a row settles as a single click once the double-click time has passed.
    void SingleClickRow(int32_t x, int32_t row) {
        // Five pixels down keeps the click inside the row.
        ClickLocal(x, RowTop(row) + 5);
        ui.Tick(1000);
    }
    // The visible row showing a skill, or -1.
    int32_t RowOfSkill(const CSkillGump* w, int32_t skill) const {
        const std::vector<SkillRow> rows = w->VisibleRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            // A header row's index is a group number, a skill row's index is a place in the
            // display order, so it is translated before it is compared with a skill number.
            if (!rows[i].header && SkillDisplayOrder(rows[i].index) == skill) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
    // Searches just the rows now in view; scroll back to the top first if the header may have
    // moved out.
    int32_t RowOfGroup(const CSkillGump* w, int32_t group) const {
        return FindSkillRow(w->VisibleRows(), {true, group});
    }
    // The start is relative to the window, the end is in screen coordinates, so that a drag can
    // leave the window. The first short move and tick start the drag at the source row before the
    // pointer jumps to the target.
    void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
        ui.LeftDown(kWindowX + fromX, kWindowY + fromY);
        ui.MoveMouse(kWindowX + fromX + 8, kWindowY + fromY);
        ui.Tick(10);
        ui.MoveMouse(toX, toY);
        ui.Tick(10);
        ui.LeftUp(toX, toY);
    }
    // Reads the groups back from disk, so a test can tell a saved change from one made in memory
    // alone. Gives nothing when there is no character path, no file, or a file that is refused.
    std::optional<SkillGroups> SavedGroups() const {
        const std::optional<std::string> path = CharacterFilePath("skillgrp.mul");
        if (!path) {
            return std::nullopt;
        }
        std::ifstream in(platform::UserConfigDir() / *path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
        SkillGroups groups;
        // The defaults go in first because the file does not hold group 0's name.
        ResetSkillGroupsTo(groups);
        if (!ReadSkillGroups(bytes, groups)) {
            return std::nullopt;
        }
        return groups;
    }
    // The first message box among the top level windows, or null. Tests delete the box they have
    // checked so that the next lookup does not find it again.
    static CWaitingGump* MessageBox() {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsWaitingGump()) {
                return static_cast<CWaitingGump*>(g);
            }
        }
        return nullptr;
    }
    static std::string NewestJournalText() {
        const CJournalEntry* e = Journal::GetNewest();
        return e ? e->text : "";
    }
    static int32_t SkillIcons() {
        int32_t n = 0;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            n += g->IsSkillIconGump() ? 1 : 0;
        }
        return n;
    }
    // Hands over the packets sent since the last call and leaves the list empty, so each check
    // sees just its own click.
    std::vector<Bytes> Take() { return std::exchange(sent, {}); }

    // Declared first and so destroyed last, after the packet list and the login names.
    testkit::GumpHarness ui;
    testkit::ScopedValue<std::string> account{g_AccountName, "acct"};
    testkit::ScopedValue<std::string> shard{g_ShardName, "Lakeshire"};
    testkit::ScopedValue<std::string> character{g_CharacterName, "Rowan"};
    std::vector<Bytes> sent;
};

TEST(SkillRows, TheTreeShowsTheOpenGroupsSkillsUnderTheirHeaders) {
    // This test runs without the window fixture, so it clears the shared table itself.
    ResetSkillTable();
    SkillGroups groups = TestGroups();
    struct Case {
        const char* what;
        std::array<int32_t, 4> open;
        SkillListing listing;
        std::vector<SkillRow> rows;
    };
    const std::vector<SkillRow> closed = {
        {false, kCamping}, {true, 0}, {true, 1}, {true, 2}, {true, 3}};
    // With no names loaded every skill sits at its own display position.
    const Case cases[] = {
        {"all closed: the unnamed group's skills, then the headers", {0, 0, 0, 0}, {}, closed},
        {"one group open",
         {0, 1, 0, 0},
         {},
         {{false, kCamping},
          {true, 0},
          {true, 1},
          {false, kAnatomy},
          {false, kParrying},
          {true, 2},
          {true, 3}}},
        {"an open empty group adds nothing", {0, 0, 0, 1}, {}, closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillGroupFlags open{};
        // Copies four flags; the remaining groups stay closed from the empty initialiser.
        std::copy(c.open.begin(), c.open.end(), open.begin());
        EXPECT_EQ(BuildSkillRows(groups, open, c.listing), c.rows);
    }
    SkillGroupFlags miscOpen{};
    miscOpen[0] = 1;
    // Keeps the skills from 45 up, where the two listing switches make a difference: the first
    // adds 49 to 51, the second 52 and 53, while 54 is listed either way.
    const auto listed = [&](SkillListing listing) {
        std::vector<int32_t> skills;
        for (const SkillRow& r : BuildSkillRows(groups, miscOpen, listing)) {
            if (!r.header && r.index >= 45) {
                skills.push_back(r.index);
            }
        }
        return skills;
    };
    EXPECT_EQ(listed({false, false}), (std::vector<int32_t>{45, 46, 47, 48, 54}));
    EXPECT_EQ(listed({true, false}), (std::vector<int32_t>{45, 46, 47, 48, 49, 50, 51, 54}));
    EXPECT_EQ(listed({true, true}), (std::vector<int32_t>{45, 46, 47, 48, 49, 50, 51, 52, 53, 54}));
    EXPECT_EQ(ShownGroupOf(groups, kHerding), 0) << "a group number past the groups shows as 0";
    EXPECT_EQ(ListedSkillsIn(groups, 3, {}), 0);
}

TEST_F(SkillWindow, ANewWindowShowsHeadersAndAnArrowClickListsTheGroupsSkills) {
    CSkillGump* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->RowCount(), 5) << "Camping and the four headers";
    EXPECT_EQ(RowOfGroup(w, 1), 2);

    // Row 0 is Camping, row 1 Miscellaneous and row 2 Combat, whose two skills raise the count
    // from 5 to 7.
    SingleClickRow(kArrowX, 2);
    EXPECT_TRUE(w->IsExpanded(1));
    EXPECT_EQ(w->RowCount(), 7);
    EXPECT_EQ(RowOfSkill(w, kAnatomy), 3);
    EXPECT_EQ(RowOfSkill(w, kParrying), 4);

    SingleClickRow(kArrowX, RowOfGroup(w, 3));
    EXPECT_FALSE(w->IsExpanded(3)) << "an empty group has no arrow to open";
    EXPECT_EQ(w->RowCount(), 7);

    // Combat's header is still row 2, as its skills were inserted below it.
    SingleClickRow(kArrowX, 2);
    EXPECT_FALSE(w->IsExpanded(1));
    EXPECT_EQ(w->RowCount(), 5);
}

TEST_F(SkillWindow, TheWheelWalksTheTreeAndStopsAtBothEnds) {
    CSkillGump* w = Open();
    // Crafts is opened before Miscellaneous, whose many skills could push the Crafts header out of
    // view.
    SingleClickRow(kArrowX, RowOfGroup(w, 2));
    SingleClickRow(kArrowX, 1);  // Miscellaneous, with every skill not grouped elsewhere
    // What remains after the five rows of the closed tree and the two skills of Crafts.
    const int32_t misc = w->RowCount() - 5 - 2;
    ASSERT_GT(misc, 10);
    EXPECT_EQ(SkillDisplayOrder(w->FirstVisibleRow().index), kCamping);

    const int32_t atX = kWindowX + 100, atY = kWindowY + 120;
    // A positive turn moves up one row, a negative one down.
    ui.Wheel(atX, atY, 120);
    EXPECT_EQ(w->ScrollPosition(), 0) << "nothing above the top";
    ui.Wheel(atX, atY, -120);
    EXPECT_EQ(w->FirstVisibleRow(), (SkillRow{true, 0}));
    ui.Wheel(atX, atY, -120);
    EXPECT_FALSE(w->FirstVisibleRow().header) << "down from an open header to its first skill";
    // Two steps down have reached row 2, the first Miscellaneous skill. Another misc + 1 steps
    // lead to row misc + 3: past the remaining skills and the closed Combat header, onto Crafts.
    for (int32_t i = 0; i < misc + 1; ++i) {
        ui.Wheel(atX, atY, -120);
    }
    EXPECT_EQ(w->FirstVisibleRow(), (SkillRow{true, 2}));
    // Two steps down go through both Crafts skills, and two up come back to the same header.
    ui.Wheel(atX, atY, -120);
    ui.Wheel(atX, atY, -120);
    ui.Wheel(atX, atY, 120);
    ui.Wheel(atX, atY, 120);
    EXPECT_EQ(w->FirstVisibleRow(), (SkillRow{true, 2}));
    ui.Wheel(atX, atY, 120);
    EXPECT_EQ(w->FirstVisibleRow(), (SkillRow{true, 1})) << "up past a closed group: its header";
    ui.Wheel(atX, atY, 120);
    EXPECT_FALSE(w->FirstVisibleRow().header) << "up from a header into the open group above";
    EXPECT_EQ(ShownGroupOf(GetSkillTable().groups, SkillDisplayOrder(w->FirstVisibleRow().index)),
              0);
    EXPECT_EQ(w->ScrollPosition(), misc + 1);
    // 200 turns are far more than there are rows, so the position must have been held at the end.
    for (int32_t i = 0; i < 200; ++i) {
        ui.Wheel(atX, atY, -120);
    }
    EXPECT_EQ(w->ScrollPosition(), w->RowCount() - 1) << "the last row is the last stop";
}

TEST_F(SkillWindow, ASkillDraggedOntoAClosedGroupLeavesTheListAndIsSaved) {
    CSkillGump* w = Open();
    SingleClickRow(kArrowX, 2);  // Combat open
    ASSERT_EQ(RowOfSkill(w, kAnatomy), 3);
    const int32_t before = w->RowCount();
    // With Combat open this is row 5: Camping, Miscellaneous, Combat, Anatomy and Parrying come
    // before it.
    const int32_t craftsRow = RowOfGroup(w, 2);
    Drag(kNameX, RowTop(3) + 5, kWindowX + kNameX, kWindowY + RowTop(craftsRow) + 5);
    // Crafts is closed, so the skill leaves Combat without showing up elsewhere and the list
    // shrinks by one.
    EXPECT_EQ(w->RowCount(), before - 1);
    EXPECT_EQ(RowOfSkill(w, kAnatomy), -1);
    EXPECT_EQ(GetSkillTable().groups.groupOfSkill[kAnatomy], 2);
    const std::optional<SkillGroups> saved = SavedGroups();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->groupOfSkill[kAnatomy], 2);

    SingleClickRow(kArrowX, RowOfGroup(w, 2));
    EXPECT_NE(RowOfSkill(w, kAnatomy), -1) << "it shows under Crafts when Crafts opens";
}

TEST_F(SkillWindow, NewGroupsStopAtTwelveAndDeletingMovesSkillsToMiscellaneous) {
    CSkillGump* w = Open();
    // Starting from four groups, eight clicks fill the table to twelve.
    for (int32_t n = 4; n < kMaxSkillGroups; ++n) {
        // The button is placed from the bottom edge of a window 300 high: 300 - 59 + 7 is 248.
        ClickLocal(80, 300 - 59 + 7);
    }
    EXPECT_EQ(GetSkillTable().groups.count, kMaxSkillGroups);
    EXPECT_STREQ(GetSkillTable().groups.names[11].data(), "New Group");
    EXPECT_EQ(w->FirstVisibleRow(), (SkillRow{true, 11})) << "the new header is shown first";
    EXPECT_EQ(MessageBox(), nullptr);
    // One click too many: the count stays and a message box says so.
    ClickLocal(80, 300 - 59 + 7);
    EXPECT_EQ(GetSkillTable().groups.count, kMaxSkillGroups);
    ASSERT_NE(MessageBox(), nullptr);
    EXPECT_EQ(MessageBox()->GetText(), "Too many skill groups.");
    ASSERT_TRUE(SavedGroups().has_value());
    EXPECT_EQ(SavedGroups()->count, kMaxSkillGroups);
    delete MessageBox();

    struct Case {
        const char* what;
        int32_t group;
        const char* box;
        bool systemMessage;
        int32_t countAfter;
    };
    // The cases share one table and run in this order, so the counts build up from 12 to 11 to 10.
    // Removing group 3 before group 1 leaves Combat's number as it was.
    const Case cases[] = {
        {"group 0 stays", 0, "Cannot delete this group.", false, kMaxSkillGroups},
        {"an empty group goes quietly", 3, nullptr, false, kMaxSkillGroups - 1},
        {"a group with skills gives them to Miscellaneous", 1, nullptr, true, kMaxSkillGroups - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t journal = Journal::GetCount();
        // The new groups left the list scrolled to the last header, and RowOfGroup finds just the
        // rows in view.
        while (w->ScrollPosition() > 0) {
            ui.Wheel(kWindowX + 100, kWindowY + 120, 120);
        }
        SingleClickRow(kNameX, RowOfGroup(w, c.group));
        // Delete acts on the selected group, so the selection is confirmed before the key is sent.
        ASSERT_EQ(w->SelectedGroup(), c.group);
        ui.KeyDown(kVkDelete);
        EXPECT_EQ(GetSkillTable().groups.count, c.countAfter);
        if (c.box) {
            ASSERT_NE(MessageBox(), nullptr);
            EXPECT_EQ(MessageBox()->GetText(), c.box);
            delete MessageBox();
        } else {
            EXPECT_EQ(MessageBox(), nullptr);
        }
        EXPECT_EQ(Journal::GetCount() > journal, c.systemMessage);
        if (c.systemMessage) {
            EXPECT_EQ(NewestJournalText(), "Skills moved to Miscellaneous.");
        }
    }
    // Removing Combat sends Anatomy to group 0 and lowers each higher group number by one, so
    // Alchemy goes from 2 to 1 together with the name of its group.
    const SkillGroups& g = GetSkillTable().groups;
    EXPECT_EQ(g.groupOfSkill[kAnatomy], 0);
    EXPECT_EQ(g.groupOfSkill[kAlchemy], 1) << "Crafts moved down to group 1";
    EXPECT_STREQ(g.names[1].data(), "Crafts");
    ASSERT_TRUE(SavedGroups().has_value());
    EXPECT_EQ(SavedGroups()->groupOfSkill[kAlchemy], 1);
}

TEST_F(SkillWindow, ASelectedGroupsNameClickedAgainIsRenamedAndSaved) {
    CSkillGump* w = Open();
    // The first click on a name just selects the group; a second one on the selected group opens
    // the edit field.
    SingleClickRow(kNameX, 2);
    EXPECT_EQ(w->SelectedGroup(), 1);
    EXPECT_EQ(w->RenameField(), nullptr);
    SingleClickRow(kNameX, 2);
    ASSERT_NE(w->RenameField(), nullptr);
    EXPECT_EQ(GetKeyboardFocus(), w->RenameField());
    // Six backspaces clear the six letters of "Combat", which the field starts with.
    for (int i = 0; i < 6; ++i) {
        HandleGameKey(8);
    }
    for (char c : std::string("Melee fighting long name")) {
        // The cast keeps a character from turning into a huge key code where char is signed.
        HandleGameKey(static_cast<uint8_t>(c));
    }
    HandleGameKey(13);
    EXPECT_EQ(w->RenameField(), nullptr);
    EXPECT_EQ(w->SelectedGroup(), -1);
    // The stored name holds 16 characters: "Melee fighting " is 15 and the first letter of "long"
    // is the last to fit.
    EXPECT_STREQ(GetSkillTable().groups.names[1].data(), "Melee fighting l");
    ASSERT_TRUE(SavedGroups().has_value());
    EXPECT_STREQ(SavedGroups()->names[1].data(), "Melee fighting l");

    // Enter also cleared the selection, so two clicks are needed again.
    SingleClickRow(kNameX, 2);
    SingleClickRow(kNameX, 2);
    ASSERT_NE(w->RenameField(), nullptr);
    // More backspaces than the 16 letters; those left over act on an empty field.
    for (int i = 0; i < 20; ++i) {
        HandleGameKey(8);
    }
    ui.Wheel(kWindowX + 100, kWindowY + 120, -120);
    EXPECT_EQ(w->RenameField(), nullptr) << "a scroll commits the rename";
    EXPECT_STREQ(GetSkillTable().groups.names[1].data(), "Melee fighting l")
        << "an empty name keeps the old one";
}

TEST_F(SkillWindow, ValuesShowInTenthsAndTheRealAndCapTogglesExcludeEachOther) {
    // The fields are the skill number plus one, the shown value, the real value, the lock and the
    // cap. Values are in tenths, so 1234 shows as 123.4.
    CSkillGump* w = Open({{kCamping + 1, 1234, 567, 0, 1000}});
    EXPECT_EQ(w->ValueText(kCamping), "123.4");
    const int32_t real = 300 - 60 + 5, caps = 300 - 48 + 5;
    ClickLocal(175, real);
    EXPECT_TRUE(w->ShowsReal());
    EXPECT_EQ(w->ValueText(kCamping), "56.7");
    // Turning on the caps while the real values are shown has to switch those off; the next click
    // checks the opposite direction.
    ClickLocal(175, caps);
    EXPECT_TRUE(w->ShowsCaps());
    EXPECT_FALSE(w->ShowsReal());
    EXPECT_EQ(w->ValueText(kCamping), "100.0");
    ClickLocal(175, real);
    EXPECT_TRUE(w->ShowsReal());
    EXPECT_FALSE(w->ShowsCaps());
    // Clicking the toggle that is already on turns it off and brings back the plain value.
    ClickLocal(175, real);
    EXPECT_FALSE(w->ShowsReal());
    EXPECT_EQ(w->ValueText(kCamping), "123.4");
}

TEST_F(SkillWindow, ALockClickCyclesTheLockAndSendsOnePacketPerClick) {
    Open({{kCamping + 1, 10, 10, 0, 1000}});
    // Drops whatever opening the window sent, so the first check sees the click's packet alone.
    Take();
    const int32_t lockX = 255 + 24 + 5, lockY = RowTop(0) + 5;
    // The lock starts at 0, so four clicks cover the full cycle and its restart.
    const std::array<uint8_t, 4> expected = {1, 2, 0, 1};
    for (uint8_t state : expected) {
        ClickLocal(lockX, lockY);
        // The id, a two byte length of 6, the skill number in two bytes and the new lock state.
        EXPECT_EQ(Take(), (std::vector<Bytes>{{0x3A, 0x00, 0x06, 0x00, kCamping, state}}));
        EXPECT_EQ(GetSkillTables().lock[kCamping], state);
    }
}

TEST_F(SkillWindow, ADisplayOnlyWindowsLockSendsTheShownStateUnchanged) {
    // Here the list arrives without a request from the player and with another list type. The
    // window it opens is not the one GetSkillGump returns, so it is taken from the top level list.
    HandleSkillsPacket(testkit::WriteSkillListPacket(3, {{kCamping + 1, 10, 10, 2, 1000}}));
    CGump* shown = GetTopLevelGumps();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->IsSkillGump());
    ASSERT_EQ(GetSkillGump(), nullptr);
    Take();
    // Two clicks, because a lock that cycled would send something other than 2 by the second one.
    for (int i = 0; i < 2; ++i) {
        ClickLocal(255 + 24 + 5, RowTop(0) + 5);
        EXPECT_EQ(Take(), (std::vector<Bytes>{{0x3A, 0x00, 0x06, 0x00, kCamping, 2}}));
    }
    EXPECT_EQ(GetSkillTables().lock[kCamping], 0) << "the player's own lock is left alone";
}

TEST_F(SkillWindow, AUsableSkillHasAUseButtonAndDragsOutAsAnIcon) {
    CSkillGump* w = Open();
    SingleClickRow(kArrowX, RowOfGroup(w, 1));
    SingleClickRow(kArrowX, RowOfGroup(w, 2));
    // Both rows are looked up after both groups are open, since opening a group above shifts the
    // rows below it.
    const int32_t anatomy = RowOfSkill(w, kAnatomy);
    const int32_t alchemy = RowOfSkill(w, kAlchemy);
    ASSERT_GE(anatomy, 0);
    ASSERT_GE(alchemy, 0);
    Take();
    ClickLocal(28 + 8 + 5, RowTop(anatomy) + 5);
    // The length is 8 and the body is the text "1 0" with its terminator: Anatomy's number, a
    // space and a zero.
    EXPECT_EQ(Take(), (std::vector<Bytes>{{0x12, 0x00, 0x08, 0x24, '1', ' ', '0', 0x00}}));
    ClickLocal(28 + 8 + 5, RowTop(alchemy) + 5);
    EXPECT_TRUE(Take().empty()) << "Alchemy is not used by a button";

    // 30 pixels past the right edge, so the drop lands outside the window.
    const int32_t beyond = kWindowX + w->width + 30;
    // A skill without a use button gives no icon, and a drop outside must not regroup it either.
    Drag(kNameX, RowTop(alchemy) + 5, beyond, kWindowY + RowTop(alchemy) + 5);
    EXPECT_EQ(SkillIcons(), 0);
    EXPECT_EQ(GetSkillTable().groups.groupOfSkill[kAlchemy], 2) << "it stays in its group";
    Drag(kNameX, RowTop(anatomy) + 5, beyond, kWindowY + RowTop(anatomy) + 5);
    EXPECT_EQ(SkillIcons(), 1);
    EXPECT_EQ(GetSkillTable().groups.groupOfSkill[kAnatomy], 1);
}

TEST_F(SkillWindow, TheLoginFlagsListTheNewerSkills) {
    struct Case {
        uint32_t flags;
        bool extra, newest;
    };
    // 0x20 brings in the first set of extra skills; 0xA0 is 0x20 and 0x80 together and brings in
    // the newest as well.
    for (const Case& c : {Case{0, false, false}, Case{0x20, true, false}, Case{0xA0, true, true}}) {
        SCOPED_TRACE(c.flags);
        // Set before the window opens, and each case deletes its window so that the next starts
        // with every group closed.
        SetLoginFlags(c.flags);
        CSkillGump* w = Open();
        SingleClickRow(kArrowX, 1);
        for (int i = 0; i < 60; ++i) {
            ui.Wheel(kWindowX + 100, kWindowY + 120, -120);
        }
        const SkillGroups& g = GetSkillTable().groups;
        // The expected count comes from the row builder itself, with group 0 open. This checks
        // that the flags reach the list; which skills they add is covered by the row test above.
        const int32_t rows =
            static_cast<int32_t>(BuildSkillRows(g, SkillGroupFlags{1}, {c.extra, c.newest}).size());
        EXPECT_EQ(w->RowCount(), rows);
        delete w;
    }
}

TEST_F(SkillWindow, TheResizeButtonKeepsTheWidthAndAtLeastThreeHundredPixels) {
    CSkillGump* w = Open();
    const int32_t width = w->width;
    const int32_t buttonX = kWindowX + 175;
    // The release on the button opens the outline, which follows the pointer to the next one.
    auto resizeTo = [&](int32_t localX, int32_t localY) {
        // Worked out from the current height, so the button is still hit after an earlier resize
        // moved it.
        const int32_t buttonY = kWindowY + w->height - 10 - 3 + 5;
        ui.Click(buttonX, buttonY);
        ui.MoveMouse(kWindowX + localX, kWindowY + localY);
        ui.Tick(10);
        ui.LeftUp(kWindowX + localX, kWindowY + localY);
    };
    // The pointer ends 100 pixels past the right edge, yet just the height follows it.
    resizeTo(width + 100, 350);
    EXPECT_EQ(w->width, width);
    EXPECT_EQ(w->height, 350);
    // The taller window has room for more, but the closed tree has no more than five rows.
    EXPECT_EQ(static_cast<int32_t>(w->VisibleRows().size()), 5);
    // 200 is below the minimum, so the height stops there.
    resizeTo(width, 200);
    EXPECT_EQ(w->height, kSkillWindowMinHeight);
}

// The pictures: headers only; then Combat open with its values shown as caps, Anatomy's lock
// turned to lower, Crafts selected, and the real-values box cleared by the caps box.
TEST_F(SkillWindow, TheWindowIsDrawnWithItsGroupsLocksAndCaps) {
    CSkillGump* w = Open({{kAnatomy + 1, 1234, 567, 0, 1000}, {kParrying + 1, 5, 4, 2, 700}});
    auto matches = [&](const char* name) {
        // The frame is drawn before the picture is read, so the region shows the clicks made since
        // the last match.
        ui.Frame();
        const testkit::PixelRegion region{ui.display.picture.data(),
                                          ui.display.last.width,
                                          kWindowX,
                                          kWindowY,
                                          w->width,
                                          w->height,
                                          false};
        return testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                         name);
    };
    EXPECT_TRUE(matches("skills_closed"));
    SingleClickRow(kArrowX, 2);
    // With Combat open, row 3 is Anatomy; one click takes its lock from 0 to 1.
    ClickLocal(255 + 24 + 5, RowTop(3) + 5);
    // The real values are turned on first so that the caps click has something to clear.
    ClickLocal(175, 300 - 60 + 5);
    ClickLocal(175, 300 - 48 + 5);
    SingleClickRow(kNameX, RowOfGroup(w, 2));
    ASSERT_TRUE(w->ShowsCaps());
    ASSERT_EQ(w->SelectedGroup(), 2);
    EXPECT_TRUE(matches("skills_open_caps"));
}

}  // namespace
