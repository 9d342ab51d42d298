// The house placement preview shown while a placement target is active.
#pragma once

#include <cstdint>

class CMultiPlacement {
public:
    virtual ~CMultiPlacement() = default;
    // Whether a preview is shown now.
    virtual bool HasPreview() const;
    // Ends the preview; true when it placed the house.
    virtual bool End();
    // Clears the placement objects.
    virtual void Clear();
    // Puts the preview's objects into the grid at the map cell under the cursor, marked.
    virtual void PlaceAtCursor(int32_t cellX, int32_t cellY);
    // The height the preview stands at.
    virtual int32_t GetZ() const;
};

// The one placement object, or null before it is made.
CMultiPlacement* GetMultiPlacement();
// Start-up makes the one placement object; the quit path deletes it.
void CreateMultiPlacement();
void DestroyMultiPlacement();
