/*
 * Two kinds of skill data are built here. The index and data pair comes from a list of records,
 * where a record's place in the list is its skill number; the standard set fills such a list from
 * the name table and hands it to the same writer. The group file has one shared routine for both
 * of its forms, so their layouts differ only where the wide flag is tested.
 */
#include "testkit/skill_files_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

// The position of a name is its skill number, which the button list in WriteStandardSkillFiles and
// the written index both rely on. Moving a name would put flags on the wrong skills.
const std::array<const char*, 55> kStandardSkillNames = {"Alchemy",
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

IndexedFiles WriteSkillFiles(const std::vector<SkillRecord>& records) {
    IndexedFileWriter writer;
    for (uint32_t j = 0; j < records.size(); ++j) {
        const SkillRecord& r = records[j];
        // A missing skill still uses up its number, so the ones after it keep theirs. No record
        // bytes are added for it.
        if (r.missing) {
            writer.SetEntry(j, -1, 0);
            continue;
        }
        ByteWriter record;
        record.U8(r.flag);
        // The extra byte holds the terminating zero: "Magery" makes a record of 1 + 7 = 8 bytes.
        // An empty name still makes two bytes, which differs from a record of the flag alone.
        if (!r.flagOnly) {
            record.FixedText(r.name, r.name.size() + 1);
        }
        writer.Add(j, record.Data());
    }
    return writer.Build();
}

IndexedFiles WriteStandardSkillFiles() {
    // The skills a player uses by a button (the others work by themselves).
    static constexpr uint8_t kUsable[] = {1,  2,  3,  4,  6,  9,  12, 14, 15, 16, 19, 21,
                                          22, 23, 28, 30, 32, 33, 35, 36, 38, 46, 47, 48};
    std::vector<SkillRecord> records;
    // Each record starts with flag 0, and missing and flagOnly keep their defaults, so all 55 get
    // a full record.
    for (const char* name : kStandardSkillNames) {
        records.push_back({0, name});
    }
    // The numbers index the records just made and must stay below their count of 55. For example,
    // 1 marks Anatomy and 21 marks Hiding.
    for (uint8_t j : kUsable) {
        records[j].flag = 1;
    }
    return WriteSkillFiles(records);
}

namespace {

// The order is the count, the names, then one 32-bit group per skill. With count 3, two names and
// 55 skills the 8-bit form takes 4 + 34 + 220 = 258 bytes, and the wide form 4 + 4 + 68 + 220 =
// 296.
std::vector<uint8_t> WriteGroupFile(const SkillGroupFile& file, bool wide) {
    ByteWriter w;
    // Only the wide form has this leading word; the 8-bit form begins with the count itself.
    if (wide) {
        w.U32LE(0xFFFFFFFFu);
    }
    // The count is not checked against the names given, so a file may promise more or fewer groups
    // than it holds.
    w.U32LE(static_cast<uint32_t>(file.count));
    for (const std::u16string& name : file.names) {
        for (size_t c = 0; c < 17; ++c) {
            // Shorter names are filled up with zeros, but a name of 17 or more units takes the
            // whole field and leaves no terminating zero.
            const char16_t unit = c < name.size() ? name[c] : u'\0';
            if (wide) {
                w.U16LE(unit);
            } else {
                // Only the low byte of a unit is kept, so U+0141 is written as 0x41.
                w.U8(static_cast<uint8_t>(unit));
            }
        }
    }
    for (int32_t group : file.groupOfSkill) {
        // A negative group keeps its bit pattern: -1 is written as four 0xFF bytes.
        w.U32LE(static_cast<uint32_t>(group));
    }
    return w.Take();
}

}  // namespace

std::vector<uint8_t> WriteSkillGroupFile8(const SkillGroupFile& file) {
    return WriteGroupFile(file, false);
}

std::vector<uint8_t> WriteSkillGroupFileWide(const SkillGroupFile& file) {
    return WriteGroupFile(file, true);
}

}  // namespace testkit
