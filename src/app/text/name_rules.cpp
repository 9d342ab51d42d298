/*
 * Decides whether a character name is refused. IsInvalidCharacterName checks the characters first,
 * then the leading titles, then the word lists, and returns true at the first breach, so true
 * means refused. All word comparisons ignore case.
 */
#include "app/text/name_rules.h"

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <span>

#include "world/objects/name_search.h"

namespace {

// Refused only at the very beginning of a name.
constexpr const char* kLeadingTitles[] = {"Lord", "Lady", "GM", "Counselor", "Seer"};

// Refused as words of their own anywhere, list by list in this order.
constexpr const char* kTitlesAndNames[] = {
    "Adept",
    "Alchemist",
    "Apprentice",
    "Archer",
    "Assassin",
    "Bard",
    "Beggar",
    "Bowyer",
    "Carpenter",
    "Chef",
    "Expert",
    "Fisherman",
    "Grandmaster",
    "Healer",
    "Journeyman",
    "Mage",
    "Master",
    "Medium",
    "Merchant",
    "Neophyte",
    "Novice",
    "Ranger",
    "Rogue",
    "Scholar",
    "Smith",
    "Tailor",
    "Tinker",
    "Warrior",
    // Persons of the world's story.
    "Maelis",
    "Corvane",
    "Ysolde",
    "Thornwick",
};
constexpr const char* kStaffWords[] = {"Calderine", "KLV",    "invulnerable",
                                       "squelched", "frozen", "gamemaster"};
constexpr const char* kOffensiveWords[] = {
    "fuck", "fucker",   "fucking",  "shit",   "shitty",   "bitch", "bastard", "asshole",
    "arse", "arsehole", "cunt",     "dick",   "dickhead", "cock",  "prick",   "pussy",
    "twat", "wanker",   "bollocks", "bugger", "slut",     "whore", "piss",
};
constexpr const char* kFurtherOffensiveWords[] = {
    "motherfucker", "bullshit", "jackass", "dumbass", "douche", "douchebag", "tits",     "titties",
    "boobs",        "penis",    "vagina",  "anus",    "rectum", "scrotum",   "testicle", "dildo",
    "horny",        "porn",     "rape",    "rapist",  "nazi",   "hitler",
};

// Spelled out as ranges so that the locale plays no part: digits and accented letters do not
// count.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A name shorter than the word fails at its closing 0, which differs from the word's letter, so
// nothing is read past its end.
bool StartsWithNoCase(const char* name, const char* word) {
    for (; *word != 0; ++name, ++word) {
        if (std::tolower(static_cast<unsigned char>(*name)) !=
            std::tolower(static_cast<unsigned char>(*word))) {
            return false;
        }
    }
    return true;
}

// Whether the first occurrence of the word stands as a word of its own.
bool HoldsAsWord(const char* name, const char* word) {
    const int32_t at = FindSubstringNoCase(word, name);
    if (at < 0 || (at > 0 && !IsNameSeparator(name[at - 1]))) {
        return false;
    }
    // The match lies inside the name, so this reads at most the closing 0. "Dark-Mage" holds
    // "Mage" as a word, with '-' before it and the end after it; "Imagery" does not, as a letter
    // stands before the match.
    const char after = name[at + std::strlen(word)];
    return after == 0 || IsNameSeparator(after);
}

}  // namespace

bool IsNameSeparator(char c) {
    return c == ' ' || c == '\'' || c == '-' || c == '.';
}

bool IsInvalidNameChar(char c) {
    return !IsAsciiLetter(c) && !IsNameSeparator(c);
}

bool IsInvalidCharacterName(const char* name) {
    // Covers the empty name too, since its first character is 0, and refuses a name that begins
    // with a separator.
    if (!name || !IsAsciiLetter(name[0])) {
        return true;
    }
    const size_t n = std::strlen(name);
    for (size_t i = 0; i < n; ++i) {
        if (IsInvalidNameChar(name[i])) {
            return true;
        }
    }
    for (size_t i = 0; i + 2 < n; ++i) {
        // Single separators pass, two in a row do not: "Anne-Marie" is accepted here and
        // "Anne--Marie" refused.
        if (IsNameSeparator(name[i]) && IsNameSeparator(name[i + 1])) {
            return true;
        }
    }
    for (const char* title : kLeadingTitles) {
        // Only the beginning is compared, with no check for a word end, so "Lordan" is refused
        // along with "Lord Dan".
        if (StartsWithNoCase(name, title)) {
            return true;
        }
    }
    // The spans give arrays of different lengths one type. They point at the static lists above
    // and copy no words.
    for (std::span<const char* const> list :
         {std::span<const char* const>(kTitlesAndNames), std::span<const char* const>(kStaffWords),
          std::span<const char* const>(kOffensiveWords),
          std::span<const char* const>(kFurtherOffensiveWords)}) {
        for (const char* word : list) {
            if (HoldsAsWord(name, word)) {
                return true;
            }
        }
    }
    return false;
}
