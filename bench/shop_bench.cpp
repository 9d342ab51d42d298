// One quantity step in a vendor shop of 250 goods, as a double click or a bill button makes it:
// the shopping list changes, the bill is laid out again with its total, and the shop's rows are
// drawn again. Fails when the shop, its goods or its pictures did not come up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <tuple>
#include <vector>

#include "app/data/data_files.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_dispatch.h"
#include "scene_checks.h"
#include "testkit/gump_art_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/world_fixture.h"
#include "testkit/world_packet_writer.h"
#include "windows/world/trade/bill_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"

namespace {

constexpr uint32_t kVendor = 0x00000200;
constexpr uint32_t kStock = 0x40000300;
constexpr uint32_t kGoods = 250;

void BM_ShopQuantityStep250(benchmark::State& state) {
    testkit::GumpHarness ui;
    testkit::WorldFixture world;
    testkit::IndexedFileWriter gumps;
    for (auto [id, w, h] :
         {std::tuple{2160u, 260, 250}, std::tuple{2161u, 260, 230}, std::tuple{2088u, 14, 16},
          std::tuple{55u, 16, 16}, std::tuple{56u, 16, 16}, std::tuple{57u, 6, 6},
          std::tuple{58u, 10, 6}, std::tuple{59u, 6, 6}}) {
        gumps.Add(id,
                  testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                      w, h, [](int x, int y) { return static_cast<uint16_t>(0x2108 + (x ^ y)); })),
                  static_cast<int32_t>(testkit::GumpArtExtra(w, h)));
    }
    testkit::WriteRequiredDataFiles(world.dir);
    const testkit::IndexedFiles files = gumps.Build();
    world.dir.Write("gumpidx.mul", files.index);
    world.dir.Write("gumpart.mul", files.data);
    OpenDataFiles();
    CMobile* vendor = world.Mobile(kVendor, 400, 1001, 1001);
    CItem* stock = world.Item(kStock, testkit::kTileVendorStock, 1001, 1001);
    stock->DetachFromWorld();
    stock->EquipOnMobile(vendor, 26);
    for (uint32_t i = 0; i < kGoods; ++i) {
        CItem* good = world.Contained(kStock + 1 + i, testkit::kTileBottle, kStock,
                                      static_cast<int32_t>(i), 10, 500);
        good->shopPrice = 3 + i;
        good->shopName = "bottle";
    }
    FindPacketHandler(0x24)(testkit::OpenContainerPacket(kVendor, 48));
    CShopGump* shop = nullptr;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsShopGump()) {
            shop = static_cast<CShopGump*>(g);
        }
    }
    if (!shop || shop->Goods().size() != kGoods) {
        state.SkipWithError("the shop or its 250 goods did not come up");
    } else {
        // Half the goods are already chosen, so the bill holds a long list.
        for (uint32_t i = 0; i < kGoods; i += 2) {
            shop->ChangeBuyQuantity(26, kStock + 1 + i, 2);
        }
        shop->Layout();
        const GumpFrame& bill = shop->billGump->frames[0];
        if (bench::RequireColours(state, std::span(bill.pixels), 2, "bill")) {
            int32_t sign = 1;
            for (auto _ : state) {
                shop->ChangeBuyQuantity(26, kStock + 1, sign);
                shop->Layout();
                sign = -sign;
                benchmark::DoNotOptimize(shop->billGump->total);
            }
        }
    }
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    CloseDataFiles();
}
BENCHMARK(BM_ShopQuantityStep250)->Unit(benchmark::kMicrosecond);

}  // namespace
