/*
 * Checks where the user's config and runtime directories land, using throwaway homes and scoped
 * environment variables. One test takes the directories from the variables. The other makes the
 * variables unusable and expects both calls to answer with one directory under HOME.
 */
#include "platform/user_dirs.h"

#include <gtest/gtest.h>

#include "testkit/scoped_env.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"

namespace fs = std::filesystem;

TEST(UserDirs, FollowTheEnvironmentAndAreCreatedPrivate) {
    testkit::TempUserDirs dirs;
    fs::path config = platform::UserConfigDir();
    EXPECT_EQ(config, dirs.ConfigHome() / "quillmoor");
    EXPECT_TRUE(fs::is_directory(config));
    // Masking with perms::all leaves the nine rwx bits, so group and others must have none.
    EXPECT_EQ(fs::status(config).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(platform::RuntimeDir(), dirs.RuntimeHome() / "quillmoor");
    EXPECT_TRUE(fs::is_directory(platform::RuntimeDir()));
}

TEST(UserDirs, FallBackWhenVariablesAreMissingRelativeOrStale) {
    testkit::TempDir home;
    testkit::ScopedEnv homeEnv("HOME", home.Path().c_str());
    struct Case {
        const char* config;
        const char* runtime;
    } cases[] = {
        {nullptr, nullptr},
        {"relative/config", "relative/run"},
        {"", "/no/such/runtime/dir"},
    };
    for (const Case& c : cases) {
        testkit::ScopedEnv config("XDG_CONFIG_HOME", c.config);
        testkit::ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
        fs::path expected = home.Path() / ".config" / "quillmoor";
        EXPECT_EQ(platform::UserConfigDir(), expected) << c.runtime;
        EXPECT_TRUE(fs::is_directory(expected));
        EXPECT_EQ(platform::RuntimeDir(), expected) << c.runtime;
    }
    // A relative value must not create directories under the working directory either.
    EXPECT_FALSE(fs::exists("relative"));
}
