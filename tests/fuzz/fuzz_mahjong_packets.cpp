// The mahjong table's 0xDA messages into its model and a drawn frame (the board with its score
// boxes and every seat's name and score in its strip, the panel and the dice): every incoming
// sub-command with any seats, orientations, positions, faces and counts, the viewer seated by
// the own record or not, and after each message the players' requests (moves, turns, flips, the
// indicators, seats and scores) at positions taken from the input.
//
// Input: a run of messages, each one byte choosing the sub-command (low three bits: 1, 2, 3, 4,
// 5, 25, 26 or the byte itself), one byte giving the body's length, then the body; a player
// record's serial is made the viewer's when the choice byte's bit 3 is set. Then up to the
// input's end, requests of four bytes each: kind, tile id, x, y.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/data/data_files.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/property_buff_packets.h"
#include "solid_gump_files.h"
#include "solid_unicode_font.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/mahjong/mahjong_rules.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/speech/journal.h"

namespace {

constexpr uint32_t kTable = 0x40000100;
constexpr uint32_t kPlayer = 2;

std::vector<uint8_t> Message(uint16_t sub, const uint8_t* body, size_t n, bool own) {
    std::vector<uint8_t> p = {0xDA, 0, 0};
    for (int i = 0; i < 4; ++i) {
        p.push_back(static_cast<uint8_t>(kTable >> (24 - 8 * i)));
    }
    p.push_back(static_cast<uint8_t>(sub >> 8));
    p.push_back(static_cast<uint8_t>(sub));
    const size_t bodyAt = p.size();
    p.insert(p.end(), body, body + n);
    // The own record: its serial is the viewer's (sub-command 1, or the first of a list).
    const size_t serialAt = sub == 2 ? bodyAt + 2 : bodyAt;
    if (own && (sub == 1 || sub == 2) && p.size() >= serialAt + 4) {
        for (int i = 0; i < 4; ++i) {
            p[serialAt + i] = static_cast<uint8_t>(kPlayer >> (24 - 8 * i));
        }
    }
    p[1] = static_cast<uint8_t>(p.size() >> 8);
    p[2] = static_cast<uint8_t>(p.size());
    return p;
}

void Request(CMahjongGame& game, uint8_t kind, uint8_t id, int32_t x, int32_t y) {
    switch (kind % 12) {
        case 0:
            game.RequestTileMove(id, {x, y, MahjongStackHeightAt(game, id, 0, {x, y, 0})});
            break;
        case 1:
            game.RequestTileTurn(id);
            break;
        case 2:
            game.RequestTileFlip(id);
            break;
        case 3:
            if (CMahjongTile* tile = game.FindTile(id)) {
                if (auto placed = MahjongPlaceTile(game, id, tile->orientation, {x, y, 0})) {
                    game.RequestTileMove(id, *placed);
                }
            }
            break;
        case 4:
            game.RequestDealerMove(x, y);
            break;
        case 5:
            game.RequestDealerTurn();
            break;
        case 6:
            game.RequestDealerMarkChange();
            break;
        case 7: {
            const MahjongPoint at = MahjongSnapAndClamp(kMahjongWallBreakExtent, 1, 1, {x, y, 0});
            game.SendWallBreakMove(at.x, at.y);
            break;
        }
        case 8:
            if (auto seat = MahjongOtherSeatAt(x, y)) {
                game.SendScoreTransfer(*seat, static_cast<uint32_t>(x * y));
            }
            break;
        case 9:
            game.SendShowScoresOption(id & 1);
            break;
        case 10:
            game.SendPlayerFlag(id & 1);
            break;
        default:
            game.SendFirstSeatChoice(id % 4);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The board's art and score box and the Unicode fonts: every message's names, scores and
    // options are drawn into the board's strips.
    const std::filesystem::path dir = fuzzfont::StartWithFonts("qmfuzz-mahjong-");
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            fuzzgump::WriteFile(dir / info->name,
                                std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
    const fuzzgump::SolidGump arts[] = {{11264, 670, 670, 0x2108}, {11321, 40, 20, 0x4210},
                                        {11265, 120, 510, 0x294A}, {11390, 82, 30, 0x1084},
                                        {11280, 20, 20, 0x7FFF},   {11281, 20, 20, 0x7FFF}};
    fuzzgump::WriteSolidGumps(dir, arts);
    OpenDataFiles();
    gumpfuzz::InitScreen();
    SetWorldPacketSender([](std::span<const uint8_t>) {});
    Journal::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) {
        return 0;
    }
    auto* player = new CPlayerMobile();
    player->SetSerial(kPlayer);
    g_Player = player;
    HandleMahjongPacket(Message(25, nullptr, 0, false));

    static constexpr uint16_t kSubs[] = {1, 2, 3, 4, 5, 25, 26};
    size_t at = 0;
    // A frame after each of the first few messages (a frame is most of an input's time), then
    // one after all of them.
    int framesLeft = 4;
    while (at + 2 <= size) {
        const uint8_t choice = data[at];
        if (choice == 0xFF) {
            ++at;
            break;
        }
        const uint16_t sub = (choice & 7) < 7 ? kSubs[choice & 7] : choice;
        const size_t n = std::min<size_t>(data[at + 1], size - at - 2);
        HandleMahjongPacket(Message(sub, data + at + 2, n, (choice & 8) != 0));
        at += 2 + n;
        if (framesLeft-- > 0) {
            gumpfuzz::DrawFrame();
        }
    }
    // The input's first bytes as a journal line: the board's journal view wraps and draws it.
    Journal::AddAscii(
        std::string_view(reinterpret_cast<const char*>(data), std::min<size_t>(size, 300)),
        size ? data[0] : 0);
    gumpfuzz::DrawFrame();
    for (; at + 4 <= size; at += 4) {
        CMahjongGame* game = GetMahjongGame();
        if (!game) {
            break;
        }
        Request(*game, data[at], data[at + 1], data[at + 2] * 3 - 60, data[at + 3] * 3 - 60);
    }
    gumpfuzz::DrawFrame();
    CloseMahjongBoard();
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    g_Player = nullptr;
    delete player;
    return 0;
}
