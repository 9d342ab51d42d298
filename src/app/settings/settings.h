// The settings store's live values: each is a program variable named g_ + its key, read
// directly by the rest of the client. The store (settings_store.h) reaches them by key name, and
// the configuration reader (config_file.h) sets them from the settings files.
#pragma once

#include <cstddef>
#include <cstdint>

// On/off options.
extern uint8_t g_Sound, g_Music, g_Footsteps, g_AllowPathfind, g_HoldTabForCombat, g_OffsetGumps,
    g_AutoArrangeMinimized, g_AssumePlayAsGhost, g_UseCircleTrans, g_ScaleBarkTimes,
    g_FrameSkipping, g_NotorietyQuery, g_ShowIntroAnim, g_OrderCacheOnStartup, g_SaveJournal,
    g_JournalSaveUnicode, g_RememberAcctPW, g_GlobalQueue, g_FilterPWOn, g_ObscenityFilter,
    g_FullScreen, g_UseToolTips, g_PopupHelpEnabled, g_PopupHelpSticky, g_PopupHelpPersistant,
    g_TranslationServer, g_TranslationServerAutomatic, g_ColoredLighting, g_ShadedFonts,
    g_ShowIncomingNames, g_StatReport, g_DarkNights, g_AlwaysRun, g_NewbieDesktop, g_TreeCanopies,
    g_Desolation, g_CombatMusic, g_ColorOutOfRange, g_ShiftForContext, g_DisableMenubar,
    g_ItemPropsIcon, g_CollectMetrics, g_ObjectHandles, g_IgnoreGuildChat, g_IgnoreAllianceChat,
    g_ReduceFramerate, g_CurrentStatusGump;

// Options that take effect at the next start: the live values (the pending ones live in the
// store).
extern uint8_t g_Sound8Bit, g_ReverseSpeakers, g_UnicodeSpeech, g_MouseThread, g_PageFlip,
    g_GDIFullScreen, g_Use565, g_EnableMessenger, g_QMMessengerPing;

// Colours: 15-bit colours, or hue numbers for the highlight, party, guild and alliance rows.
extern int32_t g_ChatColorInput, g_ChatColorMenuOption, g_ChatColorName, g_ChatColorText,
    g_ChatColorMutedName, g_ChatColorMutedText, g_ChatColorOpsName, g_ChatColorOpsText,
    g_ChatColorSelfName, g_ChatColorSelfText, g_ChatColorSystemMessage, g_ChatColorTextBackground,
    g_ChatColorInputBackground, g_ChatColorUserListBackground, g_ChatColorConferenceMenuBackground,
    g_ChatColorCommandMenuBackground, g_ChatColorDialogBackground, g_ToolTipTextColor,
    g_HighlightColorInnocent, g_HighlightColorFriend, g_HighlightColorCanAttack,
    g_HighlightColorCriminal, g_HighlightColorEnemy, g_HighlightColorMurderer, g_PopupHelpTextColor,
    g_PartyMessageColor, g_GuildChatColor, g_AllianceChatColor;

extern int32_t g_SkillReportDiff, g_SoundVol, g_MusicVol, g_BarkTimeModifier, g_CircleTransRadius,
    g_ToolTipPreDelay, g_PopupHelpPreDelay, g_QuestionFlags, g_HouseCacheSize;

// Font numbers of the current interface language.
extern int32_t g_ChatFontNumber, g_BarkFontNumber, g_PopupHelpTextFont, g_ToolTipFont;

extern int32_t g_BuffIconsGumpOrientation, g_BuffIconsGumpMinMinorAxisSize,
    g_ShowBuffIconsGumpAtStartup;

// Texts of at most kSettingTextSize - 1 characters.
inline constexpr size_t kSettingTextSize = 512;
extern char g_FullScreenRes[kSettingTextSize], g_GamePlayWindowSize[kSettingTextSize],
    g_Language[kSettingTextSize], g_ItemPropsMode[kSettingTextSize];
// The digest table the map-block check compares against; empty: no block is checked.
extern char g_MapDigestFile[kSettingTextSize];

// Set when a start-up option's pending value changed: the change needs a restart.
extern uint8_t g_SettingsRestartFlag;

// The red-blood colour the censoring draws with (configuration key CensoredBloodColor).
extern int32_t g_CensoredBloodColor;
