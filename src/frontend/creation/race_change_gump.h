// CRaceChangeGump: after a change of race the server asks the player for a new look: hair
// style, facial hair (human men only) and the hues of skin, hair and facial hair, for a fixed
// gender and race. The accept arrow answers with the choice; a right click answers with an
// empty reply.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "frontend/creation/creation_look.h"
#include "gump/core/gump.h"

class CButtonGump;
class CHueControl;

enum class RacePicker { HumanHair, ElfHair, Facial, HumanSkin, ElfSkin };

class CRaceChangeGump : public CGump, public CreationLook {
public:
    static constexpr int32_t kWidth = 594;
    static constexpr int32_t kHeight = 400;

    // gender 0 man, 1 woman; race 0 human, 1 elf.
    CRaceChangeGump(int32_t gender, int32_t race);
    ~CRaceChangeGump() override;

    void DrawRacePreview();
    CHueControl* Picker(RacePicker which) const { return pickers[static_cast<size_t>(which)]; }

    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnChildChanged(CGump* child) override;
    void OnDropDown(CGump* child) override;
    CWString GetToolTipString(int32_t, int32_t) override { return {}; }
    void OnTab() override {}
    void OnEnter() override {}
    void OnEscape() override {}
    bool UsesScreenOffset() const override { return true; }
    bool IsClosable() const override { return false; }
    bool IsRaceChangeGump() const override { return true; }

    int32_t dragging = 0;
    std::array<CHueControl*, 5> pickers{};
    CButtonGump* accept = nullptr;
};

CRaceChangeGump* GetRaceChangeGump();

// Opens the gump for the gender and race bytes of the server's request; the open gump goes
// first. A race byte of 0x80 or more only closes it. Race 2 opens the elf look, any other race
// the human one; a gender other than 1 is a man.
void OpenRaceChangeGump(uint8_t gender, uint8_t raceByte);

// The accept arrow: 0xBF 0x2A with skin hue + 1, hair item id, hair hue + 1, facial hair item
// id, facial hair hue + 1; the gump goes.
void SendRaceChangeReply(CGump* gump);
// A right click: 0xBF 0x2A with no data; the gump goes.
void CancelRaceChange(CGump* gump);
