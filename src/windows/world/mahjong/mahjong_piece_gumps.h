// The small windows that show the mahjong model's pieces on the board: one per tile, the dealer
// indicator and the wall-break indicator. Seated players drag, turn and flip the tiles; the
// operator moves and turns the indicators; every change goes through the model's requests,
// checked at the moment of the action. The model redraws them after every change of their
// piece; deleting a window clears its piece's link to it. Close-all leaves them.
#pragma once

#include <cstdint>

#include "windows/character/icons/icon_gump.h"
#include "windows/world/mahjong/mahjong_game.h"

// Faces 1 to this have art (11340 + face); others show nothing.
inline constexpr int32_t kMahjongTileFaceCount = 42;
inline constexpr uint32_t kMahjongSlideMs = 1000;

class CMahjongTileGump : public CIconGump {
public:
    CMahjongTileGump(CMahjongGame& game, CMahjongTile& tile);
    ~CMahjongTileGump() override;
    // Raised, its picture drawn again, and a slide started towards the tile's place.
    void Redraw();

    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void Activate(int32_t x, int32_t y) override;

    CMahjongGame* game;
    CMahjongTile* tile;
    // The slide: whether one runs, its start, where from and where to.
    bool sliding = false;
    uint32_t slideStart = 0;
    int32_t fromX = 0, fromY = 0, toX = 0, toY = 0, toZ = 0;

private:
    bool SeatedAndMovable() const;
};

class CMahjongDealerIndicatorGump : public CIconGump {
public:
    CMahjongDealerIndicatorGump(CMahjongGame& game, CMahjongDealerIndicator& indicator);
    ~CMahjongDealerIndicatorGump() override;
    void Redraw();

    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    CWString GetToolTipString(int32_t x, int32_t y) override;
    void Activate(int32_t x, int32_t y) override;

    CMahjongGame* game;
    CMahjongDealerIndicator* indicator;
};

// The dealer indicator's tooltip text id by its mark: 1 1062710, 2 1062711, 3 1062712, 0 1062713.
int32_t MahjongDealerToolTipId(int32_t mark);

class CMahjongWallBreakIndicatorGump : public CIconGump {
public:
    CMahjongWallBreakIndicatorGump(CMahjongGame& game, CMahjongWallBreakIndicator& indicator);
    ~CMahjongWallBreakIndicatorGump() override;
    void Redraw();

    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void Activate(int32_t x, int32_t y) override;

    CMahjongGame* game;
    CMahjongWallBreakIndicator* indicator;
};

// Sizes a piece window for the base art turned to the orientation (the art's height by its
// width in orientations 0 and 2, the width rounded up to a multiple of 8) and draws `art` (none
// for -1) turned by (orientation - 1) mod 4.
void DrawMahjongPiece(CGump& window, int32_t baseArt, int32_t art, int32_t orientation);
