// The darkening after the player's death, through the frame step and the real connection
// registry: the bytes sent are what the current game connection queues.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "tests/gfx/world/world_view_fixture.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace {

// Adds a journal and a current game connection to the world view fixture, since the sequence
// writes its text to the one and queues its bytes on the other. The base comes up first and goes
// down last.
class DeathSequence : public WorldViewTest {
protected:
    void SetUp() override {
        WorldViewTest::SetUp();
        Journal::Init();
        connection = NewGameConnection();
        SetCurrentConnection(connection);
    }
    void TearDown() override {
        ShutdownConnections();
        Journal::Shutdown();
        WorldViewTest::TearDown();
    }
    size_t DeadTexts() const {
        size_t n = 0;
        for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next) {
            n += e->text == "You are dead." ? 1 : 0;
        }
        return n;
    }
    // View pixel (0, 0) lies at the circular start, and the modulo brings pixels past the buffer's
    // end back to its beginning.
    uint16_t ViewPixel(int x, int y) const {
        return GetBackBufferStart()[(GetCircularStart() + y * 640 + x) % (640 * 480)];
    }

    CGameConnection* connection = nullptr;
};

TEST_F(DeathSequence, ThirtyOneDarkenedFramesOneTextThenTheDeathChoice) {
    RenderDirtyRegions();
    // Moves the circular start off 0, so the darkening is checked on a view that wraps; the second
    // render pass empties the list of what the scroll marked.
    ScrollView(-123, 0);
    RenderDirtyRegions();
    std::fill(GetBackBufferStart(), GetBackBufferEnd(), uint16_t{0x7FFF});
    SetDeathScreenStep(1);
    for (int frame = 1; frame <= 30; ++frame) {
        UpdateWorldView();
        // Each frame takes one step off every 5-bit channel: 0x7FFF holds 31 in each, so frame 1
        // leaves 30 and frame 30 leaves 1.
        const uint16_t c = static_cast<uint16_t>(31 - frame);
        ASSERT_EQ(ViewPixel(0, 0), (c << 10) | (c << 5) | c) << frame;
        ASSERT_EQ(ViewPixel(639, 479), ViewPixel(0, 0)) << frame;
        ASSERT_EQ(DeadTexts(), frame >= 15 ? 1u : 0u) << frame;
        ASSERT_TRUE(connection->SendQueue().empty()) << frame;
        InvalidateScreenRect({0, 0, 10, 10});
        InvalidateWholeView();
        ASSERT_TRUE(GetDirtyRects().empty()) << "nothing is marked while the sequence runs";
    }
    // Frame 31 ends the sequence: the step returns to 0 and only now are the two bytes queued.
    UpdateWorldView();
    EXPECT_EQ(GetDeathScreenStep(), 0);
    const std::vector<uint8_t> sent(connection->SendQueue().begin(), connection->SendQueue().end());
    EXPECT_EQ(sent, (std::vector<uint8_t>{0x2C, 0x02}));
    EXPECT_TRUE(IsWholeViewPending()) << "the 32nd frame draws the world again";
    // One more frame must add neither a second text nor further bytes.
    UpdateWorldView();
    EXPECT_EQ(DeadTexts(), 1u);
    EXPECT_EQ(sent.size(), connection->SendQueue().size());
}

TEST_F(DeathSequence, NothingRunsWithoutAGameConnection) {
    SetCurrentConnection(nullptr);
    SetDeathScreenStep(1);
    UpdateWorldView();
    EXPECT_EQ(GetDeathScreenStep(), 1);
}

}  // namespace
