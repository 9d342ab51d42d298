// The macro actions against the real world, windows and target system, with the world's
// requests captured.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "../view/view_fixture.h"
#include "app/language/cliloc.h"
#include "app/settings/settings.h"
#include "app/shell/game_tick.h"
#include "frontend/yes_no_question.h"
#include "gfx/text/ascii_font.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/handlers/target_cursor.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "testkit/cliloc_writer.h"
#include "testkit/font_writer.h"
#include "testkit/scoped_value.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/skills/skill_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/actions/macros.h"
#include "world/actions/spells.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/range_color.h"
#include "world/objects/update_range.h"
#include "world/speech/journal.h"
#include "world/speech/speech.h"
#include "world/view/target_lists.h"
#include "world/view/target_markers.h"

namespace view_test {
namespace {

using namespace MacroActionId;
namespace A = MacroActionId;
using testkit::WorldFixture;

// The length is clamped, so a packet shorter than n comes back short and fails the comparison
// instead of being read past its end.
Bytes Start(const Bytes& packet, size_t n) {
    return Bytes(packet.begin(),
                 packet.begin() + static_cast<std::ptrdiff_t>(std::min(n, packet.size())));
}

// Puts the global state that macro actions read or change into a known condition for each test and
// undoes it afterwards. Tests run one action through Run, then look at the requests captured in
// sent, the newest system text or the globals themselves.
class MacroActions : public ViewTest {
protected:
    MacroActions() {
        ResetMacroPlayer();
        SetInWorld(true);
        SetLoginFlags(0);
        InitSpellTable();
        std::array<std::optional<testkit::FontGlyphs>, 25> slots;
        // Only slot 3 gets readable glyphs; the other slots stay empty.
        slots[3] = testkit::ReadableFont();
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(slots)));
        Journal::Init();
        testkit::ClilocWriter notices;
        // Each notice text contains its own id, so a test can tell from the shown text exactly
        // which notice was chosen.
        for (uint32_t id = 1075976; id <= 1075985; ++id) {
            notices.Add(id, "notice " + std::to_string(id));
        }
        notices.Add(1075673, "empty ~1_NAME~").Add(1075669, "Hostile");
        ClilocTable().LoadBytes(notices.Take());
    }
    // All of this state outlives the fixture, so a leftover would change the next test. An item
    // still held, for instance, turns every selection action into a mere notice.
    ~MacroActions() override {
        ClearHeldItem();
        EndTargeting();
        ClearTargetCursorKind();
        DeleteAllOverheadTexts();
        Journal::Shutdown();
        FreeAsciiFonts();
        ResetMacroPlayer();
        SetInWorld(false);
        SetLoginFlags(0);
    }
    // Wraps the action in a macro of one step and executes that step. The result tells whether the
    // step is done: LastTarget without an open cursor gives false, while TargetSelf gives true
    // even then.
    bool Run(MacroAction action) {
        MacroEntry m;
        m.actions[0] = std::move(action);
        m.actionCount = 1;
        return ExecuteMacroAction(m, 0);
    }
    // The newest system text, narrow or wide.
    static std::string SystemText() {
        const CBarkGump* bark = GetSystemBarkHead();
        if (!bark) {
            return "";
        }
        if (bark->IsAsciiText()) {
            return bark->GetText();
        }
        std::string narrow;
        // Each character is cut to one byte, which loses nothing for the plain ASCII texts
        // compared here.
        for (const char16_t c : bark->WideText()) {
            narrow += static_cast<char>(c);
        }
        return narrow;
    }
    // The position is an offset from the fixture's centre tile, so dx and dy also set how near the
    // mobile is.
    CMobile* MobileAt(uint32_t serial, int32_t dx, int32_t dy) {
        return world.Mobile(serial, 400, WorldFixture::kCentreX + dx, WorldFixture::kCentreY + dy);
    }
    // The item is first created on the ground, so it has to leave the world before it can be
    // equipped on the player.
    CItem* Worn(uint32_t serial, uint32_t graphic, int32_t layer) {
        CItem* item = world.Item(serial, graphic, WorldFixture::kCentreX, WorldFixture::kCentreY);
        item->DetachFromWorld();
        item->EquipOnMobile(g_Player, layer);
        return item;
    }
    // Despite the variable's name, 0 means that the target system is on and 1 that it is off.
    // Tests therefore start with it on.
    testkit::ScopedValue<uint8_t> targetSystem{g_CurrentStatusGump, 0};
};

TEST_F(MacroActions, WindowsOpenByTheirNumbers) {
    OpenArts(std::array<SolidArt, 2>{{{5000, 40, 30, kGrey}, {5001, 40, 30, kGrey}}});
    // Window 7 is opened by using this item, so its serial 0x40000021 appears in that request.
    CItem* backpack = Worn(0x40000021, testkit::kTileBox, 21);
    // Serials are sent high byte first. The player's is 0x100, so window 2 asks with 00 00 01 00,
    // and window 1 sends the same serial with its top bit set, 80 00 01 00. Windows 5, 12, 13, 15,
    // 16 and 18 send the digits 1 to 6 as text in otherwise equal requests.
    struct Case {
        int32_t window;
        Bytes packet;        // the start of the first request, empty for none
        const char* opened;  // a window that opens, or null
    } cases[] = {
        {0, {}, "OptionsGump"},
        {1, {0x06, 0x80, 0x00, 0x01, 0x00}, nullptr},
        {2, {0x34, 0xED, 0xED, 0xED, 0xED, 0x04, 0x00, 0x00, 0x01, 0x00}, "status gump"},
        {3, {}, "text gump"},
        {4, {0x34, 0xED, 0xED, 0xED, 0xED, 0x05, 0x00, 0x00, 0x01, 0x00}, nullptr},
        {5, {0x12, 0x00, 0x06, 0x43, '1', 0x00}, nullptr},
        {12, {0x12, 0x00, 0x06, 0x43, '2', 0x00}, nullptr},
        {13, {0x12, 0x00, 0x06, 0x43, '3', 0x00}, nullptr},
        {15, {0x12, 0x00, 0x06, 0x43, '4', 0x00}, nullptr},
        {16, {0x12, 0x00, 0x06, 0x43, '5', 0x00}, nullptr},
        {18, {0x12, 0x00, 0x06, 0x43, '6', 0x00}, nullptr},
        {6, {0xB5, 0x00, 0x00}, nullptr},
        {7, {0x06, 0x40, 0x00, 0x00, 0x21}, nullptr},
        {8, {}, "radar gump"},
        {14, {}, "combat ability book gump"},
        {17, {0xD7, 0x00, 0x0A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x28, 0x0A}, nullptr},
        {19, {0xD7, 0x00, 0x0A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x32, 0x0A}, nullptr},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that sent[0] is the first request of this window and not of an
        // earlier one.
        sent.clear();
        EXPECT_TRUE(Run({Open, c.window, {}})) << c.window;
        if (c.packet.empty()) {
            EXPECT_TRUE(sent.empty()) << c.window;
        } else {
            ASSERT_FALSE(sent.empty()) << c.window;
            // Only as many bytes as the case lists are compared, so a request may be longer than
            // its entry in the table.
            EXPECT_EQ(Start(sent[0], c.packet.size()), c.packet) << c.window;
        }
        if (c.opened) {
            EXPECT_NE(FindWindow(c.opened), nullptr) << c.window;
        }
    }
    // sent still holds what the last case, window 19, produced: one packet whose size matches the
    // length 0x0A written in its third byte.
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 10u) << "the guild and quest log requests carry no arguments";
    EXPECT_TRUE(GetSkillListFlag()) << "the skills answer opens the window";
    // The skills request left this flag set, and it is global, so it is put back for later tests.
    SetSkillListFlag(false);
    (void)backpack;
}

TEST_F(MacroActions, CloseMinimizeAndMaximizeFindTheOpenWindowOfTheNumber) {
    OpenArts(std::array<SolidArt, 2>{{{5000, 40, 30, kGrey}, {5001, 40, 30, kGrey}}});
    // A second status window with another owner is opened first, so window number 2 has to be
    // matched by owner and not just by kind.
    CMobile* other = MobileAt(0x200, 2, 0);
    auto* theirs = new CStatusGump(other, true);
    theirs->Link(nullptr);
    // Another mobile's window is its bar, the minimized face.
    const int32_t theirsShown = theirs->minimized;
    Run({Open, 2, {}});
    CGump* own = nullptr;
    // Both status windows answer to the same name, so the player's own is picked out by walking
    // the top-level list and comparing owners.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsStatusGump() && g->owner == g_Player) {
            own = g;
        }
    }
    ASSERT_NE(own, nullptr);
    Run({Minimize, 2, {}});
    EXPECT_NE(own->minimized, 0);
    EXPECT_EQ(theirs->minimized, theirsShown);
    Run({Maximize, 2, {}});
    EXPECT_EQ(own->minimized, 0);
    Run({Close, 2, {}});
    // The window may be gone after Close, so the old pointer is dropped and must not be used
    // again.
    own = nullptr;
    EXPECT_EQ(FindWindow("status gump"), theirs) << "another mobile's status window stays";

    // The options window closes on Minimize and opens on Maximize.
    Run({Open, 0, {}});
    ASSERT_NE(FindWindow("OptionsGump"), nullptr);
    Run({Minimize, 0, {}});
    EXPECT_EQ(FindWindow("OptionsGump"), nullptr);
    Run({Maximize, 0, {}});
    EXPECT_NE(FindWindow("OptionsGump"), nullptr);
    Run({Close, 0, {}});
    EXPECT_EQ(FindWindow("OptionsGump"), nullptr);
    // Windows 17 and 19 are only asked for from the server, and the other numbers open nothing in
    // the test above. Close still reports the step as done, so a macro would not get stuck on
    // them.
    for (int32_t none : {11, 17, 19, 25, -1}) {
        EXPECT_TRUE(Run({Close, none, {}})) << none;
    }
    EXPECT_EQ(FindWindow("status gump"), theirs);
}

TEST_F(MacroActions, LastTargetAnswersInTheFormOfItsKind) {
    // The kind decides which remembered fields go into the answer. Kind 1 sends the serial and
    // leaves the place zero, kind 2 sends only the place, and kind 3 adds the graphic to the
    // place. Coordinates are two bytes, high byte first: 1001 is 03 E9, and z = -5 is FF FB. Kind
    // 0 remembers nothing, so nothing is sent, yet the cursor still closes.
    struct Case {
        MacroLastTarget target;
        Bytes answer;  // empty: nothing is sent
    } cases[] = {
        {{.kind = 1, .serial = 0x1234, .x = 5, .y = 6, .z = 7, .graphic = 8},
         {0x6C, 0x00, 0, 0, 0, 0, 0x01, 0, 0, 0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{.kind = 2, .serial = 0x1234, .x = 1001, .y = 999, .z = -5, .graphic = 8},
         {0x6C, 0x01, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0x03, 0xE9, 0x03, 0xE7, 0xFF, 0xFB, 0, 0}},
        {{.kind = 3, .serial = 0x1234, .x = 1, .y = 2, .z = 3, .graphic = 0x0E75},
         {0x6C, 0x01, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 1, 0, 2, 0, 3, 0x0E, 0x75}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        sent.clear();
        SetMacroLastTarget(c.target);
        // The action ends targeting, so every round needs a new cursor. The cursor kind is set to
        // 1 to make its return to 0 visible.
        BeginTargeting();
        SetTargetCursorKind(1);
        EXPECT_TRUE(Run({LastTarget, 0, {}}));
        EXPECT_FALSE(IsTargeting()) << c.target.kind;
        EXPECT_EQ(GetTargetCursorKind(), 0) << c.target.kind;
        if (c.answer.empty()) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u) << c.target.kind;
            EXPECT_EQ(sent[0], c.answer) << c.target.kind;
        }
    }
    // The last round closed the cursor, so this call finds none.
    EXPECT_FALSE(Run({LastTarget, 0, {}})) << "not done without a cursor";
}

TEST_F(MacroActions, TargetSelfAnswersAnOpenCursorWithThePlayer) {
    EXPECT_TRUE(Run({TargetSelf, 0, {}}));
    EXPECT_TRUE(sent.empty()) << "no cursor, nothing to answer";
    BeginTargeting();
    Run({TargetSelf, 0, {}});
    ASSERT_EQ(sent.size(), 1u);
    // The answer names the player by serial 0x100 and also carries the position, 0x03E8 = 1000 on
    // both axes, and the graphic. The LastTarget answer of kind 1 leaves those fields zero.
    const Bytes expected{0x6C,
                         0x00,
                         0,
                         0,
                         0,
                         0,
                         0x00,
                         0x00,
                         0x00,
                         0x01,
                         0x00,
                         0x03,
                         0xE8,
                         0x03,
                         0xE8,
                         0x00,
                         0x00,
                         static_cast<uint8_t>(g_Player->graphic >> 8),
                         static_cast<uint8_t>(g_Player->graphic)};
    EXPECT_EQ(sent[0], expected);
    EXPECT_FALSE(IsTargeting());
}

TEST_F(MacroActions, TargetNextStepsThroughTheMobilesAndWraps) {
    MobileAt(0x201, 1, 0);
    MobileAt(0x202, 2, 0);
    std::vector<uint32_t> order;
    // The expected order is read from the list itself, so the test does not depend on where new
    // mobiles are linked in. The player is in the list too, which makes three.
    for (CMobile* m = GetMobileList(); m; m = m->nextMobile) {
        order.push_back(m->serial);
    }
    ASSERT_EQ(order.size(), 3u);
    std::vector<uint32_t> visited;
    // The first step takes the head of the list, and the fourth step over three mobiles comes back
    // to it.
    for (int32_t i = 0; i < 4; ++i) {
        Run({TargetNext, 0, {}});
        visited.push_back(GetMacroLastTargetSerial());
        EXPECT_NE(FindTargetGumpForObject(visited.back()), nullptr) << "its marker opens";
    }
    EXPECT_EQ(visited, (std::vector<uint32_t>{order[0], order[1], order[2], order[0]}));
    // A remembered mobile that is gone: the one after the list's first.
    delete FindObjectBySerial(order[0]);
    std::vector<uint32_t> left;
    for (CMobile* m = GetMobileList(); m; m = m->nextMobile) {
        left.push_back(m->serial);
    }
    Run({TargetNext, 0, {}});
    EXPECT_EQ(GetMacroLastTargetSerial(), left[1]);
}

TEST_F(MacroActions, SelectionsWorkOnlyWithTheTargetSystemOn) {
    const uint32_t hostile[] = {0x301, 0x302};
    TargetLists::SetHostileSerials(hostile);
    // The first hostile is two tiles away and the second one tile, so the nearest is 0x302
    // although it comes second in the list.
    MobileAt(0x301, 2, 0);
    MobileAt(0x302, 1, 0);
    g_CurrentStatusGump = 1;
    Run({SelectNearest, 1, {}});
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 0u) << "the system is off";

    // The action is a toggle: it brings the variable from 1 back to 0 and shows the notice for
    // switching on.
    Run({TargetSystemOnOff, 0, {}});
    EXPECT_EQ(g_CurrentStatusGump, 0);
    EXPECT_EQ(SystemText(), "notice 1075976");
    Run({SelectNearest, 1, {}});
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 0x302u);
    EXPECT_EQ(GetMacroLastTargetSerial(), 0x302u);
    Run({SelectNext, 0, {}});  // 0 counts as hostile
    // Which hostile follows 0x302 is read here instead of assumed. With two hostiles, one step on
    // must give the other, and one step back must return to this one.
    const uint32_t first = TargetLists::GetCurrentSerial();
    Run({SelectNext, 1, {}});
    EXPECT_NE(TargetLists::GetCurrentSerial(), first);
    Run({SelectPrevious, 1, {}});
    EXPECT_EQ(TargetLists::GetCurrentSerial(), first);

    // An empty group leaves the current selection alone instead of clearing it.
    Run({SelectNext, 3, {}});  // no followers
    EXPECT_EQ(TargetLists::GetCurrentSerial(), first);

    sent.clear();
    Run({A::AttackSelectedTarget, 0, {}});
    ASSERT_EQ(sent.size(), 1u);
    // Both hostiles have serials of the form 0x03xx, so only the last byte depends on which one is
    // selected.
    EXPECT_EQ(sent[0], (Bytes{0x05, 0x00, 0x00, 0x03, static_cast<uint8_t>(first)}));
    sent.clear();
    Run({A::UseSelectedTarget, 0, {}});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x06);
    sent.clear();
    // CurrentTarget answers a target cursor, so one has to be open for a request to appear.
    BeginTargeting();
    Run({CurrentTarget, 0, {}});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x6C);

    // Serial 0 stands for no selection, and both actions then show the same notice.
    TargetLists::SetCurrentSerial(0);
    Run({A::AttackSelectedTarget, 0, {}});
    EXPECT_EQ(SystemText(), "notice 1075979");
    Run({A::UseSelectedTarget, 0, {}});
    EXPECT_EQ(SystemText(), "notice 1075979");

    // A crate can be the current selection, but it is an item and not a mobile, so the attack is
    // refused with a notice of its own.
    CItem* crate = world.Item(0x40000500, testkit::kTileBox, WorldFixture::kCentreX + 1,
                              WorldFixture::kCentreY);
    TargetLists::SetCurrentSerial(crate->serial);
    Run({A::AttackSelectedTarget, 0, {}});
    EXPECT_EQ(SystemText(), "notice 1075978") << "objects are not attacked";

    // Switching the system off also drops the selection, so the crate does not stay selected.
    Run({TargetSystemOnOff, 0, {}});
    EXPECT_EQ(SystemText(), "notice 1075977");
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 0u);
}

TEST_F(MacroActions, SelectionsWithAnItemHeldOnlyTellWhy) {
    CItem* bottle = world.Item(0x40000600, testkit::kTileBottle, WorldFixture::kCentreX,
                               WorldFixture::kCentreY);
    RecordHeldItem(*bottle, 1);
    // The held item decides the outcome before the usual rules do. The attack action, for example,
    // shows notice 1075983 here and not the 1075979 it gives for an empty selection.
    struct Case {
        MacroAction action;
        std::string notice;
    } cases[] = {
        {{SelectNext, 1, {}}, "notice 1075980"},
        {{SelectPrevious, 1, {}}, "notice 1075981"},
        {{SelectNearest, 1, {}}, "notice 1075982"},
        {{A::AttackSelectedTarget, 0, {}}, "notice 1075983"},
        {{A::UseSelectedTarget, 0, {}}, "notice 1075984"},
        {{CurrentTarget, 0, {}}, "notice 1075985"},
    };
    for (const Case& c : cases) {
        sent.clear();
        Run(c.action);
        EXPECT_EQ(SystemText(), c.notice) << c.action.action;
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(MacroActions, ArmAndDisarmMoveTheHandsWeaponWithACooldown) {
    // The disarmed weapon goes into the backpack, so the player must wear one. Its serial ends the
    // drop request below.
    CItem* backpack = Worn(0x40000021, testkit::kTileBox, 21);
    CItem* sword = Worn(0x40000701, 0x0F5E, 1);
    Run({ArmDisarm, 2, {}});  // the right hand is layer 1
    ASSERT_EQ(sent.size(), 2u);
    // Disarming takes two requests: the first lifts the sword by its serial, and the second drops
    // it into the backpack.
    EXPECT_EQ(sent[0], (Bytes{0x07, 0x40, 0x00, 0x07, 0x01, 0x00, 0x00}));
    EXPECT_EQ(sent[1], (Bytes{0x08, 0x40, 0x00, 0x07, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x40,
                              0x00, 0x00, 0x21}));
    // Nothing answers the requests in this test, so the sword stays recorded as the held item
    // until it is cleared by hand.
    EXPECT_TRUE(GetHeldItem().held);
    EXPECT_EQ(GetHeldItem().serial, sword->serial);
    EXPECT_EQ(GetArmDisarmCooldown(), 22);

    // With the held item cleared, the cooldown is the only thing left that can refuse the second
    // attempt.
    ClearHeldItem();
    sent.clear();
    Run({ArmDisarm, 2, {}});
    EXPECT_EQ(SystemText(), "You must wait to perform another action.");
    EXPECT_TRUE(sent.empty());

    // The server put the sword into the backpack; after the cooldown the hand takes it back.
    sword->DetachFromWorld();
    // The slot on layer 1 has to be empty, because the same action disarms a full hand and arms an
    // empty one.
    sword->PutIntoContainer(backpack, 0, 0);
    ASSERT_EQ(g_Player->layers[1], nullptr);
    // The cooldown was 22, so 22 steps use it up.
    for (int32_t pass = 0; pass < 22; ++pass) {
        StepArmDisarmCooldown();
    }
    Run({ArmDisarm, 2, {}});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], 0x07);
    // The sword's serial is sent again although the macro names only the hand, so the disarmed
    // weapon was remembered for it. Layer 1 and the player's serial 0x100 follow.
    EXPECT_EQ(sent[1], (Bytes{0x13, 0x40, 0x00, 0x07, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00}));

    // Hand 1 has not disarmed anything in this test, so there is no weapon to give back. Hand 0 is
    // neither the left nor the right.
    struct Case {
        int32_t hand;
        const char* message;
    } cases[] = {
        {1, "You must first disarm a weapon in order to arm one."},
        {0, "You must select the right or left arm in the macro options."},
    };
    for (const Case& c : cases) {
        ClearHeldItem();
        // Cooldown and held item are cleared for each case, or the message about waiting could
        // appear in place of the expected one.
        SetArmDisarmCooldown(0);
        sent.clear();
        Run({ArmDisarm, c.hand, {}});
        EXPECT_EQ(SystemText(), c.message) << c.hand;
        EXPECT_TRUE(sent.empty()) << c.hand;
    }
}

TEST_F(MacroActions, AllNamesClicksTheMobilesAndCorpsesInView) {
    const int32_t sx = GetScrollX(), sy = GetScrollY();
    // Sets an object's screen rectangle by hand, 20 wide and 40 high, because AllNames decides by
    // these rectangles what is in view. Positions are given relative to the scroll offset.
    auto place = [](CItem* o, int32_t left, int32_t top) {
        o->left = left;
        o->top = top;
        o->right = left + 20;
        o->bottom = top + 40;
    };
    CMobile* inside = MobileAt(0x401, 1, 0);
    CMobile* edge = MobileAt(0x402, 2, 0);
    CMobile* outside = MobileAt(0x403, 3, 0);
    CMobile* hidden = MobileAt(0x404, 1, 1);
    CItem* corpse = world.Item(0x40000800, 0x2006, WorldFixture::kCentreX, WorldFixture::kCentreY);
    place(inside, sx + 100, sy + 100);
    place(edge, sx - 20, sy + 10);  // its right edge touches the view's left one
    // One pixel further left than the edge case: the right side is at sx - 1, just short of the
    // view, so this mobile is skipped.
    place(outside, sx - 21, sy + 10);
    place(hidden, sx + 50, sy + 50);
    // This flag hides the mobile, which keeps it from being clicked although its rectangle lies in
    // view.
    hidden->statusFlags |= 0x80;
    place(corpse, sx + 60, sy + 60);
    // The player is in view as well but must not be clicked.
    place(g_Player, sx + 300, sy + 200);
    ASSERT_TRUE(corpse->IsCorpse());
    Run({AllNames, 0, {}});
    std::vector<uint32_t> clicked;
    for (const Bytes& p : SentWithId(0x09)) {
        // The serial is put together from bytes 1 to 4, high byte first. The cast comes before the
        // shift by 24 because a high byte of 0x80 or more would not fit a signed int.
        clicked.push_back(static_cast<uint32_t>(p[1]) << 24 | p[2] << 16 | p[3] << 8 | p[4]);
    }
    // The mobiles come first, here the later created one before the earlier, and the corpse after
    // them.
    EXPECT_EQ(clicked, (std::vector<uint32_t>{edge->serial, inside->serial, corpse->serial}));
}

// Kept outside the test because the packet sender below captures nothing and could not reach a
// local variable.
std::vector<Bytes> g_spoken;

TEST_F(MacroActions, SpeechActionsSayTheirTextInTheirModeAndLastObjectUsesItAgain) {
    g_spoken.clear();
    SetSpeechPacketSender([](std::span<const uint8_t> packet) {
        // The span only views the sender's bytes, so they are copied to be compared after the
        // call.
        g_spoken.emplace_back(packet.begin(), packet.end());
        return true;
    });
    const struct {
        int32_t action;
        uint8_t mode;
    } cases[] = {{Say, 0}, {Emote, 2}, {Whisper, 8}, {Yell, 9}};
    for (const auto& c : cases) {
        g_spoken.clear();
        Run({c.action, 0, u"hi"});
        ASSERT_EQ(g_spoken.size(), 1u) << c.action;
        // Makes sure that index 3, which holds the speech mode, exists before it is read.
        ASSERT_GE(g_spoken[0].size(), 4u);
        EXPECT_EQ(g_spoken[0][0], 0xAD) << c.action;
        EXPECT_EQ(g_spoken[0][3], c.mode) << c.action;
    }
    // The sender is global and would go on recording into g_spoken in later tests.
    SetSpeechPacketSender(nullptr);

    CItem* barrel =
        world.Item(0x40000123, 0x0E77, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    // Using the barrel makes it the last object. The request this sends is cleared, so the one
    // counted below comes from the macro.
    UseObject(barrel);
    sent.clear();
    Run({LastObject, 0, {}});
    EXPECT_EQ(SentWithId(0x06), (std::vector<Bytes>{{0x06, 0x40, 0x00, 0x01, 0x23}}));
    sent.clear();
    Run({A::Command, 0, u"anything"});
    EXPECT_TRUE(sent.empty()) << "a command action does nothing";
}

TEST_F(MacroActions, ClientStateActions) {
    // The actions below flip these two global settings, so they start from a known 0.
    testkit::ScopedValue<uint8_t> circle(g_UseCircleTrans, 0);
    testkit::ScopedValue<uint8_t> run(g_AlwaysRun, 0);
    // Cleared first, so that a pending redraw afterwards must come from the change of the circle
    // setting.
    ClearWholeViewPending();
    Run({CircleTrans, 0, {}});
    EXPECT_EQ(g_UseCircleTrans, 1);
    EXPECT_TRUE(IsWholeViewPending());
    Run({AlwaysRun, 0, {}});
    EXPECT_EQ(g_AlwaysRun, 1);
    EXPECT_EQ(SystemText(), "Always Run is now on.");
    Run({AlwaysRun, 0, {}});
    EXPECT_EQ(SystemText(), "Always Run is now off.");
    Run({A::SaveDesktop, 0, {}});
    EXPECT_EQ(SystemText(), "Done saving desktop.");
    Run({KillGumpOpen, 0, {}});
    EXPECT_EQ(SystemText(), "Cancelled opening containers.");

    Run({ToggleBuffIconWindow, 0, {}});
    EXPECT_NE(FindWindow("BuffIcons Gump"), nullptr) << "the bar opens";
    // A plain window that stays open through the second toggle, so its closing can only be the
    // work of CloseGumps. The debugName is what FindWindow looks for.
    auto* closable = new CGump();
    closable->Link(nullptr);
    closable->debugName = "closable";
    Run({ToggleBuffIconWindow, 0, {}});
    EXPECT_EQ(FindWindow("BuffIcons Gump"), nullptr) << "the open bar closes";
    Run({CloseGumps, 0, {}});
    EXPECT_EQ(FindWindow("closable"), nullptr);
    EXPECT_NE(GetSystemBarkHead(), nullptr) << "overhead texts are not closable";

    // Outside the world these still act; the others wait for it.
    SetInWorld(false);
    // This second toggle takes the setting from 1 back to 0, which shows that the action ran
    // although the player is not in the world.
    Run({CircleTrans, 0, {}});
    EXPECT_EQ(g_UseCircleTrans, 0);
    Run({Bow, 0, {}});
    // sent is not cleared anywhere in this test, so this also shows that none of the earlier
    // actions sent a request.
    EXPECT_TRUE(sent.empty());
}

TEST_F(MacroActions, UpdateRangeAndRangeColourActions) {
    // Remembered because the test switches this global setting on and off, and put back at the
    // end.
    const bool colour = IsRangeColorEnabled();
    // The rows build on each other and must stay in this order: 12 - 3 gives 9, one up gives 10,
    // one down gives 9 again. The smallest range is 5 and the largest 18, and asking for 99 still
    // ends at 18.
    struct Case {
        MacroAction action;
        int32_t desired;
    } cases[] = {
        {{A::SetUpdateRange, 0, u"12"}, 12},   {{A::ModifyUpdateRange, 0, u"-3"}, 9},
        {{A::IncreaseUpdateRange, 0, {}}, 10}, {{A::DecreaseUpdateRange, 0, {}}, 9},
        {{A::MinUpdateRange, 0, {}}, 5},       {{A::MaxUpdateRange, 0, {}}, 18},
        {{A::SetUpdateRange, 0, u"7"}, 7},     {{A::DefaultUpdateRange, 0, {}}, 18},
        {{A::SetUpdateRange, 0, u"99"}, 18},
    };
    for (const Case& c : cases) {
        Run(c.action);
        EXPECT_EQ(GetUpdateRangeState().desired, c.desired) << c.action.action;
        // A range chosen through a macro must leave the automatic mode off.
        EXPECT_FALSE(GetUpdateRangeState().automatic);
    }
    Run({A::UpdateRangeInfo, 0, {}});
    EXPECT_NE(SystemText(), "");
    Run({A::EnableRangeColor, 0, {}});
    EXPECT_TRUE(IsRangeColorEnabled());
    Run({A::ToggleRangeColor, 0, {}});
    EXPECT_FALSE(IsRangeColorEnabled());
    // Switched on once more, so that the disable action has something to change.
    Run({A::ToggleRangeColor, 0, {}});
    Run({A::DisableRangeColor, 0, {}});
    EXPECT_FALSE(IsRangeColorEnabled());
    SetRangeColor(colour);
    ResetUpdateRange();
}

TEST_F(MacroActions, QuitGameAsksUnlessAModalWindowIsOpen) {
    Run({A::QuitGame, 0, {}});
    EXPECT_EQ(GetOpenYesNoText(), "Quit         Quillmoor Online?");
    // Answering no closes the question and lets the test go on.
    AnswerYesNo(false);
    EXPECT_EQ(GetOpenYesNoText(), "");
    auto* modal = new CGump();
    modal->Link(nullptr);
    // While a modal window is open, the action must not put a question on top of it.
    SetModalGump(modal);
    Run({A::QuitGame, 0, {}});
    EXPECT_EQ(GetOpenYesNoText(), "");
    // The pointer is global, so it is reset and the modal state does not reach later tests.
    SetModalGump(nullptr);
}

TEST_F(MacroActions, PasteTypesTheClipboardIntoTheFocusEvenOutsideTheWorld) {
    // Takes the keyboard focus and records each key it receives, so the pasted text can be read
    // back in order.
    struct KeyGump : CGump {
        KeyGump() {
            width = 100;
            height = 20;
            Link(nullptr);
        }
        void OnKey(uint32_t key) override { keys.push_back(key); }
        std::vector<uint32_t> keys;
    };
    ASSERT_TRUE(platform::InitVideo());
    ASSERT_TRUE(platform::SetClipboardText("ok"));
    auto* focus = new KeyGump();
    SetKeyboardFocus(focus);
    // Most actions wait until the player is in the world, but pasting must also work before that.
    // The text arrives as one key per character, so "ok" gives two calls.
    SetInWorld(false);
    Run({Paste, 0, {}});
    EXPECT_EQ(focus->keys, (std::vector<uint32_t>{'o', 'k'}));
    // The window is taken out of the focus before the platform's video is shut down.
    KillKeyboardFocus();
    platform::ShutdownVideo();
}

TEST_F(MacroActions, WalkingEndsFollowingFirst) {
    // Following is set directly, so the walk action has something to end.
    g_Player->following = 1;
    Run({Walk, 3, {}});
    EXPECT_EQ(g_Player->following, 0);
    // The message appears over the player's head and not as a system text, so it is read from the
    // player. The check for null guards the next line.
    ASSERT_NE(g_Player->overheadText, nullptr);
    EXPECT_EQ(g_Player->overheadText->GetText(), "Stopped following.");
}

}  // namespace
}  // namespace view_test
