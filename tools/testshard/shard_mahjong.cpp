/*
 * Keeps a mahjong board in memory and turns a player's requests into changes to it, answered with
 * fresh records of what changed. Seat() has to run first, since it sets the table serial that
 * requests are matched against and lays out the tiles. Open() then sends the whole board, while
 * OnRequest() alters one part and sends back just the tiles, the players or the state. Outgoing
 * messages share the header built by Message(), and tile ids are indexes into the tile array.
 */
#include "tools/testshard/shard_mahjong.h"

#include <cstdio>

namespace testshard {
namespace {

constexpr uint8_t kFaceUp = 0x10;
constexpr int kHand = 13;
// The wall: rows of 11 lying tiles in two layers from the first tile after both hands.
constexpr int kWallFirst = 2 * kHand;
// The 110 tiles left after both hands fill two layers of 55, each five rows of 11.
constexpr int kWallLayer = 55;

// Reads high byte first and gives 0 past the end, so a short request yields zeros instead of an
// overrun.
uint16_t U16At(const Packet& p, size_t at) {
    return at + 2 <= p.size() ? static_cast<uint16_t>(p[at] << 8 | p[at + 1]) : 0;
}

uint32_t U32At(const Packet& p, size_t at) {
    return at + 4 <= p.size() ? uint32_t(U16At(p, at)) << 16 | U16At(p, at + 2) : 0;
}

void Append(Packet& to, const Packet& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

}  // namespace

void ShardMahjong::Seat(uint32_t table, uint32_t player, std::string playerName, uint32_t ann) {
    table_ = table;
    players_[0] = {player, 1, 1, 1000, 0, std::move(playerName)};
    players_[1] = {ann, 2, 3, 1000, 0, "Ann"};
    for (int i = 0; i < kHand; ++i) {
        // Ids 0 to 12 are the player's hand, face up along the bottom; 13 to 25 are Ann's, face
        // down along the top.
        tiles_[i] = {
            static_cast<uint8_t>(i + 1), static_cast<uint16_t>(160 + 25 * i), 635, 0, 1, kFaceUp};
        tiles_[kHand + i] = {
            static_cast<uint8_t>(i + 10), static_cast<uint16_t>(160 + 25 * i), 5, 0, 3, 0};
    }
    for (int i = kWallFirst; i < kTiles; ++i) {
        // The place within a layer: tile 81 is 55 after the first wall tile, so n is 0 and it lies
        // on tile 26, one layer up.
        const int n = (i - kWallFirst) % kWallLayer;
        tiles_[i] = {static_cast<uint8_t>(i % 34 + 1),
                     static_cast<uint16_t>(180 + 30 * (n % 11)),
                     static_cast<uint16_t>(200 + 25 * (n / 11)),
                     static_cast<uint8_t>((i - kWallFirst) / kWallLayer),
                     0,
                     0};
    }
}

Packet ShardMahjong::Message(uint16_t sub, const Packet& fields) const {
    PacketBuilder b(0xDA, true);
    b.U32(table_).U16(sub);
    Packet p = b.Take();
    Append(p, fields);
    // The length must be written again because the builder finished before the fields were
    // appended. The full tile list is 9 + 2 + 136 * 9 = 1235 bytes, giving 4 and 211.
    p[1] = static_cast<uint8_t>(p.size() >> 8);
    p[2] = static_cast<uint8_t>(p.size());
    return p;
}

Packet ShardMahjong::TileRecord(int id) const {
    const Tile& t = tiles_[static_cast<size_t>(id)];
    // One byte holds the id only while kTiles stays at 256 or below.
    return {static_cast<uint8_t>(id),
            t.value,
            static_cast<uint8_t>(t.x >> 8),
            static_cast<uint8_t>(t.x),
            static_cast<uint8_t>(t.y >> 8),
            static_cast<uint8_t>(t.y),
            t.z,
            t.orientation,
            t.flags};
}

Packet ShardMahjong::Players() const {
    Packet fields = {0, static_cast<uint8_t>(players_.size())};
    for (const Player& p : players_) {
        PacketBuilder b(0, false);
        b.U32(p.serial).U8(p.role).U8(p.seat).U32(p.score).U32(p.flags).Text(p.name, 30).U8(0);
        Packet record = b.Take();
        // The builder starts with a packet id, which a nested record must not carry, so its first
        // byte is skipped.
        fields.insert(fields.end(), record.begin() + 1, record.end());
    }
    return Message(2, fields);
}

Packet ShardMahjong::State() const {
    PacketBuilder b(0, false);
    b.U32(options_).U8(die1_).U8(die2_).U8(dealerMark_).U16(dealerX_).U16(dealerY_);
    b.U8(dealerDirection_).U16(wallX_).U16(wallY_);
    const Packet record = b.Take();
    return Message(5, Packet(record.begin() + 1, record.end()));
}

std::vector<Packet> ShardMahjong::Open() const {
    Packet tiles = {static_cast<uint8_t>(kTiles >> 8), static_cast<uint8_t>(kTiles)};
    for (int id = 0; id < kTiles; ++id) {
        Append(tiles, TileRecord(id));
    }
    return {Message(25, {}), Players(), Message(4, tiles), State()};
}

std::vector<Packet> ShardMahjong::OnRequest(const Packet& r, std::string& note) {
    // The size check guarantees the sub-command at 7; longer fields are checked case by case or
    // read as 0.
    if (U32At(r, 3) != table_ || r.size() < 9) {
        return {};
    }
    const uint16_t sub = U16At(r, 7);
    char line[160];
    std::snprintf(line, sizeof line, "mahjong request %u", unsigned{sub});
    // This stays as the note for requests that set none of their own, including unknown or cut
    // ones.
    note = line;
    switch (sub) {
        case 23: {
            // id, old and new orientation, old and new face, old x, y, z, new x, y, z.
            if (r.size() < 24 || r[9] >= kTiles) {
                return {};
            }
            Tile& t = tiles_[r[9]];
            t.orientation = r[11];
            t.flags = r[13] ? kFaceUp : 0;
            t.x = U16At(r, 19);
            t.y = U16At(r, 21);
            t.z = r[23];
            std::snprintf(line, sizeof line, "mahjong tile %u to %u,%u,%u turned %u face %u",
                          unsigned{r[9]}, unsigned{t.x}, unsigned{t.y}, unsigned{t.z},
                          unsigned{t.orientation}, unsigned{r[13]});
            note = line;
            std::vector<Packet> out = {Message(3, TileRecord(r[9]))};
            // Ann plays her next tile face up into the middle, left of the wall.
            const int ann = kHand + annMoves_ % kHand;
            Tile& hers = tiles_[static_cast<size_t>(ann)];
            hers.x = 150;
            hers.y = static_cast<uint16_t>(200 + 25 * (annMoves_ % 8));
            hers.orientation = 0;
            hers.flags = kFaceUp;
            ++annMoves_;
            out.push_back(Message(3, TileRecord(ann)));
            note += "; Ann plays tile " + std::to_string(ann);
            return out;
        }
        case 11:
            // The dice follow from the roll count alone, so a run can be repeated: the first roll
            // gives 6 and 4, the second 5 and 1.
            ++rolls_;
            die1_ = static_cast<uint8_t>(rolls_ * 5 % 6 + 1);
            die2_ = static_cast<uint8_t>(rolls_ * 3 % 6 + 1);
            std::snprintf(line, sizeof line, "mahjong dice %u %u", unsigned{die1_},
                          unsigned{die2_});
            note = line;
            return {State()};
        case 10: {
            if (r.size() < 14) {
                return {};
            }
            const uint32_t amount = U32At(r, 10);
            for (Player& p : players_) {
                // The player pays from players_[0], and the bound keeps the unsigned score from
                // wrapping below 0. Giving 300 to seat 3 at the start leaves 700 and 1300; giving
                // to the player's own seat changes nothing. The scores are sent back even when no
                // points moved.
                if (p.seat == r[9] && amount <= players_[0].score) {
                    p.score += amount;
                    players_[0].score -= amount;
                }
            }
            std::snprintf(line, sizeof line, "mahjong score %u to seat %u", unsigned{amount},
                          unsigned{r[9]});
            note = line;
            return {Players()};
        }
        case 17:
            options_ = U32At(r, 9) & 0xFF;
            std::snprintf(line, sizeof line, "mahjong options %u", unsigned{options_});
            note = line;
            return {State()};
        case 21:
            wallX_ = U16At(r, 9);
            wallY_ = U16At(r, 11);
            return {State()};
        case 22:
            players_[0].flags = U32At(r, 9);
            return {Players()};
        case 24:
            if (r.size() < 15) {
                return {};
            }
            dealerDirection_ = r[9];
            dealerMark_ = r[10];
            dealerX_ = U16At(r, 11);
            dealerY_ = U16At(r, 13);
            return {State()};
        case 6:
            // OnMahjongPacket() compares this exact text to count closed boards, so both must
            // change together.
            note = "mahjong board closed";
            return {};
        default:
            return {};
    }
}

}  // namespace testshard
