// What the creation tests share: the front-end harness with synthetic art for the creation
// pages, the map and the race change (solid arts in colours that tell them apart), the small
// profession tree as "prof.txt", readable skill names, and helpers that click a child where
// it lies on the screen.
#pragma once

#include <array>
#include <string>

#include "frontend/creation/creation_choices.h"
#include "frontend/creation/profession_gump.h"
#include "frontend/creation/profession_widgets.h"
#include "frontend/creation/professions.h"
#include "frontend/login_screens.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gump/dialogs/waiting_gump.h"
#include "net/login/login_flow.h"
#include "testkit/hues_writer.h"
#include "testkit/prof_writer.h"
#include "testkit/skill_files_writer.h"
#include "tests/frontend/front_end_fixture.h"
#include "windows/character/skills/skill_names.h"

namespace creationtest {

inline const std::array<const char*, 55>& kSkillNames = testkit::kStandardSkillNames;

// Professions 4 and 6 (locked behind login flags 5 and 7) join the small tree at the top level.
inline std::vector<testkit::ProfBlock> CreationTree() {
    std::vector<testkit::ProfBlock> tree = testkit::SmallProfessionTree();
    for (int32_t number : {4, 6}) {
        testkit::ProfBlock locked;
        locked.name = "locked" + std::to_string(number);
        locked.desc = number;
        locked.topLevel = true;
        locked.gump = 5621;
        locked.skills = {{"Necromancy", 50}, {"Focus", 30}, {"Magery", 20}};
        locked.stats = {{"Str", 20}, {"Dex", 20}, {"Int", 40}};
        tree.push_back(locked);
    }
    return tree;
}

inline int32_t PreviewArtHeight(uint32_t id) {
    if (id == 1888 || id == 1889 || id == 1893 || id == 1894)
        return 90;
    if (id == 1890 || id == 1891)
        return 80;
    if (id == 1848 || id == 1892)
        return 70;
    if (id == 1849 || id == 1812)
        return 50;
    if ((id >= 1774 && id <= 1793) || (id >= 1836 && id <= 1847) || (id >= 1870 && id <= 1880))
        return 20;
    if (id >= 1881 && id <= 1887)
        return 10;
    return 60;
}

class CreationTest : public fronttest::FrontEndTest {
protected:
    void SetUp() override {
        auto solid = [&](uint32_t id, int32_t w, int32_t h) {
            harness.AddSolidGumpArt(id, w, h, fronttest::ArtColour(id));
        };
        for (uint32_t id : {213u, 215u})
            solid(id, 6, 10);
        solid(214, 24, 10);
        solid(216, 16, 10);
        solid(5545, 80, 30);
        solid(5546, 60, 20);
        solid(1419, 200, 40);
        for (uint32_t id : {5571u, 5581u, 5591u, 5601u, 5611u, 5621u, 5504u})
            for (uint32_t k = 0; k < 3; ++k)
                solid(id + k, 40, 40);
        for (uint32_t id = 3600; id <= 3608; ++id)
            if (id != 3604)
                solid(id, 8, 8);
        // The preview's layers are drawn at one place; each is shorter than the one below, so a
        // strip of every layer shows: body 90, underwear 80, trousers 70, shirt 50, hair 20,
        // facial hair 10 pixels high.
        for (uint32_t id = 1770; id <= 1897; ++id)
            solid(id, 40, PreviewArtHeight(id));
        solid(1260, 640, 480);
        solid(5528, 400, 300);
        solid(1209, 6, 6);
        solid(1210, 6, 6);
        harness.DataDir().WriteText("prof.txt", testkit::ProfText(CreationTree()));
        FrontEndTest::SetUp();
        for (size_t i = 0; i < kSkillNames.size(); ++i) {
            std::fill(std::begin(SkillNameTable[i]), std::end(SkillNameTable[i]), u'\0');
            for (size_t k = 0; kSkillNames[i][k] != 0; ++k)
                SkillNameTable[i][k] = static_cast<char16_t>(kSkillNames[i][k]);
        }
        // Hue record h has every colour h + 1, over the whole table.
        std::vector<testkit::HueRecord> hues(3000);
        for (size_t i = 0; i < hues.size(); ++i)
            hues[i].colours.fill(static_cast<uint16_t>(i + 1));
        LoadHuesFrom(testkit::WriteHues(hues));
        SetLoginFlags(0);
        ClearProfessions();
        ResetCreationChoices();
    }
    void TearDown() override {
        DeleteCreationScreens();
        DeleteCharacterSelection();
        FrontEndTest::TearDown();
        ClearProfessions();
        ResetCreationChoices();
        SetLoginFlags(0);
        for (auto& name : SkillNameTable)
            std::fill(std::begin(name), std::end(name), u'\0');
    }

    // Clicks a child gump at a point inside it (its top-left plus the offset).
    void ClickOn(const CGump* gump, int32_t dx = 4, int32_t dy = 4) {
        int32_t sx = 0, sy = 0;
        gump->GetScreenPosition(sx, sy);
        harness.Click(sx + dx, sy + dy);
    }
    // A click at a point of a child as the mouse makes it: the pointer comes over it, a tick,
    // the press, `heldTicks` ticks, the release, a tick.
    void MouseClickOn(const CGump* gump, int32_t dx, int32_t dy, int heldTicks) {
        int32_t sx = 0, sy = 0;
        gump->GetScreenPosition(sx, sy);
        harness.MoveMouse(sx + dx, sy + dy);
        harness.Tick();
        harness.LeftDown(sx + dx, sy + dy);
        for (int i = 0; i < heldTicks; ++i)
            harness.Tick();
        harness.LeftUp(sx + dx, sy + dy);
        harness.Tick();
    }
    // The mouse's way to a skill for a slot: a click on the slot's label opens the list, a click
    // on the list's row chooses, held over a tick or quick (released before any tick).
    void ChooseSkill(CProfessionGump* page, int32_t slot, int32_t entry, bool quick = false) {
        MouseClickOn(page->skillLabels[size_t(slot)], 4, 4, 1);
        ASSERT_TRUE(page->skillList->visible);
        MouseClickOn(page->skillList, 30, 11 + entry * AsciiLineHeight(page->skillList->font),
                     quick ? 0 : 1);
    }
    // The front-end message box's text, 8-bit or wide.
    static std::string AnyBoxText() {
        CWaitingGump* box = GetFrontEndMessageBox();
        if (box == nullptr)
            return {};
        if (!box->GetText().empty())
            return box->GetText();
        return std::string(box->GetWideText().begin(), box->GetWideText().end());
    }
};

}  // namespace creationtest
