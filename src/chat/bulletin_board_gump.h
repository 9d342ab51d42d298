// Bulletin boards: the board window of a board item and the summary lines of its messages, each
// line the first window of its message item.
#pragma once

#include "gump/core/gump.h"

class CBBLineGump : public CGump {
public:
    // A line of the board for the message item, linked as a child of the board.
    CBBLineGump(CGump* board, CItem* message);
    bool IsBBLineGump() const override { return true; }
};

class CBulletinBoardGump : public CGump {
public:
    explicit CBulletinBoardGump(CItem* board);
    bool IsBulletinBoardGump() const override { return true; }
    // Takes a message's line off the board (its message item was deleted).
    void RemoveLine(CGump* line);
};
