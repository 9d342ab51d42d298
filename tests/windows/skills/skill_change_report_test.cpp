// Skill changes told once they add up to the report threshold, driven by the skills packet's
// single updates.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "gfx/text/ascii_font.h"
#include "net/handlers/mobile_window_packets.h"
#include "testkit/font_writer.h"
#include "testkit/mobile_window_packet_writer.h"
#include "tests/windows/skills/skill_table_fixture.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace {

class SkillChangeReport : public SkillTableTest {
protected:
    void SetUp() override {
        SkillTableTest::SetUp();
        Journal::Init();
        std::array<std::optional<testkit::FontGlyphs>, 25> slots;
        slots[3] = slots[9] = testkit::ReadableFont();
        ASSERT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(slots)));
        OpenSkillFiles(testkit::WriteStandardSkillFiles());
        LoadSkillNames();
        ResetSkillTables();
    }
    void TearDown() override {
        ResetSkillTables();
        FreeAsciiFonts();
        Journal::Shutdown();
        SkillTableTest::TearDown();
    }

    // Sends single updates of Magery (skill 25) and returns the texts told, with their hues.
    std::vector<std::string> Updates(const std::vector<uint16_t>& values) {
        for (uint16_t v : values) {
            HandleSkillsPacket(testkit::WriteSkillUpdatePacket(false, {25, v, v, 0, 0}));
        }
        std::vector<std::string> out;
        for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next) {
            EXPECT_EQ(e->hue, 88);
            out.push_back(e->text);
        }
        return out;
    }
};

TEST_F(SkillChangeReport, ChangesAreToldWhenTheyReachTheThreshold) {
    struct Case {
        int32_t threshold;
        std::vector<uint16_t> values;
        std::vector<std::string> told;
    };
    const std::string up = "Your skill in Magery has increased by ";
    const Case cases[] = {
        // Ten steps of 0.1 at a threshold of 1.0 are told once, with the last step's change.
        {10,
         {500, 501, 502, 503, 504, 505, 506, 507, 508, 509, 510},
         {up + "50.0%.  It is now 50.0%.", up + "0.1%.  It is now 51.0%."}},
        {0, {501, 502}, {up + "50.1%.  It is now 50.1%.", up + "0.1%.  It is now 50.2%."}},
        {10, {500, 500}, {up + "50.0%.  It is now 50.0%."}},
        // A fall is told with a positive number; going back and forth adds up to nothing.
        {10,
         {300, 295, 299, 284},
         {up + "30.0%.  It is now 30.0%.",
          "Your skill in Magery has decreased by 1.5%.  It is now 28.4%."}},
        // Thresholds above 100 count as 100, below 0 as 0.
        {500, {99, 100}, {up + "0.1%.  It is now 10.0%."}},
        {-3, {1}, {up + "0.1%.  It is now 0.1%."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        testkit::ScopedValue<int32_t> threshold{g_SkillReportDiff, c.threshold};
        EXPECT_EQ(Updates(c.values), c.told);
        Journal::Shutdown();
        Journal::Init();
        ResetSkillTables();
        GetSkillTable().accumulated.fill(0);
    }
}

}  // namespace
