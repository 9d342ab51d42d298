// Following the link under a point, and the program-wide list of followed references that
// every document colours as visited.
#include <deque>
#include <string>
#include <unordered_map>

#include "app/text/wide_text.h"
#include "chat/help/context_help_gump.h"
#include "chat/help/help_index.h"
#include "gump/html/html_document.h"

namespace {

// References compare with only A-Z folded, so they are kept folded for the look-up.
std::u16string FoldReference(std::u16string_view reference) {
    std::u16string folded(reference);
    for (char16_t& c : folded) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c + 32);
        }
    }
    return folded;
}

// Each count is the number of copies of that reference in the ring, so both must change together.
struct VisitedLinks {
    std::deque<std::u16string> ring;  // folded, oldest first
    std::unordered_map<std::u16string, int> counts;
};
VisitedLinks g_visited;

// The copies supply the terminating null that a view need not have.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           WStrNICmp(std::u16string(text.substr(0, prefix.size())).c_str(),
                     std::u16string(prefix).c_str(), prefix.size()) == 0;
}

// The text must be at least prefix units long, or substr throws; FollowLink tests the prefix
// first.
int32_t NumberAfter(std::u16string_view text, size_t prefix) {
    return WStrToInt(std::u16string(text.substr(prefix)).c_str());
}

// Right and bottom edges are outside, so touching rectangles never both match.
bool Contains(const Rect& r, int32_t x, int32_t y) {
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

}  // namespace

void InitHtmlVisitedLinks() {
    g_visited = {};
}

void ShutdownHtmlVisitedLinks() {
    g_visited = {};
}

bool IsHtmlReferenceVisited(std::u16string_view reference) {
    return !g_visited.counts.empty() && g_visited.counts.count(FoldReference(reference)) != 0;
}

void AddHtmlVisitedLink(std::u16string_view reference) {
    // When full, the oldest entry makes room. If the ring holds A, B, A, dropping the first A
    // lowers its count from 2 to 1 and A still reads as visited.
    if (g_visited.ring.size() == kHtmlMaxVisited) {
        auto oldest = g_visited.counts.find(g_visited.ring.front());
        if (--oldest->second == 0) {
            g_visited.counts.erase(oldest);
        }
        g_visited.ring.pop_front();
    }
    g_visited.ring.push_back(FoldReference(reference));
    ++g_visited.counts[g_visited.ring.back()];
}

// A filled reference means the result is the internal flag, 1 or 0. With an empty one the result
// is the y to scroll to, or -1 when nothing is left for the caller to do.
int32_t CHtmlDocument::FollowLink(int32_t x, int32_t y, std::u16string& reference) {
    reference.clear();
    HtmlLink* hit = nullptr;
    for (HtmlLink& link : links) {
        for (const Rect& r : link.hotRects) {
            if (Contains(r, x, y)) {
                hit = &link;
                break;
            }
        }
        if (hit) {
            break;
        }
    }
    if (!hit || hit->href.empty()) {
        return -1;
    }
    // Links starting with # or ? are marked here only; they return before the shared list is
    // touched.
    hit->visited = 1;
    const std::u16string_view href = hit->href;
    if (href[0] == u'#') {
        const std::u16string name(href.substr(1));
        // The first link whose name matches, ignoring case, supplies the position.
        for (const HtmlLink& link : links) {
            if (WStrICmp(link.name.c_str(), name.c_str()) == 0) {
                return link.anchorY;
            }
        }
        return -1;
    }
    if (href[0] != u'?') {
        reference = hit->href;
        AddHtmlVisitedLink(href);
        return hit->internal ? 1 : 0;
    }
    // "?Topic12" navigates to 12 with false, "?ForceTopic12" to 12 with true; other ? links go to
    // the context help gump if there is one.
    if (StartsWithNoCase(href, u"?Topic")) {
        HelpIndex::Navigate(NumberAfter(href, 6), false);
    } else if (StartsWithNoCase(href, u"?ForceTopic")) {
        HelpIndex::Navigate(NumberAfter(href, 11), true);
    } else if (CGump* help = GetContextHelpGump(); help && help->IsContextHelpGump()) {
        static_cast<CContextHelpGump*>(help)->HandleLink(href);
    }
    return -1;
}
