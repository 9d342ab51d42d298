/*
 * Turns a help queue packet into a call record and shows it, either as a plain message or as an
 * HTML page. The handler parses first, deals with the cases that need no page, then shows the
 * page, stores the call and checks which shard it belongs to. The stored call and the page pointer
 * are shared state: the escalation dialog reads the call when it sends and may delete the page, so
 * the pointer is validated before use.
 */
#include "chat/help/help_call.h"

#include <algorithm>

#include "app/data/byte_reader.h"
#include "app/data/facets.h"
#include "app/report/memory.h"
#include "app/settings/config_text.h"
#include "app/settings/game_state.h"
#include "chat/help/help_queue.h"
#include "gump/core/gump_system.h"
#include "gump/html/html_gump.h"
#include "net/handlers/packet_fields.h"
#include "net/login/shard_connections.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "world/speech/speech.h"
#include "world/speech/system_message.h"

namespace {

constexpr uint32_t kOffline = 0xFFFFFFFF;
constexpr int32_t kTeleportSpread = 15;

// Holds the last call that reached the page. Packets that fail to parse, report an empty queue or
// just carry a message leave it alone.
HelpCall g_call;
CHtmlGump* g_page = nullptr;

std::string ReadCounted(ByteReader& r, size_t keep) {
    const uint8_t length = r.U8();
    const std::span<const uint8_t> bytes = r.Bytes(length);
    std::string text(bytes.begin(), bytes.end());
    // All counted bytes have been read by now, so cutting the text does not shift the next field.
    // Five bytes holding "AB", a zero and "CD" yield "AB". With no zero, find returns npos and
    // keep alone sets the limit.
    text = text.substr(0, std::min(text.find('\0'), keep));
    return text;
}

// The outside text as page text: each byte a unit, the HTML's own characters as entities.
void AppendEscaped(std::u16string& page, std::u16string_view text) {
    for (const char16_t unit : text) {
        switch (unit) {
            case u'<':
                page += u"&lt;";
                break;
            case u'>':
                page += u"&gt;";
                break;
            case u'&':
                page += u"&amp;";
                break;
            case u'"':
                page += u"&quot;";
                break;
            default:
                page.push_back(unit);
                break;
        }
    }
}

std::u16string Widened(std::string_view text) {
    std::u16string out;
    for (const char c : text) {
        // Going through uint8_t prevents sign extension: byte 0xE9 becomes 0x00E9, where a signed
        // char would give 0xFFE9.
        out.push_back(static_cast<char16_t>(static_cast<uint8_t>(c)));
    }
    return out;
}

void AppendEscaped(std::u16string& page, std::string_view text) {
    AppendEscaped(page, std::u16string_view(Widened(text)));
}

// Adds its text unescaped, so it is for markup and numbers built here. Text from the packet has to
// go through AppendEscaped.
void Append(std::u16string& page, std::string_view markup) {
    page += Widened(markup);
}

// Names the type of ordinary calls; page calls bring their own type text. Numbers without a case,
// such as 5 to 7, read as unknown.
const char* TypeName(uint32_t type) {
    switch (type) {
        case 0:
            return "STUCK";
        case 1:
            return "OTHER";
        case 2:
            return "HARASSMENT";
        case 3:
            return "ADVICE";
        case 4:
            return "TRANSFER";
        case 8:
            return "HELPME";
        default:
            return "UNKNOWN";
    }
}

void ShowOnPage(const std::u16string& page) {
    // An open page is reused, so place and size are set only when a new one is made and the user's
    // arrangement survives the next call.
    if (!g_page || !IsValidObject(g_page)) {
        const HtmlGumpPlace place = GetHtmlGumpPlace();
        g_page = new CHtmlGump(nullptr, 0, kCallPageFlags, 0, true);
        g_page->movable = 1;
        g_page->resizable = 1;
        g_page->helpQueueMenu = 1;
        g_page->SetRect(place.x, place.y, place.width, place.height);
    }
    g_page->SetText(page, 0);
}

// A call from another shard: the player goes to that shard's connection when there is one.
void FollowToShard(const HelpCall& call) {
    // Comes before the connection test, so it runs whether or not the other shard is connected.
    SaveShardPosition();
    const auto& shards = GetShardList();
    // Entries in the shard list can be null, so each is tested before its name is compared,
    // ignoring case.
    const bool connected = std::any_of(shards.begin(), shards.end(), [&](const auto& entry) {
        return entry && EqualsNoCase(entry->name, call.shardName);
    });
    if (!connected) {
        ShowSystemMessage(kHelpQueueMessageHue, kHelpQueueMessageFont,
                          "You are not connected to " + call.shardName + "!");
        return;
    }
    SayAscii("=tp (" + std::to_string(6000 + RandomBelow(kTeleportSpread)) + " " +
                 std::to_string(2000 + RandomBelow(kTeleportSpread)) + ") f",
             0);
}

}  // namespace

uint32_t HelpQueueCustomerSerial = 0;

std::optional<HelpCall> ParseHelpCall(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    HelpCall call;
    // The first number is read and dropped just to reach the id behind it.
    r.U32BE();
    // The id is signed, which gives the special values: 0xFFFFFFFF becomes -1, no call in the
    // queue, and 0xFFFFFFF0 becomes -16, a page call.
    call.id = static_cast<int32_t>(r.U32BE());
    // Returns before the remaining fields are read, so an empty-queue packet that ends after the
    // id is not taken for a damaged one.
    if (r.Ok() && call.id == kNoCallInQueue) {
        return call;
    }
    call.numberA = r.U32BE();
    call.numberB = r.U32BE();
    call.customer = r.U32BE();
    // Only page calls carry these three fields. Reading them for another call would shift
    // everything that follows; its id text is made from the number instead.
    if (call.id == kPageCall) {
        call.idText = ReadCounted(r, kCallIdTextMax);
        call.shown = r.U8();
        call.typeText = ReadCounted(r, kCallTypeTextMax);
    } else {
        call.idText = std::to_string(call.id);
    }
    // A one-byte length cannot exceed 255, so this limit cuts nothing and only a zero byte can
    // shorten the name.
    call.customerName = ReadCounted(r, 255);
    r.U16BE();
    call.shardName = ReadCounted(r, 255);
    call.seconds = r.U32BE();
    call.facet = r.U16BE();
    call.x = static_cast<int32_t>(r.U32BE());
    call.y = static_cast<int32_t>(r.U32BE());
    call.z = static_cast<int32_t>(r.U32BE());
    call.volume = r.U32BE();
    call.rank = r.U32BE();
    call.unused = r.U32BE();
    call.type = r.U32BE();
    call.sameShard = r.U8();
    const std::span<const uint8_t> language = r.Bytes(3);
    // The language takes up three bytes whatever its length; the text stops at the first zero, so
    // "EN" and a zero give "EN".
    call.language.assign(language.begin(), std::find(language.begin(), language.end(), 0));
    const uint16_t units = r.U16BE();
    // The count is big-endian but the units are little-endian. The loop ends at the first failed
    // read, so a count larger than the packet does not run on, and the failed unit is not stored.
    for (uint16_t i = 0; i < units && r.Ok(); ++i) {
        const char16_t unit = r.U16LE();
        if (r.Ok()) {
            call.text.push_back(unit);
        }
    }
    // A packet that ran short gives no call at all, never a partly filled one.
    if (!r.Ok()) {
        return std::nullopt;
    }
    return call;
}

std::string HelpCallDuration(uint32_t seconds) {
    std::string text;
    uint32_t rest = seconds;
    // The comparisons are strict, so exact limits stay in the smaller unit: 60 gives "60s" and
    // 3600 gives "60m 0s". 3661 gives "1h 1m 1s", and 7205 gives "2h 5s" because no minutes are
    // left over.
    if (rest > 3600) {
        text += std::to_string(rest / 3600) + "h ";
        rest %= 3600;
    }
    if (rest > 60) {
        text += std::to_string(rest / 60) + "m ";
        rest %= 60;
    }
    return text + std::to_string(rest) + "s";
}

std::u16string BuildCallPage(const HelpCall& call) {
    std::u16string page;
    Append(page, "Customer: ");
    AppendEscaped(page, call.customerName);
    Append(page, " " + std::to_string(call.numberB) + " (" + std::to_string(call.numberA) + ") " +
                     (call.customer == kOffline ? "Offline" : "") + "<BR>Coords: ");
    AppendEscaped(page, call.shardName);
    const char* facet = GetFacetName(call.facet);
    // x and y are printed as unsigned numbers while z keeps its sign, so a height of -5 shows as
    // -5.
    Append(page, " (" + std::to_string(static_cast<uint32_t>(call.x)) + "," +
                     std::to_string(static_cast<uint32_t>(call.y)) + "," + std::to_string(call.z) +
                     ") map ");
    AppendEscaped(page, facet ? facet : "");
    Append(page, "<BR>ID: ");
    AppendEscaped(page, call.idText);
    Append(page, "<BR>Rank: " + std::to_string(call.rank) +
                     "  Volume: " + std::to_string(call.volume) + "<BR>Type: ");
    // A page call's type text comes from the packet and is escaped; the fixed names from TypeName
    // need no escaping.
    if (call.id == kPageCall) {
        AppendEscaped(page, call.typeText);
    } else {
        Append(page, TypeName(call.type));
    }
    Append(page, "<BR>Call Time: " + HelpCallDuration(call.seconds) + "<BR><BR>[");
    AppendEscaped(page, call.language);
    Append(page, "] ");
    AppendEscaped(page, std::u16string_view(call.text));
    return page;
}

void HandleHelpQueueCallPacket(std::span<const uint8_t> packet) {
    const std::optional<HelpCall> call = ParseHelpCall(packet);
    if (!call) {
        return;
    }
    if (call->id == kNoCallInQueue) {
        ShowSystemMessage(kHelpQueueMessageHue, kHelpQueueMessageFont,
                          "There is nothing in the queue available to you at this time.");
        return;
    }
    // A page call marked as not shown is just a message: the open page and the stored call both
    // stay as they were.
    if (call->id == kPageCall && call->shown == 0) {
        ShowWideMessage(kHelpQueueMessageHue, kHelpQueueMessageFont, call->text, call->language);
        return;
    }
    ShowOnPage(BuildCallPage(*call));
    g_call = *call;
    // Either the packet's flag or a name match by prefix, ignoring case, makes this a local call.
    // Only then does the customer serial change; a call from elsewhere keeps the previous one.
    if (!g_call.sameShard && !StartsWithNoCase(g_ShardName, g_call.shardName)) {
        FollowToShard(g_call);
    } else {
        HelpQueueCustomerSerial = g_call.customer;
    }
}

// Refers to the live record, so its contents change with the next call. Before the first call it
// is a default record with id 0.
const HelpCall& CurrentHelpCall() {
    return g_call;
}

CHtmlGump* GetCallPage() {
    // The page can be deleted elsewhere, for example when an escalation is sent, so a stale
    // pointer is cleared here instead of being returned.
    if (g_page && !IsValidObject(g_page)) {
        g_page = nullptr;
    }
    return g_page;
}

void ShutdownHelpCalls() {
    for (CGump* g = GetTopLevelGumps(); g;) {
        // The next gump is read first because deleting g makes its links unusable.
        CGump* next = g->nextSibling;
        if (g->IsEscalateGump()) {
            delete g;
        }
        g = next;
    }
    // The dialogs are gone by now, so none is left holding a pointer to this page. Deleting null
    // is harmless when no page is open.
    delete GetCallPage();
    g_page = nullptr;
    g_call = HelpCall();
}
