// The mahjong table in a player's session: its use opens the board, the player's requests are
// answered by the table and noted.
#include <cstdio>
#include <string>

#include "tools/testshard/test_shard.h"

namespace testshard {

bool TestShard::OpenMahjongTable(Session& session, uint32_t serial) {
    if ((serial & 0x7FFFFFFFu) != session.mahjong.Table()) {
        return false;
    }
    for (const Packet& packet : session.mahjong.Open()) {
        Send(session, packet);
    }
    std::printf("qm-testshard: mahjong table opened\n");
    std::fflush(stdout);
    return true;
}

void TestShard::OnMahjongPacket(Session& session, const Packet& packet) {
    std::string note;
    for (const Packet& answer : session.mahjong.OnRequest(packet, note)) {
        Send(session, answer);
    }
    if (note == "mahjong board closed") {
        ++mahjongBoardsClosed_;
    }
    if (!note.empty()) {
        std::printf("qm-testshard: %s\n", note.c_str());
        std::fflush(stdout);
    }
}

}  // namespace testshard
