// CProfessionGump: the first page of character creation. The player walks a tree of ready-made
// professions read from "prof.txt" (a profession fixes three stats and three skills) or takes
// the advanced mode and sets the stats and skills on sliders whose groups keep their totals.
// Accepting opens the appearance page; the choices go into the creation globals at every step.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/creation/sliders.h"
#include "gump/core/gump.h"

struct Profession;
class CProfessionButtonGump;
class CSkillSlotLabel;
class CSkillChoiceGump;

class CProfessionGump : public CGump, public CreationPageListener {
public:
    CProfessionGump();
    ~CProfessionGump() override;

    // Shows a profession, a category's members or (null) the top level.
    void ShowProfession(const Profession* node);
    void AddProfessionButton(const Profession* profession, int32_t index);
    void DeleteProfessionButtons();
    void DrawProfessionPage();
    void OnProfessionButton(CProfessionButtonGump* button);
    void OnProfessionPageNotify(int32_t code) override;
    void OnProfessionHeaderClick(int32_t x, int32_t y);
    // Writes the page's stats, skills and profession into the creation globals.
    void StoreChoices() const;

    void Draw(const Rect& clip) override;
    bool HitTest(int32_t, int32_t) override { return true; }
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnChildReleased(CGump* child) override;
    bool UsesScreenOffset() const override { return true; }
    bool IsClosable() const override { return false; }

    bool statsVisible = false;
    std::unique_ptr<CSliderGroup> statGroup;
    std::unique_ptr<CSliderGroup> skillGroup;
    std::array<CSliderGump*, 3> statSliders{};
    std::array<CSliderGump*, 3> skillSliders{};
    std::array<CSkillSlotLabel*, 3> skillLabels{};
    CSkillChoiceGump* skillList = nullptr;
    int32_t activeSlot = 0;
    int32_t chosenSkills[3] = {};
    int32_t professionNumber = 0;
    const Profession* shown = nullptr;
    std::vector<CProfessionButtonGump*> buttons;
};

CProfessionGump* GetProfessionGump();
// True while the hand-made mode is shown.
bool IsAdvancedCreationMode();

void OnProfessionPageAccept(CGump* page);
void OnProfessionPageBack(CGump* page);
