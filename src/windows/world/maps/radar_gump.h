// The radar: a movable map of the land and objects around the player, one pixel per tile turned
// 45 degrees into the map-area pixels of its frame art, small (5010) or large (5011), with the
// player's dot blinking at the centre. It is computed again only when the player moved, the
// light or the facet changed, or the world around changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gump/core/gump.h"
#include "windows/world/maps/radar_colours.h"

// The art pixels the map is drawn into, by display format.
inline constexpr uint16_t kRadarMapArea555 = 0x421;
inline constexpr uint16_t kRadarMapArea565 = 0x841;
// A radar wider than this (in half its art width) is the large one.
inline constexpr int32_t kRadarLargeHalfWidth = 100;
// Milliseconds between rebuilds from the gump update, and gump updates between blinks.
inline constexpr uint32_t kRadarRebuildMs = 500;
inline constexpr int32_t kRadarBlinkEvery = 4;
// Pixels of the radar that dragging keeps on the screen.
inline constexpr int32_t kRadarKeepOnScreen = 160;

class CRadarGump : public CGump {
public:
    CRadarGump(int32_t x, int32_t y, int32_t gumpId);
    ~CRadarGump() override;
    bool IsRadarGump() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;

    // Rebuild at most every 500 ms (the gump update's call).
    void RebuildIfDue();
    // Computes the map again when the player moved, the light or the facet changed or
    // forceRebuild is set; otherwise returns at once.
    void Rebuild();
    // Every fifth call the centre dot turns white or back.
    void BlinkPlayerDot();

    // The picture the radar shows: the art with the map in its map-area pixels.
    const std::vector<uint16_t>& GetPicture() const { return picture; }

    int32_t gumpId = 0;
    int16_t halfWidth = 0;
    int16_t halfHeight = 0;
    bool buttonDown = false;
    bool dragging = false;
    uint32_t clickTick = 0;
    int32_t clickState = 0;
    int32_t pressX = 0;
    int32_t pressY = 0;
    uint16_t savedDotColour = 0;
    uint16_t blinkCount = 0;
    uint32_t lastRebuildTick = 0;
    int32_t lastX = -1;
    int32_t lastY = -1;
    int32_t lastLight = -1;
    int32_t lastPersonal = -1;
    int32_t lastFacet = -1;
    bool forceRebuild = true;
    // How many times the map was computed.
    int32_t rebuilds = 0;

private:
    void DrawLand(int32_t x0, int32_t y0, int32_t level);
    void DrawStatics(int32_t x0, int32_t y0, int32_t level);
    void DrawWorldItems(int32_t x0, int32_t y0, int32_t level);
    void Compose();
    // A map cell's pixel and height when the height is at least the stored one.
    bool PlotCell(int32_t u, int32_t v, int32_t z, uint16_t colour);
    uint16_t GraphicColour(uint32_t graphic, uint16_t hue) const;

    std::vector<uint16_t> colours;
    std::vector<uint16_t> picture;
    std::vector<uint8_t> heights;
    uint16_t mapArea = kRadarMapArea555;
};

// The one radar, or null.
CRadarGump* GetRadarGump();
