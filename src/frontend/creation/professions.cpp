/*
 * Turns the text of the professions file into records held in one shared vector and looks them up
 * there. ParseProfessions cuts the text into lines and pieces, ReadLine tracks the open block, and
 * ReadKey fills the field a key names with values from a Tokens cursor. Parents are linked after
 * the last line, since a category may name records that come later. The lookups return pointers
 * into the shared vector, so loading another text or clearing the list makes earlier results
 * invalid.
 */
#include "frontend/creation/professions.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "app/data/file_manager.h"
#include "app/settings/config_text.h"

namespace {

// The position of a name is its skill number, so the order must not change: "Alchemy" gives 0 and
// "Magery" 25. The spellings are compared with the words of the file.
constexpr std::array<std::string_view, kSkillCount> kSkillNames = {"Alchemy",
                                                                   "Anatomy",
                                                                   "AnimalLore",
                                                                   "ItemID",
                                                                   "ArmsLore",
                                                                   "Parrying",
                                                                   "Begging",
                                                                   "Blacksmith",
                                                                   "Bowcraft",
                                                                   "Peacemaking",
                                                                   "Camping",
                                                                   "Carpentry",
                                                                   "Cartography",
                                                                   "Cooking",
                                                                   "DetectHidden",
                                                                   "Enticement",
                                                                   "EvaluateIntelligence",
                                                                   "Healing",
                                                                   "Fishing",
                                                                   "ForensicEvaluation",
                                                                   "Herding",
                                                                   "Hiding",
                                                                   "Provocation",
                                                                   "Inscription",
                                                                   "Lockpicking",
                                                                   "Magery",
                                                                   "ResistingSpells",
                                                                   "Tactics",
                                                                   "Snooping",
                                                                   "Musicianship",
                                                                   "Poisoning",
                                                                   "Archery",
                                                                   "SpiritSpeak",
                                                                   "Stealing",
                                                                   "Tailoring",
                                                                   "AnimalTaming",
                                                                   "TasteIdentification",
                                                                   "Tinkering",
                                                                   "Tracking",
                                                                   "Veterinary",
                                                                   "Swordsmanship",
                                                                   "MaceFighting",
                                                                   "Fencing",
                                                                   "Wrestling",
                                                                   "Lumberjacking",
                                                                   "Mining",
                                                                   "Meditation",
                                                                   "Stealth",
                                                                   "Disarm",
                                                                   "Necromancy",
                                                                   "Focus",
                                                                   "Chivalry",
                                                                   "Bushido",
                                                                   "Ninjitsu",
                                                                   "Spellweaving"};

// A line is read in pieces of at most 254 characters, as the file has always been read.
constexpr size_t kLinePiece = 254;

constexpr std::string_view kBlank = " \t\n\r";
constexpr std::string_view kNameSeparators = " \t\n\r\"";
constexpr std::string_view kListSeparators = " ,.\t\n\r\"";

// The button picture and its pressed form (the next id) both lie among the gump art ids.
constexpr int32_t kLastButtonArt = 0xFFFE;

// Splits a line the way strtok does: each call skips leading separators of its own set and
// takes the text up to the next one, which it consumes.
class Tokens {
public:
    explicit Tokens(std::string_view line) : rest_(line) {}
    // Only the unread rest is kept, so each call may use another separator set. On the line Name
    // "Warrior" a call with blanks returns Name and consumes one space; a call with the name
    // separators then skips the quote and returns Warrior. The views point into the caller's text
    // and last only as long as it does.
    std::optional<std::string_view> Next(std::string_view separators) {
        const size_t start = rest_.find_first_not_of(separators);
        if (start == std::string_view::npos) {
            rest_ = {};
            return std::nullopt;
        }
        rest_.remove_prefix(start);
        const size_t end = rest_.find_first_of(separators);
        const std::string_view token = rest_.substr(0, end);
        // The last token has no separator after it. There end + 1 would wrap to 0 and hand back
        // the same text again, so the rest is emptied instead.
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        return token;
    }

private:
    std::string_view rest_;
};

int32_t ToNumber(std::optional<std::string_view> token) {
    if (!token)
        return 0;
    // strtol needs a terminated string, which a view does not promise, hence the copy. Text that
    // does not start with a number gives 0, the same as a missing token.
    const std::string text(*token);
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// Name and the Children entries go through the same cut, so an overlong name still matches its
// entry in LinkParents.
std::string Bounded(std::string_view text) {
    return std::string(text.substr(0, kProfessionNameLength));
}

// The key is already consumed, so the cursor stands at the value. A missing value becomes an empty
// string, 0 or false. Repeated Children and Skill lines add to their lists, while repeating a
// plain key such as Name overwrites the earlier value.
void ReadKey(Profession& p, std::string_view key, Tokens& tokens) {
    if (EqualsNoCase(key, "Name")) {
        p.name = Bounded(tokens.Next(kNameSeparators).value_or(""));
    } else if (EqualsNoCase(key, "TrueName")) {
        // Only a quote ends this text, so a name of several words stays whole, where Name stops at
        // the first blank.
        p.trueName = Bounded(tokens.Next("\"").value_or(""));
    } else if (EqualsNoCase(key, "Desc")) {
        p.number = ToNumber(tokens.Next(kBlank));
    } else if (EqualsNoCase(key, "NameId")) {
        p.nameId = ToNumber(tokens.Next(kBlank));
    } else if (EqualsNoCase(key, "DescId")) {
        p.descId = ToNumber(tokens.Next(kBlank));
    } else if (EqualsNoCase(key, "TopLevel")) {
        p.topLevel = EqualsNoCase(tokens.Next(kBlank).value_or(""), "true");
    } else if (EqualsNoCase(key, "Gump")) {
        p.art = std::clamp(ToNumber(tokens.Next(kBlank)), 0, kLastButtonArt);
    } else if (EqualsNoCase(key, "Type")) {
        p.isCategory = EqualsNoCase(tokens.Next(kBlank).value_or(""), "Category");
    } else if (EqualsNoCase(key, "Children")) {
        while (std::optional<std::string_view> child = tokens.Next(kListSeparators))
            p.children.push_back(Bounded(*child));
    } else if (EqualsNoCase(key, "Skill")) {
        // "Skill Magery 50" gives number 25 and value 50. The list grows with each known skill;
        // nothing here holds it to three.
        const int32_t skill = SkillNameToIndex(tokens.Next(kListSeparators).value_or(""));
        const int32_t value = ToNumber(tokens.Next(kListSeparators));
        // An unknown skill would go out as skill number 255: it is left out instead.
        if (skill >= 0)
            p.skills.push_back({static_cast<uint16_t>(skill), static_cast<uint16_t>(value)});
    } else if (EqualsNoCase(key, "Stat")) {
        const std::string_view stat = tokens.Next(kListSeparators).value_or("");
        const auto value = static_cast<uint16_t>(ToNumber(tokens.Next(kListSeparators)));
        if (EqualsNoCase(stat, "Str"))
            p.stats[0] = value;
        else if (EqualsNoCase(stat, "Dex"))
            p.stats[1] = value;
        else if (EqualsNoCase(stat, "Int"))
            p.stats[2] = value;
    }
}

// The caller keeps the open record between calls. Begin is tested first, so a line holding both
// words opens a block. A second Begin discards the unfinished record, an End without a Begin adds
// nothing, and other lines outside a block are ignored. Both words must match in exact case,
// unlike the keys.
void ReadLine(std::string_view line, std::optional<Profession>& open,
              std::vector<Profession>& out) {
    if (line.find("Begin") != std::string_view::npos) {
        open.emplace();
        return;
    }
    if (line.find("End") != std::string_view::npos) {
        if (open)
            out.push_back(std::move(*open));
        // Moving the record out leaves the optional engaged; without the reset, lines after the
        // End would still be read into a record.
        open.reset();
        return;
    }
    if (!open)
        return;
    Tokens tokens(line);
    if (std::optional<std::string_view> key = tokens.Next(kBlank))
        ReadKey(*open, *key, tokens);
}

// The parent is an index, which stays right when the vector is moved to its final place. Only the
// first record with the child's name is linked. If two categories name the same child, the later
// one wins, and a child name without a record is skipped.
void LinkParents(std::vector<Profession>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        for (const std::string& child : list[i].children) {
            auto it = std::find_if(list.begin(), list.end(), [&](const Profession& p) {
                return EqualsNoCase(p.name, child);
            });
            if (it != list.end())
                it->parent = static_cast<int32_t>(i);
        }
    }
}

std::vector<Profession> g_professions;

}  // namespace

int32_t SkillNameToIndex(std::string_view name) {
    for (size_t i = 0; i < kSkillNames.size(); ++i) {
        if (EqualsNoCase(kSkillNames[i], name))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// A record joins the result only at its End line, so a block still open when the text ends is
// dropped.
std::vector<Profession> ParseProfessions(std::string_view text) {
    std::vector<Profession> out;
    std::optional<Profession> open;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // The newline stays with its line and counts toward the piece limit. A line of 300
        // characters becomes pieces of 254 and 46, and ReadLine takes each as a line of its own,
        // starting with a new key.
        std::string_view line =
            text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        while (!line.empty()) {
            const std::string_view piece = line.substr(0, kLinePiece);
            line.remove_prefix(piece.size());
            ReadLine(piece, open, out);
        }
    }
    LinkParents(out);
    return out;
}

void LoadProfessions() {
    // A list with records is kept as it is. An empty one, be it cleared, without a file or without
    // records, makes the next call read the file again.
    if (!g_professions.empty())
        return;
    const std::optional<std::vector<uint8_t>> bytes = FileManager::ReadWholeFile("prof.txt");
    if (!bytes)
        return;
    LoadProfessionsFrom(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void LoadProfessionsFrom(std::string_view text) {
    g_professions = ParseProfessions(text);
}

const std::vector<Profession>& GetProfessions() {
    return g_professions;
}

void ClearProfessions() {
    g_professions.clear();
}

const Profession* FindProfession(std::string_view name) {
    for (const Profession& p : g_professions) {
        if (EqualsNoCase(p.name, name))
            return &p;
    }
    return nullptr;
}

// Records without a Desc line keep number 0, so a search for 0 can find one of them. The first
// match in file order is returned.
const Profession* FindProfessionByNumber(int32_t number) {
    for (const Profession& p : g_professions) {
        if (p.number == number)
            return &p;
    }
    return nullptr;
}
