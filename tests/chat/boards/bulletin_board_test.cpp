// Bulletin boards through the board packets, the mouse and the keys: threaded lines with their
// markers, the one outstanding message request, the message editor's wrap and line cap, the bytes
// of a request and of a post, and the pictures of a board and of a message.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/data/data_files.h"
#include "app/settings/game_state.h"
#include "app/shell/main_loop.h"
#include "chat/boards/bulletin_board_gump.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_dispatch.h"
#include "platform/input_state.h"
#include "testkit/book_board_packet_writer.h"
#include "testkit/gump_art_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/reference_image.h"
#include "testkit/unifont_writer.h"
#include "testkit/world_fixture.h"
#include "testkit/world_packet_writer.h"
#include "world/objects/item.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kBoard = 0x40000700;
// kReply belongs to kPostA. kOrphan names kNoLine as its post, and kNoLine exists as an item in
// the board but never gets a summary, so it has no line.
constexpr uint32_t kPostA = 0x40000701, kPostB = 0x40000702, kReply = 0x40000703;
constexpr uint32_t kOrphan = 0x40000704, kNoLine = 0x40000705;

// Runs the real board windows over made-up art and fonts, with a fresh connection whose send queue
// the tests read as bytes. Packets go in through Dispatch, clicks through the harness, and time
// moves only when a test advances the clock.
class BulletinBoards : public ::testing::Test {
protected:
    BulletinBoards() {
        testkit::IndexedFileWriter gumps;
        auto add = [&](uint32_t id, int w, int h) {
            gumps.Add(id,
                      testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                          w, h,
                          [id](int x, int y) {
                              // The lighter top and left edges and a fill derived from the id let
                              // one piece of art be told from another in the pictures.
                              const bool edge = x == 0 || y == 0;
                              return static_cast<uint16_t>(edge ? 0x6318 : 0x2108 + id * 37);
                          })),
                      static_cast<int32_t>(testkit::GumpArtExtra(w, h)));
        };
        // The tests' fixed click offsets and the reference pictures count on these sizes.
        add(2170, 400, 360);
        add(5411, 12, 16);
        add(5401, 16, 16);
        add(55, 14, 14);
        add(56, 14, 14);
        add(2088, 14, 16);
        for (uint32_t id : {2080u, 2081u, 2082u, 2083u}) {
            add(id, 280, 60);
        }
        for (uint32_t id : {2084u, 2085u, 2094u, 2095u}) {
            add(id, 14, 12);
        }
        add(2091, 200, 3);
        add(2101, 4, 1);
        add(2179, 80, 16);
        add(2180, 50, 20);
        add(2182, 50, 20);
        // This also writes plain versions of the font and gump files, so it has to come before the
        // test's own, and all of them before OpenDataFiles.
        testkit::WriteRequiredDataFiles(world.dir);
        const auto unicode = testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont());
        for (int i = 0; i < 7; ++i) {
            world.dir.Write(i == 0 ? "unifont.mul" : "unifont" + std::to_string(i) + ".mul",
                            unicode);
        }
        const auto files = gumps.Build();
        world.dir.Write("gumpidx.mul", files.index);
        world.dir.Write("gumpart.mul", files.data);
        OpenDataFiles();
        LoadUnicodeFonts();
        SetCurrentConnection(NewGameConnection());
        savedName_ = g_CharacterName;
        savedDoubleClick_ = platform::GetDoubleClickTime();
        platform::SetDoubleClickTime(500);
        g_CharacterName = "Wren";
        world.Item(kBoard, testkit::kTileBox, 1001, 1001);
        for (uint32_t m : {kPostA, kPostB, kReply, kOrphan, kNoLine}) {
            world.Contained(m, testkit::kTileApple, kBoard);
        }
    }
    ~BulletinBoards() override {
        // Deleting a window unlinks it from the top-level list, which is what ends this loop. The
        // windows go first, while the connection, fonts and data files they may use still exist.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        GetPendingBoardRequest() = {};
        g_CharacterName = savedName_;
        platform::SetDoubleClickTime(savedDoubleClick_);
        ShutdownConnections();
        UnloadUnicodeFonts();
        CloseDataFiles();
    }

    void Dispatch(const Bytes& packet) { GetCurrentConnection()->DispatchPacket(packet); }
    Bytes Sent() const {
        const auto queue = GetCurrentConnection()->SendQueue();
        return Bytes(queue.begin(), queue.end());
    }
    // Replaces the connection to empty its queue. The pending board request is separate state and
    // survives, which the timeout test relies on.
    void ResetSent() {
        ShutdownConnections();
        SetCurrentConnection(NewGameConnection());
    }
    // Gives the window only if exactly one of its kind is open; none and two both yield null. The
    // cast is valid because the predicate has just confirmed the type.
    template <typename Window>
    static Window* Only(bool (CGump::*kind)() const) {
        Window* found = nullptr;
        int count = 0;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if ((g->*kind)()) {
                found = static_cast<Window*>(g);
                ++count;
            }
        }
        return count == 1 ? found : nullptr;
    }
    static CBulletinBoardGump* Board() {
        return Only<CBulletinBoardGump>(&CGump::IsBulletinBoardGump);
    }
    static CBBMsgGump* Message() { return Only<CBBMsgGump>(&CGump::IsBBMsgGump); }
    // Needs exactly one open board, as Board() is used without a null check.
    CBBLineGump* Line(uint32_t message) { return Board()->LineOf(message); }
    // Opens the board with two posts, a reply to the first and a reply whose post has no line.
    CBulletinBoardGump* OpenThreads() {
        // The reply arrives after kPostB, so the board has to insert it between two existing lines
        // instead of appending it.
        Dispatch(testkit::BoardOpenPacket(kBoard, "Town board"));
        Dispatch(testkit::BoardSummaryPacket(kBoard, kPostA, 0, "Ann", "Wolves", "dawn"));
        Dispatch(testkit::BoardSummaryPacket(kBoard, kPostB, 0, "Bo", "Fair", "noon"));
        Dispatch(testkit::BoardSummaryPacket(kBoard, kReply, kPostA, "Cy", "RE: Wolves", "dusk"));
        Dispatch(testkit::BoardSummaryPacket(kBoard, kOrphan, kNoLine, "Di", "lost", "late"));
        return Board();
    }
    void ClickAt(const CGump* g, int32_t dx, int32_t dy) {
        const Rect r = g->GetScreenRect();
        ui.Click(r.left + dx, r.top + dy);
    }
    // The clicks are 50 ms apart, inside the 500 ms double-click time, and land at x 60, clear of
    // the marker. The second at the end keeps the next click from pairing with these.
    void DoubleClick(const CGump* g) {
        ClickAt(g, 60, 5);
        world.clock.Advance(50);
        ClickAt(g, 60, 5);
        world.clock.Advance(1000);
    }
    void Type(std::u16string_view text) {
        for (char16_t unit : text) {
            HandleGameKey(unit);
        }
    }
    // A click at this spot on the board opens the editor. The result is null if another message
    // window is already open, since Message() wants a single one.
    CBBMsgGump* Compose() {
        ClickAt(Board(), 40, 200);
        return Message();
    }
    bool Matches(const CGump* g, const char* name) {
        // The region is the window's rectangle cut from the last drawn screen, so a frame must be
        // drawn first and anything lying over the window becomes part of the picture.
        const testkit::PixelRegion region{ui.display.picture.data(),
                                          ui.display.last.width,
                                          g->x,
                                          g->y,
                                          g->width,
                                          g->height,
                                          false};
        return testkit::MatchesReference(region, QM_CHAT_REFERENCE_DIR, QM_CHAT_OUTPUT_DIR, name);
    }

    testkit::GumpHarness ui;
    // Its clock is the one the windows read.
    testkit::WorldFixture world;

private:
    std::string savedName_;
    uint32_t savedDoubleClick_ = 0;
};

TEST_F(BulletinBoards, RepliesThreadUnderTheirPostsAndOpenByTheMarker) {
    CBulletinBoardGump* board = OpenThreads();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->lines.size(), 4u);
    EXPECT_EQ(board->lines[0]->ownerSerial, kPostA);
    EXPECT_EQ(board->lines[1]->ownerSerial, kReply) << "a reply follows its post";
    EXPECT_EQ(board->lines[2]->ownerSerial, kPostB);
    EXPECT_EQ(board->lines[3]->ownerSerial, kOrphan) << "an orphan goes to the end";
    // Expansion is -1 for a line without replies, 0 for closed and 1 for open. Only the marker of
    // a line with replies toggles it.
    EXPECT_EQ(Line(kPostA)->expansion, 0) << "the first reply gives a closed marker";
    EXPECT_EQ(Line(kPostB)->expansion, -1);
    EXPECT_FALSE(Line(kReply)->visible);
    EXPECT_FALSE(Line(kOrphan)->visible);
    EXPECT_EQ(Line(kPostB)->y, Line(kPostA)->y + kBoardLineHeight);

    // A marker click is held back until no second click can follow: at 100 ms nothing has changed,
    // at 600 ms the 500 ms limit has passed and UpdateGumps applies it.
    ClickAt(Line(kPostA), 4, 4);
    world.Advance(100);
    UpdateGumps();
    EXPECT_EQ(Line(kPostA)->expansion, 0) << "a second click may still come";
    world.Advance(500);
    UpdateGumps();
    EXPECT_EQ(Line(kPostA)->expansion, 1) << "the double-click time over, the click counts";
    EXPECT_TRUE(Line(kReply)->visible);
    EXPECT_EQ(Line(kReply)->x, Line(kPostA)->x + 20) << "one level of indent";
    EXPECT_EQ(Line(kReply)->y, Line(kPostA)->y + kBoardLineHeight);
    EXPECT_EQ(Line(kPostB)->y, Line(kPostA)->y + 2 * kBoardLineHeight);
    EXPECT_FALSE(Line(kOrphan)->visible) << "its post has no line to open it";

    ClickAt(Line(kPostB), 60, 4);
    world.Advance(1000);
    UpdateGumps();
    EXPECT_EQ(Line(kPostA)->expansion, 1) << "a click off the marker toggles nothing";

    // A double click on the marker asks for the message and toggles nothing; a press held past
    // the double-click time counts as a click when it is let go.
    ClickAt(Line(kPostA), 4, 4);
    world.Advance(50);
    ClickAt(Line(kPostA), 4, 4);
    world.Advance(1000);
    UpdateGumps();
    EXPECT_EQ(Line(kPostA)->expansion, 1);
    GetPendingBoardRequest() = {};
    const Rect marker = Line(kPostA)->GetScreenRect();
    ui.LeftDown(marker.left + 4, marker.top + 4);
    world.Advance(1000);
    UpdateGumps();
    EXPECT_EQ(Line(kPostA)->expansion, 1) << "still held";
    // Here the toggle comes with the release itself, without another UpdateGumps, because the
    // waiting time ran out during the press.
    ui.LeftUp(marker.left + 4, marker.top + 4);
    EXPECT_EQ(Line(kPostA)->expansion, 0) << "let go after the double-click time";
    ClickAt(Line(kPostA), 4, 4);
    world.Advance(1000);
    UpdateGumps();
    EXPECT_EQ(Line(kPostA)->expansion, 1);

    Dispatch(testkit::DeleteObjectPacket(kReply));
    EXPECT_EQ(Line(kPostA)->expansion, -1) << "the only reply gone, the marker goes";
    EXPECT_EQ(Line(kPostB)->y, Line(kPostA)->y + kBoardLineHeight);
    EXPECT_EQ(board->lines.size(), 3u);
}

TEST_F(BulletinBoards, ADoubleClickSendsOneRequestUntilAnswerCloseOrTimeout) {
    OpenThreads();
    DoubleClick(Line(kPostA));
    // Command 0x71, the length 0x000C for 12 bytes, subcommand 3, then the board's and the
    // message's serials, high byte first.
    const Bytes request{0x71, 0x00, 0x0C, 0x03, 0x40, 0x00, 0x07, 0x00, 0x40, 0x00, 0x07, 0x01};
    EXPECT_EQ(Sent(), request);
    DoubleClick(Line(kPostB));
    EXPECT_EQ(Sent(), request) << "the second waits for the first answer";

    Dispatch(testkit::BoardBodyPacket(kBoard, kPostA, "Ann", "Wolves", "dawn", {"Beware"}));
    ASSERT_NE(Message(), nullptr);
    EXPECT_EQ(Message()->body, std::vector<std::u16string>{u"Beware"});
    ui.RightDown(Message()->x + 5, Message()->y + 5);
    ui.RightUp(Message()->x + 5, Message()->y + 5);
    ASSERT_EQ(Message(), nullptr) << "a right click closes the message";
    ResetSent();
    DoubleClick(Line(kPostB));
    EXPECT_EQ(Sent().size(), 12u) << "the answer frees the next request";

    ResetSent();
    // The request for kPostB from just before is still unanswered, so this one sends nothing. Once
    // the timeout has passed, the same double click goes through.
    DoubleClick(Line(kPostA));
    EXPECT_TRUE(Sent().empty());
    world.clock.Advance(kBoardRequestTimeoutMs);
    DoubleClick(Line(kPostA));
    EXPECT_EQ(Sent().size(), 12u) << "an answer lost for 10 s blocks no more";

    ResetSent();
    const Rect r = Board()->GetScreenRect();
    ui.RightDown(r.left + 5, r.top + 5);
    ui.RightUp(r.left + 5, r.top + 5);
    EXPECT_FALSE(GetPendingBoardRequest().pending) << "closing the board drops its request";
}

TEST_F(BulletinBoards, ClosingTheBoardDeletesItsMessages) {
    CBulletinBoardGump* board = OpenThreads();
    ASSERT_NE(board, nullptr);
    const Rect r = board->GetScreenRect();
    ui.RightDown(r.left + 5, r.top + 5);
    ui.RightUp(r.left + 5, r.top + 5);
    EXPECT_EQ(Board(), nullptr);
    // kNoLine is included to show that the board's whole contents go, not only the messages that
    // had a line. The board item itself stays in the world.
    for (uint32_t m : {kPostA, kPostB, kReply, kOrphan, kNoLine}) {
        EXPECT_EQ(FindObjectBySerial(m), nullptr) << std::hex << m;
    }
    EXPECT_NE(FindObjectBySerial(kBoard), nullptr);
}

TEST_F(BulletinBoards, AnEmptySubjectPostsAsOneZeroByte) {
    OpenThreads();
    CBBMsgGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    EXPECT_TRUE(compose->composing);
    EXPECT_EQ(compose->poster, u"Wren");
    EXPECT_EQ(compose->time, u"-/-");
    // This click puts the typing into the body, which leaves the subject empty.
    ClickAt(compose, 40, 125);
    Type(u"Hi");
    HandleGameKey(13);
    Type(u"yo");
    ResetSent();
    // The button sits 37 from the left and 36 above the bottom edge, and the 5s aim inside it. It
    // posts in the editor; in a message being read, the same spot starts a reply.
    ClickAt(compose, 37 + 5, compose->height - 12 - 24 + 5);
    // The length 0x0016 is 22 bytes. After subcommand 5, the board and a reply-to of 0 come one
    // zero for the subject and the line count 2. Each line is its length with the closing zero
    // counted, 3 for "Hi", then the text and that zero.
    const Bytes post{0x71, 0x00, 0x16, 0x05, 0x40, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0x00, 0x02, 0x03, 'H',  'i',  0x00, 0x03, 'y',  'o',  0x00};
    EXPECT_EQ(Sent(), Bytes(post.begin(), post.end()));
    EXPECT_EQ(Message(), nullptr) << "posting closes the window";
}

TEST_F(BulletinBoards, AReplyAnswersThePostWithRE) {
    OpenThreads();
    // The request is set by hand in place of a double click, so that the body packet finds one to
    // answer. It carries kPostA, the post that the reply hangs under.
    GetPendingBoardRequest() = {true, kPostA, kBoard, 0};
    Dispatch(testkit::BoardBodyPacket(kBoard, kReply, "Cy", "Wolves", "dusk", {"Seen"}));
    CBBMsgGump* read = Message();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->replyTo, kPostA);
    ClickAt(read, 37 + 5, read->height - 12 - 24 + 5);
    CBBMsgGump* reply = nullptr;
    // Message() would give null with both the read message and the reply open, so the search goes
    // by the composing flag.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsBBMsgGump() && static_cast<CBBMsgGump*>(g)->composing) {
            reply = static_cast<CBBMsgGump*>(g);
        }
    }
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->subject, u"RE: Wolves");
    EXPECT_EQ(reply->replyTo, kPostA) << "a reply to a reply answers the post";
    EXPECT_EQ(reply->owner, FindObjectBySerial(kBoard));
}

TEST_F(BulletinBoards, TypingWrapsTheLastWordAndStopsAtEightyLines) {
    OpenThreads();
    CBBMsgGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    ClickAt(compose, 40, 125);
    Type(u"word ");
    // Typing goes on until the wrap itself starts a second line, so the test needs no knowledge of
    // how many words fit into 215 pixels.
    while (compose->body.size() == 1) {
        Type(u"ab ");
    }
    ASSERT_EQ(compose->body.size(), 2u);
    EXPECT_LE(UnicodeFont::TextWidth(compose->body[0]), 215);
    EXPECT_NE(compose->body[0].back(), u' ') << "the space at the break is swallowed";

    // Fills the body to its cap with a last line already partly used, so further typing has no new
    // line to wrap into and must be refused.
    compose->body.assign(kBoardBodyLines, u"x");
    compose->body.back() = std::u16string(20, u'm');
    HandleGameKey(0xE022);
    HandleGameKey(0xE023);
    const auto before = compose->body;
    Type(std::u16string(30, u'm'));
    EXPECT_EQ(compose->body.size(), kBoardBodyLines);
    EXPECT_LE(UnicodeFont::TextWidth(compose->body.back()), 215) << "the overflow is undone";
    HandleGameKey(13);
    EXPECT_EQ(compose->body.size(), kBoardBodyLines) << "no line past the cap";
}

TEST_F(BulletinBoards, TheMessageWindowGrowsByItsHandle) {
    OpenThreads();
    CBBMsgGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    const Rect r = compose->GetScreenRect();
    // The handle opens the outline; the pointer's place in the window is its new size.
    ui.Click(r.left + 139 + 4, r.top + compose->height - 12 - 3 + 4);
    // The pointer ends 360 below the window's top, which becomes the height, while its move to the
    // right has no effect on the width.
    ui.MoveMouse(r.left + 139 + 30, r.top + 360);
    ui.Tick();
    ui.LeftUp(r.left + 139 + 30, r.top + 360);
    EXPECT_EQ(compose->height, 360);
    EXPECT_EQ(compose->width, r.right - r.left) << "only the height changes";
    ResetSent();
    ClickAt(compose, 37 + 5, compose->height - 12 - 24 + 5);
    // The post of two short lines took 22 bytes, eight of them for the lines. The remaining 14
    // mean an empty post went out from the button's new place.
    EXPECT_EQ(Sent().size(), 14u) << "the post button followed the bottom";
}

TEST_F(BulletinBoards, PicturesOfABoardAndAMessage) {
    OpenThreads();
    ClickAt(Line(kPostA), 4, 4);
    // The marker click must outlast the double-click time before the reply's line shows in the
    // picture.
    world.Advance(1000);
    UpdateGumps();
    Board()->MoveTo(200, 20, false);
    ui.Frame();
    EXPECT_TRUE(Matches(Board(), "board_threads"));
    // The board is put out of the way so that it does not mix into the message's picture. The
    // request set next carries 0 instead of a post, so this message is not a reply.
    Board()->Minimize();
    GetPendingBoardRequest() = {true, 0, kBoard, 0};
    Dispatch(testkit::BoardBodyPacket(kBoard, kPostA, "Ann", "Wolves", "dawn",
                                      {"Wolves at the gate", "", "Bring torches"}));
    ASSERT_NE(Message(), nullptr);
    ui.Frame();
    EXPECT_TRUE(Matches(Message(), "board_message"));
}

}  // namespace
