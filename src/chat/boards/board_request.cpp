/*
 * Asks the server for one message at a time, holding the outstanding request in a single record
 * shared by all boards.
 */
#include <array>

#include "chat/boards/bulletin_board_gump.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"
#include "platform/clock.h"

PendingBoardRequest& GetPendingBoardRequest() {
    static PendingBoardRequest request;
    return request;
}

bool RequestBoardMessage(uint32_t board, uint32_t message, uint32_t parent) {
    PendingBoardRequest& request = GetPendingBoardRequest();
    const uint32_t now = platform::GetTickCount();
    // The unsigned difference stays right when the tick counter wraps: sent at 0xFFFFFFF0 and
    // checked at 0x10 gives 32 ms.
    if (request.pending && now - request.sentAt < kBoardRequestTimeoutMs) {
        return false;
    }
    std::array<uint8_t, 16> buffer{};
    if (!SendPacket(BuildBulletinBoardRequestPacket(buffer, 3, board, message))) {
        // A failed send leaves no request behind, so the next try isn't blocked.
        request = {};
        return false;
    }
    request = {true, parent, board, now};
    return true;
}
