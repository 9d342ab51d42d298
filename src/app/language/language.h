// The interface language: the known languages (English plus those of "langcode.iff"), the user's
// language with its three-letter code and its index among the six languages with their own font
// defaults, and the start-up that loads the localized strings and string tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CLanguageInfo {
    std::string code;  // three lower-case letters ("enu", "deu")
    uint8_t translationCode = 0;
    std::string name;
    std::string country;
};

// The language index of a code, any case: ENU 0, KOR 1, JPN 2, DEU 3, FRA 4, ESP 5, others 0.
int LanguageIndexOfCode(std::string_view code);
// The three-letter code of a locale name such as "de_DE.UTF-8" ("deu"); nothing for "C", "POSIX"
// or a language without a code.
std::optional<std::string> LanguageCodeFromLocale(std::string_view locale);
// The code of the user's locale from LC_ALL, LC_MESSAGES and LANG, the first that is set.
std::optional<std::string> LanguageCodeFromEnvironment();

// The language list, the user language, the localized strings and the start-up string tables.
// A second call does nothing.
void InitLocalization();
// Translation client start-up with the user language (right after InitLocalization).
void StartTranslationClient();
// Frees everything InitLocalization made.
void ShutdownLocalization();

// Reads "language/langcode.iff" or "langcode.iff" over the list (entries of the file are
// searched before the ones known already, the file's last entry first).
void LoadLanguageList();
// Chooses the user language: the code set so far (UserLanguageCodeString), else the locale's,
// else English; a code without an entry in the list becomes "enu".
void DetermineUserLanguage();
void SetUserLanguageCode(std::string_view code);
// The localized strings of the user language, the start-up string tables and the skill names.
void LoadClilocs();

// The list in search order, the default English entry last.
std::vector<const CLanguageInfo*> LanguageList();
const std::string& GetLanguageCode();
int GetLanguageIndex();
// The user's entry, or null when the list has none for the user code.
const CLanguageInfo* GetUserLanguageInfo();
const std::string& GetUserLanguageName();
const std::string& GetDefaultLanguageCode();
// The translation code of the code's entry (the default entry's when it has none, 101 without
// one); without a code the user entry's (0 without one).
uint8_t GetLanguageTranslationCode(std::optional<std::string_view> code = std::nullopt);
