// The spellbook and the combat ability book as the player meets them: a spellbook opened by the
// server's open-container message and filled by its content message, turned by corners, circle
// tabs and index entries, a spell cast by a double click (its request byte for byte) and dragged
// off its page as an icon; the ability book's index, spreads and icons. Pages are checked in
// real frames against the program's own text drawing.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "net/handlers/world_object_packets.h"
#include "net/login/login_flow.h"
#include "testkit/font_writer.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/hues_writer.h"
#include "testkit/reference_image.h"
#include "testkit/tiledata_writer.h"
#include "testkit/world_packet_writer.h"
#include "windows/character/books/combat_ability_book_gump.h"
#include "windows/character/books/spellbook_gump.h"
#include "windows/character/icons/spell_icon_gump.h"
#include "world/actions/spells.h"
#include "world/actions/weapon_abilities.h"
#include "world/objects/item.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_packets.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kBook = 0x40000701;
constexpr uint16_t kMageryGraphic = 3834;
constexpr uint16_t kChivalryGraphic = 8786;
constexpr uint16_t kNecromancyGraphic = 8787;
constexpr uint16_t kPaper = 0x5294;
constexpr uint16_t kClosed = 0x2222;
constexpr uint16_t kIcon = 0x1234;
constexpr int32_t kBookW = 372, kBookH = 206;
// Local points: the corners, the fifth circle tab, the left page's list and icon.
constexpr int32_t kBackX = 55, kForwardX = 326, kCornerY = 12;
constexpr int32_t kListX = 60;

// A weapon name for every graphic an ability lists, in lower case.
std::string WeaponNameOf(uint16_t graphic) {
    return "blade no" + std::to_string(graphic % 97);
}

class SpellbookWindow : public ::testing::Test {
protected:
    SpellbookWindow() {
        InitSpellTable();
        for (int32_t art : {2220, 11009, static_cast<int32_t>(kAbilityBookArt)}) {
            ui.AddSolidGumpArt(static_cast<uint32_t>(art), kBookW, kBookH, kPaper);
        }
        // A damaged set's necromancy book, smaller than the text on its pages.
        ui.AddSolidGumpArt(11008, 120, 40, kPaper);
        ui.AddSolidGumpArt(2234, 48, 56, kClosed);
        ui.AddSolidGumpArt(11012, 48, 56, kClosed);
        ui.AddSolidGumpArt(2235, 18, 18, 0x3333);
        ui.AddSolidGumpArt(2236, 18, 18, 0x3333);
        for (uint32_t tab = 2225; tab <= 2232; ++tab) {
            ui.AddSolidGumpArt(tab, 22, 14, 0x4444);
        }
        for (int32_t spell = 0; spell < 700; ++spell) {
            if (const int32_t icon = GetSpellIconId(spell)) {
                ui.AddSolidGumpArt(static_cast<uint32_t>(icon), 44, 44, kIcon);
            }
        }
        for (int32_t n = 1; n <= kAbilityCount; ++n) {
            ui.AddSolidGumpArt(static_cast<uint32_t>(GetAbilityIconId(n)), 40, 40, kIcon);
        }
        ui.AddSolidGumpArt(2101, 6, 2, 0x0421);
        testkit::TiledataWriter tiles;
        std::array<uint16_t, 14> weapons{};
        for (int32_t n = 1; n <= kAbilityCount; ++n) {
            for (int32_t i = 0; i < GetAbilityWeapons(n, weapons); ++i) {
                tiles.Item(weapons[static_cast<size_t>(i)], {.name = WeaponNameOf(weapons[i])});
            }
        }
        ui.DataDir().Write("tiledata.mul", tiles.Build());
        ui.OpenData();
        LoadTiledata();
        std::array<std::optional<testkit::FontGlyphs>, 25> fonts;
        for (int i = 0; i < 10; ++i) {
            fonts[static_cast<size_t>(i)] = testkit::ReadableFont();
        }
        FreeAsciiFonts();
        LoadAsciiFontsFrom(testkit::WriteFonts(fonts));
        // Every hue's colours non-zero, so that text in a hue is never the transparent colour.
        std::vector<testkit::HueRecord> hues(3000);
        for (size_t r = 0; r < hues.size(); ++r) {
            hues[r].colours.fill(static_cast<uint16_t>(0x2000 + r));
        }
        LoadHuesFrom(testkit::WriteHues(hues));
        ui.MakePlayer();
        SetLoginFlags(1u << 5);
        SetLastCastSpell(-1);
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    }
    ~SpellbookWindow() override {
        for (CGump* g = GetTopLevelGumps(); g;) {
            CGump* next = g->nextSibling;
            if (g->IsBookGump() || g->IsSpellIconGump() || g->IsAbilityIconGump()) {
                delete g;
            }
            g = next;
        }
        delete item;
        SetWorldPacketSender(nullptr);
        SetLoginFlags(0);
        SetLastCastSpell(-1);
        ResetWeaponAbilities();
        ResetHues();
        FreeAsciiFonts();
        FreeTiledata();
    }

    // The server opens the book and names its spells, which lie within one block of 64.
    CSpellbookGump* Open(uint16_t graphic, std::vector<int32_t> spells) {
        item = new CSpellbookItem(kBook, graphic, 0);
        HandleOpenContainerPacket(testkit::OpenContainerPacket(kBook, 0xFFFF));
        const int32_t first = spells.empty() ? 1 : (spells.front() - 1) / 100 * 100 + 1;
        uint8_t content[18] = {0,
                               1,
                               0x40,
                               0x00,
                               0x07,
                               0x01,
                               0,
                               0,
                               static_cast<uint8_t>(first >> 8),
                               static_cast<uint8_t>(first)};
        for (int32_t id : spells) {
            const int32_t bit = id - first;
            content[10 + bit / 8] |= static_cast<uint8_t>(1 << (bit % 8));
        }
        lastContent = testkit::GeneralInfoPacket(0x1B, content);
        HandleGeneralInfoPacket(lastContent);
        return Book();
    }
    static CSpellbookGump* Book() {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsSpellbookGump()) {
                return static_cast<CSpellbookGump*>(g);
            }
        }
        return nullptr;
    }
    static CCombatAbilityBookGump* AbilityBook() {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsCombatAbilityBookGump()) {
                return static_cast<CCombatAbilityBookGump*>(g);
            }
        }
        return nullptr;
    }
    static int32_t SpellIcons() {
        int32_t n = 0;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            n += g->IsSpellIconGump();
        }
        return n;
    }
    // Clicks at a point of the window; a single click settles after the double-click time.
    void SingleClick(const CGump* g, int32_t lx, int32_t ly) {
        ui.Click(g->x + lx, g->y + ly);
        ui.Tick(1000);
    }
    void DoubleClick(const CGump* g, int32_t lx, int32_t ly) {
        const int32_t sx = g->x + lx, sy = g->y + ly;
        ui.Click(sx, sy);
        ui.Tick(50);
        ui.Click(sx, sy);
        ui.Tick(1000);
    }
    static int32_t LineY(int32_t top, int32_t line) {
        return top + line * AsciiLineHeight(9) + AsciiLineHeight(9) / 2;
    }
    // Whether the shown frame holds the text at the window's point exactly as the font draws it.
    bool Shows(const CGump* g, int32_t lx, int32_t ly, int font, std::string_view text,
               int hue = 0) {
        constexpr int32_t kW = 200, kH = 30;
        std::vector<uint16_t> alone(kW * kH, 0);
        DrawAsciiText(0, 0, font, hue, text, alone.data(), kW, Rect{0, 0, kW, kH});
        int32_t inked = 0;
        for (int32_t y = 0; y < kH; ++y) {
            for (int32_t x = 0; x < kW; ++x) {
                const uint16_t c = alone[static_cast<size_t>(y * kW + x)];
                if (c == 0) {
                    continue;
                }
                ++inked;
                if (ui.ShownPixel(g->x + lx + x, g->y + ly + y) != c) {
                    return false;
                }
            }
        }
        return inked > 0;
    }
    // Whether a real frame shows the open book as the picture kept beside the test.
    ::testing::AssertionResult Drawn(const CGump* g, const char* name) {
        ui.Frame();
        const testkit::PixelRegion region{ui.display.picture.data(),
                                          ui.display.last.width,
                                          g->x,
                                          g->y,
                                          g->width,
                                          g->height,
                                          false};
        return testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                         name);
    }
    std::vector<Bytes> Take() { return std::exchange(sent, {}); }

    testkit::GumpHarness ui;
    CSpellbookItem* item = nullptr;
    std::vector<Bytes> sent;
    std::vector<uint8_t> lastContent;
};

TEST(SpellbookPlan, SpellPagesStartOnALeftPageAfterTheIndex) {
    struct Case {
        int32_t indexPages, spells, firstSpellPage, pageCount;
    };
    for (const Case c : {Case{8, 5, 9, 13}, Case{3, 4, 5, 8}, Case{1, 0, 3, 2}, Case{2, 3, 3, 5},
                         Case{5, 1, 7, 7}}) {
        const SpellbookPlan plan{c.indexPages, c.spells};
        EXPECT_EQ(plan.FirstSpellPage(), c.firstSpellPage) << c.indexPages << "/" << c.spells;
        EXPECT_EQ(plan.PageCount(), c.pageCount) << c.indexPages << "/" << c.spells;
        EXPECT_EQ(plan.SpellOnPage(c.firstSpellPage - 1), -1);
        EXPECT_EQ(plan.SpellOnPage(c.firstSpellPage), c.spells > 0 ? 0 : -1);
        EXPECT_EQ(plan.SpellOnPage(c.pageCount + 1), -1);
    }
    // An odd index leaves a blank page so that the first spell opens a spread.
    const SpellbookPlan odd{3, 4};
    EXPECT_EQ(odd.SpellOnPage(4), -1);
    EXPECT_EQ(odd.SpellOnPage(8), 3);
}

TEST_F(SpellbookWindow, OpensAtTheCircleOfTheLastCastSpellItHolds) {
    struct Case {
        int32_t lastCast;
        int32_t page;
    };
    for (const Case c : {Case{26, 3}, Case{27, 1}, Case{64, 7}, Case{9, 1}, Case{-1, 1}}) {
        SetLastCastSpell(c.lastCast);
        CSpellbookGump* book = Open(kMageryGraphic, {1, 4, 9, 26, 64});
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->currentPage, c.page) << "last cast " << c.lastCast;
        EXPECT_EQ(book->pageCount, 8 + 5);
        delete book;
        delete std::exchange(item, nullptr);
    }
    // A chivalry book (two index pages) that the server filled with magery's eighth circle
    // stays on its index: the circle would be a page past the book's end.
    SetLastCastSpell(59);
    CSpellbookGump* foreign = Open(kChivalryGraphic, {57, 59});
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->currentPage, 1);
    HandleGeneralInfoPacket(lastContent);
    EXPECT_EQ(foreign->currentPage, 1) << "the content again, for the open book";
}

TEST_F(SpellbookWindow, TabsCornersAndIndexEntriesTurnThePages) {
    CSpellbookGump* book = Open(kMageryGraphic, {1, 4, 26, 64});
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->x, (640 - kBookW) / 2) << "centred";
    SingleClick(book, 227 + 5, 175 + 5);  // the fifth circle's tab
    EXPECT_EQ(book->currentPage, 5);
    SingleClick(book, kForwardX, kCornerY);
    EXPECT_EQ(book->currentPage, 7);
    SingleClick(book, kBackX, kCornerY);
    EXPECT_EQ(book->currentPage, 5);
    DoubleClick(book, kBackX, kCornerY);
    EXPECT_EQ(book->currentPage, 1);
    DoubleClick(book, kForwardX, kCornerY);
    EXPECT_EQ(book->currentPage, 11) << "the last page, 12, is on the spread from 11";
    SingleClick(book, kForwardX, kCornerY);
    EXPECT_EQ(book->currentPage, 11) << "no corner past the last spread";
    DoubleClick(book, kBackX, kCornerY);

    // The first circle's second entry (spell 4, the book's second spell) is on page 10.
    SingleClick(book, kListX, LineY(46, 1));
    EXPECT_EQ(book->currentPage, 9);
    SingleClick(book, 93 + 5, 175 + 5);  // the second circle's tab: index pages 1 and 2
    EXPECT_EQ(book->currentPage, 1);
    SingleClick(book, kListX, LineY(46, 2));
    EXPECT_EQ(book->currentPage, 1) << "below the circle's last entry";
    EXPECT_TRUE(Take().empty());
}

TEST_F(SpellbookWindow, ADoubleClickCastsTheSpellAndLaysTheBookDownSmall) {
    CSpellbookGump* book = Open(kMageryGraphic, {1, 4, 26, 64});
    ASSERT_NE(book, nullptr);
    SingleClick(book, 130 + 5, 175 + 5);  // the third circle's tab: pages 3 and 4
    ASSERT_EQ(book->currentPage, 3);
    const int32_t openX = book->x, openY = book->y;
    // Spell 26 is the first entry of the fourth circle, on the right page.
    DoubleClick(book, 223 + 4, LineY(46, 0));
    EXPECT_EQ(Take(), (std::vector<Bytes>{{0xBF, 0x00, 0x09, 0x00, 0x1C, 0x00, 0x02, 0x00, 0x1A}}));
    EXPECT_EQ(GetLastCastSpell(), 26);
    EXPECT_TRUE(book->minimized);
    ui.Frame();
    EXPECT_EQ(ui.ShownPixel(book->x + 10, book->y + 10), kClosed);

    DoubleClick(book, 10, 10);
    EXPECT_FALSE(book->minimized);
    EXPECT_EQ(book->x * 1000 + book->y, openX * 1000 + openY);
    EXPECT_TRUE(Take().empty()) << "opening it casts nothing";

    // On a spell spread the picture is what casts; the spot on the book's edge lays it down.
    SingleClick(book, 223 + 4, LineY(46, 0));
    ASSERT_EQ(book->currentPage, 11);
    DoubleClick(book, 56 + 10, 40 + 10);
    EXPECT_EQ(Take(), (std::vector<Bytes>{{0xBF, 0x00, 0x09, 0x00, 0x1C, 0x00, 0x02, 0x00, 0x1A}}));
    DoubleClick(book, 10, 10);
    ASSERT_FALSE(book->minimized);
    SingleClick(book, 10, 108);
    EXPECT_TRUE(book->minimized);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SpellbookWindow, ASpellDraggedOffItsPageBecomesItsIconAndIsFoundAgain) {
    CSpellbookGump* book = Open(kMageryGraphic, {1, 4});
    ASSERT_NE(book, nullptr);
    SingleClick(book, kListX, LineY(46, 0));
    ASSERT_EQ(book->currentPage, 9);
    // A press on the picture, a first step, then on to 100 pixels right and down.
    auto drag = [&](int32_t dx, int32_t dy, bool onwards = true) {
        const int32_t sx = book->x + 70, sy = book->y + 60;
        ui.LeftDown(sx, sy);
        ui.MoveMouse(sx + dx, sy + dy);
        ui.Tick(5);
        const int32_t ex = onwards ? sx + 100 : sx + dx, ey = onwards ? sy + 100 : sy + dy;
        ui.MoveMouse(ex, ey);
        ui.Tick(5);
        ui.LeftUp(ex, ey);
        ui.Tick(1000);
    };
    const int32_t bookX = book->x;
    drag(4, 4, false);
    EXPECT_EQ(SpellIcons(), 0) << "four pixels across and four down stay a press";
    drag(0, 5);
    ASSERT_EQ(SpellIcons(), 1);
    CSpellIconGump* icon = nullptr;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsSpellIconGump()) {
            icon = static_cast<CSpellIconGump*>(g);
        }
    }
    EXPECT_EQ(icon->id, 1);
    EXPECT_EQ(book->x, bookX) << "the book stays where it is";
    EXPECT_EQ(icon->x + icon->width / 2, book->x + 170) << "the icon follows the pointer";
    drag(6, 0);
    EXPECT_EQ(SpellIcons(), 1) << "the same spell's icon comes again";
    EXPECT_TRUE(Take().empty());

    // From an index spread a drag moves the book.
    DoubleClick(book, kBackX, kCornerY);
    const int32_t before = book->x;
    drag(0, 8);
    EXPECT_EQ(SpellIcons(), 1);
    EXPECT_EQ(book->x, before + 100);
}

TEST_F(SpellbookWindow, EachSchoolShowsItsOwnCostsOrReagents) {
    CSpellbookGump* magery = Open(kMageryGraphic, {4});
    ASSERT_NE(magery, nullptr);
    SingleClick(magery, kListX, LineY(46, 0));
    ASSERT_EQ(magery->currentPage, 9);
    ui.Frame();
    EXPECT_TRUE(Shows(magery, 56, 44 + 48, 6, "Reagents:"));
    EXPECT_FALSE(Shows(magery, 56, 178, 6, "Mana Cost:  " + std::to_string(GetSpellManaCost(4))));
    delete magery;
    delete std::exchange(item, nullptr);

    CSpellbookGump* chivalry = Open(kChivalryGraphic, {201, 203});
    ASSERT_NE(chivalry, nullptr);
    EXPECT_EQ(chivalry->indexPageCount, 2);
    ui.Frame();
    EXPECT_TRUE(Shows(chivalry, 100, 10, 6, "INDEX"));
    EXPECT_TRUE(Shows(chivalry, 56, 170, 6, "Tithing Points"));
    SingleClick(chivalry, kListX, LineY(46, 0));
    ASSERT_EQ(chivalry->currentPage, 3);
    ui.Frame();
    EXPECT_TRUE(
        Shows(chivalry, 56, 164, 6, "Tithing Cost:  " + std::to_string(GetSpellTithingCost(201))));
    EXPECT_TRUE(
        Shows(chivalry, 56, 178, 6, "Mana Cost:  " + std::to_string(GetSpellManaCost(201))));
    EXPECT_TRUE(
        Shows(chivalry, 56, 192, 6, "Min. Skill:  " + std::to_string(GetSpellMinSkill(201))));
    EXPECT_FALSE(Shows(chivalry, 56, 44 + 48, 6, "Reagents:"));
    EXPECT_TRUE(
        Shows(chivalry, 223, 178, 6, "Mana Cost:  " + std::to_string(GetSpellManaCost(203))))
        << "the right page holds the next spell";
}

// Text that falls outside a small book picture is cut at the picture's edge.
TEST_F(SpellbookWindow, ABookPictureSmallerThanItsPagesKeepsTheTextInside) {
    CSpellbookGump* book = Open(kNecromancyGraphic, {101, 102, 103, 104, 105, 110});
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->width * 1000 + book->height, 120 * 1000 + 60);
    EXPECT_EQ(book->pageCount, 4 + 6);
    ui.Frame();
    EXPECT_EQ(ui.ShownPixel(book->x + 5, book->y + 5), kPaper);
    book->NextPage();
    book->NextPage();
    EXPECT_EQ(book->currentPage, 5);
    ui.Frame();
}

TEST_F(SpellbookWindow, TheAbilityBookIndexLeadsToEachAbilitysSpread) {
    OpenGump(nullptr, kAbilityBookArt, nullptr, false, false);
    CCombatAbilityBookGump* book = AbilityBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->pageCount, 64);
    struct Case {
        int32_t spread;  // its left page
        bool right;
        int32_t line;
        int32_t ability;  // 0: none
    };
    for (const Case c : {Case{1, false, 0, 1}, Case{1, false, 8, 9}, Case{1, true, 0, 10},
                         Case{1, true, 3, 13}, Case{3, false, 0, 14}, Case{3, false, 8, 22},
                         Case{3, true, 0, 23}, Case{3, true, 3, 26}, Case{5, false, 0, 27},
                         Case{5, false, 2, 29}, Case{5, false, 3, 0}, Case{5, true, 0, 0}}) {
        DoubleClick(book, kBackX, kCornerY);
        for (int32_t page = 1; page < c.spread; page += 2) {
            SingleClick(book, kForwardX, kCornerY);
        }
        ASSERT_EQ(book->currentPage, c.spread);
        SingleClick(book, c.right ? 222 : 60, LineY(43, c.line));
        EXPECT_EQ(book->currentPage, c.ability ? 2 * c.ability + 5 : c.spread)
            << "spread " << c.spread << (c.right ? " right" : " left") << " line " << c.line;
    }
}

TEST_F(SpellbookWindow, AnAbilitysWeaponsGoOnToTheRightPageAndItsIconsArmIt) {
    OpenGump(nullptr, kAbilityBookArt, nullptr, false, false);
    CCombatAbilityBookGump* book = AbilityBook();
    ASSERT_NE(book, nullptr);
    std::array<uint16_t, 14> weapons{};
    int32_t ability = 1;
    while (ability < kAbilityCount && GetAbilityWeapons(ability, weapons) < 7) {
        ++ability;
    }
    ASSERT_GE(GetAbilityWeapons(ability, weapons), 7);
    // Through the index: the entry's line on its spread.
    const int32_t spread = 1 + 2 * ((ability - 1) / 13), entry = (ability - 1) % 13;
    for (int32_t page = 1; page < spread; page += 2) {
        SingleClick(book, kForwardX, kCornerY);
    }
    SingleClick(book, entry < 9 ? 60 : 222, LineY(43, entry < 9 ? entry : entry - 9));
    ASSERT_EQ(book->currentPage, 2 * ability + 5);
    ui.Frame();
    auto titled = [](uint16_t graphic) {
        std::string name = WeaponNameOf(graphic);
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        const size_t blank = name.find(' ');
        name[blank + 1] = static_cast<char>(name[blank + 1] - 'a' + 'A');
        return name;
    };
    const int32_t step = AsciiLineHeight(9) + 2;
    EXPECT_TRUE(Shows(book, 56, 85 + 6 * step, 9, titled(weapons[5]), 648))
        << "the sixth on the left";
    EXPECT_TRUE(Shows(book, 218, 20 + step, 9, titled(weapons[6]), 648))
        << "the seventh on the right";

    // Resting on the ability's picture names the ability's list of weapons.
    ui.MoveMouse(book->x + 56 + 10, book->y + 35 + 10);
    ui.Tick(1000);
    EXPECT_EQ(book->toolTipId, static_cast<int32_t>(GetAbilityListClilocId(ability)));

    // Back at the index, the bare hands' secondary ability icon arms it.
    DoubleClick(book, kBackX, kCornerY);
    DoubleClick(book, 218 + 5, 150 + 5);
    EXPECT_EQ(GetArmedAbility(), GetSecondaryAbility());
    ASSERT_EQ(Take().size(), 1u);
    DoubleClick(book, 218 + 5, 105 + 5);
    EXPECT_EQ(GetArmedAbility(), GetPrimaryAbility());
    ui.MoveMouse(book->x + 218 + 5, book->y + 150 + 5);
    ui.Tick(1000);
    EXPECT_EQ(book->toolTipId, static_cast<int32_t>(GetAbilityClilocId(GetSecondaryAbility())));
    ui.MoveMouse(book->x + 100, book->y + 180);
    ui.Tick(1000);
    EXPECT_EQ(book->toolTipId, kNoToolTipId);
}

// The pictures: a magery book's first index spread and a spell spread, a chivalry spell spread
// with its costs, and the ability book's first index spread.
TEST_F(SpellbookWindow, TheBooksAreDrawnWithTheirIndexAndSpellPages) {
    SetLastCastSpell(4);
    CSpellbookGump* magery = Open(kMageryGraphic, {1, 4, 9, 26, 64});
    ASSERT_NE(magery, nullptr);
    ASSERT_EQ(magery->currentPage, 1);
    EXPECT_TRUE(Drawn(magery, "spellbook_magery_index"));
    SingleClick(magery, kListX, LineY(46, 1));
    ASSERT_EQ(magery->currentPage, 9);
    EXPECT_TRUE(Drawn(magery, "spellbook_magery_spell"));
    delete magery;
    delete std::exchange(item, nullptr);

    CSpellbookGump* chivalry = Open(kChivalryGraphic, {201, 203});
    ASSERT_NE(chivalry, nullptr);
    SingleClick(chivalry, kListX, LineY(46, 0));
    ASSERT_EQ(chivalry->currentPage, 3);
    EXPECT_TRUE(Drawn(chivalry, "spellbook_chivalry_spell"));
    delete chivalry;

    OpenGump(nullptr, kAbilityBookArt, nullptr, false, false);
    CCombatAbilityBookGump* abilities = AbilityBook();
    ASSERT_NE(abilities, nullptr);
    EXPECT_TRUE(Drawn(abilities, "ability_book_index"));
}

}  // namespace
