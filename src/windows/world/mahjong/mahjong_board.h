// The mahjong table: the board window of a table item, which owns the game it shows. At most
// one board is open; it goes when its table item leaves the world.
#pragma once

#include <cstdint>
#include <memory>

#include "gump/core/gump.h"
#include "windows/world/mahjong/mahjong_game.h"

class CMahjongBoardGump : public CGump {
public:
    explicit CMahjongBoardGump(uint32_t tableSerial);
    ~CMahjongBoardGump() override;
    bool IsMahjongBoardGump() const override { return true; }

    // The board image, the dice faces and the check boxes drawn again from the game.
    void Redraw();

    // Owned; a board deleted while it holds its game tells the server the table was left.
    std::unique_ptr<CMahjongGame> game;
    CGump* journalView = nullptr;
    CGump* dice = nullptr;
    CGump* confirmation = nullptr;
};

// Opens the board of a table when none is open.
void OpenMahjongBoard(uint32_t tableSerial);
// Deletes the open board's game (so that nothing is sent), then the board.
void CloseMahjongBoard();
// The game of the open board, or null.
CMahjongGame* GetMahjongGame();
