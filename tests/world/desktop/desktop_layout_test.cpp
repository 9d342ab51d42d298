// The desktop layout as the player meets it: windows saved at logout into the character's file
// and opened again after the next login, the server asked for its windows one every 3 seconds,
// the file read record by record with its faults, and where the file lies.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/report/report.h"
#include "app/settings/char_data.h"
#include "app/settings/config_file.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "app/settings/settings_files.h"
#include "chat/help/text_popup_gump.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/gump.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "gump/desktop/desktop_files.h"
#include "gump/desktop/desktop_records.h"
#include "gump/desktop/remembered_places.h"
#include "gump/desktop/reopen_queue.h"
#include "gump/desktop/saved_entries.h"
#include "net/transport/connections.h"
#include "testkit/desktop_file_writer.h"
#include "testkit/reference_image.h"
#include "testkit/report_sink.h"
#include "testkit/scoped_env.h"
#include "tests/world/desktop/desktop_fixture.h"
#include "windows/character/books/spellbook_gump.h"
#include "windows/character/items/item_props.h"
#include "windows/character/skills/skill_gump.h"
#include "windows/world/fighting_style_gump.h"
#include "windows/world/maps/radar_gump.h"
#include "world/actions/spells.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/view/target_status_gump.h"

namespace desktop_test {
namespace {

using testkit::DesktopFileWriter;

// The bytes after each tag the client writes.
const std::map<uint8_t, size_t> kSizes = {
    {0, 9},  {1, 9},   {2, 13},  {3, 13},  {4, 13},  {5, 14}, {6, 9},   {7, 9},
    {9, 8},  {10, 32}, {12, 24}, {13, 24}, {14, 24}, {15, 9}, {16, 25}, {20, 9},
    {21, 9}, {22, 10}, {23, 8},  {24, 12}, {25, 9},  {26, 9}, {27, 8}};

// The tags of a file's records, in order.
std::vector<uint8_t> TagsOf(const Bytes& file) {
    // The first record starts at offset 4, behind the player's serial. Each step skips the tag
    // byte and its payload: a container record, tag 3, at offset 4 has 13 bytes after its tag, so
    // the next one starts at 18. A tag missing from kSizes makes at() throw, which fails the test
    // instead of walking on out of step.
    std::vector<uint8_t> tags;
    for (size_t at = 4; at < file.size();) {
        const uint8_t tag = file[at];
        tags.push_back(tag);
        at += 1 + kSizes.at(tag);
    }
    return tags;
}

// Reads four bytes with the low byte first: 21 00 00 40 gives 0x40000021. The top byte is made
// unsigned before its shift, since shifting it by 24 as an int could run into the sign bit.
int32_t I32At(const Bytes& file, size_t at) {
    return static_cast<int32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                                static_cast<uint32_t>(file[at + 3]) << 24);
}

// The offset of the n-th record of the tag.
size_t RecordAt(const Bytes& file, uint8_t tag, int n = 0) {
    for (size_t at = 4; at < file.size(); at += 1 + kSizes.at(file[at])) {
        // The tag is compared first, so n counts down only on matching records; n = 1 skips the
        // first match and returns the second.
        if (file[at] == tag && n-- == 0) {
            return at;
        }
    }
    // Offset 0 can stand for "not found" because it belongs to the serial and no record can start
    // there.
    return 0;
}

// Adds the clock to the desktop fixture. The reopen queue does nothing by itself: time has to be
// advanced and the pump called, and a single pump call handles at most one step however much time
// has passed.
class DesktopLayout : public DesktopTest {
protected:
    // The pump as the game tick runs it, after the clock moved.
    void PumpAfter(uint32_t ms) {
        world.Advance(ms);
        PumpReopenQueue();
    }
};

// Follows a whole round: open and move windows, save, check the bytes, close everything, load, and
// answer the pump's requests as the server would until the queue is empty.
TEST_F(DesktopLayout, WindowsSavedAtLogoutComeBackAtTheirPlacesAfterTheNextLogin) {
    OpenContainer(kBackpack);
    OpenContainer(kBag);
    // Gump id 0xFFFF in the open-container message opens the spellbook window instead of a
    // container with its own art.
    OpenContainer(kBook, 0xFFFF);
    CGump* pack = WindowOf(kBackpack);
    CGump* inner = WindowOf(kBag);
    CGump* spells = WindowOf(kBook);
    ASSERT_TRUE(pack && inner && spells);
    // The bag's window lies in front of the backpack's: the file still lists the backpack first.
    inner->BringToFront(false);
    pack->MoveTo(100, 50, false);
    inner->MoveTo(300, 120, false);
    // The negative x is deliberate: the file must hold 0 for it, and the reopened book must then
    // stand at x 0 with its y of 60 unchanged.
    spells->MoveTo(-40, 60, false);
    CGump* radar = OpenGump(nullptr, 5010, nullptr, false, false);
    ASSERT_NE(radar, nullptr);
    radar->MoveTo(400, 20, false);
    SaveDesktop();

    const std::optional<Bytes> file = ReadFile(CharacterFile());
    ASSERT_TRUE(file);
    EXPECT_EQ(I32At(*file, 0), static_cast<int32_t>(g_Player->serial));
    const std::vector<uint8_t> tags = TagsOf(*file);
    ASSERT_GE(tags.size(), 3u);
    EXPECT_EQ(std::vector<uint8_t>(tags.end() - 3, tags.end()), (std::vector<uint8_t>{9, 27, 26}))
        << "the popup, target status and buff bar places close the file";
    const size_t packAt = RecordAt(*file, 3, 0), bagAt = RecordAt(*file, 3, 1);
    ASSERT_NE(packAt, 0u);
    ASSERT_NE(bagAt, 0u);
    // In a container record the tag is followed by x at 1, y at 5 and the serial at 9. The
    // backpack has to come first because the bag can be reopened only once the backpack's contents
    // are known again.
    EXPECT_EQ(static_cast<uint32_t>(I32At(*file, packAt + 9)), kBackpack) << "outer one first";
    EXPECT_EQ(static_cast<uint32_t>(I32At(*file, bagAt + 9)), kBag);
    const size_t bookAt = RecordAt(*file, 5);
    ASSERT_NE(bookAt, 0u);
    EXPECT_EQ(I32At(*file, bookAt + 1), 0) << "a spellbook's negative x is written as 0";

    // Logout, login: the windows are gone, the file is read.
    CloseAllWindows();
    // Drops the requests made so far, so that later checks see only what the reloaded desktop asks
    // for.
    sent.clear();
    LoadDesktop();
    ASSERT_NE(GetRadarGump(), nullptr);
    EXPECT_EQ(GetRadarGump()->x, 400);
    EXPECT_EQ(GetRadarGump()->gumpId, 5010);
    // The radar needs nothing from the server and is there at once; the backpack, the bag and the
    // book wait for their turn in the queue.
    EXPECT_EQ(ReopenQueueSerials().size(), 3u);

    // 2999 and then 1 more millisecond test both sides of the 3000 limit.
    PumpAfter(2999);
    EXPECT_TRUE(Sent(0x06).empty()) << "nothing before 3 seconds";
    PumpAfter(1);
    ASSERT_EQ(Sent(0x06), (std::vector<Bytes>{{0x06, 0x40, 0x00, 0x00, 0x21}}))
        << "the backpack's use request first";
    OpenContainer(kBackpack);
    // Closing the windows lost the backpack's contents. Without sending them again the bag and the
    // book would not count as carried, and the pump would drop them.
    FillBackpack();
    ASSERT_NE(WindowOf(kBackpack), nullptr);
    EXPECT_EQ(WindowOf(kBackpack)->x, 100);
    EXPECT_EQ(WindowOf(kBackpack)->y, 50);
    EXPECT_TRUE(WasReopenBackpackOpened());
    sent.clear();
    // The interval runs from the last request and not from the moment the window opened: 2000 ms
    // is too early, and the next 1000 complete the 3 seconds.
    PumpAfter(2000);
    EXPECT_TRUE(Sent(0x06).empty());
    ASSERT_FALSE(ReopenQueueSerials().empty());
    EXPECT_EQ(ReopenQueueSerials().front(), kBag);
    PumpAfter(1000);
    ASSERT_EQ(Sent(0x06), (std::vector<Bytes>{{0x06, 0x40, 0x00, 0x00, 0x22}}))
        << "the bag's 3 seconds later";
    OpenContainer(kBag);
    EXPECT_EQ(WindowOf(kBag)->x, 300);
    EXPECT_EQ(WindowOf(kBag)->y, 120);
    // This pump sends the book's request; the test answers it directly without looking at the
    // packet.
    PumpAfter(3000);
    OpenContainer(kBook, 0xFFFF);
    ASSERT_NE(WindowOf(kBook), nullptr);
    EXPECT_EQ(WindowOf(kBook)->x, 0);
    EXPECT_EQ(WindowOf(kBook)->y, 60);
    EXPECT_FALSE(IsReopenQueuePending()) << "every window came";
}

// Three entries cover the three ways out of the queue: the box on the floor is dropped, the
// backpack is given up after its requests, and the book leaves because its window opens.
TEST_F(DesktopLayout, ThePumpDropsWhatIsNoLongerCarriedAndGivesUpAfterFiveRequests) {
    ParseDesktop(DesktopFileWriter()
                     .Container(10, 10, kOnFloor, 0)
                     .Container(20, 20, kBackpack, 0)
                     .Spellbook(30, 30, 0, 3, kBook)
                     .Bytes(),
                 false);
    world.Advance(10);
    // Starts the 3 seconds at the present time, so that the following pump falls exactly on the
    // limit.
    RestartReopenClock();
    PumpAfter(3000);
    EXPECT_TRUE(Sent(0x06).empty()) << "the box on the floor is dropped without a request";
    // Dropping an entry uses up the pump's turn: the backpack moves to the front but is not yet
    // asked for.
    EXPECT_EQ(ReopenQueueSerials().front(), kBackpack);
    for (int i = 0; i < kReopenRequestsPerSerial; ++i) {
        PumpAfter(3000);
    }
    EXPECT_EQ(Sent(0x06).size(), 5u) << "five requests for a window that never comes";
    // The sixth turn sends nothing and only removes the backpack, so the count stays at 5 while
    // the front of the queue changes.
    PumpAfter(3000);
    EXPECT_EQ(Sent(0x06).size(), 5u);
    EXPECT_EQ(ReopenQueueSerials().front(), kBook) << "then the backpack is given up";

    // The spellbook opens at its place with its page.
    OpenContainer(kBook, 0xFFFF);
    auto* opened = static_cast<CSpellbookGump*>(WindowOf(kBook));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->x, 30);
    EXPECT_EQ(opened->y, 30);
    EXPECT_EQ(opened->currentPage, 3);
    EXPECT_FALSE(IsReopenQueuePending());
}

TEST_F(DesktopLayout, ADeadPlayersContainersAreNeverQueuedAndNoConnectionEmptiesTheQueue) {
    // The dead flag is looked at while the file is parsed: the entries keep their places but no
    // serial enters the queue.
    g_Player->dead = 1;
    ParseDesktop(
        DesktopFileWriter().Container(20, 20, kBackpack, 0).Spellbook(1, 1, 0, 1, kBook).Bytes(),
        false);
    EXPECT_TRUE(ReopenQueueSerials().empty());
    EXPECT_EQ(SavedEntries().size(), 2u) << "the places are still kept";
    RestartReopenClock();
    // Alive again, the same kind of record is queued, which shows that the flag and not the record
    // kept it out before.
    g_Player->dead = 0;
    ParseDesktop(DesktopFileWriter().Container(20, 20, kBackpack, 0).Bytes(), false);
    ASSERT_EQ(ReopenQueueSerials().size(), 1u);
    ShutdownConnections();
    // The pump finds no connection when its turn comes and empties the queue, so no old request
    // waits for a later connection.
    PumpAfter(3000);
    EXPECT_TRUE(Sent(0x06).empty());
    EXPECT_FALSE(IsReopenQueuePending());
}

// Each record's bytes and what they do.
TEST_F(DesktopLayout, EachRecordHasItsEffect) {
    // One row per kind of record: a function writes the records, the packets list is compared with
    // everything sent while parsing, and a check looks at the resulting state. A row with no
    // packets therefore also claims that nothing was sent.
    struct Case {
        const char* name;
        std::function<void(DesktopFileWriter&)> records;
        std::vector<Bytes> packets;  // every request sent, in order
        std::function<void()> check;
    };
    const Case cases[] = {
        {"paperdoll: the own paperdoll asked for, its place kept",
         [](DesktopFileWriter& f) { f.Window(0, 33, 44, 1); },
         {{0x06, 0x80, 0x00, 0x01, 0x00}},
         [] {
             const DesktopWindowPlace p = TakeDesktopPaperdollPlace();
             EXPECT_EQ(p.x, 33);
             EXPECT_EQ(p.y, 44);
             EXPECT_TRUE(p.minimized);
         }},
        {"skills: asked for with the list flag, place and size kept",
         [](DesktopFileWriter& f) { f.SizedWindow(4, 70, 80, 0, 320, 400); },
         {{0x34, 0xED, 0xED, 0xED, 0xED, 0x05, 0x00, 0x00, 0x01, 0x00}},
         [] {
             EXPECT_TRUE(GetSkillListFlag());
             // The flag is global and would otherwise stay set for the rows that follow.
             SetSkillListFlag(false);
             const DesktopWindowPlace p = TakeDesktopSkillsPlace();
             EXPECT_EQ(p.x, 70);
             EXPECT_EQ(p.width, 320);
             EXPECT_EQ(p.height, 400);
         }},
        {"status: the window made at its place, the status asked for",
         [](DesktopFileWriter& f) { f.Window(1, 200, 150, 0); },
         {{0x34, 0xED, 0xED, 0xED, 0xED, 0x04, 0x00, 0x00, 0x01, 0x00}},
         [] {
             CGump* status = GetTopLevelGumps();
             ASSERT_NE(status, nullptr);
             EXPECT_TRUE(status->IsStatusGump());
             // The cast brings g_Player to the same pointer type as the window's owner, so both
             // sides compare as one object.
             EXPECT_EQ(status->owner, static_cast<CItem*>(g_Player));
             EXPECT_EQ(status->x, 200);
         }},
        {"radar: the large one at its place",
         [](DesktopFileWriter& f) { f.Radar(50, 60, 0); },
         {},
         [] {
             ASSERT_NE(GetRadarGump(), nullptr);
             // A last argument of 0 in the radar record selects the large gump 5011; the small one
             // is 5010.
             EXPECT_EQ(GetRadarGump()->gumpId, 5011);
             EXPECT_EQ(GetRadarGump()->x, 50);
         }},
        {"chat: the place remembered; open, the chat asked for",
         [](DesktopFileWriter& f) { f.Chat(5, 6, 300, 200, 40, 90, 1, 1); },
         {{0xB5, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
         [] {
             const DesktopChatPlace p = GetDesktopChatPlace();
             EXPECT_EQ(p.x, 5);
             EXPECT_EQ(p.width, 300);
             EXPECT_EQ(p.inputHeight, 40);
             EXPECT_EQ(p.memberWidth, 90);
             EXPECT_TRUE(p.minimized);
         }},
        {"GM chat: only remembered",
         [](DesktopFileWriter& f) { f.Messenger(12, 7, 8, 500, 300, 0, 1); },
         {},
         [] {
             const RememberedWindowPlace p = GetRememberedMessengerPlace(MessengerWindow::GMChat);
             EXPECT_EQ(p.place.x, 7);
             EXPECT_EQ(p.place.width, 500);
             // The list is empty because the previous row closed its windows, so any window here
             // would have come from this record.
             EXPECT_EQ(GetTopLevelGumps(), nullptr);
         }},
        {"fighting style: the window made at its place, minimized when it was",
         [](DesktopFileWriter& f) { f.Window(7, 120, 130, 1); },
         {},
         [] {
             ASSERT_NE(GetFightingStyleGump(), nullptr);
             EXPECT_EQ(GetFightingStyleGump()->x, 120);
             EXPECT_EQ(GetFightingStyleGump()->y, 130);
             EXPECT_NE(GetFightingStyleGump()->minimized, 0);
         }},
        {"message list: remembered, and the messenger's command opens it there",
         [](DesktopFileWriter& f) { f.Messenger(14, 40, 50, 450, 320, 0, 1); },
         {},
         [] {
             EXPECT_EQ(GetTopLevelGumps(), nullptr) << "no messenger connection: not opened";
             // The record alone opens nothing. The command given afterwards must pick up the
             // remembered place and size, which shows that they were stored.
             OpenMessengerGump();
             CGump* list = GetTopLevelGumps();
             ASSERT_NE(list, nullptr);
             EXPECT_EQ(list->x, 40);
             EXPECT_EQ(list->y, 50);
             EXPECT_EQ(list->width, 450);
         }},
        {"places of the text popup, target status, item properties and buff bar",
         [](DesktopFileWriter& f) {
             // The x of 0x10015 does not fit 16 bits, which makes visible that the item
             // properties' place keeps only the low half.
             f.Place(9, 11, 12).Place(27, 13, 14).Place(23, 0x10015, 16).BuffBar(17, 18, 0);
         },
         {},
         [] {
             EXPECT_EQ(GetTextPopupPlace().x, 11);
             int32_t x = 0, y = 0;
             GetSavedTargetStatusPosition(x, y);
             EXPECT_EQ(x, 13);
             ItemProps::GetSavedPosition(x, y);
             EXPECT_EQ(x, 0x15) << "the low 16 bits";
             GetBuffIconsPlace(x, y);
             EXPECT_EQ(x, 17);
             EXPECT_EQ(y, 18);
         }},
        {"the obsolete record is passed over",
         [](DesktopFileWriter& f) { f.Obsolete().Place(9, 21, 22); },
         {},
         [] { EXPECT_EQ(GetTextPopupPlace().x, 21); }},
        {"tag 18 ends the reading",
         [](DesktopFileWriter& f) { f.Place(9, 21, 22).Tag(18).Place(27, 1, 2); },
         {},
         [] {
             // The place was reset before this row, so an x of 1 could only come from the record
             // behind tag 18.
             int32_t x = 0, y = 0;
             GetSavedTargetStatusPosition(x, y);
             EXPECT_NE(x, 1);
             EXPECT_EQ(GetTextPopupPlace().x, 21) << "what came before stays";
         }},
        {"tag 30 ends the reading",
         [](DesktopFileWriter& f) { f.Tag(30).Place(9, 31, 32); },
         {},
         [] { EXPECT_NE(GetTextPopupPlace().x, 31); }},
        {"no buff bar record: the bar's place is (10, 450)",
         [](DesktopFileWriter&) {},
         {},
         [] {
             int32_t x = 0, y = 0;
             GetBuffIconsPlace(x, y);
             EXPECT_EQ(x, 10);
             EXPECT_EQ(y, 450);
         }},
    };
    // All rows share the same global places and window list. The places are therefore reset before
    // each parse and the windows closed after each check, or a row could pass on what an earlier
    // one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTextPopupPlace({});
        ResetSavedTargetStatusPosition();
        // A place other than (10, 450), so that the row without a buff bar record shows the parser
        // setting the default and not a value left untouched.
        SetBuffIconsPlace(99, 99);
        sent.clear();
        DesktopFileWriter file(1);
        c.records(file);
        ParseDesktop(file.Bytes(), false);
        EXPECT_EQ(sent, c.packets);
        c.check();
        CloseAllWindows();
    }
}

TEST_F(DesktopLayout, ACutRecordEndsTheReadingAndTheTableHoldsFiftyEntries) {
    // The cut takes a byte from the last record only, so the complete record before it is still
    // applied.
    ParseDesktop(DesktopFileWriter().Place(9, 41, 42).Place(27, 43, 44).Cut(1), false);
    EXPECT_EQ(GetTextPopupPlace().x, 41);
    int32_t x = 0, y = 0;
    GetSavedTargetStatusPosition(x, y);
    EXPECT_NE(x, 43) << "the cut record is not applied";

    DesktopFileWriter many;
    // Sixty entries with the same serial: duplicates are not merged, so only the limit stops them.
    // The first fifty are kept, numbered 0 to 49, which is why the last kept x is 49.
    for (int i = 0; i < 60; ++i) {
        many.Container(i, i, kBackpack, 0);
    }
    ParseDesktop(many.Bytes(), false);
    EXPECT_EQ(SavedEntries().size(), kMaxSavedEntries);
    EXPECT_EQ(ReopenQueueSerials().size(), kMaxSavedEntries);
    EXPECT_EQ(SavedEntries().back().x, 49);
}

TEST_F(DesktopLayout, SizesAndPlacesFromTheFileAreKeptOnTheScreen) {
    // Values far below zero and far above any screen, for places as well as sizes, including a
    // main window whose back buffer is only 1 by 1.
    ParseDesktop(DesktopFileWriter()
                     .Radar(-5000, 90000, 1)
                     .SizedWindow(2, 70000, -70000, 0, 60000, 60000)
                     .MainWindow(-100, 99999, -3000, 80000, 1, 1, 0)
                     .Bytes(),
                 false);
    EXPECT_GE(GetBackBufferWidth(), 640) << "a back buffer of 1 by 1 becomes the smallest view";
    EXPECT_GE(GetBackBufferHeight(), 480);
    ASSERT_NE(GetRadarGump(), nullptr);
    // Checks every top-level window, whichever record made it. The debug name in the message tells
    // which one is out of bounds.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        EXPECT_GE(g->x, 0) << g->debugName;
        EXPECT_GE(g->y, 0) << g->debugName;
        EXPECT_LE(g->x, GetBackBufferWidth()) << g->debugName;
        EXPECT_LE(g->y, GetBackBufferHeight()) << g->debugName;
        EXPECT_LE(g->width, GetBackBufferWidth()) << g->debugName;
        EXPECT_LE(g->height, GetBackBufferHeight()) << g->debugName;
    }
    // Read on top of the windows already open, so the loop visits the text windows of both
    // desktops.
    ParseDesktop(DesktopFileWriter().SizedWindow(2, 10, 10, 0, 0, 0).Bytes(), false);
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsTextGump()) {
            EXPECT_GT(g->height, 0) << "a journal of 0 by 0 keeps its smallest size";
        }
    }
}

TEST_F(DesktopLayout, WithoutNamesTheSlotFileIsWrittenAndTheDefaultDesktopIsRead) {
    // An empty shard name is enough to switch from the character's own path to the slot's file.
    g_ShardName.clear();
    // Slots count from 0 and file names from 1, so slot 2 writes desktop.qm3 and slot 5 is the
    // last with a file.
    g_CurrentCharacterSlot = 2;
    SaveDesktop();
    EXPECT_TRUE(std::filesystem::exists(UserSettingsPath("desktop.qm3")));
    g_CurrentCharacterSlot = 6;
    EXPECT_EQ(DesktopSlotFileName(6), std::nullopt) << "no file past the sixth slot";
    // This test saved only for slot 2, so slot 0 has no file and loading falls through to the
    // default desktop.
    g_CurrentCharacterSlot = 0;

    // The default desktop: its container stands for the backpack, whatever serial it holds.
    WriteDataFile("desktop.nwb",
                  DesktopFileWriter().Container(15, 25, 0x12345678, 0).Radar(3, 4, 1).Bytes());
    // Cleared first, so that the 1 checked below must come from the load.
    g_NewbieDesktop = 0;
    LoadDesktop();
    EXPECT_TRUE(IsDefaultDesktop());
    EXPECT_EQ(g_NewbieDesktop, 1);
    ASSERT_EQ(ReopenQueueSerials().size(), 1u);
    // The file's 0x12345678 belongs to no item here; in the default desktop it is replaced by the
    // serial of the backpack the player wears.
    EXPECT_EQ(ReopenQueueSerials().front(), kBackpack);
    ASSERT_NE(GetRadarGump(), nullptr);
    CloseAllWindows();

    // With the names but no file of the character's own, the default again.
    g_ShardName = "Velmaren";
    LoadDesktop();
    EXPECT_TRUE(IsDefaultDesktop());
    // Saving while the default is in use writes the character's own file, and the next load
    // prefers that one.
    SaveDesktop();
    LoadDesktop();
    EXPECT_FALSE(IsDefaultDesktop()) << "the character's own file once saved";
}

// Account, shard and character name each become a folder name, so each is tried with dots and
// slashes, and one with too great a length.
TEST_F(DesktopLayout, NamesFromOutsideStayInsideTheDesktopFolder) {
    const std::filesystem::path root = UserSettingsPath("Desktop");
    struct Case {
        const char* account;
        const char* shard;
        const char* character;
    } cases[] = {{"../x", "Velmaren", "Cora"},
                 {"alice", "../..", "Cora"},
                 {"alice", "Velmaren", "a/../../b"},
                 {"alice", "Velmaren", "A name far longer than twenty-nine characters"}};
    for (const Case& c : cases) {
        g_AccountName = c.account;
        g_ShardName = c.shard;
        g_CharacterName = c.character;
        SaveDesktop();
        const std::filesystem::path file = CharacterFile();
        EXPECT_TRUE(std::filesystem::exists(file)) << c.account << " " << c.shard;
        // The path is resolved before it is compared, so a file that had left the folder would
        // show as a leading "..".
        const std::filesystem::path relative = std::filesystem::relative(file, root);
        EXPECT_EQ(relative.string().find(".."), std::string::npos) << relative;
        // The four parts are account, shard, character and file name. A slash that survived in a
        // name would add a part.
        EXPECT_EQ(std::distance(relative.begin(), relative.end()), 4) << relative;
    }
    // The names of the last case are still set after the loop, so the parent folder is the
    // shortened character name.
    EXPECT_EQ(std::filesystem::path(*DesktopFilePath()).parent_path().filename().string(),
              "A name far longer than twenty")
        << "the name cut at 29 characters";
}

// The save goes to a temporary file beside the real one first, so a failure there must leave the
// previous desktop byte for byte as it was.
TEST_F(DesktopLayout, AnUnwritableFolderIsReportedTheGameGoesOnAndTheOldFileStays) {
    OpenGump(nullptr, 5010, nullptr, false, false);
    SaveDesktop();
    const std::optional<Bytes> before = ReadFile(CharacterFile());
    ASSERT_TRUE(before);
    // A folder where the new file is made first: nothing can be written there, not even by root.
    std::filesystem::path temporary = CharacterFile();
    temporary += ".tmp";
    // Opening a file for writing fails where a folder has the same name, whatever the user's
    // rights are.
    std::filesystem::create_directories(temporary);
    // Makes the present desktop differ from the saved one; otherwise a save that went through
    // would leave equal bytes and the comparison would prove nothing.
    GetRadarGump()->MoveTo(222, 111, false);
    testkit::ReportSink sink;
    // Two levels up from the file is the shard's folder, which keeps the log apart from the
    // character's files.
    const std::filesystem::path log = CharacterFile().parent_path().parent_path() / "report.log";
    testkit::ScopedEnv logTo("QM_REPORT_LOG", log.c_str());
    // Called once the variable is set and before the save, so that the report goes to the new log,
    // and again afterwards so that the log is complete when it is read.
    ShutdownReportLog();
    // The save runs inside a helper that returns the status of an attempted exit; nullopt means
    // that the report did not end the program.
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf([] { SaveDesktop(); }), std::nullopt)
        << "the game goes on";
    ShutdownReportLog();
    EXPECT_EQ(ReadFile(CharacterFile()), before) << "the old desktop is whole";
    const std::optional<Bytes> logged = ReadFile(log);
    ASSERT_TRUE(logged);
    const std::string text(logged->begin(), logged->end());
    EXPECT_NE(text.find("The desktop could not be saved to " + *DesktopFilePath()),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace desktop_test

namespace desktop_test {
namespace {

// The stored setting says yes while the game's variable says no. Loading the desktop must follow
// the variable: write the setting back as no and empty the stored password.
TEST_F(DesktopLayout, APasswordNotToBeRememberedIsForgottenAtTheLogin) {
    WriteGlobalConfigValue(ConfigKind::RememberAcctPW, "yes");
    g_RememberAcctPW = 0;
    LoadDesktop();
    const std::optional<std::string> remember = ReadConfigValue(ConfigKind::RememberAcctPW);
    // A missing value is accepted as well. The message may dereference the optional because it is
    // evaluated only on failure, and the condition can fail only when there is a value.
    EXPECT_TRUE(!remember || *remember == "no") << *remember;
    const std::optional<std::string> password = ReadConfigValue(ConfigKind::AcctPassword);
    EXPECT_TRUE(!password || password->empty()) << *password;
}

// A restored desktop drawn: the radar, a spell icon and the buff bar at the places the file gave
// them (the journal and the menu bar, whose arts this data set lacks, are made but draw nothing).
using DesktopPicture = DesktopLayout;

// Compares a whole drawn frame with a stored picture, which catches wrong places or drawing order
// that checks on single fields would miss. The icon record uses kIconSpell because the fixture
// loads the art for that spell.
TEST_F(DesktopPicture, ARestoredDesktopIsDrawnAtItsPlaces) {
    ParseDesktop(DesktopFileWriter()
                     .Radar(400, 40, 1)
                     .SizedWindow(2, 20, 200, 0, 260, 220)
                     .Icon(24, 300, 300, kIconSpell)
                     .Window(25, 0, 0, 0)
                     .BuffBar(200, 420, 1)
                     .Bytes(),
                 false);
    // Parsing only creates the windows; a frame has to be run before the display holds a picture
    // of them.
    ui.Frame();
    // Covers the full picture from (0, 0), with the width and height taken from the frame just
    // shown.
    const testkit::PixelRegion shown{ui.display.picture.data(), ui.display.last.width,  0,    0,
                                     ui.display.last.width,     ui.display.last.height, false};
    EXPECT_TRUE(testkit::MatchesReference(shown, QM_WORLD_REFERENCE_DIR, QM_WORLD_OUTPUT_DIR,
                                          "restored_desktop"));
}

}  // namespace
}  // namespace desktop_test
