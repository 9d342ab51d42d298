// Outside board messages (0x71, every sub-command with full-range fields) into a board item with
// sixteen messages, its board window and its message windows, mixed with the player's clicks,
// double clicks, right clicks, keys, drags, deleted messages and passing time; a frame is drawn
// after every eighth step and at the end. Every line of the board must keep to the board's message
// items and its texts to their bounds, every message window to 80 lines of 80 characters.
//
// Input: records, each a command byte and its arguments:
//   0 n(u16 BE) body[n]     a 0x71 packet of that body (sub-command onward), as it stands;
//   1 s m p n(u16 BE) rest  a 0x71 packet of sub-command s for the board, with message m and
//                           parent p (indexes modulo 16, p 0xFF none) before the rest;
//   2 i x                   a double click on the i-th line at x;
//   3 i x t                 a click on the i-th line at x, then t x 8 ms and a hover update;
//   4 w                     a right click on the board (w even) or the top message window;
//   5                       a click in the board's new-post area;
//   6 a b                   a key: the UTF-16 unit a b, or for a 0xE0 a navigation key b;
//   7 m                     the message m deleted (0x1D);
//   8 x1 y1 x2 y2 (i16 BE)  a press at x1, y1 of the top window, a move and release at x2, y2;
//   9 t                     t x 64 ms pass with a hover update.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "app/shell/main_loop.h"
#include "chat/boards/bulletin_board_gump.h"
#include "container_fuzz_data.h"
#include "fuzz_player_world.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "net/handlers/book_board_packets.h"
#include "net/handlers/world_object_packets.h"
#include "platform/clock.h"
#include "solid_ascii_fonts.h"
#include "solid_unicode_font.h"
#include "world/objects/item.h"
#include "world/objects/world_objects.h"
#include "world/objects/world_packets.h"

namespace {

constexpr uint32_t kPlayer = 0x00000100;
constexpr uint32_t kBoard = 0x40000800;
constexpr uint32_t kMessages = 16;
constexpr int32_t kX = 1000, kY = 1000;

uint32_t g_now = 1000;

struct StepClock : platform::Clock {
    uint32_t TickMs() override { return g_now; }
    int64_t WallSeconds() override { return 0; }
    void Sleep(uint32_t ms) override { g_now += ms; }
};
StepClock g_clock;

uint32_t Message(uint8_t index) {
    return kBoard + 1 + index % kMessages;
}

void WriteArts(const std::filesystem::path& dir) {
    std::map<uint32_t, std::pair<std::vector<uint8_t>, uint32_t>> gumps;
    auto gump = [&](uint32_t id, int32_t w, int32_t h) {
        gumps[id] = {containerfuzz::GumpImage({w, h, static_cast<uint16_t>(0x1000 + id)}),
                     static_cast<uint32_t>(w) << 16 | static_cast<uint32_t>(h)};
    };
    gump(2170, 400, 360);
    gump(5411, 12, 16);
    gump(5401, 16, 16);
    gump(55, 14, 14);
    gump(56, 14, 14);
    gump(2088, 14, 16);
    for (uint32_t id : {2080u, 2081u, 2082u, 2083u}) {
        gump(id, 280, 60);
    }
    for (uint32_t id : {2084u, 2085u, 2094u, 2095u}) {
        gump(id, 14, 12);
    }
    gump(2091, 200, 3);
    gump(2101, 4, 1);
    gump(2179, 80, 16);
    gump(2180, 50, 20);
    gump(2182, 50, 20);
    containerfuzz::WriteIndexed(dir, "gumpidx.mul", "gumpart.mul", gumps);
    containerfuzz::WriteIndexed(dir, "artidx.mul", "art.mul", {});
    for (const char* name : {"map0.mul", "staidx0.mul", "statics0.mul", "anim.idx", "anim.mul",
                             "soundidx.mul", "sound.mul", "texidx.mul", "texmaps.mul", "multi.idx",
                             "multi.mul", "skills.idx", "skills.mul"}) {
        std::ofstream(dir / name, std::ios::binary);
    }
    OpenDataFiles();
}

// The board on the ground with all its messages, made again where an input deleted them.
CContainerItem* KeepBoard() {
    CItem* found = FindObjectBySerial(kBoard);
    if (found && !found->IsContainer()) {
        found->Destroy();
        found = nullptr;
    }
    auto* board = static_cast<CContainerItem*>(found);
    if (!board) {
        board = new CContainerItem(kBoard, 0x0E75, 0);
        board->PlaceInWorld(fuzzworld::XY(kX + 1, kY), 0);
    }
    for (uint8_t i = 0; i < kMessages; ++i) {
        if (!FindObjectBySerial(Message(i))) {
            ContainedItemRecord r;
            r.serial = Message(i);
            r.graphic = 0x0EB0;
            r.amount = 1;
            r.x = 10 + i;
            r.y = 10;
            r.containerSerial = kBoard;
            AddItemToContainer(r);
        }
    }
    return board;
}

std::vector<uint8_t> Packet(uint8_t id, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> p{id, 0, 0};
    p.insert(p.end(), body.begin(), body.end());
    const size_t stated = std::min<size_t>(p.size(), 0xFFFF);
    p[1] = static_cast<uint8_t>(stated >> 8);
    p[2] = static_cast<uint8_t>(stated);
    return p;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

CBulletinBoardGump* Board() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsBulletinBoardGump()) {
            return static_cast<CBulletinBoardGump*>(g);
        }
    }
    return nullptr;
}

CBBMsgGump* TopMessage() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsBBMsgGump()) {
            return static_cast<CBBMsgGump*>(g);
        }
    }
    return nullptr;
}

void Press(int32_t x, int32_t y) {
    SetMousePosition(x, y);
    UpdateMouseHover();
    HandleLButtonDown(x, y);
}

void Release(int32_t x, int32_t y) {
    SetMousePosition(x, y);
    UpdateMouseHover();
    HandleLButtonUp(x, y);
}

void RightClick(const CGump* g) {
    const Rect r = g->GetScreenRect();
    SetMousePosition(r.left + 3, r.top + 3);
    HandleRButtonDown(r.left + 3, r.top + 3);
    HandleRButtonUp(r.left + 3, r.top + 3);
}

CBBLineGump* LineAt(uint8_t index) {
    CBulletinBoardGump* board = Board();
    if (!board || board->lines.empty()) {
        return nullptr;
    }
    return board->lines[index % board->lines.size()];
}

void CheckBounds() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsBulletinBoardGump()) {
            const auto* board = static_cast<CBulletinBoardGump*>(g);
            if (board->lines.size() > kMessages || board->name.size() > kBoardNameChars) {
                std::abort();
            }
            for (const CBBLineGump* line : board->lines) {
                if (line->parent != board || line->poster.size() > kBoardPosterChars ||
                    line->subject.size() > kBoardTextChars || line->time.size() > kBoardTextChars) {
                    std::abort();
                }
            }
        } else if (g->IsBBMsgGump()) {
            const auto* message = static_cast<CBBMsgGump*>(g);
            if (message->body.size() > kBoardBodyLines) {
                std::abort();
            }
            for (const std::u16string& line : message->body) {
                if (line.size() > kBoardLineChars) {
                    std::abort();
                }
            }
        }
    }
}

// One record from `at`; the index after it, or `size` when the record is cut.
size_t Step(const uint8_t* data, size_t at, size_t size) {
    const size_t left = size - at;
    const uint8_t command = data[at] % 10;
    auto body = [&](size_t head) -> std::vector<uint8_t> {
        if (left < head + 2) {
            return {};
        }
        const size_t n =
            std::min<size_t>(size_t{data[at + head]} << 8 | data[at + head + 1], left - head - 2);
        return {data + at + head + 2, data + at + head + 2 + n};
    };
    switch (command) {
        case 0: {
            const std::vector<uint8_t> b = body(1);
            HandleBulletinBoardPacket(Packet(0x71, b));
            return at + 3 + b.size();
        }
        case 1: {
            if (left < 6) {
                return size;
            }
            const uint8_t sub = data[at + 1];
            std::vector<uint8_t> b{sub};
            Put32(b, kBoard);
            if (sub == 1 || sub == 2) {
                Put32(b, Message(data[at + 2]));
            }
            if (sub == 1) {
                Put32(b, data[at + 3] == 0xFF ? 0 : Message(data[at + 3]));
            }
            const std::vector<uint8_t> rest = body(4);
            b.insert(b.end(), rest.begin(), rest.end());
            HandleBulletinBoardPacket(Packet(0x71, b));
            return at + 6 + rest.size();
        }
        case 2:
        case 3: {
            if (left < (command == 2 ? 3u : 4u)) {
                return size;
            }
            if (CBBLineGump* line = LineAt(data[at + 1])) {
                const Rect r = line->GetScreenRect();
                const int32_t x = r.left + data[at + 2] % std::max(1, line->width);
                const int32_t y = r.top + line->height / 2;
                Press(x, y);
                Release(x, y);
                if (command == 2) {
                    g_now += 40;
                    Press(x, y);
                    Release(x, y);
                } else {
                    g_now += data[at + 3] * 8u;
                    UpdateMouseHover();
                }
            }
            return at + (command == 2 ? 3 : 4);
        }
        case 4:
            if (left < 2) {
                return size;
            }
            if (CGump* g = (data[at + 1] & 1) ? static_cast<CGump*>(TopMessage()) : Board()) {
                RightClick(g);
            }
            return at + 2;
        case 5:
            if (CBulletinBoardGump* board = Board()) {
                const Rect r = board->GetScreenRect();
                Press(r.left + 40, r.top + 200);
                Release(r.left + 40, r.top + 200);
            }
            return at + 1;
        case 6:
            if (left < 3) {
                return size;
            }
            HandleGameKey(data[at + 1] == 0xE0 ? 0xE000u + data[at + 2]
                                               : uint32_t{data[at + 1]} << 8 | data[at + 2]);
            return at + 3;
        case 7: {
            if (left < 2) {
                return size;
            }
            std::vector<uint8_t> b;
            Put32(b, Message(data[at + 1]));
            b.insert(b.begin(), 0x1D);
            HandleDeleteObjectPacket(b);
            return at + 2;
        }
        case 8: {
            if (left < 9) {
                return size;
            }
            auto coordinate = [&](size_t i) {
                return static_cast<int16_t>(data[at + i] << 8 | data[at + i + 1]);
            };
            if (CGump* top = GetTopLevelGumps()) {
                const Rect r = top->GetScreenRect();
                Press(r.left + coordinate(1), r.top + coordinate(3));
                SetMousePosition(r.left + coordinate(5), r.top + coordinate(7));
                UpdateMouseHover();
                Release(r.left + coordinate(5), r.top + coordinate(7));
            }
            return at + 9;
        }
        default:
            if (left < 2) {
                return size;
            }
            g_now += data[at + 1] * 64u;
            UpdateMouseHover();
            return at + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteArts(fuzzfont::StartWithFonts("qm-fuzz-board-"));
    LoadAsciiFontsFrom(fuzzfont::SolidAsciiFonts());
    platform::SetClock(&g_clock);
    fuzzworld::StartPlayerWorld(kPlayer, kX, kY, true);
    SetWorldPacketSender([](std::span<const uint8_t>) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) {
        return 0;
    }
    KeepBoard();
    // A whole frame costs far more than a step: one after every eighth step and at the end.
    size_t steps = 0;
    for (size_t at = 0; at < size; ++steps) {
        at = Step(data, at, size);
        CheckBounds();
        if (steps % 8 == 7) {
            gumpfuzz::DrawFrame();
        }
    }
    gumpfuzz::DrawFrame();
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    SetCapturedGump(nullptr);
    GetPendingBoardRequest() = {};
    return 0;
}
