/*
 * Decodes three kinds of server packet into plain records and then passes the records on to the
 * models that keep them. A handler runs its decoder first and returns before touching a model when
 * that fails, so a rejected packet leaves no half-applied change. Mahjong records stay in the
 * server's frame while decoded and are turned to the local player's view on their way into the
 * game. The view seat therefore has to be set before the players of the same packet are rotated.
 */
#include "net/handlers/property_buff_packets.h"

#include <algorithm>

#include "app/data/byte_reader.h"
#include "app/language/cliloc.h"
#include "app/language/language.h"
#include "app/report/report.h"
#include "app/settings/config_values.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/handlers/packet_body.h"
#include "world/objects/player_mobile.h"
#include "world/speech/system_message.h"
#include "world/view/property_list.h"

namespace {

constexpr uint16_t kPropertyDebugHue = 33;

// n UTF-16 code units, least significant byte first, of which the first `keep` are kept.
std::u16string ReadUnitsLE(ByteReader& r, size_t n, size_t keep) {
    // All n units are taken from the reader even when fewer are kept, so that it stands at the
    // next field: n = 600 with keep = 511 takes 1200 bytes and returns 511 units.
    const std::span<const uint8_t> bytes = r.Bytes(2 * n);
    std::u16string out;
    // The size test covers a span shorter than asked for: a unit is joined only when both its
    // bytes are there.
    for (size_t i = 0; i < std::min(n, keep) && 2 * i + 1 < bytes.size(); ++i) {
        out.push_back(static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
    }
    return out;
}

// Takes 45 bytes. The name field is 30 bytes long however short the name is, so nameFlag sits at a
// fixed place. A packet that ends early is not noticed here; DecodeMahjongPacket checks the reader
// after its records.
CMahjongPlayer ReadPlayer(ByteReader& r) {
    CMahjongPlayer p;
    p.serial = r.U32BE();
    p.role = r.U8();
    p.seat = r.U8();
    p.score = r.U32BE();
    p.flags = r.U32BE();
    const std::span<const uint8_t> name = r.Bytes(30);
    // The last byte is always the terminator: at most 29 characters count.
    const auto end =
        std::find(name.begin(), name.begin() + std::min<size_t>(name.size(), 29), uint8_t{0});
    p.name.assign(name.begin(), end);
    p.nameFlag = r.U8();
    return p;
}

// Takes 9 bytes and, like ReadPlayer, leaves the check for a short packet to DecodeMahjongPacket.
MahjongTileRecord ReadTile(ByteReader& r) {
    MahjongTileRecord t;
    t.id = r.U8();
    t.value = r.U8();
    t.x = r.U16BE();
    t.y = r.U16BE();
    t.z = r.U8();
    t.orientation = r.U8();
    t.flags = r.U8();
    return t;
}

void DeleteMahjongGumps() {
    // A board takes its control panel with it, which may be the next window: look again from
    // the start after each.
    for (CGump* g = GetTopLevelGumps(); g;) {
        if (g->IsMahjongBoardGump()) {
            delete g;
            g = GetTopLevelGumps();
        } else {
            g = g->nextSibling;
        }
    }
}

// The rotations know four seats and four orientations only: a record naming another is dropped.
constexpr uint8_t kMahjongQuarters = 4;

// Has to run before SeatInView for the same packet, so that the rotation works from the new view
// seat.
void SetSeatIfLocal(CMahjongGame& game, const CMahjongPlayer& p) {
    if (g_Player && p.serial == g_Player->serial) {
        game.SetViewSeat(p.seat);
    }
}

// Works on a copy: the decoded record keeps the server's seat number and the returned one carries
// the rotated seat.
CMahjongPlayer SeatInView(const CMahjongGame& game, CMahjongPlayer p) {
    p.seat = static_cast<uint8_t>(game.RotateSeat(p.seat));
    return p;
}

void ApplyTile(CMahjongGame& game, const MahjongTileRecord& t) {
    // Tested before the orientation reaches the extent and rotation calls. Only this tile is
    // dropped; the others of the packet still apply.
    if (t.orientation >= kMahjongQuarters) {
        return;
    }
    int32_t x = t.x, y = t.y;
    // Turns x and y in place. The extent is taken from the orientation as sent, since the point is
    // still in the server's frame here.
    game.RotatePoint(x, y, MahjongTileExtent(t.orientation));
    game.MoveTile(t.id, t.value, {x, y, t.z}, game.RotateOrientation(t.orientation), t.flags);
}

// The dealer direction must be below 4. Nothing here tests it; HandleMahjongPacket does so before
// the call.
void ApplyState(CMahjongGame& game, const MahjongStateRecord& s) {
    int32_t dx = s.dealerX, dy = s.dealerY;
    game.RotatePoint(dx, dy, MahjongDealerExtent(s.dealerDirection));
    int32_t wx = s.wallX, wy = s.wallY;
    game.RotatePoint(wx, wy, kMahjongWallBreakExtent);
    game.SetOptions(s.options);
    game.SetDice(s.die1, s.die2);
    game.SetDealerMark(s.dealerMark);
    game.MoveDealerIndicator(dx, dy);
    game.SetDealerDirection(static_cast<uint8_t>(game.RotateOrientation(s.dealerDirection)));
    game.MoveWallBreakIndicator(wx, wy);
}

}  // namespace

// A false return leaves `out` empty, also when part of the header had already been stored.
bool DecodePropertyListPacket(std::span<const uint8_t> packet, PropertyListPacket& out) {
    out = PropertyListPacket{};
    ByteReader r(VariablePacketBody(packet));
    if (r.U16BE() > 1) {
        return false;
    }
    out.serial = r.U32BE();
    r.Skip(2);
    out.revision = r.U32BE();
    if (!r.Ok()) {
        out = PropertyListPacket{};
        return false;
    }
    // The packet's end ends the list as a number 0 would; a text cut by the end keeps the part
    // that arrived.
    while (r.Remaining() >= 4) {
        const uint32_t cliloc = r.U32BE();
        if (cliloc == 0) {
            break;
        }
        // A number with fewer than two bytes after it has no length field and becomes a line with
        // empty arguments.
        const uint16_t bytes = r.Remaining() >= 2 ? r.U16BE() : 0;
        // A length beyond the packet is cut to what is there: length 10 with 7 bytes left gives 7,
        // which is 3 units and an odd byte.
        const size_t arrived = std::min<size_t>(bytes, r.Remaining());
        out.lines.push_back({cliloc, ReadUnitsLE(r, arrived / 2, kPropertyArgumentUnits - 1)});
        // Steps over the odd byte, so that the next number is read from its own first byte.
        r.Skip(arrived % 2);
    }
    return true;
}

// All or nothing: a read past the end anywhere in the entries taken empties `out` and gives false.
bool DecodeBuffPacket(std::span<const uint8_t> packet, BuffPacket& out) {
    out = BuffPacket{};
    ByteReader r(VariablePacketBody(packet));
    r.Skip(4);
    out.type = r.U16BE();
    out.count = r.U16BE();
    // A count above 20 does not fail the packet: 25 reads the first 20 entries and leaves the rest
    // unread, while out.count stays 25.
    for (uint16_t i = 0; i < std::min(out.count, kMaxBuffEntries) && r.Ok(); ++i) {
        CBuffRecord& b = out.entries.emplace_back();
        b.type = out.type;
        b.subType = r.U16BE();
        b.component = r.U16BE();
        b.number = r.U16BE();
        b.fourth = r.U16BE();
        b.byteValue = r.U8();
        for (bool& flag : b.flags) {
            flag = r.U8() != 0;
        }
        b.duration = r.U16BE();
        r.Skip(3);
        b.titleCliloc = r.U32BE();
        b.descriptionCliloc = r.U32BE();
        b.thirdCliloc = r.U32BE();
        // Each entry carries three texts and only the second is kept. The others still have to be
        // read to reach the next entry.
        for (int text = 0; text < 3; ++text) {
            const std::u16string units = ReadUnitsLE(r, r.U16BE(), kBuffTextUnits);
            if (text == 1) {
                std::copy(units.begin(), units.end(), b.arguments.begin());
            }
        }
    }
    if (!r.Ok()) {
        out = BuffPacket{};
        return false;
    }
    return true;
}

bool DecodeMahjongPacket(std::span<const uint8_t> packet, MahjongPacket& out) {
    out = MahjongPacket{};
    ByteReader r(VariablePacketBody(packet));
    out.tableSerial = r.U32BE();
    out.subCommand = r.U16BE();
    switch (out.subCommand) {
        case 1:
            // One record is added even when the packet is cut, and the check at the end then
            // clears it. After a true return this sub-command has exactly one player, which lets
            // the handler call front().
            out.players.push_back(ReadPlayer(r));
            break;
        case 2:
            // The reader's state ends the loop too, so a count of 65535 in a short packet stops at
            // the first failed read.
            for (uint16_t n = r.U16BE(); n > 0 && r.Ok(); --n) {
                out.players.push_back(ReadPlayer(r));
            }
            break;
        case 3:
            out.tiles.push_back(ReadTile(r));
            break;
        case 4:
            for (uint16_t n = r.U16BE(); n > 0 && r.Ok(); --n) {
                out.tiles.push_back(ReadTile(r));
            }
            break;
        case 5: {
            MahjongStateRecord& s = out.state;
            s.options = r.U32BE();
            s.die1 = r.U8();
            s.die2 = r.U8();
            s.dealerMark = r.U8();
            s.dealerX = r.U16BE();
            s.dealerY = r.U16BE();
            s.dealerDirection = r.U8();
            s.wallX = r.U16BE();
            s.wallY = r.U16BE();
            break;
        }
        // Sub-commands 25 and 26 land here as well: the handler needs no more than the table
        // serial for them.
        default:
            break;
    }
    if (!r.Ok()) {
        out = MahjongPacket{};
        return false;
    }
    return true;
}

void HandlePropertyListPacket(std::span<const uint8_t> packet) {
    PropertyListPacket list;
    if (!DecodePropertyListPacket(packet, list)) {
        return;
    }
    // The old list goes before the new lines come in, so a packet without lines still clears what
    // was kept for the serial.
    CPropertyListCache::DropList(list.serial);
    for (const PropertyLine& line : list.lines) {
        if (g_RuntimeDebugMsg) {
            const std::u16string text =
                FormatClilocArgs(ClilocText(line.cliloc), line.arguments, line.cliloc);
            ShowWideMessage(kPropertyDebugHue, 3, text, GetLanguageCode());
        }
        CPropertyListCache::StoreFromPacket(list.serial, list.revision, line.cliloc,
                                            line.arguments);
    }
    CPropertyListCache::OnListComplete(list.serial);
}

void PacketManager::HandlePacket(std::span<const uint8_t> packet) {
    BuffPacket buffs;
    if (!DecodeBuffPacket(packet, buffs)) {
        return;
    }
    for (const CBuffRecord& record : buffs.entries) {
        ReportPrint(
            "PacketManager::HandlePacket - ability update ADD for Abil = %d, SubAbil = %d, "
            "Comp = %d\n",
            int{record.type}, int{record.subType}, int{record.component});
        // The count passed on is the one sent, which can be larger than the number of calls made
        // here.
        CDataRepository::UpdateFromServer(record, 0, buffs.count);
    }
    // With a count of 0 there are no entries and the loop above did nothing. A record holding just
    // the type stands for the removal, with 1 as the second argument where an update passes 0.
    if (buffs.count == 0) {
        CBuffRecord removal;
        removal.type = buffs.type;
        ReportPrint("PacketManager::HandlePacket - ability update REMOVE for type = %d\n",
                    int{buffs.type});
        CDataRepository::UpdateFromServer(removal, 1, 0);
    }
}

void HandleMahjongPacket(std::span<const uint8_t> packet) {
    MahjongPacket m;
    if (!DecodeMahjongPacket(packet, m)) {
        return;
    }
    // Comes before the game lookup, because opening a table cannot depend on that table being the
    // current one.
    if (m.subCommand == 25) {
        DeleteMahjongGumps();
        OpenMahjongBoard(m.tableSerial);
        return;
    }
    CMahjongGame* game = GetMahjongGame();
    // Whatever follows changes the current game, so a packet for another table is ignored.
    if (!game || game->tableSerial != m.tableSerial) {
        return;
    }
    switch (m.subCommand) {
        case 1: {
            const CMahjongPlayer& p = m.players.front();
            if (p.seat >= kMahjongQuarters) {
                return;
            }
            SetSeatIfLocal(*game, p);
            game->UpdatePlayer(SeatInView(*game, p));
            break;
        }
        case 2:
            game->ClearPlayers();
            // Two passes are needed: the local player may stand third in the list, and the first
            // two must already be rotated by the new seat when they are added.
            for (const CMahjongPlayer& p : m.players) {
                if (p.seat < kMahjongQuarters) {
                    SetSeatIfLocal(*game, p);
                }
            }
            for (const CMahjongPlayer& p : m.players) {
                if (p.seat < kMahjongQuarters) {
                    game->AddPlayer(SeatInView(*game, p));
                }
            }
            break;
        case 3:
        case 4:
            for (const MahjongTileRecord& t : m.tiles) {
                ApplyTile(*game, t);
            }
            // Sorted once after all tiles have moved. Tile packets return here and so skip the
            // Reset below.
            game->SortByHeight();
            return;
        case 5:
            if (m.state.dealerDirection >= kMahjongQuarters) {
                return;
            }
            ApplyState(*game, m.state);
            break;
        case 26:
            CloseMahjongBoard();
            return;
        default:
            return;
    }
    // Reached after a player update, a player list or a table state; the other sub-commands have
    // returned by now.
    game->Reset();
    game->SortByHeight();
}
