// The house placement preview: while the player chooses where a house, a boat or a set of objects
// goes, ghost copies of its components are made at the cursor cell each time the world view is
// redrawn. One instance, made at start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct PlacementComponent {
    int16_t dx = 0, dy = 0, dz = 0;
    uint16_t graphic = 0;
    uint16_t hue = 0;
};

// What is being placed: "multi" or "objlist" and its components.
struct PlacementSet {
    std::string source;
    std::vector<PlacementComponent> components;
};

// An object-list record of 0xB4: five 32-bit values of which the low 16 bits count.
struct ObjListRecord {
    uint32_t graphic = 0, hue = 0, x = 0, y = 0, z = 0;
};

class CMultiPlacement {
public:
    // The components of a multi data entry (every record, uncoloured), relative to (cx, cy, cz);
    // false with the previous set kept when the entry is missing.
    bool LoadMulti(uint32_t multiId, int32_t cx, int32_t cy, int32_t cz);
    // The objects of a list, each keeping its own hue.
    void LoadObjList(std::span<const ObjListRecord> records, int32_t cx, int32_t cy, int32_t cz);
    // Makes the ghosts at the cell: on the designer's floor while a designer tool is chosen, else
    // on the highest standing height of the cell; the z offset is added.
    void PlaceAtCursor(int32_t x, int32_t y);
    // Deletes every ghost.
    void Clear();
    // A left press in the world view: an active placement ends and lets the click act (false);
    // a set in any other state swallows it (true); no set: false.
    bool End();
    void SetHue(uint16_t hue);

    // Whether a set is loaded.
    bool HasPreview() const { return set.has_value(); }
    // The height of the ghost being made.
    int32_t GetZ() const { return currentHeight; }

    std::optional<PlacementSet> set;
    int32_t lastX = -1;
    int32_t lastY = 0;
    int32_t baseZ = 0;
    int32_t zOffset = 0;
    int32_t currentHeight = 0;
    int32_t state = 0;

private:
    void BeginSet(const char* source);
};

// The one placement object, or null before it is made.
CMultiPlacement* GetMultiPlacement();
// Start-up makes the one placement object; the quit path deletes it.
void CreateMultiPlacement();
void DestroyMultiPlacement();
