// CMahjongBoardAreaGump: the mahjong table's control panel beside the board, shown only to the
// player who operates the table: two commands, two seat picks by the target cursor, and the two
// table options. It follows the board; deleting either deletes the other.
#pragma once

#include <cstdint>

#include "gump/controls/control_bodies.h"
#include "gump/core/gump.h"

class CMahjongBoardGump;
class CTextButtonGump;
class ToggleControl;

inline constexpr int32_t kMahjongPanelArt = 11265;
// The target kind of the panel's seat picks.
inline constexpr int32_t kMahjongSeatPickTarget = 3;

class CMahjongBoardAreaGump : public CGump {
public:
    // Links itself at the top level, to the right of the board.
    explicit CMahjongBoardAreaGump(CMahjongBoardGump& board);
    ~CMahjongBoardAreaGump() override;

    // The option boxes show options bits 0 and 1.
    void ShowOptions(uint32_t options);

    void BringToFront(bool keepFocus) override;
    void SaveUnder(const Rect& clip) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseMove(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnChildChanged(CGump* child) override;

    CMahjongBoardGump* board;
    // Held, moved (a long press), the first press's tick and the click stage.
    ClickTracker clicks;
    ToggleControl* showScores = nullptr;
    ToggleControl* secondOption = nullptr;
    CTextButtonGump* buttons[4] = {};
};
