// What the windows of an object learn when it leaves the world, goes into a container or is
// destroyed: container redraws, vendor shops, the mahjong board, board lines, trade windows,
// effects and the radar after a light change.
#include <gtest/gtest.h>

#include <vector>

#include "app/data/data_files.h"
#include "chat/boards/bulletin_board_gump.h"
#include "gfx/effects/missile_gump.h"
#include "gfx/world/lighting.h"
#include "gump/core/container_tables.h"
#include "gump/core/gump_system.h"
#include "testkit/art_writer.h"
#include "testkit/data_dir.h"
#include "testkit/gump_art_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/world_fixture.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/items/container_gump.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/maps/radar_gump.h"
#include "windows/world/trade/shop_gump.h"
#include "windows/world/trade/trade_gump.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/objects/world_packets.h"

namespace {

using testkit::WorldFixture;
using Bytes = std::vector<uint8_t>;

// The sizes matter because the redraw area of a removed item is computed from its art. The art is
// filled with one opaque colour, so its visible bounds are the full rectangle.
constexpr int kBottleW = 10, kBottleH = 8;
// Board pieces take their size from gump art, at the graphic minus kBoardPieceGumpOffset, and not
// from item art.
constexpr uint16_t kBoardPiece = 13700;
constexpr int kPieceW = 6, kPieceH = 5;

// Compares addresses only and does not follow the argument, so it may be asked about a window that
// has already been deleted.
bool IsTopLevel(const CGump* gump) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g == gump) {
            return true;
        }
    }
    return false;
}

class ItemWindows : public ::testing::Test {
protected:
    // The order matters: the art and gump files have to be in the data directory before
    // OpenDataFiles opens them.
    void SetUp() override {
        testkit::WriteRequiredDataFiles(world.dir);
        testkit::IndexedFileWriter art;
        art.Add(0x4000 + testkit::kTileBottle,
                testkit::WriteStaticArt(testkit::StaticArtFromPixels(
                    kBottleW, kBottleH, std::vector<uint16_t>(kBottleW * kBottleH, 0x7FFF))));
        const testkit::IndexedFiles artFiles = art.Build();
        world.dir.Write("artidx.mul", artFiles.index);
        world.dir.Write("art.mul", artFiles.data);
        const testkit::IndexedFiles gumps =
            testkit::IndexedFileWriter()
                .Add(kBoardPiece - kBoardPieceGumpOffset,
                     testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                         kPieceW, kPieceH, [](int, int) { return uint16_t(0x7FFF); })),
                     int32_t(testkit::GumpArtExtra(kPieceW, kPieceH)))
                .Build();
        world.dir.Write("gumpidx.mul", gumps.index);
        world.dir.Write("gumpart.mul", gumps.data);
        OpenDataFiles();
        // The packet is copied because a span does not own its bytes. The callback captures the
        // fixture, so it must be removed before the fixture goes away.
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    }
    void TearDown() override {
        SetWorldPacketSender(nullptr);
        // One test turns full teardown on. The flag is global, so it is cleared here before the
        // remaining windows are deleted.
        SetFullTeardown(false);
        CloseMahjongBoard();
        // The loop ends only because deleting a window takes it off the top-level list. It reads
        // the head anew each time, since a deletion may take other windows along.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        CloseDataFiles();
    }

    // Makes a window and links it at top level. The caller must not delete it: it goes either by
    // the code under test or in TearDown.
    template <class T, class... Args>
    T* Open(Args&&... args) {
        T* g = new T(std::forward<Args>(args)...);
        g->Link(nullptr);
        return g;
    }
    // With a parent the window is linked as its child, otherwise at top level, so tests can cover
    // both places in the window tree.
    CContainerGump* ContainerWindow(CItem* owner, CGump* parent = nullptr) {
        auto* g = new CContainerGump(0, 0, parent, owner, 1, 100, 100, 9, 0);
        g->Link(parent);
        return g;
    }

    // Members are destroyed in reverse order, so the user directories outlive the world that is
    // declared after them.
    testkit::TempUserDirs userDirs;
    WorldFixture world;
    std::vector<Bytes> sent;
};

TEST_F(ItemWindows, LeavingAContainerRedrawsEveryWindowOfItWhereTheItemLay) {
    CItem* box = world.Item(0x40000010, testkit::kTileBox, 1000, 1001);
    CItem* other = world.Item(0x40000011, testkit::kTileBox, 1000, 1001);
    CContainerGump* top = ContainerWindow(box);
    CGump* holder = Open<CGump>();
    // A window nested in another must be found as well, not just those on the top-level list.
    CContainerGump* child = ContainerWindow(box, holder);
    CContainerGump* unrelated = ContainerWindow(other);
    struct Case {
        uint16_t graphic;
        int w, h;
    } cases[] = {{testkit::kTileBottle, kBottleW, kBottleH},
                 {kBoardPiece, kPieceW, kPieceH},
                 {testkit::kTileApple, 0, 0}};  // no art: nothing to redraw
    uint32_t serial = 0x40000100;
    for (const Case& c : cases) {
        CItem* item = world.Contained(++serial, c.graphic, box->serial, 60, 70);
        ASSERT_NE(item, nullptr);
        // The areas are cleared for each case, or the rectangle of the previous item would still
        // be there.
        top->redrawArea = child->redrawArea = Rect{};
        // The position is saved first because the item is gone after Destroy.
        const int32_t x = item->x, y = item->y;
        item->Destroy();
        // The right and bottom edges are inclusive: a 10 by 8 bottle at x 60, y 70 covers 60 to 69
        // and 70 to 77.
        const Rect expected = c.w ? Rect{x, y, x + c.w - 1, y + c.h - 1} : Rect{};
        for (CContainerGump* g : {top, child}) {
            EXPECT_EQ(g->redrawArea.left, expected.left) << c.graphic;
            EXPECT_EQ(g->redrawArea.top, expected.top) << c.graphic;
            EXPECT_EQ(g->redrawArea.right, expected.right) << c.graphic;
            EXPECT_EQ(g->redrawArea.bottom, expected.bottom) << c.graphic;
        }
        EXPECT_TRUE(unrelated->redrawArea.IsEmpty());
    }
    EXPECT_EQ(static_cast<CContainerItem*>(box)->CountContents(), 0);
}

TEST_F(ItemWindows, VendorStockChangesReachTheVendorsShopButNotASellList) {
    CMobile* vendor = world.Mobile(0x00000200, 400, 1001, 1001);
    CItem* stock = world.Item(0x40000020, testkit::kTileVendorStock, 1001, 1001);
    // The stock was placed on the ground, so it has to leave the world before the vendor can wear
    // it.
    stock->DetachFromWorld();
    stock->EquipOnMobile(vendor, 26);
    CItem* goods = world.Contained(0x40000021, testkit::kTileBottle, stock->serial, 5, 5);
    ASSERT_NE(goods, nullptr);
    goods->amount = 5;
    auto* shop = Open<CShopGump>(0, 0, vendor);
    // This window belongs to the same vendor and lists the same serial, but it is built from sell
    // entries. That is the only difference that can spare its choice below.
    auto* sell =
        Open<CShopGump>(0, 0, vendor, std::vector<ShopSellEntry>{{0x40000021, 1, 0, 5, 1, "x"}});
    auto* strangers = Open<CShopGump>(0, 0, g_Player);
    shop->ChangeBuyQuantity(26, 0x40000021, 3);
    sell->ChangeSellQuantity(0, 3);
    // The choice is put straight into the list, so this shop of the player holds the same serial
    // without having such goods.
    strangers->shoppingList.push_back({26, 0x40000021, 0, 3});

    // A new content of the stock reaches the open shop.
    CItem* more = world.Contained(0x40000022, testkit::kTileBottle, stock->serial, 6, 5);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(shop->Goods().size(), 2u);
    goods->Destroy();
    // A quantity of 0 means the item is not chosen. The other two windows keep their 3, so a match
    // on the serial alone is not enough to drop a choice.
    EXPECT_EQ(shop->FindChosenItem(0x40000021), 0) << "the vendor's shop dropped the choice";
    EXPECT_EQ(sell->FindChosenItem(0x40000021), 3);
    EXPECT_EQ(strangers->FindChosenItem(0x40000021), 3);
}

TEST_F(ItemWindows, ADestroyedMobileCancelsItsTradeAndTakesItsEffects) {
    CMobile* partner = world.Mobile(0x00000300, 400, 1001, 1001);
    CMobile* bystander = world.Mobile(0x00000301, 400, 1002, 1001);
    // The two serials name the two sides of the trade. The first one is what the cancel packet
    // below has to carry.
    auto* trade = Open<CTradeGump>(partner, 0x40000500u, 0x40000501u);
    CMissileGump* effect = CMissileGump::OnMobile(partner, 0x3709, 5, 20, false, false);
    effect->Link(nullptr);
    CMissileGump* otherEffect = CMissileGump::OnMobile(bystander, 0x3709, 5, 20, false, false);
    otherEffect->Link(nullptr);

    partner->Destroy();
    ASSERT_EQ(sent.size(), 1u);
    // The packet is 0x6F, then the length 0x0011 = 17 in big-endian order, the action 1 for
    // cancelling, and the serial 0x40000500. The remaining bytes are zero.
    EXPECT_EQ(sent[0], (Bytes{0x6F, 0x00, 0x11, 0x01, 0x40, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_FALSE(IsTopLevel(trade));
    EXPECT_FALSE(IsTopLevel(effect));
    EXPECT_TRUE(IsTopLevel(otherEffect));
}

TEST_F(ItemWindows, APersonalLightChangeRebuildsTheOpenRadar) {
    // Opening computes the map once.
    auto* radar = Open<CRadarGump>(0, 0, 5010);
    SetWorldLightLevel(10);
    g_Player->SetPersonalLight(3);
    EXPECT_EQ(GetWorldLightLevel(), 13);
    // One rebuild comes from opening and one from the personal light. The change of the world
    // level to 10 adds none by itself.
    EXPECT_EQ(radar->rebuilds, 2);
    g_Player->SetPersonalLight(3);  // unchanged
    EXPECT_EQ(radar->rebuilds, 2);
    // The player's 3 counts only while the player is in the world, so the level falls from 13 to
    // 10.
    g_Player->DetachFromWorld();
    EXPECT_EQ(GetWorldLightLevel(), 10);
    EXPECT_EQ(radar->rebuilds, 3);
    // The position is packed with x in the low 16 bits and y in the high ones. The personal light
    // was kept while detached and adds its 3 again.
    g_Player->PlaceInWorld(WorldFixture::kCentreX | (WorldFixture::kCentreY << 16), 0);
    EXPECT_EQ(GetWorldLightLevel(), 13);
    EXPECT_EQ(radar->rebuilds, 4);
    // Both levels go back to 0 so that no later test starts with changed light.
    g_Player->SetPersonalLight(0);
    SetWorldLightLevel(0);
}

TEST_F(ItemWindows, DuringAFullTeardownWindowsAreNotToldButListsAreLeft) {
    CItem* box = world.Item(0x40000070, testkit::kTileBox, 1000, 1001);
    CContainerGump* window = ContainerWindow(box);
    CItem* item = world.Contained(0x40000071, testkit::kTileBottle, box->serial, 20, 30);
    window->redrawArea = Rect{};
    CGump* first = Open<CGump>();
    // Window and item point at each other, so destroying the item has to clear the window's side
    // too.
    first->owner = item;
    item->gump = first;
    SetFullTeardown(true);
    item->Destroy();
    // Only the notice to the windows is skipped. The container's list and the serial lookup are
    // still updated, as they would otherwise hold a destroyed item.
    EXPECT_TRUE(window->redrawArea.IsEmpty());
    EXPECT_EQ(static_cast<CContainerItem*>(box)->CountContents(), 0);
    EXPECT_EQ(FindObjectBySerial(0x40000071), nullptr);
    EXPECT_EQ(first->owner, nullptr);  // the window forgot its object
}

}  // namespace
