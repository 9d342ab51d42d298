// The controls of the profession page: the profession button (a framed picture with the
// profession's name), the skill slot label that opens the skill list, and the skill list.
#pragma once

#include <cstdint>

#include "gump/controls/choice_gumps.h"
#include "gump/controls/input_control.h"
#include "gump/core/gump.h"

struct Profession;
class CreationPageListener;

class CProfessionButtonGump : public CGump {
public:
    static constexpr int32_t kWidth = 195;
    static constexpr int32_t kHeight = 60;

    // A null profession is the advanced button.
    CProfessionButtonGump(int32_t x, int32_t y, const Profession* profession);

    void Redraw();

    bool IsClosable() const override { return false; }
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    CWString GetToolTipString(int32_t screenX, int32_t screenY) override;

    const Profession* profession = nullptr;
    int32_t pressed = 0;
};

// The button text: the cliloc of the NameId of the record with that number.
std::u16string MakeProfessionName(int32_t number);

// "Click here" until a skill is chosen for its slot; a release tells the page code 7, 8 or 9.
class CSkillSlotLabel : public CInputControlVariant {
public:
    CSkillSlotLabel(int32_t x, int32_t y, int32_t code, CreationPageListener* listener);
    void OnLButtonUp(int32_t x, int32_t y) override;

    int32_t code = 0;
    CreationPageListener* listener = nullptr;
};

// The skills offered at creation; choosing a row hides the list, keeps the row and tells the
// page code 10.
class CSkillChoiceGump : public CScrollChoiceGump {
public:
    CSkillChoiceGump(CGump* page, CreationPageListener* listener);
    void ChooseAt(int32_t x, int32_t y) override;

    CreationPageListener* listener = nullptr;
    // The entry chosen last, -1 before.
    int32_t chosen = -1;
};

// Whether the skill (by the skill table's name) may be chosen at creation: stealth, remove trap
// and spellweaving never; necromancy, chivalry and focus with login flag 5; bushido and ninjitsu
// with login flag 7.
bool IsSkillOfferedAtCreation(int32_t skill);
