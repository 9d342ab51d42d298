// The help index: the help topics read from helpindx.dat, the recently viewed topics, the stack
// of visited help pages and the search, and the HTML pages built from them for the context help
// window. State for the whole run, main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kHelpMaxLineBytes = 510;
inline constexpr size_t kHelpMaxRecent = 16;
inline constexpr size_t kHelpMaxPages = 31;
// Localized strings of the pages.
inline constexpr uint32_t kHelpRelatedLinkText = 3010007;
inline constexpr uint32_t kHelpNoMatchesText = 3010011;

struct HelpTopic {
    uint32_t titleId = 0;
    uint32_t keywordsId = 0;
    uint32_t bodyId = 0;
    uint8_t listed = 0;
    std::vector<int32_t> related;
};

enum class HelpPageKind : int32_t { Index = 0, Topic = 1, Related = 2, Search = 3 };

struct HelpPage {
    HelpPageKind kind = HelpPageKind::Index;
    int32_t topic = 0;
    std::u16string text;
};

namespace HelpIndex {

// Loads the help index file and pushes an index page; a missing file leaves the index empty.
void Init();
// Forgets the topics, the recent list, the pages and the results.
void Shutdown();
// Reads an index file's text; lines past the length limit are skipped and reported once.
void LoadText(std::span<const uint8_t> text);

// Opens a help topic and keeps the history; openWindow makes the help window when none is open,
// else the menubar's help alert is raised.
void Navigate(int32_t topic, bool openWindow);
// The current page (the index page without any).
std::u16string ShowContext();
void PushPage(HelpPageKind kind, int32_t topic, std::u16string_view text);
// Drops the current page and builds the one before it; with one page left, the index page.
std::u16string Back();
// The HTML of a page record.
std::u16string BuildPage(const HelpPage& page);
std::u16string BuildRecentPage();
// Replaces the results with the topics matching any word of the text; the number found.
int32_t Search(std::u16string_view text);

const std::map<int32_t, HelpTopic>& Topics();
const std::vector<int32_t>& Recent();
const std::vector<HelpPage>& Pages();
const std::vector<int32_t>& Results();

}  // namespace HelpIndex

// The help topic of the general information packet (0xBF sub-command 0x17), from the fields
// after the sub-command.
void HandleHelpTopicSubcommand(std::span<const uint8_t> fields);
