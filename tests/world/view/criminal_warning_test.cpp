/*
 * Checks when targeting a mobile first raises a yes/no question instead of delivering the target.
 * Each attempt starts targeting, sets the cursor kind and applies the target; a local handler
 * records what arrives, either at once or after the question is accepted. The outcome is read from
 * the question's text, the recorded delivery and whether targeting is still on.
 */
#include "world/view/criminal_warning.h"

#include <gtest/gtest.h>

#include "app/settings/settings.h"
#include "frontend/yes_no_question.h"
#include "gump/core/cursor.h"
#include "net/handlers/target_cursor.h"
#include "testkit/scoped_value.h"
#include "testkit/world_fixture.h"
#include "view_fixture.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/view/local_target.h"

namespace view_test {
namespace {

using testkit::WorldFixture;

CDrawObject* g_delivered = nullptr;
// Kept apart from the pointer because a null object can also be delivered.
bool g_deliveredAny = false;

class CriminalWarningTest : public ViewTest {
protected:
    CriminalWarningTest() {
        g_delivered = nullptr;
        g_deliveredAny = false;
        // The handler ends targeting itself, which is how the cursor closes in the cases that
        // raise no question.
        SetLocalTargetHandler(1, [](CDrawObject* o) {
            g_delivered = o;
            g_deliveredAny = true;
            EndTargeting();
        });
    }
    // The handler is removed before any leftover question is answered, so the cleanup cannot
    // deliver to it.
    ~CriminalWarningTest() override {
        SetLocalTargetHandler(0, nullptr);
        ClearTargetCursorKind();
        AnswerYesNo(false);
        EndTargeting();
    }
};

// Kind 1 harms and kind 2 helps. A question needs the setting on, and the player's own notoriety
// matters too: harming an innocent asks at player notoriety 1 but not at 4.
TEST_F(CriminalWarningTest, TheQuestionDependsOnTheSettingTheCursorAndBothNotorieties) {
    struct Case {
        uint8_t query;
        uint8_t kind;
        int32_t playerNotoriety, targetNotoriety;
        bool asks;
    };
    const Case cases[] = {
        {1, 1, 1, 1, true},   // harm an innocent
        {1, 1, 4, 1, false},  // already criminal
        {1, 1, 1, 5, false},  // harm an enemy
        {1, 2, 1, 4, true},   // help a criminal
        {1, 2, 1, 6, true},   // help a murderer
        {1, 2, 1, 1, false},  // help an innocent
        {1, 0, 1, 1, false},  // neutral cursor
        {0, 1, 1, 1, false},  // setting off
    };
    CMobile* m = world.Mobile(0x55, 400, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    for (const Case& c : cases) {
        testkit::ScopedValue<uint8_t> query(g_NotorietyQuery, c.query);
        g_Player->notoriety = c.playerNotoriety;
        m->notoriety = c.targetNotoriety;
        g_deliveredAny = false;
        BeginTargeting();
        SetTargetCursorKind(c.kind);
        ApplyTargetToObject(m);
        // The text is empty when no question is open, so this comparison covers both outcomes.
        EXPECT_EQ(GetOpenYesNoText() == "This may flag you criminal!", c.asks)
            << int(c.kind) << " " << c.playerNotoriety << " " << c.targetNotoriety;
        EXPECT_EQ(g_deliveredAny, !c.asks);
        EXPECT_FALSE(IsTargeting()) << "asking closes the cursor too";
        // Where nothing was asked, there is nothing to accept and the object has already arrived.
        AnswerYesNo(true);
        EXPECT_EQ(g_delivered, m) << "accepting delivers the object";
    }
}

TEST_F(CriminalWarningTest, AcceptingAfterTheObjectVanishedOnlyClosesAndDecliningCancels) {
    testkit::ScopedValue<uint8_t> query(g_NotorietyQuery, 1);
    CMobile* m = world.Mobile(0x55, 400, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    m->notoriety = 1;
    BeginTargeting();
    SetTargetCursorKind(1);
    ApplyTargetToObject(m);
    ASSERT_EQ(GetOpenYesNoText(), "This may flag you criminal!");
    // The mobile goes away while the question is still open, so accepting must close the question
    // without handing over the old object.
    m->Destroy();
    AnswerYesNo(true);
    EXPECT_FALSE(g_deliveredAny);
    EXPECT_EQ(GetOpenYesNoText(), "");
    EXPECT_FALSE(IsTargeting());
    // The handler receives null here, so only the flag can show that it ran.
    ApplyTargetToObject(nullptr);
    EXPECT_TRUE(g_deliveredAny) << "no object goes straight to the cursor";
}

}  // namespace
}  // namespace view_test
