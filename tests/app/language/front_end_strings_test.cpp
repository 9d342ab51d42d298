// Every localized string and tooltip the front end's screens ask for (login, refusals, server
// and character lists, creation pages with the professions of its "prof.txt", the town map,
// log-out) and every name the world shows an item by is in the demo set, as the client's own
// language loading reads it: a screen that asks for an id the set lacks shows "StringId Not
// Found" to a new user.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/language/cliloc.h"
#include "app/language/language.h"
#include "frontend/creation/professions.h"
#include "gump/core/gump_text.h"
#include "testkit/scoped_env.h"
#include "tests/app/settings/settings_fixture.h"
#include "tools/mkdata/demo_set.h"
#include "world/objects/static_item.h"
#include "world/objects/tile_data.h"
#include "world/objects/tiledata_name.h"

namespace {

struct AskedFor {
    const char* screen;
    std::vector<uint32_t> ids;
};

// The localized strings, by the screen that shows them.
const AskedFor kLocalized[] = {
    {"login refusals",
     {3000005, 3000006, 3000007, 3000008, 3000009, 3000012, 3000013, 3000014, 3000015, 3000033,
      3000034, 3000035, 3000036, 3000037, 3000611, 1043324, 1043325, 1043326, 1062848, 1062849}},
    {"server list", {1044577, 1044578, 1044579, 1044580}},
    {"character list", {1043323}},
    {"log-out notice", {1043327}},
    {"profession page", {3000326, 1061226, 1062042, 1063016}},
    {"appearance page", {1072211, 1072212, 1072213, 1072217}},
    {"town map",
     {1074235, 1075072, 1075073, 1075074, 1075075, 1075076, 1075077, 1075078, 1075079, 1075080}},
};

// The tooltips of the front end's buttons and fields.
const AskedFor kToolTips[] = {
    {"main menu", {100000, 100001, 100002, 100005, 100006, 100008, 100009, 100010, 100011}},
    {"server list", {100015, 100018, 100019, 100058, 100059, 100060}},
    {"character list", {100022, 100023, 100024, 100025, 100026, 100027}},
    {"creation pages",
     {100035, 100036, 100037, 100039, 100040, 100041, 100042, 100043, 100044, 100045}},
};

class FrontEndStrings : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"})
            env.push_back(std::make_unique<testkit::ScopedEnv>(v, nullptr));
        mkdata::WriteDemoDataDirectory(data.Path());
        ResetGumpTexts();
        InitLocalization();
    }
    void TearDown() override {
        ClearProfessions();
        FreeTiledata();
        ResetGumpTexts();
        ShutdownLocalization();
        SettingsTest::TearDown();
    }
    std::vector<std::unique_ptr<testkit::ScopedEnv>> env;
};

TEST_F(FrontEndStrings, TheDemoSetHasEveryStringAndTooltipTheScreensAskFor) {
    for (const AskedFor& asked : kLocalized) {
        for (const uint32_t id : asked.ids) {
            EXPECT_NE(ClilocText(id, true), u"") << asked.screen << ": localized string " << id;
        }
    }
    for (const AskedFor& asked : kToolTips) {
        for (const uint32_t id : asked.ids) {
            const std::optional<CWString> text = GetGumpText(static_cast<int32_t>(id));
            EXPECT_TRUE(text && !text->IsEmpty()) << asked.screen << ": tooltip " << id;
        }
    }
}

// The profession page names each profession of the set's "prof.txt" by its name id and shows
// its description id as the button's tooltip.
TEST_F(FrontEndStrings, TheDemoSetNamesAndDescribesEveryProfessionOfItsProfTxt) {
    LoadProfessions();
    ASSERT_FALSE(GetProfessions().empty());
    for (const Profession& p : GetProfessions()) {
        for (const int32_t id : {p.nameId, p.descId}) {
            EXPECT_GT(id, 0) << p.name;
            EXPECT_NE(ClilocText(static_cast<uint32_t>(id), true), u"")
                << "profession " << p.name << ": localized string " << id;
        }
    }
}

// An item the shard sent no property list for is named by its graphic's localized string, as
// its name label, its single-click text and the target's status show it: each item tile the
// set names has that string, and it reads as the tile's name.
TEST_F(FrontEndStrings, TheDemoSetNamesEveryItemTileAsTheWorldShowsIt) {
    LoadTiledata();
    int named = 0;
    for (uint32_t graphic = 0; graphic < 0x10000; ++graphic) {
        const ItemTileData& tile = GetItemTileData(graphic);
        const std::string name(tile.name, strnlen(tile.name, sizeof tile.name));
        if (name.empty()) {
            continue;
        }
        CStaticItem item;
        item.graphic = static_cast<uint16_t>(graphic);
        const std::u16string shown = GetItemDisplayName(item);
        EXPECT_EQ(std::string(shown.begin(), shown.end()), name) << "item graphic " << graphic;
        ++named;
    }
    EXPECT_GT(named, 40) << "the set's item tiles were read";
}

}  // namespace
