// The server's target cursors: the requests that open and close them, the answers byte for
// byte, the last target they leave, and the outlines of houses and object lists under the
// cursor.
#include <optional>
#include <string>
#include <tuple>

#include "app/data/data_files.h"
#include "gump/controls/input_control.h"
#include "gump/core/cursor.h"
#include "net/handlers/target_cursor.h"
#include "net/handlers/target_packets.h"
#include "testkit/cursor_picker_packet_writer.h"
#include "testkit/multi_writer.h"
#include "tests/net/handlers/pick_a_player_field.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "world/actions/macro_steps.h"
#include "world/actions/macros.h"
#include "world/houses/multi_placement.h"
#include "world/objects/land_tile.h"
#include "world/objects/static_item.h"
#include "world/view/criminal_warning.h"
#include "world/view/local_target.h"
#include "world/view/target_gump.h"
#include "world/view/target_markers.h"

namespace {

using handlertest::Bytes;
using testkit::WorldFixture;

// Requests go through Dispatch and open a cursor whose id, kind and type are read back through
// getters. SendTargetResponse, SendTargetCancel or ApplyTargetToObject then ends it, and the
// 19-byte answer is compared with what the connection sent. Other tests read the outline that a
// placement request loads and the last target that an answer leaves behind. The cursor, outline,
// macro memories and local handler are reached through free functions and outlive a test, so the
// fixture resets them around each one.
constexpr uint32_t kCursorId = 0x0A0B0C0D;
constexpr uint32_t kOther = 0x00000200;
constexpr uint32_t kMulti = 10;

// Does nothing when called. Its address serves as a non-null handler whose removal can be seen.
void NoteLocalPick(CDrawObject*) {}

class TargetCursorPackets : public handlertest::WorldHandlerTest {
protected:
    void SetUp() override {
        handlertest::WorldHandlerTest::SetUp();
        testkit::WriteRequiredDataFiles(world.dir);
        // Multi 10: three components around its centre.
        testkit::MultiWriter()
            .Add(kMulti, {{testkit::kTileApple, 0, 0, 0, 1},
                          {testkit::kTileBox, -2, -1, 0, 1},
                          {testkit::kTileBox, 2, 1, 5, 1}})
            .Reserve(20)
            .WriteTo(world.dir);
        // The required files and the multi have to be in the directory before this call opens
        // them.
        OpenDataFiles();
        CreateMultiPlacement();
        ResetMacroMemories();
        // The position 1002, 1001, 3 and graphic 400 given here come back in the expected answers
        // below.
        other = world.Mobile(kOther, 400, 1002, 1001, 3);
    }
    // Ends an open cursor first, then takes the outline down before the data files close, the
    // reverse of the order in SetUp.
    void TearDown() override {
        EndTargeting();
        DestroyMultiPlacement();
        ResetTargetCursor();
        ResetMacroMemories();
        SetLocalTargetHandler(0, nullptr);
        CloseDataFiles();
        handlertest::WorldHandlerTest::TearDown();
    }

    // What the client sent since the last call.
    Bytes TakeSent() {
        // Sent() gives the bytes from the start of the test, and seen_ is the offset already
        // handed out. This relies on Sent() only growing during a test, because a shorter result
        // would put the start of the range past its end.
        Bytes all = Sent();
        Bytes fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    // The last 19 bytes sent since the last call: the target answer (a new last target's marker
    // asks for its status first).
    Bytes TakeAnswer() {
        Bytes fresh = TakeSent();
        // With fewer than 19 bytes the whole lot is returned, so the range never starts before the
        // buffer and a failed comparison shows what was sent. Earlier bytes are dropped and can't
        // be fetched again.
        return fresh.size() < 19 ? fresh : Bytes(fresh.end() - 19, fresh.end());
    }

    // Writes the outline as one string to compare: its source, then graphic@dx,dy,dz and h with
    // the hue for each component in stored order. A loaded outline without components gives just
    // the source, such as "objlist", which differs from "none" for no outline.
    // CreateMultiPlacement must have run, since the pointer is used unchecked.
    std::string PlacementSummary() const {
        const CMultiPlacement* p = GetMultiPlacement();
        if (!p->set) {
            return "none";
        }
        std::string out = p->set->source;
        for (const PlacementComponent& c : p->set->components) {
            out += " " + std::to_string(c.graphic) + "@" + std::to_string(c.dx) + "," +
                   std::to_string(c.dy) + "," + std::to_string(c.dz) + "h" + std::to_string(c.hue);
        }
        return out;
    }

    CMobile* other = nullptr;

private:
    size_t seen_ = 0;
};

// 0x6C, the type, the id, the cursor kind, then serial, x, y, z and graphic.
Bytes Answer(uint8_t type, uint32_t id, uint8_t kind, uint32_t serial, uint16_t x, uint16_t y,
             uint16_t z, uint16_t graphic) {
    // Each cast keeps the low byte, so wider values go out highest byte first: 0x0A0B0C0D becomes
    // 0A 0B 0C 0D. A negative z must be passed in its 16-bit form, -5 as 0xFFFB.
    return {0x6C,
            type,
            uint8_t(id >> 24),
            uint8_t(id >> 16),
            uint8_t(id >> 8),
            uint8_t(id),
            kind,
            uint8_t(serial >> 24),
            uint8_t(serial >> 16),
            uint8_t(serial >> 8),
            uint8_t(serial),
            uint8_t(x >> 8),
            uint8_t(x),
            uint8_t(y >> 8),
            uint8_t(y),
            uint8_t(z >> 8),
            uint8_t(z),
            uint8_t(graphic >> 8),
            uint8_t(graphic)};
}

TEST(TargetCursorPacketWriters, LayTheRequestsOutInNetworkOrder) {
    EXPECT_EQ(testkit::WriteTargetCursorRequest(1, 0x01020304, 2),
              (Bytes{0x6C, 1, 1, 2, 3, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The multi number sits at offset 18 after twelve zero bytes, followed by the x, y and z
    // offsets. The z offset fills bytes 24 and 25, the last of the 26.
    EXPECT_EQ(testkit::WriteMultiPlacementRequest(1, 0x01020304, 0x0A0B, 1, 2, 0xFFFF),
              (Bytes{0x99, 1, 1, 2, 3, 4,    0,    0, 0, 0, 0, 0,    0,
                     0,    0, 0, 0, 0, 0x0A, 0x0B, 0, 1, 0, 2, 0xFF, 0xFF}));
    // Bytes 1 and 2 hold the total length: a 16-byte header ending in the count, plus 10 bytes for
    // the one entry, makes 26.
    EXPECT_EQ(testkit::WriteObjectListTargetRequest(0, 7, 1, 2, 3, {{0x10, 0x20, 4, 5, 6}}),
              (Bytes{0xB4, 0, 26, 0, 0,    0, 0,    7, 0, 1, 0, 2, 0,
                     3,    0, 1,  0, 0x10, 0, 0x20, 0, 4, 0, 5, 0, 6}));
}

// The byte-exact answers: each clicked kind of object, and the cancel.
TEST_F(TargetCursorPackets, EachAnswerCarriesTheStoredIdAndKind) {
    CLandTile* land = CreateLandTile(3, 1003, 1004, -5);
    CStaticItem* tree = CreateStaticItem(testkit::kTileTree);
    tree->x = 998;
    tree->y = 997;
    tree->z = 12;
    CItem* apple = world.Item(0x40000010, testkit::kTileApple, 1001, 999, 2);
    ASSERT_NE(apple, nullptr);
    // The type byte follows the clicked object, not the request. Every request below has type 0,
    // yet land and static answer with type 1 and serial 0. The static reports its own graphic,
    // while land reports 0.
    struct Case {
        const char* name;
        CDrawObject* object;  // null: the cancel
        Bytes answer;
    } cases[] = {
        {"mobile", other, Answer(0, kCursorId, 2, kOther, 1002, 1001, 3, 400)},
        {"item", apple, Answer(0, kCursorId, 2, 0x40000010, 1001, 999, 2, testkit::kTileApple)},
        {"land", land, Answer(1, kCursorId, 2, 0, 1003, 1004, 0xFFFB, 0)},
        {"static", tree, Answer(1, kCursorId, 2, 0, 998, 997, 12, testkit::kTileTree)},
        {"cancel", nullptr, Answer(0, kCursorId, 2, 0, 0xFFFF, 0xFFFF, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An answer closes the cursor, so each case needs a request of its own.
        Dispatch(testkit::WriteTargetCursorRequest(0, kCursorId, 2));
        ASSERT_TRUE(IsTargeting());
        if (c.object) {
            SendTargetResponse(c.object);
        } else {
            SendTargetCancel();
        }
        EXPECT_EQ(TakeAnswer(), c.answer);
        EXPECT_FALSE(IsTargeting());
        // The kind falls from 2 back to 0 with the answer.
        EXPECT_EQ(GetTargetCursorKind(), 0);
    }
    // The last case closed the cursor, and without an open one a response sends nothing, even when
    // handed null.
    SendTargetResponse(nullptr);
    EXPECT_TRUE(TakeSent().empty());
    // The test created the tree and the land tile itself rather than through the world fixture, so
    // it also destroys them.
    tree->Destroy();
    land->Destroy();
}

TEST_F(TargetCursorPackets, AServerCancelAnswersTheOpenCursorAndStopsTheWaitingField) {
    handlertest::PickAPlayerField field;
    field.OnDoubleClickRelease();  // waits for a picked player
    ASSERT_EQ(GetTargetRequestControl(), &field);
    Dispatch(testkit::WriteTargetCursorRequest(1, kCursorId, 1));
    EXPECT_EQ(GetTargetKind(), 1);
    // Discards whatever opening the cursor sent, so that the exact comparison below covers the
    // cancel alone.
    TakeSent();
    // Kind 3 is the cancel. Its id 0x99999999 is neither echoed nor stored: the answer carries the
    // open cursor's id and kind, and that id is still readable afterwards.
    Dispatch(testkit::WriteTargetCursorRequest(0, 0x99999999, 3));
    EXPECT_EQ(TakeSent(), Answer(0, kCursorId, 1, 0, 0xFFFF, 0xFFFF, 0, 0));
    EXPECT_FALSE(IsTargeting());
    EXPECT_EQ(GetTargetCursorKind(), 0);
    EXPECT_EQ(GetTargetCursorId(), kCursorId);
    EXPECT_EQ(GetTargetRequestControl(), nullptr);
}

TEST_F(TargetCursorPackets, ARequestTakesTheClickFromTheClientsOwnCursor) {
    SetLocalTargetHandler(0, NoteLocalPick);
    Dispatch(testkit::WriteTargetCursorRequest(1, kCursorId, 0));
    EXPECT_EQ(GetLocalTargetHandler(), nullptr);
    EXPECT_EQ(GetTargetKind(), 1);
    // The world view's click goes to the server's cursor.
    ApplyTargetToObject(other);
    // The reverse of the land case: the request had type 1, but a clicked mobile is still answered
    // with type 0 and its serial.
    EXPECT_EQ(TakeAnswer(), Answer(0, kCursorId, 0, kOther, 1002, 1001, 3, 400));
}

TEST_F(TargetCursorPackets, TheAnswerLeavesTheLastTargetAndItsMarker) {
    CLandTile* land = CreateLandTile(3, 1003, 1004, -5);
    CStaticItem* tree = CreateStaticItem(testkit::kTileTree);
    tree->x = 998;
    tree->y = 997;
    tree->z = 12;
    // Returns a copy of the last target, so later calls don't alter it. It opens no cursor: the
    // last target is stored without one, although no answer goes out then.
    auto answer = [](CDrawObject* object) {
        SendTargetResponse(object);
        return GetMacroLastTarget();
    };

    // Another mobile: its marker opens and it is the last target.
    MacroLastTarget last = answer(other);
    EXPECT_EQ(last.kind, 1);
    EXPECT_EQ(last.serial, kOther);
    CTargetGump* marker = FindTargetGumpForObject(kOther);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->kind, 1);
    // The same mobile again keeps its marker.
    answer(other);
    EXPECT_EQ(FindTargetGumpForObject(kOther), marker);
    // The player is answered but changes nothing.
    Dispatch(testkit::WriteTargetCursorRequest(0, kCursorId, 0));
    TakeSent();
    last = answer(g_Player);
    // Takes everything sent rather than the last 19 bytes, which also proves that no status
    // request went out for the player.
    EXPECT_EQ(TakeSent(), Answer(0, kCursorId, 0, WorldFixture::kPlayerSerial, g_Player->x,
                                 g_Player->y, g_Player->z, g_Player->graphic));
    EXPECT_EQ(last.serial, kOther);
    EXPECT_EQ(last.kind, 1);
    EXPECT_EQ(FindTargetGumpForObject(WorldFixture::kPlayerSerial), nullptr);
    // Locations: land keeps no graphic, a static its own.
    last = answer(land);
    EXPECT_EQ((std::tuple(last.kind, last.x, last.y, last.z, last.graphic)),
              (std::tuple(2, int16_t{1003}, int16_t{1004}, int16_t{-5}, uint16_t{0})));
    last = answer(tree);
    // The last target's kind is 1 for the mobile, 2 for land and 3 for a static.
    EXPECT_EQ((std::tuple(last.kind, last.x, last.y, last.z, last.graphic)),
              (std::tuple(3, int16_t{998}, int16_t{997}, int16_t{12}, testkit::kTileTree)));
    tree->Destroy();
    land->Destroy();
}

TEST_F(TargetCursorPackets, PlacementRequestsLoadTheOutlineAndKeepTheCursorKind) {
    // The request's offset is subtracted from each component. For the multi, 2,1,5 less 1,2,3
    // gives 1,-1,2. In the object list 0xFFFF is a z of -1, so the entry at 12,19,4 lands at
    // 2,-1,5, and its hue 0x8021 prints as 32801.
    struct Case {
        const char* name;
        Bytes packet;
        std::string placement;
    } cases[] = {
        {"multi", testkit::WriteMultiPlacementRequest(1, 0x51, kMulti, 1, 2, 3),
         "multi 102@-1,-2,-3h0 200@-3,-3,-3h0 200@1,-1,2h0"},
        {"missing multi keeps the last outline",
         testkit::WriteMultiPlacementRequest(1, 0x52, 7, 0, 0, 0),
         "multi 102@-1,-2,-3h0 200@-3,-3,-3h0 200@1,-1,2h0"},
        {"object list",
         testkit::WriteObjectListTargetRequest(1, 0x53, 10, 20, 0xFFFF,
                                               {{100, 33, 10, 20, 0}, {200, 0x8021, 12, 19, 4}}),
         "objlist 100@0,0,1h33 200@2,-1,5h32801"},
        {"empty object list", testkit::WriteObjectListTargetRequest(0, 0x54, 1, 1, 1, {}),
         "objlist"},
    };
    // Sets kind 2, which the four placement requests after it must leave alone.
    Dispatch(testkit::WriteTargetCursorRequest(0, 0x50, 2));
    uint32_t id = 0x51;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(c.packet);
        EXPECT_TRUE(IsTargeting());
        // The ids run from 0x51 to 0x54, so even the request for a missing multi opens its cursor
        // under the new id.
        EXPECT_EQ(GetTargetCursorId(), id++);
        EXPECT_EQ(GetTargetCursorKind(), 2);
        EXPECT_EQ(PlacementSummary(), c.placement);
    }
    // A new request over an open cursor replaces it silently. Unlike a server cancel, it sends no
    // answer for the old one.
    EXPECT_TRUE(Sent().empty());
}

// Each request cut short, and an object list whose count reaches past its packet.
TEST_F(TargetCursorPackets, ShortRequestsChangeNothing) {
    auto cut = [](Bytes packet, size_t size) {
        packet.resize(size);
        return packet;
    };
    // The count says 3 while the packet has room for two entries: 16 header bytes and 20 for the
    // entries make 36, and a third would need 46.
    Bytes shortList = testkit::WriteObjectListTargetRequest(
        0, 0x60, 0, 0, 0, {{100, 0, 0, 0, 0}, {100, 0, 1, 1, 0}}, uint16_t{3});
    struct Case {
        const char* name;
        Bytes packet;
    } cases[] = {
        {"0x6C without its cursor kind", cut(testkit::WriteTargetCursorRequest(0, 0x60, 3), 6)},
        {"0x6C with its length only", cut(testkit::WriteTargetCursorRequest(0, 0x60, 0), 1)},
        {"0x99 without its z offset",
         cut(testkit::WriteMultiPlacementRequest(0, 0x60, kMulti, 0, 0, 0), 24)},
        {"0xB4 without its count",
         cut(testkit::WriteObjectListTargetRequest(0, 0x60, 0, 0, 0, {}), 14)},
        {"0xB4 count past its entries", shortList},
    };
    // Leaves a known id and kind with no cursor open. EndTargeting keeps both, whereas an answer
    // sets the kind to 0, so a cut request that stored part of its fields would show.
    Dispatch(testkit::WriteTargetCursorRequest(0, kCursorId, 1));
    EndTargeting();
    const std::string before = Fingerprint() + PlacementSummary();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(c.packet);
        EXPECT_FALSE(IsTargeting());
        // The cut packets carry id 0x60. The 0x6C case of six bytes holds that id in full and
        // lacks only the kind, so this catches an id stored before the whole length is checked.
        EXPECT_EQ(GetTargetCursorId(), kCursorId);
        EXPECT_EQ(GetTargetCursorKind(), 1);
        EXPECT_EQ(Fingerprint() + PlacementSummary(), before);
    }
}

}  // namespace
