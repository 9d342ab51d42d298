/*
 * Covers the liveness check for objects, the allocation wrappers, the out-of-memory ending and the
 * random helper. The main concern is that a pointer can be judged without touching the memory
 * behind it, as that memory may already be freed.
 */
#include "app/report/memory.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "testkit/report_sink.h"

namespace {

struct Thing : CLiveObject {
    // Clears the mark while the object still exists, which tests the mark apart from destruction.
    void Retire() { SetMagic(0); }
};

// Has data and a virtual table, so it takes up space ahead of the second base in Window.
struct Named {
    virtual ~Named() = default;
    int id = 0;
};

// The live-object base sits after another base, so its address differs from the object's.
struct Window : Named, CLiveObject {};

}  // namespace

TEST(Memory, IsValidObjectTruthTable) {
    EXPECT_FALSE(IsValidObject(nullptr));
    EXPECT_FALSE(IsValidObject(static_cast<const CLiveObject*>(kFreedMemoryPointer)));

    Thing live;
    EXPECT_TRUE(IsValidObject(&live));
    // A copy is a live object in its own right: retiring the original below must not affect it.
    const Thing copy = live;
    EXPECT_TRUE(IsValidObject(&copy));
    live.Retire();
    EXPECT_FALSE(IsValidObject(&live));
    EXPECT_TRUE(IsValidObject(&copy));

    Window window;
    EXPECT_TRUE(IsValidObject(&window));

    // Under the address sanitizer any read of the dead object would fail the test.
    auto gone = std::make_unique<Thing>();
    // The address is kept past the object's life on purpose.
    const Thing* dangling = gone.get();
    gone.reset();
    EXPECT_FALSE(IsValidObject(dangling));
    auto goneWindow = std::make_unique<Window>();
    const Window* danglingWindow = goneWindow.get();
    goneWindow.reset();
    EXPECT_FALSE(IsValidObject(danglingWindow));
}

TEST(Memory, FreeIgnoresNullAndTheFreedFill) {
    void* block = MemAlloc(64);
    ASSERT_NE(block, nullptr);
    MemFree(block);
    MemFree(nullptr);
    // The constant points to const, while MemFree takes a plain pointer, hence the cast.
    MemFree(const_cast<void*>(kFreedMemoryPointer));
}

TEST(Memory, OutOfMemoryShowsItsBoxAndEndsWithStatusOne) {
    testkit::ReportSink sink;
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf(OutOfMemoryHandler), 1);
    auto boxes = sink.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Out of memory");
    // rfind from position 0 is a starts-with check, so more text may follow the sentence.
    EXPECT_EQ(boxes[0].text.rfind("There is not enough memory to continue execution.", 0), 0u);
}

TEST(Memory, RandomBelowStaysInRange) {
    std::set<int32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(RandomBelow(1), 0);
        const int32_t r = RandomBelow(6);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 6);
        seen.insert(r);
    }
    // With an even spread, 1000 draws miss one of six values with a chance below 1 in 10^70, so a
    // failure here means a value cannot come up.
    EXPECT_EQ(seen.size(), 6u);
    // A limit of zero or less gives 0, so callers may pass the size of an empty list.
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-3), 0);
}
