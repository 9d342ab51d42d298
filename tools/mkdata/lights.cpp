#include "tools/mkdata/lights.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mkdata {

// A sprite is width x height bytes of intensity 0..31; the index extra holds the width in its
// low half and the height in its high half.
void AddLightSprites(testkit::IndexedFileWriter& lights) {
    for (int id = 0; id < kLightSprites; ++id) {
        int size = 32 + 24 * id;
        float radius = static_cast<float>(size) / 2;
        std::vector<uint8_t> sprite(static_cast<size_t>(size) * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                float dx = static_cast<float>(x) + 0.5f - radius;
                float dy = static_cast<float>(y) + 0.5f - radius;
                float t = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) / radius);
                sprite[static_cast<size_t>(y) * size + x] =
                    static_cast<uint8_t>(std::lround(31 * t * t));
            }
        }
        lights.Add(static_cast<uint32_t>(id), sprite, size | size << 16);
    }
}

}  // namespace mkdata
