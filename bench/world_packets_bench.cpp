// The server's world traffic: a recorded stream of 100,000 mixed packets (item updates, mobile
// moves, deletions with the object sent again, sounds and effects) through a connection's
// framing, the dispatch table and the handlers into a world of 5,000 objects. Reported as
// packets per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/settings/settings.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/effect_packet_writer.h"
#include "testkit/world_fixture.h"
#include "testkit/world_packet_writer.h"
#include "world/objects/item.h"

namespace {

using testkit::WorldFixture;

constexpr uint32_t kItems = 4000;
constexpr uint32_t kMobiles = 1000;
constexpr uint32_t kFirstItem = 0x40001000;
constexpr uint32_t kFirstMobile = 0x00001000;
constexpr uint32_t kStreamPackets = 100000;

uint16_t Near(uint32_t i, int32_t centre, uint32_t stride) {
    return static_cast<uint16_t>(centre - 15 + static_cast<int32_t>((i / stride) % 31));
}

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

void Append(std::vector<uint8_t>& stream, const testkit::PacketBytes& packet, uint32_t& count) {
    stream.insert(stream.end(), packet.begin(), packet.end());
    ++count;
}

// The mix: of every ten packets four item updates, three moves, a deletion followed by the
// object sent again (two packets), a sound and an effect; the world keeps its size.
std::vector<uint8_t> RecordStream() {
    std::vector<uint8_t> stream;
    uint32_t count = 0;
    for (uint32_t n = 0; count < kStreamPackets; ++n) {
        const int32_t shift = static_cast<int32_t>(n / kItems) % 2;
        Append(stream, ItemPacket((n * 7) % kItems, shift), count);
        Append(stream, ItemPacket((n * 7 + 1) % kItems, shift), count);
        Append(stream, testkit::MobileMovingPacket(MobileAt(n % kMobiles, shift)), count);
        Append(stream, ItemPacket((n * 7 + 2) % kItems, shift), count);
        Append(stream, testkit::MobileMovingPacket(MobileAt((n + 500) % kMobiles, shift)), count);
        Append(stream, testkit::DeleteObjectPacket(kFirstItem + (n * 7 + 3) % kItems), count);
        Append(stream, ItemPacket((n * 7 + 3) % kItems, shift), count);
        Append(stream, testkit::SoundPacket(1, static_cast<uint16_t>(0x20 + n % 64), 1001, 1001, 0),
               count);
        Append(stream, ItemPacket((n * 7 + 4) % kItems, shift), count);
        Append(stream,
               testkit::EffectPacket(0x70, {0,
                                            kFirstMobile + n % kMobiles,
                                            0x100,
                                            0x36D4,
                                            1000,
                                            1000,
                                            0,
                                            1001,
                                            1001,
                                            0,
                                            {10, 1, 0, 0, 0, 0},
                                            {}}),
               count);
    }
    return stream;
}

void BM_WorldPacketStream(benchmark::State& state) {
    WorldFixture world;
    g_DisableMenubar = 1;
    InitGumpSystem();
    CGameConnection* connection = NewGameConnection();
    SetCurrentConnection(connection);
    for (uint32_t i = 0; i < kItems; ++i) {
        const auto packet = ItemPacket(i, 0);
        connection->DispatchPacket(packet);
    }
    for (uint32_t i = 0; i < kMobiles; ++i) {
        const auto packet = testkit::MobileIncomingPacket(MobileAt(i, 0), {});
        connection->DispatchPacket(packet);
    }
    const std::vector<uint8_t> stream = RecordStream();
    for (auto _ : state) {
        std::span<const uint8_t> rest(stream);
        while (!rest.empty()) {
            rest = rest.subspan(connection->ReceiveBytes(rest));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kStreamPackets);
    // The world keeps its size: every deleted object is sent again.
    int64_t objects = 0;
    for (const CItem* o = GetWorldObjectList(); o; o = o->nextDynamic) {
        ++objects;
    }
    state.counters["objects"] = static_cast<double>(objects);
    ShutdownGumpSystem();
    ShutdownConnections();
}
BENCHMARK(BM_WorldPacketStream)->Unit(benchmark::kMillisecond);

}  // namespace
