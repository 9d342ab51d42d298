#include "frontend/creation/creation_look.h"

#include <algorithm>
#include <vector>

#include "frontend/creation/char_preview.h"
#include "frontend/creation/hair_styles.h"
#include "gump/controls/input_control.h"
#include "windows/character/pickers/hue_control.h"

namespace {

constexpr int32_t kPickerArt = 3604;
constexpr int32_t kHairListWidth = 130;
constexpr int32_t kFacialListWidth = 170;

}  // namespace

bool CreationLook::TakeStyleField(const CGump* child) {
    if (child == hairField) {
        const int32_t row = AllowedHairRow(race, gender, hairField->number);
        if (row >= 0) {
            hairRow = row;
            hairId = HairTable(race)[static_cast<size_t>(row)].itemId;
        }
        return true;
    }
    if (child == facialField) {
        const int32_t row = facialField->number;
        if (row >= 0 && row < kFacialRows) {
            facialRow = row;
            facialId = FacialTable()[static_cast<size_t>(row)].itemId;
        }
        return true;
    }
    return false;
}

void CreationLook::ShowStyleFields() {
    const HairStyle& hair =
        HairTable(race)[static_cast<size_t>(std::clamp(hairRow, 0, kHairRows - 1))];
    const FacialStyle& facial = FacialTable()[static_cast<size_t>(facialRow)];
    hairField->number = hair.itemId;
    hairField->SetText(hair.name);
    hairField->Redraw();
    facialField->number = facial.itemId;
    facialField->SetText(facial.name);
    facialField->Redraw();
}

void CreationLook::OpenStyleDropDown(const CGump* child, int32_t x, int32_t y) {
    std::vector<const char*> names;
    if (child == hairField) {
        for (int32_t row : AllowedHairRows(race, gender))
            names.push_back(HairTable(race)[static_cast<size_t>(row)].name);
        OpenStyleList(hairField, x, y, kHairListWidth, names);
    } else if (child == facialField && IsHumanMan()) {
        for (const FacialStyle& style : FacialTable())
            names.push_back(style.name);
        OpenStyleList(facialField, x, y, kFacialListWidth, names);
    }
}

CHueControl* AddHuePicker(CGump* window, int32_t x, int32_t y, int32_t kind, int32_t toolTip,
                          bool random) {
    auto* picker = new CHueControl(x, y, 125, 280, kind, window, kPickerArt, random);
    picker->toolTipId = toolTip;
    picker->visible = 0;
    picker->Link(window);
    return picker;
}
