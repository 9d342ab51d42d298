// Name labels: a 142 x 20 plate with an object's name that floats over the object while the
// name overlay is on (Ctrl and Shift held). A click targets the object or asks for its context
// menu, a double click uses it and a drag pulls its status bar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gump/core/gump.h"

inline constexpr int32_t kNameLabelWidth = 142;
inline constexpr int32_t kNameLabelHeight = 20;
// A name is cut until it fits this many pixels.
inline constexpr int32_t kNameLabelTextRoom = kNameLabelWidth - 5;

class CNameLabelGump : public CGump {
public:
    // The plate for a world object: a mobile's in its notoriety hue with its name asked of the
    // server, any other object's with its name at once. The caller places and links it.
    explicit CNameLabelGump(CItem* object);
    ~CNameLabelGump() override;
    bool IsNameLabelGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    bool UsesScreenOffset() const override { return false; }
    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseMove(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;

    // Keeps the label over its object; deletes it when the object is gone or out of view. A
    // label under the mouse stays where it is.
    void PlaceOverObject();
    // Draws the name on the plate, cut with "..." to fit.
    void SetName(std::string_view text);
    void SetWideName(std::u16string_view text);

    uint32_t labelledSerial = 0;
    // The name as last given (8-bit names only).
    std::string name;
    bool buttonDown = false;
    int32_t clickState = 0;
    uint32_t clickTick = 0;
    bool dragging = false;
    int32_t pressX = 0;
    int32_t pressY = 0;

private:
    void PaintPlate();
    void DrawName(std::u16string text);
    // Where the label belongs over its object; false when the object is gone or out of view.
    bool FindPlace(int32_t& px, int32_t& py) const;
    void SingleClick();

    uint16_t plateHue = 0;
};

// The name cut for the plate: while it is wider than `room` by `measure` and has at least 5
// characters, its end becomes "..." one character shorter.
std::u16string FitNameToRoom(std::u16string text, int32_t room,
                             int32_t (*measure)(std::u16string_view));
