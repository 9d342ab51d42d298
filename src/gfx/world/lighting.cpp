// The light levels, the attenuation tables and the light files with their sprites.
#include "gfx/world/lighting.h"

#include <memory>

#include "app/data/cmapped_file.h"
#include "app/data/data_formats.h"
#include "app/shell/main_loop.h"

namespace {

struct LightState {
    int32_t personal = 0;
    int32_t ambient = 0;
    std::unique_ptr<CMappedFile> index;
    std::unique_ptr<CMappedFile> data;
};

// The state is built on the first call and lives until the program ends.
LightState& State() {
    static LightState state;
    return state;
}

// Both tables are filled once, when GetTables first runs. Darkness 0 leaves c as it is, 16 turns
// 31 into 31 * 16 / 32 = 15, and 31 gives 0 for every c. The radar tables hold the same values
// shifted up by 0, 5 or 10 bits, but are indexed by c first and darkness second, the reverse of t.
struct Tables {
    LightTable t{};
    std::array<std::array<std::array<int32_t, 32>, 32>, 3> radar{};
    Tables() {
        for (int d = 0; d < 32; ++d) {
            for (int c = 0; c < 32; ++c) {
                t[d][c] = static_cast<uint8_t>(c * (32 - d) / 32);
                for (int k = 0; k < 3; ++k)
                    radar[k][c][d] = int32_t{t[d][c]} << (5 * k);
            }
        }
    }
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

// The rows follow the order of LightCurve, whose value is the row index, so the two must change
// together.
constexpr uint8_t kCurves[4][32] = {
    {0,  1,  2,  4,  6,  8,  11, 14, 17, 20, 23, 26, 29, 30, 31, 31,
     31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31},
    {0, 0, 0, 0, 0, 0,  0,  0,  1,  1,  2,  2,  3,  3,  4,  4,
     5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 19, 21, 23, 25, 27},
    {0, 0, 0, 0, 0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     1, 2, 3, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
};

constexpr size_t kIndexEntry = 12;

}  // namespace

const LightTable& GetLightAttenuationTable() {
    return GetTables().t;
}

const std::array<std::array<int32_t, 32>, 32>& GetRadarLightTable(int channel) {
    return GetTables().radar[static_cast<size_t>(channel < 0 ? 0 : channel > 2 ? 2 : channel)];
}

uint8_t LightCurveValue(LightCurve curve, int32_t v) {
    return kCurves[static_cast<int>(curve)][v < 0 ? 0 : v > 31 ? 31 : v];
}

void OpenLightFiles() {
    LightState& s = State();
    s.index = std::make_unique<CMappedFile>();
    s.data = std::make_unique<CMappedFile>();
    s.index->Init(MakeDataPath("lightidx.mul"));
    s.data->Init(MakeDataPath("light.mul"));
    s.index->Open(true);
    s.data->Open(true);
}

void CloseLightFiles() {
    LightState& s = State();
    // The null checks let this run before any open, and again after the reset.
    if (s.index)
        s.index->Close();
    if (s.data)
        s.data->Close();
    s.index.reset();
    s.data.reset();
}

// The sprite of a light id: empty when the files are missing, the id is past the index, or the
// sprite runs past "light.mul".
std::span<const int8_t> LightSprite(int32_t id, int32_t& width, int32_t& height) {
    // Cleared first so that every empty return also reports a size of zero.
    width = height = 0;
    const LightState& s = State();
    if (id < 0 || !s.index || !s.data || !s.index->View() || !s.data->View())
        return {};
    const std::span<const uint8_t> index = s.index->Bytes();
    // An entry is 12 bytes: the sprite's offset at 0, its width at 8 and its height at 10, so id 2
    // is read from bytes 24 to 35.
    const size_t at = static_cast<size_t>(id) * kIndexEntry;
    if (at + kIndexEntry > index.size())
        return {};
    const int32_t offset = static_cast<int32_t>(ReadU32LE(index.data() + at));
    const uint16_t w = ReadU16LE(index.data() + at + 8), h = ReadU16LE(index.data() + at + 10);
    const size_t bytes = size_t{w} * h;
    const std::span<const uint8_t> data = s.data->Bytes();
    // The negative test comes before the casts, which would turn -1 into a huge offset.
    // Subtracting the offset from the size, once it is known to fit, avoids an addition that could
    // overflow.
    if (offset < 0 || w == 0 || h == 0 || static_cast<size_t>(offset) > data.size() ||
        bytes > data.size() - static_cast<size_t>(offset))
        return {};
    width = w;
    height = h;
    // The span points into the bytes of the data file, not into a copy, so it must not be used
    // after CloseLightFiles.
    return {reinterpret_cast<const int8_t*>(data.data() + offset), bytes};
}

int32_t GetWorldLightLevel() {
    return State().personal;
}

void SetWorldLightLevel(int32_t level) {
    State().personal = level;
}

int32_t GetOverallLight() {
    return State().ambient;
}

void SetOverallLight(int32_t level) {
    State().ambient = level;
}
