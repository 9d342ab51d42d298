// The draggable icons through the mouse routing under a manual clock: single and double clicks,
// long presses and drags, what each kind sends when activated, icons dragged out of the books
// and the skills window, icons made again from a layout, and their pictures.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/draw/hues.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "platform/input_state.h"
#include "testkit/gump_harness.h"
#include "testkit/hues_writer.h"
#include "testkit/reference_image.h"
#include "tests/gump/test_fonts.h"
#include "windows/character/icons/ability_icon_gump.h"
#include "windows/character/icons/icon_kinds.h"
#include "windows/character/icons/skill_icon_gump.h"
#include "windows/character/icons/spell_icon_gump.h"
#include "windows/character/skills/skill_names.h"
#include "world/actions/spells.h"
#include "world/actions/weapon_abilities.h"
#include "world/objects/world_packets.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int32_t kSpell = 4;  // a first-circle spell
// Pixels hued through the table made in SetUp come out as 0x2000 or more, so this value marks art
// drawn without a hue.
constexpr uint16_t kArtColour = 0x1234;

// Packets sent by an activated icon are collected in sent. Icons a test leaves open are deleted in
// TearDown, so a test deletes one itself when it has to be gone earlier.
class IconTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitSpellTable();
        // Every icon art: a solid square with a transparent column at x 3.
        auto art = [this](int32_t id) {
            harness.AddGumpArt(static_cast<uint32_t>(id), 24, 24, [](int32_t x, int32_t) {
                return x == 3 ? uint16_t{0} : kArtColour;
            });
        };
        art(GetSpellIconId(kSpell));
        for (int32_t n : {GetPrimaryAbilityOf(0), GetSecondaryAbilityOf(0), 1}) {
            art(GetAbilityIconId(n));
        }
        harness.AddSolidGumpArt(2241, 40, 28, 0x0400);
        for (uint32_t id = 9400; id <= 9408; ++id) {
            harness.AddSolidGumpArt(id, 4, 4, 0x0421);
        }
        WriteTestUnicodeFonts(harness.DataDir());
        // The arts and font files are put in place before the data is opened, and the fonts are
        // loaded after it.
        harness.OpenData();
        LoadUnicodeFonts();
        std::vector<testkit::HueRecord> hues(3000);
        // Each row is filled with one colour that names it, so a hued pixel tells which row was
        // used: row 32 gives 0x2020.
        for (size_t r = 0; r < hues.size(); ++r) {
            hues[r].colours.fill(static_cast<uint16_t>(0x2000 + r));
        }
        LoadHuesFrom(testkit::WriteHues(hues));
        player = harness.MakePlayer();
        // The span is a view of the sender's bytes, so they are copied to outlive the call. The
        // lambda holds this fixture, which is why TearDown removes the sender.
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
        // Alchemy becomes skill 0 and Anatomy skill 1, both usable, and the count ends at 2. The
        // tests rely on these indexes.
        for (const char* name : {"Alchemy", "Anatomy"}) {
            const size_t i = static_cast<size_t>(GetSkillTable().count++);
            GetSkillTable().flags[i] = kSkillUsable;
            for (size_t c = 0; name[c]; ++c) {
                SkillNameTable[i][c] = static_cast<char16_t>(name[c]);
            }
        }
    }
    void TearDown() override {
        // The head of the list is fetched again after each delete, because the loop ends through
        // gumps leaving the list as they are deleted.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        SetWorldPacketSender(nullptr);
        ResetWeaponAbilities();
        ResetSkillTable();
        ResetHues();
        UnloadUnicodeFonts();
    }

    // Linking to nullptr makes the icon a top-level gump, where Count can find it. The template
    // keeps the concrete type for the caller.
    template <typename Icon>
    Icon* Place(Icon* icon) {
        icon->Link(nullptr);
        return icon;
    }
    // The offsets start at the gump's present corner, so a press still hits it after a drag.
    void PressAt(CGump* g, int32_t dx = 10, int32_t dy = 10) {
        harness.LeftDown(g->x + dx, g->y + dy);
    }
    void ReleaseAt(CGump* g, int32_t dx = 10, int32_t dy = 10) {
        harness.LeftUp(g->x + dx, g->y + dy);
    }
    static int32_t Count(bool (CGump::*is)() const) {
        int32_t n = 0;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            n += (g->*is)() ? 1 : 0;
        }
        return n;
    }

    testkit::GumpHarness harness;
    CPlayerMobile* player = nullptr;
    std::vector<Bytes> sent;
};

// The second and third bytes are the length of the whole packet, 8, high byte first. The text "1
// 0" begins with the skill index, 1 for Anatomy.
const Bytes kUseAnatomy = {0x12, 0x00, 0x08, 0x24, '1', ' ', '0', 0x00};

TEST_F(IconTest, OnlyADoubleClickWithinTheTimeAndWithoutADragActivates) {
    const uint32_t dc = platform::GetDoubleClickTime();
    struct Step {
        enum { Press, Release, Wait, Move } what;
        // Milliseconds for Wait, pixels to the right for Move; the other steps do not read it.
        uint32_t value = 0;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        size_t activations;
    };
    using S = Step;
    // Two limits are tried from both sides: a pause of dc / 4 against dc + 40, and a movement of 3
    // pixels, still a click, against 6, a drag.
    const Case cases[] = {
        {"a single click", {{S::Press}, {S::Release}, {S::Wait, dc + 40}}, 0},
        {"a double click, on the second release",
         {{S::Press}, {S::Release}, {S::Wait, dc / 4}, {S::Press}, {S::Release}},
         1},
        {"clicks too far apart",
         {{S::Press}, {S::Release}, {S::Wait, dc + 40}, {S::Press}, {S::Release}},
         0},
        {"a press held past the time", {{S::Press}, {S::Wait, dc + 40}, {S::Release}}, 0},
        {"a second press dragged",
         {{S::Press}, {S::Release}, {S::Press}, {S::Move, 6}, {S::Release}},
         0},
        {"a small wobble is still a click",
         {{S::Press}, {S::Move, 3}, {S::Release}, {S::Press}, {S::Release}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        // A new icon for each case keeps clicks on the last one from counting towards a double
        // click here.
        auto* icon = Place(new CSkillIconGump(200, 200, 1));
        for (const Step& s : c.steps) {
            switch (s.what) {
                case Step::Press:
                    PressAt(icon);
                    EXPECT_TRUE(sent.empty()) << "nothing happens on a press";
                    break;
                case Step::Release:
                    harness.LeftUp(icon->x + 10, icon->y + 10);
                    break;
                case Step::Wait:
                    harness.Tick(s.value);
                    break;
                case Step::Move:
                    harness.MoveMouse(icon->x + 10 + static_cast<int32_t>(s.value), icon->y + 10);
                    harness.Tick(5);
                    break;
            }
        }
        EXPECT_EQ(sent.size(), c.activations);
        for (const Bytes& p : sent) {
            EXPECT_EQ(p, kUseAnatomy);
        }
        delete icon;
    }
}

TEST_F(IconTest, EachKindSendsItsRequest) {
    auto* spell = Place(new CSpellIconGump(50, 50, kSpell));
    // The 2 stands for the secondary ability and is not an ability number. The number sent is the
    // one the weapon in hand gives, here 11.
    auto* ability = Place(new CAbilityIconGump(150, 50, 2));
    auto* skill = Place(new CSkillIconGump(250, 50, 1));
    for (CGump* icon : std::vector<CGump*>{spell, ability, skill}) {
        PressAt(icon);
        ReleaseAt(icon);
        PressAt(icon);
        ReleaseAt(icon);
    }
    // The icons were clicked in turn with no time passing between them, so exactly three packets
    // also means that clicks on two different icons are not paired.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (Bytes{0x12, 0x00, 0x06, 0x56, '4', 0x00})) << "the cast request";
    EXPECT_EQ(GetLastCastSpell(), kSpell);
    // The encoded command 25 (choose ability) of the player (serial 1) arming ability 11, the
    // bare hands' secondary.
    EXPECT_EQ(sent[1], (Bytes{0xD7, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x01, 0x00, 0x19, 0x00, 0x00,
                              0x00, 0x00, 0x0B, 0x0A}));
    EXPECT_EQ(GetArmedAbility(), GetSecondaryAbility());
    EXPECT_EQ(sent[2], kUseAnatomy);
}

// The whole rectangle catches the mouse: a press on a transparent pixel holds the icon, and
// moving drags it; a right release closes it, and close-all leaves it.
TEST_F(IconTest, TheRectangleIsTheIconAndARightReleaseClosesIt) {
    auto* spell = Place(new CSpellIconGump(50, 50, kSpell));
    EXPECT_EQ(spell->frames[0].PixelAt(3, 5), 0);
    harness.LeftDown(50 + 3, 50 + 5);
    EXPECT_EQ(GetCapturedGump(), spell);
    harness.MoveMouse(80, 90);
    harness.Tick(5);
    harness.LeftUp(80, 90);
    // Both coordinates are folded into one number. The icon keeps the point where it was grabbed,
    // (3, 5), under the mouse, so it ends at (77, 85).
    EXPECT_EQ(spell->x * 1000 + spell->y, (80 - 3) * 1000 + (90 - 5));
    EXPECT_FALSE(spell->IsClosable());
    harness.RightDown(spell->x + 5, spell->y + 5);
    harness.RightUp(spell->x + 5, spell->y + 5);
    // The icon is gone after the right release and its pointer must not be used, so the list is
    // counted instead.
    EXPECT_EQ(Count(&CGump::IsSpellIconGump), 0);
}

TEST_F(IconTest, BooksFindTheirIconAndTheSkillsWindowMakesANewOne) {
    CIconGump* first = DragOutBookIcon(IconKind::Spell, kSpell, 300, 300);
    // The icon's corner is put 20 pixels left of and above the mouse, and the icon is captured as
    // if it had been pressed there.
    EXPECT_EQ(first->x * 1000 + first->y, 280 * 1000 + 280);
    EXPECT_EQ(GetCapturedGump(), first);
    harness.LeftUp(300, 300);
    CIconGump* again = DragOutBookIcon(IconKind::Spell, kSpell, 100, 100);
    EXPECT_EQ(again, first);
    harness.LeftUp(100, 100);
    EXPECT_TRUE(sent.empty()) << "the release after a drag out does nothing";
    EXPECT_EQ(Count(&CGump::IsSpellIconGump), 1);
    DragOutBookIcon(IconKind::Ability, 1, 100, 100);
    harness.LeftUp(100, 100);
    EXPECT_EQ(Count(&CGump::IsAbilityIconGump), 1);

    CIconGump* skill = DragOutSkillIcon(0, 400, 300);
    // A skill icon is centred on the mouse by its own width instead of a fixed offset.
    EXPECT_EQ(skill->x + skill->width / 2, 400);
    EXPECT_EQ(GetCapturedGump(), skill);
    harness.LeftUp(400, 300);
    DragOutSkillIcon(0, 400, 300);
    harness.LeftUp(400, 300);
    EXPECT_EQ(Count(&CGump::IsSkillIconGump), 2);
    GetSkillTable().flags[1] = 0;
    EXPECT_EQ(DragOutSkillIcon(1, 400, 300), nullptr) << "a skill not used actively";
    // With two skills in the table, index 2 is the first one outside it.
    EXPECT_EQ(DragOutSkillIcon(2, 400, 300), nullptr) << "past the skill count";
    EXPECT_EQ(Count(&CGump::IsSkillIconGump), 2);
}

TEST_F(IconTest, ALayoutReopensOnlyValidIcons) {
    struct Case {
        IconKind kind;
        int32_t id;
        bool made;
    };
    // A skill needs an index below the count of 2, a spell a number the table knows, which 0 is
    // not, and an ability 1 or 2. Anything else gives nullptr, which the delete below accepts.
    const Case cases[] = {
        {IconKind::Skill, 1, true},      {IconKind::Skill, 2, false},
        {IconKind::Skill, -1, false},    {IconKind::Skill, 55, false},
        {IconKind::Spell, kSpell, true}, {IconKind::Spell, 9999, false},
        {IconKind::Spell, 0, false},     {IconKind::Ability, 2, true},
        {IconKind::Ability, 3, false},   {IconKind::Ability, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CIconGump* icon = ReopenIcon(c.kind, 10, 20, c.id);
        EXPECT_EQ(icon != nullptr, c.made);
        delete icon;
    }
}

// Pictures: plain, and in hue 33 (table row 32) while the spell is marked or the ability armed.
TEST_F(IconTest, MarkedSpellsAndTheArmedAbilityAreDrawnInHue33) {
    auto* spell = Place(new CSpellIconGump(50, 50, kSpell));
    auto* primary = Place(new CAbilityIconGump(100, 50, 1));
    auto* secondary = Place(new CAbilityIconGump(150, 50, 2));
    auto* skill = Place(new CSkillIconGump(200, 50, 0));
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(60, 60), kArtColour);
    EXPECT_EQ(harness.ShownPixel(53, 60), 0) << "transparent pixels show the world";
    // The bytes after the leading zero are the spell and a 1 that marks it. Arming the primary
    // ability next leaves the secondary icon plain, which gives the hued ones something to be
    // compared with.
    ReadSpellIconState(std::vector<uint8_t>{0x00, kSpell, 0x01});
    SelectAbility(GetPrimaryAbility());
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(60, 60), 0x2000 + 32);
    EXPECT_EQ(harness.ShownPixel(110, 60), 0x2000 + 32);
    EXPECT_EQ(harness.ShownPixel(160, 60), kArtColour);
    // The hue must leave the transparent column alone, or the marked icon would show a stripe
    // there.
    EXPECT_EQ(harness.ShownPixel(53, 60), 0);
    const testkit::PixelRegion row{
        harness.display.picture.data(), harness.display.last.width, 50, 50, 230, 28, false};
    // The stored picture covers the whole row of icons, including the skill icon, which the single
    // pixels above do not reach.
    EXPECT_TRUE(testkit::MatchesReference(row, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                          "icons_marked"));
    // The skill's name in white inside its frame.
    int32_t white = 0;
    // The margins keep the frame out of the count. More than 10 white pixels is enough to show
    // that text was drawn without depending on the shapes of the letters.
    for (int32_t yy = 4; yy < skill->height - 6; ++yy) {
        for (int32_t xx = 2; xx < skill->width - 4; ++xx) {
            white += skill->frames[0].PixelAt(xx, yy) == 0x7FFF ? 1 : 0;
        }
    }
    EXPECT_GT(white, 10) << "the name is not drawn";
    // Being marked or armed adds no second picture to an icon.
    for (CGump* icon : std::vector<CGump*>{spell, primary, secondary}) {
        EXPECT_EQ(icon->frames.size(), 1u);
    }
}

}  // namespace
