// Book headers and pages, and bulletin boards, against the book and board windows: windows
// opened once, pages stored only where they exist, text limits, and packets cut short.
#include "net/handlers/book_board_packets.h"

#include <gtest/gtest.h>

#include "chat/boards/bulletin_board_gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/book_board_packet_writer.h"
#include "tests/net/handlers/handler_fixture.h"
#include "windows/character/books/book_gump.h"
#include "world/objects/item.h"

namespace {

using handlertest::Bytes;

// SetUp places an item for each of these serials. The tests use 0x40000998 and 0x40000999 for
// objects that do not exist, so keep those two free.
constexpr uint32_t kBook = 0x40000601;
constexpr uint32_t kBoard = 0x40000602;
constexpr uint32_t kMessage = 0x40000603;
constexpr uint32_t kParent = 0x40000604;
constexpr uint32_t kSecond = 0x40000605;

// Drops bytes from the end and writes the new size into the big-endian length field, so that the
// packet agrees with its own header and the reader runs out inside the fields. A 300-byte packet
// cut by 1 gets 299, which is 0x01 and 0x2B. The packet is taken by value, so the caller's copy
// stays whole; at least three bytes must remain.
Bytes CutShort(Bytes packet, size_t bytes) {
    packet.resize(packet.size() - bytes);
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<uint8_t>(packet.size());
    return packet;
}

class BookBoardPackets : public handlertest::HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        InitGumpSystem();
        world.Item(kBook, testkit::kTileApple, 1001, 1001);
        world.Item(kBoard, testkit::kTileBox, 1002, 1002);
        world.Item(kMessage, testkit::kTileApple, 1003, 1003);
        world.Item(kParent, testkit::kTileApple, 1003, 1004);
        world.Item(kSecond, testkit::kTileApple, 1003, 1005);
    }
    // The gump system goes down before the base fixture, the reverse of SetUp. The pending board
    // request is global and would otherwise reach the next test.
    void TearDown() override {
        ShutdownGumpSystem();
        GetPendingBoardRequest() = {};
        HandlerTest::TearDown();
    }

    // Collects the top-level gumps for which the given predicate holds, in list order. The cast is
    // unchecked, so the predicate has to be the one that belongs to Window.
    template <typename Window>
    std::vector<Window*> Windows(bool (CGump::*kind)() const) const {
        std::vector<Window*> out;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if ((g->*kind)()) {
                out.push_back(static_cast<Window*>(g));
            }
        }
        return out;
    }
    // Returns null both for no book and for several, so a non-null result also proves that no
    // second window was opened.
    CBookGump* OnlyBook() {
        const auto books = Windows<CBookGump>(&CGump::IsBookGump);
        return books.size() == 1 ? books[0] : nullptr;
    }
};

TEST_F(BookBoardPackets, HeadersOpenOneBookAndUpdateItInPlace) {
    FindPacketHandler(0x93)(testkit::BookHeaderPacket(kBook, 1, 0, 6, "Tales", "Ann"));
    CBookGump* book = OnlyBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->artId, kBookArt);
    EXPECT_EQ(book->headerKind, 1);
    EXPECT_EQ(book->title, u"Tales");
    EXPECT_EQ(book->PageCount(), 6);
    EXPECT_EQ(book->wholeBook, 1);

    // The second header differs in title, author, flags and page count, but only the texts may
    // change: the 70 letters are cut to 59 and the UTF-8 bytes C3 A9 become one unit. The author
    // literal is split because a following "a" would be read as another digit of the hex escape.
    FindPacketHandler(0xD4)(testkit::NewBookHeaderPacket(kBook, 0, 1, 9, std::string(70, 'T'),
                                                         "B\xC3\xA9"
                                                         "a"));
    ASSERT_EQ(OnlyBook(), book) << "no second window";
    EXPECT_EQ(book->title, std::u16string(59, u'T'));
    EXPECT_EQ(book->author, u"B\u00E9a");
    EXPECT_EQ(book->PageCount(), 6) << "page count and flags stay";
    EXPECT_EQ(book->wholeBook, 1);
}

TEST_F(BookBoardPackets, HeadersCutShortOrForNoBookOpenNothing) {
    // This header has no length field to correct, so removing its last byte is enough; the newer
    // header needs CutShort.
    Bytes fixedShort = testkit::BookHeaderPacket(kBook, 1, 0, 6, "Tales", "Ann");
    fixedShort.pop_back();
    for (const Bytes& packet :
         {fixedShort, CutShort(testkit::NewBookHeaderPacket(kBook, 0, 0, 1, "t", "a"), 1),
          testkit::BookHeaderPacket(0x40000999, 1, 0, 6, "x", "y")}) {
        // Each packet goes to both handlers, so neither may open a book from a short packet, from
        // the other header's format or for an unknown serial.
        HandleBookHeaderPacket(packet);
        HandleNewBookHeaderPacket(packet);
        EXPECT_EQ(OnlyBook(), nullptr);
    }
}

TEST_F(BookBoardPackets, PagesOfAWholeBookGoToTheirOwnStoredPage) {
    // Pages that arrive before a header have no window to go to, and they do not open one.
    HandleBookPagesPacket(testkit::BookPagesPacket(kBook, {{1, {"lost"}}}));
    EXPECT_EQ(OnlyBook(), nullptr);

    HandleBookHeaderPacket(testkit::BookHeaderPacket(kBook, 1, 1, 4, "T", "A"));
    CBookGump* book = OnlyBook();
    ASSERT_NE(book, nullptr);
    // Page 3 is first filled with nine lines, so that the later five-line version can show that
    // line index 7 is emptied and does not keep "old".
    FindPacketHandler(0x66)(
        testkit::BookPagesPacket(kBook, {{3, std::vector<std::string>(9, "old")}}));
    std::vector<std::string> many(25, "line");
    many[0] = std::string(90, 'w');
    // Pages 0 and 9 do not exist in a book of 4 pages. They stand between valid ones, so the
    // handler has to read past their lines to find pages 3 and 4. Page 4 brings 25 lines, more
    // than it can hold, and its first line of 90 letters is cut to 79.
    FindPacketHandler(0x66)(
        testkit::BookPagesPacket(kBook, {{0, {"nowhere"}},
                                         {3, {"one", "two", "three", "four", "five"}},
                                         {9, {"past the book"}},
                                         {4, many}}));
    const BookPage* third = book->PageRecord(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->lineCount, 5);
    EXPECT_EQ(third->lines[4], u"five");
    EXPECT_EQ(third->lines[7], u"") << "lines after the count are emptied";
    const BookPage* fourth = book->PageRecord(4);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->lineCount, book->LinesPerPage()) << "the lines a page holds";
    EXPECT_EQ(fourth->lines[0], std::u16string(79, u'w'));
    EXPECT_EQ(book->PageRecord(1), nullptr) << "a page never sent has no record";
    EXPECT_EQ(book->PageRecord(9), nullptr);
}

TEST_F(BookBoardPackets, PagesInViewGoByThePageShown) {
    // With the first flag 0 the book is not a whole one, and only the two pages on view are
    // stored: the page shown and the one after it. Two turns lead to page 4, so 4 and 5 are kept
    // while 3 and 6 are dropped.
    HandleBookHeaderPacket(testkit::BookHeaderPacket(kBook, 0, 0, 10, "T", "A"));
    CBookGump* book = OnlyBook();
    ASSERT_NE(book, nullptr);
    book->NextPage();
    book->NextPage();
    ASSERT_EQ(book->pageShown, 4);
    HandleBookPagesPacket(testkit::BookPagesPacket(
        kBook, {{3, {"before"}}, {4, {"left"}}, {5, {"right"}}, {6, {"after"}}}));
    ASSERT_NE(book->PageRecord(4), nullptr);
    ASSERT_NE(book->PageRecord(5), nullptr);
    EXPECT_EQ(book->PageRecord(4)->lines[0], u"left");
    EXPECT_EQ(book->PageRecord(5)->lines[0], u"right");
    EXPECT_EQ(book->PageRecord(3), nullptr) << "pages out of view are not kept";
    EXPECT_EQ(book->PageRecord(6), nullptr);

    // The cut falls inside the second line, so "new" is still complete. That it is not stored
    // shows the packet is checked to its end before a page changes.
    HandleBookPagesPacket(CutShort(testkit::BookPagesPacket(kBook, {{4, {"new", "lines"}}}), 3));
    EXPECT_EQ(book->PageRecord(4)->lines[0], u"left") << "a packet cut short changes nothing";
}

TEST_F(BookBoardPackets, ABoardOpensOnceAndCollectsSummaryLines) {
    FindPacketHandler(0x71)(testkit::BoardOpenPacket(kBoard, "Town board"));
    auto boards = Windows<CBulletinBoardGump>(&CGump::IsBulletinBoardGump);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0]->name, u"Town board");
    // The linked book gives the board something to come in front of when it is opened again.
    auto* other = new CBookGump(0, 0, kBookArt, nullptr, u"", u"", 1, 0, 0, 1);
    other->Link(nullptr);
    HandleBulletinBoardPacket(testkit::BoardOpenPacket(kBoard, "Again"));
    EXPECT_EQ(Windows<CBulletinBoardGump>(&CGump::IsBulletinBoardGump).size(), 1u);
    EXPECT_EQ(GetTopLevelGumps(), boards[0]) << "the open board comes to the front";

    // Of the three summaries two become lines. The first has a known parent, and its poster of 40
    // letters is cut to 29. The second names a parent that does not exist and gets parent 0. The
    // third is for a message that does not exist and adds nothing.
    HandleBulletinBoardPacket(
        testkit::BoardSummaryPacket(kBoard, kMessage, kParent, std::string(40, 'p'), "Hello", ""));
    HandleBulletinBoardPacket(
        testkit::BoardSummaryPacket(kBoard, kSecond, 0x40000998, "q", "s", "t"));
    HandleBulletinBoardPacket(testkit::BoardSummaryPacket(kBoard, 0x40000998, 0, "q", "s", "t"));
    const std::vector<CBBLineGump*>& lines = boards[0]->lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->owner, FindObjectBySerial(kMessage));
    EXPECT_EQ(lines[0]->parentSerial, kParent);
    EXPECT_EQ(lines[0]->poster, std::u16string(29, u'p'));
    EXPECT_EQ(lines[0]->subject, u"Hello");
    EXPECT_EQ(lines[1]->parentSerial, 0u) << "an unknown parent is no parent";
}

TEST_F(BookBoardPackets, AMessageBodyShowsItsFirstEightyLines) {
    // The body packet uses up this request: its 77 becomes the message's replyTo and the pending
    // flag is cleared.
    GetPendingBoardRequest() = {true, 77, kBoard, 0};
    std::vector<std::string> lines(100, "text");
    // An empty first line must keep its place, so that "text" begins at index 1. Of the 100 lines
    // the first 80 are kept.
    lines[0] = "";
    HandleBulletinBoardPacket(
        testkit::BoardBodyPacket(kBoard, kMessage, "Ann", "Subject", "noon", lines));
    const auto messages = Windows<CBBMsgGump>(&CGump::IsBBMsgGump);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->replyTo, 77u);
    EXPECT_FALSE(GetPendingBoardRequest().pending);
    EXPECT_EQ(messages[0]->poster, u"Ann");
    ASSERT_EQ(messages[0]->body.size(), 80u);
    EXPECT_EQ(messages[0]->body[0], u"");
    EXPECT_EQ(messages[0]->body[1], u"text");
}

TEST_F(BookBoardPackets, BoardPacketsCutShortOrForUnknownObjectsDoNothing) {
    const Bytes body = testkit::BoardBodyPacket(kBoard, kMessage, "Ann", "S", "T", {"a", "b"});
    for (const Bytes& packet :
         {CutShort(body, 1), testkit::BoardBodyPacket(kBoard, 0x40000998, "a", "b", "c", {}),
          CutShort(testkit::BoardOpenPacket(kBoard, "x"), 1),
          testkit::BoardOpenPacket(0x40000998, "x")}) {
        HandleBulletinBoardPacket(packet);
        // An empty gump list rules out windows of every kind, not just boards and messages.
        EXPECT_EQ(GetTopLevelGumps(), nullptr);
    }
}

}  // namespace
