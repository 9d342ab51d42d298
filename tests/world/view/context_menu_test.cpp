/*
 * Drives the context menu from request to choice: a request packet goes out, a hand-built reply
 * comes in, and the window built from it is clicked or hovered. The fixture supplies small frame
 * pictures, a font, three texts, the login flag and a mobile with serial 0x55. Its Open helper
 * sets the pointer position, then requests, then feeds the reply, in that order. The tests then
 * read the window's geometry, rows and pixels, and the outgoing 0xBF packets collected in sent.
 */
#include "world/view/context_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/language/cliloc.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "net/login/login_flow.h"
#include "testkit/cliloc_writer.h"
#include "testkit/unifont_writer.h"
#include "testkit/world_fixture.h"
#include "view_fixture.h"
#include "world/objects/mobile.h"

namespace view_test {
namespace {

using testkit::WorldFixture;

// Each row is picture number, width, height and colour. The fifth of the nine 4 by 4 pieces has a
// colour of its own.
const SolidArt kFrame[] = {
    {2620, 4, 4, 0x1111}, {2621, 4, 4, 0x1111},   {2622, 4, 4, 0x1111},   {2623, 4, 4, 0x1111},
    {2624, 4, 4, 0x2222}, {2625, 4, 4, 0x1111},   {2626, 4, 4, 0x1111},   {2627, 4, 4, 0x1111},
    {2628, 4, 4, 0x1111}, {5602, 20, 10, 0x3333}, {5606, 20, 10, 0x3334},
};

// One row of the reply. The offset picks the text: offset 1 comes out as text 3000001, so it
// counts from 3000000.
struct Entry {
    uint16_t tag, offset, flags;
    // The caller must supply exactly as many values as the flags call for, since nothing here
    // checks them against each other.
    std::vector<uint16_t> optional;  // in wire order
};

// The reply's payload after the sub-command.
Bytes Reply(uint32_t serial, const std::vector<Entry>& entries) {
    // The serial goes high byte first, and the count takes a single byte, so a list must stay
    // within 255 entries.
    Bytes b{0,
            1,
            static_cast<uint8_t>(serial >> 24),
            static_cast<uint8_t>(serial >> 16),
            static_cast<uint8_t>(serial >> 8),
            static_cast<uint8_t>(serial),
            static_cast<uint8_t>(entries.size())};
    // Appends a value high byte first: 0x0222 becomes 0x02, 0x22.
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v >> 8));
        b.push_back(static_cast<uint8_t>(v));
    };
    for (const Entry& e : entries) {
        u16(e.tag);
        u16(e.offset);
        u16(e.flags);
        for (uint16_t v : e.optional) {
            u16(v);
        }
    }
    return b;
}

class ContextMenuTest : public ViewTest {
protected:
    // The font file has to be written before the fonts are loaded, and a font selected before text
    // is measured.
    ContextMenuTest() {
        OpenArts(kFrame);
        world.dir.Write("unifont.mul", testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont()));
        LoadUnicodeFonts();
        SelectFont(0);
        ClilocTable().LoadBytes(testkit::ClilocWriter()
                                    .Add(3000001, "Open")
                                    .Add(3000002, "Buy things")
                                    .Add(3000003, "Hide")
                                    .Take());
        SetLoginFlags(0x08);
        world.Mobile(0x55, 400, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    }
    // The login flags and fonts are global, so they are put back for the tests that follow.
    ~ContextMenuTest() override {
        SetLoginFlags(0);
        UnloadUnicodeFonts();
    }
    // The click comes first because the menu opens at the pointer; the request names 0x55 so that
    // the reply matches it.
    void Open(int32_t x, int32_t y, const std::vector<Entry>& entries) {
        ui.LeftDown(x, y);
        ui.LeftUp(x, y);
        RequestContextMenu(0x55);
        HandleContextMenuPacket(Reply(0x55, entries));
    }
};

TEST_F(ContextMenuTest, TheRequestNeedsTheServersFlag) {
    SetLoginFlags(0);
    RequestContextMenu(0x55);
    EXPECT_TRUE(SentWithId(0xBF).empty());
    SetLoginFlags(0x08);
    RequestContextMenu(0x55);
    // Exactly one packet, although two requests were made. Its nine bytes are the id, the length
    // 9, the sub-command 0x13 and the serial.
    EXPECT_EQ(SentWithId(0xBF), (std::vector<Bytes>{{0xBF, 0, 9, 0, 0x13, 0, 0, 0, 0x55}}));
}

// The first entry's flags add up to 0x64 and bring three values: extra2, extra1, then colour. All
// values differ, so a swap would show, and the third entry is read correctly only if the earlier
// ones consumed exactly their own values.
TEST_F(ContextMenuTest, OptionalFieldsAreReadInTheirOrder) {
    Open(10, 10,
         {{1, 1, 0x04 | 0x40 | 0x20, {0x0222, 0x0111, 0x7C00}},
          {2, 2, 0x80, {0x0333}},
          {3, 3, 0x01, {}}});
    const auto entries = GetContextMenuEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].textId, 3000001u);
    EXPECT_EQ(entries[0].extra2, 0x0222);
    EXPECT_EQ(entries[0].extra1, 0x0111);
    EXPECT_EQ(entries[0].colour, 0x7C00);
    EXPECT_EQ(entries[1].extra2, 0x0333);
    EXPECT_EQ(entries[2].tag, 3);
    EXPECT_EQ(entries[2].flags, 0x01);
    ASSERT_TRUE(IsContextMenuOpen());
    EXPECT_EQ(GetContextMenu()->rowTags, (std::vector<uint16_t>{1, 2, 3}));
}

TEST_F(ContextMenuTest, ARepliesForAnotherSerialOrAnUnknownObjectAreDropped) {
    ui.LeftDown(10, 10);
    ui.LeftUp(10, 10);
    RequestContextMenu(0x55);
    // Serial 0x56 was neither requested nor given an object, so either ground is enough to drop
    // this reply.
    HandleContextMenuPacket(Reply(0x56, {{1, 1, 0, {}}}));
    EXPECT_FALSE(IsContextMenuOpen());
    HandleContextMenuPacket(Bytes{0, 1, 0, 0});  // cut short
    EXPECT_FALSE(IsContextMenuOpen());
}

// The view is 640 by 480. Two rows of 18 plus 12 above and below make a height of 60, so a menu
// asked for at y 470 moves up to 480 - 60 - 10 = 410, leaving a gap of 10 to the edge.
TEST_F(ContextMenuTest, TheWindowIsLaidOutFromItsTextsAndKeptOffTheEdges) {
    Open(630, 470, {{1, 1, 0, {}}, {2, 2, 0, {}}});
    CContextMenuGump* menu = GetContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lineHeight, 18);
    EXPECT_EQ(menu->textWidth, UnicodeFont::TextWidth(u"Buy things")) << "the widest text";
    EXPECT_EQ(menu->width, menu->textWidth + 24);
    EXPECT_EQ(menu->height, 2 * 18 + 24);
    EXPECT_EQ(menu->x, 640 - menu->width - 10);
    EXPECT_EQ(menu->y, 480 - 60 - 10);
    const GumpFrame& image = menu->normalImage;
    EXPECT_EQ(image.PixelAt(1, 1), 0) << "odd x and odd y are see-through";
    EXPECT_EQ(image.PixelAt(3, 5), 0);
    EXPECT_NE(image.PixelAt(0, 1), 0);
    EXPECT_NE(image.PixelAt(2, 2), 0);
    // The same pixel is filled in the highlight picture, which lets the highlight be told from the
    // dither.
    EXPECT_EQ(menu->highlightImage.PixelAt(1, 1), 0xB18C);

    // With enough room the menu stays exactly at the pointer.
    Open(100, 50, {{1, 1, 0, {}}});
    EXPECT_EQ(GetContextMenu()->x, 100);
    EXPECT_EQ(GetContextMenu()->y, 50);
}

// Rows start 12 pixels in and are 18 high. Thus y 15 is row 0, y 33 is row 1 because (33 - 12) /
// 18 is 1, and y 48 is already below two rows. The packet ends with the row's tag, not its index.
TEST_F(ContextMenuTest, ChoosingSendsTheRowsTagEvenForADisabledEntry) {
    struct Case {
        int32_t x, y;
        std::vector<Bytes> sent;
    };
    const Case cases[] = {
        {20, 15, {{0xBF, 0, 11, 0, 0x15, 0, 0, 0, 0x55, 0, 7}}},
        {20, 33, {{0xBF, 0, 11, 0, 0x15, 0, 0, 0, 0x55, 0, 9}}},  // disabled
        {5, 15, {}},                                              // left margin
        {12 + 62, 15, {}},                                        // past the widest text
        {20, 12 + 36, {}},                                        // below the rows
    };
    for (const Case& c : cases) {
        Open(10, 10, {{7, 1, 0, {}}, {9, 2, 0x01, {}}});
        // Open has itself sent a 0xBF request, which must not count as the answer to the click.
        sent.clear();
        GetContextMenu()->OnLButtonUp(c.x, c.y);
        EXPECT_EQ(SentWithId(0xBF), c.sent) << c.x << "," << c.y;
        EXPECT_FALSE(IsContextMenuOpen()) << "every click closes it";
    }
}

// Flag 0x02 marks both entries, so the first window has a button in place of rows. Pressing it
// brings up mode 2 with both tags, and the window is fetched afresh afterwards instead of using
// the earlier pointers.
TEST_F(ContextMenuTest, OnlySecondaryEntriesShowTheMoreButtonWhichOpensThemAll) {
    Open(10, 10, {{1, 1, 0x02, {}}, {2, 3, 0x02, {}}});
    CContextMenuGump* menu = GetContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->mode, 1);
    EXPECT_TRUE(menu->rowTags.empty());
    ASSERT_NE(menu->firstChild, nullptr);
    EXPECT_EQ(menu->height, 24 + menu->firstChild->height + 12);
    CGump* more = menu->firstChild;
    more->OnLButtonDown(1, 1);
    more->OnLButtonUp(1, 1);
    ASSERT_NE(GetContextMenu(), nullptr);
    EXPECT_EQ(GetContextMenu()->mode, 2);
    EXPECT_EQ(GetContextMenu()->rowTags, (std::vector<uint16_t>{1, 2}));
}

TEST_F(ContextMenuTest, TheRowUnderThePointerIsHighlighted) {
    Open(10, 10, {{7, 1, 0, {}}, {9, 2, 0, {}}});
    CContextMenuGump* menu = GetContextMenu();
    // Row 1 covers y 30 to 47, so y 33 falls in it.
    menu->OnMouseMove(20, 33);
    EXPECT_EQ(menu->highlightedRow, 1);
    // Both coordinates are odd, which is see-through in the normal picture, so this colour can
    // come only from the highlight. The pixel at y 15 makes the same check in row 0.
    EXPECT_EQ(menu->frames[0].PixelAt(13, 31), 0xB18C);
    EXPECT_NE(menu->frames[0].PixelAt(13, 15), 0xB18C);
    menu->OnMouseLeave();
    // -1 stands for no row.
    EXPECT_EQ(menu->highlightedRow, -1);
    EXPECT_NE(menu->frames[0].PixelAt(13, 31), 0xB18C);
}

}  // namespace
}  // namespace view_test
