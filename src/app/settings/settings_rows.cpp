// The rows of the settings store and the variables they point at, in the order of search and of
// writing.
#include "app/settings/settings_rows.h"

#include "app/settings/settings.h"

// On/off values, held as uint8_t because the rows of kBoolSettingRows point at them by that type.
// Each starting value is repeated in the third column of its row, so a new default has to be
// entered in both places.
uint8_t g_Sound = 1;
uint8_t g_Music = 1;
uint8_t g_Footsteps = 1;
uint8_t g_AllowPathfind = 1;
uint8_t g_HoldTabForCombat = 1;
uint8_t g_OffsetGumps = 1;
uint8_t g_AutoArrangeMinimized = 1;
uint8_t g_AssumePlayAsGhost = 0;
uint8_t g_UseCircleTrans = 0;
uint8_t g_ScaleBarkTimes = 1;
uint8_t g_FrameSkipping = 0;
uint8_t g_NotorietyQuery = 1;
uint8_t g_ShowIntroAnim = 0;
uint8_t g_OrderCacheOnStartup = 0;
// The journal has two separate switches, one for saving and one for Unicode; both start off, and
// neither changes the other here.
uint8_t g_SaveJournal = 0;
uint8_t g_JournalSaveUnicode = 0;
uint8_t g_RememberAcctPW = 0;
uint8_t g_GlobalQueue = 0;
// This and g_ObscenityFilter are separate values with opposite starts: this one off, the other on.
uint8_t g_FilterPWOn = 0;
uint8_t g_ObscenityFilter = 1;
uint8_t g_FullScreen = 0;
uint8_t g_UseToolTips = 1;
uint8_t g_PopupHelpEnabled = 1;
uint8_t g_PopupHelpSticky = 0;
uint8_t g_PopupHelpPersistant = 1;
// Starts off while g_TranslationServerAutomatic starts on, so the second being set does not mean
// that the first is.
uint8_t g_TranslationServer = 0;
uint8_t g_TranslationServerAutomatic = 1;
uint8_t g_ColoredLighting = 1;
uint8_t g_ShadedFonts = 0;
uint8_t g_ShowIncomingNames = 1;
uint8_t g_StatReport = 1;
uint8_t g_DarkNights = 0;
uint8_t g_AlwaysRun = 0;
uint8_t g_NewbieDesktop = 0;
uint8_t g_TreeCanopies = 0;
uint8_t g_Desolation = 1;
uint8_t g_CombatMusic = 1;
uint8_t g_ColorOutOfRange = 1;
uint8_t g_ShiftForContext = 0;
uint8_t g_DisableMenubar = 0;
uint8_t g_ItemPropsIcon = 1;
uint8_t g_CollectMetrics = 1;
uint8_t g_ObjectHandles = 1;
uint8_t g_IgnoreGuildChat = 0;
uint8_t g_IgnoreAllianceChat = 0;
uint8_t g_ReduceFramerate = 0;
uint8_t g_CurrentStatusGump = 1;
// From here to g_QMMessengerPing the variables belong to kStartupSettingRows. They hold what this
// run uses; code that changes such an option has to go through the store, or the change is not
// kept as pending for the next start.
uint8_t g_Sound8Bit = 0;
uint8_t g_ReverseSpeakers = 0;
uint8_t g_UnicodeSpeech = 0;
uint8_t g_MouseThread = 1;
uint8_t g_PageFlip = 1;
uint8_t g_GDIFullScreen = 0;
uint8_t g_Use565 = 0;
uint8_t g_EnableMessenger = 1;
uint8_t g_QMMessengerPing = 1;
// Colours of 15 bits, five for each of three parts, up to the highlight hues. 31710 is 30, 30, 30,
// and 32736 is 31, 31, 0. They are held as int32_t because hue numbers share the same row type.
int32_t g_ChatColorInput = 31710;
int32_t g_ChatColorMenuOption = 32736;
int32_t g_ChatColorName = 15840;
int32_t g_ChatColorText = 32736;
// The muted, operator and self pairs use the same parts at about half strength for the name and
// full strength for the text: 15 is 0, 0, 15 and 31 is 0, 0, 31.
int32_t g_ChatColorMutedName = 15;
int32_t g_ChatColorMutedText = 31;
int32_t g_ChatColorOpsName = 15375;
int32_t g_ChatColorOpsText = 31775;
int32_t g_ChatColorSelfName = 15855;
int32_t g_ChatColorSelfText = 32767;
// 992 is 31 shifted up by five bits, so only the middle part is set.
int32_t g_ChatColorSystemMessage = 992;
int32_t g_ChatColorTextBackground = 0;
int32_t g_ChatColorInputBackground = 0;
int32_t g_ChatColorUserListBackground = 0;
// 3171 is 3, 3, 3, just above the 0 that the other backgrounds start with.
int32_t g_ChatColorConferenceMenuBackground = 3171;
int32_t g_ChatColorCommandMenuBackground = 3171;
int32_t g_ChatColorDialogBackground = 0;
int32_t g_ToolTipTextColor = 32767;
// Hue numbers, not 15-bit colours, as the 1 at the end of their rows marks. Reading 89 as a colour
// would give 0, 2, 25, which is not what is meant.
int32_t g_HighlightColorInnocent = 89;
int32_t g_HighlightColorFriend = 63;
int32_t g_HighlightColorCanAttack = 946;
int32_t g_HighlightColorCriminal = 946;
int32_t g_HighlightColorEnemy = 144;
int32_t g_HighlightColorMurderer = 34;
// A 15-bit colour again, between two groups of hues; 32767 is 31 in all three parts.
int32_t g_PopupHelpTextColor = 32767;
// The three chat hues start equal to highlight hues: 144 as for enemies, 63 as for friends and 89
// as for innocents. They are separate variables, so changing one leaves its twin alone.
int32_t g_PartyMessageColor = 144;
int32_t g_GuildChatColor = 63;
int32_t g_AllianceChatColor = 89;
// Plain numbers, from here to g_HouseCacheSize, with their rows in kIntSettingRows. The rows carry
// no limits, so code that needs a range has to check it itself.
int32_t g_SkillReportDiff = 10;
int32_t g_SoundVol = 255;
int32_t g_MusicVol = 255;
int32_t g_BarkTimeModifier = 100;
int32_t g_CircleTransRadius = 64;
int32_t g_ToolTipPreDelay = 1000;
int32_t g_PopupHelpPreDelay = 1000;
int32_t g_QuestionFlags = 0;
int32_t g_HouseCacheSize = 300;
// These four start with the values of the ENU block. The KOR and JPN blocks give 0 for the chat
// and bark fonts, so the default of a font key depends on the language block and not on the key
// alone.
int32_t g_ChatFontNumber = 3;
int32_t g_BarkFontNumber = 3;
// The starting value is 1 in all six blocks for this font and for g_ToolTipFont, unlike the chat
// and bark fonts.
int32_t g_PopupHelpTextFont = 1;
int32_t g_ToolTipFont = 1;
// The three buff icon values have a table of their own, kBuffIconsSettingRows, though they use the
// same row type as the other numbers.
int32_t g_BuffIconsGumpOrientation = 2;
int32_t g_BuffIconsGumpMinMinorAxisSize = 2;
int32_t g_ShowBuffIconsGumpAtStartup = 1;
// Fixed arrays, so that a row can hold a lasting pointer to the text. "640x480" takes 8 of the 512
// bytes with its closing zero, and a longer text set later must stay within 511 characters.
char g_FullScreenRes[kSettingTextSize] = "640x480";
char g_GamePlayWindowSize[kSettingTextSize] = "640x480";
char g_Language[kSettingTextSize] = "English";
char g_ItemPropsMode[kSettingTextSize] = "Follow Mouse";
char g_MapDigestFile[kSettingTextSize] = "";
// Has no row in the tables below, so it is not reached by key name through them; it is a state of
// this run and not a setting.
uint8_t g_SettingsRestartFlag = 0;

// The table is const but the variables it points at are not, so a value can be set through its
// row. Keys are the variable names without g_, and moving a row changes the place of its key in
// the written file.
const BoolSettingRow kBoolSettingRows[] = {
    {"Sound", &g_Sound, 1},
    {"Music", &g_Music, 1},
    {"Footsteps", &g_Footsteps, 1},
    {"AllowPathfind", &g_AllowPathfind, 1},
    {"HoldTabForCombat", &g_HoldTabForCombat, 1},
    {"OffsetGumps", &g_OffsetGumps, 1},
    {"AutoArrangeMinimized", &g_AutoArrangeMinimized, 1},
    {"AssumePlayAsGhost", &g_AssumePlayAsGhost, 0},
    {"UseCircleTrans", &g_UseCircleTrans, 0},
    {"ScaleBarkTimes", &g_ScaleBarkTimes, 1},
    {"FrameSkipping", &g_FrameSkipping, 0},
    {"NotorietyQuery", &g_NotorietyQuery, 1},
    {"ShowIntroAnim", &g_ShowIntroAnim, 0},
    {"OrderCacheOnStartup", &g_OrderCacheOnStartup, 0},
    {"SaveJournal", &g_SaveJournal, 0},
    {"JournalSaveUnicode", &g_JournalSaveUnicode, 0},
    {"RememberAcctPW", &g_RememberAcctPW, 0},
    {"GlobalQueue", &g_GlobalQueue, 0},
    {"FilterPWOn", &g_FilterPWOn, 0},
    {"ObscenityFilter", &g_ObscenityFilter, 1},
    {"FullScreen", &g_FullScreen, 0},
    {"UseToolTips", &g_UseToolTips, 1},
    {"PopupHelpEnabled", &g_PopupHelpEnabled, 1},
    {"PopupHelpSticky", &g_PopupHelpSticky, 0},
    {"PopupHelpPersistant", &g_PopupHelpPersistant, 1},
    {"TranslationServer", &g_TranslationServer, 0},
    {"TranslationServerAutomatic", &g_TranslationServerAutomatic, 1},
    {"ColoredLighting", &g_ColoredLighting, 1},
    {"ShadedFonts", &g_ShadedFonts, 0},
    {"ShowIncomingNames", &g_ShowIncomingNames, 1},
    {"StatReport", &g_StatReport, 1},
    {"DarkNights", &g_DarkNights, 0},
    {"AlwaysRun", &g_AlwaysRun, 0},
    {"NewbieDesktop", &g_NewbieDesktop, 0},
    {"TreeCanopies", &g_TreeCanopies, 0},
    {"Desolation", &g_Desolation, 1},
    {"CombatMusic", &g_CombatMusic, 1},
    {"ColorOutOfRange", &g_ColorOutOfRange, 1},
    {"ShiftForContext", &g_ShiftForContext, 0},
    {"DisableMenubar", &g_DisableMenubar, 0},
    {"ItemPropsIcon", &g_ItemPropsIcon, 1},
    {"CollectMetrics", &g_CollectMetrics, 1},
    {"ObjectHandles", &g_ObjectHandles, 1},
    {"IgnoreGuildChat", &g_IgnoreGuildChat, 0},
    {"IgnoreAllianceChat", &g_IgnoreAllianceChat, 0},
    {"ReduceFramerate", &g_ReduceFramerate, 0},
    {"CurrentStatusGump", &g_CurrentStatusGump, 1},
};

// Not const, unlike the other tables: these rows carry changing state beside the key, the live
// pointer and the starting value in the last column. The two zeros between them are that state at
// start-up.
StartupSettingRow kStartupSettingRows[] = {
    {"Sound8Bit", &g_Sound8Bit, 0, 0, 0},
    {"ReverseSpeakers", &g_ReverseSpeakers, 0, 0, 0},
    {"UnicodeSpeech", &g_UnicodeSpeech, 0, 0, 0},
    {"MouseThread", &g_MouseThread, 0, 0, 1},
    {"PageFlip", &g_PageFlip, 0, 0, 1},
    {"GDIFullScreen", &g_GDIFullScreen, 0, 0, 0},
    {"Use565", &g_Use565, 0, 0, 0},
    {"EnableMessenger", &g_EnableMessenger, 0, 0, 1},
    {"QMMessengerPing", &g_QMMessengerPing, 0, 0, 1},
};

// The last column tells the two kinds apart: 1 for a hue number, 0 for a 15-bit colour. A new row
// needs the right one, since both kinds are held in the same integer type.
const ColorSettingRow kColorSettingRows[] = {
    {"ChatColorInput", &g_ChatColorInput, 31710, 0},
    {"ChatColorMenuOption", &g_ChatColorMenuOption, 32736, 0},
    {"ChatColorName", &g_ChatColorName, 15840, 0},
    {"ChatColorText", &g_ChatColorText, 32736, 0},
    {"ChatColorMutedName", &g_ChatColorMutedName, 15, 0},
    {"ChatColorMutedText", &g_ChatColorMutedText, 31, 0},
    {"ChatColorOpsName", &g_ChatColorOpsName, 15375, 0},
    {"ChatColorOpsText", &g_ChatColorOpsText, 31775, 0},
    {"ChatColorSelfName", &g_ChatColorSelfName, 15855, 0},
    {"ChatColorSelfText", &g_ChatColorSelfText, 32767, 0},
    {"ChatColorSystemMessage", &g_ChatColorSystemMessage, 992, 0},
    {"ChatColorTextBackground", &g_ChatColorTextBackground, 0, 0},
    {"ChatColorInputBackground", &g_ChatColorInputBackground, 0, 0},
    {"ChatColorUserListBackground", &g_ChatColorUserListBackground, 0, 0},
    {"ChatColorConferenceMenuBackground", &g_ChatColorConferenceMenuBackground, 3171, 0},
    {"ChatColorCommandMenuBackground", &g_ChatColorCommandMenuBackground, 3171, 0},
    {"ChatColorDialogBackground", &g_ChatColorDialogBackground, 0, 0},
    {"ToolTipTextColor", &g_ToolTipTextColor, 32767, 0},
    {"HighlightColorInnocent", &g_HighlightColorInnocent, 89, 1},
    {"HighlightColorFriend", &g_HighlightColorFriend, 63, 1},
    {"HighlightColorCanAttack", &g_HighlightColorCanAttack, 946, 1},
    {"HighlightColorCriminal", &g_HighlightColorCriminal, 946, 1},
    {"HighlightColorEnemy", &g_HighlightColorEnemy, 144, 1},
    {"HighlightColorMurderer", &g_HighlightColorMurderer, 34, 1},
    {"PopupHelpTextColor", &g_PopupHelpTextColor, 32767, 0},
    {"PartyMessageColor", &g_PartyMessageColor, 144, 1},
    {"GuildChatColor", &g_GuildChatColor, 63, 1},
    {"AllianceChatColor", &g_AllianceChatColor, 89, 1},
};

// The pointers are to int32_t, so an on/off variable cannot be listed here without changing its
// type.
const IntSettingRow kIntSettingRows[] = {
    {"SkillReportDiff", &g_SkillReportDiff, 10},
    {"SoundVol", &g_SoundVol, 255},
    {"MusicVol", &g_MusicVol, 255},
    {"BarkTimeModifier", &g_BarkTimeModifier, 100},
    {"CircleTransRadius", &g_CircleTransRadius, 64},
    {"ToolTipPreDelay", &g_ToolTipPreDelay, 1000},
    {"PopupHelpPreDelay", &g_PopupHelpPreDelay, 1000},
    {"QuestionFlags", &g_QuestionFlags, 0},
    {"HouseCacheSize", &g_HouseCacheSize, 300},
};

// One block per interface language, in the order of the language index; all point at the
// same variables.
const IntSettingRow kFontSettingRows[kFontLanguageBlocks][kFontRowsPerBlock] = {
    {
        // ENU
        {"ChatFontNumber", &g_ChatFontNumber, 3},
        {"BarkFontNumber", &g_BarkFontNumber, 3},
        {"PopupHelpTextFont", &g_PopupHelpTextFont, 1},
        {"ToolTipFont", &g_ToolTipFont, 1},
    },
    {
        // KOR
        {"ChatFontNumber", &g_ChatFontNumber, 0},
        {"BarkFontNumber", &g_BarkFontNumber, 0},
        {"PopupHelpTextFont", &g_PopupHelpTextFont, 1},
        {"ToolTipFont", &g_ToolTipFont, 1},
    },
    {
        // JPN
        {"ChatFontNumber", &g_ChatFontNumber, 0},
        {"BarkFontNumber", &g_BarkFontNumber, 0},
        {"PopupHelpTextFont", &g_PopupHelpTextFont, 1},
        {"ToolTipFont", &g_ToolTipFont, 1},
    },
    {
        // DEU
        {"ChatFontNumber", &g_ChatFontNumber, 3},
        {"BarkFontNumber", &g_BarkFontNumber, 3},
        {"PopupHelpTextFont", &g_PopupHelpTextFont, 1},
        {"ToolTipFont", &g_ToolTipFont, 1},
    },
    {
        // FRA
        {"ChatFontNumber", &g_ChatFontNumber, 3},
        {"BarkFontNumber", &g_BarkFontNumber, 3},
        {"PopupHelpTextFont", &g_PopupHelpTextFont, 1},
        {"ToolTipFont", &g_ToolTipFont, 1},
    },
    {
        // ESP
        {"ChatFontNumber", &g_ChatFontNumber, 3},
        {"BarkFontNumber", &g_BarkFontNumber, 3},
        {"PopupHelpTextFont", &g_PopupHelpTextFont, 1},
        {"ToolTipFont", &g_ToolTipFont, 1},
    },
};

// Kept apart from kIntSettingRows, so code that goes through all number settings has to visit this
// table and one font block as well.
const IntSettingRow kBuffIconsSettingRows[] = {
    {"BuffIconsGumpOrientation", &g_BuffIconsGumpOrientation, 2},
    {"BuffIconsGumpMinMinorAxisSize", &g_BuffIconsGumpMinMinorAxisSize, 2},
    {"ShowBuffIconsGumpAtStartup", &g_ShowBuffIconsGumpAtStartup, 1},
};

// The array name serves as the pointer to its first character. The row gives no length, so code
// that writes through it has to keep to kSettingTextSize, closing zero included.
const TextSettingRow kTextSettingRows[] = {
    {"FullScreenRes", g_FullScreenRes, "640x480"},
    {"GamePlayWindowSize", g_GamePlayWindowSize, "640x480"},
    {"Language", g_Language, "English"},
    {"ItemPropsMode", g_ItemPropsMode, "Follow Mouse"},
    {"MapDigestFile", g_MapDigestFile, ""},
};
