// The HTML pages of the help index: a topic, its related topics, the index, search results and
// the recently viewed topics.
#include <string>

#include "app/language/cliloc.h"
#include "app/text/wstring.h"
#include "chat/help/help_index.h"

namespace {

// Returns null for an unknown id. The pointer leads into the live topic map, so it should not be
// kept across a reload or shutdown.
const HelpTopic* Find(int32_t id) {
    const auto& topics = HelpIndex::Topics();
    const auto it = topics.find(id);
    return it == topics.end() ? nullptr : &it->second;
}

std::u16string Number(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string Title(const HelpTopic& topic, bool upper) {
    CWString title(ClilocText(topic.titleId, true));
    if (upper) {
        title.MakeUpper();
    }
    return std::u16string(title.View());
}

// The id follows the target directly: an empty target with id 7 links to "?7", and the related
// target gives "?RelatedTopics7".
void AppendLink(std::u16string& page, std::u16string_view target, int32_t id,
                std::u16string_view text) {
    page += u"<A HREF=\"?";
    page += target;
    page += Number(id);
    page += u"\">";
    page += text;
    page += u"</A>";
}

// A line of the related and index pages: an opener for topics with related topics of their own.
void AppendListLine(std::u16string& page, int32_t id) {
    // Related ids come straight from the index file and need not name a loaded topic, so null is
    // handled here. Topics without links of their own get spaces where the opener would stand.
    const HelpTopic* topic = Find(id);
    const std::u16string title = topic ? Title(*topic, false) : std::u16string();
    if (!topic || topic->related.empty()) {
        page += u"   ";
    } else {
        AppendLink(page, u"RelatedTopics", id, u"[+]");
        page += u' ';
    }
    AppendLink(page, u"", id, title);
    page += u"<BR>";
}

std::u16string TopicPage(int32_t id) {
    const HelpTopic* topic = Find(id);
    // The empty result is what tells Navigate to leave the window's text as it is.
    if (!topic) {
        return {};
    }
    std::u16string page = u"<U>" + Title(*topic, true) + u"</U>";
    if (!topic->related.empty()) {
        page += u' ';
        AppendLink(page, u"RelatedTopics", id, ClilocText(kHelpRelatedLinkText, true));
    }
    page += u"<BR>";
    page += ClilocText(topic->bodyId, true);
    return page;
}

std::u16string RelatedPage(int32_t id) {
    const HelpTopic* topic = Find(id);
    if (!topic) {
        return {};
    }
    std::u16string page;
    // The heading links back to the topic itself; the related topics follow in the order they were
    // loaded.
    AppendLink(page, u"", id, Title(*topic, true));
    page += u"<BR>";
    for (const int32_t related : topic->related) {
        AppendListLine(page, related);
    }
    return page;
}

std::u16string IndexPage() {
    std::u16string page;
    for (const auto& [id, topic] : HelpIndex::Topics()) {
        // Leaves out topics marked with "@" in the index file. The rest appear in ascending id
        // order, since the map is sorted.
        if (topic.listed) {
            AppendListLine(page, id);
        }
    }
    return page;
}

// Keeps the order it is given, newest first for recent topics and order of discovery for results.
// Ids without a topic are left out.
std::u16string TopicList(const std::vector<int32_t>& ids) {
    std::u16string page;
    for (const int32_t id : ids) {
        if (const HelpTopic* topic = Find(id)) {
            AppendLink(page, u"", id, Title(*topic, false));
            page += u"<BR>";
        }
    }
    return page;
}

std::u16string SearchPage(std::u16string_view words) {
    if (words.empty()) {
        return {};
    }
    // The search runs while the page is built and replaces the shared results, so going back to a
    // search page searches again. Text made up of spaces alone finds nothing and gets the
    // no-matches message.
    if (HelpIndex::Search(words) == 0) {
        return ClilocText(kHelpNoMatchesText, true);
    }
    return TopicList(HelpIndex::Results());
}

}  // namespace

namespace HelpIndex {

// Topic and related pages use just the record's topic, search pages just its text. An unknown kind
// falls back to the index, as does a default record.
std::u16string BuildPage(const HelpPage& page) {
    switch (page.kind) {
        case HelpPageKind::Topic:
            return TopicPage(page.topic);
        case HelpPageKind::Related:
            return RelatedPage(page.topic);
        case HelpPageKind::Search:
            return SearchPage(page.text);
        case HelpPageKind::Index:
        default:
            return IndexPage();
    }
}

// Built straight from the recent list; it has no page kind, so it does not enter the history by
// itself.
std::u16string BuildRecentPage() {
    return TopicList(Recent());
}

}  // namespace HelpIndex
