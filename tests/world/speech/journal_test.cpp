/*
 * Exercises the static Journal through its public calls: which lines it keeps, how it tells its
 * views about changes, what it writes to the log file and which shown messages reach it. The state
 * is shared by the whole process, so the fixture calls Init before a test and closes the log
 * before Shutdown after it. Tests add lines, then walk the entries from GetOldest along next or
 * read the log back as raw bytes.
 */
#include "world/speech/journal.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gfx/text/ascii_font.h"
#include "platform/user_dirs.h"
#include "testkit/font_writer.h"
#include "testkit/scoped_value.h"
#include "testkit/temp_user_dirs.h"
#include "world/speech/journal_entry.h"
#include "world/speech/system_message.h"

namespace {

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override { Journal::Init(); }
    void TearDown() override {
        Journal::CloseLogFile();
        Journal::Shutdown();
    }

    static std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next)
            out.push_back(e->isWide ? std::string(e->wideText.begin(), e->wideText.end())
                                    : e->text);
        return out;
    }

    static std::string ReadLog() {
        // Closing first gets the written lines onto the disk; the next logged line opens the file
        // again. A log file name must be set, as LogFilePath is dereferenced.
        Journal::CloseLogFile();
        std::ifstream in(*Journal::LogFilePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// A view that, like a journal window, keeps its first shown entry valid.
struct FirstShownView : CJournalView {
    const CJournalEntry* first = nullptr;
    int added = 0;
    void OnOldestDropped(const CJournalEntry* dropped) override {
        // Reads dropped->next, so the call has to come while the dropped entry is still linked.
        if (first == dropped)
            first = dropped->next;
    }
    void OnEntryAdded() override { ++added; }
};

TEST_F(JournalTest, TheHundredAndFirstEntryDropsTheOldestAndMovesViews) {
    FirstShownView view;
    Journal::AddView(&view);
    for (int i = 1; i <= 100; ++i)
        Journal::AddAscii(std::to_string(i), 0);
    view.first = Journal::GetOldest();
    Journal::AddWide(u"101", 33);
    // The view is a local, so it is taken out before a failing ASSERT can leave the test with the
    // Journal still pointing at it.
    Journal::RemoveView(&view);

    EXPECT_EQ(Journal::GetCount(), 100u);
    EXPECT_EQ(view.added, 101);
    ASSERT_EQ(view.first, Journal::GetOldest());
    EXPECT_EQ(Journal::GetOldest()->text, "2");
    EXPECT_EQ(Journal::GetOldest()->prev, nullptr);
    EXPECT_EQ(Journal::GetNewest()->wideText, u"101");
    EXPECT_EQ(Journal::GetNewest()->hue, 33);
    EXPECT_EQ(Journal::GetNewest()->prev->text, "100");
    EXPECT_EQ(Texts().size(), 100u);
}

TEST_F(JournalTest, SuppressionAndABoundedSpeakerName) {
    Journal::SetSuppressed(true);
    Journal::AddAscii("hidden", 0);
    Journal::AddWide(u"hidden", 0);
    Journal::SetSuppressed(false);
    // The view is 8 characters long with a zero at index 4, and the entry ends there.
    Journal::AddAscii(std::string_view("kept\0cut", 8), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"kept"}));

    Journal::SetPrefix(Journal::kPrefixSpeaker, std::string(40, 'n'));
    EXPECT_EQ(Journal::GetPrefixMode(), Journal::kPrefixSpeaker);
    EXPECT_EQ(Journal::GetSpeakerName(), std::string(29, 'n'));
    Journal::ResetPrefix();
    EXPECT_EQ(Journal::GetPrefixMode(), Journal::kPrefixNone);
    EXPECT_TRUE(Journal::GetSpeakerName().empty());
}

TEST_F(JournalTest, LogLinesInBothEncodings) {
    testkit::TempUserDirs dirs;
    testkit::ScopedValue<std::string> file(g_JournalSaveFile, "logs/journal.txt");
    std::filesystem::create_directories(platform::UserConfigDir() / "logs");
    {
        testkit::ScopedValue<uint8_t> unicode(g_JournalSaveUnicode, 0);
        Journal::AddAscii("Hail", 0);
        // Without Unicode the two characters beyond ASCII are left out, not replaced. The %s in
        // the next line must come through as text, not as a format.
        Journal::AddWide(u"Caf\u00e9 \u4e16ok", 0);
        Journal::AddAscii("100%s", 0);
        EXPECT_EQ(ReadLog(), "Hail\nCaf ok\n100%s\n");
    }
    std::filesystem::remove(*Journal::LogFilePath());
    testkit::ScopedValue<uint8_t> unicode(g_JournalSaveUnicode, 1);
    Journal::AddAscii("", 0);
    Journal::AddWide(u"\u00e9", 0);
    Journal::AddAscii("\xe9", 0);
    // Two bytes per character, low byte first, each line closed by CR LF: 4 + 6 + 6 = 16 bytes.
    // The length is passed because the literal holds zero bytes.
    EXPECT_EQ(ReadLog(), std::string("\r\0\n\0\xe9\0\r\0\n\0\xe9\0\r\0\n\0", 16));
}

TEST_F(JournalTest, NoLogWithoutANameOrOutsideTheUserDirectory) {
    testkit::TempUserDirs dirs;
    testkit::ScopedValue<uint8_t> save(g_SaveJournal, 1);
    Journal::AddAscii("not logged", 0);
    EXPECT_FALSE(Journal::LogFilePath());
    EXPECT_TRUE(std::filesystem::is_empty(platform::UserConfigDir()));

    // An absolute path, a step up, and a path that goes down once and up twice: each is refused as
    // a log, yet the lines still enter the journal, hence the 4 entries below.
    for (const char* name : {"/tmp/journal.txt", "../journal.txt", "a/../../journal.txt"}) {
        testkit::ScopedValue<std::string> file(g_JournalSaveFile, name);
        EXPECT_FALSE(Journal::LogFilePath()) << name;
        Journal::AddAscii("not logged", 0);
    }
    EXPECT_EQ(Journal::GetCount(), 4u);
}

TEST_F(JournalTest, SystemMessagesNeedTheirFontAndFontEightIsNotJournaled) {
    ShowSystemMessage(0, 3, "no fonts yet");
    EXPECT_EQ(Journal::GetCount(), 0u);

    std::array<std::optional<testkit::FontGlyphs>, 25> slots;
    slots[3] = slots[8] = slots[9] = testkit::ReadableFont();
    ASSERT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(slots)));
    // System messages take no prefix: the entry reads "shown", not "You see: shown", and the mode
    // is back at none by the end.
    Journal::SetPrefix(Journal::kPrefixYouSee, "someone");
    ShowSystemMessage(5, 3, "shown");
    ShowSystemMessage(0, 8, "not journaled");
    ShowWideMessage(946, 1, u"wide", "enu");
    FreeAsciiFonts();

    EXPECT_EQ(Texts(), (std::vector<std::string>{"shown", "wide"}));
    EXPECT_EQ(Journal::GetOldest()->hue, 5);
    EXPECT_GT(Journal::GetOldest()->height, 0);
    EXPECT_EQ(Journal::GetPrefixMode(), Journal::kPrefixNone);
}

}  // namespace
