/*
 * Shows the login server's game servers with ping figures and sends the player's choice back. The
 * constructor copies the login state's rows into the shared server list, sorts them, and fills the
 * chooser through RefreshRows. The pinger's callback only raises an atomic flag; Draw sees it and
 * refills the rows. Accept, the default button and Enter end in SelectServer, which stores the
 * choice, sends it and deletes the window, while cancel deletes it and brings back the main menu.
 * The server list must stay in the same order as the login state's rows, since one index is used
 * for both.
 */
#include "frontend/server_select_gump.h"

#include <algorithm>
#include <cstdio>

#include "app/language/cliloc.h"
#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "frontend/login_phase.h"
#include "frontend/main_menu_gump.h"
#include "frontend/server_list.h"
#include "gump/controls/choice_gumps.h"
#include "gump/controls/input_control.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/gump_system.h"
#include "net/login/cafe_session.h"
#include "net/login/login_state.h"
#include "net/login/server_pinger.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"

namespace {

CServerSelectGump* g_selection = nullptr;
// Atomic because the pinger's thread raises it while the drawing code reads it.
std::atomic<bool> g_rowsDirty{false};

constexpr int8_t kLastTimeZone = 50;
// The rows' ink: the lists' default text hue is drawn light for dark fields, and the rows stand
// on the list's parchment.
constexpr uint16_t kServerRowHue = 2;

struct Heading {
    int32_t x;
    uint32_t cliloc;
    uint16_t font, hue;
};
constexpr Heading kHeadings[] = {
    {155, 1044579, 1, 88}, {400, 1044577, 1, 14}, {470, 1044578, 9, 995}};

// The chooser's rows as the login server listed them: the opening sort takes the time-zone
// distance, its buttons the distance, the fullness and the latency; time zone 50 sorts last.
void FillServerList() {
    // The list is program-wide, so it is emptied first or a second visit would show every server
    // twice. Nameless rows are copied as well, which keeps index r here equal to index r in the
    // login state.
    std::vector<ServerListEntry>& entries = GetServerList();
    entries.clear();
    for (const GameServerRow& row : GetLoginState().servers) {
        ServerListEntry entry;
        entry.id = row.id;
        entry.name = row.name;
        entry.status = row.timeZone == kLastTimeZone ? '2' : 0;
        entry.firstKey = row.timeZoneDistance;
        entry.secondKey = row.fullness;
        entries.push_back(std::move(entry));
    }
}

// The pinger's target of each named row, in list order.
int32_t TargetOfRow(size_t row) {
    // Only named rows have a target, so the position is the count of named rows before this one.
    // With the names "A", "" and "C", row 0 gives 0, row 1 gives -1 and row 2 gives 1.
    const auto& servers = GetLoginState().servers;
    if (row >= servers.size() || servers[row].name.empty())
        return -1;
    int32_t target = 0;
    for (size_t i = 0; i < row; ++i)
        target += servers[i].name.empty() ? 0 : 1;
    return target;
}

// Returns the first match, or null. The pointer leads into the login state's own rows, so it must
// not be kept across a change to them. With named set, a row that has the id but no name is passed
// over.
const GameServerRow* FindRow(int32_t serverId, bool named) {
    for (const GameServerRow& row : GetLoginState().servers) {
        if (row.id == serverId && (!named || !row.name.empty()))
            return &row;
    }
    return nullptr;
}

}  // namespace

std::string FormatServerLatency(uint32_t received, uint32_t averageRoundTrip) {
    if (received == 0)
        return "-";
    // The field is at least three characters wide: 5 becomes "  5ms", 45 becomes " 45ms" and 1234
    // becomes "1234ms".
    char text[32];
    std::snprintf(text, sizeof text, "%3.1dms", static_cast<int>(averageRoundTrip));
    return text;
}

std::string FormatServerLoss(uint32_t sent, uint32_t received) {
    if (sent == 0)
        return "-";
    // The check above keeps the divisor from being zero, and the cast makes the division
    // fractional. With 4 sent and 3 received the loss is 25 and the text " 25%"; with none
    // received it is 100, which the next test turns into "-".
    const double loss = 100.0 - static_cast<double>(received) / sent * 100.0;
    if (!(loss < 100.0))
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%3.0f%%", loss);
    return text;
}

// The index is ignored because a refresh rebuilds all rows. No gump is touched here, as this runs
// off the main thread.
void OnServerPingUpdate(int32_t) {
    g_rowsDirty.store(true, std::memory_order_release);
}

bool AreServerRowsDirty() {
    return g_rowsDirty.load(std::memory_order_acquire);
}

bool CServerSelectGump::IsListed(int32_t serverId, bool named) {
    return FindRow(serverId, named) != nullptr;
}

CServerSelectGump::CServerSelectGump() {
    debugName = "ServerSelect gump";
    width = kFrontEndWidth;
    height = kFrontEndHeight;
    AllocateFrame(0, width, height);
    // Cleared before the callback is installed, so that an update arriving at once is not wiped
    // out.
    g_rowsDirty.store(false);
    if (CServerPinger* pinger = GetServerPinger())
        pinger->SetCallback(OnServerPingUpdate);
    SetKeyboardFocus(this);

    const auto& servers = GetLoginState().servers;
    // A nameless row is the default only when no row has a name.
    const auto named = std::find_if(servers.begin(), servers.end(),
                                    [](const GameServerRow& row) { return !row.name.empty(); });
    // The last used server wins only if it is still listed with a name. With rows 5 (nameless) and
    // 7 ("A") and a last server of 5, the default becomes 7. An empty list leaves the id at -1 and
    // the name empty.
    if (const GameServerRow* last = FindRow(g_LastServerID, true))
        defaultId = last->id;
    else if (named != servers.end())
        defaultId = named->id;
    else if (!servers.empty())
        defaultId = servers.front().id;
    if (const GameServerRow* row = FindRow(defaultId, false))
        defaultName = row->name;
    // Enter and the default button act on this id, the accept arrow on defaultId; both start at
    // the same row.
    secondDefaultId = defaultId;

    // The order matters: sorting reads the filled list, and RefreshRows does nothing while the
    // sort order is empty.
    FillServerList();
    list = new CScrollChoiceGump(this, 3500, 150, 90, 400, 316, nullptr, true, false);
    list->sortOrder = SortServerOrder(GetServerList(), CScrollChoiceGump::SortKey::First);
    RefreshRows();
    list->Link(this);

    (new CButtonGump(150, 390, 0, kButtonPush, 0, nullptr, 1417, 1417, 0))->Link(this);
    AddArtButton(this, 160, 400, 5608, 5610, 5609, 100015, OnServerSelectDefaultButton);
    defaultLabel = AddLabel(this, 240, 418, 160, 30, 9, 1153, defaultName);
    // The arrows may overlap; the forward one is linked last, so it lies in front.
    back = AddArtButton(this, 586, 435, 5537, 5539, 5538, 100018, OnServerSelectCancel);
    accept = AddArtButton(this, 610, 435, 5540, 5542, 5541, 100019, OnServerSelectAccept);
    for (const Heading& h : kHeadings) {
        auto* heading = new UnicodeInputControl(h.x, 70, 0, UnicodeInputControl::Size{300, 30},
                                                kFieldText, 30, h.font, h.hue, false, false, false);
        heading->SetText(ClilocText(h.cliloc, true));
        heading->Link(this);
        heading->Redraw();
    }
    g_selection = this;
}

// Leaves the list pointer null and the window unregistered, which is why RefreshRows and
// SelectServer test the list before using it.
CServerSelectGump::CServerSelectGump(Bare) {
    debugName = "ServerSelect gump";
    width = kFrontEndWidth;
    height = kFrontEndHeight;
}

CServerSelectGump::~CServerSelectGump() {
    // The callback is removed before the pinger goes. The window pointer and the keyboard focus
    // are given up only if they are still this window's, so a successor keeps its own.
    if (CServerPinger* pinger = GetServerPinger())
        pinger->ClearCallback();
    DestroyServerPinger();
    if (g_selection == this)
        g_selection = nullptr;
    if (GetKeyboardFocus() == this)
        KillKeyboardFocus();
}

CServerSelectGump* GetServerSelectGump() {
    return g_selection;
}

void CServerSelectGump::RefreshRows() {
    if (list == nullptr || list->sortOrder.empty())
        return;
    list->ClearEntries();
    CServerPinger* pinger = GetServerPinger();
    std::vector<ServerListEntry>& entries = GetServerList();
    for (uint8_t r : list->sortOrder) {
        if (r >= entries.size())
            continue;
        std::string latency = "-", loss = "-";
        // The sort order holds row numbers, not ids, so r serves both the entries and the target
        // lookup. A nameless row gets -1 and keeps its dashes.
        const int32_t index = TargetOfRow(r);
        if (pinger != nullptr && index >= 0) {
            if (auto target = pinger->GetTarget(index)) {
                latency = FormatServerLatency(target->received, target->averageRoundTrip);
                loss = FormatServerLoss(target->sent, target->received);
                // The figures are also written back to the shared entry, not just shown, so they
                // are there for sorting by latency.
                entries[r].latencyKnown = target->received > 0;
                entries[r].latency = static_cast<int32_t>(target->averageRoundTrip);
            }
        }
        list->AddEntry(entries[r].id, entries[r].name.c_str(), kServerRowHue, latency.c_str(),
                       loss.c_str());
    }
    list->Redraw();
}

void CServerSelectGump::SelectServer(int32_t serverId, std::string_view) {
    const GameServerRow* row = FindRow(serverId, false);
    if (row == nullptr)
        return;
    g_ShardName = row->name;
    SetConfigValue(ConfigKind::LastServerID, std::to_string(serverId));
    // The shard being serviced is preferred; the current connection's entry is the fallback, and
    // with neither the name is simply not copied.
    CShardEntry* shard = GetServicedShard();
    if (shard == nullptr)
        shard = FindShardEntry(GetCurrentConnection());
    if (shard != nullptr)
        shard->name = g_ShardName;
    uint8_t buffer[3];
    SendPacket(BuildSelectServerPacket(buffer, static_cast<uint16_t>(serverId)));
    g_LastServerID = serverId;
    // Trailing spaces are cut only after the shard entry took its copy, so "Alpha  " stays padded
    // there and becomes "Alpha" here. For a name of spaces alone the search gives npos, npos + 1
    // wraps to 0, and the name is emptied.
    g_ShardName.erase(g_ShardName.find_last_not_of(' ') + 1);
    // The chooser closes with a choice made: it shows "Connecting... " and keeps the connection.
    if (list != nullptr)
        list->notChosen = 0;
    // No member may be used after this, so callers make SelectServer their last step. An unlisted
    // id returns earlier and leaves the window open.
    delete this;
}

void CServerSelectGump::Draw(const Rect& clip) {
    if (!visible)
        return;
    if (AreServerRowsDirty())
        RefreshRows();
    CGump::Draw(clip);
}

bool CServerSelectGump::HitTest(int32_t px, int32_t py) {
    // The area reaches 200 pixels past the right edge and 150 past the bottom: at 640x480, x up to
    // 839 and y up to 629 still hit.
    return visible && px >= 0 && px < width + 200 && py >= 0 && py < height + 150;
}

void CServerSelectGump::OnLButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
}

void CServerSelectGump::OnKey(uint32_t key) {
    if (key == 13)
        OnEnter();
}

void CServerSelectGump::OnEnter() {
    SelectServer(secondDefaultId, {});
}

void OnServerSelectAccept(CGump* gump) {
    auto* selection = static_cast<CServerSelectGump*>(gump);
    // A nameless server is accepted here, whereas the default button insists on a name.
    if (!CServerSelectGump::IsListed(selection->defaultId, false))
        return;
    selection->visible = 0;
    selection->SelectServer(selection->defaultId, {});
}

void OnServerSelectDefaultButton(CGump* gump) {
    auto* selection = static_cast<CServerSelectGump*>(gump);
    if (!CServerSelectGump::IsListed(selection->secondDefaultId, true))
        return;
    selection->visible = 0;
    selection->SelectServer(selection->secondDefaultId, {});
}

void OnServerSelectCancel(CGump*) {
    EndAllIGRSessions();
    // The old window is destroyed first, so its destructor has released the pinger and the focus
    // before the new menu is built. Deleting a null pointer is harmless.
    delete g_selection;
    ReplaceMainMenu();
}
