// The mahjong table: the board window of a table item and the game it shows. At most one board
// is open; it goes when its table item leaves the world.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

struct CMahjongGame {
    uint32_t tableSerial = 0;
};

class CMahjongBoardGump : public CGump {
public:
    explicit CMahjongBoardGump(uint32_t tableSerial);
    ~CMahjongBoardGump() override;
    bool IsMahjongBoardGump() const override { return true; }

    CMahjongGame game;
};

// Opens the board of a table (closing an open one first).
void OpenMahjongBoard(uint32_t tableSerial);
// Deletes the open board, when there is one.
void CloseMahjongBoard();
// The game of the open board, or null.
CMahjongGame* GetMahjongGame();
