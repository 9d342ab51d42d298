// The table of dying mobiles: while a mobile plays its death, its corpse waits undrawn; the end
// of the death shows the corpse and destroys the mobile.
#include <vector>

#include "world/objects/mobile.h"

namespace {

struct DyingMobile {
    uint32_t corpseSerial = 0;
    uint32_t mobileSerial = 0;  // with the dying bit
    int32_t direction = 0;
    int32_t variant = 0;
};

std::vector<DyingMobile>& Table() {
    static std::vector<DyingMobile> table;
    return table;
}

}  // namespace

int32_t AddDyingMobile(uint32_t corpseSerial, uint32_t mobileSerial, int32_t direction,
                       int32_t variant) {
    std::vector<DyingMobile>& t = Table();
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].corpseSerial == corpseSerial) {
            return static_cast<int32_t>(i);
        }
    }
    t.push_back({corpseSerial, mobileSerial, direction, variant});
    return static_cast<int32_t>(t.size());
}

bool IsInDeathAnimation(uint32_t corpseSerial, uint32_t mobileSerial) {
    for (const DyingMobile& e : Table()) {
        if (e.corpseSerial == corpseSerial || e.mobileSerial == mobileSerial) {
            return true;
        }
    }
    return false;
}

CItem* FindCorpseOfDyingMobile(uint32_t mobileSerial) {
    for (const DyingMobile& e : Table()) {
        if (e.mobileSerial == mobileSerial) {
            return FindObjectBySerial(e.corpseSerial);
        }
    }
    return nullptr;
}

void EndDeathAnimation(uint32_t corpseSerial, uint32_t mobileSerial, bool keepMobile) {
    std::vector<DyingMobile>& t = Table();
    uint32_t dyingSerial = mobileSerial;
    for (size_t i = 0; i < t.size();) {
        const DyingMobile e = t[i];
        if (e.corpseSerial != corpseSerial && e.mobileSerial != mobileSerial) {
            ++i;
            continue;
        }
        t.erase(t.begin() + static_cast<std::ptrdiff_t>(i));
        dyingSerial = e.mobileSerial;
        if (CItem* corpse = FindObjectBySerial(e.corpseSerial)) {
            corpse->direction =
                static_cast<uint8_t>((e.variant == 0 ? 0x80 : 0) | (e.direction & 7));
            if (corpse->inGrid) {
                corpse->RemoveFromGrid();
                corpse->InsertIntoGrid();
            }
        }
    }
    if (!keepMobile) {
        // The player object lives as long as the program; only other mobiles end with their
        // death.
        if (CItem* mobile = FindObjectBySerial(dyingSerial); mobile && !mobile->IsPlayer()) {
            mobile->Destroy();
        }
    }
}

void ClearDyingMobiles() {
    Table().clear();
}

int32_t GetDyingMobileCount() {
    return static_cast<int32_t>(Table().size());
}
