// The character selection: the account's six character slots, play (through the character's
// password dialog when it has one), delete after a confirmation, New for character creation,
// the back arrow to the server list and Escape back to the main menu.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "frontend/login_phase.h"

class CInputControlVariant;
class ToggleControl;

class CCharacterSelectGump : public CLoginPhaseGump {
public:
    static constexpr int32_t kRows = 6;

    CCharacterSelectGump();
    ~CCharacterSelectGump() override;

    // Fills the next row; nothing for an empty name or a full list.
    void AddCharacter(std::string_view name, int32_t key);
    // Removes the row of the key, moving the later rows up; the count, or 6 when removed.
    int32_t RemoveCharacter(int32_t key);
    int32_t GetCount() const { return count; }
    void OnNewCharacter();

    void OnMouseMove(int32_t x, int32_t y) override;
    void OnKey(uint32_t key) override;
    void OnChildChanged(CGump*) override {}
    void OnDropDown(CGump*) override {}
    void OnTab() override {}
    void OnEnter() override;
    void OnEscape() override;
    void OnChildClicked(CGump* child) override;
    void OnChildReleased(CGump* child) override;

    // The row of a slot field, -1 for another child.
    int32_t RowOf(const CGump* child) const;
    void Select(int32_t row);

    int32_t selected = 0;
    std::array<int32_t, kRows> keys{};
    std::array<CInputControlVariant*, kRows> slots{};
    CButtonGump* play = nullptr;
    CButtonGump* back = nullptr;
    CButtonGump* newButton = nullptr;
    ToggleControl* serverSettings = nullptr;
    int32_t count = 0;
};

CCharacterSelectGump* GetCharacterSelectGump();
// The row a current character number selects: itself when it lies in 0..5, else the first
// filled row (0 with none).
int32_t ClampSelectedRow(int32_t current, const std::array<int32_t, 6>& keys);

// Button callbacks.
void PlaySelectedCharacter(CGump* gump);
void OnDeleteCharacter(CGump* gump);
void ReconnectAndVerifyAccount(CGump* gump);
// Escape: 0x01 sent and flushed (bounded), the connection closed, a fresh main menu.
void OnCharacterSelectBack(CGump* gump);
