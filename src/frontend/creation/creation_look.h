// CreationLook: the look that both appearance pages edit, the creation page and the race change:
// gender, race, the chosen hair and facial hair rows with their item ids, the hues of skin, hair
// and facial hair, and the style fields and colour buttons that show them.
#pragma once

#include <cstdint>

class CGump;
class CHueControl;
class CPanelChoiceGump;
class InputControl;

struct CreationLook {
    int32_t gender = 0;  // 0 man, 1 woman
    int32_t race = 0;    // 0 human, 1 elf
    int32_t hairRow = 1;
    int32_t facialRow = 0;
    uint16_t hairId = 0;
    uint16_t facialId = 0;
    int32_t skinHue = 0;
    int32_t hairHue = 0;
    int32_t facialHue = 0;
    InputControl* hairField = nullptr;
    InputControl* facialField = nullptr;
    CPanelChoiceGump* skinButton = nullptr;
    CPanelChoiceGump* hairButton = nullptr;
    CPanelChoiceGump* facialButton = nullptr;

    // Only a human man wears facial hair.
    bool IsHumanMan() const { return race == 0 && gender == 0; }
    // A style field has changed: the hair field's number picks the row of the gender's list, the
    // facial field's the facial row; a number out of range keeps the row. False for any other
    // child.
    bool TakeStyleField(const CGump* child);
    // Shows the names and item ids of the chosen rows in the two style fields.
    void ShowStyleFields();
    // Opens the drop-down list of the hair field (the rows the gender may wear) or, for a human
    // man, of the facial field at a screen point; any other child opens nothing.
    void OpenStyleDropDown(const CGump* child, int32_t x, int32_t y);
};

// A hidden hue picker of a kind (its hue-table role) at (x, y), linked to the window.
CHueControl* AddHuePicker(CGump* window, int32_t x, int32_t y, int32_t kind, int32_t toolTip,
                          bool random);
