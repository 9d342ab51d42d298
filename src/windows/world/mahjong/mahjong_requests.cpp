// The players' moves as 0xDA requests, turned back into the server's frame; each move is shown
// at once without waiting for the server's echo.
#include <algorithm>
#include <array>

#include "net/transport/packet_codec.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/mahjong/mahjong_game.h"
#include "windows/world/mahjong/mahjong_piece_gumps.h"
#include "windows/world/mahjong/mahjong_rules.h"
#include "world/objects/world_packets.h"

namespace {

constexpr uint8_t kMahjongPacket = 0xDA;

// The table serial and the sub-command; the caller adds the fields and sends.
PacketWriter BeginRequest(std::span<uint8_t> buffer, uint32_t table, uint16_t subCommand) {
    // The writer is returned unfinished; each caller keeps the buffer in its own frame until the
    // packet has been sent.
    PacketWriter w = PacketBegin(buffer, kMahjongPacket);
    PacketWriteLong(w, table);
    PacketWriteShort(w, subCommand);
    return w;
}

}  // namespace

void CMahjongGame::SendCommand(uint16_t subCommand) {
    std::array<uint8_t, 16> buffer{};
    SendWorldPacket(BeginRequest(buffer, tableSerial, subCommand));
}

void CMahjongGame::SendBoardClosed() {
    SendCommand(6);
}

void CMahjongGame::SendDiceRoll() {
    SendCommand(11);
}

// Only asks for the transfer; no score changes locally here, unlike the piece moves, which update
// the model at once.
void CMahjongGame::SendScoreTransfer(int32_t seat, uint32_t amount) {
    std::array<uint8_t, 16> buffer{};
    PacketWriter w = BeginRequest(buffer, tableSerial, 10);
    // Seats are numbered from the viewer's side on screen, so the number is turned back before it
    // is sent.
    PacketWriteByte(w, static_cast<uint8_t>(UnrotateSeat(seat)));
    PacketWriteLong(w, amount);
    SendWorldPacket(w);
}

void CMahjongGame::SendSeatChoice(uint16_t subCommand, int32_t seat) {
    std::array<uint8_t, 16> buffer{};
    PacketWriter w = BeginRequest(buffer, tableSerial, subCommand);
    PacketWriteByte(w, static_cast<uint8_t>(UnrotateSeat(seat)));
    SendWorldPacket(w);
}

void CMahjongGame::SendFirstSeatChoice(int32_t seat) {
    SendSeatChoice(15, seat);
}

void CMahjongGame::SendSecondSeatChoice(int32_t seat) {
    SendSeatChoice(16, seat);
}

void CMahjongGame::SendOptionBit(uint32_t bit, bool on) {
    // The request carries the whole option word, not the one bit, so the local copy is updated
    // first and the other bits go along unchanged: with options 1, switching bit 2 on sends 3, and
    // then switching bit 1 off sends 2.
    options = on ? (options | bit) : (options & ~bit);
    std::array<uint8_t, 16> buffer{};
    PacketWriter w = BeginRequest(buffer, tableSerial, 17);
    PacketWriteLong(w, options);
    SendWorldPacket(w);
}

void CMahjongGame::SendShowScoresOption(bool on) {
    SendOptionBit(1, on);
}

void CMahjongGame::SendSecondOption(bool on) {
    SendOptionBit(2, on);
}

void CMahjongGame::SendPlayerFlag(bool on) {
    const CMahjongPlayer* own = FindOwnPlayer();
    // Without an own player the flags count as 0. Only the lowest bit is altered in what is sent,
    // and the stored flags are left as they are.
    const uint32_t flags = own ? own->flags : 0;
    std::array<uint8_t, 16> buffer{};
    PacketWriter w = BeginRequest(buffer, tableSerial, 22);
    PacketWriteLong(w, on ? (flags | 1u) : (flags & ~1u));
    SendWorldPacket(w);
}

void CMahjongGame::SendWallBreakMove(int32_t x, int32_t y) {
    // Copies are turned back for the packet because the local move below still needs the viewer's
    // x and y. The extent is passed too, since after a turn a different corner of the box is its
    // top left.
    int32_t sx = x, sy = y;
    UnrotatePoint(sx, sy, kMahjongWallBreakExtent);
    std::array<uint8_t, 16> buffer{};
    PacketWriter w = BeginRequest(buffer, tableSerial, 21);
    PacketWriteShort(w, static_cast<uint16_t>(sx));
    PacketWriteShort(w, static_cast<uint16_t>(sy));
    SendWorldPacket(w);
    MoveWallBreakIndicator(x, y);
    SortByHeight();
}

// Sends the tile's old and new state together, then applies the new one locally. It does not test
// the move against the placement rules; that is up to the caller, as in RequestTileMove.
void CMahjongGame::SendTileMove(int32_t id, int32_t newOrientation, bool faceUp, MahjongPoint to) {
    CMahjongTile* tile = FindTile(id);
    if (!tile) {
        return;
    }
    // The old place is turned back with the old orientation's extent and the new place with the
    // new one, as a turned tile covers a different box. All old values must be read before
    // MoveTile is called.
    int32_t oldX = tile->x, oldY = tile->y;
    UnrotatePoint(oldX, oldY, MahjongTileExtent(tile->orientation));
    int32_t newX = to.x, newY = to.y;
    UnrotatePoint(newX, newY, MahjongTileExtent(newOrientation));
    // The fields take 15 bytes on top of the 7 for packet id, serial and sub-command, so the 16
    // bytes used by the other requests would not do.
    std::array<uint8_t, 32> buffer{};
    PacketWriter w = BeginRequest(buffer, tableSerial, 23);
    PacketWriteByte(w, tile->id);
    PacketWriteByte(w, static_cast<uint8_t>(UnrotateOrientation(tile->orientation)));
    PacketWriteByte(w, static_cast<uint8_t>(UnrotateOrientation(newOrientation)));
    PacketWriteByte(w, tile->FaceUp() ? 1 : 0);
    PacketWriteByte(w, faceUp ? 1 : 0);
    PacketWriteShort(w, static_cast<uint16_t>(oldX));
    PacketWriteShort(w, static_cast<uint16_t>(oldY));
    PacketWriteByte(w, static_cast<uint8_t>(tile->z));
    PacketWriteShort(w, static_cast<uint16_t>(newX));
    PacketWriteShort(w, static_cast<uint16_t>(newY));
    PacketWriteByte(w, static_cast<uint8_t>(to.z));
    SendWorldPacket(w);
    // Only the face-up bit changes; the tile's other flags are carried over.
    const int32_t flags =
        faceUp ? (tile->flags | CMahjongTile::kFaceUp) : (tile->flags & ~CMahjongTile::kFaceUp);
    MoveTile(id, tile->value, to, newOrientation, flags);
    SortByHeight();
}

void CMahjongGame::RequestTileMove(int32_t id, MahjongPoint to) {
    CMahjongTile* tile = FindTile(id);
    if (!tile) {
        return;
    }
    // The orientation is the same on both sides, as a drag never turns a tile. The target's z must
    // already be the pile height there, or the move is refused.
    if (MahjongIsLegalMove(*this, id, tile->orientation, {tile->x, tile->y, tile->z},
                           tile->orientation, to)) {
        SendTileMove(id, tile->orientation, tile->FaceUp(), to);
    } else {
        // Nothing was sent and the model still has the old place, so the redraw takes the tile
        // back to it.
        RedrawTile(*tile);
    }
}

void CMahjongGame::RequestTileTurn(int32_t id) {
    CMahjongTile* tile = FindTile(id);
    if (!tile) {
        return;
    }
    const int32_t turned = (tile->orientation + 1) % 4;
    const bool standing = turned % 2 == 1;
    const MahjongPoint centred{tile->x + (standing ? -5 : 5), tile->y + (standing ? 5 : -5), 0};
    // The turned tile may be snapped, pushed out of another seat's hand strip or given a new
    // height, so the placed point is what gets sent. With no allowed place the tile stays
    // unturned.
    if (const auto placed = MahjongPlaceTile(*this, id, turned, centred)) {
        SendTileMove(id, turned, tile->FaceUp(), *placed);
    } else {
        RedrawTile(*tile);
    }
}

void CMahjongGame::RequestTileFlip(int32_t id) {
    if (CMahjongTile* tile = FindTile(id)) {
        // Place, height and orientation stay as they are, so no placement rule is consulted.
        SendTileMove(id, tile->orientation, !tile->FaceUp(), {tile->x, tile->y, tile->z});
    }
}

// All dealer changes end here: each request carries direction, mark and place together, so a
// caller passes the current values for whatever it does not change. The place is expected to be on
// the board already.
void CMahjongGame::SendDealerIndicatorMove(int32_t direction, int32_t mark, int32_t x, int32_t y) {
    int32_t sx = x, sy = y;
    UnrotatePoint(sx, sy, MahjongDealerExtent(direction));
    std::array<uint8_t, 16> buffer{};
    PacketWriter w = BeginRequest(buffer, tableSerial, 24);
    PacketWriteByte(w, static_cast<uint8_t>(UnrotateOrientation(direction)));
    PacketWriteByte(w, static_cast<uint8_t>(mark));
    PacketWriteShort(w, static_cast<uint16_t>(sx));
    PacketWriteShort(w, static_cast<uint16_t>(sy));
    SendWorldPacket(w);
    // The model takes the viewer's x and y, not the turned-back pair that went into the packet.
    dealer.x = static_cast<int16_t>(x);
    dealer.y = static_cast<int16_t>(y);
    dealer.z = 0;
    dealer.direction = static_cast<uint8_t>(direction);
    dealer.mark = static_cast<uint8_t>(mark);
    RedrawDealer();
    Reset();
    SortByHeight();
}

void CMahjongGame::RequestDealerMove(int32_t x, int32_t y) {
    const bool lying = dealer.direction % 2 == 1;
    // In odd directions the piece is 40 wide and 20 high, otherwise 20 by 40. On a board of pixels
    // 0 to 669 a lying piece therefore stops at x 630, covering 630 to 669.
    x = std::max(0, std::min(x, lying ? 630 : 650));
    y = std::max(0, std::min(y, lying ? 650 : 630));
    SendDealerIndicatorMove(dealer.direction, dealer.mark, x, y);
}

void CMahjongGame::RequestDealerTurn() {
    const int32_t turned = (dealer.direction + 1) % 4;
    const bool lying = turned % 2 == 1;
    const MahjongPoint moved{dealer.x + (lying ? 10 : -10), dealer.y + (lying ? -10 : 10), 0};
    // Clamped with the extent after the turn, because the swapped sides change how far right and
    // down the piece fits.
    const MahjongPoint at = MahjongSnapAndClamp(MahjongDealerExtent(turned), 1, 1, moved);
    SendDealerIndicatorMove(turned, dealer.mark, at.x, at.y);
}

void CMahjongGame::RequestDealerMarkChange() {
    // Runs through 0, 1, 2, 3 and back to 0; a stored mark above 3 also comes back into range.
    SendDealerIndicatorMove(dealer.direction, (dealer.mark + 1) % 4, dealer.x, dealer.y);
}
