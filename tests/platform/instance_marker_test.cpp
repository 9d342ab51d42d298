/*
 * Checks named markers that tell whether an instance is running, in an exclusive form with one
 * holder and a shared form that counts holders up to a limit. The tests follow ownership through
 * moves, releases and destruction, then look at the directories to see where the lock files land.
 * Each test sets up temporary user directories first, so markers of real programs do not
 * interfere.
 */
#include "platform/instance_marker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/user_dirs.h"
#include "testkit/scoped_env.h"
#include "testkit/temp_user_dirs.h"

namespace fs = std::filesystem;
using platform::InstanceMarker;

TEST(InstanceMarker, AcquireHasOneHolderUntilReleased) {
    testkit::TempUserDirs dirs;
    InstanceMarker first, second;
    EXPECT_FALSE(platform::IsInstanceHeld("QmClientApp"));
    ASSERT_TRUE(first.Acquire("QmClientApp"));
    EXPECT_TRUE(platform::IsInstanceHeld("QmClientApp"));
    EXPECT_FALSE(platform::IsInstanceHeld("QmPatchApp"));
    EXPECT_FALSE(second.Acquire("QmClientApp"));
    EXPECT_FALSE(second.IsHeld());

    // Moving hands over the hold without a gap: the name stays taken, and only releasing the new
    // owner frees it.
    InstanceMarker moved = std::move(first);
    EXPECT_FALSE(first.IsHeld());
    EXPECT_FALSE(second.Acquire("QmClientApp"));
    moved.Release();
    EXPECT_FALSE(platform::IsInstanceHeld("QmClientApp"));
    ASSERT_TRUE(second.Acquire("QmClientApp"));
    {
        // Leaving the scope without a call to Release must free the name as well.
        InstanceMarker scoped;
        EXPECT_TRUE(scoped.Acquire("QmStarterApp"));
    }
    EXPECT_FALSE(platform::IsInstanceHeld("QmStarterApp"));
}

TEST(InstanceMarker, JoinCountsEveryHolderAndReusesFreedSlots) {
    testkit::TempUserDirs dirs;
    InstanceMarker a, b, c;
    EXPECT_EQ(platform::CountInstanceHolders("report"), 0);
    ASSERT_TRUE(a.Join("report"));
    ASSERT_TRUE(b.Join("report"));
    EXPECT_EQ(platform::CountInstanceHolders("report"), 2);
    EXPECT_TRUE(platform::IsInstanceHeld("report"));
    a.Release();
    EXPECT_EQ(platform::CountInstanceHolders("report"), 1);
    // This takes up the place that a gave back, so the count returns to 2 while b holds on
    // throughout.
    ASSERT_TRUE(c.Join("report"));
    EXPECT_EQ(platform::CountInstanceHolders("report"), 2);

    // Two holders, b and c, are already in, so kMaxHolders - 2 more fill the last places and the
    // next Join is refused.
    std::vector<InstanceMarker> crowd(InstanceMarker::kMaxHolders - 2);
    for (InstanceMarker& m : crowd)
        ASSERT_TRUE(m.Join("report"));
    EXPECT_EQ(platform::CountInstanceHolders("report"), InstanceMarker::kMaxHolders);
    EXPECT_FALSE(a.Join("report"));
    // Destroying the markers releases them, which leaves only b and c to let go.
    crowd.clear();
    b.Release();
    c.Release();
    EXPECT_EQ(platform::CountInstanceHolders("report"), 0);
}

TEST(InstanceMarker, NamesStayInsideTheRuntimeDirectory) {
    testkit::TempUserDirs dirs;
    const char* names[] = {"../escape", "..", "a/b", "/abs", "line\nbreak"};
    std::vector<InstanceMarker> held(std::size(names));
    // The markers are all kept until the end of the test, so each Acquire also shows that its name
    // does not collide with an earlier one after unsuitable characters are replaced.
    for (size_t i = 0; i < std::size(names); ++i) {
        EXPECT_TRUE(held[i].Acquire(names[i])) << names[i];
        EXPECT_TRUE(platform::IsInstanceHeld(names[i])) << names[i];
    }
    // A name that escaped would leave an entry beside the program's own folder.
    for (const auto& entry : fs::directory_iterator(dirs.RuntimeHome()))
        EXPECT_EQ(entry.path().filename(), "quillmoor");
    EXPECT_TRUE(fs::exists(platform::RuntimeDir() / "a_b.0.lock"));

    InstanceMarker unnamed;
    EXPECT_FALSE(unnamed.Acquire(""));
    EXPECT_FALSE(unnamed.Join(""));
    EXPECT_EQ(platform::CountInstanceHolders(""), 0);
}

TEST(InstanceMarker, WithoutRuntimeDirectoryMarkersLiveInTheConfigDirectory) {
    testkit::TempUserDirs dirs;
    testkit::ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
    InstanceMarker marker;
    ASSERT_TRUE(marker.Acquire("QmClientApp"));
    EXPECT_TRUE(fs::exists(dirs.ConfigHome() / "quillmoor" / "QmClientApp.0.lock"));
    EXPECT_TRUE(platform::IsInstanceHeld("QmClientApp"));
}
