/*
 * Seals secrets with ProtectSecret, opens them with UnprotectSecret, and checks the key file that
 * sealing leaves on disk. Every test builds its own TempUserDirs, from which KeyFile derives the
 * key's path, so a test starts without a key. Sealing creates the key or replaces a damaged one,
 * while opening only needs it to exist, so the order of the two calls matters throughout.
 */
#include "platform/secret_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "testkit/temp_user_dirs.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

fs::path KeyFile(const testkit::TempUserDirs& dirs) {
    return dirs.ConfigHome() / "quillmoor" / "secret.key";
}

constexpr fs::perms kOwnerReadWrite = fs::perms::owner_read | fs::perms::owner_write;

}  // namespace

TEST(SecretStore, SealedSecretsOpenAgainAndNeverShowTheClearText) {
    testkit::TempUserDirs dirs;
    EXPECT_FALSE(fs::exists(KeyFile(dirs)));
    for (std::string_view secret : {std::string_view("hunter2 password"), std::string_view()}) {
        std::vector<uint8_t> sealed = platform::ProtectSecret(Bytes(secret));
        ASSERT_FALSE(sealed.empty());
        EXPECT_EQ(platform::UnprotectSecret(sealed), Bytes(secret));
        // An empty needle is found at the start of whatever is searched, so this check would fail
        // for the empty secret.
        if (!secret.empty()) {
            EXPECT_EQ(std::search(sealed.begin(), sealed.end(), secret.begin(), secret.end()),
                      sealed.end());
        }
    }
    EXPECT_EQ(fs::status(KeyFile(dirs)).permissions() & fs::perms::all, kOwnerReadWrite);
    // A fresh nonce each time: the same secret never seals to the same bytes.
    EXPECT_NE(platform::ProtectSecret(Bytes("same")), platform::ProtectSecret(Bytes("same")));
}

TEST(SecretStore, ChangedCutOrForeignDataNeverOpens) {
    std::vector<uint8_t> sealed;
    {
        testkit::TempUserDirs dirs;
        sealed = platform::ProtectSecret(Bytes("account password"));
        ASSERT_FALSE(sealed.empty());
        // Flipping one bit in each byte in turn shows that no part of the sealed data goes
        // unchecked.
        for (size_t i = 0; i < sealed.size(); ++i) {
            std::vector<uint8_t> changed = sealed;
            changed[i] ^= 0x01;
            EXPECT_FALSE(platform::UnprotectSecret(changed)) << "byte " << i;
        }
        for (size_t n = 0; n < sealed.size(); ++n)
            EXPECT_FALSE(platform::UnprotectSecret(std::span(sealed).first(n))) << "length " << n;
        std::vector<uint8_t> longer = sealed;
        longer.push_back(0);
        EXPECT_FALSE(platform::UnprotectSecret(longer));
    }
    // Another user's data: first with no key at all, then under a key of our own.
    testkit::TempUserDirs other;
    // This has to come before the next ProtectSecret, which creates the key and so ends the case
    // without one.
    EXPECT_FALSE(platform::UnprotectSecret(sealed));
    ASSERT_FALSE(platform::ProtectSecret(Bytes("mine")).empty());
    EXPECT_FALSE(platform::UnprotectSecret(sealed));
}

TEST(SecretStore, DamagedKeyIsReplacedAndAnExposedOneClosed) {
    testkit::TempUserDirs dirs;
    std::vector<uint8_t> sealed = platform::ProtectSecret(Bytes("old"));
    ASSERT_FALSE(sealed.empty());

    // Takes the key from 0600 to 0644. Opening still works and puts the mode back to 0600.
    fs::permissions(KeyFile(dirs), fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::add);
    EXPECT_EQ(platform::UnprotectSecret(sealed), Bytes("old"));
    EXPECT_EQ(fs::status(KeyFile(dirs)).permissions() & fs::perms::all, kOwnerReadWrite);

    fs::resize_file(KeyFile(dirs), 5);
    EXPECT_FALSE(platform::UnprotectSecret(sealed));
    EXPECT_EQ(fs::file_size(KeyFile(dirs)), 5u);  // opening never rewrites the key
    // Sealing meets the 5-byte key and writes a new one, so whatever the old key sealed stays
    // closed for good.
    std::vector<uint8_t> fresh = platform::ProtectSecret(Bytes("new"));
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(platform::UnprotectSecret(fresh), Bytes("new"));
    EXPECT_FALSE(platform::UnprotectSecret(sealed));
    EXPECT_EQ(fs::status(KeyFile(dirs)).permissions() & fs::perms::all, kOwnerReadWrite);
    // Replacing the key must leave no temporary or backup file beside it.
    for (const auto& entry : fs::directory_iterator(KeyFile(dirs).parent_path()))
        EXPECT_EQ(entry.path().filename(), "secret.key");
}
