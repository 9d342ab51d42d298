#include "tools/mkdata/strings.h"

#include <string>
#include <vector>

#include "testkit/cliloc_writer.h"
#include "testkit/language_files.h"
#include "testkit/skill_files_writer.h"
#include "tools/mkdata/files.h"

namespace mkdata {
namespace {

// The texts the client looks up by id on its way from start-up into the world.
struct Text {
    uint32_t id;
    const char* text;
};
constexpr Text kTexts[] = {
    {500000, "Welcome to Quillmoor."},
    {1000001, "You see ~1_NAME~."},
    {1044577, "Time Zone"},
    {1044578, "Ping"},
    {1044579, "Shard"},
    {1044580, "Select which shard to play on:"},
    {1051000, "Humility"},
    {1051001, "Sacrifice"},
    {1051002, "Compassion"},
    {1051003, "Spirituality"},
    {1051004, "Valor"},
    {1051005, "Honor"},
    {1051006, "Justice"},
    {1051007, "Honesty"},
};

// The tooltips of the front end's buttons and fields, by tooltip id - 100000.
struct Tooltip {
    uint32_t index;
    const char16_t* text;
};
constexpr Tooltip kTooltips[] = {
    {0, u"Manage your account"},
    {1, u"Register a new account"},
    {2, u"Visit the support pages"},
    {5, u"Watch the introduction"},
    {6, u"See who made the game"},
    {8, u"Log in"},
    {9, u"Your account name"},
    {10, u"Your password"},
    {11, u"Quit Quillmoor Online"},
    {15, u"Play on the default shard"},
    {18, u"Back to the main menu"},
    {19, u"Play on the chosen shard"},
    {22, u"A character of yours"},
    {23, u"A character of yours"},
    {24, u"Delete the chosen character"},
    {25, u"Create a new character"},
    {26, u"Back to the shard list"},
    {27, u"Play the chosen character"},
    {35, u"Hair color"},
    {36, u"Hair style"},
    {37, u"Facial hair"},
    {39, u"Skin tone"},
    {40, u"Shirt color"},
    {41, u"Pants color"},
    {42, u"Skirt color"},
    {43, u"Your character's name"},
    {44, u"Back"},
    {45, u"Accept"},
    {58, u"Sort by ping"},
    {59, u"Sort by time zone"},
    {60, u"Sort by shard name"},
};

}  // namespace

void WriteDemoLocalization(const std::filesystem::path& dir) {
    testkit::ClilocWriter cliloc;
    for (const Text& t : kTexts)
        cliloc.Add(t.id, t.text);
    for (uint32_t i = 0; i < testkit::kStandardSkillNames.size(); ++i)
        cliloc.Add(1044060 + i, testkit::kStandardSkillNames[i]);
    WriteBytes(dir / "cliloc.enu", cliloc.Take());

    WriteBytes(dir / "language" / "langcode.iff",
               testkit::WriteLangCodeIff({{"enu", 101, "English", "United States"},
                                          {"deu", 102, "German", "Germany"},
                                          {"fra", 103, "French", "France"}}));
    for (const char* name : {"intro", "gt_0000", "gt_1010", "gt_2000", "gt_2310", "gt_2400",
                             "gt_5000", "gt_5400", "chat", "optnqmkr"}) {
        testkit::StringTableSpec spec;
        spec.tableName = name;
        std::u16string title;
        for (const char* c = name; *c; ++c)
            title += static_cast<char16_t>(*c);
        spec.strings = {u"Quillmoor", title};
        WriteBytes(dir / "language" / (std::string(name) + ".enu"),
                   testkit::WriteStringTableIff(spec));
    }
    testkit::StringTableSpec tooltips;
    tooltips.tableName = "tooltips";
    tooltips.strings.resize(kTooltips[std::size(kTooltips) - 1].index + 1);
    for (const Tooltip& t : kTooltips)
        tooltips.strings[t.index] = t.text;
    WriteBytes(dir / "language" / "tooltips.enu", testkit::WriteStringTableIff(tooltips));
}

}  // namespace mkdata
