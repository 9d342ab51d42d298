/*
 * Runs the house designer for one house, held as three lists of pieces: the committed design, the
 * working copy the player edits and a backup. Load reads the staircase and remembers the world,
 * whose tile data tells roofs and tall pieces apart; Place then sets the house down with a first
 * design. BeginDesign opens a session, and until it is open OnEncodedCommand answers nothing. Each
 * command edits or copies a list, and most answer with the whole design. The revision goes up with
 * each change so that a client can tell a new design from the one it has.
 */
#include "tools/testshard/shard_house.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/testshard/shard_house_design.h"

namespace testshard {

namespace {

constexpr uint32_t kRoofFlag = 0x10000000;
constexpr uint16_t kStoneWallX = 0x0110, kStoneWallY = 0x0111, kStonePost = 0x0112;
constexpr uint16_t kStoneFloor = 0x0128;
constexpr uint16_t kHouseRevisionInfo = 0x1D;
constexpr uint16_t kHouseDesignAction = 0x20;
constexpr uint8_t kEndDesign = 5;

// The designer's sub-commands.
enum : uint16_t {
    kBackup = 2,
    kRestore = 3,
    kCommit = 4,
    kErase = 5,
    kPlace = 6,
    kExit = 12,
    kStairs = 13,
    kSynch = 14,
    kClear = 16,
    kFloor = 18,
    kRoof = 19,
    kEraseRoof = 20,
    kRevert = 26,
};

// A missing file gives an empty vector, which Load treats as having no staircase.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Neither this nor Le16 checks bounds; Load does so before it calls them.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

int16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    // The cast makes the value signed, for offsets: bytes FE FF give -2.
    return static_cast<int16_t>(b[at] | b[at + 1] << 8);
}

uint32_t Be32(const Packet& p, size_t at) {
    return uint32_t(p[at]) << 24 | uint32_t(p[at + 1]) << 16 | uint32_t(p[at + 2]) << 8 |
           uint32_t(p[at + 3]);
}

// The 32-bit arguments of an encoded command (0xD7: length, serial, sub-command, then a type
// byte 0 and a value each, ended by 0x0A); false when one is of another type or cut.
bool Arguments(const Packet& p, std::vector<int32_t>& out) {
    // Byte 9 is the first after the sub-command at bytes 7 and 8. Each argument takes 5 bytes, so
    // the bytes 00 00 00 00 07 add a 7 and the next one starts at 14.
    size_t at = 9;
    while (at < p.size() && p[at] != 0x0A) {
        if (p[at] != 0 || at + 5 > p.size())
            return false;
        out.push_back(static_cast<int32_t>(Be32(p, at + 1)));
        at += 5;
    }
    // Running off the end without meeting 0x0A means that the packet was cut.
    return at < p.size();
}

// An offset of the house's cells, or nothing outside the plot and the row in front of it.
std::optional<int8_t> CellOffset(int32_t value, int low, int high) {
    // Checked before the cast, as a value such as 257 would otherwise wrap to 1 and pass for a
    // cell near the middle.
    if (value < low || value > high)
        return std::nullopt;
    return static_cast<int8_t>(value);
}

// "0x0110 at 1,-3,7" for the shard's notes.
std::string PieceText(uint16_t graphic, int dx, int dy, int dz) {
    char text[48];
    std::snprintf(text, sizeof text, "0x%04X at %d,%d,%d", unsigned{graphic}, dx, dy, dz);
    return text;
}

}  // namespace

void ShardHouse::Load(const std::filesystem::path& dataDir, const ShardWorld& world) {
    // Only the address is kept, so the world has to outlive the house. It is set before the early
    // returns below, so roofs and tall pieces are known even when the staircase cannot be read.
    world_ = &world;
    LoadStairs(dataDir / "stairs.txt");
    const std::vector<uint8_t> index = ReadAll(dataDir / "multi.idx");
    const std::vector<uint8_t> data = ReadAll(dataDir / "multi.mul");
    constexpr size_t kEntry = 12, kRecord = 12;
    const size_t at = size_t{kStaircaseMulti} * kEntry;
    // On this and the next return staircase_ gets no pieces, and the stairs command does nothing
    // while it is empty.
    if (at + kEntry > index.size())
        return;
    const uint32_t offset = Le32(index, at), length = Le32(index, at + 4);
    // An offset of 0xFFFFFFFF marks an entry without data. Comparing the length with what is left
    // after the offset avoids a sum that could overflow 32 bits.
    if (offset == 0xFFFFFFFFu || offset > data.size() || length > data.size() - offset)
        return;
    // A record holds graphic, dx, dy and dz in its first 8 bytes; the other 4 are not used. An
    // incomplete record at the end is skipped.
    for (size_t r = offset; r + kRecord <= offset + length; r += kRecord) {
        staircase_.push_back(
            {static_cast<uint16_t>(Le16(data, r)), static_cast<int8_t>(Le16(data, r + 2)),
             static_cast<int8_t>(Le16(data, r + 4)), static_cast<int8_t>(Le16(data, r + 6))});
    }
}

// Starts over with the same design in all three lists, so restore and revert have something to go
// back to from the start. revision_ is not reset and keeps counting.
void ShardHouse::Place(uint32_t serial, Position origin) {
    serial_ = serial;
    origin_ = origin;
    designing_ = false;
    floor_ = 1;
    committed_ = working_ = backup_ = FirstDesign();
}

// The first floor paved inside its first row and column, which hold its north and west walls.
std::vector<ShardHouse::Component> ShardHouse::FirstDesign() const {
    std::vector<Component> design;
    for (int x = kMinX + 1; x <= kMaxX; ++x) {
        for (int y = kMinY + 1; y <= kMaxY; ++y)
            design.push_back({kStoneFloor, static_cast<int8_t>(x), static_cast<int8_t>(y), 7});
    }
    // The post fills the corner where the two walls meet, which is why both wall loops start one
    // cell further in.
    design.push_back({kStonePost, kMinX, kMinY, 7});
    for (int x = kMinX + 1; x <= kMaxX; ++x)
        design.push_back({kStoneWallX, static_cast<int8_t>(x), kMinY, 7});
    for (int y = kMinY + 1; y <= kMaxY; ++y)
        design.push_back({kStoneWallY, kMinX, static_cast<int8_t>(y), 7});
    return design;
}

std::vector<Packet> ShardHouse::Show() const {
    // A house is shown as a world item whose graphic is 0x4000 plus its multi number. Only the
    // revision goes with it; the pieces themselves are sent by Design.
    return {WorldItem(serial_, static_cast<uint16_t>(0x4000 + kPlotMulti), 1, origin_.x, origin_.y,
                      origin_.z),
            PacketBuilder(0xBF, true)
                .U16(kHouseRevisionInfo)
                .U32(serial_)
                .U32(static_cast<uint32_t>(revision_))
                .Take()};
}

Packet ShardHouse::Design() const {
    const std::vector<Component>& shown = Shown();
    PacketBuilder p(0xD8, true);
    p.U8(0).U8(0).U32(serial_).U32(static_cast<uint32_t>(revision_));
    // The number of pieces, then their size in bytes: 2 for the graphic and 1 for each offset, so
    // 100 pieces take 500. Negative offsets travel as two's complement, -3 as 0xFD.
    p.U16(static_cast<uint16_t>(shown.size())).U16(static_cast<uint16_t>(shown.size() * 5));
    for (const Component& c : shown) {
        p.U16(c.graphic)
            .U8(static_cast<uint8_t>(c.dx))
            .U8(static_cast<uint8_t>(c.dy))
            .U8(static_cast<uint8_t>(c.dz));
    }
    return p.Take();
}

std::vector<Packet> ShardHouse::BeginDesign(uint32_t playerSerial, Position& player) {
    (void)playerSerial;
    designing_ = true;
    floor_ = 1;
    // Edits left uncommitted by an earlier session are dropped here, while backup_ is kept.
    working_ = committed_;
    ++revision_;
    // Gives the caller the player's new place: one cell south of the origin and 7 up, the height
    // of the first floor's pieces.
    player = {origin_.x, static_cast<uint16_t>(origin_.y + 1), static_cast<int8_t>(origin_.z + 7)};
    return {BeginHouseDesign(serial_), Design()};
}

bool ShardHouse::IsRoof(uint16_t graphic) const {
    // Before Load has set the world, no piece counts as a roof or as tall.
    return world_ && (world_->ItemFlags(graphic) & kRoofFlag) != 0;
}

bool ShardHouse::IsTall(uint16_t graphic) const {
    return world_ && world_->ItemHeight(graphic) > 1;
}

// A piece takes the place of those of its class it overlaps (a wall never a roof's, nor a roof a
// wall's; tall pieces each other's, flat ones each other's).
void ShardHouse::Replace(const Component& piece) {
    const bool roof = IsRoof(piece.graphic), tall = IsTall(piece.graphic);
    std::erase_if(working_, [&](const Component& c) {
        const bool cRoof = IsRoof(c.graphic), cTall = IsTall(c.graphic);
        // Roofs already there are caught from 3 below the new piece. For a piece at 7 that means
        // roofs from 4 to 26 and other pieces from 7 to 26, as long as they stand in the same
        // cell.
        const int low = cRoof ? piece.dz - 3 : piece.dz;
        if (c.dx != piece.dx || c.dy != piece.dy || c.dz < low || c.dz > piece.dz + 19)
            return false;
        if ((roof && !cRoof && cTall) || (!roof && tall && cRoof))
            return false;
        // Paving under a wall thus leaves the wall standing, and a new wall leaves the floor.
        return cTall == tall;
    });
    working_.push_back(piece);
}

bool ShardHouse::Erase(const Component& piece) {
    // Plain floor is what remains when a tile is taken up, so it can be replaced but not erased.
    if (piece.graphic == kPlainFloor)
        return false;
    // Graphic and place must all match; a piece that is not found changes nothing, and the command
    // then gets an empty answer.
    const auto found = std::find(working_.begin(), working_.end(), piece);
    if (found == working_.end())
        return false;
    working_.erase(found);
    // A step in the row in front of the house goes alone on the lowest floors.
    if (!(piece.dy > kMaxY && floor_ <= 1))
        EraseStaircaseAround(piece);
    // Taking up a flat tile of the first floor leaves plain floor in its place instead of a hole.
    if (piece.dz == 7 && !IsTall(piece.graphic) && !IsRoof(piece.graphic))
        working_.push_back({kPlainFloor, piece.dx, piece.dy, piece.dz});
    return true;
}

bool ShardHouse::IsDesignCommand(const Packet& packet) {
    if (packet.size() < 9 || packet[0] != 0xD7)
        return false;
    const uint16_t sub = static_cast<uint16_t>(packet[7] << 8 | packet[8]);
    // A command missing from this list is not recognised here even if OnEncodedCommand has a case
    // for it, so a new one has to be added in both.
    constexpr uint16_t kCommands[] = {kBackup, kRestore,   kCommit, kErase, kPlace,
                                      kExit,   kStairs,    kSynch,  kClear, kFloor,
                                      kRoof,   kEraseRoof, kRevert};
    return std::find(std::begin(kCommands), std::end(kCommands), sub) != std::end(kCommands);
}

ShardHouse::Answer ShardHouse::OnEncodedCommand(const Packet& packet) {
    Answer answer;
    std::vector<int32_t> args;
    if (packet.size() < 10 || !designing_ || !Arguments(packet, args))
        return answer;
    const uint16_t sub = static_cast<uint16_t>(packet[7] << 8 | packet[8]);
    // An argument that was not sent reads as 0, so each case that needs arguments checks their
    // number itself.
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : 0; };
    const std::optional<int8_t> dx = CellOffset(arg(1), kMinX, kMaxX);
    // One row more than the plot, for the steps in front of the house.
    const std::optional<int8_t> dy = CellOffset(arg(2), kMinY, kMaxY + 1);
    const auto graphic = static_cast<uint16_t>(arg(0));
    // Stays true for the cases that give the design a new revision at the end; those that only
    // look or copy set it to false.
    bool changed = true;
    switch (sub) {
        case kPlace:
        case kRoof: {
            if (args.size() < (sub == kRoof ? 4u : 3u) || !dx || !dy)
                return answer;
            // The row in front holds the steps up to the door, on the ground.
            int z = *dy > kMaxY ? 0 : FloorZ();
            // A roof's height is given relative to the floor being edited and held between -6 and
            // 12, so a request for 20 adds 12.
            if (sub == kRoof)
                z += std::clamp(arg(3), -6, 12);
            Replace({graphic, *dx, *dy, static_cast<int8_t>(z)});
            answer.note =
                (sub == kRoof ? "house roof " : "house piece ") + PieceText(graphic, *dx, *dy, z);
            break;
        }
        case kErase:
        case kEraseRoof: {
            // Unlike a placed piece, the height here is the piece's own dz and not relative to the
            // floor. Erase does its work inside this condition, after the cell has been checked.
            if (args.size() < 4 || !dx || !dy ||
                !Erase({graphic, *dx, *dy, static_cast<int8_t>(arg(3))}))
                return answer;
            answer.note = "house erase " + PieceText(graphic, *dx, *dy, arg(3));
            break;
        }
        case kStairs: {
            if (args.size() < 3 || arg(0) != kStaircaseMulti || !dx || !dy || staircase_.empty())
                return answer;
            // The steps go in one at a time through Replace, so each pushes out what it overlaps
            // just as a single placed piece would.
            for (const Component& step : staircase_) {
                Replace({step.graphic, static_cast<int8_t>(*dx + step.dx),
                         static_cast<int8_t>(*dy + step.dy),
                         static_cast<int8_t>(FloorZ() + step.dz)});
            }
            answer.note = "house stairs at " + std::to_string(*dx) + "," + std::to_string(*dy);
            break;
        }
        case kFloor: {
            if (args.empty() || arg(0) < 1 || arg(0) > 3)
                return answer;
            floor_ = arg(0);
            // Tells the caller the height to move the player to. The design goes out again under
            // its old revision, as no piece has changed.
            answer.playerZ = static_cast<int8_t>(origin_.z + FloorZ());
            answer.note = "house floor " + std::to_string(floor_);
            changed = false;
            break;
        }
        case kBackup:
            backup_ = working_;
            answer.note = "house backup";
            changed = false;
            break;
        case kRestore:
            // Goes back to the last backup, where revert goes back to the last commit and clear to
            // the first design.
            working_ = backup_;
            answer.note = "house restore";
            break;
        case kRevert:
            working_ = committed_;
            answer.note = "house revert";
            break;
        case kClear:
            working_ = FirstDesign();
            answer.note = "house clear";
            break;
        // Edits nothing, yet the design is sent again under a new revision.
        case kSynch:
            answer.note = "house synch";
            break;
        case kCommit:
            committed_ = working_;
            answer.note = "house commit";
            // Raised here because this case returns before the shared code at the end. The answer
            // is the end-of-design packet without the design, and designing_ stays true until the
            // exit command arrives.
            ++revision_;
            answer.packets.push_back(PacketBuilder(0xBF, true)
                                         .U16(kHouseDesignAction)
                                         .U32(serial_)
                                         .U8(kEndDesign)
                                         .U16(0)
                                         .U16(0)
                                         .U16(0)
                                         .U8(0)
                                         .Take());
            return answer;
        case kExit:
            // Edits that were not committed stay behind in working_ until the next BeginDesign
            // overwrites them.
            designing_ = false;
            ++revision_;
            answer.note = "house design exit";
            answer.packets.push_back(Design());
            return answer;
        default:
            return answer;
    }
    // Has to come before Design(), which writes the revision into the packet.
    if (changed)
        ++revision_;
    answer.packets.push_back(Design());
    return answer;
}

}  // namespace testshard
