// Handing score to another player at the mahjong table: the amount picker opened by dragging
// from the own score box, and the score chip it gives, dropped on the receiving seat.
#pragma once

#include <cstdint>

#include "windows/character/icons/icon_gump.h"
#include "windows/character/pickers/stack_gump.h"

class CMahjongBoardGump;
class CMahjongGame;

// The stack amount picker over the own score: Enter or its button hands the amount to the
// board and closes the picker.
class CMahjongScoreAmountGump : public CStackGump {
public:
    CMahjongScoreAmountGump(int32_t x, int32_t y, CMahjongBoardGump& board, uint32_t score);

    static void Choose(CGump* window);
    void OnKey(uint32_t key) override;

    CMahjongBoardGump* board;
};

// The chip of an amount: three score boxes side by side, following the mouse; released on
// another seat's area it sends the transfer, anywhere else nothing. Either way it goes.
class CMahjongScoreDragGump : public CIconGump {
public:
    CMahjongScoreDragGump(CMahjongGame& game, uint32_t amount);
    ~CMahjongScoreDragGump() override;

    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void Activate(int32_t, int32_t) override {}

    CMahjongGame* game;
    uint32_t amount;
};
