// The test shard's containers at work: what the world entry adds, use, drops and the property
// requests of the first shard.
#include <cstdio>

#include "tools/testshard/test_shard.h"

namespace testshard {
namespace {

// As the container argument of a drop, this value means the ground rather than a container.
constexpr uint32_t kNoContainer = 0xFFFFFFFF;

// Reads four bytes, most significant first: 40 00 12 34 gives 0x40001234. There is no bounds
// check, so callers must make sure at + 4 does not pass the packet's end.
uint32_t Be32At(const Packet& p, size_t at) {
    return (uint32_t{p[at]} << 24) | (uint32_t{p[at + 1]} << 16) | (uint32_t{p[at + 2]} << 8) |
           p[at + 3];
}

void NoteLine(const char* what, uint32_t a, uint32_t b) {
    std::printf("qm-testshard: %s 0x%08X 0x%08X\n", what, a, b);
    std::fflush(stdout);
}

// The revision is just the low 16 bits of the serial, so 0x40001234 gives 0x1234 and a given
// serial gets the same revision each time.
Packet Revision(uint32_t serial) {
    return PacketBuilder(0xDC, false).U32(serial).U32(serial & 0xFFFF).Take();
}

}  // namespace

void TestShard::AnnounceRevision(Session& session, uint32_t serial) {
    if (session.shard == 0)
        Send(session, Revision(serial));
}

// The container goes first, then its contents; if Find returns null, only the container's own
// serial is announced.
void TestShard::AnnounceRevisions(Session& session, uint32_t container) {
    AnnounceRevision(session, container);
    if (const ShardContainers::Container* c = session.containers.Find(container))
        for (const ContainedItem& item : c->items)
            AnnounceRevision(session, item.serial);
}

bool TestShard::OpenContainerOnUse(Session& session, uint32_t serial) {
    // Clears the top bit before the lookup, so 0x80000012 and 0x12 open the same container.
    const uint32_t container = serial & 0x7FFFFFFFu;
    const std::vector<Packet> packets = session.containers.Open(container);
    if (packets.empty())
        return false;
    for (const Packet& packet : packets)
        Send(session, packet);
    AnnounceRevisions(session, container);
    NoteLine("opened", container, session.containers.Find(container)->gump);
    return true;
}

// True means the drop was dealt with here, even if nothing was sent; false is left for a ground
// item dropped on the ground, a failed Take on that path, or a target that is no container.
bool TestShard::DropWithContainers(Session& session, uint32_t serial, const Position& to,
                                   uint32_t container) {
    // The amount of 1 stands for worn items, since clothes supply only a graphic.
    ContainedItem item{serial, 0, 1, to.x, to.y};
    const auto ground = session.groundItems.find(serial);
    if (container == kNoContainer) {
        // Out of a container onto the ground: the item lies there from now on.
        if (ground != session.groundItems.end() || !session.containers.Take(serial, item))
            return false;
        session.groundItems[serial] = {item.graphic, item.amount, to};
        Send(session, WorldItem(serial, item.graphic, item.amount, to.x, to.y, to.z));
        return true;
    }
    if (!session.containers.IsContainer(container))
        return false;
    const auto worn = session.clothes.find(serial);
    if (ground != session.groundItems.end()) {
        item.graphic = ground->second.graphic;
        item.amount = ground->second.amount;
        // Erasing invalidates the iterator, so graphic and amount are copied out first.
        session.groundItems.erase(ground);
    } else if (worn != session.clothes.end()) {
        // Taken off: nobody wears it any more.
        item.graphic = worn->second;
        session.clothes.erase(worn);
    } else if (!session.containers.Take(serial, item)) {
        return true;
    }
    // Set after the source is settled, because Take is handed the whole item and may change its
    // position.
    item.x = to.x;
    item.y = to.y;
    Packet shown;
    if (session.containers.Put(container, item, shown)) {
        Send(session, shown);
        AnnounceRevision(session, serial);
        NoteLine("moved into", serial, container);
    }
    return true;
}

// 0xD6 (a list of serials) and the revision request 0xBF 0x10 (one serial).
void TestShard::OnPropertyRequest(Session& session, const Packet& packet) {
    if (session.shard != 0)
        return;
    if (packet[0] == 0xBF) {
        // The serial occupies bytes 5 to 8, hence the minimum of 9.
        if (packet.size() >= 9)
            Send(session, Revision(Be32At(packet, 5)));
        return;
    }
    // Serials start at offset 3. An 11-byte packet yields two, at 3 and 7; a trailing partial
    // serial is ignored.
    for (size_t at = 3; at + 4 <= packet.size(); at += 4) {
        const uint32_t serial = Be32At(packet, at);
        Packet list;
        if (session.containers.PropertyList(serial, list)) {
            Send(session, list);
            NoteLine("properties of", serial, 0);
        }
    }
}

}  // namespace testshard
