// The mahjong table: the board window of a table item, which owns the game it shows. At most
// one board is open; it goes when its table item leaves the world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gump/controls/control_bodies.h"
#include "gump/core/gump.h"
#include "windows/world/mahjong/mahjong_game.h"

class CDiceGump;
class CMahjongBoardAreaGump;
class ToggleControl;

inline constexpr int32_t kMahjongBoardArt = 11264;
inline constexpr int32_t kMahjongScoreBoxArt = 11321;
// The result code the leave-table confirmation notifies the board with.
inline constexpr int32_t kMahjongLeaveCode = 3;

class CMahjongBoardGump : public CGump {
public:
    explicit CMahjongBoardGump(uint32_t tableSerial);
    ~CMahjongBoardGump() override;
    bool IsMahjongBoardGump() const override { return true; }

    // The tile, indicator and dice windows, as the board's children.
    void CreatePieces();
    // The board image, the dice faces and the check boxes drawn again from the game.
    void Redraw();
    // The board art with the score boxes and every seat's score and name turned to its side.
    void RedrawBoard();
    // The leave-table question, as the board's child.
    void OpenConfirmation();
    // The amount picker of the viewer's own score (seated only), following the mouse.
    void StartScoreTransfer();
    // The score chip for the amount, held at the mouse; nothing for 0.
    void ScoreAmountChosen(uint32_t amount);
    // A board point inside the viewer's own score box.
    bool InOwnScoreBox(int32_t px, int32_t py) const;

    void BringToFront(bool keepFocus) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseMove(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;
    void OnChildChanged(CGump* child) override;
    bool OnNotify(int32_t code, int32_t data, int32_t index) override;
    CWString GetToolTipString(int32_t screenX, int32_t screenY) override;

    // Owned; a board deleted while it holds its game tells the server the table was left.
    std::unique_ptr<CMahjongGame> game;
    CGump* journalView = nullptr;
    CMahjongBoardAreaGump* panel = nullptr;
    CDiceGump* dice = nullptr;
    CGump* dealerWindow = nullptr;
    CGump* wallBreakWindow = nullptr;
    CGump* confirmation = nullptr;
    // Pressed, moved (a long press), the first press's tick and the click stage.
    ClickTracker clicks;
    ToggleControl* ownFlag = nullptr;
};

// The score shown for the player at a view position: the number when someone sits there and
// either it is the viewer's own place (position 1, viewer seated) or scores are shown to all
// (options bit 0); else "----".
std::u16string MahjongScoreText(const CMahjongPlayer* player, int32_t position, bool viewerSeated,
                                uint32_t options);
// "[---]" for an empty place; the name (or "???") in brackets when its name flag says so.
std::u16string MahjongNameText(const CMahjongPlayer* player);

// The target cursor over a mahjong window while targeting (and not minimized), else the normal.
void SetMahjongCursor(const CGump& window);

// Opens the board of a table when none is open.
void OpenMahjongBoard(uint32_t tableSerial);
// Deletes the open board's game (so that nothing is sent), then the board.
void CloseMahjongBoard();
// The game of the open board, or null.
CMahjongGame* GetMahjongGame();
// The open board, or null.
CMahjongBoardGump* GetMahjongBoard();
