/*
 * Files are found, opened, read, written and closed here through the file manager, which keeps its
 * search paths and one record per name as process-wide state. Init builds the search order from
 * the arguments and the stored install directory; Open walks it for a new name, and the record
 * then keeps the path it found, so later opens go straight there. Streams have to go back through
 * the manager's own Close for the open count to fall. Each fixture test therefore begins and ends
 * with Shutdown, and calls Start, or Init itself, in between.
 */
#include "app/data/file_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_value_store.h"
#include "testkit/scoped_env.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"

namespace {

namespace fs = std::filesystem;

// Starts the file manager on a data directory (through "-r") and an install directory (through
// the stored InstCDPath value in a temporary user directory), and leaves both as found.
class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override { FileManager::Shutdown(); }
    void TearDown() override { FileManager::Shutdown(); }

    // InstCDPath must be stored before Init, which takes the install directory from it. The string
    // base has to outlive the Init call, since argv only points into it.
    void Start(const std::string& install) {
        platform::KeyValueStore::User().SetString("InstCDPath", install);
        std::string base = data.Path().string();
        const char* argv[] = {"qm", "-r", base.c_str()};
        FileManager::Init(3, argv);
    }

    // At most 64 bytes come back, enough for the short texts used here. The call goes through the
    // manager, so it also raises the record's readCount.
    std::string Read(std::FILE* f) {
        std::string text(64, '\0');
        size_t n = FileManager::Read(text.data(), 1, text.size(), f);
        text.resize(n);
        return text;
    }

    testkit::TempUserDirs userDirs;
    testkit::TempDir data;
    testkit::TempDir install;
};

// HOME is fixed for the test because a lone "~" or a leading "~/" is replaced by it: "-r~/data"
// becomes /home/player/data. "~other/data" has a user name after the "~" and is kept as it stands.
TEST(FileManagerArguments, DataDirectoryComesOnlyFromTheArgumentVector) {
    testkit::ScopedEnv homeEnv("HOME", "/home/player");
    const std::string home = "/home/player";
    struct Case {
        std::vector<const char*> argv;
        std::optional<std::string> expected;
    } cases[] = {
        {{"qm", "-r", "/data/qm"}, "/data/qm"},
        {{"qm", "-r=/data/qm"}, "/data/qm"},
        {{"qm", "-r:/data/qm", "-r", "/other"}, "/data/qm"},  // the first one counts
        {{"qm", "-x", "-r", "relative dir"}, "relative dir"},
        {{"/opt/my-rig/qm"}, std::nullopt},  // "-r" inside the program's own path is no option
        {{"qm", "-r"}, std::nullopt},
        {{"qm", "-r="}, std::nullopt},
        {{"qm", "-r", ""}, std::nullopt},
        {{"qm"}, std::nullopt},
        // A path glued to "-r" is taken whole when it starts as a path does.
        {{"qm", "-r/tmp/x"}, "/tmp/x"},
        {{"qm", "-r/"}, "/"},
        {{"qm", "-r./data"}, "./data"},
        {{"qm", "-r.."}, ".."},
        {{"qm", "-r~/data"}, home + "/data"},
        {{"qm", "-r~"}, home},
        {{"qm", "-r~other/data"}, "~other/data"},
    };
    for (const Case& c : cases) {
        auto got = FileManager::ParseDataDirArgument(int(c.argv.size()), c.argv.data());
        EXPECT_EQ(got, c.expected) << (c.argv.size() > 1 ? c.argv[1] : c.argv[0]);
    }
}

// The data directory fills the first two places and the install's client folder the third; then
// come the tutorial folders of both, in the same order. One past the last index gives null rather
// than an entry, and a path added later goes to the end, here index 5, with a separator put on.
TEST_F(FileManagerTest, SearchPathsRunFromDataDirToInstallTutorials) {
    Start(install.Path().string());  // no trailing separator: one is added before "client"
    std::string base = data.Path().string() + "/";
    std::string client = install.Path().string() + "/client/";
    std::vector<std::string> expected = {base, base, client, base + "tutorial/",
                                         client + "tutorial/"};
    ASSERT_EQ(FileManager::GetSearchPathCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(FileManager::GetSearchPath(i)->path, expected[i]) << i;
    EXPECT_FALSE(FileManager::GetSearchPath(2)->secondFlag);
    EXPECT_EQ(FileManager::GetSearchPath(expected.size()), nullptr);
    EXPECT_EQ(FileManager::GetPrimaryDir(), base);
    EXPECT_EQ(FileManager::GetInstallDir(), client);

    FileManager::AddSearchPath(data.Path().string() + "/extra", true, false);
    EXPECT_EQ(FileManager::GetSearchPath(5)->path, base + "extra/");
}

TEST_F(FileManagerTest, FirstSearchPathHoldingTheNameWinsWhateverItsCase) {
    Start(install.Path().string());
    data.WriteText("tutorial/tips.txt", "base tutorial");
    install.WriteText("client/tips.txt", "install");
    install.WriteText("client/tutorial/only.txt", "install tutorial");
    data.WriteText("Equipconv.def", "equip");

    struct Case {
        const char* name;
        const char* contents;
    } cases[] = {
        {"tips.txt", "install"},
        {"only.txt", "install tutorial"},
        {"equipconv.DEF", "equip"},
    };
    // "tips.txt" exists in two search paths, the client folder at index 2 and the data directory's
    // tutorial folder at index 3, so the client copy is read.
    for (const Case& c : cases) {
        std::FILE* f = FileManager::Open(c.name, "rb");
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(Read(f), c.contents) << c.name;
        FileManager::Close(f);
    }
    EXPECT_EQ(FileManager::Open("missing.txt", "rb"), nullptr);
    EXPECT_EQ(FileManager::FindRecord("missing.txt"), nullptr);
}

TEST_F(FileManagerTest, NamesThatLeaveTheSearchDirectoriesAreRefused) {
    Start(install.Path().string());
    // A file beside the install directory's client folder, which no name may reach.
    install.WriteText("secret.txt", "outside");
    data.WriteText("client/secret.txt", "inside");
    // A write that leaves the data directory and comes back into it, so that a failing test
    // leaves nothing outside its own folders.
    const std::string dataName = data.Path().filename().string();
    // This path resolves to a file inside the data directory, so it is refused for its ".." step
    // and not for where it ends up.
    const std::string reentering = "../" + dataName + "/created.txt";
    struct Case {
        std::string name;
        const char* mode;
    } cases[] = {
        {"../secret.txt", "rb"},
        {"tutorial/../../secret.txt", "rb"},
        {(install.Path() / "secret.txt").string(), "rb"},
        {reentering, "wb"},
        {reentering, "r+b"},
        {"/" + reentering, "wb"},
    };
    for (const Case& c : cases) {
        std::FILE* f = FileManager::Open(c.name, c.mode);
        EXPECT_EQ(f, nullptr) << c.name << " " << c.mode;
        // A refused open hands null to Close here, which has to accept it.
        FileManager::Close(f);
        EXPECT_EQ(FileManager::FindRecord(c.name), nullptr) << c.name;
        EXPECT_EQ(FileManager::FileExists(FileManager::GetInstallDir(), c.name), std::nullopt)
            << c.name;
        EXPECT_EQ(FileManager::FileExists("", c.name), std::nullopt) << c.name;
        EXPECT_TRUE(FileManager::DataPath(c.name).empty()) << c.name;
    }
    EXPECT_FALSE(fs::exists(data.Path() / "created.txt"));
    // Names below a search directory still open.
    std::FILE* inside = FileManager::Open("client/secret.txt", "rb");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(Read(inside), "inside");
    FileManager::Close(inside);
}

TEST_F(FileManagerTest, NameIsRememberedAcrossModesAndCases) {
    Start(install.Path().string());
    install.WriteText("client/qm.cfg", "old");
    std::FILE* f = FileManager::Open("qm.cfg", "r");
    ASSERT_NE(f, nullptr);
    FileManager::Close(f);

    // A copy appearing earlier in the search order does not move the remembered name.
    data.WriteText("qm.cfg", "base");
    // Writing follows the record too: the upper-case name reaches the client file that was opened
    // first, though the data directory, earlier in the order, now holds the same name.
    f = FileManager::Open("QM.CFG", "wb");
    ASSERT_NE(f, nullptr);
    FileManager::Write("new", 1, 3, f);
    FileManager::Close(f);
    EXPECT_EQ(install.ReadText("client/qm.cfg"), "new");
    EXPECT_EQ(data.ReadText("qm.cfg"), "base");

    const FileManager::OpenFileRecord* record = FileManager::FindRecord("qm.cfg");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->openCount, 2);
    EXPECT_EQ(record->mode, "wb");
    EXPECT_EQ(record->path, (install.Path() / "client/qm.cfg").string());
    EXPECT_EQ(record->openStreams, 0);
}

TEST_F(FileManagerTest, SecondOpenOfANameLeavesTheFirstStreamUsable) {
    Start(install.Path().string());
    data.WriteText("speech.mul", "abcdef");
    std::FILE* first = FileManager::Open("speech.mul", "rb");
    std::FILE* second = FileManager::Open("speech.mul", "rb");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each stream has its own position, so the second read also starts at "a"; a shared stream
    // would already be at its end.
    EXPECT_EQ(Read(first), "abcdef");
    EXPECT_EQ(Read(second), "abcdef");
    EXPECT_EQ(FileManager::FindRecord("speech.mul")->openStreams, 2);
    EXPECT_EQ(FileManager::FindRecord("speech.mul")->readCount, 2);
    // The second stream stands at its end after the read, yet the size is the whole 6 bytes and
    // not what is left.
    EXPECT_EQ(FileManager::GetFileSize(second), 6);
    FileManager::Close(first);
    FileManager::Close(second);
}

TEST_F(FileManagerTest, ForeignStreamsAreLeftAlone) {
    Start(install.Path().string());
    fs::path path = data.WriteText("own.txt", "xy");
    std::FILE* foreign = std::fopen(path.c_str(), "rb");
    ASSERT_NE(foreign, nullptr);
    FileManager::Close(foreign);
    EXPECT_EQ(std::fgetc(foreign), 'x');  // still open
    // Seek and GetFileSize answer -1 for a stream the manager did not open, and the test has to
    // close it itself.
    EXPECT_EQ(FileManager::Seek(foreign, 0, SEEK_SET), -1);
    EXPECT_EQ(FileManager::GetFileSize(foreign), -1);
    std::fclose(foreign);
}

TEST_F(FileManagerTest, RememberedPathThatNoLongerOpensGivesNull) {
    Start(install.Path().string());
    fs::path path = data.WriteText("journal.txt", "x");
    FileManager::Close(FileManager::Open("journal.txt", "rb"));
    fs::remove(path);
    EXPECT_EQ(FileManager::Open("journal.txt", "rb"), nullptr);
}

TEST_F(FileManagerTest, WholeFileReads) {
    Start(install.Path().string());
    data.WriteText("prof.txt", "warrior");
    data.WriteText("empty.txt", "");

    auto bytes = FileManager::ReadWholeFile("PROF.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "warrior");
    EXPECT_EQ(FileManager::FindRecord("prof.txt")->readCount, 1);
    EXPECT_EQ(FileManager::FindRecord("prof.txt")->openStreams, 0);

    // An empty file gives a value that holds no bytes and counts no read, while a missing file
    // gives no value at all.
    auto empty = FileManager::ReadWholeFile("empty.txt");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(FileManager::FindRecord("empty.txt")->readCount, 0);

    EXPECT_FALSE(FileManager::ReadWholeFile("absent.txt"));
}

TEST_F(FileManagerTest, OpenPathRegistersTheWholePath) {
    Start(install.Path().string());
    data.WriteText("Desktop/common/Macros.txt", "m");
    std::string path = data.Path().string() + "/Desktop/common/macros.txt";
    std::FILE* f = FileManager::OpenPath(path, "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Read(f), "m");
    FileManager::Close(f);
    // The record is kept under the full path as it was asked for, while its path field has the
    // spelling found on disk. The bare file name is therefore no key to it.
    EXPECT_EQ(FileManager::FindRecord(path)->path,
              (data.Path() / "Desktop/common/Macros.txt").string());
    EXPECT_EQ(FileManager::FindRecord("macros.txt"), nullptr);
}

TEST_F(FileManagerTest, WithoutDataArgumentTheCurrentDirectoryServes) {
    fs::path previous = fs::current_path();
    // The working directory is changed only around Init, which takes the base path from it once;
    // later look-ups still use that path after the change is undone.
    fs::current_path(data.Path());
    FileManager::Init();
    fs::current_path(previous);
    std::string cwd = fs::canonical(data.Path()).string() + "/";
    EXPECT_EQ(FileManager::GetPrimaryDir(), cwd);
    ASSERT_EQ(FileManager::GetSearchPathCount(), 4u);  // the base directory stands only once
    EXPECT_EQ(FileManager::GetInstallDir(), cwd + "client/");
    // This miss comes before Hues.mul is written, so the next look-up must notice a file that
    // arrived after the directory was first searched.
    EXPECT_EQ(FileManager::FileExists(cwd, "nothing.here"), std::nullopt);
    data.WriteText("Hues.mul", "h");
    EXPECT_EQ(FileManager::FileExists(cwd, "hues.mul"), cwd + "Hues.mul");
}

}  // namespace
