/*
 * Caches the property lines of objects by serial and fetches them from the server. An announced
 * revision newer than the cached one queues a request or, for some objects in single-click mode,
 * stores a placeholder to be fetched later. Update sends queued requests up to a limit,
 * StoreFromPacket builds the list line by line, and OnListComplete takes the serial off the queue
 * and refreshes the display. The formatters read the cache: the first line serves as the name, the
 * rest as the body.
 */
#include "world/view/property_list.h"

#include <algorithm>
#include <climits>
#include <map>

#include "app/language/cliloc.h"
#include "app/text/wstring.h"
#include "gump/core/input_routing.h"
#include "net/login/in_world.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "platform/clock.h"
#include "windows/character/items/item_props.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tiledata_name.h"
#include "world/objects/world_packets.h"
#include "world/view/view_packets.h"

namespace {

constexpr int32_t kLoginFlagPropertyLists = 5;
constexpr uint32_t kAmountNameCliloc = 1050039;
constexpr uint32_t kStrengthRequirementCliloc = 1061170;
// State of an entry whose list was put off; a list filled from packets has state 0.
constexpr uint8_t kPlaceholder = 4;

struct Request {
    bool sent = false;
    uint32_t sentAt = 0;
};

// Serials from 0x80000000 up count as negative and sort first. This sets the order in which Trim
// walks the cache.
struct SignedLess {
    bool operator()(uint32_t a, uint32_t b) const {
        return static_cast<int32_t>(a) < static_cast<int32_t>(b);
    }
};

std::map<uint32_t, CPropertyList, SignedLess> g_cache;
// Holds both waiting and sent requests; a sent one stays until it completes, times out or is no
// longer wanted.
std::map<uint32_t, Request> g_queue;
// Style 1 asks for many serials in one packet; other values send one packet per serial.
int32_t g_style = 0;

uint32_t HeldSerial() {
    return GetHeldItem().held ? GetHeldItem().serial : 0;
}

// Drops up to n entries in three passes of preference: objects no longer known, then objects
// unknown or inside something, then any; never the held item's.
void Trim(size_t n) {
    // Shared by the three passes: with n = 50 and 30 entries dropped by the first, the later ones
    // drop at most 20 more.
    size_t dropped = 0;
    const uint32_t held = HeldSerial();
    auto pass = [&](auto droppable) {
        for (auto it = g_cache.begin(); it != g_cache.end() && dropped < n;) {
            CItem* o = FindObjectBySerial(it->first);
            if (it->first != held && droppable(o)) {
                it = g_cache.erase(it);
                ++dropped;
            } else {
                ++it;
            }
        }
    };
    pass([](const CItem* o) { return o == nullptr; });
    pass([](const CItem* o) { return o == nullptr || o->container != nullptr; });
    pass([](const CItem*) { return true; });
}

std::u16string LineText(const CPropertyLine& line, bool keepAmount) {
    CWString text;
    GetClilocString(text, line.cliloc);
    std::u16string out(text.View());
    if (line.arguments && !line.arguments->empty()) {
        std::u16string_view args = *line.arguments;
        const bool dropAmount = line.cliloc == kAmountNameCliloc && !keepAmount;
        if (dropAmount) {
            const size_t tab = args.find(u'\t');
            // Cuts the arguments after the first tab, so "5\tgold" leaves "gold"; without a tab
            // nothing is left.
            args = tab == std::u16string_view::npos ? std::u16string_view{} : args.substr(tab + 1);
        }
        out = FormatClilocArgs(out, args, line.cliloc);
        // A text that began with the amount may now begin with a space, so one is removed.
        if (dropAmount && !out.empty() && out.front() == u' ') {
            out.erase(0, 1);
        }
    }
    CWString titled(out);
    titled.MakeTitleCase();
    return std::u16string(titled.View());
}

bool ExceedsStrength(const CPropertyLine& line) {
    if (line.cliloc != kStrengthRequirementCliloc || !line.arguments || !g_Player) {
        return false;
    }
    int64_t value = 0;
    for (char16_t c : *line.arguments) {
        if (c < u'0' || c > u'9') {
            break;
        }
        // Reads the leading digits and stops at the first other character; no digits give 0. The
        // cap keeps long numbers from overflowing. An argument of "95" against a strength of 90
        // returns true.
        value = std::min<int64_t>(value * 10 + (c - u'0'), INT32_MAX);
    }
    return value > g_Player->strength;
}

bool StillWanted(uint32_t serial) {
    // The held item counts as wanted even when the serial lookup does not find it.
    return FindObjectBySerial(serial) || serial == HeldSerial();
}

}  // namespace

bool ArePropertyListsEnabled() {
    return TestLoginFlag(kLoginFlagPropertyLists) || IsEditingMode();
}

bool HasPropertyList(const CItem* object) {
    if (!object) {
        return false;
    }
    // Such containers qualify whatever their graphic; other objects qualify by graphic number
    // alone, with both ends of each range included.
    if (object->ReleaseWithCell() && object->IsContainer()) {
        return true;
    }
    const uint32_t g = object->graphic;
    return (g >= 2979 && g <= 3086) || (g >= 4759 && g <= 4766) || (g >= 15946 && g <= 15957) ||
           (g >= 3796 && g <= 3806) || (g >= 4453 && g <= 4484) || g == 7976 || g == 7977;
}

namespace CPropertyListCache {

void Clear() {
    g_queue.clear();
    const uint32_t held = HeldSerial();
    for (auto it = g_cache.begin(); it != g_cache.end();) {
        // The held item's list survives. The test against 0 keeps an entry with serial 0 from
        // matching "nothing held".
        it = it->first == held && held != 0 ? std::next(it) : g_cache.erase(it);
    }
}

bool IsStale(uint32_t serial, int32_t revision) {
    auto it = g_cache.find(serial);
    // With revision 5 cached, an announced 5 is current and 6 is stale. A missing list is always
    // stale, and a placeholder, with revision 0, is stale for any positive revision.
    return it == g_cache.end() || it->second.revision < revision;
}

void QueueRequest(uint32_t serial) {
    // A serial already queued keeps its entry, so a request in flight is not sent twice and its
    // time-out is not restarted.
    g_queue.try_emplace(serial);
}

void RequestOrQueue(uint32_t serial) {
    CItem* o = FindObjectBySerial(serial);
    // A known object outside any container gets a placeholder; contained or unknown ones are
    // queued.
    if (o && o->container == nullptr) {
        StoreDeferred(serial);
    } else {
        QueueRequest(serial);
    }
}

void AnnounceRevision(uint32_t serial, int32_t revision, int32_t style) {
    // The style is taken over even when the cached list is current, since it governs all later
    // requests.
    g_style = style;
    if (!IsStale(serial, revision)) {
        return;
    }
    if (ItemProps::GetMode() == ItemProps::kModeSingleClick) {
        RequestOrQueue(serial);
    } else {
        QueueRequest(serial);
    }
}

void StoreDeferred(uint32_t serial) {
    // Replaces the whole entry: any lines cached before are lost and the revision returns to 0.
    g_cache[serial] = CPropertyList{{}, 0, kPlaceholder};
}

bool IsDeferred(uint32_t serial) {
    auto it = g_cache.find(serial);
    return it != g_cache.end() && it->second.state == kPlaceholder;
}

void DeferAllPending() {
    // Requests already sent are put off too, and their send times are forgotten.
    for (const auto& [serial, request] : g_queue) {
        StoreDeferred(serial);
    }
    g_queue.clear();
}

void QueueAllDeferred() {
    for (const auto& [serial, list] : g_cache) {
        // The placeholder stays in the cache while its request is queued, until StoreFromPacket
        // clears the state.
        if (list.state == kPlaceholder) {
            QueueRequest(serial);
        }
    }
}

const CPropertyList* Find(uint32_t serial) {
    auto it = g_cache.find(serial);
    // The pointer leads into the map and holds until that entry is erased.
    return it == g_cache.end() ? nullptr : &it->second;
}

int32_t GetLineCount(uint32_t serial) {
    const CPropertyList* list = Find(serial);
    return list ? static_cast<int32_t>(list->lines.size()) : 0;
}

bool IsComplete(uint32_t serial) {
    const CPropertyList* list = Find(serial);
    // Lines may be stored while the request is still queued; the list counts as complete only once
    // OnListComplete has removed it.
    return list && list->state == 0 && !g_queue.contains(serial);
}

size_t GetEntryCount() {
    return g_cache.size();
}

bool IsQueued(uint32_t serial) {
    return g_queue.contains(serial);
}

void Update() {
    // While the right button is held nothing is sent and no time-out is handled; the queue waits
    // for a later pass.
    if (IsRightButtonHeld()) {
        return;
    }
    CGameConnection* connection = GetCurrentConnection();
    if (!InWorldFlag && !(connection && connection->IsGamePhase())) {
        return;
    }
    const uint32_t now = platform::GetTickCount();
    size_t inFlight = 0;
    for (auto it = g_queue.begin(); it != g_queue.end();) {
        // A timed-out request is forgotten, not repeated, and must be queued again. The unsigned
        // difference survives a tick wrap: sent at 0xFFFFFFF0 and checked at 0x10 gives 32.
        const bool timedOut = it->second.sent && now - it->second.sentAt > kRequestTimeoutMs;
        if (timedOut || !StillWanted(it->first)) {
            it = g_queue.erase(it);
            continue;
        }
        // Counted after the removals, so timed-out requests free their places in this same pass.
        inFlight += it->second.sent ? 1 : 0;
        ++it;
    }
    std::vector<uint32_t> batch;
    for (auto& [serial, request] : g_queue) {
        // Requests beyond the limit stay unsent in the queue for a later pass.
        if (inFlight >= kMaxInFlight) {
            break;
        }
        if (request.sent) {
            continue;
        }
        if (g_style == 1) {
            batch.push_back(serial);
        } else {
            uint8_t buffer[16];
            SendWorldPacket(BuildPropertyRevisionRequestPacket(buffer, serial));
        }
        request.sent = true;
        request.sentAt = now;
        ++inFlight;
    }
    if (!batch.empty()) {
        // Each serial in the batch also raised inFlight, so there are at most kMaxInFlight of them
        // and the buffer has four bytes for each.
        uint8_t buffer[3 + 4 * kMaxInFlight];
        SendWorldPacket(BuildPropertyListRequestPacket(buffer, batch));
    }
}

void DropList(uint32_t serial) {
    g_cache.erase(serial);
}

void StoreFromPacket(uint32_t serial, uint32_t revision, uint32_t cliloc,
                     std::u16string_view arguments) {
    // Trimming happens only before a new serial is added, so an update does not evict the list it
    // is about to extend.
    if (!g_cache.contains(serial) && g_cache.size() > kMaxEntries) {
        Trim(kTrimCount);
    }
    const auto rev = static_cast<int32_t>(revision);
    auto [it, made] = g_cache.try_emplace(serial);
    CPropertyList& list = it->second;
    // The first line of a different revision empties the list; further lines with the same
    // revision are added to it.
    if (made || list.revision != rev) {
        list = CPropertyList{{}, rev, 0};
    }
    list.state = 0;
    auto same = std::find_if(list.lines.begin(), list.lines.end(),
                             [&](const CPropertyLine& l) { return l.cliloc == cliloc; });
    // A line with a cliloc already present replaces the old one and moves to the end: A, B, C
    // followed by a new A becomes B, C, A.
    if (same != list.lines.end()) {
        list.lines.erase(same);
    }
    list.lines.push_back(
        {cliloc, arguments.empty() ? std::nullopt : std::optional<std::u16string>(arguments)});
}

void OnListComplete(uint32_t serial) {
    // The serial leaves the queue before the refresh, so that IsComplete can already hold when the
    // display reads the list.
    g_queue.erase(serial);
    ItemProps::RefreshIfShown(serial);
}

std::u16string FormatHtml(uint32_t serial, bool centre, bool keepAmount) {
    std::u16string out = centre ? u"<CENTER>" : u"";
    const CPropertyList* list = Find(serial);
    if (list && !list->lines.empty()) {
        // Without cached lines an item falls back to its display name, while a mobile or unknown
        // object gives no text.
        out += LineText(list->lines.front(), keepAmount);
    } else if (CItem* o = FindObjectBySerial(serial); o && !o->IsMobile()) {
        CWString name(GetItemDisplayName(*o));
        name.MakeTitleCase();
        out += name.View();
    }
    if (centre) {
        out += u"</CENTER>";
    }
    return out;
}

std::u16string FormatPlain(uint32_t serial, bool centre, bool noNotice) {
    const CPropertyList* list = Find(serial);
    std::u16string body;
    if (list && list->lines.size() >= 2) {
        // Starts at the second line because FormatHtml shows the first one as the name.
        for (size_t i = 1; i < list->lines.size(); ++i) {
            if (i > 1) {
                body += u"<BR>";
            }
            const CPropertyLine& line = list->lines[i];
            const bool red = ExceedsStrength(line);
            if (red) {
                body += u"<BASEFONT COLOR=#FF0000>";
            }
            body += LineText(line, false);
            if (red) {
                // Sets the colour back to white, or the following lines would stay red.
                body += u"<BASEFONT COLOR=#FFFFFF>";
            }
        }
    } else if (noNotice) {
        // Returns before the centre tags are added, so the caller gets a truly empty string.
        return {};
    } else {
        body = u"No significant properties...";
    }
    return centre ? u"<CENTER>" + body + u"</CENTER>" : body;
}

}  // namespace CPropertyListCache
