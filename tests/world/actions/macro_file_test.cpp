/*
 * Writes macro files with the testkit writer, reads them back through ParseMacroFile or
 * LoadMacros, and compares the linked list of entries with hand-written expectations. AwkwardFile
 * and AwkwardMacros belong together as input and expected result, so a change to one needs the
 * matching change to the other. Key names must be in place before a file is read. The tests on
 * disk use temporary directories and the account, shard and character globals, from which the
 * folder is built. The macro list and the player are global, so the fixture clears them around a
 * test.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>

#include "app/settings/game_state.h"
#include "app/settings/settings_files.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/key_routing.h"
#include "platform/input_state.h"
#include "platform/scan_codes.h"
#include "testkit/data_dir.h"
#include "testkit/font_writer.h"
#include "testkit/macro_file_writer.h"
#include "testkit/report_sink.h"
#include "testkit/scoped_value.h"
#include "testkit/temp_user_dirs.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/actions/macro_file.h"
#include "world/actions/spells.h"
#include "world/speech/game_files.h"
#include "world/speech/journal.h"

namespace {

using namespace MacroActionId;
using testkit::ActionForm;
using testkit::LineEnd;
using testkit::MacroFileMacro;

// The span refers to the text's own storage, so the text must outlive it. A temporary string
// passed inside a call lasts until that whole statement ends, which is long enough for
// ParseMacroFile.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// One macro as a test expects it. The key is given by name and turned into codes by the testkit's
// key table, so a test need not repeat the numbers.
struct Expected {
    std::string key;
    int32_t ctrl, alt, shift;
    std::vector<MacroAction> actions;
};

// Walks the list through `next` beside the expected vector. An ASSERT in here leaves this helper
// but not the calling test, so the `what` text is needed to tell which comparison failed.
void ExpectMacros(const MacroEntry* first, const std::vector<Expected>& expected,
                  const std::string& what) {
    size_t n = 0;
    for (const MacroEntry* m = first; m; m = m->next, ++n) {
        // Stops before `expected[n]` would be read past its end when the list is too long. A list
        // that is too short is caught by the count after the loop.
        ASSERT_LT(n, expected.size()) << what;
        const Expected& e = expected[n];
        const testkit::WindowsKey* key = testkit::FindWindowsKey(e.key);
        ASSERT_NE(key, nullptr) << e.key;
        EXPECT_EQ(m->virtualKey, key->virtualKey) << what << " " << e.key;
        // The scan code sits from bit 16 up, as in the data of a Windows key message: F1 has scan
        // code 0x3B, which gives 0x3B0000.
        EXPECT_EQ(m->keyData, key->scanCode << 16) << what << " " << e.key;
        using Flags = std::array<int32_t, 3>;
        EXPECT_EQ((Flags{m->ctrl, m->alt, m->shift}), (Flags{e.ctrl, e.alt, e.shift}))
            << what << " " << e.key;
        // Has to be an ASSERT, since the loop below indexes `m->actions` by the expected count.
        ASSERT_EQ(m->actionCount, static_cast<int32_t>(e.actions.size())) << what << " " << e.key;
        for (size_t i = 0; i < e.actions.size(); ++i) {
            const MacroAction& a = m->actions[i];
            EXPECT_EQ(a.action, e.actions[i].action) << what << " " << e.key << " " << i;
            EXPECT_EQ(a.number, e.actions[i].number) << what << " " << e.key << " " << i;
            EXPECT_TRUE(a.text == e.actions[i].text) << what << " " << e.key << " " << i;
        }
    }
    EXPECT_EQ(n, expected.size()) << what;
}

// Gives the head without taking ownership. The vector must live as long as the list is used; a
// vector returned straight into the call lasts until the end of that statement.
const MacroEntry* First(const std::vector<std::unique_ptr<MacroEntry>>& macros) {
    return macros.empty() ? nullptr : macros.front().get();
}

// A file with what the format allows that a simple writer never makes.
std::vector<MacroFileMacro> AwkwardFile() {
    // Two more actions than a macro keeps: the expected entry for this key has ten.
    std::vector<std::u16string> twelve(12, u"Bow");
    return {
        {"F1 1 0 1",
         {u"Say hello  there", u"Walk NE", u"Open Spellbook", u"CastSpell Greater Heal",
          u"Arm/Disarm lefthand", u"SelectNext party", u"InvokeVirtue", u"WresStun", u"Delay 10",
          u"Maximize QuestLog"}},
        {"Num 1 0 1 0", {u"UseLastObject", u"ToggleReticleOn/Off", u"Walk sw", u"SelectNearest"}},
        {"Nokey 0 0 0", {u"Bow"}},
        {"Q 0 0", {u"Bow"}},
        {"1 0 0 1", {u"Bow", u"bow", u"Salute"}},
        {"Right Shift 1 1 1", twelve},
    };
}

// What must be left of AwkwardFile. `Nokey` is no known key and `Q 0 0` lacks a flag, so both
// macros vanish with their actions. The lower-case `bow` is an unknown action and ends its macro,
// which loses `Salute` too. The double blank in the spoken text becomes one. A delay stays text
// with number 0, and InvokeVirtue and SelectNearest without a parameter get number 1.
std::vector<Expected> AwkwardMacros() {
    std::vector<MacroAction> ten(10, MacroAction{Bow, 0, {}});
    return {
        {"F1",
         1,
         0,
         1,
         {{Say, 0, u"hello there"},
          {Walk, 2, {}},
          {Open, 5, {}},
          {CastSpell, 29, {}},
          {ArmDisarm, 1, {}},
          {SelectNext, 2, {}},
          {InvokeVirtue, 1, {}},
          {SecondaryAbility, 0, {}},
          {Delay, 0, u"10"},
          {Maximize, 19, {}}}},
        {"Num 1",
         0,
         1,
         0,
         {{LastObject, 0, {}}, {TargetSystemOnOff, 0, {}}, {Walk, 0, {}}, {SelectNearest, 1, {}}}},
        {"1", 0, 0, 1, {{Bow, 0, {}}}},
        {"Right Shift", 1, 1, 1, ten},
    };
}

// Gives a test an idle player, a fresh spell table and key names held in memory. The names are set
// again before every test, so a test may free them.
class MacroFile : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMacroPlayer();
        InitSpellTable();
        SetKeyNames(Bytes(testkit::KeyNamesText()));
    }
    void TearDown() override {
        FreeMacros();
        ResetMacroPlayer();
    }
};

TEST_F(MacroFile, TheScanCodeTableNamesAndMapsKeysAsWindowsDoes) {
    for (const testkit::WindowsKey& key : testkit::WindowsKeys()) {
        EXPECT_EQ(platform::VirtualKeyFromScanCode(key.scanCode), key.virtualKey) << key.name;
        EXPECT_EQ(platform::KeyNameFromKeyData(key.scanCode << 16), key.name) << key.scanCode;
        // Keys without a virtual key have nothing to map back. The round trip compares virtual
        // keys and not scan codes, because several scan codes can share one virtual key.
        if (key.virtualKey != 0) {
            EXPECT_EQ(
                platform::VirtualKeyFromScanCode(platform::ScanCodeFromVirtualKey(key.virtualKey)),
                key.virtualKey)
                << key.name;
        }
    }
    // Bit 24 marks an extended key and bit 25 asks for no difference between left and right. Scan
    // code 0x48 with bit 24 is 0x1480000 and names the arrow `Up`, not the keypad key; 0x36 with
    // bit 25 is plain `Shift`. A code without a name gives an empty string.
    struct Case {
        uint32_t keyData;
        std::string_view name;
    } cases[] = {
        {0x48u << 16 | 1u << 24, "Up"},
        {0x1Du << 16 | 1u << 24, "Right Ctrl"},
        {0x36u << 16 | 1u << 25, "Shift"},
        {0x5Bu << 16 | 1u << 24, "Left Windows"},
        {0x5Bu << 16, ""},
        {0x7Fu << 16, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::KeyNameFromKeyData(c.keyData), c.name) << std::hex << c.keyData;
    }
    // The limit counts characters of the name alone: 4 gives four letters, with none given up for
    // a terminator.
    EXPECT_EQ(platform::KeyNameFromKeyData(0x3Au << 16, 4), "Caps");
}

TEST_F(MacroFile, BothLineFormsAndEveryLineEndReadTheSameMacros) {
    const struct {
        LineEnd end;
        const char* name;
    } ends[] = {{LineEnd::CrLf, "CR LF"},
                {LineEnd::Lf, "LF"},
                {LineEnd::LfCr, "LF CR"},
                {LineEnd::Cr, "CR"}};
    // Two forms times four line ends make eight files, and each must give the same macros.
    for (const ActionForm form : {ActionForm::Narrow, ActionForm::Wide}) {
        for (const auto& e : ends) {
            const std::string text = testkit::MacroFileText(AwkwardFile(), form, e.end);
            const std::string what =
                std::string(e.name) + (form == ActionForm::Wide ? " wide" : " narrow");
            ExpectMacros(First(ParseMacroFile(Bytes(text))), AwkwardMacros(), what);
        }
    }
}

TEST_F(MacroFile, LinesAreCutAndEditedWideLinesRepaired) {
    // Blank lines between macros are skipped; inside one, a blank line is an unknown action and
    // ends the macro with everything up to its end line.
    const std::string text = "F2 0 0 0\n+S a y   h i \n########\n\n\nF3 0 0 0\nSay " +
                             std::string(300, 'x') + "\n\nBow\n########\r\r";
    const auto macros = ParseMacroFile(Bytes(text));
    // In the first macro blanks stand where a wide line has zero bytes. Taken in pairs after the
    // plus sign, the bytes still give `Say hi`. In the second, a line keeps 254 characters; `Say `
    // takes 4 of them, which leaves 250 of the 300 letters. `Bow` comes after the blank line and
    // is dropped.
    ExpectMacros(First(macros),
                 {{"F2", 0, 0, 0, {{Say, 0, u"hi"}}},
                  {"F3", 0, 0, 0, {{Say, 0, std::u16string(254 - 4, u'x')}}}},
                 "cut");

    // Two different end characters in a row count as one line end, two equal ones as two. After
    // `a` the first CR stands alone, the following CR LF ends an empty line, LF CR ends `b`, and
    // `c` counts although the text stops without a line end.
    TextLineReader reader(Bytes("a\r\r\nb\n\rc"));
    std::vector<std::string> lines;
    for (std::string line; reader.ReadTextLine(line);) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b", "c"}));
}

TEST_F(MacroFile, WithoutKeyNamesNoMacroIsRead) {
    // Undoes what SetUp did. The header's key can't be matched to a name any more, so even
    // well-formed macros are dropped.
    FreeKeyNames();
    EXPECT_TRUE(
        ParseMacroFile(Bytes(testkit::MacroFileText(AwkwardFile(), ActionForm::Wide))).empty());
}

// The character's folder, keynames.txt in the data directory.
class MacroFileOnDisk : public MacroFile {
protected:
    // Runs before SetUp. The file is needed besides the names SetUp puts in memory, because
    // LoadMacros reads the key names from the data directory.
    MacroFileOnDisk()
        : account(g_AccountName, "acc"),
          shard(g_ShardName, "Shard.One"),
          character(g_CharacterName, "Ann") {
        dir.WriteText("keynames.txt", testkit::KeyNamesText());
    }
    // The folder name is not the plain shard name: `Shard.One` becomes `Shard_One_`, with the dot
    // replaced and an underscore at the end.
    static constexpr std::string_view kFolder = "Desktop/acc/Shard_One_/Ann/";
    std::filesystem::path InFolder(std::string_view name) const {
        return UserSettingsPath(std::string(kFolder) + std::string(name));
    }

    testkit::TempUserDirs users;
    testkit::FileManagerDataDir dir;
    testkit::ScopedValue<std::string> account, shard, character;
};

TEST_F(MacroFileOnDisk, LoadSaveLoadKeepsTheMacros) {
    ASSERT_TRUE(WriteUserSettingsFile(std::string(kFolder) + "macros.txt",
                                      testkit::MacroFileText(AwkwardFile(), ActionForm::Narrow)));
    LoadMacros();
    ASSERT_TRUE(std::filesystem::exists(InFolder("macros2d.txt"))) << "copied from macros.txt";
    ExpectMacros(GetMacroList(), AwkwardMacros(), "first load");

    SaveMacros();
    const auto saved = ReadUserSettingsFile(std::string(kFolder) + "macros2d.txt");
    ASSERT_TRUE(saved);
    const std::string_view bytes(reinterpret_cast<const char*>(saved->data()), saved->size());
    // Eleven bytes are the 8 of the header, 2 of the line end and the plus sign that opens a wide
    // line. The file was read in narrow form, so saving does not keep the form it found.
    EXPECT_EQ(bytes.substr(0, 11), "F1 1 0 1\r\n+");
    const std::vector<MacroFileMacro> read = testkit::ReadMacroFileText(bytes);
    ASSERT_EQ(read.size(), 4u) << "the skipped macros are gone";
    EXPECT_EQ(read[1].header, "Num 1 0 1 0");
    ASSERT_EQ(read[0].actions.size(), 10u);
    EXPECT_TRUE(read[0].actions[1] == u"Walk NE");
    // Spelled from the stored number, not from the text that was read, which had `lefthand`.
    EXPECT_TRUE(read[0].actions[4] == u"Arm/Disarm LeftHand");

    LoadMacros();
    ExpectMacros(GetMacroList(), AwkwardMacros(), "second load");
}

TEST_F(MacroFileOnDisk, UnitsThatWouldSplitALineAreReplacedOnSave) {
    MacroEntry macro{.virtualKey = platform::kVkF1, .keyData = 0x3Bu << 16, .ctrl = 1};
    // The three units in the middle hold a byte 0x0A or 0x0D in their low or high half. The reader
    // looks for line ends byte by byte, so such a unit would break the line; saving puts U+FFFD in
    // its place.
    macro.actions[0] = {Say, 0, u"a\u010A\u0D00\u000Db"};
    macro.actions[1] = {Walk, 7, {}};
    // Longer than a line holds: cut at the line's end, without the blank before the cut.
    macro.actions[2] = {Say, 0, std::u16string(117, u'y') + u"        zz"};
    macro.actionCount = 3;
    // The list now points at a local variable, which must stay alive through SaveMacros.
    // LoadMacros then puts the entries read from the file in its place.
    SetMacroList(&macro);
    SaveMacros();
    LoadMacros();
    // A line of 254 bytes has room for the plus sign and 126 units: 4 for `Say `, 117 letters and
    // 5 of the 8 blanks. The cut falls among the blanks, so `zz` is lost and the blanks are
    // trimmed.
    ExpectMacros(
        GetMacroList(),
        {{"F1",
          1,
          0,
          0,
          {{Say, 0, u"a\uFFFD\uFFFD\uFFFDb"}, {Walk, 7, {}}, {Say, 0, std::u16string(117, u'y')}}}},
        "replaced");
}

TEST_F(MacroFileOnDisk, AnExistingFileIsNotReplacedByMacrosTxtAndNoKeyNamesReadsNothing) {
    const std::vector<MacroFileMacro> own = {{"F5 0 0 0", {u"Bow"}}};
    WriteUserSettingsFile(std::string(kFolder) + "macros2d.txt",
                          testkit::MacroFileText(own, ActionForm::Narrow));
    WriteUserSettingsFile(std::string(kFolder) + "macros.txt",
                          testkit::MacroFileText(AwkwardFile(), ActionForm::Narrow));
    LoadMacros();
    ExpectMacros(GetMacroList(), {{"F5", 0, 0, 0, {{Bow, 0, {}}}}}, "own file");
    // The names are read again at each load. Without the file the next load leaves an empty list,
    // neither keeping the macros of the load before nor using the names from SetUp.
    std::filesystem::remove(dir.Path() / "keynames.txt");
    LoadMacros();
    EXPECT_EQ(GetMacroList(), nullptr);
}

// A new character's folder holds no macros.txt: its file starts from the installation's.
TEST_F(MacroFileOnDisk, ANewCharacterStartsFromTheInstallationsMacrosTxt) {
    dir.WriteText("macros.txt",
                  testkit::MacroFileText({{"P 0 1 0", {u"Open Paperdoll"}}}, ActionForm::Narrow));
    // No character folder exists yet, so this load has to create it as well as the file.
    LoadMacros();
    EXPECT_TRUE(std::filesystem::exists(InFolder("macros2d.txt")));
    ExpectMacros(GetMacroList(), {{"P", 0, 1, 0, {{Open, 1, {}}}}}, "installation's");
    // Once made, the character's own file is what counts.
    dir.WriteText("macros.txt",
                  testkit::MacroFileText({{"F5 0 0 0", {u"Bow"}}}, ActionForm::Narrow));
    LoadMacros();
    ExpectMacros(GetMacroList(), {{"P", 0, 1, 0, {{Open, 1, {}}}}}, "kept");
}

TEST_F(MacroFileOnDisk, AFileThatCannotBeWrittenIsReportedAndTheClientGoesOn) {
    std::array<std::optional<testkit::FontGlyphs>, 25> slots;
    slots[3] = testkit::ReadableFont();
    ASSERT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(slots)));
    Journal::Init();
    testkit::ReportSink reports;
    // A file where the folders must go, a folder where the fallback file must go.
    WriteUserSettingsFile("Desktop", std::string_view("x"));
    // Both ways to save are now blocked: `Desktop` is a file and can't hold folders, and a
    // directory can't be opened as the fallback file.
    std::filesystem::create_directories(UserSettingsPath("macros2d.txt"));
    // An empty result means the call returned without ending the process.
    const std::optional<int> exit = testkit::ReportSink::ExitStatusOf([] { SaveMacros(); });
    EXPECT_FALSE(exit);
    ASSERT_NE(GetSystemBarkHead(), nullptr);
    // The message names the path in the character's folder, not the fallback that failed after it.
    EXPECT_EQ(GetSystemBarkHead()->GetText(),
              "Cannot open file '" + InFolder("macros2d.txt").string() + "' for writing.");
    DeleteAllOverheadTexts();
    Journal::Shutdown();
    FreeAsciiFonts();
}

TEST_F(MacroFile, KeysStartTheMacroOfTheirModifiers) {
    const std::vector<MacroFileMacro> file = {
        {"F1 1 0 0", {u"Delay 5"}}, {"F1 0 0 0", {u"Delay 5"}}, {"Num 8 0 1 1", {u"Delay 5"}}};
    // The vector owns the entries while the global list merely points at them, so it has to
    // outlive the loop below.
    const auto macros = ParseMacroFile(Bytes(testkit::MacroFileText(file, ActionForm::Wide)));
    SetMacroList(First(macros));
    // The modifiers must match exactly. Control with F1 starts a macro, but control and alt
    // together do not, although a macro for control alone exists; the keypad macro needs alt and
    // shift both.
    struct Case {
        uint32_t vk;
        bool ctrl, alt, shift;
        bool runs;
    } cases[] = {
        {platform::kVkF1, true, false, false, true},
        {platform::kVkF1, false, false, false, true},
        {platform::kVkF1, false, false, true, false},
        {platform::kVkF1, true, true, false, false},
        {0x26, false, true, true, true},  // the keypad 8 is the up arrow
        {0x26, false, true, false, false},
        {'Q', false, false, false, false},
    };
    for (const Case& c : cases) {
        platform::ResetInputState();
        platform::SetKeyDown(platform::kVkControl, c.ctrl);
        platform::SetKeyDown(platform::kVkMenu, c.alt);
        platform::SetKeyDown(platform::kVkShift, c.shift);
        HandleKeyDown(c.vk, 0);
        EXPECT_EQ(IsMacroRunning(), c.runs) << c.vk << c.ctrl << c.alt << c.shift;
        // Stops the macro a case may have started, so that the next case begins idle. The list is
        // then set again and does not depend on what the reset leaves.
        ResetMacroPlayer();
        SetMacroList(First(macros));
    }
    platform::ResetInputState();
    // Must come before the vector is destroyed: TearDown calls FreeMacros afterwards and would
    // otherwise find a list of dead entries.
    SetMacroList(nullptr);
}

}  // namespace
