// The test shard's customizable house: a plot of the demo set's multis that the player owns, its
// design kept at a revision, and the house designer's side of the protocol. Using the house sign
// puts the player on the house's first floor and starts design mode (0xBF 0x20 4); the encoded
// commands the client sends (0xD7) change the design in progress, each change answered with the
// design at its next revision (0xD8); a commit makes it the house's and ends design mode, and the
// client's exit shows the committed design again.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/testshard/shard_packets.h"
#include "tools/testshard/shard_world.h"

namespace testshard {

class ShardHouse {
public:
    // The plot's multi (8 x 8 cells, x -3..4 and y -3..4, the row in front at y 5) and the
    // staircase multi of the demo set.
    static constexpr uint16_t kPlotMulti = 1;
    static constexpr uint16_t kStaircaseMulti = 2;
    static constexpr int kMinX = -3, kMaxX = 4, kMinY = -3, kMaxY = 4;
    // The plain tile a first floor keeps where its piece was erased.
    static constexpr uint16_t kPlainFloor = 12788;

    struct Component {
        uint16_t graphic = 0;
        int8_t dx = 0, dy = 0, dz = 0;
        bool operator==(const Component&) const = default;
    };

    // The staircase multi and the stairs table are read from the data directory; the world gives
    // the pieces' heights and flags.
    void Load(const std::filesystem::path& dataDir, const ShardWorld& world);
    // The house stands at `origin` (its first floor 7 above it) with its first design.
    void Place(uint32_t serial, Position origin);
    uint32_t Serial() const { return serial_; }
    const Position& Origin() const { return origin_; }
    bool Designing() const { return designing_; }
    int32_t Revision() const { return revision_; }
    // The design in progress while designing, else the committed one.
    const std::vector<Component>& Shown() const { return designing_ ? working_ : committed_; }

    // The house item and its design's revision (0x1A, 0xBF 0x1D).
    std::vector<Packet> Show() const;
    // The design shown, at the current revision (0xD8, plain records).
    Packet Design() const;
    // Design mode starts: the player stands at `player` (inside, on the first floor), then the
    // designer's start (0xBF 0x20 4) and the design.
    std::vector<Packet> BeginDesign(uint32_t playerSerial, Position& player);

    struct Answer {
        std::vector<Packet> packets;
        std::string note;
        // The player's new height when a floor was chosen.
        std::optional<int8_t> playerZ;
    };
    // Whether an encoded command (0xD7) is one of the designer's.
    static bool IsDesignCommand(const Packet& packet);
    // A designer's encoded command; nothing for one that arrives outside design mode or is cut.
    Answer OnEncodedCommand(const Packet& packet);

private:
    void Replace(const Component& piece);
    bool Erase(const Component& piece);
    // The stairs table's kind of a piece: 0 a block, 1 to 4 a step by its direction, -1 another
    // piece of the table; nothing for a graphic of no stairs entry.
    std::optional<int> StairKind(uint16_t graphic) const;
    void LoadStairs(const std::filesystem::path& path);
    // The rest of the staircase an erased piece belonged to: found from the piece (a block looks
    // at most three steps up for its step and direction), its four cells cleared of the current
    // floor's tall pieces, as the client predicts it.
    void EraseStaircaseAround(const Component& piece);
    std::vector<Component> FirstDesign() const;
    // The height above the house of a floor's pieces.
    int8_t FloorZ() const { return static_cast<int8_t>(floor_ == 0 ? 0 : 20 * floor_ - 13); }
    bool IsRoof(uint16_t graphic) const;
    bool IsTall(uint16_t graphic) const;

    struct StairEntry {
        int32_t block = 0;
        std::array<int32_t, 8> pieces{};
    };

    const ShardWorld* world_ = nullptr;
    std::vector<Component> staircase_;
    std::vector<StairEntry> stairs_;
    uint32_t serial_ = 0;
    Position origin_;
    bool designing_ = false;
    int floor_ = 1;
    int32_t revision_ = 1;
    std::vector<Component> committed_, working_, backup_;
};

}  // namespace testshard
