/*
 * Drives the property list cache from the announcement of a revision to the formatted text, and
 * reads its requests back from the sent packets. A revision newer than what is stored queues the
 * serial; Update sends queued serials while fewer than fifteen requests are in flight, and an
 * answer or a timeout makes room for more. In single-click mode items on the ground are put off
 * instead. Stored lines are turned into the name or the property text, and a crowded cache is
 * trimmed when a new serial comes in.
 */
#include "world/view/property_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/language/cliloc.h"
#include "net/login/in_world.h"
#include "testkit/cliloc_writer.h"
#include "testkit/world_fixture.h"
#include "view_fixture.h"
#include "windows/character/items/item_props.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"

namespace view_test {
namespace {

using testkit::WorldFixture;

class PropertyListTest : public ViewTest {
protected:
    PropertyListTest() { InWorldFlag = 1; }
    ~PropertyListTest() override { ItemProps::SetMode(0, false); }

    void Items(uint32_t first, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            world.Item(first + static_cast<uint32_t>(i), testkit::kTileApple,
                       WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
        }
    }
    // Plays the server's answer: the old list is dropped, one line comes in under revision 1, and
    // the list is declared complete. After that the serial no longer takes up one of the fifteen
    // places.
    void Answer(uint32_t serial) {
        CPropertyListCache::DropList(serial);
        CPropertyListCache::StoreFromPacket(serial, 1, 1000000, u"");
        CPropertyListCache::OnListComplete(serial);
    }
    // The serials of a batched request.
    static std::vector<uint32_t> Batch(const Bytes& p) {
        std::vector<uint32_t> out;
        // Skips the packet's id and two-byte length, then takes four bytes a serial, high byte
        // first: 40 00 01 00 gives 0x40000100. The bytes are widened before the shift because a
        // byte of 0x80 or more shifted by 24 would not fit in a signed int.
        for (size_t i = 3; i + 4 <= p.size(); i += 4) {
            out.push_back(uint32_t{p[i]} << 24 | uint32_t{p[i + 1]} << 16 |
                          uint32_t{p[i + 2]} << 8 | p[i + 3]);
        }
        return out;
    }
};

TEST_F(PropertyListTest, TwentyAnnouncementsGoOutFifteenAtATimeThenAfterAnswersOrTimeouts) {
    constexpr uint32_t kFirst = 0x40000100;
    Items(kFirst, 20);
    // Announced from the highest serial down, so the ascending order found below comes from the
    // cache.
    for (uint32_t i = 20; i-- > 0;) {
        CPropertyListCache::AnnounceRevision(kFirst + i, 1, 1);
    }
    CPropertyListCache::Update();
    auto batches = SentWithId(0xD6);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].size(), 3u + 15 * 4);
    EXPECT_EQ((Bytes{batches[0][0], batches[0][1], batches[0][2]}), (Bytes{0xD6, 0, 63}));
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < 15; ++i) {
        expected.push_back(kFirst + i);
    }
    EXPECT_EQ(Batch(batches[0]), expected) << "ascending serials";

    CPropertyListCache::Update();
    EXPECT_EQ(SentWithId(0xD6).size(), 1u) << "fifteen are in flight";

    Answer(kFirst);
    Answer(kFirst + 1);
    world.Advance(100);
    CPropertyListCache::Update();
    batches = SentWithId(0xD6);
    ASSERT_EQ(batches.size(), 2u);
    // Thirteen unanswered requests and these two make fifteen again.
    EXPECT_EQ(Batch(batches[1]), (std::vector<uint32_t>{kFirst + 15, kFirst + 16}));

    world.Advance(1450);  // the first batch is 1550 ms old, the second 1450
    CPropertyListCache::Update();
    batches = SentWithId(0xD6);
    ASSERT_EQ(batches.size(), 3u);
    // The thirteen left from the first batch have timed out, so there is more than enough room for
    // the 20 - 15 - 2 = 3 serials still waiting.
    EXPECT_EQ(Batch(batches[2]), (std::vector<uint32_t>{kFirst + 17, kFirst + 18, kFirst + 19}));
    EXPECT_FALSE(CPropertyListCache::IsQueued(kFirst + 2)) << "timed out, not asked again";
}

TEST_F(PropertyListTest, TheTimeoutHoldsWhenTheClockWrapsOrWasZero) {
    Items(0x40000001, 2);
    // A sending time of 0 must not pass for not sent, and from 0xFFFFFF00 the clock wraps during
    // the wait: 1500 ms later it reads 0x4DC. The unsigned difference of the two times is still
    // 1500.
    for (uint32_t start : {0u, 0xFFFFFF00u}) {
        world.clock.SetTick(start);
        CPropertyListCache::AnnounceRevision(0x40000001, static_cast<int32_t>(start) + 5, 0);
        CPropertyListCache::Update();
        EXPECT_TRUE(CPropertyListCache::IsQueued(0x40000001));
        world.Advance(1500);
        CPropertyListCache::Update();
        EXPECT_TRUE(CPropertyListCache::IsQueued(0x40000001)) << start;
        world.Advance(1);
        CPropertyListCache::Update();
        EXPECT_FALSE(CPropertyListCache::IsQueued(0x40000001)) << start;
    }
    const auto singles = SentWithId(0xBF);
    ASSERT_EQ(singles.size(), 2u);
    // Announced with 0 as the last argument, the list is requested by a packet of its own, 9 bytes
    // long with the serial at the end, in place of the 0xD6 batch.
    EXPECT_EQ(singles[0], (Bytes{0xBF, 0, 9, 0, 0x10, 0x40, 0, 0, 1}));
}

TEST_F(PropertyListTest, OnlyANewerRevisionIsAskedFor) {
    Items(0x40000001, 1);
    CPropertyListCache::StoreFromPacket(0x40000001, 7, 1000000, u"");
    CPropertyListCache::AnnounceRevision(0x40000001, 7, 1);
    EXPECT_FALSE(CPropertyListCache::IsQueued(0x40000001));
    CPropertyListCache::AnnounceRevision(0x40000001, 8, 1);
    EXPECT_TRUE(CPropertyListCache::IsQueued(0x40000001));
    EXPECT_EQ(CPropertyListCache::Find(0x7FFFFFF0), nullptr);
    EXPECT_EQ(CPropertyListCache::FormatHtml(0x7FFFFFF0), u"");
    EXPECT_EQ(CPropertyListCache::GetEntryCount(), 1u) << "looking makes no entry";
}

TEST_F(PropertyListTest, SingleClickModeKeepsPlaceholdersForItemsOnTheGround) {
    ItemProps::SetMode(ItemProps::kModeSingleClick, false);
    world.Item(0x40000001, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    world.Item(0x40000002, testkit::kTileBox, WorldFixture::kCentreX, WorldFixture::kCentreY);
    world.Contained(0x40000003, testkit::kTileApple, 0x40000002);
    CPropertyListCache::AnnounceRevision(0x40000001, 1, 1);
    CPropertyListCache::AnnounceRevision(0x40000003, 1, 1);
    EXPECT_TRUE(CPropertyListCache::IsDeferred(0x40000001));
    EXPECT_FALSE(CPropertyListCache::IsQueued(0x40000001));
    EXPECT_TRUE(CPropertyListCache::IsQueued(0x40000003));
    // Both calls act on the whole cache: this one queues the put-off apple, and DeferAllPending
    // puts off even the contained one.
    CPropertyListCache::QueueAllDeferred();
    EXPECT_TRUE(CPropertyListCache::IsQueued(0x40000001));
    CPropertyListCache::DeferAllPending();
    EXPECT_TRUE(CPropertyListCache::IsDeferred(0x40000003));
    EXPECT_FALSE(CPropertyListCache::IsQueued(0x40000003));
}

TEST_F(PropertyListTest, NameAndPropertyLinesAreFormattedFromTheLocalizedTexts) {
    ClilocTable().LoadBytes(testkit::ClilocWriter()
                                .Add(1050039, " ~1_VAL~")
                                .Add(1060658, "~1_val~: ~2_val~")
                                .Add(1061170, "strength requirement ~1_val~")
                                .Add(1042971, "~1_NOTHING~")
                                .Take());
    g_Player->strength = 40;
    const uint32_t s = 0x40000001;
    // The text of 1050039 has one placeholder: with the amount kept it is filled by 12, with the
    // amount left out by gold coins.
    CPropertyListCache::StoreFromPacket(s, 1, 1050039, u"12\tgold coins");
    CPropertyListCache::StoreFromPacket(s, 1, 1060658, u"durability\t10 / 20");
    CPropertyListCache::StoreFromPacket(s, 1, 1061170, u"45");
    CPropertyListCache::StoreFromPacket(s, 1, 1042971, u"<a href=\"x\">link</a>");
    EXPECT_EQ(CPropertyListCache::FormatHtml(s), u"Gold Coins")
        << "amount and leading space left out";
    EXPECT_EQ(CPropertyListCache::FormatHtml(s, true, true), u"<CENTER> 12</CENTER>")
        << "the amount kept, the space with it";
    // The name line is left out here, and 45 is red because the player's strength is 40. A letter
    // is capitalized at the start and after a space, so href inside the tag becomes Href while
    // link, which follows a bracket, stays as it is.
    EXPECT_EQ(CPropertyListCache::FormatPlain(s),
              u"Durability: 10 / 20<BR><BASEFONT COLOR=#FF0000>Strength Requirement "
              u"45<BASEFONT COLOR=#FFFFFF><BR><a Href=\"x\">link</a>")
        << "markup in server texts is kept";

    CPropertyListCache::StoreFromPacket(s, 1, 1060658, u"durability\t11 / 20");
    EXPECT_EQ(CPropertyListCache::GetLineCount(s), 4) << "a repeated number replaces its line";
    CPropertyListCache::StoreFromPacket(s, 2, 1050039, u"1\tcoin");
    EXPECT_EQ(CPropertyListCache::GetLineCount(s), 1) << "a new revision starts a new list";
    EXPECT_EQ(CPropertyListCache::FormatPlain(s), u"No significant properties...");
    EXPECT_EQ(CPropertyListCache::FormatPlain(s, true),
              u"<CENTER>No significant properties...</CENTER>");
    EXPECT_EQ(CPropertyListCache::FormatPlain(s, false, true), u"");
}

TEST_F(PropertyListTest, ACrowdedCacheDropsListsOfUnknownObjectsFirst) {
    world.Item(0x40000005, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    CPropertyListCache::StoreFromPacket(0x40000005, 1, 1000000, u"");
    for (uint32_t i = 1; i <= CPropertyListCache::kMaxEntries; ++i) {
        CPropertyListCache::StoreFromPacket(i, 1, 1000000, u"");
    }
    ASSERT_EQ(CPropertyListCache::GetEntryCount(), CPropertyListCache::kMaxEntries + 1);
    CPropertyListCache::StoreFromPacket(1, 1, 1000001, u"");
    EXPECT_EQ(CPropertyListCache::GetEntryCount(), CPropertyListCache::kMaxEntries + 1)
        << "a known serial stores without trimming";
    // A new serial finds the cache over its limit: kTrimCount entries go and this one is added,
    // which gives the sum below.
    CPropertyListCache::StoreFromPacket(0x50000000, 1, 1000000, u"");
    EXPECT_EQ(CPropertyListCache::GetEntryCount(),
              CPropertyListCache::kMaxEntries + 2 - CPropertyListCache::kTrimCount);
    EXPECT_EQ(CPropertyListCache::Find(1), nullptr);
    EXPECT_NE(CPropertyListCache::Find(WorldFixture::kPlayerSerial), nullptr)
        << "the player is known";
    // Serials go from the lowest up, and the player's, which lies in the run, is passed over. The
    // kTrimCount dropped entries therefore reach up to kTrimCount + 1.
    EXPECT_EQ(CPropertyListCache::Find(CPropertyListCache::kTrimCount + 1), nullptr);
    EXPECT_NE(CPropertyListCache::Find(CPropertyListCache::kTrimCount + 2), nullptr);
    EXPECT_NE(CPropertyListCache::Find(0x40000005), nullptr) << "a known object keeps its list";
}

}  // namespace
}  // namespace view_test
