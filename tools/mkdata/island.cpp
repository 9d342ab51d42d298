#include "tools/mkdata/island.h"

#include <algorithm>
#include <cmath>

#include "tools/mkdata/land.h"
#include "tools/mkdata/paint.h"
#include "tools/mkdata/statics.h"

namespace mkdata {
namespace {

using namespace item;

constexpr int S = static_cast<int>(kIslandSize);
// The town square and the road out of it.
constexpr int kSquareX0 = 52, kSquareY0 = 66, kSquareX1 = 64, kSquareY1 = 78;
constexpr int kPeakX = 90, kPeakY = 36;

float Distance(float x0, float y0, float x1, float y1) {
    return std::sqrt((x0 - x1) * (x0 - x1) + (y0 - y1) * (y0 - y1));
}

bool InSquare(int x, int y, int margin = 0) {
    return x >= kSquareX0 - margin && x < kSquareX1 + margin && y >= kSquareY0 - margin &&
           y < kSquareY1 + margin;
}

// The road leaves the square to the east, then bends north toward the hills.
bool OnRoad(int x, int y) {
    int wiggle = static_cast<int>(std::lround(std::sin(static_cast<float>(x) * 0.2f) * 1.5f));
    if (x >= kSquareX1 && x < 84 && std::abs(y - (72 + wiggle)) <= 1)
        return true;
    int bend = static_cast<int>(std::lround(std::sin(static_cast<float>(y) * 0.25f) * 1.5f));
    return y >= 48 && y <= 73 && std::abs(x - (84 + bend)) <= 1;
}

// Whether the tile is inside a house, and which walls it has.
struct House {
    int x0, y0, x1, y1;  // tiles inside: x0..x1 - 1, y0..y1 - 1
    bool stone;
    int doorX;  // in the south wall
};
constexpr House kHouses[] = {{53, 58, 59, 64, true, 56}, {62, 57, 67, 63, false, 64}};

// The flat, clear grass south-east of the square where the test shard stands the player's
// customizable house: tiles x0..x1 - 1, y0..y1 - 1.
bool OnHousePlot(int x, int y) {
    return x >= 66 && x < 76 && y >= 80 && y < 92;
}

struct Terrain {
    Ground ground;
    int z;
};

Terrain TerrainAt(int x, int y) {
    auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    float centre = static_cast<float>(S) / 2;
    float e = 1 - Distance(fx, fy, centre, centre + 4) / (static_cast<float>(S) * 0.43f) +
              (Fractal(fx, fy, 22, 101) - 0.5f) * 0.55f;
    if (e < 0)
        return {Ground::Water, -5};
    float peak = std::max(0.0f, 1 - Distance(fx, fy, kPeakX, kPeakY) / 26);
    float hills = std::max(0.0f, Fractal(fx, fy, 14, 103) - 0.6f) * 40;
    int z = static_cast<int>(std::pow(peak, 1.4f) * 70 + hills);
    if (InSquare(x, y, 2) || OnRoad(x, y) || OnHousePlot(x, y))
        z = 0;
    for (const House& h : kHouses)
        if (x >= h.x0 - 1 && x <= h.x1 && y >= h.y0 - 1 && y <= h.y1)
            z = 0;
    if (e < 0.1f)
        return {Ground::Sand, 0};
    if (InSquare(x, y))
        return {Ground::Paving, 0};
    if (OnRoad(x, y))
        return {Ground::Dirt, 0};
    if (z >= 44)
        return {Ground::Snow, z};
    if (z >= 22)
        return {Ground::Rock, z};
    return {Ground::Grass, z};
}

// Land tiles with transitions: a tile takes the first neighbour whose ground it has a
// transition toward.
void PaintLand(Island& island, const std::vector<Terrain>& terrain) {
    auto at = [&](int x, int y) {
        return terrain[std::clamp(y, 0, S - 1) * S + std::clamp(x, 0, S - 1)].ground;
    };
    const int dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const Terrain& t = terrain[y * S + x];
            auto variant = static_cast<uint32_t>(Hash01(x, y, 7) * 3);
            uint16_t tile = GroundTile(t.ground, variant);
            for (int s = 0; s < 4; ++s) {
                Ground other = at(x + dx[s], y + dy[s]);
                if (other == t.ground)
                    continue;
                uint16_t blended = TransitionTile(t.ground, other, static_cast<Side>(s), variant);
                if (blended != GroundTile(t.ground, variant)) {
                    tile = blended;
                    break;
                }
            }
            island.land[y * S + x] = {tile, static_cast<int8_t>(t.z)};
        }
    }
}

void Place(Island& island, int x, int y, uint16_t graphic, int z, uint16_t hue = 0) {
    island.statics.push_back(
        {static_cast<uint32_t>(x), static_cast<uint32_t>(y), graphic, static_cast<int8_t>(z), hue});
}

void BuildHouse(Island& island, const House& h) {
    uint16_t wallX = h.stone ? kStoneWallX : kWoodWallX;
    uint16_t wallY = h.stone ? kStoneWallY : kWoodWallY;
    uint16_t floor = h.stone ? kStoneFloor : kWoodFloor;
    for (int y = h.y0; y < h.y1; ++y)
        for (int x = h.x0; x < h.x1; ++x)
            Place(island, x, y, floor, 0);
    // North and west walls lie on the inside tiles' edges, south and east ones on the edges of
    // the tiles just outside.
    for (int x = h.x0; x < h.x1; ++x) {
        Place(island, x, h.y0, wallX, 0);
        Place(island, x, h.y1, x == h.doorX ? kDoorX : wallX, 0);
    }
    for (int y = h.y0; y < h.y1; ++y) {
        Place(island, h.x0, y, wallY, 0);
        Place(island, h.x1, y, wallY, 0);
    }
    Place(island, h.x1, h.y1, h.stone ? kStonePost : kWoodPost, 0);
    for (int y = h.y0; y < h.y1; ++y) {
        for (int x = h.x0; x < h.x1; ++x) {
            uint16_t roof = y == h.y1 - 1 ? kRoofSouth : x == h.x1 - 1 ? kRoofEast : kRoofFlat;
            Place(island, x, y, roof, 20);
        }
    }
}

void BuildTown(Island& island) {
    for (const House& h : kHouses)
        BuildHouse(island, h);
    // The tower west of the square, with stairs up to its door.
    Place(island, 47, 70, kTower, 0);
    Place(island, 47, 70, kTowerTop, 45);
    Place(island, 48, 70, kStairs, 0);
    for (int corner = 0; corner < 4; ++corner) {
        int x = corner % 2 ? kSquareX1 : kSquareX0 - 1, y = corner / 2 ? kSquareY1 : kSquareY0 - 1;
        Place(island, x, y, kLampPost, 0);
        Place(island, x, y, kFlame, 17);
    }
    Place(island, 54, 60, kChest, 0);
    Place(island, 59, 65, kBarrel, 0);
    Place(island, 60, 65, kBarrel, 0);
    Place(island, 61, 66, kBarrel, 0);
    Place(island, kSquareX1, 71, kSign, 0);
    Place(island, 58, 72, kCoinPile, 0);
    Place(island, 57, 73, kCoins, 0);
    Place(island, 59, 73, kBackpack, 0);
}

bool NearTown(int x, int y) {
    if (InSquare(x, y, 4) || OnRoad(x, y) || OnRoad(x + 1, y) || OnRoad(x, y + 1) ||
        (x >= 44 && x <= 50 && y >= 66 && y <= 74) || OnHousePlot(x, y))
        return true;
    for (const House& h : kHouses)
        if (x >= h.x0 - 2 && x <= h.x1 + 1 && y >= h.y0 - 2 && y <= h.y1 + 1)
            return true;
    return false;
}

// Trees where the forest noise is high (pines up the hills), bushes and boulders here and there.
void PlantNature(Island& island, const std::vector<Terrain>& terrain) {
    for (int y = 1; y < S - 1; ++y) {
        for (int x = 1; x < S - 1; ++x) {
            const Terrain& t = terrain[y * S + x];
            if (NearTown(x, y))
                continue;
            float forest = Noise(static_cast<float>(x), static_cast<float>(y), 12, 211);
            float chance = Hash01(x, y, 213);
            if (t.ground == Ground::Grass && forest > 0.55f && chance < 0.45f) {
                bool pine = t.z > 8 || chance < 0.12f;
                Place(island, x, y, pine ? kPineTrunk : kTreeTrunk, t.z);
                Place(island, x, y, pine ? kPineCanopy : kTreeCanopy, t.z);
            } else if (t.ground == Ground::Grass && chance < 0.025f) {
                Place(island, x, y, kBush, t.z);
            } else if ((t.ground == Ground::Rock || t.ground == Ground::Sand) && chance < 0.05f) {
                Place(island, x, y, kBoulder, t.z);
            }
        }
    }
}

// No cell stands more than 5 above any of its neighbours: a land tile whose bottom corner rises
// 11 or more above its top corner is too steep to be drawn, and would leave a hole in the view.
void SmoothSlopes(std::vector<Terrain>& terrain) {
    constexpr int kMaxRise = 5;
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < S; ++y) {
            for (int x = 0; x < S; ++x) {
                int& z = terrain[y * S + x].z;
                for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, S - 1); ++ny) {
                    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, S - 1); ++nx) {
                        const int limit = terrain[ny * S + nx].z + kMaxRise;
                        if (z > limit) {
                            z = limit;
                            changed = true;
                        }
                    }
                }
            }
        }
    }
}

Island Build() {
    Island island;
    island.land.resize(kIslandSize * kIslandSize);
    std::vector<Terrain> terrain(kIslandSize * kIslandSize);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            terrain[y * S + x] = TerrainAt(x, y);
    SmoothSlopes(terrain);
    PaintLand(island, terrain);
    BuildTown(island);
    PlantNature(island, terrain);
    std::stable_sort(island.statics.begin(), island.statics.end(),
                     [](const PlacedStatic& a, const PlacedStatic& b) {
                         return a.x / 8 != b.x / 8 ? a.x / 8 < b.x / 8 : a.y / 8 < b.y / 8;
                     });
    return island;
}

}  // namespace

const Island& DemoIsland() {
    static const Island island = Build();
    return island;
}

}  // namespace mkdata
