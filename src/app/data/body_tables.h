// The creature tables read beside the animation files: "bodyconv.def" moves a body into one of
// the alternate animation sets, "Equipconv.def" replaces the animation and paperdoll gump of a
// worn item on particular bodies, and "mobtypes.txt" gives each body a type and flag word that
// decide which animation actions exist. Read once at start-up; main thread only.
#pragma once

#include <array>
#include <cstdint>

constexpr uint32_t kBodyConvBodies = 16384;
// Alternate animation sets of the conversion table: anim2 .. anim5.
constexpr int kBodyConvSets = 4;

// Sets every body back to "no conversion" (-1 in every set).
void ResetBodyConv();
// Reads "bodyconv.def" from the data directory: lines of "body anim2 anim3 anim4 anim5", later
// lines replacing earlier ones; bodies outside the table are skipped. False when it is missing.
bool LoadBodyConv();
// The body's index in alternate set 0..3 (anim2..anim5), or -1 for none.
int32_t GetBodyConv(uint32_t body, int set);

// Reads "Equipconv.def" (lines of "body item-animation new-animation gump hue-in-hex") from the
// data directory into a fresh map. False when it is missing.
bool LoadEquipConv();
void ClearEquipConv();
// The animation a worn item shows on the body: the map's, else the item's own.
int32_t ConvertEquipAnim(int32_t body, int32_t itemAnimation);
// The paperdoll gump of a worn item on the body: the map's gump when it is above 0, new
// animation + 50000 when the gump is -1, else item animation + 50000.
int32_t ConvertEquipGump(int32_t body, int32_t itemAnimation);

enum MobType : int32_t {
    kMobMonster = 0,
    kMobSeaMonster = 1,
    kMobAnimal = 2,
    kMobHuman = 3,
    kMobEquipment = 4,
};

// Bodies 0..2047 with their type and flags; a body outside the table is treated as body 0.
class CMobTypeTable {
public:
    static constexpr uint32_t kBodies = 2048;

    // Reads "mobtypes.txt" through the file manager: lines of "body TYPE flags-in-hex" for
    // bodies 1..2047, where the first letter of the type (m, s, a, h, e) decides. Later lines
    // replace earlier ones. False when the file is missing.
    bool Load();
    void Clear();

    // The body's type, or kMobEquipment when the table does not list it.
    int32_t GetType(uint32_t body) const;
    bool IsHuman(uint32_t body) const;
    bool IsAnimal(uint32_t body) const;
    bool IsHumanOrEquipment(uint32_t body) const;
    // Every body up to 399, and listed monsters, animals and bodies with flag 0x2000.
    bool IsCreature(uint32_t body) const;

    bool HasFlag01(uint32_t body) const { return HasFlag(body, 0x1); }
    bool HasFlag02(uint32_t body) const { return HasFlag(body, 0x2); }
    bool HasFlag04(uint32_t body) const { return HasFlag(body, 0x4); }
    bool HasFlag08(uint32_t body) const { return HasFlag(body, 0x8); }
    bool HasFlag20(uint32_t body) const { return HasFlag(body, 0x20); }
    bool HasFlag40(uint32_t body) const { return HasFlag(body, 0x40); }
    bool HasFlag80(uint32_t body) const { return HasFlag(body, 0x80); }
    bool HasFlag100(uint32_t body) const { return HasFlag(body, 0x100); }
    bool HasFlag200(uint32_t body) const { return HasFlag(body, 0x200); }
    bool HasFlag400(uint32_t body) const { return HasFlag(body, 0x400); }
    bool HasFlag4000(uint32_t body) const { return HasFlag(body, 0x4000); }

private:
    struct Entry {
        bool present = false;
        int32_t type = 0;
        uint32_t flags = 0;
    };
    const Entry& At(uint32_t body) const { return entries_[body < kBodies ? body : 0]; }
    bool HasFlag(uint32_t body, uint32_t flag) const {
        return At(body).present && (At(body).flags & flag) != 0;
    }

    std::array<Entry, kBodies> entries_{};
};

// The one mobile-type table of the program.
CMobTypeTable& GetBodyInfoTable();
