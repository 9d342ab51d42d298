// The vendor and the trading partner in a player's session: placed beside the player at the
// login, their cues in the player's speech, and the requests they answer, each noted.
#include <cstdio>
#include <string>

#include "tools/testshard/test_shard.h"

namespace testshard {
namespace {

// An empty note means there is nothing to report. The flush makes the line show at once even when
// the output is piped and therefore buffered.
void NoteTrading(const std::string& note) {
    if (note.empty())
        return;
    std::printf("qm-testshard: %s\n", note.c_str());
    std::fflush(stdout);
}

// The shift spaces the bases of neighbouring player serials 16 apart: player 1 gives 0x4A000010,
// player 2 gives 0x4A000020.
uint32_t ContainerOf(uint32_t player) {
    return 0x4A000000u | (player << 4);
}

}  // namespace

// Stock and Seat must run before the Appear calls, whose packets carry the serials they set. From
// the shared base the vendor takes offsets 0 to 4 and the trade 8 to 10, so the two do not
// overlap.
void TestShard::SeatTraders(Session& session) {
    const Position& p = session.position;
    const uint32_t first = ContainerOf(session.playerSerial);
    session.vendor.Stock(session.playerSerial + 4, first);
    session.trade.Seat(session.playerSerial + 5, session.playerSerial, first + 8);
    Send(session, session.vendor.Appear(static_cast<uint16_t>(p.x + 2),
                                        static_cast<uint16_t>(p.y - 1), p.z));
    Send(session,
         session.trade.Appear(static_cast<uint16_t>(p.x - 1), static_cast<uint16_t>(p.y - 2), p.z));
}

// Matches the whole text exactly. False means it was no cue and nothing was sent; true means it
// was one, even if the answer is empty, as for a cancel with no trade open.
bool TestShard::OnTradingSpeech(Session& session, const std::string& text) {
    std::vector<Packet> answers;
    std::string note;
    // OnTradingPacket derives the backpack's serial by the same formula; the two must stay alike,
    // or a cue and a request would reach different containers.
    const uint32_t backpack = 0x40000000u | session.playerSerial;
    if (text == "vendor buy") {
        answers = session.vendor.BuyWindow();
        note = "vendor shop opened";
    } else if (text == "vendor sell") {
        answers = session.vendor.SellWindow(session.containers, backpack);
        note = "vendor sell list sent";
    } else if (text == "trade cancel") {
        answers = session.trade.Cancel(session.containers, backpack, note);
    } else {
        return false;
    }
    for (const Packet& p : answers)
        Send(session, p);
    NoteTrading(note);
    return true;
}

// Needs a packet of at least one byte. True says the id belongs to the traders, even when the
// request itself was ignored.
bool TestShard::OnTradingPacket(Session& session, const Packet& packet) {
    const uint32_t backpack = 0x40000000u | session.playerSerial;
    std::vector<Packet> answers;
    std::string note;
    switch (packet[0]) {
        case 0x3B:
        case 0x9F:
            answers = session.vendor.OnRequest(packet, session.containers, backpack, note);
            break;
        case 0x6F:
            answers = session.trade.OnRequest(packet, session.containers, backpack, note);
            break;
        default:
            return false;
    }
    for (const Packet& p : answers)
        Send(session, p);
    NoteTrading(note);
    return true;
}

bool TestShard::DropOnTrader(Session& session, uint32_t serial, uint32_t container) {
    if (container != session.trade.Serial())
        return false;
    // Checked before the item is looked up, so a second drop leaves it where it was.
    if (session.trade.IsOpen()) {
        NoteTrading("trade already open");
        return true;
    }
    ContainedItem item{serial, 0, 1, 0, 0};
    // The item may lie on the ground or in a container. Graphic and amount are copied before the
    // erase, which invalidates the iterator.
    if (const auto ground = session.groundItems.find(serial); ground != session.groundItems.end()) {
        item.graphic = ground->second.graphic;
        item.amount = ground->second.amount;
        session.groundItems.erase(ground);
    } else if (!session.containers.Take(serial, item)) {
        // Found in neither place: the drop counts as handled, but no trade opens.
        return true;
    }
    std::string note;
    for (const Packet& p : session.trade.OnDrop(item, note))
        Send(session, p);
    NoteTrading(note);
    return true;
}

}  // namespace testshard
