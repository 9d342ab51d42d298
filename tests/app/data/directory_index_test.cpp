// The directory index against the plain case-insensitive look-up, before and after the directory
// changes: by the file manager's own writes, by others, and by removal.
#include "app/data/directory_index.h"

#include <gtest/gtest.h>

#include <string>

#include "app/data/file_manager.h"
#include "platform/file.h"
#include "platform/key_value_store.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"

namespace {

namespace fs = std::filesystem;

// A later modification time for the directory, as when someone else changed it a moment on.
void Touch(const fs::path& dir) {
    fs::last_write_time(dir, fs::last_write_time(dir) + std::chrono::seconds(2));
}

TEST(DirectoryIndex, FindsWhatThePlainLookUpFinds) {
    testkit::TempDir dir;
    for (const char* name : {"map0.mul", "ArtIdx.MUL", "Same.txt", "same.TXT", "odd name.def"})
        dir.WriteText(name, name);
    fs::create_directory(dir.Path() / "Music");
    CDirectoryIndex index;
    const char* queries[] = {"map0.mul",   "MAP0.MUL", "artidx.mul",   "ArtIdx.MUL", "same.txt",
                             "Same.txt",   "same.TXT", "SAME.TXT",     "music",      "Music",
                             "absent.mul", "map0.mu",  "ODD NAME.DEF", "map0.mul "};
    auto compare = [&](const char* when) {
        // A miss stands for the name as given, as the file manager uses it.
        for (const char* name : queries)
            EXPECT_EQ(index.Find(dir.Path(), name).value_or(dir.Path() / name),
                      platform::ResolveNoCase(dir.Path(), name).value_or(dir.Path() / name))
                << name << " " << when;
    };
    compare("at first");
    dir.WriteText("absent.mul", "now there");  // exact spelling, maybe within the listing's tick
    compare("after a file came");
    dir.WriteText("MAP0.MU", "a case variant");
    Touch(dir.Path());
    compare("after the directory moved on");
    fs::remove(dir.Path() / "map0.mul");
    Touch(dir.Path());
    compare("after a removal");
    EXPECT_EQ(index.Find(dir.Path() / "none", "x"), std::nullopt);
}

// One look for many names; a name is known to be missing only from a listing made well after
// the directory's last change, or the file could have come within the same step of its time.
TEST(DirectoryIndex, FindAllKnowsMissingNamesOnlyFromASettledListing) {
    testkit::TempDir dir;
    dir.WriteText("Map0.mul", "m");
    CDirectoryIndex index;
    const std::string_view names[] = {"map0.mul", "MAP0.MUL", "absent.mul"};
    bool listed = true;
    auto found = index.FindAll(dir.Path(), names, listed);
    EXPECT_FALSE(listed);  // the directory changed a moment ago
    EXPECT_EQ(found[0], dir.Path() / "Map0.mul");
    fs::last_write_time(dir.Path(), fs::file_time_type::clock::now() - std::chrono::seconds(10));
    found = index.FindAll(dir.Path(), names, listed);
    EXPECT_TRUE(listed);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], dir.Path() / "Map0.mul");
    EXPECT_EQ(found[1], dir.Path() / "Map0.mul");
    EXPECT_EQ(found[2], std::nullopt);
    index.FindAll(dir.Path() / "none", names, listed);
    EXPECT_FALSE(listed);
}

TEST(DirectoryIndex, FileManagerFindsWhatItWroteWhateverTheCase) {
    testkit::TempUserDirs userDirs;
    testkit::TempDir data;
    FileManager::Shutdown();
    platform::KeyValueStore::User().SetString("InstCDPath", data.Path().string());
    std::string base = data.Path().string();
    const char* argv[] = {"qm", "-r", base.c_str()};
    FileManager::Init(3, argv);
    EXPECT_EQ(FileManager::FileExists(FileManager::GetPrimaryDir(), "new.cfg"), std::nullopt);
    std::FILE* f = FileManager::Open("New.cfg", "wb");
    ASSERT_NE(f, nullptr);
    FileManager::Close(f);
    EXPECT_EQ(FileManager::FileExists(FileManager::GetPrimaryDir(), "NEW.CFG"),
              FileManager::GetPrimaryDir() + "New.cfg");
    EXPECT_EQ(FileManager::DataPath("new.CFG"), fs::path(FileManager::GetPrimaryDir() + "New.cfg"));
    FileManager::Shutdown();
}

}  // namespace
