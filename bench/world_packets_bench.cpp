// The server's world traffic: a recorded stream of 100,000 mixed packets (item updates, mobile
// moves, deletions with the object sent again, sounds and effects) through a connection's
// framing, the dispatch table and the handlers into a world of N objects (four items to a
// mobile, on the 31 x 31 tiles around the player), with a game tick after every 1,000 packets
// as the program runs one every 50 ms: a crowded shard sending 20,000 packets a second. The
// ticks end the effects, so that the windows they open do not pile up over the iterations.
// Reported as packets per second; BM_WorldPacketStream is the 5,000-object world and
// BM_WorldPacketGrowth the same mix for 10 to 50,000 objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "app/shell/game_tick.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/effect_packet_writer.h"
#include "testkit/world_fixture.h"
#include "testkit/world_packet_writer.h"
#include "world/objects/item.h"

namespace {

using testkit::WorldFixture;

constexpr uint32_t kFirstItem = 0x40001000;
constexpr uint32_t kFirstMobile = 0x00001000;
constexpr uint32_t kStreamPackets = 100000;
constexpr uint32_t kPacketsPerTick = 1000;
// An effect flies for a few ticks; more live effect windows than this many ticks' worth mean
// that the ticks do not end them.
constexpr int64_t kEffectTicksBound = 50;

uint16_t Near(uint32_t i, int32_t centre, uint32_t stride) {
    return static_cast<uint16_t>(centre - 15 + static_cast<int32_t>((i / stride) % 31));
}

struct Population {
    uint32_t items;
    uint32_t mobiles;
    explicit Population(uint32_t objects)
        : items(std::max(1u, objects - objects / 5)), mobiles(std::max(1u, objects / 5)) {}
};

testkit::PacketBytes ItemPacket(uint32_t i, int32_t shift) {
    return testkit::WorldItemPacket(
        {kFirstItem + i,
         testkit::kTileBottle,
         {},
         static_cast<uint16_t>(1 + i % 5),
         static_cast<uint16_t>(Near(i, WorldFixture::kCentreX, 1) + shift),
         Near(i, WorldFixture::kCentreY, 31),
         {},
         0,
         static_cast<uint16_t>(i % 3 ? 0 : 0x21),
         {}});
}

testkit::MobileFields MobileAt(uint32_t i, int32_t shift) {
    return {kFirstMobile + i,
            400,
            static_cast<uint16_t>(Near(i, WorldFixture::kCentreX, 1) + shift),
            Near(i, WorldFixture::kCentreY, 31),
            0,
            static_cast<uint8_t>(i % 8),
            0,
            0,
            1};
}

// The stream in pieces of kPacketsPerTick packets.
struct Stream {
    std::vector<uint8_t> bytes;
    std::vector<size_t> tickAt;  // byte offsets where a tick follows
    uint32_t count = 0;

    void Append(const testkit::PacketBytes& packet) {
        bytes.insert(bytes.end(), packet.begin(), packet.end());
        if (++count % kPacketsPerTick == 0) {
            tickAt.push_back(bytes.size());
        }
    }
};

// The mix: of every ten packets four item updates, three moves, a deletion followed by the
// object sent again (two packets), a sound and an effect; the world keeps its size.
Stream RecordStream(const Population& p) {
    Stream s;
    const uint32_t half = p.mobiles / 2;
    for (uint32_t n = 0; s.count < kStreamPackets; ++n) {
        const int32_t shift = static_cast<int32_t>(n / p.items) % 2;
        s.Append(ItemPacket((n * 7) % p.items, shift));
        s.Append(ItemPacket((n * 7 + 1) % p.items, shift));
        s.Append(testkit::MobileMovingPacket(MobileAt(n % p.mobiles, shift)));
        s.Append(ItemPacket((n * 7 + 2) % p.items, shift));
        s.Append(testkit::MobileMovingPacket(MobileAt((n + half) % p.mobiles, shift)));
        s.Append(testkit::DeleteObjectPacket(kFirstItem + (n * 7 + 3) % p.items));
        s.Append(ItemPacket((n * 7 + 3) % p.items, shift));
        s.Append(testkit::SoundPacket(1, static_cast<uint16_t>(0x20 + n % 64), 1001, 1001, 0));
        s.Append(ItemPacket((n * 7 + 4) % p.items, shift));
        s.Append(testkit::EffectPacket(0x70, {0,
                                              kFirstMobile + n % p.mobiles,
                                              0x100,
                                              0x36D4,
                                              1000,
                                              1000,
                                              0,
                                              1001,
                                              1001,
                                              0,
                                              {10, 1, 0, 0, 0, 0},
                                              {}}));
    }
    if (s.tickAt.empty() || s.tickAt.back() != s.bytes.size()) {
        s.tickAt.push_back(s.bytes.size());
    }
    return s;
}

// The world and its connection, set up by each benchmark and undone when it ends.
struct PacketWorld {
    WorldFixture world;
    CGameConnection* connection = nullptr;
    int64_t ticks = 0;

    explicit PacketWorld(const Population& p) {
        g_DisableMenubar = 1;
        InitGumpSystem();
        ResetGameTick();
        connection = NewGameConnection();
        SetCurrentConnection(connection);
        for (uint32_t i = 0; i < p.items; ++i) {
            const auto packet = ItemPacket(i, 0);
            connection->DispatchPacket(packet);
        }
        for (uint32_t i = 0; i < p.mobiles; ++i) {
            const auto packet = testkit::MobileIncomingPacket(MobileAt(i, 0), {});
            connection->DispatchPacket(packet);
        }
    }
    ~PacketWorld() {
        ShutdownGumpSystem();
        ShutdownConnections();
        ResetGameTick();
    }
    PacketWorld(const PacketWorld&) = delete;
    PacketWorld& operator=(const PacketWorld&) = delete;

    // The stream through the connection, a game tick 50 ms later after each piece.
    void Receive(const Stream& stream) {
        size_t from = 0;
        for (size_t to : stream.tickAt) {
            std::span<const uint8_t> rest(stream.bytes.data() + from, to - from);
            while (!rest.empty()) {
                rest = rest.subspan(connection->ReceiveBytes(rest));
            }
            from = to;
            world.clock.Advance(kGameTickInterval);
            GameTick(false);
            ++ticks;
        }
    }
};

int64_t CountObjects() {
    int64_t objects = 0;
    for (const CItem* o = GetWorldObjectList(); o; o = o->nextDynamic) {
        ++objects;
    }
    return objects;
}

int64_t CountEffectWindows() {
    int64_t n = 0;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        n += g->IsEffectGump() ? 1 : 0;
    }
    return n;
}

void RunStream(benchmark::State& state) {
    const Population population(static_cast<uint32_t>(state.range(0)));
    PacketWorld w(population);
    const Stream stream = RecordStream(population);
    for (auto _ : state) {
        w.Receive(stream);
    }
    const int64_t objects = CountObjects();
    const int64_t effects = CountEffectWindows();
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["effects"] = static_cast<double>(effects);
    state.counters["ticks"] = static_cast<double>(w.ticks);
    const int64_t effectBound = kEffectTicksBound * kPacketsPerTick / 10;
    // The world keeps its size (every deleted object is sent again) and the effects end.
    if (objects < population.items + population.mobiles || w.ticks == 0 || effects > effectBound) {
        const std::string error = "the stream left " + std::to_string(objects) + " objects and " +
                                  std::to_string(effects) + " effect windows after " +
                                  std::to_string(w.ticks) + " ticks";
        state.SkipWithError(error.c_str());
        return;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kStreamPackets);
}

void BM_WorldPacketStream(benchmark::State& state) {
    RunStream(state);
}
BENCHMARK(BM_WorldPacketStream)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_WorldPacketGrowth(benchmark::State& state) {
    RunStream(state);
}
BENCHMARK(BM_WorldPacketGrowth)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
