// The gump factory, the texts of gump ids, the container tables, the close-all family and the
// remembered positions.
#include <gtest/gtest.h>

#include "app/language/cliloc.h"
#include "app/language/string_table.h"
#include "app/settings/settings.h"
#include "gump/core/container_tables.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_positions.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_text.h"
#include "testkit/cliloc_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/language_files.h"
#include "tests/gump/core/test_gumps.h"
#include "windows/character/options/options_gump.h"
#include "windows/world/maps/radar_gump.h"
#include "world/objects/player_mobile.h"

namespace {

// Opens windows through OpenGump and checks which window comes back, where it stands and what
// became of one that was already open. Results are read from the shared front-to-back list of
// top-level gumps, which this helper counts by kind through a member predicate. The close-all
// calls and the remembered positions work on global state too, so the steps inside a test depend
// on their order. The text tests write string tables into the harness's data directory and load
// one localized string, then ask GetGumpText for ids in and around their ranges.
int CountTopLevel(bool (CGump::*test)() const) {
    int n = 0;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        n += (g->*test)() ? 1 : 0;
    }
    return n;
}

class GumpFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The arts are added before OpenData. The placement checks count with these sizes: 230 by
        // 180 for art 60 decides where the cascade wraps, and the width of art 1000 puts its
        // window at 640 - 40 = 600.
        harness.AddSolidGumpArt(60, 230, 180, 0x0101);
        harness.AddSolidGumpArt(61, 170, 140, 0x0202);
        harness.AddSolidGumpArt(1000, 40, 30, 0x0303);
        harness.OpenData();
    }
    // The owners are declared before the harness because members are destroyed in reverse order:
    // the harness goes first, while the objects its windows point to still exist.
    CMobile mobile;
    CContainerItem boxes[40];
    testkit::GumpHarness harness;
};

TEST_F(GumpFactoryTest, AnOpenContainerIsRaisedAndRestoredInsteadOfDuplicated) {
    CGump* first = OpenGump(&boxes[0], 60, nullptr, true, false);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsContainerGump());
    EXPECT_EQ(boxes[0].containerGump, first);
    // A second container takes the front place, so the repeated request below has to raise the
    // first one as well as restore it.
    OpenGump(&boxes[1], 61, nullptr, true, false);
    first->Minimize();
    EXPECT_EQ(OpenGump(&boxes[0], 60, nullptr, true, false), first);
    EXPECT_EQ(GetTopLevelGumps(), first);
    EXPECT_EQ(first->minimized, 0);
    EXPECT_EQ(CountTopLevel(&CGump::IsContainerGump), 2);
}

// Each new container lands 16 pixels right of and below the last, starting at 32. The two axes
// wrap independently: y falls back at index 16, while x runs on to 32 + 22 * 16 = 384 at index 22.
TEST_F(GumpFactoryTest, ContainersCascadeFromThirtyTwoAndWrapNearTheEdges) {
    struct Place {
        int32_t x, y;
    };
    std::vector<Place> places;
    for (CContainerItem& box : boxes) {
        CGump* g = OpenGump(&box, 60, nullptr, true, false);
        places.push_back({g->x, g->y});
    }
    // x and y are packed into one number, so 32032 means 32,32. This stays unambiguous while y is
    // between 0 and 999.
    EXPECT_EQ(places[0].x * 1000 + places[0].y, 32032);
    EXPECT_EQ(places[1].x * 1000 + places[1].y, 48048);
    // x + 230 reaches 640 - 16 at x = 394 (the 24th step from 16): back to 16.
    EXPECT_EQ(places[22].x, 384);
    EXPECT_EQ(places[23].x, 16);
    // y + 180 reaches 480 - 16 at y = 284: back to 16 one step before.
    EXPECT_EQ(places[15].y, 272);
    EXPECT_EQ(places[16].y, 16);

    // Zero turns the cascade off: the window goes to 460,10, where its 170 pixels of width end at
    // 630.
    g_OffsetGumps = 0;
    CContainerItem extra;
    CGump* fixed = OpenGump(&extra, 61, nullptr, true, false);
    EXPECT_EQ(fixed->x * 1000 + fixed->y, 460010);
    // Deleted here because its owner, extra, is a local that dies at the end of the test.
    delete fixed;
}

TEST_F(GumpFactoryTest, APaperdollAndAStatusBarOfOneMobileAreTwoWindows) {
    CGump* doll = OpenGump(&mobile, 10, nullptr, false, false);
    ASSERT_NE(doll, nullptr);
    EXPECT_TRUE(doll->IsPaperdollGump());
    EXPECT_EQ(OpenGump(&mobile, 10, nullptr, false, false), doll);
    // The last argument asks for a status bar, so the open paperdoll does not count as the
    // mobile's existing window.
    CGump* bar = OpenGump(&mobile, 8, nullptr, false, true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsStatusGump());
    EXPECT_NE(bar, doll);
    // Asked for again without the status-bar search, the bar is found, shown and kept.
    bar->visible = 0;
    EXPECT_EQ(OpenGump(&mobile, 8, nullptr, false, false), bar);
    EXPECT_EQ(bar->visible, 1);
    CloseAllClosableGumps();
}

TEST_F(GumpFactoryTest, TheRadarSwitchesSizeAndAShopReplacesTheOldShop) {
    CGump* small = OpenGump(nullptr, 5010, nullptr, false, false);
    // Moved by hand so that the check for 120060 can tell an inherited position from a default
    // one.
    small->x = 120;
    small->y = 60;
    CGump* large = OpenGump(nullptr, 5010, nullptr, false, false);
    ASSERT_EQ(GetRadarGump(), large);
    // Without arts the old radar is no wider than the small one: the large one replaces it.
    EXPECT_EQ(GetRadarGump()->gumpId, 5011);
    EXPECT_EQ(large->x * 1000 + large->y, 120060);
    OpenGump(nullptr, 5011, nullptr, false, false);
    EXPECT_EQ(CountTopLevel(&CGump::IsRadarGump), 1);

    CMobile vendor;
    EXPECT_EQ(OpenGump(nullptr, 48, nullptr, false, false), nullptr);
    CGump* shop = OpenGump(&mobile, 48, nullptr, false, false);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->x * 1000 + shop->y, 150005);
    // Another vendor, yet still one shop: the replacement does not depend on the owner. The
    // close-all then runs while vendor, a local, still exists.
    OpenGump(&vendor, 48, nullptr, false, false);
    EXPECT_EQ(CountTopLevel(&CGump::IsShopGump), 1);
    CloseAllClosableGumps();
}

TEST_F(GumpFactoryTest, TheOptionsWindowNeedsItsArtAndAnUnlistedArtIsAPicture) {
    // Emptied first, so the single box counted below comes from this call.
    harness.boxes.Clear();
    EXPECT_EQ(OpenGump(nullptr, 5000, nullptr, false, false), nullptr);
    ASSERT_EQ(harness.boxes.Boxes().size(), 1u);
    EXPECT_EQ(harness.boxes.Boxes()[0].text, "Missing ClientCfg GUMP art!");
    EXPECT_EQ(harness.boxes.Boxes()[0].title, "Error");

    CGump* picture = OpenGump(nullptr, 1000, nullptr, false, false);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->x * 1000 + picture->y, 600000);
    harness.Frame();
    // The picture covers x 600 to 639 and y 0 to 29, so 610,10 lies inside it.
    EXPECT_EQ(harness.ShownPixel(610, 10), 0x0303);
    // An art the files do not hold gives a window of no size, which shows and catches nothing.
    CGump* empty = OpenGump(nullptr, 1001, nullptr, false, false);
    EXPECT_EQ(empty->width, 0);
    EXPECT_FALSE(empty->HitTest(0, 0));
}

TEST_F(GumpFactoryTest, CloseFamiliesPickTheirKinds) {
    auto* view = new WorldViewKindGump(0, 0, 10, 10);
    view->closable = false;
    auto* pinned = new TestGump(0, 0, 10, 10);  // goes only with the non-persistent rest
    pinned->closable = false;
    auto* effect = new EffectKindGump(0, 0, 10, 10);
    effect->closable = false;
    new TestGump(0, 0, 10, 10);
    // The gumps with closable off stay. That flag does not protect pinned from
    // CloseAllGumpsExceptPersistent further down, which spares the world view.
    CloseAllClosableGumps();
    EXPECT_EQ(CountTopLevel(&CGump::IsEffectGump), 1);
    EXPECT_EQ(GetBackTopLevelGump(), view);
    DeleteEffectGumps();
    EXPECT_EQ(CountTopLevel(&CGump::IsEffectGump), 0);
    CloseAllGumpsExceptPersistent();
    EXPECT_EQ(GetTopLevelGumps(), view);
    EXPECT_EQ(view->nextSibling, nullptr);
}

TEST_F(GumpFactoryTest, RememberedPositionsFollowTheirAlias) {
    EXPECT_EQ(GetRememberedGumpPosition(5).x, -1);
    RememberGumpPosition(5, 10, 20);
    // Id 6 now shares the record of id 5 in both directions: 30,40 stored under 6 is read back
    // under 5. An unset field reads -1.
    SetGumpPositionAlias(6, 5);
    EXPECT_EQ(GetRememberedGumpPosition(6).y, 20);
    RememberGumpPosition(6, 30, 40);
    EXPECT_EQ(GetRememberedGumpPosition(5).x, 30);
    EXPECT_EQ(GetRememberedGumpPosition(5).third, -1);
    ClearSavedGumpPositions();
    EXPECT_EQ(GetRememberedGumpPosition(6).x, -1);
}

TEST(ContainerTables, GraphicsMapToTheirArtAndArtsToTheirItemArea) {
    struct Case {
        uint32_t graphic;
        int32_t gump;
    };
    for (Case c : {Case{3701, 60}, Case{3645, 68}, Case{0x10000 + 3702, 61}, Case{12516, 268},
                   Case{9755, 10851}, Case{1, 9}}) {
        EXPECT_EQ(ContainerGumpForGraphic(c.graphic), c.gump) << c.graphic;
    }
    struct Area {
        int32_t gump;
        Rect area;
    };
    // The last two numbers of an area are its right and bottom edges, not a size: art 9 gives 124
    // - 20 = 104 by 196 - 85 = 111.
    for (Area a : {Area{9, {20, 85, 124, 196}}, Area{74, {18, 105, 162, 178}},
                   Area{265, {10, 10, 160, 105}}, Area{5, {0, 0, 200, 200}}}) {
        Rect r = ContainerItemArea(a.gump);
        EXPECT_EQ(r.left, a.area.left) << a.gump;
        EXPECT_EQ(r.top, a.area.top) << a.gump;
        EXPECT_EQ(r.right, a.area.right) << a.gump;
        EXPECT_EQ(r.bottom, a.area.bottom) << a.gump;
    }
}

class GumpTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Table("gt_5400", {u"first of 5400", u"second of 5400"});
        // Long enough for index 405 to exist, which is where id 5405 lands: 5405 - 5000 = 405.
        std::vector<std::u16string> many(500);
        many[405] = u"5405 through 5000";
        Table("gt_5000", many);
        Table("gt_0000", {u"zero", u"one"});
        Table("tooltips", {u"first tip"});
        ClilocTable().LoadBytes(testkit::ClilocWriter().Add(500123, "localized").Take());
    }
    void TearDown() override {
        // Both kinds of table are global, so they are freed before the harness member is destroyed
        // and the next test loads its own.
        FreeStringTables();
        ClilocTable().Free();
    }
    void Table(const std::string& name, const std::vector<std::u16string>& strings) {
        testkit::StringTableSpec spec;
        spec.tableName = name;
        spec.characterSize = 2;
        spec.strings = strings;
        harness.DataDir().Write(name + ".enu", testkit::WriteStringTableIff(spec));
    }
    testkit::GumpHarness harness;

    // A missing text becomes a visible marker, which keeps it apart from a string that is present
    // but empty.
    static std::u16string Text(int32_t id) {
        std::optional<CWString> t = GetGumpText(id);
        return t ? std::u16string(t->View()) : u"<none>";
    }
};

TEST_F(GumpTextTest, IdsFallThroughTheRangesToTheTablesThatHoldThem) {
    EXPECT_EQ(Text(5400), u"first of 5400");
    EXPECT_EQ(Text(5401), u"second of 5400");
    EXPECT_EQ(Text(5405), u"5405 through 5000");  // past gt_5400's end
    EXPECT_EQ(Text(1), u"one");
    // gt_0000 holds indexes 0 and 1, so id 2 is past its end.
    EXPECT_EQ(Text(2), u"<none>");
    EXPECT_EQ(Text(100000), u"first tip");
    EXPECT_EQ(Text(500123), u"localized");
    EXPECT_EQ(Text(500124), u"<none>");
    EXPECT_EQ(Text(-1), u"<none>");

    // The default tooltip is the text of the tooltip id, else of the art id.
    TestGump g(0, 0, 5, 5);
    g.artId = 5400;
    EXPECT_EQ(g.GetToolTipString(0, 0).View(), u"first of 5400");
    g.toolTipId = 100000;
    EXPECT_EQ(g.GetToolTipString(0, 0).View(), u"first tip");
    // With the tooltip id switched off and an art id that has no text, the caller gets an empty
    // string.
    g.toolTipId = kNoToolTipId;
    g.artId = -1;
    EXPECT_TRUE(g.GetToolTipString(0, 0).IsEmpty());
}

}  // namespace
