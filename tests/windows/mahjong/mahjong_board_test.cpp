// The mahjong board window and its control panel, opened through the packet handler and driven
// through the mouse and key routing: what a viewer, a seated player and the operator may do;
// the seat found under a dropped score chip or a seat pick; the leave-table question; the own
// flag; the dice; and the board's picture for two seats, the panel and a dealer indicator.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/language/cliloc.h"
#include "app/shell/main_loop.h"
#include "chat/messenger/messenger_gump.h"
#include "gfx/text/unicode_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/text_button_gump.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_text.h"
#include "gump/core/gump_tree.h"
#include "net/handlers/property_buff_packets.h"
#include "testkit/byte_writer.h"
#include "testkit/cliloc_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/property_buff_packet_writer.h"
#include "testkit/reference_image.h"
#include "testkit/unifont_writer.h"
#include "windows/character/pickers/stack_gump.h"
#include "windows/world/dice_gump.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/mahjong/mahjong_board_area_gump.h"
#include "windows/world/mahjong/mahjong_piece_gumps.h"
#include "windows/world/mahjong/mahjong_score_gumps.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testkit::MahjongPacketBytes;
using testkit::MahjongPlayerBytes;
using testkit::MahjongTileBytes;

// The table's serial, which goes out big-endian as the bytes 0x40, 0, 1, 0 in the packets expected
// below.
constexpr uint32_t kTable = 0x40000100;
constexpr uint32_t kAnn = 0x0200;
constexpr uint32_t kBob = 0x0300;
constexpr uint32_t kEnter = 13;

// Opens a real board by the server's own messages and captures what the client sends back. A test
// seats the viewer with Seat, moves the board with PlaceBoard so that the parts it needs lie on
// the screen, then drives the mouse or keys and compares the captured bytes in sent.
class MahjongBoard : public ::testing::Test {
protected:
    // The art and font files are put in place before OpenData, and the packet sender is installed
    // before sub-command 25 opens the board, so whatever opening sends is captured too. The
    // server's records come last, because they need an open table.
    void SetUp() override {
        harness.AddSolidGumpArt(11264, 670, 670, 0x2108);
        harness.AddSolidGumpArt(11265, 120, 510, 0x294A);
        // A frame two pixels wide on all four sides: columns 0, 1, 38 and 39 and rows 0, 1, 18 and
        // 19.
        harness.AddGumpArt(11321, 40, 20, [](int32_t x, int32_t y) {
            return static_cast<uint16_t>(x < 2 || y < 2 || x > 37 || y > 17 ? 0x6318 : 0x0C63);
        });
        // The top band and the left bar differ in colour, so a picture turned by a quarter or a
        // half does not look like the upright one.
        harness.AddGumpArt(11340, 20, 30, [](int32_t x, int32_t y) {
            return static_cast<uint16_t>(y < 6 ? 0x7C00 : x < 4 ? 0x001F : 0x4210);
        });
        for (int32_t face = 1; face <= 3; ++face) {
            harness.AddSolidGumpArt(11340 + face, 20, 30, static_cast<uint16_t>(0x0400 * face));
        }
        // The left bar under the top band grows with the mark: 5, 10, 15 and 20 pixels. At mark 3
        // it fills the whole width and no 0x3C00 pixel is left.
        for (int32_t mark = 0; mark < 4; ++mark) {
            harness.AddGumpArt(11300 + mark, 20, 40, [mark](int32_t x, int32_t y) {
                return static_cast<uint16_t>(y < 8 ? 0x7FE0 : x < 5 * (mark + 1) ? 0x7C00 : 0x3C00);
            });
        }
        harness.AddSolidGumpArt(11320, 25, 25, 0x03E0);
        // Arts 11280 to 11285. The dark strip in the top four rows is 3 pixels wide for face 1 and
        // 18 for face 6, which tells the faces apart in a reference picture.
        for (int32_t face = 1; face <= 6; ++face) {
            harness.AddGumpArt(11279 + face, 20, 20, [face](int32_t x, int32_t y) {
                return static_cast<uint16_t>(x < 3 * face && y < 4 ? 0x0000 + 1 : 0x7FFF);
            });
        }
        harness.AddSolidGumpArt(11400, 16, 16, 0x4000);
        harness.AddSolidGumpArt(11410, 16, 16, 0x0010);
        harness.AddSolidGumpArt(9720, 16, 16, 0x4200);
        harness.AddSolidGumpArt(9723, 16, 16, 0x0210);
        for (uint32_t art = 11390; art <= 11392; ++art) {
            harness.AddSolidGumpArt(art, 82, 30, static_cast<uint16_t>(0x1084 * (art - 11389)));
        }
        harness.AddSolidGumpArt(2080, 336, 330, 0x0842);
        harness.AddSolidGumpArt(9780, 12, 16, 0x4210);
        harness.AddSolidGumpArt(kStackGumpArt, 160, 60, 0x2529);
        harness.AddSolidGumpArt(2141, 20, 16, 0x03FF);
        harness.AddSolidGumpArt(2142, 20, 16, 0x03FF);
        harness.AddSolidGumpArt(2117, 8, 8, 0x7FFF);
        const std::array<int32_t, 9> skin = MessengerSkinArts(0);
        for (int32_t art : skin) {
            harness.AddSolidGumpArt(static_cast<uint32_t>(art), 8, 8, 0x3DEF);
        }
        for (uint32_t art : {241u, 242u, 243u, 247u, 248u, 249u}) {
            harness.AddSolidGumpArt(art, 24, 12, 0x1000);
        }
        const auto unicode = testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont());
        // The same font is written under all seven names; the first has no number, so the files
        // are unifont.mul and unifont1.mul to unifont6.mul.
        for (int i = 0; i < 7; ++i) {
            harness.DataDir().Write(i == 0 ? "unifont.mul" : "unifont" + std::to_string(i) + ".mul",
                                    unicode);
        }
        harness.OpenData();
        // Every text of the table "T" and the id's last three digits.
        testkit::ClilocWriter texts;
        // All the ids share the same thousands, so the last three digits stay unique: 1062768
        // becomes "T768", which a test then finds as a tooltip.
        for (uint32_t id : {1062694u, 1062700u, 1062701u, 1062702u, 1062703u, 1062705u, 1062706u,
                            1062707u, 1062708u, 1062709u, 1062710u, 1062711u, 1062712u, 1062713u,
                            1062764u, 1062765u, 1062766u, 1062767u, 1062768u, 1062769u, 1062770u}) {
            texts.Add(id, "T" + std::to_string(id % 1000));
        }
        ClilocTable().LoadBytes(texts.Take());
        ResetGumpTexts();
        player = harness.MakePlayer();
        // The bytes are copied out, since a span does not own the data it points to. The lambda
        // holds this fixture, so TearDown has to take it out again before the fixture dies.
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
        Receive(25, {});
        testkit::ByteWriter w;
        // A count of four, then one record per tile: id, value, x, y, height, orientation and
        // flags. The four orientations 0 to 3 each occur once, and flag 0x10 turns the first three
        // face up.
        w.U16BE(4)
            .Bytes(MahjongTileBytes({1, 2, 200, 560, 0, 0, 0x10}))
            .Bytes(MahjongTileBytes({2, 1, 60, 300, 0, 1, 0x10}))
            .Bytes(MahjongTileBytes({3, 3, 300, 60, 0, 2, 0x10}))
            .Bytes(MahjongTileBytes({4, 0, 560, 300, 0, 3, 0}));
        Receive(4, w.Take());
        // The state's fields in order: options, the two dice, the dealer's mark, x, y and
        // direction, then the wall break's x and y. Later tests rely on the dice 3 and 5, the
        // dealer at (230, 230) and the wall break at (420, 420).
        Receive(5, testkit::MahjongStateBytes({0, 3, 5, 1, 230, 230, 1, 420, 420}));
        harness.Tick(2000);
        harness.Frame();
        // Emptied last, so that a test counts its own packets from zero.
        sent.clear();
    }
    void TearDown() override {
        CloseMahjongBoard();
        // The list's head is read afresh after each delete, because deleting one window can take
        // others with it, as the panel and the board do. A saved sibling pointer could dangle.
        for (CGump* g = GetTopLevelGumps(); g; g = GetTopLevelGumps()) {
            delete g;
        }
        // Removed after the windows are gone, so that anything they send on deletion still finds a
        // live fixture behind the sender.
        SetWorldPacketSender(nullptr);
        UnloadUnicodeFonts();
        // The text table outlives a test, so an empty one replaces the "T" texts.
        ClilocTable().LoadBytes(testkit::ClilocWriter().Take());
        ResetGumpTexts();
    }
    // The tooltip the window under a screen point gives there.
    static std::u16string TipAt(std::array<int32_t, 2> p) {
        // No window under the point gives "(none)", while a window without a tooltip gives an
        // empty string, so a test can tell a miss from a bare place.
        CGump* g = FindGumpAt(p[0], p[1], nullptr, false);
        return g ? std::u16string(g->GetToolTipString(p[0], p[1]).View()) : u"(none)";
    }
    // Wraps the fields in a whole 0xDA packet for kTable and hands it to the packet handler. Seats
    // and positions in the fields are the server's, before any turn to the viewer's side.
    static void Receive(uint16_t sub, const Bytes& fields) {
        HandleMahjongPacket(MahjongPacketBytes(kTable, sub, fields));
    }
    // The viewer at server seat `seat` with a role (0 not seated), Ann opposite as operator
    // when the viewer is not, Bob to the viewer's right.
    void Seat(uint8_t role, uint8_t seat = 1, uint32_t flags = 0) {
        testkit::ByteWriter w;
        // Sub-command 2 carries the whole player list, so a second call replaces the first
        // seating. With role 2 at seat 1, Ann becomes operator at (1 + 2) % 4 = 3 and Bob sits at
        // seat 2 without a name.
        w.U16BE(3)
            .Bytes(MahjongPlayerBytes({player->serial, role, seat, 500, flags, "Me", 0}))
            .Bytes(MahjongPlayerBytes(
                {kAnn, uint8_t(role == 1 ? 2 : 1), uint8_t((seat + 2) % 4), 720, 0, "Ann", 1}))
            .Bytes(MahjongPlayerBytes({kBob, 2, uint8_t((seat + 1) % 4), 40, 0, "", 0}));
        Receive(2, w.Take());
        harness.Frame();
        // Packets sent before this call are forgotten, so counts in a test start again after a
        // reseating.
        sent.clear();
    }
    // Dereferences without a check, so it may be called only while a board is open.
    static CMahjongBoardGump& Board() { return *GetMahjongBoard(); }
    // The board placed with its corner at (x, y) of the screen, the panel following.
    void PlaceBoard(int32_t bx, int32_t by) {
        Board().MoveTo(bx, by, false);
        harness.Frame();
    }
    // A point of the board on the screen.
    static std::array<int32_t, 2> At(int32_t bx, int32_t by) {
        // Worked out from the board's place at the moment of the call. A test that drags the board
        // keeps the point it took before the press.
        return {Board().x + bx, Board().y + by};
    }
    void ClickAt(std::array<int32_t, 2> p) { harness.Click(p[0], p[1]); }
    void ClickGump(const CGump* g) {
        // Clicks the middle of the window's screen rectangle, so the window has to be on the
        // screen and uncovered there. Tests place the board first for this reason.
        const Rect r = g->GetScreenRect();
        harness.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The sub-command stands in bytes 7 and 8, after the command byte, two length bytes and four
    // serial bytes. 0 means that nothing was sent.
    uint16_t LastSub() const {
        return sent.empty() ? 0 : uint16_t(sent.back()[7] << 8 | sent.back()[8]);
    }
    static CGump* TopLevel(const char* debugName) {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            // Finds the first top-level window with this debug name, leaving out the board itself.
            // Null is a normal answer, which tests use to show that a picker has closed or did not
            // open.
            if (std::string(g->GetDebugName()) == debugName && !g->IsMahjongBoardGump()) {
                return g;
            }
        }
        return nullptr;
    }
    ::testing::AssertionResult Matches(int32_t left, int32_t top, int32_t w, int32_t h,
                                       const std::string& name) {
        // Cuts the region out of the picture drawn last, so a frame has to be drawn after the last
        // change; PlaceBoard ends with one.
        const testkit::PixelRegion region{
            harness.display.picture.data(), harness.display.last.width, left, top, w, h, false};
        return testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                         name);
    }
    // Drags from the own score box (board (340, 505)) far enough to open the amount picker, and
    // lets go there.
    void DragFromOwnScoreBox() {
        // The start is taken once, before the press, because the same drag moves the board when
        // the viewer is not seated. The 6 pixels down are enough to count as a drag, and the tick
        // between move and release lets it take effect.
        const auto from = At(340, 505);
        harness.LeftDown(from[0], from[1]);
        harness.MoveMouse(from[0], from[1] + 6);
        harness.Tick(5);
        harness.LeftUp(from[0], from[1] + 6);
    }

    testkit::GumpHarness harness;
    CPlayerMobile* player = nullptr;
    // Packets sent since the last clear, oldest first, each a copy of its bytes.
    std::vector<Bytes> sent;
};

// Position 1 is the viewer's own place. A score shows there for a seated viewer, and at any place
// when option bit 0 is set; option 2 alone reveals nothing. A nonzero nameFlag puts the name in
// brackets.
TEST(MahjongBoardTexts, NamesAndScoresFollowTheSeatAndTheOptions) {
    CMahjongPlayer seated;
    seated.serial = 7;
    seated.score = 1234;
    seated.name = "Ann";
    CMahjongPlayer bracketed = seated;
    bracketed.nameFlag = 1;
    CMahjongPlayer nameless = seated;
    nameless.name.clear();
    CMahjongPlayer namelessBracketed = nameless;
    namelessBracketed.nameFlag = 3;
    // Serial 0 stands for an empty place even though the record still has a name: the name text is
    // "[---]", while the score text is still the number.
    CMahjongPlayer empty = seated;
    empty.serial = 0;
    struct Case {
        const CMahjongPlayer* player;
        int32_t position;
        bool viewerSeated;
        uint32_t options;
        std::u16string score, name;
    };
    const Case cases[] = {
        {nullptr, 1, true, 1, u"----", u"[---]"},
        {&seated, 1, true, 0, u"1234", u"Ann"},
        {&seated, 1, false, 0, u"----", u"Ann"},
        {&seated, 0, true, 0, u"----", u"Ann"},
        {&seated, 3, false, 1, u"1234", u"Ann"},
        {&bracketed, 2, true, 2, u"----", u"[Ann]"},
        {&nameless, 1, true, 0, u"1234", u"???"},
        {&namelessBracketed, 0, true, 1, u"1234", u"[???]"},
        {&empty, 1, true, 0, u"1234", u"[---]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MahjongScoreText(c.player, c.position, c.viewerSeated, c.options), c.score)
            << c.position << " " << c.options;
        EXPECT_EQ(MahjongNameText(c.player), c.name);
    }
}

TEST_F(MahjongBoard, OnlyTheOperatorSeesThePanelWhichFollowsTheBoard) {
    struct Case {
        uint8_t role;
        bool shown;
    };
    // All four roles are applied to the same board in turn. The last step goes from operator back
    // to player, so it checks that a shown panel is hidden again.
    for (const Case c : {Case{0, false}, Case{2, false}, Case{1, true}, Case{2, false}}) {
        Seat(c.role);
        ASSERT_NE(Board().panel, nullptr);
        EXPECT_EQ(Board().panel->visible, c.shown) << int{c.role};
    }
    // The loop ended with role 2, so the operator's role is given again before the drag.
    Seat(1);
    // Dragged by an empty place, the board takes the panel along.
    const auto from = At(100, 400);
    harness.LeftDown(from[0], from[1]);
    harness.MoveMouse(from[0] - 20, from[1] - 300);
    harness.Tick(5);
    harness.LeftUp(from[0] - 20, from[1] - 300);
    harness.Frame();
    // The board opened at (5, 32), so the drag leaves it at (-15, -268), and the panel stands 670
    // pixels, the board's width, to its right.
    EXPECT_EQ((std::array{Board().x, Board().y}), (std::array{5 - 20, 32 - 300}));
    EXPECT_EQ((std::array{Board().panel->x, Board().panel->y}),
              (std::array{Board().x + 670, Board().y}));
}

TEST_F(MahjongBoard, PanelCommandsAndSeatPicksForTheOperatorOnly) {
    Seat(1);
    // Puts the panel's left edge at 670 - 300 = 370, so that its buttons can be clicked.
    PlaceBoard(-300, -60);
    CMahjongBoardAreaGump& panel = *Board().panel;
    ASSERT_TRUE(panel.visible);
    const auto centre = [](const CGump* g) {
        const Rect r = g->GetScreenRect();
        return std::array{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    EXPECT_EQ(TipAt(centre(panel.buttons[0])), u"T768");
    EXPECT_EQ(TipAt(centre(panel.buttons[1])), u"T767");
    EXPECT_EQ(TipAt(centre(panel.buttons[2])), u"T765");
    EXPECT_EQ(TipAt(centre(panel.buttons[3])), u"T766");
    EXPECT_EQ(TipAt(centre(panel.showScores)), u"T764");
    EXPECT_EQ(TipAt(centre(panel.secondOption)), u"T708");
    ClickGump(panel.buttons[0]);
    ASSERT_EQ(sent.size(), 1u);
    // A command without fields is nine bytes: 0xDA, the length 9 in two bytes, the table's serial
    // and the sub-command in two bytes. The first button sends 12 and the second 13.
    EXPECT_EQ(sent.back(), (Bytes{0xDA, 0, 9, 0x40, 0, 1, 0, 0, 12}));
    ClickGump(panel.buttons[1]);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back(), (Bytes{0xDA, 0, 9, 0x40, 0, 1, 0, 0, 13}));

    // Each pick: the button, then a click on the board; the seat sent in the server's numbers
    // (the viewer sits at server seat 1, so view and server agree).
    struct Pick {
        int button;
        std::array<int32_t, 2> at;  // on the board
        int expectedSeat;           // -1 nothing
    };
    const Pick picks[] = {
        {2, {600, 300}, 2},   // the right seat's area
        {3, {500, 300}, 2},   // the right seat's inner strip
        {2, {400, 150}, 3},   // the top seat's inner strip
        {3, {330, 300}, -1},  // the centre
        {2, {400, 530}, -1},  // the own seat
    };
    sent.clear();
    // Button 2 sends sub-command 15 and button 3 sends 16, each with one seat byte, hence length
    // 10. The own seat and the centre are no valid choice: they send nothing but still end the
    // targeting.
    for (const Pick& p : picks) {
        ClickGump(panel.buttons[p.button]);
        ASSERT_TRUE(IsTargeting()) << p.button;
        ClickAt(At(p.at[0], p.at[1]));
        EXPECT_FALSE(IsTargeting()) << "every pick ends the targeting";
        if (p.expectedSeat < 0) {
            EXPECT_TRUE(sent.empty()) << p.at[0] << "," << p.at[1];
        } else {
            ASSERT_EQ(sent.size(), 1u) << p.at[0] << "," << p.at[1];
            EXPECT_EQ(sent.back(),
                      (Bytes{0xDA, 0, 10, 0x40, 0, 1, 0, 0, uint8_t(p.button == 2 ? 15 : 16),
                             uint8_t(p.expectedSeat)}));
        }
        sent.clear();
    }
    EXPECT_EQ((std::array{Board().x, Board().y}), (std::array{-300, -60}))
        << "the picks' clicks never dragged the board";

    // The option boxes send the options word.
    ClickGump(panel.showScores);
    ASSERT_EQ(sent.size(), 1u);
    // The options travel as four bytes, big-endian. The first box sets bit 0.
    EXPECT_EQ(sent.back(), (Bytes{0xDA, 0, 13, 0x40, 0, 1, 0, 0, 17, 0, 0, 0, 1}));
    ClickGump(panel.secondOption);
    // The second box sets bit 1 on top of the first, 1 + 2 = 3, although no server answer came in
    // between: the model keeps its own changed word.
    EXPECT_EQ(sent.back(), (Bytes{0xDA, 0, 13, 0x40, 0, 1, 0, 0, 17, 0, 0, 0, 3}));

    // No longer the operator: the panel hides and a pick begun earlier sends nothing.
    sent.clear();
    // The pick is begun while the viewer is still operator, and the role is lost before the click.
    // The click goes to (600, 300), which chose seat 2 above.
    ClickGump(panel.buttons[2]);
    ASSERT_TRUE(IsTargeting());
    Seat(2);
    EXPECT_FALSE(panel.visible);
    ClickAt(At(600, 300));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(IsTargeting());
}

TEST_F(MahjongBoard, AScoreGoesThroughThePickerAndItsChipToTheSeatItIsDroppedOn) {
    Seat(2);
    // A screen point is now the board point less (300, 190): the drop at (300, 110) lands on board
    // (600, 300), and the one at (500, 300) on (800, 490), past the board's 670 pixels.
    PlaceBoard(-300, -190);
    struct Drop {
        std::array<int32_t, 2> screen;
        int expectedSeat;
        bool typed;  // the amount typed and Enter, else the picker's button
    };
    const Drop drops[] = {
        {{300, 110}, 2, false},   // the right seat's area
        {{0, 110}, -1, true},     // the centre
        {{100, 410}, -1, false},  // the own seat
        {{500, 300}, -1, true},   // outside the board
        {{200, 110}, 2, true},    // the right seat's inner strip
    };
    for (const Drop& d : drops) {
        sent.clear();
        DragFromOwnScoreBox();
        // The cast is unchecked and rests on the debug name alone. The picker's maximum is the
        // viewer's score from Seat, and it stays 500 in later rounds, since a transfer does not
        // lower the score before the server says so.
        auto* picker = static_cast<CStackGump*>(TopLevel("stack gump"));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->maximum, 500);
        EXPECT_EQ(picker->amount, 500) << "the whole score at first";
        uint32_t amount = 500;
        if (d.typed) {
            // The typed digits replace the amount shown at first: 7 and 5 give 75, and nothing is
            // added to the 500.
            for (uint32_t key : {uint32_t{'7'}, uint32_t{'5'}, kEnter}) {
                HandleGameKey(key);
            }
            amount = 75;
        } else {
            harness.Frame();
            ClickGump(picker->button);
        }
        EXPECT_EQ(TopLevel("stack gump"), nullptr);
        CGump* chip = GetMahjongGame()->scoreChip;
        ASSERT_NE(chip, nullptr);
        harness.MoveMouse(d.screen[0], d.screen[1]);
        harness.Tick(5);
        // The chip's centre, not its corner, is held on the mouse, with halves rounded down.
        EXPECT_EQ((std::array{chip->x + chip->width / 2, chip->y + chip->height / 2}), d.screen)
            << "the chip follows the mouse";
        harness.Click(d.screen[0], d.screen[1]);
        EXPECT_EQ(GetMahjongGame()->scoreChip, nullptr) << "the chip goes after its drop";
        if (d.expectedSeat < 0) {
            EXPECT_TRUE(sent.empty()) << d.screen[0] << "," << d.screen[1];
        } else {
            ASSERT_EQ(sent.size(), 1u);
            // The fields are the seat and a four-byte amount: 500 is 0x01F4 and goes out as 0, 0,
            // 1, 0xF4, while 75 goes out as 0, 0, 0, 75.
            EXPECT_EQ(sent.back(),
                      (Bytes{0xDA, 0, 14, 0x40, 0, 1, 0, 0, 10, uint8_t(d.expectedSeat), 0, 0,
                             uint8_t(amount >> 8), uint8_t(amount)}));
        }
    }
    // A right click throws the chip away.
    sent.clear();
    DragFromOwnScoreBox();
    HandleGameKey(kEnter);
    ASSERT_NE(GetMahjongGame()->scoreChip, nullptr);
    // The point is over the right seat, where a left click made a transfer in the first round, so
    // it is the button that makes the difference.
    harness.RightDown(300, 110);
    harness.RightUp(300, 110);
    EXPECT_EQ(GetMahjongGame()->scoreChip, nullptr);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Board().x, -300) << "the transfers never dragged the board";
}

TEST_F(MahjongBoard, AViewerWhoIsNotSeatedCannotRollTransferOrFlag) {
    Seat(0);
    PlaceBoard(-300, -190);
    DragFromOwnScoreBox();
    EXPECT_EQ(TopLevel("stack gump"), nullptr);
    EXPECT_EQ(Board().y, -190 + 6) << "a viewer's press on the score box drags the board";
    // The drag has just moved the board, so it is placed anew, with the dice and the flag on the
    // screen.
    PlaceBoard(0, -190);
    // Two clicks make the double click that rolls the dice for a seated player; here the faces
    // stay 3 and 5, as SetUp's state gave them.
    ClickGump(Board().dice);
    ClickGump(Board().dice);
    ClickGump(Board().ownFlag);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Board().dice->values, (std::vector<int32_t>{3, 5})) << "the server's faces";
}

TEST_F(MahjongBoard, HeldDiceStayWhereTheyStandOnABoardPartlyOffTheScreen) {
    // The board's lower part is off the bottom edge only in its own pixels: the dice at board
    // (515, 530) stand on the screen at y 340, and a press held over several ticks leaves them.
    Seat(2, 1, 0);
    PlaceBoard(0, -190);
    const Rect before = Board().dice->GetScreenRect();
    const int32_t cx = (before.left + before.right) / 2, cy = (before.top + before.bottom) / 2;
    harness.LeftDown(cx, cy);
    // The button is held while ticks pass. Board y 530 is screen y 530 - 190 = 340, and the dice's
    // own place on the board must not change during the hold.
    harness.Tick(3);
    harness.LeftUp(cx, cy);
    harness.Frame();
    EXPECT_EQ(Board().dice->x, 515);
    EXPECT_EQ(Board().dice->y, 530);
    // The held press was the first click of a double click, so this single click completes it and
    // one roll goes out.
    harness.Click(cx, cy);
    ASSERT_EQ(sent.size(), 1u) << "the second click of the double click found the dice";
    EXPECT_EQ(LastSub(), 11);
}

TEST_F(MahjongBoard, TheDiceAndTheOwnFlagOfASeatedPlayer) {
    Seat(2, 1, 0);
    PlaceBoard(0, -190);
    EXPECT_EQ(Board().ownFlag->checked, 0) << "the own flag as the server has it";
    ClickGump(Board().dice);
    ClickGump(Board().dice);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back(), (Bytes{0xDA, 0, 9, 0x40, 0, 1, 0, 0, 11}));
    // The new faces come from the server's state record, not from the roll request.
    Receive(5, testkit::MahjongStateBytes({0, 6, 2, 1, 230, 230, 1, 420, 420}));
    EXPECT_EQ(Board().dice->values, (std::vector<int32_t>{6, 2}));

    ClickGump(Board().ownFlag);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back(), (Bytes{0xDA, 0, 13, 0x40, 0, 1, 0, 0, 22, 0, 0, 0, 1}));
    // The last argument is the flag in the viewer's own record, which checks the box. Seat also
    // empties sent, so the packet compared below is that of the second click.
    Seat(2, 1, 1);
    EXPECT_EQ(Board().ownFlag->checked, 1);
    ClickGump(Board().ownFlag);
    EXPECT_EQ(sent.back(), (Bytes{0xDA, 0, 13, 0x40, 0, 1, 0, 0, 22, 0, 0, 0, 0}));
}

TEST_F(MahjongBoard, TooltipsOfTheScoreBoxDiceFlagAndIndicators) {
    Seat(2);
    PlaceBoard(-100, -190);
    struct Tip {
        std::array<int32_t, 2> board;
        std::u16string text;
    };
    // The points at x 236 and 234 lie on either side of the own score box's left edge. The wall
    // break and the dealer are hit 10 pixels inside the places that SetUp's state gave them.
    const Tip tips[] = {
        {{340, 505}, u"T709"},  // the own score box
        {{236, 500}, u"T709"},  // its first column
        {{234, 500}, u""},      // just left of it
        {{520, 535}, u"T769"},  // the dice
        {{430, 430}, u"T770"},  // the wall break
        {{500, 650}, u"T707"},  // the own flag
        {{240, 235}, u"T710"},  // the dealer, mark 1
        {{100, 400}, u""},      // the bare board
    };
    for (const Tip& t : tips) {
        EXPECT_EQ(TipAt(At(t.board[0], t.board[1])), t.text) << t.board[0] << "," << t.board[1];
    }
}

TEST_F(MahjongBoard, ARightClickAsksFirstAndOnlyOkLeavesTheTable) {
    Seat(2);
    PlaceBoard(0, -190);
    harness.RightDown(300, 300);
    harness.RightUp(300, 300);
    auto* box = static_cast<CMessengerGump*>(Board().confirmation);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent, &Board());
    EXPECT_EQ((std::array{box->x, box->y, box->width, box->height}),
              (std::array{215, 260, 240, 140}));
    harness.Frame();
    ClickGump(box->buttons[kMessengerCancel]);
    EXPECT_EQ(Board().confirmation, nullptr) << "the box forgets itself on the board";
    EXPECT_TRUE(sent.empty());

    // A right click on the journal view is the board's too.
    const Rect view = Board().journalView->GetScreenRect();
    harness.RightDown(view.left + 100, view.top + 100);
    harness.RightUp(view.left + 100, view.top + 100);
    // Fetched again, because Cancel ended the first box and the old pointer no longer counts.
    box = static_cast<CMessengerGump*>(Board().confirmation);
    ASSERT_NE(box, nullptr);
    harness.Frame();
    ClickGump(box->buttons[kMessengerOk]);
    EXPECT_EQ(GetMahjongBoard(), nullptr);
    EXPECT_EQ(GetTopLevelGumps(), nullptr) << "the panel went with the board";
    ASSERT_EQ(sent.size(), 1u);
    // Leaving is sub-command 6 without fields, sent once although two windows close.
    EXPECT_EQ(sent.back(), (Bytes{0xDA, 0, 9, 0x40, 0, 1, 0, 0, 6}));
}

TEST_F(MahjongBoard, ClosingFromTheServerSendsNothingAndDeletingThePanelLeaves) {
    Seat(1);
    Receive(26, {});
    EXPECT_EQ(GetMahjongBoard(), nullptr);
    EXPECT_EQ(GetTopLevelGumps(), nullptr);
    EXPECT_TRUE(sent.empty());
    // Opens a second board for the other way of closing. Nothing has been sent so far, so the
    // single packet counted below also shows that opening sends none.
    Receive(25, {});
    ASSERT_NE(GetMahjongBoard(), nullptr);
    // Board and panel live and die together: deleting the panel takes the board with it, and this
    // counts as leaving the table, unlike the server's close.
    delete Board().panel;
    EXPECT_EQ(GetMahjongBoard(), nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(LastSub(), 6);
}

TEST_F(MahjongBoard, TheBoardForSeatsZeroAndTwoWithItsStripsTurned) {
    // Seats 0 and 2 turn the board by a quarter in opposite directions. The dealer's direction
    // equals the viewer's server seat, so in both pictures it points to the bottom, and the scores
    // of all are shown for seat 0 only.
    for (uint8_t seat : {uint8_t{0}, uint8_t{2}}) {
        Seat(2, seat);
        Receive(5, testkit::MahjongStateBytes(
                       {seat == 0 ? 1u : 0u, 4, 1, 2, 230, 230, seat, 420, 420}));
        harness.Tick(2000);
        // The 670-pixel board does not fit in the picture; this place shows its columns 15 to 654
        // and rows 95 to 574.
        PlaceBoard(-15, -95);
        EXPECT_TRUE(Matches(0, 0, 640, 480, "mahjong_board_seat" + std::to_string(seat)));
    }
}

TEST_F(MahjongBoard, TheControlPanelAndADealerIndicator) {
    Seat(1);
    Receive(5, testkit::MahjongStateBytes({1, 4, 1, 2, 620, 100, 1, 420, 420}));
    // The panel begins at 670 - 600 = 70 and the dealer at 620 - 600 = 20, so both fall inside the
    // 200 columns compared.
    PlaceBoard(-600, -30);
    EXPECT_TRUE(Matches(0, 0, 200, 480, "mahjong_control_panel"));
    const CGump& dealer = *Board().dealerWindow;
    const Rect r = dealer.GetScreenRect();
    EXPECT_TRUE(Matches(r.left, r.top, dealer.width, dealer.height, "mahjong_dealer_indicator"));
}

}  // namespace
