// The mahjong table's game model: its players, tiles, dealer and wall-break indicators and
// dice, held in the viewer's frame (the board turned so that the viewer's seat is at the
// bottom), and the requests that send a player's moves to the server while showing them at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGump;
class CMahjongBoardGump;
class CMahjongTileGump;
class CMahjongDealerIndicatorGump;
class CMahjongWallBreakIndicatorGump;

inline constexpr int32_t kMahjongBoardSize = 670;
inline constexpr int32_t kMahjongTileCount = 136;

// A board position with its height level in a pile.
struct MahjongPoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    bool operator==(const MahjongPoint&) const = default;
};

struct MahjongExtent {
    int32_t w = 0;
    int32_t h = 0;
};

// 30 x 20 lying across (orientations 0 and 2), 20 x 30 standing.
MahjongExtent MahjongTileExtent(int32_t orientation);
// 20 x 40 in directions 0 and 2, 40 x 20 in 1 and 3.
MahjongExtent MahjongDealerExtent(int32_t direction);
inline constexpr MahjongExtent kMahjongWallBreakExtent{25, 25};

struct CMahjongPlayer {
    virtual ~CMahjongPlayer() = default;
    // Role 1 also operates the table's controls.
    bool HasControls() const { return role == 1; }

    uint32_t serial = 0;
    uint8_t role = 0;  // 1 or 2 seated
    uint8_t seat = 0;  // view position: 0 left, 1 bottom, 2 right, 3 top
    uint32_t score = 0;
    uint32_t flags = 0;    // bit 0: the player's own table flag
    std::string name;      // at most 29 characters
    uint8_t nameFlag = 0;  // bit 0: shown in brackets
};

struct CMahjongTile {
    virtual ~CMahjongTile();
    static constexpr uint8_t kFaceUp = 0x10;
    bool FaceUp() const { return (flags & kFaceUp) != 0; }

    CMahjongTileGump* window = nullptr;
    uint8_t id = 0;
    uint8_t value = 0;  // 0: face not revealed
    int16_t x = 0, y = 0, z = 0;
    uint8_t orientation = 0;
    uint8_t flags = 0;
};

struct CMahjongDealerIndicator {
    virtual ~CMahjongDealerIndicator();
    CMahjongDealerIndicatorGump* window = nullptr;
    uint8_t mark = 0;
    int16_t x = 0, y = 0, z = 0;
    uint8_t direction = 0;
};

struct CMahjongWallBreakIndicator {
    virtual ~CMahjongWallBreakIndicator();
    CMahjongWallBreakIndicatorGump* window = nullptr;
    int16_t x = 0, y = 0, z = 0;
};

class CMahjongGame {
public:
    explicit CMahjongGame(uint32_t tableSerial);
    virtual ~CMahjongGame();

    // Players.
    void ClearPlayers();
    void AddPlayer(const CMahjongPlayer& player);
    // Replaces the entry with the same seat, else appends.
    void UpdatePlayer(const CMahjongPlayer& player);
    CMahjongPlayer* FindPlayer(uint32_t serial);
    // Role 1 or 2 at a view position.
    CMahjongPlayer* FindSeatedPlayer(int32_t seat);
    // The viewer's own entry when the viewer is seated.
    CMahjongPlayer* FindOwnPlayer();
    // Seated with the table's controls.
    bool ViewerIsOperator();

    // Pieces, in view coordinates; each redraws the affected window.
    CMahjongTile* FindTile(int32_t id);
    // An unknown id does nothing.
    void MoveTile(int32_t id, int32_t value, MahjongPoint at, int32_t orientation, int32_t flags);
    void MoveDealerIndicator(int32_t x, int32_t y);
    void MoveWallBreakIndicator(int32_t x, int32_t y);
    // Only the low byte is kept.
    void SetOptions(uint32_t options);
    void SetDice(uint8_t first, uint8_t second);
    void SetDealerMark(uint8_t mark);
    void SetDealerDirection(uint8_t direction);
    // Every tile in the heap at the board's middle, faces hidden.
    void ResetTiles();

    // The board window drawn again, and its windows restacked back to front.
    void Reset();
    void SortByHeight();

    // The view: c is the viewer's seat in the server's numbering.
    void SetViewSeat(int32_t seat);
    int32_t RotateSeat(int32_t seat) const;
    int32_t UnrotateSeat(int32_t seat) const;
    int32_t RotateOrientation(int32_t orientation) const;
    int32_t UnrotateOrientation(int32_t orientation) const;
    // Server to view with the extent in the server's orientation; view to server with the
    // extent in the view's.
    void RotatePoint(int32_t& x, int32_t& y, MahjongExtent extent) const;
    void UnrotatePoint(int32_t& x, int32_t& y, MahjongExtent extent) const;

    // Requests: sent, and shown at once.
    void RequestTileMove(int32_t id, MahjongPoint to);
    void RequestTileTurn(int32_t id);
    void RequestTileFlip(int32_t id);
    void SendTileMove(int32_t id, int32_t newOrientation, bool faceUp, MahjongPoint to);
    void RequestDealerMove(int32_t x, int32_t y);
    void RequestDealerTurn();
    void RequestDealerMarkChange();
    void SendDealerIndicatorMove(int32_t direction, int32_t mark, int32_t x, int32_t y);
    void SendWallBreakMove(int32_t x, int32_t y);
    void SendScoreTransfer(int32_t seat, uint32_t amount);
    void SendDiceRoll();
    void SendFirstSeatChoice(int32_t seat);
    void SendSecondSeatChoice(int32_t seat);
    void SendShowScoresOption(bool on);
    void SendSecondOption(bool on);
    void SendPlayerFlag(bool on);
    void SendBoardClosed();
    // A sub-command with no fields (the control panel's plain buttons).
    void SendCommand(uint16_t subCommand);

    uint32_t tableSerial = 0;
    CMahjongBoardGump* board = nullptr;
    CGump* scoreChip = nullptr;
    uint32_t options = 0;
    uint8_t die1 = 1, die2 = 1;
    uint8_t viewSeat = 1;
    CMahjongDealerIndicator dealer;
    CMahjongWallBreakIndicator wallBreak;
    std::vector<std::unique_ptr<CMahjongTile>> tiles;
    std::vector<std::unique_ptr<CMahjongPlayer>> players;

private:
    // Options bit set or cleared, the whole word sent; a seat pick's sub-command.
    void SendOptionBit(uint32_t bit, bool on);
    void SendSeatChoice(uint16_t subCommand, int32_t seat);
    void RedrawPieces();
    void RedrawTile(CMahjongTile& tile);
    void RedrawDealer();
    void RedrawWallBreak();
};
