// The book window as the player meets it: opened by the server's header, its pages asked for and
// shown as the corners are clicked, written in by clicking a page and typing, and its changes
// sent back byte for byte when a page turns or the book closes.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/settings/settings.h"
#include "app/shell/main_loop.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gump/core/gump_system.h"
#include "net/handlers/book_board_packets.h"
#include "testkit/book_board_packet_writer.h"
#include "testkit/font_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/reference_image.h"
#include "testkit/sound_listener.h"
#include "testkit/sound_writer.h"
#include "testkit/unifont_writer.h"
#include "windows/character/books/book_gump.h"
#include "world/objects/item.h"
#include "world/objects/world_packets.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs a real book window inside the gump harness, with packets going in through the handlers and
// coming out through a recording sender. A header packet opens the book, clicks and keys act on it
// through the harness, and Take returns what was sent since the last call. A book shows spreads
// numbered by their left page: 0 is the title with page 1, then 2 with 3, 4 with 5. Deleting the
// window is how a test closes it, and that too can send packets. A click must be followed by
// enough ticked time to settle before its effect is checked.
constexpr uint32_t kBook = 0x40000601;
// Clicks are screen positions with the book's own x and y left out, so these constants count on
// the book opening at the screen's corner.
constexpr int32_t kWidth = 400;
// The corners: the turn-back one at the top left, the turn-forward one at the top right.
constexpr int32_t kBackX = 5, kForwardX = kWidth - 5, kCornerY = 5;
// One flat colour, so that text drawn on it can be found by comparing pixels.
constexpr uint16_t kPaper = 0x0421;

// The request for one page: id, length 13, the serial of kBook, a page count of 1, the page number
// high byte first, and 0xFFFF where a page with text carries its line count.
Bytes PageRequest(uint16_t page) {
    return {0x66,
            0x00,
            0x0D,
            0x40,
            0x00,
            0x06,
            0x01,
            0x00,
            0x01,
            static_cast<uint8_t>(page >> 8),
            static_cast<uint8_t>(page),
            0xFF,
            0xFF};
}

class BookWindow : public ::testing::Test {
protected:
    // The art and font files are written before OpenData opens the data directory. The ASCII fonts
    // are freed first and then loaded from memory, and the sender is in place before a header can
    // open a book.
    BookWindow() {
        ui.AddSolidGumpArt(kBookArt, kWidth, 230, kPaper);
        ui.AddSolidGumpArt(kBookArt + 1, 30, 30, 0x1111);
        ui.AddSolidGumpArt(kBookArt + 2, 30, 30, 0x2222);
        const auto font = testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont());
        for (int i = 0; i < 7; ++i) {
            ui.DataDir().Write(i == 0 ? "unifont.mul" : "unifont" + std::to_string(i) + ".mul",
                               font);
        }
        ui.OpenData();
        std::array<std::optional<testkit::FontGlyphs>, 25> fonts;
        for (int i = 0; i < 10; ++i) {
            fonts[i] = testkit::ReadableFont();
        }
        FreeAsciiFonts();
        LoadAsciiFontsFrom(testkit::WriteFonts(fonts));
        LoadUnicodeFonts();
        // The span only views the caller's bytes, so each packet is copied. The lambda holds this,
        // which is why the destructor must clear the sender.
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
        item = new CItem(kBook, 0x0FF0, 0);
    }
    ~BookWindow() override {
        // Books go first, while the item, the sender and the fonts are still there, since closing
        // one may send its changes. The loop ends only because a deleted gump leaves the top-level
        // list that Book searches.
        while (CBookGump* book = Book()) {
            delete book;
        }
        delete item;
        SetWorldPacketSender(nullptr);
        UnloadUnicodeFonts();
        FreeAsciiFonts();
    }

    // Returns the first book in the top-level list, or null when none is open; tests that close a
    // book rely on this to reach the next one.
    static CBookGump* Book() {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsBookGump()) {
                return static_cast<CBookGump*>(g);
            }
        }
        return nullptr;
    }
    // A single click settles once the double-click time has passed.
    void SingleClick(int32_t x, int32_t y) {
        ui.Click(x, y);
        ui.Tick(1000);
    }
    // The second click comes 50 ticks after the first, close enough to pair with it; the long tick
    // afterwards settles the result.
    void DoubleClick(int32_t x, int32_t y) {
        ui.Click(x, y);
        ui.Tick(50);
        ui.Click(x, y);
        ui.Tick(1000);
    }
    // Keys go to whatever has the focus, so a test clicks in the book first. The cast keeps a char
    // above 127 from turning into a negative key code.
    void Type(std::string_view text) {
        for (char c : text) {
            HandleGameKey(static_cast<uint8_t>(c));
        }
    }
    // Emptying the record as it is read makes each check cover only the packets sent since the
    // previous one.
    std::vector<Bytes> Take() { return std::exchange(sent, {}); }

    testkit::GumpHarness ui;
    CItem* item = nullptr;
    std::vector<Bytes> sent;
};

// With five pages the spreads are 0, 2 and 4. Nothing is kept once turned away, so going back to
// spread 2 asks for pages 2 and 3 again.
TEST_F(BookWindow, AReadOnlyBookAsksForThePagesInViewAsItTurns) {
    HandleBookHeaderPacket(testkit::BookHeaderPacket(kBook, 0, 0, 5, "Tales", "Ann"));
    ASSERT_NE(Book(), nullptr);
    EXPECT_EQ(Take(), (std::vector<Bytes>{PageRequest(1)})) << "the title page is never asked for";

    SingleClick(kForwardX, kCornerY);
    EXPECT_EQ(Book()->pageShown, 2);
    EXPECT_EQ(Take(), (std::vector<Bytes>{PageRequest(2), PageRequest(3)}));
    HandleBookPagesPacket(
        testkit::BookPagesPacket(kBook, {{2, {"left"}}, {3, {"right"}}, {4, {"x"}}}));
    ASSERT_NE(Book()->PageRecord(3), nullptr);
    EXPECT_EQ(Book()->PageRecord(3)->lines[0], u"right");
    EXPECT_EQ(Book()->PageRecord(4), nullptr) << "not on view";

    SingleClick(kForwardX, kCornerY);
    EXPECT_EQ(Take(), (std::vector<Bytes>{PageRequest(4), PageRequest(5)}));
    EXPECT_EQ(Book()->PageRecord(2), nullptr) << "the pages turned away are let go";
    SingleClick(kForwardX, kCornerY);
    EXPECT_EQ(Book()->pageShown, 4) << "no spread after the last page";
    EXPECT_TRUE(Take().empty());

    SingleClick(kBackX, kCornerY);
    EXPECT_EQ(Take(), (std::vector<Bytes>{PageRequest(2), PageRequest(3)}));
    // One request for page 1 shows that the pair of clicks acts as a single jump, not as two
    // turns.
    DoubleClick(kBackX, kCornerY);
    EXPECT_EQ(Book()->pageShown, 0);
    EXPECT_EQ(Take(), (std::vector<Bytes>{PageRequest(1)}));
}

// The last spread starts at the largest even number not above the page count: 4 for both five and
// four pages. With four pages the right side is past the end, so only page 4 is asked for. Pages 2
// and 3 are not requested on the way.
TEST_F(BookWindow, ADoubleClickOnTheForwardCornerJumpsToTheLastSpread) {
    struct Case {
        uint16_t pages;
        int32_t shown;
        std::vector<Bytes> requests;
    } cases[] = {{5, 4, {PageRequest(4), PageRequest(5)}}, {4, 4, {PageRequest(4)}}};
    for (const Case& c : cases) {
        HandleBookHeaderPacket(testkit::BookHeaderPacket(kBook, 0, 0, c.pages, "T", "A"));
        // Discards the request for page 1 made on opening, so that only the jump is compared.
        Take();
        DoubleClick(kForwardX, kCornerY);
        EXPECT_EQ(Book()->pageShown, c.shown) << c.pages;
        EXPECT_EQ(Take(), c.requests) << c.pages;
        delete Book();
    }
}

TEST_F(BookWindow, TypedPagesGoToTheServerOnceOnTurningAndTheHeaderOnlyWhenEdited) {
    HandleNewBookHeaderPacket(testkit::NewBookHeaderPacket(kBook, 1, 1, 4, "T", "A"));
    CBookGump* book = Book();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(Take().empty()) << "a whole book asks for nothing";

    // This point is on the right-hand page, which is page 1 while the title spread is shown.
    ui.Click(230, 40);
    ui.Tick(1000);
    EXPECT_EQ(GetKeyboardFocus(), book);
    Type("Hi");
    ASSERT_NE(book->PageRecord(1), nullptr);
    EXPECT_EQ(book->PageRecord(1)->lines[0], u"Hi");

    SingleClick(kForwardX, kCornerY);
    // Length 16: 13 bytes up to and including the line count of 1, then "Hi" and its closing zero.
    const Bytes page1{0x66, 0x00, 0x10, 0x40, 0x00, 0x06, 0x01, 0x00,
                      0x01, 0x00, 0x01, 0x00, 0x01, 'H',  'i',  0x00};
    EXPECT_EQ(Take(), (std::vector<Bytes>{page1})) << "the changed page, no header";
    SingleClick(kBackX, kCornerY);
    EXPECT_TRUE(Take().empty()) << "each change is sent once";

    // On the title spread this point falls in the title, so the key makes it "T!" and marks the
    // header, not a page, as edited.
    ui.Click(100, 70);
    ui.Tick(1000);
    HandleGameKey('!');
    delete book;
    const std::vector<Bytes> closing = Take();
    // One packet only: page 1 was already sent when the page turned, so closing must not send it
    // again.
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0][0], 0xD4) << "the header goes back in the form it came";
    const std::string body(closing[0].begin(), closing[0].end());
    EXPECT_NE(body.find("T!"), std::string::npos);
}

// The counterpart of the 0xD4 case: a book opened by 0x93 answers with 0x93, always 99 bytes,
// however short the title and author are.
TEST_F(BookWindow, AFixedHeaderBookSendsTheFixedHeaderBack) {
    HandleBookHeaderPacket(testkit::BookHeaderPacket(kBook, 1, 1, 2, "T", "A"));
    Take();
    ui.Click(100, 70);
    ui.Tick(1000);
    HandleGameKey('?');
    delete Book();
    const std::vector<Bytes> closing = Take();
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0][0], 0x93);
    EXPECT_EQ(closing[0].size(), 99u);
}

// The book has pages 1 to 3. One packet mixes page 1 with numbers outside that range, and the bad
// entry ahead of it must not stop page 1 from being stored.
TEST_F(BookWindow, ABookThePlayerMayNotWriteIgnoresTypingAndBadPagesAndDrawsItsText) {
    HandleBookHeaderPacket(testkit::BookHeaderPacket(kBook, 1, 0, 3, "T", "A"));
    CBookGump* book = Book();
    HandleBookPagesPacket(testkit::BookPagesPacket(
        kBook, {{0, {"cover"}}, {1, {"Hello"}}, {4, {"past"}}, {65535, {"far"}}}));
    EXPECT_EQ(book->PageRecord(0), nullptr);
    EXPECT_EQ(book->PageRecord(4), nullptr);
    ui.Click(230, 40);
    Type("zz");
    EXPECT_EQ(book->PageRecord(1)->lines[0], u"Hello") << "the player may not write in it";
    Take();

    ui.Frame();
    // Counts pixels that differ from one just outside the sampled area, at 223, 31, which is taken
    // as bare paper. More than 20 of them must differ for the text to count as drawn.
    int32_t ink = 0;
    for (int32_t y = 32; y < 60; ++y) {
        for (int32_t x = 224; x < 300; ++x) {
            ink += ui.ShownPixel(x, y) != ui.ShownPixel(223, 31);
        }
    }
    EXPECT_GT(ink, 20) << "the right page shows its line";
}

// A written spread: the left page's text with the caret after it, the right page's text.
TEST_F(BookWindow, AWrittenSpreadIsDrawnWithItsCaret) {
    HandleNewBookHeaderPacket(testkit::NewBookHeaderPacket(kBook, 1, 1, 4, "T", "A"));
    CBookGump* book = Book();
    ASSERT_NE(book, nullptr);
    SingleClick(kForwardX, kCornerY);
    ui.Click(230, 40);
    ui.Tick(1000);
    Type("Second page");
    ui.Click(100, 40);
    ui.Tick(1000);
    Type("A word that wraps onto the next line");
    ASSERT_EQ(GetKeyboardFocus(), book);
    ui.Frame();
    // Cuts the book's rectangle out of the whole display picture, whose width is needed to step
    // from row to row.
    const testkit::PixelRegion region{ui.display.picture.data(),
                                      ui.display.last.width,
                                      book->x,
                                      book->y,
                                      book->width,
                                      book->height,
                                      false};
    EXPECT_TRUE(testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                          "book_spread_caret"));
}

// The page sound as the player hears it: on opening, on each turn and on closing.
TEST_F(BookWindow, TheBookSoundPlaysOnOpeningTurningAndClosing) {
    constexpr int32_t kBookSound = 85;
    testkit::IndexedFileWriter sounds;
    testkit::AddSound(sounds, kBookSound, "page.wav", std::vector<int16_t>(2000, 3000));
    const testkit::IndexedFiles files = sounds.Build();
    ui.DataDir().Write("soundidx.mul", files.index);
    ui.DataDir().Write("sound.mul", files.data);
    // The fixture has already opened the data files, so they are closed and opened again to pick
    // up the sound files just written.
    CloseDataFiles();
    OpenDataFiles();
    testkit::SoundListener listener;
    EXPECT_FALSE(listener.Heard(kBookSound));
    HandleBookHeaderPacket(testkit::BookHeaderPacket(kBook, 0, 0, 5, "Tales", "Ann"));
    ASSERT_NE(Book(), nullptr);
    EXPECT_TRUE(listener.Heard(kBookSound)) << "opening";
    SingleClick(kForwardX, kCornerY);
    ASSERT_EQ(Book()->pageShown, 2);
    EXPECT_TRUE(listener.Heard(kBookSound)) << "turning forward";
    SingleClick(kBackX, kCornerY);
    ASSERT_EQ(Book()->pageShown, 0);
    EXPECT_TRUE(listener.Heard(kBookSound)) << "turning back";
    SingleClick(kBackX, kCornerY);
    EXPECT_FALSE(listener.Heard(kBookSound)) << "no turn before the first spread";
    delete Book();
    EXPECT_TRUE(listener.Heard(kBookSound)) << "closing";
}

}  // namespace
