/*
 * Runs macros built in memory and checks how many passes they take and which packets they send. A
 * test sets the list, starts a macro by its index and calls StepMacroPlayer once per pass; tests
 * of single actions call ExecuteMacroAction directly and need no running macro. The fixture's
 * packet sender copies what goes out into `sent`. Player, targeting, login flags and the in-world
 * state are global, so they are set up and taken down around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/settings/config_values.h"
#include "gump/core/cursor.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"
#include "testkit/scoped_value.h"
#include "testkit/world_fixture.h"
#include "world/actions/macros.h"
#include "world/actions/spells.h"
#include "world/actions/weapon_abilities.h"
#include "world/objects/world_packets.h"
#include "world/view/target_lists.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace MacroActionId;

// Copies the actions into the entry's own array and counts them. The caller must not pass more
// than that array holds. SetMacroList takes a pointer, so tests keep the result in a local
// variable while the macro runs.
MacroEntry Macro(std::initializer_list<MacroAction> actions) {
    MacroEntry m;
    for (const MacroAction& a : actions) {
        m.actions[m.actionCount++] = a;
    }
    return m;
}

class MacroPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMacroPlayer();
        SetInWorld(true);
        SetLoginFlags(0);
        InitSpellTable();
        // The span is a view of the sender's bytes, so the packet is copied before the call
        // returns.
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    }
    void TearDown() override {
        // First of all, because the lambda holds `this`, and so that nothing sent during the
        // cleanup reaches `sent`.
        SetWorldPacketSender(nullptr);
        EndTargeting();
        ResetMacroPlayer();
        ResetWeaponAbilities();
        SetInWorld(false);
    }
    // Passes until the macro stops (at most `limit`).
    int32_t RunToEnd(int32_t limit = 1000) {
        // The limit makes a macro that doesn't end fail a count instead of hanging the test. A
        // result equal to the limit can mean that it is still running.
        int32_t passes = 0;
        while (IsMacroRunning() && passes < limit) {
            StepMacroPlayer();
            ++passes;
        }
        return passes;
    }

    testkit::WorldFixture world;
    std::vector<Bytes> sent;
};

TEST_F(MacroPlayer, ALastTargetWithoutACursorStopsAfterElevenPasses) {
    MacroEntry m = Macro({{LastTarget, 0, {}}, {Bow, 0, {}}});
    SetMacroList(&m);
    StartMacro(0);
    EXPECT_EQ(RunToEnd(), 11);
    // The macro stopped at the failing action; `Bow` after it was not reached.
    EXPECT_TRUE(sent.empty());
    // The failure count starts from 0 again.
    StartMacro(0);
    EXPECT_EQ(RunToEnd(), 11);
}

TEST_F(MacroPlayer, ADelayOfTenWaitsElevenPasses) {
    MacroEntry m = Macro({{Delay, 0, u"10"}, {Bow, 0, {}}});
    SetMacroList(&m);
    StartMacro(0);
    StepMacroPlayer();  // the delay begins
    // The check stands before the step, so it shows that nothing was sent after steps 1 to 11,
    // counting the one that began the delay. With the step after the loop, 13 steps have run and
    // `Bow` is out.
    for (int32_t pass = 0; pass < 11; ++pass) {
        EXPECT_TRUE(sent.empty()) << pass;
        StepMacroPlayer();
    }
    StepMacroPlayer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(IsMacroRunning());
}

TEST_F(MacroPlayer, AMacroKeyDuringAWaitEndsTheWaitOnly) {
    MacroEntry first = Macro({{Delay, 0, u"50"}, {Bow, 0, {}}});
    MacroEntry second = Macro({{Salute, 0, {}}});
    // Linking makes this the macro with index 1, which StartMacro is given below.
    first.next = &second;
    SetMacroList(&first);
    StartMacro(0);
    StepMacroPlayer();
    StepMacroPlayer();
    StartMacro(1);  // ends the delay, starts nothing
    StepMacroPlayer();
    ASSERT_EQ(sent.size(), 1u);
    // In this packet byte 3 is the kind and the text starts at byte 4. A `b` shows that the first
    // macro went on with `Bow`; the second would have sent an `s`.
    EXPECT_EQ(sent[0][3], 0xC7);
    EXPECT_EQ(sent[0][4], 'b');
    EXPECT_FALSE(IsMacroRunning());
}

TEST_F(MacroPlayer, WaitForTargetEndsWhenACursorComesAndLastTargetAnswersIt) {
    MacroEntry m = Macro({{WaitForTarget, 0, {}}, {LastTarget, 0, {}}});
    SetMacroList(&m);
    StartMacro(0);
    StepMacroPlayer();
    StepMacroPlayer();
    StepMacroPlayer();
    BeginTargeting();
    StepMacroPlayer();  // the wait sees the cursor
    EXPECT_TRUE(IsMacroRunning());
    StepMacroPlayer();  // answers: no last target, so the targeting only ends
    EXPECT_FALSE(IsTargeting());
    EXPECT_FALSE(IsMacroRunning());
}

TEST_F(MacroPlayer, ACastWithAnAutomaticTargetMakesTheMacroWaitForItsCursor) {
    // The setting, the login flag 0x20 and a current target are needed together for the cast to
    // expect a cursor.
    testkit::ScopedValue<uint8_t> autoTarget(g_AutoCastSpellTarget, 1);
    SetLoginFlags(0x20);
    world.Mobile(0x300, 400, 1002, 1000);
    TargetLists::SetCurrentSerial(0x300);
    MacroEntry m = Macro({{CastSpell, 5, {}}, {LastTarget, 0, {}}});
    SetMacroList(&m);
    StartMacro(0);
    StepMacroPlayer();
    ASSERT_EQ(GetTargetWaitCount(), 1);
    // Twenty passes are more than the eleven after which a last target without a cursor gives up,
    // so a macro still running here is held by the wait.
    for (int32_t pass = 0; pass < 20; ++pass) {
        StepMacroPlayer();
    }
    EXPECT_TRUE(IsMacroRunning()) << "waiting, not failing";
    BeginTargeting();
    // This pass ends the wait alone; `LastTarget` gets its turn in the next one.
    StepMacroPlayer();
    EXPECT_EQ(GetTargetWaitCount(), 0);
    StepMacroPlayer();
    EXPECT_FALSE(IsMacroRunning());
    EXPECT_FALSE(IsTargeting()) << "the last target answered the cursor";
    TargetLists::ClearAll();
    UpdateAutoTarget();
}

TEST_F(MacroPlayer, ActionsDriveTheirPackets) {
    struct Case {
        MacroAction action;
        Bytes first;  // the start of the first packet
    };
    // Bytes 1 and 2 hold the packet's length in the text requests: `salute` has 4 bytes before the
    // text, 6 letters and a zero, which makes 0x0B. A row may give the start of a packet and leave
    // out the rest.
    const Case cases[] = {
        {{WarPeace, 0, {}}, {0x72, 0x01}},
        {{OpenDoor, 0, {}}, {0x12, 0x00, 0x05, 0x58, 0x00}},
        {{Salute, 0, {}}, {0x12, 0x00, 0x0B, 0xC7, 's', 'a', 'l'}},
        {{UseSkill, 21, {}}, {0x12, 0x00, 0x09, 0x24, '2', '1', ' ', '0', 0x00}},
        {{CastSpell, 29, {}}, {0x12, 0x00, 0x07, 0x56, '2', '9', 0x00}},
        {{InvokeVirtue, 3, {}}, {0x12, 0x00, 0x06, 0xF4, '3', 0x00}},
        {{PrimaryAbility, 0, {}}, {0xBF, 0x00, 0x05, 0x00, 0x09}},
        {{SecondaryAbility, 0, {}}, {0xBF, 0x00, 0x05, 0x00, 0x0A}},
        {{EquipLastWeapon, 0, {}}, {0xD7, 0x00, 0x0A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x1E, 0x0A}},
    };
    for (const Case& c : cases) {
        sent.clear();
        MacroEntry m = Macro({c.action});
        ASSERT_TRUE(ExecuteMacroAction(m, 0));
        ASSERT_FALSE(sent.empty()) << c.action.action;
        // Taking the smaller size keeps the range inside the packet. A packet that is too short
        // still fails, since the shorter vector is not equal to the expected one.
        EXPECT_EQ(
            Bytes(sent[0].begin(), sent[0].begin() + std::min(sent[0].size(), c.first.size())),
            c.first)
            << c.action.action;
    }
}

TEST_F(MacroPlayer, AbilitiesWithTheNewerFeatureSetArmTheWeaponsAbility) {
    SetLoginFlags(0x20);
    MacroEntry m = Macro({{SecondaryAbility, 0, {}}});
    ExecuteMacroAction(m, 0);
    // With login flag 0x20 the action arms an ability chosen by the weapon and sends 0xD7, where
    // the table above, with flags 0, expects 0xBF.
    EXPECT_EQ(GetArmedAbility(), 11) << "bare hands";
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0xD7);
}

TEST_F(MacroPlayer, LastSpellAndSkillNeedAMemoryAndOutsideTheWorldMostActionsRest) {
    MacroEntry m = Macro({{LastSpell, 0, {}}, {LastSkill, 0, {}}, {AttackLast, 0, {}}});
    ExecuteMacroAction(m, 0);
    ExecuteMacroAction(m, 1);
    ExecuteMacroAction(m, 2);  // no last target: a message only
    EXPECT_TRUE(sent.empty());
    // Fills the memory that LastSpell needs. The call sends a packet of its own, which is why
    // `sent` is cleared before the actions run.
    SendCastSpell(44, 0, true);
    SetMacroLastSkill(35);
    SetMacroLastTargetSerial(0x200);
    sent.clear();
    ExecuteMacroAction(m, 0);
    ExecuteMacroAction(m, 1);
    ExecuteMacroAction(m, 2);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0][4], '4');
    EXPECT_EQ(sent[1][3], 0x24);
    // The attack request carries the serial with its highest byte first: 0x200 is 00 00 02 00.
    EXPECT_EQ(sent[2], (Bytes{0x05, 0x00, 0x00, 0x02, 0x00}));
    SetInWorld(false);
    sent.clear();
    ExecuteMacroAction(m, 0);
    ExecuteMacroAction(m, 2);
    ASSERT_EQ(sent.size(), 1u) << "only the attack acts outside the world";
    EXPECT_EQ(sent[0][0], 0x05);
}

}  // namespace
