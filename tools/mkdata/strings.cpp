#include "tools/mkdata/strings.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testkit/cliloc_writer.h"
#include "testkit/language_files.h"

namespace mkdata {
namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

const char* const kSkills[] = {"Alchemy",
                               "Anatomy",
                               "Animal Lore",
                               "Item Identification",
                               "Arms Lore",
                               "Parrying",
                               "Begging",
                               "Blacksmithy",
                               "Bowcraft",
                               "Peacemaking",
                               "Camping",
                               "Carpentry",
                               "Cartography",
                               "Cooking",
                               "Detecting Hidden",
                               "Discordance",
                               "Evaluating Intelligence",
                               "Healing",
                               "Fishing",
                               "Forensic Evaluation",
                               "Herding",
                               "Hiding",
                               "Provocation",
                               "Inscription",
                               "Lockpicking",
                               "Magery",
                               "Resisting Spells",
                               "Tactics",
                               "Snooping",
                               "Musicianship",
                               "Poisoning",
                               "Archery",
                               "Spirit Speak",
                               "Stealing",
                               "Tailoring",
                               "Animal Taming",
                               "Taste Identification",
                               "Tinkering",
                               "Tracking",
                               "Veterinary",
                               "Swordsmanship",
                               "Mace Fighting",
                               "Fencing",
                               "Wrestling",
                               "Lumberjacking",
                               "Mining",
                               "Meditation",
                               "Stealth",
                               "Remove Trap",
                               "Necromancy",
                               "Focus",
                               "Chivalry",
                               "Bushido",
                               "Ninjitsu",
                               "Spellweaving"};

// The texts the client looks up by id on its way from start-up into the world.
struct Text {
    uint32_t id;
    const char* text;
};
constexpr Text kTexts[] = {
    {500000, "Welcome to Quillmoor."},
    {1000001, "You see ~1_NAME~."},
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

}  // namespace

void WriteDemoLocalization(const std::filesystem::path& dir) {
    testkit::ClilocWriter cliloc;
    for (const Text& t : kTexts)
        cliloc.Add(t.id, t.text);
    for (uint32_t i = 0; i < std::size(kSkills); ++i)
        cliloc.Add(1044060 + i, kSkills[i]);
    WriteFile(dir / "cliloc.enu", cliloc.Take());

    WriteFile(dir / "language" / "langcode.iff",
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
        WriteFile(dir / "language" / (std::string(name) + ".enu"),
                  testkit::WriteStringTableIff(spec));
    }
}

}  // namespace mkdata
