/*
 * Keeps the help topics, the viewing history and the search results in one shared state. Loading
 * splits the index text into lines and each line into tab-separated numbers, which become topics
 * or links between them. Navigation stores small page records, not finished HTML; the HTML is
 * built anew from the front record when needed. Init has to come first, as it clears old state,
 * loads the topics and pushes the index page that the history starts from.
 */
#include "chat/help/help_index.h"

#include <algorithm>

#include "app/data/file_manager.h"
#include "app/language/cliloc.h"
#include "app/report/report.h"
#include "app/text/wstring.h"
#include "chat/help/context_help_gump.h"
#include "windows/character/bars/menu_bar_gump.h"

namespace {

struct HelpState {
    // Sorted by id, which sets the order of the index page and the order in which a search visits
    // topics.
    std::map<int32_t, HelpTopic> topics;
    std::vector<int32_t> recent;   // newest first
    std::vector<HelpPage> pages;   // current first
    std::vector<int32_t> results;  // in the order found
};
HelpState g_help;

// Leading decimal digits (an optional sign first); anything else reads as 0.
int64_t ReadNumber(std::string_view field) {
    size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        // Capping after every digit keeps long digit runs from overflowing: the value never passes
        // 0xFFFFFFFF, so the next multiplication still fits in 64 bits. Reading stops at the first
        // other character, so "12x" gives 12.
        value = std::min<int64_t>(value * 10 + (field[i] - '0'), INT64_C(0xFFFFFFFF));
    }
    return negative ? -value : value;
}

// The fields are id, title, keywords and body, then related topics. "@7", 100, 101, 102, 8 and 9,
// parted by tabs, define topic 7 with related topics 8 and 9. The "@" keeps it off the index page,
// though links and searches still reach it.
void ParseLine(std::string_view line) {
    bool listed = true;
    if (!line.empty() && line.front() == '@') {
        listed = false;
        line.remove_prefix(1);
    }
    std::vector<int64_t> fields;
    for (;;) {
        const size_t tab = line.find('\t');
        fields.push_back(ReadNumber(line.substr(0, tab)));
        if (tab == std::string_view::npos) {
            break;
        }
        line.remove_prefix(tab + 1);
    }
    // Short lines are padded with zeros so that the four fixed fields can be read; the zeros then
    // fail the test below and define no topic.
    fields.resize(std::max<size_t>(fields.size(), 4), 0);
    const auto id = static_cast<int32_t>(fields[0]);
    const auto title = static_cast<uint32_t>(fields[1]);
    const auto keywords = static_cast<uint32_t>(fields[2]);
    const auto body = static_cast<uint32_t>(fields[3]);
    if (id != 0 && title != 0 && keywords != 0 && body != 0) {
        HelpTopic& topic = g_help.topics[id];
        // Replaces the whole entry, so a repeated id loses its earlier related topics.
        topic = {title, keywords, body, static_cast<uint8_t>(listed ? 1 : 0), {}};
    }
    // Runs even when the line did not define the topic. A line with 7, three zeros and 8 therefore
    // adds topic 8 to the existing links of topic 7 and leaves its strings alone.
    if (fields.size() > 4) {
        HelpTopic& topic = g_help.topics[id];
        for (size_t i = 4; i < fields.size(); ++i) {
            topic.related.push_back(static_cast<int32_t>(fields[i]));
        }
    }
}

std::u16string Lowered(std::u16string_view text) {
    CWString lowered(text);
    lowered.MakeLower();
    return std::u16string(lowered.View());
}

void RememberRecent(int32_t topic) {
    // Removing the topic first avoids duplicates and frees its place, so viewing it again pushes
    // nothing else out: 3, 2, 1 becomes 1, 3, 2 when 1 is revisited. A new topic on a full list
    // drops the oldest.
    std::erase(g_help.recent, topic);
    if (g_help.recent.size() >= kHelpMaxRecent) {
        g_help.recent.pop_back();
    }
    g_help.recent.insert(g_help.recent.begin(), topic);
}

void PushRecord(HelpPage page) {
    // With 31 records stored, the oldest at the back makes room for the new one at the front.
    if (g_help.pages.size() >= kHelpMaxPages) {
        g_help.pages.pop_back();
    }
    g_help.pages.insert(g_help.pages.begin(), std::move(page));
}

}  // namespace

namespace HelpIndex {

void Init() {
    // Clearing first matters because LoadText adds to whatever topics are already there.
    Shutdown();
    if (std::optional<std::vector<uint8_t>> text = FileManager::ReadWholeFile("helpindx.dat")) {
        LoadText(*text);
    }
    PushPage(HelpPageKind::Index, 0, u"");
}

void Shutdown() {
    g_help = HelpState();
}

void LoadText(std::span<const uint8_t> text) {
    std::string_view rest(reinterpret_cast<const char*>(text.data()), text.size());
    size_t skipped = 0;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Without a final newline the rest of the text is the last line, and removing all of it
        // ends the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Done before the length check, so the carriage return does not count towards the limit. A
        // line of exactly 510 bytes is still accepted.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.size() > kHelpMaxLineBytes) {
            ++skipped;
            continue;
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        ParseLine(line);
    }
    if (skipped != 0) {
        ReportMessage("helpindx.dat: %zu line(s) longer than 510 characters skipped", skipped);
    }
}

void Navigate(int32_t topic, bool openWindow) {
    if (topic == 0) {
        return;
    }
    // Recorded before looking for a window, so the topic is the current page even when only the
    // menu bar alert is raised.
    PushPage(HelpPageKind::Topic, topic, u"");
    const std::u16string page = ShowContext();
    CContextHelpGump* window = GetContextHelpGump();
    if (!window) {
        if (openWindow) {
            OpenContextHelpGump();
        } else {
            SetMenuBarHelpAlert(true);
        }
        return;
    }
    // An unknown topic gives an empty page; the window then keeps its previous text.
    if (!page.empty()) {
        window->SetText(page);
    }
    window->ClampToScreen();
    window->BringToFront(false);
}

std::u16string ShowContext() {
    return g_help.pages.empty() ? BuildPage({}) : BuildPage(g_help.pages.front());
}

void PushPage(HelpPageKind kind, int32_t topic, std::u16string_view text) {
    if (kind == HelpPageKind::Topic) {
        RememberRecent(topic);
    }
    PushRecord({kind, topic, std::u16string(text)});
}

std::u16string Back() {
    // The last record is never removed. From topic 9, topic 4 and the index, one step back drops 9
    // and builds topic 4, without touching the recent list.
    if (g_help.pages.size() < 2) {
        return BuildPage({});
    }
    g_help.pages.erase(g_help.pages.begin());
    return BuildPage(g_help.pages.front());
}

int32_t Search(std::u16string_view text) {
    g_help.results.clear();
    // The word list holds views into this string, so it must outlive the list and stay unchanged.
    const std::u16string words = Lowered(text);
    std::vector<std::u16string_view> list;
    size_t start = 0;
    // Runs one step past the end so that the last word is closed too. Repeated spaces or tabs
    // leave i equal to start and add no empty words.
    for (size_t i = 0; i <= words.size(); ++i) {
        if (i == words.size() || words[i] == u' ' || words[i] == u'\t') {
            if (i > start) {
                list.push_back(std::u16string_view(words).substr(start, i - start));
            }
            start = i + 1;
        }
    }
    int32_t added = 0;
    // Words form the outer loop, so matches of the first word come before those of the second. If
    // topic 2 matches the first word and topic 1 the second, the order is 2, 1.
    for (const std::u16string_view word : list) {
        for (const auto& [id, topic] : g_help.topics) {
            if (std::find(g_help.results.begin(), g_help.results.end(), id) !=
                g_help.results.end()) {
                continue;
            }
            for (const uint32_t string : {topic.titleId, topic.keywordsId, topic.bodyId}) {
                // Matches parts of words, ignoring case: "art" finds "start". One matching string
                // is enough, so the rest are skipped.
                if (Lowered(ClilocText(string, true)).find(word) != std::u16string::npos) {
                    g_help.results.push_back(id);
                    ++added;
                    break;
                }
            }
        }
    }
    return added;
}

// This and the three functions below return references to the live state, so later loading,
// navigation or searching changes what the caller sees.
const std::map<int32_t, HelpTopic>& Topics() {
    return g_help.topics;
}
const std::vector<int32_t>& Recent() {
    return g_help.recent;
}
const std::vector<HelpPage>& Pages() {
    return g_help.pages;
}
const std::vector<int32_t>& Results() {
    return g_help.results;
}

}  // namespace HelpIndex
