// What the appearance page and the race change share: art drawn with a picked hue, the colour
// swatches beside the hue buttons, the one-entry colour buttons and the style fields with their
// drop-down lists.
#pragma once

#include <cstdint>
#include <vector>

struct GumpFrame;
class CGump;
class CPanelChoiceGump;
class InputControl;

inline constexpr int32_t kSwatchWidth = 121;
inline constexpr int32_t kSwatchHeight = 24;

// Draws gump art at (x, y), colour 0 left out, through the hue (a hue-table row) when hued.
void DrawHuedArt(GumpFrame& frame, int32_t art, int32_t x, int32_t y, int32_t hue, bool hued);
// Fills a 121x24 swatch with colour 16 of the hue's ramp.
void FillSwatch(GumpFrame& frame, int32_t x, int32_t y, int32_t hue);
// The nine-part frame of arts 3600..3608 over a rectangle.
void PaintPreviewFrame(GumpFrame& frame, int32_t x, int32_t y, int32_t w, int32_t h);

// A one-entry colour button (art 3500, 130x40) that tells the window when pressed.
CPanelChoiceGump* AddColourButton(CGump* window, int32_t x, int32_t y, const char* text,
                                  int32_t toolTip);
// A 121x24 drop-down field showing a style's name.
InputControl* AddStyleField(CGump* window, int32_t x, int32_t y, uint16_t font, int32_t toolTip);
// Opens the list of style names (numbered 0, 1, 2 ...) for the field at a screen point: shown,
// linked at the top level, holding the mouse capture. A choice writes its number into the field
// and tells the window.
void OpenStyleList(InputControl* field, int32_t x, int32_t y, int32_t width,
                   const std::vector<const char*>& names);
