// A health bar pressed while the server's target cursor is up: the bar's mobile, placed in the
// world as the packets place it, answers the cursor; a bar whose mobile the client does not know
// answers nothing and leaves the cursor up.
#include <gtest/gtest.h>

#include "gump/core/cursor.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/cursor_picker_packet_writer.h"
#include "tests/windows/paperdoll/paperdoll_fixture.h"
#include "windows/character/bars/status_gump.h"
#include "world/objects/mobile.h"

namespace paperdoll_test {
namespace {

constexpr uint32_t kCursorId = 0x01020304;
constexpr uint32_t kMobileSerial = 0x00000066;

class StatusBarTarget : public PaperdollTest {
protected:
    StatusBarTarget() {
        ui.SetInWorld(true);
        connection = NewGameConnection();
        SetCurrentConnection(connection);
    }
    ~StatusBarTarget() override {
        if (IsTargeting()) {
            EndTargeting();
        }
        ShutdownConnections();
    }

    CStatusGump* Bar(CItem* mobile, uint32_t serial) {
        auto* bar = new CStatusGump(mobile, true);
        bar->ownerSerial = serial;
        bar->Link(nullptr);
        bar->x = 300;
        bar->y = 300;
        bar->UpdateFromStatus(true, true, true, true);
        ui.Frame();
        return bar;
    }
    Bytes Sent() const {
        const auto queue = connection->SendQueue();
        return Bytes(queue.begin(), queue.end());
    }
    // The mouse brought over the bar, then pressed and released there.
    void Press(const CStatusGump* bar) {
        ui.MoveMouse(bar->x + 20, bar->y + 20);
        ui.Tick();
        ui.LeftDown(bar->x + 20, bar->y + 20);
        ui.LeftUp(bar->x + 20, bar->y + 20);
        ui.Tick();
    }

    CGameConnection* connection = nullptr;
};

TEST_F(StatusBarTarget, APressOnAKnownMobilesBarAnswersTheCursorWithIt) {
    CMobile* mobile = scene.Mobile(kMobileSerial, 400, kPlayerX + 2, kPlayerY + 1, 5);
    ASSERT_NE(mobile, nullptr);
    CStatusGump* bar = Bar(mobile, kMobileSerial);
    connection->DispatchPacket(testkit::WriteTargetCursorRequest(0, kCursorId, 0));
    ASSERT_TRUE(IsTargeting());
    const size_t before = Sent().size();
    Press(bar);
    const Bytes sent = Sent();
    const Bytes answer(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end());
    // 0x6C, object kind, the cursor id, its kind, the serial, x, y, z and the body.
    EXPECT_EQ(answer, (Bytes{0x6C, 0x00, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00, 0x00, 0x66, 0x00,
                             kPlayerX + 2, 0x00, kPlayerY + 1, 0x00, 0x05, 0x01, 0x90}));
    EXPECT_FALSE(IsTargeting());
}

TEST_F(StatusBarTarget, APressOnAnUnknownMobilesBarDoesNothing) {
    CStatusGump* bar = Bar(nullptr, 0x00000777);
    connection->DispatchPacket(testkit::WriteTargetCursorRequest(0, kCursorId, 0));
    ASSERT_TRUE(IsTargeting());
    const size_t before = Sent().size();
    Press(bar);
    EXPECT_EQ(Sent().size(), before);
    EXPECT_TRUE(IsTargeting());
}

}  // namespace
}  // namespace paperdoll_test
