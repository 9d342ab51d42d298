// Outside "Multicache.dat" texts through the cache's reader, every design read applied to a house
// standing where the file says, then written and read back: the second reading must give the
// same designs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "house_fuzz_world.h"
#include "world/houses/house_design_cache.h"
#include "world/objects/world_lists.h"

namespace {

// Every stored design as one text, in a fixed order: applying designs moves them to the front.
std::vector<std::string> Designs() {
    std::vector<std::string> out;
    for (const auto& e : CHouseDesignCache::Entries()) {
        std::string key = std::to_string(e->serial) + ' ' + std::to_string(e->revision);
        for (const HouseDesignComponent& c : e->components) {
            key += ' ' + std::to_string(c.graphic) + ',' + std::to_string(c.hue) + ',' +
                   std::to_string(c.dx) + ',' + std::to_string(c.dy) + ',' + std::to_string(c.dz);
        }
        out.push_back(std::move(key));
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 100000) {
        return 0;
    }
    housefuzz::InitWorldOnce();
    CHouseDesignCache::LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto before = Designs();
    // Houses where the first few designs were stored, each given its design.
    std::vector<CItem*> houses;
    for (const auto& e : CHouseDesignCache::Entries()) {
        if (houses.size() == 4) {
            break;
        }
        if (FindObjectBySerial(e->serial)) {
            continue;
        }
        houses.push_back(housefuzz::MakeHouse(e->serial, e->x, e->y, e->z));
    }
    for (CItem* house : houses) {
        CHouseDesignCache::ApplyTo(house->serial);
    }
    const std::string saved = CHouseDesignCache::SaveText();
    CHouseDesignCache::Clear();
    CHouseDesignCache::LoadText(saved);
    if (Designs() != before) {
        std::abort();
    }
    CHouseDesignCache::Clear();
    for (CItem* house : houses) {
        house->Destroy();
    }
    if (GetWorldLists().ranged.head) {
        std::abort();
    }
    return 0;
}
