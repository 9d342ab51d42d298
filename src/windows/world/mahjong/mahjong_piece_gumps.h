// The small windows that show the mahjong model's pieces on the board: one per tile, the dealer
// indicator and the wall-break indicator. The model redraws them after every change of their
// piece; deleting a window clears its piece's link to it.
#pragma once

#include "windows/character/icons/icon_gump.h"
#include "windows/world/mahjong/mahjong_game.h"

class CMahjongTileGump : public CIconGump {
public:
    CMahjongTileGump(CMahjongGame& game, CMahjongTile& tile);
    ~CMahjongTileGump() override;
    void Redraw();

    CMahjongGame* game;
    CMahjongTile* tile;
};

class CMahjongDealerIndicatorGump : public CIconGump {
public:
    CMahjongDealerIndicatorGump(CMahjongGame& game, CMahjongDealerIndicator& indicator);
    ~CMahjongDealerIndicatorGump() override;
    void Redraw();

    CMahjongGame* game;
    CMahjongDealerIndicator* indicator;
};

class CMahjongWallBreakIndicatorGump : public CIconGump {
public:
    CMahjongWallBreakIndicatorGump(CMahjongGame& game, CMahjongWallBreakIndicator& indicator);
    ~CMahjongWallBreakIndicatorGump() override;
    void Redraw();

    CMahjongGame* game;
    CMahjongWallBreakIndicator* indicator;
};
