/*
 * Unrolls each presented ring-buffer frame into a linear picture and answers mode requests from a
 * refusal list.
 */
#include "testkit/memory_display.h"

#include <algorithm>

namespace testkit {

bool MemoryDisplay::Present(const platform::Frame16& frame) {
    ++frames;
    last = frame;
    size_t total = size_t(frame.width) * size_t(frame.height);
    picture.resize(total);
    // With 4 pixels and start 3, the source order is 3, 0, 1, 2.
    for (size_t k = 0; k < total; ++k)
        picture[k] = frame.pixels[(frame.start + k) % total];
    return true;
}

bool MemoryDisplay::SetFullScreenMode(int32_t width, int32_t height) {
    modesAsked.emplace_back(width, height);
    auto mode = std::make_pair(width, height);
    // A refusal leaves the current full-screen state unchanged.
    if (std::find(refusedModes.begin(), refusedModes.end(), mode) != refusedModes.end()) {
        return false;
    }
    fullScreen_ = true;
    return true;
}

}  // namespace testkit
