/*
 * Builds the demo set's text files under one directory: the cliloc of numbered texts, the language
 * list, the string tables and the help index. Tables of literals hold the wording, and a single
 * function hands them to the testkit writers and stores the bytes these return. One cliloc writer
 * is shared: this code's own texts go in first, then other mkdata modules append theirs, and only
 * then is the file written. The help index holds numbers that refer back to texts in the cliloc,
 * so the two must agree. The chat and tooltip tables are sparse, and each becomes a dense list in
 * which a text's position is its number.
 */
#include "tools/mkdata/strings.h"

#include <string>
#include <utility>
#include <vector>

#include "testkit/cliloc_writer.h"
#include "testkit/help_index_writer.h"
#include "testkit/language_files.h"
#include "testkit/skill_files_writer.h"
#include "tools/mkdata/containers.h"
#include "tools/mkdata/files.h"
#include "tools/mkdata/front_end.h"
#include "tools/mkdata/house_design_texts.h"
#include "tools/mkdata/mahjong_gumps.h"
#include "tools/mkdata/menubar.h"
#include "tools/mkdata/tile_data.h"

namespace mkdata {
namespace {

// The texts the client looks up by id on its way from start-up into the world.
struct Text {
    // The full cliloc number, used as it stands with no base added, unlike the index of a tooltip.
    uint32_t id;
    const char* text;
};
// Entries reach the writer in table order, which is not ascending: 1061001 comes before 1044577. A
// marker such as ~1_NAME~ is passed on as plain text; nothing here fills it in.
constexpr Text kTexts[] = {
    {500000, "Welcome to Quillmoor."},
    {1000001, "You see ~1_NAME~."},
    {1020001, "backpack"},
    {1037009, "Made by"},
    {1038000, "Unidentified"},
    {1061000, "Durability"},
    {1061001, "Weight"},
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
    // Position in the written table, so tooltip id 100008 is index 8, "Log in".
    uint32_t index;
    const char16_t* text;
};
// Numbers may be skipped, but the last entry must carry the highest index, because the output list
// is sized from it alone. Add new tooltips in ascending order.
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

// The conference chat's wording by entry of the "chat" table.
const std::pair<int, const char16_t*> kChatStrings[] = {
    {0, u"Start a new conference"},
    {1, u"(no conference)"},
    {2, u"Commands"},
    {3, u"Private message"},
    {4, u"Ignore"},
    {5, u"List conferences"},
    {6, u"Hide my name"},
    {7, u"Show my name"},
    {9, u"Stop ignoring"},
    {10, u"Who is..."},
    {11, u"Remove a member"},
    {12, u"Make moderator"},
    {14, u"Members"},
    {16, u"Choose the name others see you by in chat."},
    {17, u"Name:"},
    {18, u"Name the new conference; a password keeps it private."},
    {19, u"Name:"},
    {20, u"Password:"},
    {21, u"%1 has joined %2."},
    {22, u"%1 has left the conference."},
    {23, u"%1 was removed from the conference."},
    {24, u"There is no conference named %1."},
    {25, u"The conference %1 needs a password."},
    {26, u"That password is not right."},
    {27, u"You are now ignoring %1."},
    {28, u"You no longer ignore %1."},
    {29, u"%1 is not in this conference."},
    {30, u"%1 is now a moderator."},
    {31, u"%1 is no longer a moderator."},
    {32, u"You may not speak here."},
    {33, u"The conference %1 already exists."},
    {34, u"You cannot do that outside a conference."},
    {35, u"%1 does not take private messages."},
    {36, u"The name %1 is taken."},
    {37, u"Conferences: %1"},
    {38, u"%1 is known as %2."},
    {39, u"The topic is now: %1"},
    {40, u"%1 may speak again."},
    {41, u"%1 may no longer speak."},
    {42, u"Names are shown."},
    {43, u"Names are hidden."},
    {44, u"Private messages are allowed."},
    {45, u"Private messages are refused."},
    {46, u"%1 is banned from %2."},
    {47, u"%1 may join %2 again."},
    {48, u"You left %1."},
    {49, u"The conference is full."},
    {50, u"You are not a moderator here."},
    {51, u"%1 is away: %2"},
    {52, u"%1 is back."},
    {53, u"Nobody answers to %1."},
    {54, u"The chat service is busy; try again soon."},
    {55, u"Your message was too long."},
    {56, u"Chat is closing."},
    {57, u"%1: %2"},
    {58, u"* %1 %2"},
    {59, u"%1 whispers: %2"},
    {60, u"Conference topic: %1"},
    {61, u"%1 is away."},
    {65, u"/join "},
    {66, u"/create "},
    {67, u"/leave "},
    {68, u"/msg "},
    {69, u"/emote "},
    {70, u"/topic "},
    {71, u"/ignore "},
    {72, u"/unignore "},
    {73, u"/whois "},
    {74, u"/away "},
    {75, u"/kick "},
    {76, u"/op "},
    {77, u"/deop "},
    {78, u"/voice "},
    {79, u"/unvoice "},
    {80, u"/showname$"},
    {81, u"/password "},
    {82, u"/private "},
    {83, u"/hidename$"},
    {84, u"/list$"},
    {85, u"/members$"},
    {86, u"/allowpm$"},
    {87, u"/denypm$"},
    {88, u"/ban "},
    {89, u"/unban "},
    {90, u"/quit$"},
    {92, u"/me "},
    {93, u"/action "},
    {94, u"Welcome to conference chat. Pick a conference from the menu on the left."},
    {95, u"You joined the conference %1."},
    {96, u"Whom do you want to send a message?"},
    {97, u"Whom do you want to ignore?"},
    {98, u"Whom do you want to stop ignoring?"},
    {99, u"Whom do you want to look up?"},
    {100, u"Whom do you want to remove?"},
    {101, u"Whom do you want to make a moderator?"},
};

// The help book: window texts, then title, keywords and body of each topic.
const Text kHelpTexts[] = {
    {3010000, "Help"},
    {3010002, "Back"},
    {3010003, "Index"},
    {3010004, "Recent"},
    {3010005, "Search"},
    {3010007, "Related topics"},
    {3010011, "No topic matches your search."},
    {3010101, "Getting around"},
    {3010201, "walk run move path"},
    {3010301,
     "Hold the right mouse button to walk towards the pointer; point further away to run."},
    {3010102, "Talking"},
    {3010202, "speech say chat"},
    {3010302, "Type a line and press Enter: everyone near you reads it over your head."},
    {3010103, "Conference chat"},
    {3010203, "chat conference channel"},
    {3010303, "The chat window joins you to conferences that players across the shard share."},
    {3010104, "Your backpack"},
    {3010204, "bag items inventory"},
    {3010304, "Double-click yourself and then the backpack on your paperdoll to open it."},
    {3010105, "A quiet tip"},
    {3010205, "secret tip"},
    {3010305, "Topics like this one are found by the search, not listed in the index."},
};

}  // namespace

// The cliloc and the help index go directly into dir, the string tables and the language list into
// its "language" subfolder.
void WriteDemoLocalization(const std::filesystem::path& dir) {
    testkit::ClilocWriter cliloc;
    for (const Text& t : kTexts)
        cliloc.Add(t.id, t.text);
    // A skill's id is 1044060 plus its place in the standard list, so the first gets 1044060 and
    // the second 1044061. Reordering that list would move names to other ids. The nearest id above
    // in kTexts is 1044577, which leaves room for 517 names.
    for (uint32_t i = 0; i < testkit::kStandardSkillNames.size(); ++i)
        cliloc.Add(1044060 + i, testkit::kStandardSkillNames[i]);
    // These must be in the cliloc because the help index below names its topics' texts by id only.
    for (const Text& t : kHelpTexts)
        cliloc.Add(t.id, t.text);
    // From here other modules add to the same writer. All of them have to run before Take(), since
    // a text added later would not be in the bytes written to cliloc.enu.
    AddFrontEndTexts(cliloc);
    AddPropertyTexts(cliloc);
    AddMenuBarTexts(cliloc);
    AddMahjongTexts(cliloc);
    AddHouseDesignTexts(cliloc);
    AddItemNameTexts(cliloc);
    WriteBytes(dir / "cliloc.enu", cliloc.Take());

    // Three languages are listed, yet the tables written below all carry the .enu suffix.
    WriteBytes(dir / "language" / "langcode.iff",
               testkit::WriteLangCodeIff({{"enu", 101, "English", "United States"},
                                          {"deu", 102, "German", "Germany"},
                                          {"fra", 103, "French", "France"}}));
    // Each name serves as table name, file name and second string, so "intro" gives intro.enu
    // holding "Quillmoor" and "intro".
    for (const char* name : {"intro", "gt_0000", "gt_1010", "gt_2000", "gt_2310", "gt_2400",
                             "gt_5000", "gt_5400", "optnqmkr"}) {
        testkit::StringTableSpec spec;
        spec.tableName = name;
        std::u16string title;
        // Widens the name one char at a time to UTF-16. This is enough because the names are plain
        // ASCII; a multi-byte character would be split into wrong units.
        for (const char* c = name; *c; ++c)
            title += static_cast<char16_t>(*c);
        spec.strings = {u"Quillmoor", title};
        WriteBytes(dir / "language" / (std::string(name) + ".enu"),
                   testkit::WriteStringTableIff(spec));
    }
    testkit::StringTableSpec chat;
    chat.tableName = "chat";
    // Set explicitly for chat only; the other tables keep the spec's default.
    chat.characterSize = 2;
    // Sized from the last entry's number: 101 gives 102 slots, 0 to 101. A higher number placed
    // earlier in kChatStrings would make the loop below write past the end.
    chat.strings.resize(static_cast<size_t>(kChatStrings[std::size(kChatStrings) - 1].first) + 1);
    // Slots without an entry, such as 8, 13 and 62 to 64, stay empty, so the later texts keep
    // their numbers. If a number appeared twice, the later text would win.
    for (const auto& [entry, text] : kChatStrings)
        chat.strings[static_cast<size_t>(entry)] = text;
    WriteBytes(dir / "language" / "chat.enu", testkit::WriteStringTableIff(chat));

    // Each row gives a topic's number, the cliloc ids of its title, keywords and body, and the
    // numbers of related topics. For topic 2 the ids are 3010102, 3010202 and 3010302, and it
    // points to topic 3. Topic 5 alone sets the last flag; its own body text says it is found by
    // search and not listed in the index, and no other topic points to it.
    const std::string help = testkit::WriteHelpIndex({
        {1, 3010101, 3010201, 3010301, {2, 4}},
        {2, 3010102, 3010202, 3010302, {3}},
        {3, 3010103, 3010203, 3010303, {}},
        {4, 3010104, 3010204, 3010304, {}},
        {5, 3010105, 3010205, 3010305, {1}, true},
    });
    // The index comes back as a string, so it is copied byte for byte, by length, into the vector;
    // a zero byte inside would not cut it short.
    WriteBytes(dir / "helpindx.dat", std::vector<uint8_t>(help.begin(), help.end()));

    testkit::StringTableSpec tooltips;
    tooltips.tableName = "tooltips";
    // The last index is 60, which makes 61 slots. Unused ones such as 3, 4 and 7 are left empty,
    // so index 60 still lands on "Sort by shard name".
    tooltips.strings.resize(kTooltips[std::size(kTooltips) - 1].index + 1);
    for (const Tooltip& t : kTooltips)
        tooltips.strings[t.index] = t.text;
    WriteBytes(dir / "language" / "tooltips.enu", testkit::WriteStringTableIff(tooltips));
}

}  // namespace mkdata
