#include "app/data/anim_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/body_tables.h"
#include "testkit/anim_writer.h"
#include "testkit/text_table_writer.h"
#include "tests/app/data/data_dir_fixture.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_lists.h"

namespace {

// An animated object that records its trips out of and into the grid.
class RecordingTile : public CStaticItem {
public:
    RecordingTile(uint16_t g, std::string* log, char name) : log_(log), name_(name) {
        graphic = g;
        inGrid = 1;
    }
    void RemoveFromGrid() override {
        *log_ += std::string("-") + name_;
        CStaticItem::RemoveFromGrid();
    }
    void InsertIntoGrid() override {
        *log_ += std::string("+") + name_;
        CStaticItem::InsertIntoGrid();
    }
    // Shown while in the grid: no player or roof is set up here.
    bool IsHidden() override { return inGrid == 0; }

private:
    std::string* log_;
    char name_;
};

class AnimData : public DataDirTest {
protected:
    // Without a player every item counts as hidden.
    void SetUp() override {
        DataDirTest::SetUp();
        CreatePlayerMobile();
    }
    void TearDown() override {
        DestroyPlayerMobile();
        ClearWorldLists();
        FreeAnimData();
        DataDirTest::TearDown();
    }
    // Links the objects into the animated-item list in the order given.
    void List(std::vector<CStaticItem*> objects) {
        ClearWorldLists();
        for (CStaticItem* object : objects) {
            GetWorldLists().animated.PushBack(object);
        }
    }
};

TEST_F(AnimData, SlotsAdvanceOncePerDueStepForAllObjectsOfAGraphic) {
    Write("animdata.mul", testkit::AnimDataWriter()
                              .Set(100, {{10, 20, 30}, 0, 3, 3, 1})
                              .Set(101, {std::vector<int8_t>(64, 1), 70, 200, 1, 0})
                              .Build());
    LoadAnimData();
    EXPECT_EQ(GetAnimDataSlot(101).frameCount, 64);  // clamped to the 64 offsets
    EXPECT_EQ(GetAnimDataSlot(101).currentFrame, 0);
    EXPECT_EQ(GetAnimDataSlot(5).frameInterval, 0);  // listed in the file as not animated
    EXPECT_EQ(GetAnimDataSlot(kAnimDataSlots).frameInterval, 0);

    std::string log;
    RecordingTile a(100, &log, 'a'), b(100, &log, 'b'), hidden(100, &log, 'h');
    hidden.inGrid = 0;
    List({&a, &hidden, &b});
    std::vector<int> advancedOn;
    std::vector<int8_t> shown;
    for (int step = 1; step <= 9; ++step) {
        log.clear();
        StepAnimatedTiles();
        EXPECT_EQ(a.graphicIncrement, b.graphicIncrement) << step;
        if (!log.empty()) {
            EXPECT_EQ(log, "-a+a-b+b") << step;
            advancedOn.push_back(step);
            shown.push_back(a.graphicIncrement);
        }
    }
    EXPECT_EQ(advancedOn, (std::vector<int>{2, 5, 8}));
    EXPECT_EQ(shown, (std::vector<int8_t>{20, 30, 10}));
    EXPECT_EQ(hidden.graphicIncrement, 0);
    EXPECT_EQ(GetAnimationStep(), 9u);
}

TEST_F(AnimData, MissingOrShortFileLeavesTheDefaults) {
    LoadAnimData();
    EXPECT_EQ(GetAnimDataSlot(0x1234).frameInterval, 8);
    EXPECT_EQ(GetAnimDataSlot(0x1234).frameCount, 0);

    std::string log;
    RecordingTile tile(0x1234, &log, 't');
    tile.graphicIncrement = 5;
    List({&tile});
    for (int step = 0; step < 8; ++step)
        StepAnimatedTiles();
    EXPECT_EQ(log, "-t+t");  // stepped on step 8, keeping its graphic
    EXPECT_EQ(tile.graphicIncrement, 0);

    auto file =
        testkit::AnimDataWriter().Set(8, {{4}, 0, 1, 2, 0}).Set(9, {{6}, 0, 1, 2, 0}).Build();
    file.resize(4 + 8 * 68 + 4 + 68 + 10);  // group 1 ends inside its second entry
    Write("animdata.mul", file);
    LoadAnimData();
    EXPECT_EQ(GetAnimDataSlot(8).frameInterval, 2);
    EXPECT_EQ(GetAnimDataSlot(9).frameInterval, 8);
}

// Animation groups in anim.idx/anim.mul, with the body and type tables cleared afterwards.
class BodyAnimation : public DataDirTest {
protected:
    void TearDown() override {
        GetBodyInfoTable().Clear();
        ResetBodyConv();
        SetAnimFileSelector(0);
        DataDirTest::TearDown();
    }

    static testkit::AnimationGroupSpec Group(int frames) {
        testkit::AnimationGroupSpec group;
        group.palette[1] = 0x7C00;
        for (int f = 0; f < frames; ++f) {
            auto runs = testkit::FrameRun(0, -1, {1, 1});
            auto end = testkit::FrameRunsEnd();
            runs.insert(runs.end(), end.begin(), end.end());
            group.frames.push_back(testkit::FrameSpec{int16_t(f), int16_t(-f), 2, 1, runs});
        }
        return group;
    }

    const AnimationEntry* Fetch(uint32_t body, int32_t& group, int32_t& frame, CItem* object,
                                bool retry, int32_t& action) {
        return GetBodyAnimationEntry(body, 2, 0, -1, 0, action, 0, false, group, frame, object,
                                     nullptr, retry);
    }
};

TEST_F(BodyAnimation, LocatedGroupGivesThePaletteAndTheFrameHeader) {
    // Body 401 (no type row: the high layout) in facing 2: group 35000 + 175 + 5 * action + 1.
    testkit::IndexedFileWriter anim;
    anim.Add(35176, testkit::AnimationGroupBytes(Group(3)));
    testkit::AnimationGroupSpec gap = Group(2);
    gap.frames[1].reset();
    anim.Add(35181, testkit::AnimationGroupBytes(gap));
    WritePair("anim.idx", "anim.mul", anim.Build());
    OpenDataFiles();

    auto fetchServer = [](int32_t action, int32_t& frame, CItem* object) {
        int32_t group = 0;
        const AnimationEntry* e = GetBodyAnimationEntry(401, 2, 0, frame, 0, action, 0, false,
                                                        group, frame, object, nullptr, false);
        return e;
    };
    int32_t frame = 2;
    CItem item;
    const AnimationEntry* entry = fetchServer(0, frame, &item);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->palette[1], 0x7C00);
    EXPECT_EQ(entry->centreX, 2);
    EXPECT_EQ(entry->centreY, -2);
    EXPECT_EQ(entry->width, 2);
    ASSERT_GE(entry->runs.size(), 6u);
    EXPECT_EQ(entry->runs[4], 1);  // the first pixel index after the run header
    EXPECT_EQ(item.animationFrameCount, 3);

    frame = 3;  // past the group's frames: back to the first
    entry = fetchServer(0, frame, &item);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(frame, 0);
    EXPECT_EQ(entry->centreX, 0);

    frame = 1;  // an absent frame
    EXPECT_EQ(fetchServer(1, frame, nullptr), nullptr);
    frame = 0;  // an absent group
    EXPECT_EQ(fetchServer(2, frame, nullptr), nullptr);
}

TEST_F(BodyAnimation, MissingGroupRetriesWithTheTypesDefaultAction) {
    OpenDataFiles();
    WriteText(
        "mobtypes.txt",
        testkit::MobTypesText(
            {{400, "HUMAN", 0}, {300, "MONSTER", 0}, {301, "ANIMAL", 0}, {302, "EQUIPMENT", 0}}));
    ASSERT_TRUE(GetBodyInfoTable().Load());
    struct Case {
        uint32_t body;
        int32_t action;  // after the call
    } cases[] = {{400, 4}, {300, 1}, {301, 2}, {302, 0}, {1999, 0}};
    for (const Case& c : cases) {
        int32_t action = 9, group = 5000, frame = 3;
        EXPECT_EQ(Fetch(c.body, group, frame, nullptr, true, action), nullptr);
        EXPECT_EQ(action, c.action) << c.body;
        EXPECT_EQ(frame, 0) << c.body;
        action = 9;
        Fetch(c.body, group, frame, nullptr, false, action);
        EXPECT_EQ(action, 0) << c.body;  // no retry asked: the moving default stands
    }
}

TEST_F(BodyAnimation, FixedAnimationUsesTheItemsActionFrameAndConvertedBody) {
    // Body 402 draws as 400: group 175 * 200 + 5 * action + the stored direction of facing 2.
    testkit::IndexedFileWriter anim;
    anim.Add(175 * 200 + 5 * 6 + 1, testkit::AnimationGroupBytes(Group(4)));
    WritePair("anim.idx", "anim.mul", anim.Build());
    // Body 500 goes to anim4 as body 403, which stays 403 there.
    testkit::IndexedFileWriter anim4;
    anim4.Add(175 * 203 + 5 * 6 + 1, testkit::AnimationGroupBytes(Group(1)));
    WritePair("anim4.idx", "anim4.mul", anim4.Build());
    WriteText("bodyconv.def", testkit::BodyConvText({{500, -1, -1, 403, -1}}));
    OpenDataFiles();
    ASSERT_TRUE(LoadBodyConv());

    CItem item;
    item.fixedAnimation = 1;
    item.fixedAction = 6;
    item.fixedFrame = 2;
    int32_t action = 0, group = 0, frame = 0;
    const AnimationEntry* entry = Fetch(402, group, frame, &item, false, action);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(group, 175 * 200 + 5 * 6 + 1);
    EXPECT_EQ(frame, 2);
    EXPECT_EQ(entry->centreX, 2);
    EXPECT_EQ(item.animationFrameCount, 1);

    item.fixedFrame = 9;  // past the frames: the first
    ASSERT_NE(Fetch(402, group, frame, &item, false, action), nullptr);
    EXPECT_EQ(frame, 0);

    entry = Fetch(500, group, frame, &item, false, action);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(group, 175 * 203 + 5 * 6 + 1);
    EXPECT_EQ(GetAnimFileSelector(), 0);  // the look-up used anim4 and reset it

    // Bodies below 200 have no fixed-animation group.
    EXPECT_EQ(Fetch(150, group, frame, &item, false, action), nullptr);
}

TEST(AnimationEntries, CountsAndOffsetsAreHeldToTheEntry) {
    testkit::AnimationGroupSpec spec;
    spec.frames.push_back(testkit::FrameSpec{1, 1, 1, 1, {}});
    spec.frames.push_back(testkit::FrameSpec{2, 2, 1, 1, {}});
    spec.storedFrameCount = 1000;  // only two offsets are there
    auto bytes = testkit::AnimationGroupBytes(spec);
    // Offsets count from the palette's end; the frames start after the two offsets.
    EXPECT_EQ(AnimationGroupFrameCount(bytes), 2u + (bytes.size() - 524) / 4);

    AnimationEntry record;
    spec.storedFrameCount = std::nullopt;
    spec.offsetOverrides = {{1, static_cast<uint32_t>(bytes.size())}};  // past the end
    bytes = testkit::AnimationGroupBytes(spec);
    EXPECT_EQ(AnimationGroupFrameCount(bytes), 2u);
    EXPECT_TRUE(DecodeAnimationFrame(bytes, 0, record));
    EXPECT_EQ(record.centreX, 1);
    EXPECT_FALSE(DecodeAnimationFrame(bytes, 1, record));
    EXPECT_FALSE(DecodeAnimationFrame(bytes, 2, record));

    spec.offsetOverrides = {{1, static_cast<uint32_t>(bytes.size() - 512 - 7)}};  // header cut
    bytes = testkit::AnimationGroupBytes(spec);
    EXPECT_FALSE(DecodeAnimationFrame(bytes, 1, record));
    spec.offsetOverrides = {{1, 0xFFFFFFFF}};
    bytes = testkit::AnimationGroupBytes(spec);
    EXPECT_FALSE(DecodeAnimationFrame(bytes, 1, record));

    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 515);  // no room for the count
    EXPECT_EQ(AnimationGroupFrameCount(cut), 0u);
    EXPECT_FALSE(DecodeAnimationFrame(cut, 0, record));
}

}  // namespace
