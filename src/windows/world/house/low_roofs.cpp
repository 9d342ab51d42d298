// The low roof pieces of house designs.
#include <algorithm>
#include <array>

#include "windows/world/house/house_designer.h"

namespace {

// The search goes from front to back, so the entries need no order; the count in the type must
// cover a new one.
constexpr std::array<uint32_t, 9> kLowRoofGraphics = {1436, 1454, 1466,  1481, 1527,
                                                      9953, 9983, 10425, 10447};

}  // namespace

bool IsLowRoofGraphic(uint32_t graphic) {
    return std::find(kLowRoofGraphics.begin(), kLowRoofGraphics.end(), graphic) !=
           kLowRoofGraphics.end();
}
