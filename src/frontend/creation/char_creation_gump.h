// CCharCreationGump: the second page of character creation: the name, gender and race (human or
// elf), hair and facial hair styles, the hues of skin, hair, facial hair, shirt and trousers or
// skirt, and a painted preview. Accepting checks the name and goes on to the start location:
// the map in the advanced mode of the profession page, else a random town and the create
// request at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontend/creation/creation_look.h"
#include "frontend/login_phase.h"

class CButtonGump;
class CHueControl;
class CPanelChoiceGump;
class InputControl;

// The seven hue pickers of the page, in the order of their kinds' roles.
enum class CreationPicker { HumanSkin, ElfSkin, HumanHair, ElfHair, Facial, Shirt, Trousers };

class CCharCreationGump : public CLoginPhaseGump, public CreationLook {
public:
    CCharCreationGump();
    ~CCharCreationGump() override;

    void DrawCharPreview();
    // Shows or hides the controls that depend on gender and race.
    void ShowGenderControls();
    void ShowRaceControls();
    CHueControl* Picker(CreationPicker which) const { return pickers[static_cast<size_t>(which)]; }

    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnChildChanged(CGump* child) override;
    void OnDropDown(CGump* child) override;
    void OnEnter() override;
    void OnEscape() override;
    CWString GetToolTipString(int32_t, int32_t) override { return {}; }
    bool IsCharCreationGump() const override { return true; }

    int32_t shirtHue = 0;
    int32_t trousersHue = 0;
    int32_t dragging = 0;

    InputControl* nameField = nullptr;
    InputControl* facialLabel = nullptr;
    CPanelChoiceGump* shirtButton = nullptr;
    CPanelChoiceGump* pantsButton = nullptr;
    CPanelChoiceGump* skirtButton = nullptr;
    std::array<CHueControl*, 7> pickers{};
    // Chosen and other marks: man, woman, human, elf.
    std::array<CButtonGump*, 4> chosenMarks{};
    std::array<CButtonGump*, 4> otherMarks{};
    CButtonGump* accept = nullptr;
};

CCharCreationGump* GetCharCreationGump();

// The body art of the preview: 1889 human man, 1888 human woman, 1894 elf man, 1893 elf woman.
int32_t CreationBodyArt(int32_t gender, int32_t race);

// The name checks of the accept, in order; empty when the name passes. The name loses its
// trailing blanks.
std::string CheckCharacterName(std::string& name);

void OnCharCreationShowMap(CGump* page);
void OnCharCreationBack(CGump* page);
void OnCharCreationMale(CGump* page);
void OnCharCreationFemale(CGump* page);
void OnCharCreationHuman(CGump* page);
void OnCharCreationElf(CGump* page);
// The start location is chosen (the map's selected index): the create request goes out.
void OnCharCreationAccept(CGump* map);
