/*
 * Reads a settings file line by line and applies each value to its global and to the modules that
 * keep a copy. LoadConfigFile picks the file, splits each line into key and value, filters keys
 * that a character's file may not set, and hands the rest to ApplyConfigValue. That function tries
 * the tables and the Apply helpers in a fixed order, and the first one that claims the kind ends
 * the search. Later lines therefore act on what earlier lines left, and g_run carries the few
 * facts that must outlast a single file.
 */
#include "app/settings/config_file.h"

#include <algorithm>
#include <cstdio>

#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "app/settings/char_data.h"
#include "app/settings/config_text.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/path_name.h"
#include "app/settings/server_config_files.h"
#include "app/settings/settings.h"
#include "app/settings/settings_files.h"
#include "app/settings/settings_store.h"
#include "chat/translation.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/hues.h"
#include "gfx/world/transparency.h"
#include "gump/dialogs/popup_help.h"
#include "net/transport/stream_keys.h"
#include "windows/character/items/item_props.h"
#include "world/houses/house_design_cache.h"
#include "world/objects/range_color.h"

namespace {

using K = ConfigKind;

// Facts that hold across all files loaded in one run, until ResetConfigFileState. The first makes
// the obscenity rule act once; the second lets an explicit GDIFullScreen line win over what
// PageFlip implies.
struct RunState {
    bool obscenityRuleDone = false;
    bool gdiFullScreenApplied = false;
};
RunState g_run;

constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint16_t kTranslationPort = 28888;
constexpr size_t kCdRomPathMax = 259;

// On/off options whose variable takes the on-form of the value.
struct FlagKey {
    ConfigKind kind;
    uint8_t* value;
};
// A value that is not an on-form switches the option off; it does not leave it alone. This table
// is searched before everything else, so a kind listed here never reaches a case in the Apply
// functions.
const FlagKey kOnFormFlags[] = {
    {K::Sound, &g_Sound},
    {K::Music, &g_Music},
    {K::ObscenityFilter, &g_ObscenityFilter},
    {K::FullScreen, &g_FullScreen},
    {K::ShowIntroAnim, &g_ShowIntroAnim},
    {K::OrderCacheOnStartup, &g_OrderCacheOnStartup},
    {K::RememberAcctPW, &g_RememberAcctPW},
    {K::JournalSaveUnicode, &g_JournalSaveUnicode},
    {K::NotorietyQuery, &g_NotorietyQuery},
    {K::UseCircleTrans, &g_UseCircleTrans},
    {K::FilterPWOn, &g_FilterPWOn},
    {K::Footsteps, &g_Footsteps},
    {K::ScaleBarkTimes, &g_ScaleBarkTimes},
    {K::FrameSkipping, &g_FrameSkipping},
    {K::AllowPathfind, &g_AllowPathfind},
    {K::HoldTabForCombat, &g_HoldTabForCombat},
    {K::OffsetGumps, &g_OffsetGumps},
    {K::AutoArrangeMinimized, &g_AutoArrangeMinimized},
    {K::AssumePlayAsGhost, &g_AssumePlayAsGhost},
    {K::UseToolTips, &g_UseToolTips},
    {K::ColoredLighting, &g_ColoredLighting},
    {K::ShadedFonts, &g_ShadedFonts},
    {K::ShowIncomingNames, &g_ShowIncomingNames},
    {K::StatReport, &g_StatReport},
    {K::DarkNights, &g_DarkNights},
    {K::AlwaysRun, &g_AlwaysRun},
    {K::NewbieDesktop, &g_NewbieDesktop},
    {K::TreeCanopies, &g_TreeCanopies},
    {K::Desolation, &g_Desolation},
    {K::CombatMusic, &g_CombatMusic},
    {K::ShiftForContext, &g_ShiftForContext},
    {K::DisableMenubar, &g_DisableMenubar},
    {K::ItemPropsIcon, &g_ItemPropsIcon},
    {K::CollectMetrics, &g_CollectMetrics},
    {K::ObjectHandles, &g_ObjectHandles},
    {K::CurrentStatusGump, &g_CurrentStatusGump},
    {K::Sound8Bit, &g_Sound8Bit},
    {K::ReverseSpeakers, &g_ReverseSpeakers},
    {K::UnicodeSpeech, &g_UnicodeSpeech},
    {K::ClientFirstLaunch, &g_ClientFirstLaunch},
    {K::FilterWeather, &g_FilterWeather},
    {K::AutoLogIn, &g_AutoLogIn},
    {K::FrameCounter, &g_FrameCounter},
    {K::ShowTips, &g_ShowTips},
    {K::ChatAntiAlias, &g_ChatAntiAlias},
    {K::CensorFlesh, &g_CensorFlesh},
    {K::CensorBlood, &g_CensorBlood},
    {K::OmitBlood, &g_OmitBlood},
};

struct IntKey {
    ConfigKind kind;
    int32_t* value;
};
// Numbers stored just as parsed, with no limits. A setting that needs a range, or that another
// module must hear of, belongs in ApplyLimitedNumber, which is tried before this table.
const IntKey kPlainNumbers[] = {
    {K::SoundVol, &g_SoundVol},
    {K::MusicVol, &g_MusicVol},
    {K::BarkTimeModifier, &g_BarkTimeModifier},
    {K::QuestionFlags, &g_QuestionFlags},
    {K::ChatFontNumber, &g_ChatFontNumber},
    {K::BarkFontNumber, &g_BarkFontNumber},
    {K::CacheSize, &g_CacheSize},
    {K::ChatSpaceWidth, &g_ChatSpaceWidth},
    {K::LastTip, &g_LastTip},
    {K::CurrentVer, &g_CurrentVer},
    {K::SpamLimit, &g_SpamLimit},
    {K::ServerTimeout, &g_ServerTimeout},
    {K::GuildChatColor, &g_GuildChatColor},
    {K::AllianceChatColor, &g_AllianceChatColor},
};

// Here the text goes through ParseColorString, unlike the plain numbers above.
const IntKey kColorKeys[] = {
    {K::ChatColorSelfText, &g_ChatColorSelfText},
    {K::ChatColorSelfName, &g_ChatColorSelfName},
    {K::ChatColorOpsText, &g_ChatColorOpsText},
    {K::ChatColorOpsName, &g_ChatColorOpsName},
    {K::ChatColorMutedText, &g_ChatColorMutedText},
    {K::ChatColorMutedName, &g_ChatColorMutedName},
    {K::ChatColorText, &g_ChatColorText},
    {K::ChatColorName, &g_ChatColorName},
    {K::ChatColorMenuOption, &g_ChatColorMenuOption},
    {K::ChatColorInput, &g_ChatColorInput},
    {K::ChatColorSystemMessage, &g_ChatColorSystemMessage},
    {K::ChatColorConferenceMenuBackground, &g_ChatColorConferenceMenuBackground},
    {K::ChatColorCommandMenuBackground, &g_ChatColorCommandMenuBackground},
    {K::ChatColorUserListBackground, &g_ChatColorUserListBackground},
    {K::ChatColorTextBackground, &g_ChatColorTextBackground},
    {K::ChatColorInputBackground, &g_ChatColorInputBackground},
    {K::ChatColorDialogBackground, &g_ChatColorDialogBackground},
    {K::ToolTipTextColor, &g_ToolTipTextColor},
    {K::ProfileColor1, &g_ProfileColor1},
    {K::ProfileColor2, &g_ProfileColor2},
    {K::CombatHueColor, &g_CombatHueColor},
    {K::CensoredBloodColor, &g_CensoredBloodColor},
};

// Notoriety 1..6, in key order.
const IntKey kHighlightKeys[] = {
    {K::HighlightColorInnocent, &g_HighlightColorInnocent},
    {K::HighlightColorFriend, &g_HighlightColorFriend},
    {K::HighlightColorCanAttack, &g_HighlightColorCanAttack},
    {K::HighlightColorCriminal, &g_HighlightColorCriminal},
    {K::HighlightColorEnemy, &g_HighlightColorEnemy},
    {K::HighlightColorMurderer, &g_HighlightColorMurderer},
};

// Keys a character's file may not set: account secrets and translation-server settings, and
// everything that would let a server-kept file redirect the client or widen what it reads
// and writes (editing server, journal path, search paths, login-server file, CD data path,
// help web server).
constexpr ConfigKind kCharacterRestricted[] = {
    K::RememberAcctPW,
    K::GlobalQueue,
    K::AcctPassword,
    K::NextLoginKey,
    K::TranslationServer,
    K::TranslationServerIPAddress,
    K::TranslationServerTranslatorName,
    K::TranslationServerSystranNFWMarker,
    K::TranslationServerSystranTopicalGlossaries,
    K::TranslationServerSystranDocumentType,
    K::NumPassTries,
    K::EditServer,
    K::JournalSaveFile,
    K::FileManagerAddSearchPath,
    K::LoginServerFile,
    K::CdRomDataPath,
    K::HelpPageServer,
};

// Linear search that returns the row, or null when the kind is not in the table. The return type
// follows the table, so one template serves both FlagKey and IntKey rows.
template <typename Table>
auto FindKind(const Table& table, ConfigKind kind) -> decltype(&table[0]) {
    for (const auto& row : table) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    return std::min(std::max(v, lo), hi);
}

// Adds one entry in either of two forms: a numeric address with port, or otherwise a host name
// kept as text. A numeric form with values out of range is reported and dropped, so it does not
// end up in the list as a host name.
void AddLoginServer(std::vector<LoginServerEntry>& list, std::string_view value) {
    // Further lines than the list holds are ignored.
    if (list.size() >= kMaxLoginServers)
        return;
    LoginServerEntry entry;
    if (IsAddressAndPort(value)) {
        if (!IsValidAddressAndPort(value)) {
            // The value is a view into the file's text without a terminator, so its length is
            // passed along with it.
            ReportError("LoginServer %.*s ignored: an address byte above 255 or port 0",
                        static_cast<int>(value.size()), value.data());
            return;
        }
        entry.address = ReadAddressAndPort(value);
    } else
        entry.host = value;
    list.push_back(std::move(entry));
}

// The last stop of ApplyConfigValue. A kind that no table or helper knows ends in the default case
// and changes nothing.
void ApplyText(ConfigKind kind, std::string_view value) {
    switch (kind) {
        case K::CdRomDataPath:
            g_CdRomDataPath = value.substr(0, kCdRomPathMax);
            break;
        case K::PlayerName:
            g_CharacterName = value;
            break;
        case K::AcctID:
            g_AccountName = value;
            break;
        case K::AcctLastName:
            g_AccountLastName = value;
            break;
        case K::Password:
            g_CharacterPassword = RevealStoredPassword(value);
            break;
        case K::AcctPassword:
            g_AccountPassword = RevealStoredPassword(value);
            // Both conditions are needed: a sealed value that reveals to an empty text leaves no
            // password, and so is not marked as sealed.
            g_AccountPasswordSealed = IsSealedStoredPassword(value) && !g_AccountPassword.empty();
            break;
        case K::FilterPassword:
            g_FilterPassword = RevealStoredPassword(value);
            break;
        case K::JournalSaveFile:
            g_JournalSaveFile = value;
            // Naming a journal file also turns journal saving on.
            g_SaveJournal = 1;
            break;
        case K::LoginServerFile:
            g_LoginServerFile = value;
            break;
        case K::HelpPageServer:
            g_HelpPageServer = value;
            break;
        case K::FileManagerAddSearchPath:
            FileManager::AddSearchPath(value, true, false);
            break;
        default:
            break;
    }
}

// True means that the kind belongs here, even when the value changed nothing; the caller then
// tries no other helper.
bool ApplySpecial(ConfigKind kind, std::string_view value, bool perCharacter) {
    switch (kind) {
        case K::HdUsage:
            g_HdUsage = EqualsNoCase(value, "max");
            return true;
        case K::PageFlip:
            // PageFlip decides GDI mode only while no GDIFullScreen line has been applied.
            // "PageFlip gdi" followed by "GDIFullScreen off" gives 1 and then 0; in the opposite
            // order the flag is already set, and the 0 stays.
            if (!g_run.gdiFullScreenApplied)
                g_GDIFullScreen = 0;
            g_PageFlip = IsOnForm(value);
            if (!g_PageFlip && EqualsNoCase(value, "gdi") && !g_run.gdiFullScreenApplied)
                g_GDIFullScreen = 1;
            return true;
        case K::GDIFullScreen:
            g_run.gdiFullScreenApplied = true;
            g_GDIFullScreen = IsOnForm(value);
            return true;
        case K::Use565:
            g_Use565 = IsOnForm(value);
            return true;
        case K::Mouse:
            // Words other than these two leave the mouse thread setting as it was, whereas
            // MouseThread below sets it either way.
            if (EqualsNoCase(value, "slow"))
                g_MouseThread = 0;
            else if (EqualsNoCase(value, "fast"))
                g_MouseThread = 1;
            return true;
        case K::MouseThread:
            g_MouseThread = IsOnForm(value) || EqualsNoCase(value, "fast");
            return true;
        case K::OrderCache: {
            // The list replaces the earlier choice, including one made by an OrderCacheOnStartup
            // line, so of the two keys the later line wins.
            g_OrderCacheOnStartup = 0;
            size_t start = 0;
            while (start <= value.size()) {
                size_t comma = value.find(',', start);
                // For "a,startup" the first comma is at 1, the item is "a" and start becomes 2.
                // The next search finds no comma, the item runs to the end of the text, and the
                // loop breaks after it.
                std::string_view item = value.substr(start, comma - start);
                if (EqualsNoCase(item, "startup"))
                    g_OrderCacheOnStartup = 1;
                if (comma == std::string_view::npos)
                    break;
                start = comma + 1;
            }
            return true;
        }
        case K::PopupHelpEnabled:
            g_PopupHelpEnabled = 0;
            g_PopupHelp.active = 0;
            g_PopupHelp.configDecided = 1;
            return true;
        case K::CircleTransPos: {
            int x = 0, y = 0;
            // sscanf needs a terminated string, which the view is not. Numbers that are missing
            // stay 0, so "120" gives the centre 120, 0.
            std::string text(value);
            std::sscanf(text.c_str(), "%d,%d", &x, &y);
            SetTransparencyCentre(x, y);
            return true;
        }
        case K::EditServer:
            g_EditServer =
                IsAddressAndPort(value) ? ReadAddressAndPort(value) : ParseServerAddress(value);
            return true;
        case K::LoginServer:
        case K::BackupLoginServer:
            // The key is claimed but not applied. A character load can fall back to the global
            // file, and applying its server lines again would append the same servers a second
            // time.
            if (perCharacter)
                return true;
            AddLoginServer(kind == K::LoginServer ? g_LoginServers : g_BackupLoginServers, value);
            if (kind == K::LoginServer && g_SelectedLoginServer < 0)
                g_SelectedLoginServer = 0;
            return true;
        case K::TranslationServerIPAddress: {
            // Only the numeric form is taken. Any other text, such as a host name, selects port
            // 28888 on this machine.
            ServerAddress a = IsAddressAndPort(value) ? ReadAddressAndPort(value)
                                                      : ServerAddress{kLoopback, kTranslationPort};
            Translation::SetServerAddress(a.address);
            Translation::SetServerPort(a.port);
            return true;
        }
        case K::TranslationServerTranslatorName:
            Translation::SetTranslatorName(value);
            return true;
        case K::TranslationServerSystranNFWMarker:
            Translation::SetNFWMarker(value);
            return true;
        case K::TranslationServerSystranTopicalGlossaries:
            Translation::SetTopicalGlossaries(value);
            return true;
        case K::TranslationServerSystranDocumentType:
            Translation::SetDocumentType(value);
            return true;
        default:
            return false;
    }
}

bool ApplyTruthForms(ConfigKind kind, std::string_view value) {
    switch (kind) {
        // This key and the next two can only turn their option on. Another value leaves the
        // variable as it was, so an "off" in a later file does not undo an earlier "on".
        case K::GlobalQueue:
            if (IsOnForm(value))
                g_GlobalQueue = 1;
            return true;
        case K::ReduceFramerate:
            if (IsOnForm(value))
                g_ReduceFramerate = 1;
            return true;
        case K::RuntimeDebugMsg:
            // Compared exactly, so "On" or "1" has no effect here.
            if (value == "on")
                g_RuntimeDebugMsg = 1;
            return true;
        case K::EnableMessenger:
            g_EnableMessenger = IsTrueForm(value);
            return true;
        case K::QMMessengerPing:
            g_QMMessengerPing = IsTrueForm(value);
            return true;
        case K::IgnoreGuildChat:
            g_IgnoreGuildChat = IsTrueForm(value);
            return true;
        case K::IgnoreAllianceChat:
            g_IgnoreAllianceChat = IsTrueForm(value);
            return true;
        case K::TranslationServer:
            g_TranslationServer = IsTrueForm(value);
            if (g_TranslationServer)
                Translation::Enable();
            return true;
        case K::TranslationServerAutomatic:
            g_TranslationServerAutomatic = IsTrueForm(value);
            // The two entries are kept opposite: automatic on gives 1 and 0, automatic off gives 0
            // and 1.
            g_TranslationAutomatic[0] = g_TranslationServerAutomatic;
            g_TranslationAutomatic[1] = !g_TranslationServerAutomatic;
            return true;
        case K::PopupHelpSticky:
            if (IsTrueForm(value)) {
                g_PopupHelpSticky = 1;
                g_PopupHelp.sticky = 1;
            } else {
                g_PopupHelpSticky = 0;
            }
            return true;
        case K::AllowWindowResize:
        case K::AutoCastSpellTarget: {
            uint8_t& flag =
                kind == K::AllowWindowResize ? g_AllowWindowResize : g_AutoCastSpellTarget;
            // Three outcomes: a true form sets the flag, a false form clears it, and unrecognised
            // text keeps the current value.
            if (IsTrueForm(value))
                flag = 1;
            else if (IsFalseForm(value))
                flag = 0;
            return true;
        }
        case K::PopupHelpPersistant:
            // Only a false form switches this off; unrecognised text counts as on.
            g_PopupHelpPersistant = !IsFalseForm(value);
            if (!g_PopupHelpPersistant)
                g_PopupHelp.persistent = 0;
            return true;
        default:
            return false;
    }
}

bool ApplyLimitedNumber(ConfigKind kind, std::string_view value) {
    // Parsed before the kind is looked at, so texts meant for ApplyStoreText, the colour tables
    // and ApplyText pass through here too. ParseConfigInt must therefore cope with text that is no
    // number, and the result counts only in a matching case.
    int32_t n = ParseConfigInt(value);
    switch (kind) {
        case K::ToolTipPreDelay:
            g_ToolTipPreDelay = std::max(n, 100);
            return true;
        case K::PopupHelpPreDelay:
            g_PopupHelpPreDelay = g_PopupHelp.preDelay = std::max(n, 100);
            return true;
        case K::ToolTipFont:
            g_ToolTipFont = Clamp(n, 0, 6);
            return true;
        case K::PopupHelpTextFont:
            g_PopupHelpTextFont = g_PopupHelp.textFont = Clamp(n, 0, 6);
            return true;
        case K::SkillReportDiff:
            // Limited at the top only: 250 becomes 100, while a negative number is kept.
            g_SkillReportDiff = std::min(n, 100);
            return true;
        case K::LastServerID:
            g_LastServerID = std::max(n, 0);
            return true;
        case K::BuffIconsGumpOrientation:
            // A value out of range goes to 1, not to the nearest end: 7 gives 1 here, whereas a
            // font number of 7 above gives 6.
            g_BuffIconsGumpOrientation = (n < 0 || n > 3) ? 1 : n;
            return true;
        case K::BuffIconsGumpMinMinorAxisSize:
            g_BuffIconsGumpMinMinorAxisSize = std::max(n, 2);
            return true;
        case K::ShowBuffIconsGumpAtStartup:
            g_ShowBuffIconsGumpAtStartup = (n < 0 || n > 1) ? 1 : n;
            return true;
        case K::NextLoginKey:
            // Only the low byte is kept, so 300 becomes 44.
            g_NextLoginKey = static_cast<uint8_t>(n);
            return true;
        case K::DefaultChar:
            // A number outside 0 to 4 is ignored and the current slot stays. LoadCharData later
            // uses this slot to pick the speech and emote hues.
            if (n >= 0 && n <= 4)
                g_CurrentCharacterSlot = n;
            return true;
        case K::ClientLogin:
            g_ClientLogin = static_cast<uint32_t>(n);
            return true;
        case K::HouseCacheSize:
            g_HouseCacheSize = n;
            // The new size is stored first, so that the trim works with it.
            CHouseDesignCache::Trim();
            return true;
        case K::CircleTransRadius:
            g_CircleTransRadius = n;
            SetTransparencyRadius(n);
            return true;
        case K::PartyMessageColor:
            g_PartyMessageColor = n;
            return true;
        default:
            return false;
    }
}

// Settings kept as text in fixed character arrays. The text is copied first, and two of the three
// kinds are then also interpreted and passed on to the module that uses them.
bool ApplyStoreText(ConfigKind kind, std::string_view value) {
    char* row = nullptr;
    switch (kind) {
        case K::FullScreenRes:
            row = g_FullScreenRes;
            break;
        case K::GamePlayWindowSize:
            row = g_GamePlayWindowSize;
            break;
        case K::ItemPropsMode:
            row = g_ItemPropsMode;
            break;
        default:
            return false;
    }
    CopySettingText(row, value);
    if (kind == K::GamePlayWindowSize) {
        int width = 0, height = 0;
        // Read from the stored copy, because the view has no terminator of its own. "800x600"
        // gives 800 and 600; a part that does not parse stays 0 and is passed on as 0.
        std::sscanf(row, "%dx%d", &width, &height);
        SetScreenSize(width, height);
    } else if (kind == K::ItemPropsMode) {
        // A negative mode means the text names none. The item properties then keep their mode,
        // although the text itself has been stored.
        if (const int mode = ItemPropsModeFromText(value); mode >= 0) {
            ItemProps::SetMode(mode, false);
        }
    }
    return true;
}

}  // namespace

// Gives no path until both the shard and the character are known; callers then fall back to the
// bare file name. With server files one common folder serves all characters. Otherwise the path is
// Desktop/account/shard/character/file, and the character name is cut to characterChars before it
// is cleaned, so the limit counts characters of the original name.
std::optional<std::string> CharacterFilePath(std::string_view fileName, size_t characterChars) {
    if (g_ShardName.empty() || g_CharacterName.empty())
        return std::nullopt;
    if (CServerConfigFiles::UsesServerFiles())
        return "Desktop/common/" + std::string(fileName);
    return "Desktop/" + SanitizePathName(g_AccountName) + "/" + SanitizePathName(g_ShardName) +
           "/" + SanitizePathName(std::string_view(g_CharacterName).substr(0, characterChars)) +
           "/" + std::string(fileName);
}

bool IsAllowedInCharacterFile(ConfigKind kind) {
    // Full screen depends on the mode, not on the list: a character's own file may not set it, but
    // the common file used with server files may.
    if (kind == K::FullScreen)
        return CServerConfigFiles::UsesServerFiles();
    return std::find(std::begin(kCharacterRestricted), std::end(kCharacterRestricted), kind) ==
           std::end(kCharacterRestricted);
}

// The order of the steps matters only for a kind that two of them know: the earlier one wins. When
// adding a setting, put it in exactly one table or helper. perCharacter matters to ApplySpecial
// alone, which uses it to skip login servers.
void ApplyConfigValue(ConfigKind kind, std::string_view value, bool perCharacter) {
    if (const FlagKey* flag = FindKind(kOnFormFlags, kind)) {
        *flag->value = IsOnForm(value);
        return;
    }
    if (kind == K::ColorOutOfRange) {
        SetRangeColor(IsOnForm(value));
        return;
    }
    if (ApplySpecial(kind, value, perCharacter) || ApplyTruthForms(kind, value) ||
        ApplyLimitedNumber(kind, value) || ApplyStoreText(kind, value))
        return;
    if (const IntKey* number = FindKind(kPlainNumbers, kind)) {
        *number->value = ParseConfigInt(value);
        return;
    }
    if (const IntKey* color = FindKind(kColorKeys, kind)) {
        *color->value = ParseColorString(value);
        return;
    }
    if (kind == K::PopupHelpTextColor) {
        g_PopupHelpTextColor = g_PopupHelp.textColor = ParseColorString(value);
        return;
    }
    for (size_t i = 0; i < std::size(kHighlightKeys); ++i) {
        if (kHighlightKeys[i].kind == kind) {
            *kHighlightKeys[i].value = ParseConfigInt(value);
            // The row's position gives the notoriety, so row 0 is 1 and row 5 is 6; reordering the
            // table would colour the wrong group.
            SetNotorietyHue(static_cast<int>(i) + 1, *kHighlightKeys[i].value);
            // The same text is read a second time as a colour. Setting the lowest bit keeps the
            // pending colour from ever being 0.
            SetPendingNotorietyColour(static_cast<int>(i) + 1, ParseColorString(value) | 1);
            return;
        }
    }
    ApplyText(kind, value);
}

// For a character load fileName is not used: the name is always kGlobalConfigName, first under the
// character's path and then in the installation. A file that cannot be read changes no setting,
// apart from the defaults already restored when server files are in use.
void LoadConfigFile(std::string_view fileName, bool perCharacter) {
    std::optional<std::vector<uint8_t>> bytes;
    bool restricted = false;
    if (perCharacter) {
        if (CServerConfigFiles::UsesServerFiles())
            ResetOptionDefaults();
        if (auto path = CharacterFilePath(kGlobalConfigName)) {
            // Set as soon as a character path exists, before it is known whether the file can be
            // read. The filter thus also covers the installation's file when that is read in its
            // place.
            restricted = true;
            bytes = ReadUserSettingsFile(*path);
        }
        if (!bytes)
            bytes = ReadSettingsFile(kGlobalConfigName);
    } else {
        bytes = ReadSettingsFile(fileName);
    }
    if (!bytes)
        return;

    // The lines, keys and values below are views into bytes, which must stay unchanged until the
    // loop is done. Whatever is to last longer is copied when it is applied.
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    for (std::string_view line : SplitLines(text)) {
        ConfigLine parsed = SplitConfigLine(line);
        auto kind = FindConfigKind(parsed.key);
        if (!kind || *kind == K::End) {
            // The stream keys belong to the network layer. The installation's own files (the
            // global qm.cfg and the login file) set them; a character's file or one the server
            // keeps never does.
            if (!restricted)
                ApplyStreamKeySetting(parsed.key, AppliedValue(parsed.after));
            continue;
        }
        std::string_view value = AppliedValue(parsed.after);
        // A key without a value is skipped, so an empty entry cannot clear a setting.
        if (value.empty() || (restricted && !IsAllowedInCharacterFile(*kind)))
            continue;
        ApplyConfigValue(*kind, value, perCharacter);
    }

    // The first start-ups of an installation run with the obscenity filter off.
    if (!g_run.obscenityRuleDone && g_ClientLogin <= 1) {
        // This comes after the loop because g_ClientLogin may be set by the file just read, and
        // because it has to override an ObscenityFilter line in that file. The stored value is
        // changed along with the variable to keep the two in step. Since the rule acts once per
        // run, a later file can turn the filter on again.
        g_run.obscenityRuleDone = true;
        g_ObscenityFilter = 0;
        SetConfigValue(K::ObscenityFilter, "off");
    }
}

// Makes the next load behave like the first of a run: the obscenity rule can act again and
// PageFlip regains its say over GDI mode. The two password flags are cleared too, but the settings
// already applied keep their values.
void ResetConfigFileState() {
    g_run = RunState();
    g_AccountPasswordSealed = false;
    g_KeepAccountPasswordOff = false;
}
