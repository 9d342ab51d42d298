/*
 * Turns profession blocks into the tab-separated text of a profession file and supplies a small
 * ready-made tree of them. ProfText writes blocks in the order given and checks no links between
 * them, so a test can name children that have no block.
 */
#include "testkit/prof_writer.h"

namespace testkit {

std::string ProfText(const std::vector<ProfBlock>& blocks) {
    std::string out;
    // Each key line goes through here: tab, key, tab, value, newline. Values are not quoted or
    // escaped, so TrueName adds its own quotes.
    auto key = [&](const std::string& k, const std::string& v) {
        out += "\t" + k + "\t" + v + "\n";
    };
    for (const ProfBlock& b : blocks) {
        out += "Begin\n";
        key("Name", b.name);
        // An empty text or zero number leaves its line out; Name, Desc and Type are written even
        // then.
        if (!b.trueName.empty())
            key("TrueName", "\"" + b.trueName + "\"");
        key("Desc", std::to_string(b.desc));
        key("Type", b.category ? "Category" : "Profession");
        if (b.topLevel)
            key("TopLevel", "true");
        if (b.gump != 0)
            key("Gump", std::to_string(b.gump));
        if (b.nameId != 0)
            key("NameId", std::to_string(b.nameId));
        if (b.descId != 0)
            key("DescId", std::to_string(b.descId));
        if (!b.children.empty()) {
            std::string list;
            // The comma goes before each name but the first, as in knight,ranger.
            for (const std::string& child : b.children)
                list += (list.empty() ? "" : ",") + child;
            key("Children", list);
        }
        // The key repeats, one line per pair, with a value such as "Swordsmanship 30".
        for (const auto& [skill, value] : b.skills)
            key("Skill", skill + " " + std::to_string(value));
        for (const auto& [stat, value] : b.stats)
            key("Stat", stat + " " + std::to_string(value));
        // Raw lines get no leading tab; the caller supplies their full text.
        for (const std::string& line : b.rawLines)
            out += line + "\n";
        out += "End\n\n";
    }
    return out;
}

// Each of the three professions has skills summing to 100 and stats to 80. Scholars, sage and bard
// leave trueName and descId unset, so their blocks lack those lines.
std::vector<ProfBlock> SmallProfessionTree() {
    ProfBlock warriors;
    warriors.name = "warriors";
    warriors.trueName = "Warriors";
    warriors.desc = 10;
    warriors.category = true;
    warriors.topLevel = true;
    warriors.gump = 5571;
    warriors.nameId = 1061100;
    warriors.descId = 1061101;
    warriors.children = {"knight", "ranger"};

    ProfBlock scholars;
    scholars.name = "scholars";
    scholars.desc = 11;
    scholars.category = true;
    scholars.topLevel = true;
    scholars.gump = 5581;
    scholars.nameId = 1061102;
    scholars.children = {"sage"};

    ProfBlock knight;
    knight.name = "knight";
    knight.trueName = "Knight";
    knight.desc = 1;
    knight.gump = 5591;
    knight.nameId = 1061110;
    knight.descId = 1061111;
    knight.skills = {{"Swordsmanship", 30}, {"Tactics", 30}, {"Healing", 40}};
    knight.stats = {{"Str", 45}, {"Dex", 30}, {"Int", 5}};

    ProfBlock sage;
    sage.name = "sage";
    sage.desc = 2;
    sage.gump = 5601;
    sage.nameId = 1061112;
    sage.skills = {{"Magery", 50}, {"EvaluateIntelligence", 30}, {"Meditation", 20}};
    sage.stats = {{"Str", 10}, {"Dex", 10}, {"Int", 60}};

    ProfBlock bard;
    bard.name = "bard";
    bard.desc = 3;
    bard.topLevel = true;
    bard.gump = 5611;
    bard.nameId = 1061113;
    bard.skills = {{"Musicianship", 50}, {"Provocation", 30}, {"Peacemaking", 20}};
    bard.stats = {{"Str", 25}, {"Dex", 25}, {"Int", 30}};
    return {warriors, scholars, knight, sage, bard};
}

}  // namespace testkit
