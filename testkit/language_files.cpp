#include "testkit/language_files.h"

#include <fstream>
#include <string>

#include "testkit/cliloc_writer.h"
#include "testkit/iff_writer.h"

namespace testkit {

std::vector<uint8_t> WriteLangCodeIff(const std::vector<LanguageEntry>& entries) {
    IffWriter w;
    w.BeginForm("DATA").BeginForm("LANG").BeginForm("WIN3");
    for (const LanguageEntry& e : entries)
        w.BeginChunk("CODE")
            .Text(e.code)
            .U32LE(e.translationCode)
            .Text(e.name)
            .Text(e.country)
            .End();
    return w.Take();
}

std::vector<uint8_t> WriteStringTableIff(const StringTableSpec& spec) {
    IffWriter w;
    uint32_t count = spec.claimedCount.value_or(static_cast<uint32_t>(spec.strings.size()));
    w.BeginForm("DATA").BeginForm("LANG");
    w.BeginChunk("INFO")
        .Text(spec.code)
        .U32LE(spec.characterSize)
        .U32LE(0)
        .Text(spec.tableName)
        .U32LE(0)
        .U32LE(count)
        .End();
    w.BeginChunk("TEXT");
    for (const std::u16string& s : spec.strings) {
        if (spec.characterSize == 2) {
            w.WideText(s);
        } else {
            for (char16_t u : s)
                w.U8(static_cast<uint8_t>(u));
            w.U8(0);
        }
    }
    w.End();
    if (!spec.colors.empty()) {
        w.BeginChunk("COLR");
        for (uint32_t c : spec.colors)
            w.U32LE(c >> 16 & 0xFF).U32LE(c >> 8 & 0xFF).U32LE(c & 0xFF);
        w.End();
    }
    if (!spec.fonts.empty()) {
        w.BeginChunk("FONT");
        for (uint32_t f : spec.fonts)
            w.U32LE(f);
        w.End();
    }
    if (!spec.positions.empty()) {
        w.BeginChunk("POSN");
        for (auto [x, y] : spec.positions)
            w.U32LE(static_cast<uint32_t>(x)).U32LE(static_cast<uint32_t>(y));
        w.End();
    }
    if (!spec.times.empty()) {
        w.BeginChunk("TIME");
        for (auto [start, end] : spec.times)
            w.U32LE(static_cast<uint32_t>(start)).U32LE(static_cast<uint32_t>(end));
        w.End();
    }
    if (!spec.keys.empty()) {
        w.BeginChunk("TKEY");
        for (const auto& [index, keys] : spec.keys) {
            w.U32LE(index).U32LE(static_cast<uint32_t>(keys.size()));
            for (uint32_t k : keys)
                w.U32LE(k);
        }
        w.End();
    }
    return w.Take();
}

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

void WriteDemoLocalization(const std::filesystem::path& dir) {
    static const char* const kSkills[] = {"Alchemy",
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
    ClilocWriter cliloc;
    cliloc.Add(500000, "Welcome to Quillmoor.");
    cliloc.Add(1000001, "You see ~1_NAME~.");
    for (uint32_t i = 0; i < std::size(kSkills); ++i)
        cliloc.Add(1044060 + i, kSkills[i]);
    WriteFile(dir / "cliloc.enu", cliloc.Take());

    WriteFile(dir / "language" / "langcode.iff",
              WriteLangCodeIff({{"enu", 101, "English", "United States"},
                                {"deu", 102, "German", "Germany"},
                                {"fra", 103, "French", "France"}}));
    for (const char* name : {"intro", "gt_0000", "gt_1010", "gt_2000", "gt_2310", "gt_2400",
                             "gt_5000", "gt_5400", "chat", "optnqmkr"}) {
        StringTableSpec spec;
        spec.tableName = name;
        std::u16string title;
        for (const char* c = name; *c; ++c)
            title += static_cast<char16_t>(*c);
        spec.strings = {u"Quillmoor", title};
        WriteFile(dir / "language" / (std::string(name) + ".enu"), WriteStringTableIff(spec));
    }
}

}  // namespace testkit
