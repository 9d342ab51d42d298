/*
 * Decides which language the user gets and loads the texts for it. InitLocalization builds the
 * list of known languages, picks a code from the environment, lets the configured code override
 * it, and only then loads the string tables, which depend on that code. All choices sit in one
 * static state whose list owns the language entries. Pointers and references handed out from it
 * end with ShutdownLocalization.
 */
#include "app/language/language.h"

#include <cstdlib>
#include <memory>

#include "app/data/file_manager.h"
#include "app/language/cliloc.h"
#include "app/language/iff_reader.h"
#include "app/language/string_table.h"
#include "app/report/report.h"
#include "app/settings/config_file.h"
#include "app/settings/config_text.h"
#include "chat/translation.h"
#include "windows/character/skills/skill_names.h"

namespace {

constexpr uint32_t kLangCodeMaxChunk = 1024;
constexpr uint32_t kFirstSkillNameId = 1044060;

struct LocalizationState {
    bool initialised = false;
    // In push order: the default entry first, so the search runs from the back.
    std::vector<std::unique_ptr<CLanguageInfo>> list;
    std::string userCode;
    // Points into `list`. Entries are held by unique_ptr, so the pointer stays good while the list
    // grows.
    const CLanguageInfo* userEntry = nullptr;
    int index = 0;
};

LocalizationState& State() {
    static LocalizationState state;
    return state;
}

const std::string kDefaultCode = "enu";

std::string LowerCode(std::string_view code) {
    // Only the first three characters count, and only A to Z are lowered, whatever the C locale:
    // "ENU-x" becomes "enu".
    std::string out(code.substr(0, 3));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return out;
}

const CLanguageInfo* FindLanguage(std::string_view code) {
    auto& list = State().list;
    // Searching from the back lets an entry read from the file win over the built-in default of
    // the same code.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (EqualsNoCase((*it)->code, code))
            return it->get();
    }
    return nullptr;
}

const CLanguageInfo* DefaultEntry() {
    auto& list = State().list;
    return list.empty() ? nullptr : list.front().get();
}

void PushDefaultEntry() {
    auto entry = std::make_unique<CLanguageInfo>();
    entry->code = kDefaultCode;
    entry->translationCode = 101;
    entry->name = "English";
    entry->country = "United States";
    State().list.push_back(std::move(entry));
}

// Locale language (and territory) to the code of the language's Windows-style abbreviation.
struct LocaleCode {
    std::string_view locale;
    std::string_view code;
};
// Rows with a territory must stand before the bare row of their language, because
// LanguageCodeFromLocale takes the first match.
constexpr LocaleCode kLocaleCodes[] = {
    {"en_US", "enu"}, {"en_GB", "eng"}, {"en_AU", "ena"}, {"en_CA", "enc"}, {"en_NZ", "enz"},
    {"en_IE", "eni"}, {"en_ZA", "ens"}, {"en", "enu"},    {"de_AT", "dea"}, {"de_CH", "des"},
    {"de_LU", "del"}, {"de", "deu"},    {"fr_CA", "frc"}, {"fr_BE", "frb"}, {"fr_CH", "frs"},
    {"fr_LU", "frl"}, {"fr", "fra"},    {"es_MX", "esm"}, {"es", "esp"},    {"it_CH", "its"},
    {"it", "ita"},    {"ja", "jpn"},    {"ko", "kor"},    {"zh_TW", "cht"}, {"zh_HK", "zhh"},
    {"zh_SG", "zhi"}, {"zh", "chs"},    {"pt_BR", "ptb"}, {"pt", "ptg"},    {"nl_BE", "nlb"},
    {"nl", "nld"},    {"sv", "sve"},    {"da", "dan"},    {"fi", "fin"},    {"nb", "nor"},
    {"no", "nor"},    {"nn", "non"},    {"is", "isl"},    {"pl", "plk"},    {"cs", "csy"},
    {"sk", "sky"},    {"hu", "hun"},    {"ru", "rus"},    {"uk", "ukr"},    {"bg", "bgr"},
    {"ro", "rom"},    {"hr", "hrv"},    {"sl", "slv"},    {"el", "ell"},    {"tr", "trk"},
    {"he", "heb"},    {"ar", "ara"},    {"th", "tha"},    {"vi", "vit"},    {"id", "ind"},
    {"lt", "lth"},    {"lv", "lvi"},    {"et", "eti"},
};

}  // namespace

int LanguageIndexOfCode(std::string_view code) {
    static constexpr std::string_view kIndexed[] = {"enu", "kor", "jpn", "deu", "fra", "esp"};
    for (int i = 0; i < 6; ++i) {
        if (EqualsNoCase(kIndexed[i], code))
            return i;
    }
    // A code outside the six shares index 0 with "enu"; "eng" is one such code.
    return 0;
}

std::optional<std::string> LanguageCodeFromLocale(std::string_view locale) {
    // Drops the encoding and modifier: "de_AT.UTF-8" leaves "de_AT". Without either, `end` is npos
    // and the whole name is kept.
    size_t end = locale.find_first_of(".@");
    std::string_view name = locale.substr(0, end);
    size_t underscore = name.find('_');
    std::string_view language = name.substr(0, underscore);
    for (const LocaleCode& c : kLocaleCodes) {
        // Rows longer than two letters must match language and territory, shorter ones the
        // language alone. So "de_AT" gives "dea", while "de_DE" has no row of its own and falls to
        // "de", giving "deu".
        if (c.locale.size() > 2 ? EqualsNoCase(c.locale, name) : EqualsNoCase(c.locale, language))
            return std::string(c.code);
    }
    return std::nullopt;
}

std::optional<std::string> LanguageCodeFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even when its locale is unknown:
        // LC_ALL=C gives nothing and LANG is not looked at.
        if (value && *value)
            return LanguageCodeFromLocale(value);
    }
    return std::nullopt;
}

void LoadLanguageList() {
    auto bytes = FileManager::ReadWholeFile("language/langcode.iff");
    if (!bytes)
        bytes = FileManager::ReadWholeFile("langcode.iff");
    // Without the file the list holds just the default entry, and any other code later falls back
    // to it.
    if (!bytes)
        return;
    CIffReader r(*bytes);
    r.SetName("langcode.iff");
    // The three forms are entered one inside the other and never left, so AtEnd in the loop below
    // refers to the innermost one, WIN3.
    if (!r.EnterForm(IffTag("DATA")) || !r.EnterForm(IffTag("LANG")) ||
        !r.EnterForm(IffTag("WIN3")))
        return;
    while (!r.AtEnd() && r.PeekTag() != 0) {
        if (!r.IsTag(IffTag("CODE"))) {
            if (!r.SkipElement())
                break;
            continue;
        }
        r.EnterChunk(IffTag("CODE"));
        // A chunk of up to 1024 bytes is read; a larger one adds no entry, and ExitChunk moves
        // past it.
        if (r.LastChunkSize() < kLangCodeMaxChunk + 1) {
            auto entry = std::make_unique<CLanguageInfo>();
            // The reads must keep this order, since each starts where the last one stopped: code,
            // number, name, country.
            entry->code = LowerCode(r.ReadString());
            uint8_t translation = static_cast<uint8_t>(r.ReadU32() & 0xFF);
            // Only the low byte of the number is kept, and '?' is stored as 0.
            entry->translationCode = translation == '?' ? 0 : translation;
            entry->name = r.ReadString();
            entry->country = r.ReadString();
            State().list.push_back(std::move(entry));
        }
        r.ExitChunk(IffTag("CODE"));
    }
}

// Changes the code alone. DetermineUserLanguage must follow, or the user entry and index still
// belong to the earlier code.
void SetUserLanguageCode(std::string_view code) {
    State().userCode = LowerCode(code);
}

void DetermineUserLanguage() {
    LocalizationState& s = State();
    // The environment is asked only when no code is set yet, so a code given through
    // SetUserLanguageCode is kept by the next call.
    if (s.userCode.empty()) {
        auto fromLocale = LanguageCodeFromEnvironment();
        const CLanguageInfo* fallback = DefaultEntry();
        s.userCode = LowerCode(fromLocale ? *fromLocale : fallback ? fallback->code : kDefaultCode);
    }
    s.userEntry = FindLanguage(s.userCode);
    // A code without an entry is replaced by the default. With "fr_CA" in the environment and no
    // "frc" in the list, the code becomes "enu" and the index 0.
    if (!s.userEntry) {
        s.userCode = kDefaultCode;
        s.userEntry = FindLanguage(s.userCode);
    }
    s.index = LanguageIndexOfCode(s.userCode);
}

void LoadClilocs() {
    CClilocTable& table = ClilocTable();
    table.Free();
    // English goes in first and the user's file over it, so ids that the translation lacks still
    // show English text. The reverse order would overwrite the translation.
    table.Load("cliloc.enu");
    if (!EqualsNoCase(GetLanguageCode(), kDefaultCode))
        table.Load("cliloc." + GetLanguageCode());

    for (const char* name : {"intro", "gt_0000", "gt_1010", "gt_2000", "gt_2310", "gt_2400",
                             "gt_5000", "gt_5400", "chat", "optnqmkr"}) {
        GetStringTable(name, GetLanguageCode(), name, false, false, false);
    }

    for (size_t i = 0; i < kSkillNameCount; ++i) {
        // Skill i takes id 1044060 + i, so skill 2 reads 1044062. The lookup is not silent, so a
        // missing id puts the error text in the name.
        std::u16string name = ClilocText(kFirstSkillNameId + static_cast<uint32_t>(i));
        // Leaves room for the terminating zero in the fixed-size row.
        if (name.size() >= kSkillNameUnits)
            name.resize(kSkillNameUnits - 1);
        // Clearing the whole row ends the name with zeros and removes the tail of a longer name
        // from an earlier load.
        std::fill(std::begin(SkillNameTable[i]), std::end(SkillNameTable[i]), u'\0');
        std::copy(name.begin(), name.end(), SkillNameTable[i]);
    }
}

void InitLocalization() {
    LocalizationState& s = State();
    if (s.initialised)
        return;
    // Set before the work starts, so a call made from within it returns at once.
    s.initialised = true;
    PushDefaultEntry();
    LoadLanguageList();
    DetermineUserLanguage();
    // The configured code comes after the environment's and replaces it; the second
    // DetermineUserLanguage brings the entry and index into line with it.
    if (auto code = ReadConfigValue(ConfigKind::UserLanguageCodeString)) {
        SetUserLanguageCode(*code);
        DetermineUserLanguage();
    }
    LoadClilocs();
}

// Call after the language is settled: until then GetLanguageCode gives the default code.
void StartTranslationClient() {
    Translation::Init();
    Translation::SetLanguageCode(GetLanguageCode());
}

void ShutdownLocalization() {
    Translation::Shutdown();
    ClilocTable().Free();
    FreeStringTables();
    // Destroys every language entry and clears the initialised flag, so InitLocalization can run
    // again from the start.
    State() = LocalizationState();
}

std::vector<const CLanguageInfo*> LanguageList() {
    std::vector<const CLanguageInfo*> out;
    auto& list = State().list;
    // Gives the entries in search order, with the built-in default last.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        out.push_back(it->get());
    return out;
}

const std::string& GetLanguageCode() {
    return State().userCode.empty() ? kDefaultCode : State().userCode;
}

int GetLanguageIndex() {
    return State().index;
}

// Null until DetermineUserLanguage has run.
const CLanguageInfo* GetUserLanguageInfo() {
    return State().userEntry;
}

const std::string& GetUserLanguageName() {
    // Looks the code up afresh instead of using userEntry, so a code just set counts even before
    // DetermineUserLanguage.
    if (const CLanguageInfo* user = FindLanguage(GetLanguageCode()))
        return user->name;
    if (const CLanguageInfo* fallback = DefaultEntry())
        return fallback->name;
    // Reached only when the list is empty, as it is before InitLocalization and after
    // ShutdownLocalization.
    ReportFatal("No language is known.\n");
}

const std::string& GetDefaultLanguageCode() {
    return kDefaultCode;
}

uint8_t GetLanguageTranslationCode(std::optional<std::string_view> code) {
    // No code means the user's language, and 0 if that has no entry. A code that is given but
    // unknown takes the default entry's number instead.
    if (!code) {
        const CLanguageInfo* user = FindLanguage(GetLanguageCode());
        return user ? user->translationCode : 0;
    }
    if (const CLanguageInfo* entry = FindLanguage(*code))
        return entry->translationCode;
    const CLanguageInfo* fallback = DefaultEntry();
    return fallback ? fallback->translationCode : 101;
}
