// What the player does with world objects: use (the double click), lift (the drag start), name
// a static (the single click), and pick the object under a point of the view. A lifted item
// lives only as the held-item record until the server accepts or refuses the lift.
#pragma once

#include <cstdint>

class CGump;
class CItem;
class CStaticItem;

// The item the player lifted, as it was.
struct HeldItem {
    int16_t x = 0, y = 0, z = 0;
    uint16_t graphic = 0;
    uint16_t displayGraphic = 0;
    uint8_t statusFlags = 0;
    int8_t graphicIncrement = 0;
    uint32_t serial = 0;
    uint16_t hue = 0;
    uint16_t drawHue = 0;
    uint16_t amount = 0;
    uint32_t tileFlags = 0;
    // The serials of the container it lay in and of the mobile that wore it, and the layer.
    uint32_t containerSerial = 0;
    uint32_t wearerSerial = 0;
    uint16_t layer = 0;
    bool held = false;
};
const HeldItem& GetHeldItem();
void ClearHeldItem();
// Ends the held state and keeps the rest of the record.
void ClearHeldFlag();

// The last object used, for the "LastObject" macro action.
struct LastUsedObject {
    uint32_t serial = 0;
    uint16_t graphic = 0;
};
const LastUsedObject& GetLastUsedObject();

// Uses a server object: a map item's open window comes forward, scrolls start their cast,
// anything else sends the use request. Statics are ignored.
void UseObject(CItem* object);
// Lifts an object within reach: a stack asked for with amount 0 opens the amount picker unless
// Shift is held; otherwise the object goes into the held-item record, is destroyed and the lift
// is requested. False when nothing was lifted (out of reach, or the picker opened).
bool PickUpObject(CItem* object, uint16_t amount);
// Records the object as the held item (the amount lifted; 0 for all of it), as a lift does.
void RecordHeldItem(const CItem& object, uint16_t amount);
// Names a static that shows no overhead text, over it.
void ShowStaticItemName(CStaticItem* object);
// Within 3 tiles of the view centre with a clear line to the player.
bool IsWithinReach(const CStaticItem* object);
