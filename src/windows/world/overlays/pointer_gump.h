// The pointer arrow: the server's arrow at the edge of the game view (or over the place itself)
// pointing from the player towards a world tile, flashing now and then; clicks on it go back to
// the server.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

// The arrow arts are 4500 + direction; the arrow flashes in this hue.
inline constexpr int32_t kPointerArtBase = 4500;
inline constexpr int32_t kPointerFlashHue = 34;
// Gump updates between flashes (the flash is the eleventh).
inline constexpr int32_t kPointerFlashEvery = 10;

class CPointerGump : public CGump {
public:
    // An arrow towards tile (tx, ty); `arrowKind` is the server's mode byte.
    CPointerGump(int32_t tx, int32_t ty, int32_t arrowKind);
    ~CPointerGump() override;
    bool IsPointerGump() const override { return true; }
    bool IsClosable() const override { return false; }
    // Only while shown and in the world.
    void Draw(const Rect& clip) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    // Turns the arrow towards its target, places it inside the game view and redraws it.
    void Update() override;

    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t kind = 0;
    int32_t updateCount = 0;
    int32_t direction = 0;
};

// The direction 0..7 of an angle in 256 steps (0..256).
int32_t PointerDirectionForAngle(int32_t angle);
// The one arrow, or null.
CPointerGump* GetPointerGump();
