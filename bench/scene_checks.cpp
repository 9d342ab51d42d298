/*
 * Marks each pixel value in a bit set to count distinct colours, and turns too low a count into a
 * skipped benchmark whose error names the scene.
 */
#include "bench/scene_checks.h"

#include <bitset>
#include <memory>
#include <string>

namespace bench {

size_t CountColours(std::span<const uint16_t> pixels) {
    // One bit for each uint16_t value, so no pixel can index out of range.
    auto seen = std::make_unique<std::bitset<65536>>();
    for (uint16_t p : pixels) {
        seen->set(p);
    }
    return seen->count();
}

bool RequireColours(benchmark::State& state, std::span<const uint16_t> pixels, size_t minimum,
                    const char* scene) {
    const size_t colours = CountColours(pixels);
    if (colours >= minimum) {
        return true;
    }
    const std::string error = std::string(scene) + " drew " + std::to_string(colours) +
                              " colours, fewer than " + std::to_string(minimum) +
                              ": its art is missing";
    state.SkipWithError(error.c_str());
    return false;
}

}  // namespace bench
