// The whole session's steps for the windows of the shard and the world around the player, each
// opened as a player opens it from the demo town's start and closed again after its PNG is kept
// (or by the step after it, for a window the next one works in), so that the next step meets the
// world as it was entered. The house design comes last of those in the first world: it puts the
// player inside the house. Then two log-outs: to the start-location map of a new character and
// back to the first one, and to the second shard for the item popup, which ends the steps.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/system/front_road.h"
#include "tests/system/whole_session.h"
#include "tests/system/world_openers.h"

// X11's key and button names: last, like the session header's X11 include.
#include <X11/keysym.h>

namespace systemtest {

namespace {

using namespace std::chrono_literals;
using testkit::RgbImage;
using Area = GameSession::Area;

constexpr unsigned long kWarKey = XK_F5, kRadarKey = XK_F6, kMailKey = XK_F7;

// The menubar's chat button, the sixth: five narrow buttons 62 wide and three wide ones 70 from
// x 30, the chat after the radar, the three wide ones and the skills.
constexpr Point kChatButton{30 + 62 + 3 * 70 + 62 + 31, 12};

// A window's PNG: whole_session_<kind>.png in the build folder.
RgbImage KeepWindow(GameSession& game, const std::string& kind) {
    return game.Keep("whole_session_" + kind);
}

bool Fail(std::string& error, const std::string& what) {
    error = what;
    return false;
}

// The world as it stands, once its picture is steady.
std::optional<RgbImage> Settled(GameSession& game) {
    return game.WaitForChange(RgbImage{}, 0, 10s);
}

// Changed pixels of an area between two shots.
int ChangedIn(const RgbImage& a, const RgbImage& b, Area area) {
    return CountChangedPixels(a, b, area.left, area.top, area.right, area.bottom);
}

// Waits until the shard has noted `note` more than `before` times.
bool NotedAgain(GameSession& game, const std::string& note, size_t before,
                std::chrono::milliseconds limit = 10s) {
    return game.WaitUntil([&] { return game.ShardNotes(note) > before; }, limit);
}

void RightClick(GameSession& game, Point at) {
    game.Press(Button3, at.x, at.y);
    game.Release(Button3, at.x, at.y);
}

// A window closed: its area changed back by at least `pixels` from `open`.
bool Closed(GameSession& game, const RgbImage& open, Area area, int pixels) {
    return game.WaitForChangeIn(open, area, pixels, 10s).has_value();
}

// War mode switched by its macro key, as the shard confirms.
bool SwitchWarMode(GameSession& game, bool on) {
    const std::string note = on ? "war mode on" : "war mode off";
    const size_t before = game.ShardNotes(note);
    game.Key(kWarKey);
    return NotedAgain(game, note, before, 5s);
}

// In war mode, Ctrl and Shift held: a label over every object near the player. The labelled
// shot and its plates; the keys stay held.
struct Labels {
    RgbImage before, named;
    std::vector<Box> plates;
};
std::optional<Labels> HoldLabels(GameSession& game, std::string& error) {
    if (!SwitchWarMode(game, true)) {
        Fail(error, "the shard saw no war mode");
        return std::nullopt;
    }
    std::this_thread::sleep_for(300ms);
    const std::optional<RgbImage> war = Settled(game);
    if (!war) {
        Fail(error, "the world did not settle");
        return std::nullopt;
    }
    const size_t names = game.ShardNotes("name of");
    game.KeyDown(XK_Control_L);
    game.KeyDown(XK_Shift_L);
    const std::optional<RgbImage> named = game.WaitForChange(*war, 2000, 10s);
    if (!named || !game.WaitUntil([&] { return game.ShardNotes("name of") >= names + 3; }, 10s)) {
        Fail(error, "no labels came, or their names were not asked of the shard");
        return std::nullopt;
    }
    Labels labels{*war, *named, FindPlates(*war, *named)};
    if (labels.plates.size() < 3) {
        Fail(error, "fewer than three label plates");
        return std::nullopt;
    }
    return labels;
}

// The keys let go and war mode ended: the labels go.
bool DropLabels(GameSession& game, std::string& error) {
    game.KeyUp(XK_Shift_L);
    game.KeyUp(XK_Control_L);
    return SwitchWarMode(game, false) || Fail(error, "war mode did not end");
}

// The world as it stands, then `act`, and the window `kind` drawn in more than `pixels` pixels of
// `place`: the shot before and the window's, kept, or nothing with `error` set.
struct Opened {
    RgbImage world, window;
};
std::optional<Opened> OpenAndKeep(GameSession& game, const std::function<void()>& act,
                                  const std::string& kind, Area place, int pixels,
                                  std::string& error) {
    const std::optional<RgbImage> before = Settled(game);
    if (!before) {
        Fail(error, "the world did not settle");
        return std::nullopt;
    }
    act();
    std::optional<RgbImage> open = game.WaitForChangeIn(*before, place, pixels, 10s);
    if (!open) {
        Fail(error, "no " + kind + " came at its place");
        return std::nullopt;
    }
    KeepWindow(game, kind);
    return Opened{*before, std::move(*open)};
}

bool ContextHelp(GameSession& game, std::string& error) {
    // The 400 x 300 window in the middle of the 640 x 480 game area.
    const Area window{120, 90, 520, 390};
    const std::optional<Opened> help = OpenAndKeep(
        game, [&] { game.Key(XK_F1); }, "context_help", window, 60000, error);
    if (!help)
        return false;
    RightClick(game, {320, 240});
    return Closed(game, help->window, window, 60000) || Fail(error, "a right click left the help");
}

bool CallPage(GameSession& game, std::string& error) {
    constexpr Point kOnPage{60, 60};
    game.MoveTo(kOnPage.x, kOnPage.y);
    const std::optional<RgbImage> world = Settled(game);
    if (!world)
        return Fail(error, "the world did not settle");
    const size_t calls = game.ShardNotes("help call 7");
    game.Command("helpcall");
    if (!NotedAgain(game, "help call 7", calls))
        return Fail(error, "the shard sent no call");
    const std::optional<RgbImage> page = game.WaitForChange(*world, 20000, 10s);
    if (!page)
        return Fail(error, "no call page came");
    KeepWindow(game, "call_page");
    // The page's 300 x 170 at (10, 10).
    const Area window{10, 10, 310, 180};
    if (ChangedIn(*world, *page, window) <= 25000)
        return Fail(error, "the call page is not drawn at the top left");
    if (!ChooseFromCallPageMenu(game, *page, kOnPage, kCallMenuClose,
                                "whole_session_call_page_menu", error))
        return false;
    return Closed(game, *page, window, 25000) || Fail(error, "the menu's Close left the page");
}

bool ConferenceChat(GameSession& game, std::string& error) {
    const std::optional<RgbImage> world = Settled(game);
    if (!world)
        return Fail(error, "the world did not settle");
    const size_t asked = game.ShardNotes("chat open request");
    game.Click(kChatButton.x, kChatButton.y);
    if (!NotedAgain(game, "chat open request", asked))
        return Fail(error, "the menubar's chat button asked the shard nothing");
    const std::optional<RgbImage> chat = game.WaitForChange(*world, 640 * 480 / 2, 10s);
    if (!chat)
        return Fail(error, "no conference chat came");
    KeepWindow(game, "conference_chat");
    // The window takes the whole view; its close button (14 x 14) sits inside the right and top
    // strips (4 pixels each).
    const Area whole{0, 30, 640, 480};
    if (ChangedIn(*world, *chat, whole) <= 640 * 450 / 2)
        return Fail(error, "the conference chat does not cover the view");
    game.Click(640 - 4 - 7, 4 + 7);
    return Closed(game, *chat, whole, 640 * 450 / 2) || Fail(error, "its close button left it");
}

bool NameLabels(GameSession& game, std::string& error) {
    const std::optional<Labels> labels = HoldLabels(game, error);
    if (!labels)
        return false;
    KeepWindow(game, "name_labels");
    return DropLabels(game, error);
}

bool DamageNumbers(GameSession& game, std::string& error) {
    const std::optional<Labels> labels = HoldLabels(game, error);
    if (!labels)
        return false;
    // The damage numbers rise over the mobile attacked and over the player, and fade: caught as
    // they rise over the player's label from its head (the figure some 100 pixels above its
    // tile), where the labels stand still (each shot kept until one shows them).
    const Area overPlayer{kPlayerTile.x - 20, 40, kPlayerTile.x + 60, 130};
    if (!AttackALabel(game, labels->named, labels->plates, "whole_session_attack_warning"))
        return Fail(error, "no label's double click attacked a mobile");
    if (!game.WaitUntil(
            [&] {
                return ChangedIn(labels->named, KeepWindow(game, "damage_numbers"), overPlayer) >
                       10;
            },
            3s))
        return Fail(error, "no damage numbers over the player");
    return DropLabels(game, error);
}

bool PointerArrow(GameSession& game, std::string& error) {
    const std::optional<RgbImage> world = Settled(game);
    if (!world)
        return Fail(error, "the world did not settle");
    game.Command("arrow:1:1");
    if (!game.WaitUntil([&] { return game.ShardNoted("arrow to 1,1"); }, 5s))
        return Fail(error, "the shard sent no arrow");
    const std::optional<RgbImage> arrow = game.WaitForChange(*world, 40, 5s);
    if (!arrow)
        return Fail(error, "no arrow came");
    KeepWindow(game, "pointer_arrow");
    const std::optional<Point> on = FindEdgeArrow(*world, *arrow);
    if (!on)
        return Fail(error, "the arrow is not on the top or left edge");
    const size_t clicks = game.ShardNotes("arrow click 0");
    game.Click(on->x, on->y);
    if (!NotedAgain(game, "arrow click 0", clicks, 5s))
        return Fail(error, "a click on the arrow did not reach the shard");
    const size_t offs = game.ShardNotes("arrow off");
    game.Command("arrow:off");
    return NotedAgain(game, "arrow off", offs, 5s) || Fail(error, "the arrow stayed");
}

// The radar's corner of the view, where both sizes stand.
constexpr Area kRadarArea{0, 30, 300, 300};

bool SmallRadar(GameSession& game, std::string& error) {
    return OpenAndKeep(
               game, [&] { game.Key(kRadarKey); }, "radar_small", kRadarArea, 5000, error)
        .has_value();
}

bool LargeRadar(GameSession& game, std::string& error) {
    const RgbImage small = game.Shot();
    game.Key(kRadarKey);
    const std::optional<RgbImage> large = game.WaitForChange(small, 5000, 5s);
    if (!large)
        return Fail(error, "the radar kept its size");
    KeepWindow(game, "radar_large");
    if (ChangedIn(small, *large, kRadarArea) <= 5000)
        return Fail(error, "the large radar is not drawn at the top left");
    RightClick(game, {150, 150});
    return Closed(game, *large, kRadarArea, 30000) || Fail(error, "a right click left the radar");
}

// Double clicks over the grid around `at` until the shard notes `note`, and the window `kind`
// drawn as OpenAndKeep has it.
std::optional<Opened> DoubleClickOpen(GameSession& game, Point at, ClickGrid grid,
                                      const std::string& note, std::chrono::milliseconds each,
                                      const std::string& kind, Area place, int pixels,
                                      std::string& error) {
    bool heard = false;
    std::optional<Opened> opened = OpenAndKeep(
        game, [&] { heard = DoubleClickUntilNoted(game, at, grid, note, each); }, kind, place,
        pixels, error);
    if (!heard) {
        Fail(error, "no double click brought the shard's \"" + note + "\"");
        return std::nullopt;
    }
    return opened;
}

bool CourseMap(GameSession& game, std::string& error) {
    // The window opens at the top left: 200 x 160 of map inside its 244 x 221 frame.
    const Area window{0, 30, 244, 221};
    const std::optional<Opened> map = DoubleClickOpen(
        game, kMapTile, {-20, 12, 4, 10, 10}, "use " + Hex(0x4F000000u | game.PlayerSerial()),
        700ms, "course_map", window, 244 * 191 / 3, error);
    if (!map)
        return false;
    RightClick(game, {200, 120});
    return Closed(game, map->window, window, 244 * 191 / 4) ||
           Fail(error, "a right click left the map");
}

// The board window (400 x 360) opens centred on the game area; its lines start at (109, 159),
// 18 pixels apart. The message window opens at the top left, 280 x 300.
constexpr Area kBoardWindow{120, 60, 520, 420};
constexpr Point kFirstPost{120 + 109, 60 + 159};
constexpr Area kMessageWindow{0, 30, 280, 300};

bool BulletinBoard(GameSession& game, std::string& error) {
    const std::optional<Opened> board = DoubleClickOpen(
        game, kBoardTile, {-8, -48, -8, 0, 0}, "use " + Hex(0x4E000000u | game.PlayerSerial()),
        1500ms, "bulletin_board", kBoardWindow, 400 * 360 * 3 / 4, error);
    if (!board)
        return false;
    // The first post's line, right of where the message window will reach.
    const Area firstPost{290, kFirstPost.y, kFirstPost.x + 246, kFirstPost.y + 18};
    return ChangedIn(board->world, board->window, firstPost) > 100 ||
           Fail(error, "the first post is not listed");
}

// The board left open by the step before: a double click on its first post.
bool BoardMessage(GameSession& game, std::string& error) {
    const RgbImage listed = game.Shot();
    const std::string asked = "board message 0x4E100001 asked";
    const size_t before = game.ShardNotes(asked);
    game.DoubleClick(kFirstPost.x + 80, kFirstPost.y + 9);
    if (!NotedAgain(game, asked, before))
        return Fail(error, "the post was not asked of the shard");
    const std::optional<RgbImage> read =
        game.WaitForChangeIn(listed, kMessageWindow, 280 * 270 / 3, 10s);
    if (!read)
        return Fail(error, "the message is not drawn at the top left");
    KeepWindow(game, "board_message");
    // Right clicks close the message, then the board.
    RightClick(game, {140, 200});
    if (!Closed(game, *read, kMessageWindow, 280 * 270 / 4))
        return Fail(error, "a right click left the message");
    const RgbImage board = game.Shot();
    RightClick(game, {450, 120});
    return Closed(game, board, kBoardWindow, 400 * 360 / 2) ||
           Fail(error, "a right click left the board");
}

// The shop opens at (150, 5); its first row lies 80 pixels down, and the bill, at (170, 214)
// from the shop, has its accept mark at (44, 206).
constexpr Point kShop{150, 5};
constexpr Point kFirstGood{kShop.x + 100, kShop.y + 80};
constexpr Area kBill{kShop.x + 170, kShop.y + 214, kShop.x + 170 + 260, kShop.y + 214 + 230};
constexpr Point kAcceptMark{kBill.left + 44, kBill.top + 206};

bool Shop(GameSession& game, std::string& error) {
    const std::optional<RgbImage> world = Settled(game);
    if (!world)
        return Fail(error, "the world did not settle");
    const size_t opened = game.ShardNotes("vendor shop opened");
    game.Type("vendor buy");
    game.Key(XK_Return);
    if (!NotedAgain(game, "vendor shop opened", opened))
        return Fail(error, "the vendor did not open the shop");
    if (!game.WaitForChange(*world, 50000, 10s))
        return Fail(error, "no shop came");
    std::this_thread::sleep_for(500ms);
    const RgbImage shop = KeepWindow(game, "shop");
    return ChangedIn(*world, shop, {kShop.x, 30, kShop.x + 240, kShop.y + 214}) > 20000 ||
           Fail(error, "the shop is not drawn at its place");
}

// The shop left open by the step before: two books chosen into the bill, which is signed.
bool Bill(GameSession& game, std::string& error) {
    const RgbImage shop = game.Shot();
    for (int book = 0; book < 2; ++book) {
        game.DoubleClick(kFirstGood.x, kFirstGood.y);
        std::this_thread::sleep_for(900ms);
    }
    if (!game.WaitForChange(shop, 200, 5s))
        return Fail(error, "the bill stayed empty");
    std::this_thread::sleep_for(300ms);
    const RgbImage billed = KeepWindow(game, "bill");
    if (ChangedIn(shop, billed, kBill) <= 100)
        return Fail(error, "the bill does not show the books");
    const size_t bought = game.ShardNotes("bought ");
    game.Click(kAcceptMark.x, kAcceptMark.y);
    if (!NotedAgain(game, "bought ", bought))
        return Fail(error, "the shard sold nothing");
    return game.WaitForChange(billed, 50000, 10s).has_value() || Fail(error, "the shop stayed");
}

// The trade window (310 x 200) opens at the top left; the player drags it down by its lower
// part, out from under the menu bar, and the own accept box lies at (52, 29) in it.
constexpr int kTradeDown = 150;
constexpr Area kMovedTrade{0, kTradeDown, 310, kTradeDown + 200};

bool SecureTrade(GameSession& game, std::string& error) {
    const std::optional<RgbImage> world = Settled(game);
    if (!world)
        return Fail(error, "the world did not settle");
    if (!StartTradeWithTamsin(game, error))
        return false;
    game.MoveTo(600, 440);
    const std::optional<RgbImage> opened =
        game.WaitForChangeIn(*world, {0, 30, 310, 200}, 310 * 170 / 3, 10s);
    if (!opened)
        return Fail(error, "the trade window is not drawn at the top left");
    Drag(game, {150, 190}, {150, 190 + kTradeDown}, 10, 40ms);
    const std::optional<RgbImage> moved =
        game.WaitForChangeIn(*opened, kMovedTrade, 310 * 200 / 4, 10s);
    if (!moved)
        return Fail(error, "the trade window did not move");
    KeepWindow(game, "secure_trade");
    const size_t completed = game.ShardNotes("trade completed");
    game.Click(52 + 8, 29 + 8 + kTradeDown);
    if (!NotedAgain(game, "trade completed", completed))
        return Fail(error, "the trade did not complete");
    game.MoveTo(600, 440);
    return Closed(game, *moved, kMovedTrade, 310 * 200 / 3) ||
           Fail(error, "the trade window stayed");
}

using namespace mahjong;

bool MahjongBoard(GameSession& game, std::string& error) {
    const Area board{kBoardX, kBoardY, 640, 480};
    const std::optional<Opened> opened =
        DoubleClickOpen(game, kTableTile, {-30, 18, 6, 12, 12}, "mahjong table opened", 700ms,
                        "mahjong_board", board, 100000, error);
    if (!opened)
        return false;
    // The tiles slide from the heap to the server's places for a second.
    std::this_thread::sleep_for(1500ms);
    const RgbImage settled = KeepWindow(game, "mahjong_board");
    return ChangedIn(opened->world, settled, board) > 150000 ||
           Fail(error, "the board does not cover the view from its corner");
}

// The board open from the step before, dragged so that its control panel comes on the window.
bool MahjongPanel(GameSession& game, std::string& error) {
    const RgbImage board = game.Shot();
    Drag(game, {kGrabX, kGrabY}, {kGrabX + kMovedX - kBoardX, kGrabY + kMovedY - kBoardY}, 8, 50ms);
    const std::optional<RgbImage> dragged = game.WaitForChange(board, 50000, 10s);
    if (!dragged)
        return Fail(error, "the board stayed");
    KeepWindow(game, "mahjong_panel");
    return ChangedIn(board, *dragged, {kPanelX, 30, kPanelX + 120, 480}) > 30000 ||
           Fail(error, "the operator's control panel does not follow the board");
}

// The board's dice, dragged into the window by the step before: a double click rolls them.
bool Dice(GameSession& game, std::string& error) {
    const RgbImage before = game.Shot();
    const size_t rolls = game.ShardNotes("mahjong dice");
    game.DoubleClick(kDiceX, kDiceY);
    if (!NotedAgain(game, "mahjong dice", rolls))
        return Fail(error, "the shard saw no roll");
    const std::optional<RgbImage> rolled = game.WaitForChange(before, 20, 10s);
    if (!rolled)
        return Fail(error, "the dice do not show the shard's faces");
    KeepWindow(game, "dice");
    return ChangedIn(before, *rolled, {kDiceX - 20, kDiceY - 10, kDiceX + 20, kDiceY + 10}) > 20 ||
           Fail(error, "the dice changed nowhere at their place");
}

// A right click on the board asks before leaving the table; its OK leaves.
bool MahjongConfirmation(GameSession& game, std::string& error) {
    const RgbImage before = game.Shot();
    RightClick(game, {kEmptyX, kEmptyY});
    const std::optional<RgbImage> asked = game.WaitForChange(before, 5000, 10s);
    if (!asked)
        return Fail(error, "no confirmation came");
    KeepWindow(game, "mahjong_confirmation");
    if (ChangedIn(before, *asked, {kBoxX, kBoxY, kBoxX + 240, kBoxY + 140}) <= 15000)
        return Fail(error, "the confirmation is not drawn at its place");
    const size_t closed = game.ShardNotes("mahjong board closed");
    game.Click(kOkX, kOkY);
    if (!NotedAgain(game, "mahjong board closed", closed))
        return Fail(error, "its OK did not leave the table");
    return game.WaitForChange(*asked, 100000, 10s).has_value() || Fail(error, "the board stayed");
}

// The message list's place and size, and its buttons as the frame places them in the demo
// set's skin (corners 16 x 16): New (48 x 22) on the left of the bottom row, the address book
// (22 x 20) on its right, close (14 x 14) on the title row. The compose window lies at (5, 5)
// in the list, 450 wide, with its own close button.
constexpr Area kMailList{120, 90, 520, 470};
constexpr int kMailButtonY = 90 + 400 - 22 - 16 + 11;
constexpr Point kNewButton{120 + 16 + 5 + 24, kMailButtonY};
constexpr Point kAddressesButton{520 - 22 - 16 - 5 + 11, kMailButtonY};
constexpr Point kListClose{520 - 14 - 16 + 7, 90 + 12 + 7};
constexpr Point kComposeClose{120 + 5 + 450 - 14 - 16 + 7, 90 + 5 + 12 + 7};

bool MessageList(GameSession& game, std::string& error) {
    return OpenAndKeep(
               game, [&] { game.Key(kMailKey); }, "message_list", kMailList, 400 * 380 / 2, error)
        .has_value();
}

// The list open from the step before: its New button, then the compose window's close.
bool Compose(GameSession& game, std::string& error) {
    const std::optional<Opened> compose = OpenAndKeep(
        game, [&] { game.Click(kNewButton.x, kNewButton.y); }, "compose", {125, 95, 520, 390}, 2000,
        error);
    if (!compose)
        return false;
    game.Click(kComposeClose.x, kComposeClose.y);
    return game.WaitForChange(compose->window, 2000, 5s).has_value() ||
           Fail(error, "the compose window did not close");
}

// The list open from the step before: its address book, then the list closed with the book.
bool AddressBook(GameSession& game, std::string& error) {
    const std::optional<Opened> book = OpenAndKeep(
        game, [&] { game.Click(kAddressesButton.x, kAddressesButton.y); }, "address_book",
        {220, 190, 520, 470}, 2000, error);
    if (!book)
        return false;
    game.Click(kListClose.x, kListClose.y);
    return Closed(game, book->window, kMailList, 400 * 380 / 2) ||
           Fail(error, "the message list stayed");
}

// The window opens at (50, 50), 640 x 172.
constexpr Area kDesignWindow{50, 50, 640, 222};

// The house sign's double click puts the player in the house and starts the design; a right
// click on the tool window ends it uncommitted. The player stays in the house.
bool HouseDesign(GameSession& game, std::string& error) {
    const std::optional<Opened> opened =
        DoubleClickOpen(game, kSignTile, {-30, 18, 6, 10, 10}, "house design started", 700ms,
                        "house_design", kDesignWindow, 20000, error);
    if (!opened)
        return false;
    const RgbImage& walls = opened->window;
    if (ChangedIn(opened->world, walls, kDesignWindow) <= 40000)
        return Fail(error, "the tool window does not stand over the world");
    const size_t exits = game.ShardNotes("house design exit");
    RightClick(game, {kDesignWindow.left + 300, kDesignWindow.top + 120});
    if (!NotedAgain(game, "house design exit", exits))
        return Fail(error, "a right click did not end the design");
    return game.WaitForChange(walls, 20000, 5s).has_value() ||
           Fail(error, "the tool window stayed");
}

// Out and in again on the second shard, which has no property lists: a click on the chest the
// shard lays two cells south of the player asks it to look, and the chest's information comes
// up as a popup over it.
bool SecondShardItemPopup(GameSession& game, std::string& error) {
    RgbImage screen;
    if (!LogOutAndInToTheServers(game, screen, "whole_session_second_", error) ||
        !ChooseServer(game, 1, "Orrin", screen, "whole_session_second_", error) ||
        !PlayTheSelected(game, error))
        return false;
    const RgbImage world = game.Keep("whole_session_second_world");
    const std::string output = game.ShardOutput();
    const size_t chestNote = output.rfind(" graphic 0x0E40 ");
    if (chestNote == std::string::npos || chestNote < 10)
        return Fail(error, "the shard laid no chest");
    const std::string look = "look " + output.substr(chestNote - 10, 10);
    const Point chest{kPlayerTile.x - 2 * 22, kPlayerTile.y + 2 * 22 - 12};
    const size_t looks = game.ShardNotes(look);
    game.Click(chest.x, chest.y);
    if (!NotedAgain(game, look, looks))
        return Fail(error, "the click asked the shard no look at the chest");
    const Area over{chest.x - 120, chest.y - 90, chest.x + 120, chest.y};
    if (!game.WaitUntil([&] { return ChangedIn(world, game.Shot(), over) > 300; }, 10s))
        return Fail(error, "nothing came up over the chest");
    KeepWindow(game, "item_popup");
    return true;
}

// Out and in again on the first shard, a new character's creation up to the start-location map,
// and back along the screens with the back arrow to the character selection, from which the
// first character plays on.
bool StartLocationMap(GameSession& game, std::string& error) {
    RgbImage screen;
    if (!LogOutAndInToTheServers(game, screen, "whole_session_creation_", error) ||
        !ChooseServer(game, 0, "Velmaren", screen, "whole_session_creation_", error))
        return false;
    const RgbImage characters = screen;
    if (!CreateUpToTheMap(game, screen, "wren", "whole_session_creation_", error))
        return false;
    const RgbImage map = KeepWindow(game, "start_location_map");
    // The map's picture covers the window's middle, where the selection's rows stood.
    if (CountChangedPixels(characters, map, 100, 60, 540, 420) <= 440 * 360 / 2)
        return Fail(error, "the map does not cover the window's middle");
    for (int back = 0; back < 6; ++back) {
        if (CountChangedPixels(characters, screen, 0, 0, 640, 480) < 2000)
            return PlayTheSelected(game, error);
        if (!ClickToScreen(game, front::kBackArrow, screen, 300,
                           "whole_session_creation_back_" + std::to_string(back), error))
            return false;
    }
    return Fail(error, "the back arrow did not lead to the character selection");
}

}  // namespace

std::vector<testkit::MacroFileMacro> WorldWindowMacros() {
    return {{"F5 0 0 0", {u"War/Peace"}},
            {"F6 0 0 0", {u"Open Overview"}},
            {"F7 0 0 0", {u"Open Mail"}}};
}

std::vector<WindowStep> WorldWindowSteps() {
    return {
        {"context_help", ContextHelp},
        {"call_page", CallPage},
        {"conference_chat", ConferenceChat},
        {"name_labels", NameLabels},
        {"damage_numbers", DamageNumbers},
        {"pointer_arrow", PointerArrow},
        {"radar_small", SmallRadar},
        {"radar_large", LargeRadar},
        {"course_map", CourseMap},
        {"bulletin_board", BulletinBoard},
        {"board_message", BoardMessage},
        {"shop", Shop},
        {"bill", Bill},
        {"secure_trade", SecureTrade},
        {"mahjong_board", MahjongBoard},
        {"mahjong_panel", MahjongPanel},
        {"dice", Dice},
        {"mahjong_confirmation", MahjongConfirmation},
        {"message_list", MessageList},
        {"compose", Compose},
        {"address_book", AddressBook},
        {"house_design", HouseDesign},
    };
}

std::vector<WindowStep> FrontRoadWindowSteps() {
    return {
        {"start_location_map", StartLocationMap},
        {"item_popup", SecondShardItemPopup},
    };
}

}  // namespace systemtest
