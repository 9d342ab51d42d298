// The scrolling chooser (as a drop-down and as the server list), the panel chooser and the
// server list's sort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/main_menu_gump.h"
#include "frontend/server_list.h"
#include "frontend/server_select_gump.h"
#include "gump/controls/choice_gumps.h"
#include "gump/controls/input_control.h"
#include "gump/controls/text_field.h"
#include "net/login/connecting_box.h"
#include "net/login/login_flow.h"
#include "tests/gump/controls/control_fixture.h"

namespace {

using controltest::ControlTest;
using controltest::RecordingWindow;

// Drives the choosers with mouse input and direct calls and checks where a choice ends up. A
// drop-down or panel writes the chosen id and text into an input field and tells the window; a
// server list calls SelectServer on its parent window, which logs the choice and deletes itself. A
// press only picks the row, and the choice follows on the next tick or on the release, whichever
// comes first. The server list, the login flag and the connecting box are global, so a test that
// chooses a server also deletes the box.
constexpr int32_t kFrameArt = 1000;

// A server selection window that records the choice (and goes, as the real one does).
class FakeServerSelect : public CServerSelectGump {
public:
    // The log belongs to the test and must outlive this window, because the window is already gone
    // when a test reads the result.
    explicit FakeServerSelect(std::vector<std::string>& log)
        : CServerSelectGump(Bare{}), log_(log) {
        Link(nullptr);
    }
    void SelectServer(int32_t id, std::string_view name) override {
        // Copies the name before the delete, since a view may point into memory that goes with the
        // window. After this call a test may use neither the window nor the list linked under it.
        log_.push_back(std::to_string(id) + ":" + std::string(name));
        delete this;
    }
    // Only counts, so the chooser's rows stay as the test filled them.
    void RefreshRows() override { ++refreshes; }
    int refreshes = 0;

private:
    std::vector<std::string>& log_;
};

class ChoiceTest : public ControlTest {
protected:
    void SetUp() override {
        for (int32_t i = 0; i < 9; ++i) {
            harness.AddSolidGumpArt(kFrameArt + i, 4, 4, 0x1000);
        }
        for (int32_t art = 250; art <= 257; ++art) {
            harness.AddSolidGumpArt(art, 10, 8, static_cast<uint16_t>(art));
        }
        // The arts above have to be added before the data files are opened, and the gumps below
        // are built after it.
        OpenData();
        window = new RecordingWindow(500, 400);
        field = new InputControl(0, 0, 0, InputControl::Size{100, 20}, kFieldText, 40, 1, 1, false,
                                 true, false);
        field->Link(window);
    }
    void TearDown() override {
        GetServerList().clear();
        // Clears the pointer and frees nothing; a test that brings up the box deletes it itself.
        ConnectingBox = nullptr;
        ControlTest::TearDown();
    }

    // A drop-down chooser at (100, 50): rows 7 pixels high from y 10.
    CScrollChoiceGump* DropDown() {
        // The field is the target here and the first flag is false; the server list tests pass
        // nullptr and true instead.
        auto* list =
            new CScrollChoiceGump(window, kFrameArt, 100, 50, 200, 150, field, false, false);
        list->Link(nullptr);
        return list;
    }

    RecordingWindow* window = nullptr;
    InputControl* field = nullptr;
};

TEST_F(ChoiceTest, TheHundredAndFirstEntryIsIgnoredAndTextsAreCut) {
    CScrollChoiceGump* list = DropDown();
    // AddEntry returns the number of entries after the call, here 1. Of the 120 characters 79 are
    // kept.
    EXPECT_EQ(list->AddEntry(1, std::string(120, 'a').c_str(), 0), 1);
    EXPECT_EQ(std::string(list->texts[0]), std::string(79, 'a'));
    // One entry is already there, so ids 2 to 100 fill the list and id 101 is dropped, which
    // leaves id 100 in the last slot, 99.
    for (int32_t i = 2; i <= 101; ++i) {
        list->AddEntry(i, "x", 0);
    }
    EXPECT_EQ(list->count, kChoiceCapacity);
    EXPECT_EQ(list->ids[99], 100);
    // On a full list the call returns the unchanged count, even with a null text.
    EXPECT_EQ(list->AddEntry(7, nullptr, 0), kChoiceCapacity);
    delete list;
}

TEST_F(ChoiceTest, APressChoosesOnTheNextHoverTickEvenWhileHeld) {
    CScrollChoiceGump* list = DropDown();
    list->AddEntry(5, "five", 0);
    list->AddEntry(6, "six", 0);
    // In the chooser this is y 19; rows start at 10 and are 7 high, so (19 - 10) / 7 gives row 1,
    // "six".
    harness.LeftDown(100 + 30, 50 + 10 + 7 + 2);  // the second row
    // The press alone has not written anything to the field yet.
    EXPECT_EQ(field->number, 0);
    harness.Tick();
    EXPECT_EQ(field->number, 6);
    EXPECT_EQ(std::string(field->Text()), "six");
    EXPECT_EQ(window->changed, 1);
    EXPECT_EQ(GetTopLevelGumps(), window);  // the chooser closed
    // The release arrives after the chooser has closed, over the place where it was.
    harness.LeftUp(100 + 30, 50 + 19);
}

// A press released before any tick (a quick click) chooses the row pressed, in the drop-down
// and in the server list; a later tick chooses nothing more.
TEST_F(ChoiceTest, AQuickClickOnARowChoosesIt) {
    CScrollChoiceGump* list = DropDown();
    list->AddEntry(5, "five", 0);
    list->AddEntry(6, "six", 0);
    harness.Click(100 + 30, 50 + 10 + 7 + 2);
    EXPECT_EQ(field->number, 6);
    EXPECT_EQ(window->changed, 1);
    EXPECT_EQ(GetTopLevelGumps(), window);
    // The release already made the choice, so this tick must not report it a second time; the
    // count stays at 1.
    harness.Tick();
    EXPECT_EQ(window->changed, 1);

    std::vector<std::string> log;
    auto* select = new FakeServerSelect(log);
    auto* servers = new CScrollChoiceGump(select, kFrameArt, 0, 0, 400, 300, nullptr, true, false);
    // Linked under the selection window and not at top level, so it goes when SelectServer deletes
    // that window.
    servers->Link(select);
    servers->AddEntry(42, "Lake Shard", 0, "12ms", "0%");
    servers->AddEntry(43, "Far Shard", 0, "90ms", "0%");
    // The x lies inside the rows, which start at 74, and y 19 is row 1, so id 43 is chosen.
    harness.Click(80, 10 + 7 + 2);
    EXPECT_EQ(log, std::vector<std::string>{"43:Far Shard"});
    ASSERT_NE(ConnectingBox, nullptr);
    delete ConnectingBox;
}

TEST_F(ChoiceTest, ThePanelStaysOpenAndTellsItsOwnerTwice) {
    auto* panel = new CPanelChoiceGump(10, 100, 200, 100, window, field, 0, false);
    panel->Link(window);
    panel->AddEntry(3, "three", 0);
    panel->AddEntry(4, "four", 0);
    // The point is 9 below the panel's top, one row of 7 and 2 more, which picks "four".
    harness.LeftDown(10 + 5, 100 + 7 + 2);
    EXPECT_EQ(window->changed, 1);  // the press itself
    harness.Tick();
    EXPECT_EQ(field->number, 4);
    EXPECT_EQ(window->changed, 3);  // the target, then the panel
    harness.LeftUp(15, 109);
    // Unlike the drop-down, the panel is still linked to its window after the choice and the
    // release.
    EXPECT_EQ(panel->parent, window);
}

TEST_F(ChoiceTest, TheWheelStopsAtTheEnds) {
    CScrollChoiceGump* list = DropDown();
    for (int32_t i = 0; i < 3; ++i) {
        list->AddEntry(i, "x", 0);
    }
    // A positive notch scrolls up. With three entries the first shown row goes 0, 1, 2, stays at 2
    // for the extra notch down, then returns to 1.
    for (auto [notches, want] : {std::pair{1, 0}, {-1, 1}, {-1, 2}, {-1, 2}, {1, 1}}) {
        list->OnMouseWheel(0, 0, notches);
        EXPECT_EQ(list->firstShown, want);
    }
    list->OnScroll(60, 100, nullptr);
    EXPECT_EQ(list->firstShown, 1);
    // A range of 0 must not be divided by; the list goes back to its first row.
    list->OnScroll(5, 0, nullptr);
    EXPECT_EQ(list->firstShown, 0);
    delete list;
}

TEST_F(ChoiceTest, ClosingTheServerListWithoutAChoiceReturnsToTheMainMenu) {
    std::vector<std::string> log;
    auto* select = new FakeServerSelect(log);
    auto* list = new CScrollChoiceGump(select, kFrameArt, 0, 0, 400, 300, nullptr, true, false);
    list->Link(select);
    // Set so that the test can see the closing list clear it.
    SetLoginInProgress(true);
    // Deleting the parent takes the list with it, and a server list that goes without a choice
    // opens the main menu and ends the login.
    delete select;
    EXPECT_NE(GetMainMenuGump(), nullptr);
    EXPECT_FALSE(IsLoginInProgress());
    EXPECT_EQ(ConnectingBox, nullptr);
    EXPECT_TRUE(log.empty());
}

// The server list's rows are (74, 10)-(250, 233) of a 400 x 300 list, its columns beside them up
// to x 370: the pointer lights a row over its columns too, a press chooses only inside the rows.
TEST_F(ChoiceTest, TheServerListChoosesOnlyInsideItsRows) {
    std::vector<std::string> log;
    auto* select = new FakeServerSelect(log);
    auto* list = new CScrollChoiceGump(select, kFrameArt, 0, 0, 400, 300, nullptr, true, false);
    list->Link(select);
    list->AddEntry(42, "Lake Shard", 0, "12ms", "0%");
    struct Case {
        int32_t x;
        int32_t hover;
    } cases[] = {{250, 0}, {300, 0}, {369, 0}, {370, -1}, {73, -1}};
    // The hover tests include the left edge and exclude the right one: 369 still lights row 0, 370
    // and 73 light none. ChooseAt does nothing at these five points, so the list stays alive for
    // the next case.
    for (const Case& c : cases) {
        list->OnMouseMove(c.x, 12);
        EXPECT_EQ(list->hover, c.hover) << c.x;
        list->ChooseAt(c.x, 12);
        EXPECT_TRUE(log.empty()) << c.x;
    }
    // 249 is the last x inside the rows. The choice deletes the window and its list, so neither is
    // used below.
    list->ChooseAt(249, 12);
    EXPECT_EQ(log, std::vector<std::string>{"42:Lake Shard"});
    delete ConnectingBox;
}

TEST_F(ChoiceTest, ChoosingAServerLeavesTheConnectingBoxWithoutItsButton) {
    std::vector<std::string> log;
    auto* select = new FakeServerSelect(log);
    auto* list = new CScrollChoiceGump(select, kFrameArt, 0, 0, 400, 300, nullptr, true, false);
    list->Link(select);
    // The trailing spaces must not reach SelectServer; the log shows the name without them.
    list->AddEntry(42, "Lake Shard  ", 0, "12ms", "0%");
    list->ChooseAt(80, 12);
    EXPECT_EQ(log, std::vector<std::string>{"42:Lake Shard"});
    ASSERT_NE(ConnectingBox, nullptr);
    // The list goes here too, but after a choice, so it must not open the main menu.
    EXPECT_EQ(GetMainMenuGump(), nullptr);
    // The box may keep its children as long as they are hidden, so the loop checks visibility and
    // not their absence.
    for (CGump* child = ConnectingBox->firstChild; child; child = child->nextSibling) {
        EXPECT_EQ(child->visible, 0);
    }
    delete ConnectingBox;
}

TEST_F(ChoiceTest, ServerSortPutsStatusTwoLastAndKeepsTies) {
    struct Server {
        uint8_t status, key;
    };
    struct Case {
        const char* name;
        std::vector<Server> servers;
        // Positions in the input list, not keys: keys 3, 1, 2 give 1, 2, 0.
        std::vector<uint8_t> want;
    };
    // Status '2' entries are not ordered by key. In the third case positions 3 and 1 come first
    // with keys 4 and 5, then 2 and 0 although their keys are 1 and 0; with status '2' throughout,
    // the input order stays.
    for (const Case& c : {
             Case{"by key", {{'0', 3}, {'0', 1}, {'0', 2}}, {1, 2, 0}},
             Case{"ties keep the earlier", {{'0', 2}, {'0', 1}, {'0', 1}}, {1, 2, 0}},
             Case{"status 2 last", {{'2', 0}, {'0', 5}, {'2', 1}, {'0', 4}}, {3, 1, 2, 0}},
             Case{"all status 2", {{'2', 3}, {'2', 1}, {'2', 2}}, {0, 1, 2}},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<ServerListEntry> list;
        for (const Server& s : c.servers) {
            ServerListEntry e;
            e.status = s.status;
            e.firstKey = s.key;
            // Both sort keys get the same value, so one expected order serves both sorts.
            e.latency = s.key;
            e.latencyKnown = true;
            list.push_back(e);
        }
        EXPECT_EQ(SortServerOrder(list, CScrollChoiceGump::SortKey::First), c.want);
        EXPECT_EQ(SortServerOrder(list, CScrollChoiceGump::SortKey::Latency), c.want);
    }
    // A server without a measured latency sorts as the slowest.
    std::vector<ServerListEntry> pinged(2);
    pinged[0].latencyKnown = false;
    pinged[1].latencyKnown = true;
    pinged[1].latency = 500;
    EXPECT_EQ(SortServerOrder(pinged, CScrollChoiceGump::SortKey::Latency),
              (std::vector<uint8_t>{1, 0}));
}

TEST_F(ChoiceTest, ASortButtonRefillsTheRowsAndMarksTheFirst) {
    std::vector<std::string> log;
    auto* select = new FakeServerSelect(log);
    auto* list = new CScrollChoiceGump(select, kFrameArt, 0, 0, 400, 300, nullptr, true, false);
    list->Link(select);
    GetServerList().resize(2);
    // The sort reads the global list: second keys 9 and 1 put entry 1 before entry 0.
    GetServerList()[0].secondKey = 9;
    GetServerList()[1].secondKey = 1;
    list->AddEntry(77, "first row", 0);
    SortServerRowsBySecondKey(list);
    EXPECT_EQ(select->refreshes, 1);
    EXPECT_EQ(list->sortOrder, (std::vector<uint8_t>{1, 0}));
    // The id of the row shown first, 77, is kept in slot 1 by the sort on the second key.
    EXPECT_EQ(list->markerIds[1], 77);
    // No server is chosen here, and a server list that closes that way opens the main menu;
    // clearing both fields keeps the teardown off that path.
    list->notChosen = 0;
    list->serverListStyle = 0;
}

}  // namespace
