// The item information popup of servers without property lists, made by the general information
// packet's sub-command 0x10: the title and body composed from the message, the journal lines, the
// lifetime, one popup per item, placement over a world item and over the pressed point of an
// open container window, and the popup's pixels in a drawn frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/cliloc.h"
#include "app/settings/settings.h"
#include "gfx/draw/hues.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/cliloc_writer.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/hues_writer.h"
#include "testkit/reference_image.h"
#include "testkit/scoped_value.h"
#include "testkit/unifont_writer.h"
#include "testkit/world_fixture.h"
#include "testkit/world_packet_writer.h"
#include "view_fixture.h"
#include "windows/character/items/item_info_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/objects/item.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace view_test {
namespace {

using testkit::WorldFixture;

constexpr uint32_t kApple = 0x40000010;
constexpr uint32_t kPear = 0x40000011;
constexpr uint32_t kBox = 0x40000020;
constexpr uint32_t kRing = 0x40000021;
constexpr uint32_t kSword = 1020000;
// First of eleven consecutive text numbers; kAttribute + i reads "A" followed by i.
constexpr uint32_t kAttribute = 1060000;
// Differs from the body's colours, so the drawn frame test can tell title pixels from body pixels.
constexpr uint16_t kTitleColour = 0x2A4A;

// The picture used for the box's window when a test opens it.
const SolidArt kArts[] = {{60, 160, 120, 0x1111}};

// Feeds whole packets through the registered handlers and inspects the popups that result. An
// apple and a pear are ready in the world with known screen boxes; tests that need a container add
// their own.
class ItemInfoPopup : public ViewTest {
protected:
    ItemInfoPopup() {
        OpenArts(kArts);
        const auto font = testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont());
        // The same font is stored under four names, so text has the same size whichever of these
        // fonts is selected.
        for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul", "unifont3.mul"}) {
            world.dir.Write(name, font);
        }
        LoadUnicodeFonts();
        SelectFont(0);
        std::vector<testkit::HueRecord> records(kItemInfoHue);
        // Hue numbers start at 1, so hue N is record N - 1; the list is just long enough to hold
        // this one last.
        records[kItemInfoHue - 1].colours.fill(kTitleColour);
        LoadHuesFrom(testkit::WriteHues(records));
        testkit::ClilocWriter clilocs;
        clilocs.Add(kSword, "Sword").Add(1037009, "By").Add(1038000, "Unknown");
        // Eleven names, one more than a popup shows, so that the cut after ten can be seen.
        for (uint32_t i = 0; i < 11; ++i) {
            clilocs.Add(kAttribute + i, "A" + std::to_string(i));
        }
        ClilocTable().LoadBytes(clilocs.Take());
        // Descriptions also write to the journal, so it must exist before the first one is fed.
        Journal::Init();
        apple = Placed(kApple, 300, 200);
        Placed(kPear, 100, 100);
    }
    // The windows are closed while the journal and the fonts still exist.
    ~ItemInfoPopup() override {
        CloseAllWindows();
        Journal::Shutdown();
        UnloadUnicodeFonts();
    }

    // Gives the item a 40 by 40 box by hand, without drawing a frame. The scroll is added because
    // the item's edges include it, so left and top can be given as positions on the view.
    CItem* Placed(uint32_t serial, int32_t left, int32_t top) {
        CItem* item = world.Item(serial, testkit::kTileApple, WorldFixture::kCentreX + 1,
                                 WorldFixture::kCentreY);
        item->left = left + GetScrollX();
        item->right = left + 40 + GetScrollX();
        item->top = top + GetScrollY();
        item->bottom = top + 40 + GetScrollY();
        return item;
    }
    // The packet's first byte selects the handler, as for a packet from the network. A failed
    // assertion here leaves only this helper, and the calling test carries on.
    static void Feed(const std::vector<uint8_t>& packet) {
        PacketHandler handler = FindPacketHandler(packet.at(0));
        ASSERT_NE(handler, nullptr);
        handler(packet);
    }
    // The title is fixed to the sword text. With the defaults the message has no pairs, no owner
    // and no withheld list, which gives an empty body.
    static void Describe(uint32_t serial, std::vector<std::pair<uint32_t, uint16_t>> pairs = {},
                         std::optional<std::string> owner = {}, bool withheld = false) {
        Feed(testkit::ItemInfoPacket(
            {serial, kSword, std::move(pairs), std::move(owner), withheld, false}));
    }
    // Walks the item's chain of overhead texts, where popups and ordinary speech are mixed; null
    // means the item has no popup. The cast relies on the type check just before it.
    static CItemInfoGump* PopupOf(const CItem* item) {
        for (CBarkGump* t = item->overheadText; t; t = t->chainNext) {
            if (t->IsItemInfoGump()) {
                return static_cast<CItemInfoGump*>(t);
            }
        }
        return nullptr;
    }
    // Counts among the top-level windows rather than per item, so a popup left behind by a
    // replaced description would be noticed.
    static int32_t CountPopups() {
        int32_t n = 0;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            n += g->IsItemInfoGump() ? 1 : 0;
        }
        return n;
    }
    struct Line {
        std::u16string text;
        uint16_t hue;
        bool operator==(const Line&) const = default;
    };
    // Copies the journal from oldest to newest, so the expected lists are written in the order the
    // lines were added.
    static std::vector<Line> Journaled() {
        std::vector<Line> out;
        for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next) {
            out.push_back({e->wideText, e->hue});
        }
        return out;
    }

    CItem* apple = nullptr;
};

// Values start at 1 while names start at 0, giving "A0: 1", so a name and its value cannot be
// confused.
std::vector<std::pair<uint32_t, uint16_t>> Pairs(uint32_t n) {
    std::vector<std::pair<uint32_t, uint16_t>> out;
    for (uint32_t i = 0; i < n; ++i) {
        out.emplace_back(kAttribute + i, static_cast<uint16_t>(i + 1));
    }
    return out;
}

// The owner comes first as "By", the name and a space, then the list in square brackets with
// slashes between pairs. That is why an owner without a list leaves a space at the end. The value
// 0xFFFF prints the name alone, while 65534, one below it, is still a number.
TEST_F(ItemInfoPopup, TheBodyIsComposedFromTheMessage) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, uint16_t>> pairs;
        std::optional<std::string> owner;
        bool withheld;
        std::u16string body;
    };
    const std::vector<Case> cases = {
        {"owner text first, two pairs", Pairs(2), "Ann", false, u"By Ann [A0: 1/A1: 2]"},
        {"eleven pairs show ten",
         Pairs(11),
         {},
         false,
         u"[A0: 1/A1: 2/A2: 3/A3: 4/A4: 5/A5: 6/A6: 7/A7: 8/A8: 9/A9: 10]"},
        {"0xFFFF is no value",
         {{kAttribute, 0xFFFF}, {kAttribute + 1, 3}},
         {},
         false,
         u"[A0/A1: 3]"},
        {"65534 prints unsigned", {{kAttribute, 65534}}, {}, false, u"[A0: 65534]"},
        {"a withheld list after the owner", {}, "Ann", true, u"By Ann [Unknown]"},
        {"a withheld list alone", {}, {}, true, u"[Unknown]"},
        {"the owner alone", {}, "Ann", false, u"By Ann "},
        {"nothing", {}, {}, false, u""},
        {"a missing localized text is empty", {{999, 7}}, {}, false, u"[: 7]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Describe(kApple, c.pairs, c.owner, c.withheld);
        CItemInfoGump* popup = PopupOf(apple);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetTitle(), u"Sword");
        EXPECT_EQ(popup->GetBody(), c.body);
        int32_t bodyWidth = 0, bodyHeight = 0, third = 0;
        // Measuring uses the selected font, so the speech font is chosen before the expected size
        // is worked out.
        SelectFont(g_BarkFontNumber);
        UnicodeFont::MeasureText(c.body, bodyWidth, bodyHeight, third);
        // The wider of the two texts decides the width, with 4 pixels added; a short body
        // therefore still leaves room for the title.
        EXPECT_EQ(popup->width, std::max(UnicodeFont::TextWidth(u"Sword"), bodyWidth) + 4);
        EXPECT_EQ(popup->height, 36 + bodyHeight);
    }
    EXPECT_EQ(CountPopups(), 1) << "each description replaced the one before";
}

// Two limits apply to 3000 letters: the stored owner text is cut to its maximum length, and the
// popup's width stops at the view's 640.
TEST_F(ItemInfoPopup, ALongOwnerTextIsCutAndThePopupIsNoWiderThanTheView) {
    Describe(kApple, Pairs(1), std::string(3000, 'x'));
    CItemInfoGump* popup = PopupOf(apple);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ownerText.size(), kMaxItemInfoOwnerText);
    EXPECT_EQ(popup->width, 640);
    // Draws the popup at its full width; the test only needs this to complete.
    ui.Frame();
}

// The title and the body become two separate entries, title first, and the body is recorded with
// its brackets as shown in the popup.
TEST_F(ItemInfoPopup, BothLinesGoIntoTheJournalInHue1153) {
    Describe(kApple, Pairs(1), "Ann");
    const std::vector<Line> expected = {{u"Sword", 1153}, {u"By Ann [A0: 1]", 1153}};
    EXPECT_EQ(Journaled(), expected);
}

// The first serial belongs to no object, and the ring lies in a box whose window was not opened.
// Neither message may leave a popup or a journal line.
TEST_F(ItemInfoPopup, NoPopupForAnUnknownSerialOrAnItemInAClosedContainer) {
    world.Item(kBox, testkit::kTileBox, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    world.Contained(kRing, testkit::kTileApple, kBox, 30, 40);
    Describe(0x40000999, Pairs(2), "Ann");
    Describe(kRing, Pairs(2), "Ann");
    EXPECT_EQ(CountPopups(), 0);
    EXPECT_TRUE(Journaled().empty());
    // The messages were read whole: the next one still makes its popup.
    Describe(kApple);
    EXPECT_EQ(CountPopups(), 1);
}

// The apple starts with ordinary speech and gets two descriptions, with one for the pear between
// them. The second replaces only the apple's earlier popup, so the chain is the new popup, then
// the speech, then nothing, and the pear's popup remains.
TEST_F(ItemInfoPopup, OnePopupPerItemAndTheOverheadTextsStay) {
    CreateBarkGump(apple, "hello", 0, 3, nullptr, false);
    Describe(kApple, Pairs(1));
    CItemInfoGump* first = PopupOf(apple);
    Describe(kPear, Pairs(2));
    Describe(kApple, Pairs(3));
    CItemInfoGump* second = PopupOf(apple);
    ASSERT_NE(second, nullptr);
    // The earlier popup has been replaced by now, so its pointer is compared but not followed.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->count, 3);
    EXPECT_EQ(apple->overheadText, second) << "the newest text of its item";
    ASSERT_NE(second->chainNext, nullptr);
    EXPECT_FALSE(second->chainNext->IsItemInfoGump()) << "the ordinary text is kept";
    EXPECT_EQ(second->chainNext->chainNext, nullptr);
    EXPECT_EQ(CountPopups(), 2);
}

// With the modifier at 50 the lifetime is 50 * 40 = 2000 ms. The popup is still there after 1990
// ms and gone after 2030.
TEST_F(ItemInfoPopup, TheLifetimeIs40MsPerUnitOfTheBarkTimeModifier) {
    testkit::ScopedValue modifier(g_BarkTimeModifier, 50);
    Describe(kApple, Pairs(1));
    ASSERT_NE(PopupOf(apple), nullptr);
    EXPECT_EQ(PopupOf(apple)->lifetime, 2000u);
    world.Advance(1990);
    ui.Tick(0);
    EXPECT_NE(PopupOf(apple), nullptr);
    world.Advance(40);
    ui.Tick(0);
    EXPECT_EQ(PopupOf(apple), nullptr);
    EXPECT_EQ(CountPopups(), 0);
}

TEST_F(ItemInfoPopup, OverAWorldItemThePopupStandsCentredAboveItsTop) {
    Describe(kApple, Pairs(1));
    CItemInfoGump* popup = PopupOf(apple);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->UsesScreenOffset());
    // The apple's box runs from 300 to 340, so its middle is 320.
    EXPECT_EQ(popup->x, 320 - popup->width / 2);
    // The popup's bottom edge lies at 204, four pixels below the item's top at 200.
    EXPECT_EQ(popup->y, 204 - popup->height);
}

TEST_F(ItemInfoPopup, InAContainerThePopupStandsOverTheWindowsLastPress) {
    world.Item(kBox, testkit::kTileBox, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    CItem* ring = world.Contained(kRing, testkit::kTileApple, kBox, 30, 40);
    // The window has to be open before the ring is described, since an item in a closed container
    // gets no popup.
    Feed(testkit::OpenContainerPacket(kBox, 60));
    auto* box = static_cast<CContainerItem*>(FindObjectBySerial(kBox));
    ASSERT_NE(box->containerGump, nullptr);
    CGump* window = box->containerGump;
    window->MoveTo(100, 150, false);
    // Where the window recorded its last press.
    window->dragAnchorX = 50;
    window->dragAnchorY = 70;
    Describe(kRing, Pairs(1));
    CItemInfoGump* popup = PopupOf(ring);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->UsesScreenOffset());
    // The window stands at (100, 150) and the press was at (50, 70) inside it, so the pressed
    // point is (150, 220) on the screen.
    EXPECT_EQ(popup->x, 150 - popup->width / 2);
    EXPECT_EQ(popup->y + popup->height, 220) << "the bottom edge on the pressed point";
}

// Sorts the popup's pixels by colour and checks where each kind lies. The title has its hue's
// colour and stays above row 18, the body is 0x7FFF from row 18 down, and the name after the
// colour escape is 0x7C00. The value 1 is the outline, and no other colour may appear.
TEST_F(ItemInfoPopup, AFrameDrawsTheTitleTheBodyAndTheirOutline) {
    Describe(kApple, Pairs(1), "^MAnn");
    CItemInfoGump* popup = PopupOf(apple);
    ASSERT_NE(popup, nullptr);
    ui.Frame();
    int32_t sx = 0, sy = 0;
    // The popup of a world item uses a screen offset, so its own x and y are not enough to find it
    // in the drawn picture.
    popup->GetScreenPosition(sx, sy);
    int32_t title = 0, body = 0, escaped = 0, outline = 0, other = 0;
    for (int32_t y = 0; y < popup->height; ++y) {
        for (int32_t x = 0; x < popup->width; ++x) {
            const uint16_t p = ui.ShownPixel(sx + x, sy + y);
            const uint16_t own = popup->GetCurrentFrame()->PixelAt(x, y);
            // Zero is see-through, so the world behind shows there and the pixel cannot be
            // compared.
            if (own == 0) {
                continue;
            }
            EXPECT_EQ(p, own) << x << "," << y;
            if (own == kTitleColour) {
                title += 1;
                EXPECT_LT(y, 18) << "the title line";
            } else if (own == 0x7FFF || own == 0x7C00) {
                (own == 0x7FFF ? body : escaped) += 1;
                EXPECT_GE(y, 18) << "the body line";
            } else if (own == 1) {
                outline += 1;
            } else {
                other += 1;
            }
        }
    }
    EXPECT_GT(title, 0);
    EXPECT_GT(body, 0);
    EXPECT_GT(escaped, 0) << "the owner's colour escape recolours its name";
    EXPECT_GT(outline, title + body);
    EXPECT_EQ(other, 0);
    // Describes just the popup's rectangle within the whole shown picture, using the picture's
    // full width to step from row to row.
    const testkit::PixelRegion shown{ui.display.picture.data(),
                                     ui.display.last.width,
                                     sx,
                                     sy,
                                     popup->width,
                                     popup->height,
                                     false};
    EXPECT_TRUE(testkit::MatchesReference(shown, QM_WORLD_REFERENCE_DIR, QM_WORLD_OUTPUT_DIR,
                                          "item_info_popup"));

    // The pointer over the popup leaves its picture alone.
    const std::vector<uint16_t> before = popup->GetCurrentFrame()->pixels;
    // Five pixels below the popup's top is within the title line; the second move then takes the
    // pointer off again, so both entering and leaving are covered.
    ui.MoveMouse(sx + popup->width / 2, sy + 5);
    ui.MoveMouse(5, 5);
    EXPECT_EQ(popup->GetCurrentFrame()->pixels, before);
}

}  // namespace
}  // namespace view_test
