// The login server's lists: the game server list (0xA8), the hand-over to a game server (0x8C)
// and the change-character list (0x81) with its old-style server choice.
#include <algorithm>
#include <cstdlib>

#include "app/data/byte_reader.h"
#include "app/report/memory.h"
#include "app/report/report.h"
#include "app/settings/config_file.h"
#include "app/settings/config_text.h"
#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "app/shell/system_survey.h"
#include "frontend/login_screens.h"
#include "frontend/main_menu_gump.h"
#include "net/login/connection_loss.h"
#include "net/login/login_boxes.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "net/login/server_pinger.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_builders.h"
#include "world/speech/system_message.h"

namespace {

constexpr size_t kServerNameField = 32;
constexpr size_t kServerNameKept = 15;
constexpr size_t kOldServerNameField = 16;
constexpr size_t kLocationText = 31;
constexpr size_t kLocationKept = 30;

void StoreNextLoginKey(uint8_t key) {
    g_NextLoginKey = key;
    SetConfigValue(ConfigKind::NextLoginKey, std::to_string(key));
}

// The list cannot be used: the message box over the main menu and the connection closed.
void RefuseServerList(const char* text) {
    CMainMenuGump* menu = GetMainMenuGump();
    if (menu != nullptr)
        SetMainMenuInput(false);
    ShowLoginBox(text, menu);
    SetConnectionLossReport(false);
    CloseGameConnection();
}

void ShowServersDown() {
    RefuseServerList(
        "The Quillmoor Online servers are currently down.  Please try again in a few "
        "moments.");
}

// A login to a further shard (its own connection, opened from the world).
bool IsFurtherShardLogin() {
    const CShardEntry* shard = GetServicedShard();
    return shard != nullptr && shard->connection != nullptr &&
           shard->connection->IsShardConnection();
}

// A list that cannot be read: the user is told at the main menu; a further shard's login only
// logs it, and the world goes on.
void RefuseUnreadableList() {
    if (!IsFurtherShardLogin())
        RefuseServerList("The server list could not be read.  Please try again in a few moments.");
}

// A further shard's login: the row named like the record is chosen at once, or the record is
// dropped.
void ChooseShardRow(CShardEntry* shard) {
    const auto& servers = GetLoginState().servers;
    const auto row = std::find_if(servers.begin(), servers.end(), [&](const GameServerRow& r) {
        return !r.name.empty() && EqualsNoCase(r.name, shard->name);
    });
    if (row != servers.end()) {
        uint8_t buffer[3];
        PacketWriter w = BuildSelectServerPacket(buffer, row->id);
        if (w.Ok() && shard->connection != nullptr)
            shard->connection->SendPacket(w.Packet());
        return;
    }
    ShowSystemMessage(33, 3, shard->name + " is not in the server list!");
    CGameConnection* connection = shard->connection;
    if (connection != nullptr) {
        connection->Close();
        QueueConnectionDelete(connection);
    }
    RemoveShardEntry(shard);
    SetServicedShard(nullptr);
}

struct LocationRow {
    std::string city;
    std::string building;
    int32_t index;
};

}  // namespace

uint8_t TimeZoneDistance(int32_t zone, int32_t biasHours) {
    const int32_t direct = std::abs(zone - biasHours);
    const int32_t around = 12 - zone < zone + 12 ? biasHours - zone + 24 : zone - biasHours + 24;
    return static_cast<uint8_t>(direct < around ? direct : around);
}

void HandleServerListPacket(std::span<const uint8_t> packet) {
    SendSystemInfo();
    SetLoginWindowTitle();
    ByteReader r(PacketBody(packet));
    const uint8_t key = r.U8();
    const uint8_t count = static_cast<uint8_t>(r.U16BE());
    if (!r.Ok()) {
        ReportError("Server list too short: dropped");
        RefuseUnreadableList();
        return;
    }
    StoreNextLoginKey(key);
    if (count == 0) {
        ShowServersDown();
        return;
    }
    if (count >= kMaxServerRows) {
        ReportError("Server list of %u rows refused: at most %zu are listed", unsigned{count},
                    kMaxServerRows - 1);
        RefuseUnreadableList();
        return;
    }
    std::vector<GameServerRow> rows(count);
    for (GameServerRow& row : rows) {
        const uint16_t id = r.U16BE();
        const std::string_view name = r.FixedText(kServerNameField);
        const uint8_t fullness = r.U8();
        const int8_t zone = r.I8();
        const std::span<const uint8_t> a = r.Bytes(4);
        if (!r.Ok())
            break;
        // A nameless row is still listed by its own id; only its figures stay zero.
        row.id = id;
        if (name.empty())
            continue;
        row.name = std::string(name.substr(0, kServerNameKept));
        row.fullness = fullness;
        row.timeZone = zone;
        row.address = uint32_t(a[3]) << 24 | uint32_t(a[2]) << 16 | uint32_t(a[1]) << 8 | a[0];
    }
    if (!r.Ok()) {
        ReportError("Server list shorter than its %u rows: dropped", unsigned{count});
        RefuseUnreadableList();
        return;
    }
    LoginState& login = GetLoginState();
    login.servers = std::move(rows);
    CServerPinger* pinger = CreateServerPinger();
    for (const GameServerRow& row : login.servers) {
        if (!row.name.empty())
            pinger->AddTarget(row.address);
    }

    if (IsFurtherShardLogin()) {
        ChooseShardRow(GetServicedShard());
        return;
    }
    DeleteFrontEndMessageBox();
    DeleteCharacterSelection();
    SetMainMenuInput(false);
    const int32_t bias = GetTimeZoneBiasHours();
    for (GameServerRow& row : login.servers)
        row.timeZoneDistance = TimeZoneDistance(row.timeZone, bias);
    OpenServerSelection();
}

void HandleGameServerAddressPacket(std::span<const uint8_t> packet) {
    ByteReader r(packet.size() > 1 ? packet.subspan(1) : std::span<const uint8_t>());
    const uint32_t address = r.U32BE();
    const uint16_t port = r.U16BE();
    const uint32_t key = r.U32BE();
    if (!r.Ok()) {
        ReportError("Game server address too short: dropped");
        return;
    }
    SetConnectionSeed(key);
    SetPendingGameServer(address, port);
}

void HandleChangeCharacterPacket(std::span<const uint8_t> packet) {
    LoginState& login = GetLoginState();
    const bool characters = IsEditingMode() || login.gameServerPhase;
    ByteReader r(PacketBody(packet));
    const uint8_t count = r.U8();
    const uint8_t key = r.U8();
    std::vector<CharacterRecord> records = ReadCharacterRecords(r, count);
    const uint8_t serverCount = r.U8();
    std::vector<std::pair<uint16_t, std::string>> servers;
    for (uint8_t i = 0; i < serverCount; ++i) {
        const int8_t id = r.I8();
        const std::string_view name = r.FixedText(kOldServerNameField);
        servers.emplace_back(static_cast<uint16_t>(static_cast<int16_t>(id)),
                             std::string(name.substr(0, kServerNameKept)));
    }
    const uint8_t locationCount = r.U8();
    std::vector<LocationRow> locations;
    for (uint8_t i = 0; i < locationCount; ++i) {
        const int8_t index = r.I8();
        std::string city(r.FixedText(kLocationText).substr(0, kLocationKept));
        std::string building(r.FixedText(kLocationText).substr(0, kLocationKept));
        locations.push_back({std::move(city), std::move(building), index});
    }
    if (!r.Ok()) {
        for (CharacterRecord& record : records)
            WipeText(record.password);
        ReportError("Change-character list shorter than its fields: dropped");
        return;
    }
    // Rows the location table cannot hold, and more runs than are shuffled, refuse the list.
    size_t runs = 0;
    for (size_t i = 0; i < locations.size(); ++i) {
        if (locations[i].index < 0 || locations[i].index >= locationCount) {
            for (CharacterRecord& record : records)
                WipeText(record.password);
            ReportError("Change-character list with start location %d of %u: dropped",
                        locations[i].index, unsigned{locationCount});
            return;
        }
        if (!locations[i].city.empty() && (i == 0 || locations[i].city != locations[i - 1].city))
            ++runs;
    }
    if (!login.gameServerPhase && runs > kMaxLocationRuns) {
        for (CharacterRecord& record : records)
            WipeText(record.password);
        ReportError("Change-character list with %zu start location runs: dropped", runs);
        return;
    }

    ClearCharacterSlots();
    SetLoginWindowTitle();
    if (characters) {
        CreateCharacterSelection();
        login.characterCount = count;
    }
    if (!login.gameServerPhase)
        StoreNextLoginKey(key);
    if (characters) {
        for (size_t i = 0; i < records.size() && i < kLoginCharacterSlots; ++i) {
            if (!records[i].name.empty())
                AddCharacterToSelection(records[i].name, static_cast<int32_t>(i));
        }
        FillCharacterSlots(records);
    } else {
        for (CharacterRecord& record : records)
            WipeText(record.password);
    }
    if (!characters && serverCount == 0) {
        ShowServersDown();
        return;
    }
    if (!login.gameServerPhase && serverCount != 0) {
        // The list carries no time zones: its rows keep distance 0.
        login.servers.assign(serverCount, GameServerRow{});
        for (size_t i = 0; i < servers.size(); ++i) {
            if (servers[i].second.empty())
                continue;
            login.servers[i].id = servers[i].first;
            login.servers[i].name = servers[i].second;
        }
    }
    if (locationCount != 0 && !login.gameServerPhase) {
        // Runs of the same city, drawn in random order; each row keeps the index it came with.
        std::vector<std::vector<StartLocation>> byRun;
        for (size_t i = 0; i < locations.size(); ++i) {
            const LocationRow& l = locations[i];
            if (l.city.empty())
                continue;
            if (byRun.empty() || i == 0 || l.city != locations[i - 1].city)
                byRun.emplace_back();
            byRun.back().push_back({l.city + ": " + l.building, l.index});
        }
        login.locations.clear();
        while (!byRun.empty()) {
            const size_t pick =
                static_cast<size_t>(RandomBelow(static_cast<int32_t>(byRun.size())));
            for (StartLocation& location : byRun[pick])
                login.locations.push_back(std::move(location));
            byRun[pick] = std::move(byRun.back());
            byRun.pop_back();
        }
    }
    DeleteFrontEndMessageBox();
    if (!characters)
        DeleteCharacterSelection();
    SetMainMenuInput(false);
    if (characters) {
        ShowCharacterSelection();
    } else {
        std::vector<std::pair<uint16_t, std::string>> rows;
        std::vector<const GameServerRow*> ordered;
        for (const GameServerRow& row : login.servers) {
            if (!row.name.empty())
                ordered.push_back(&row);
        }
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
            return a->timeZoneDistance < b->timeZoneDistance;
        });
        for (const GameServerRow* row : ordered)
            rows.emplace_back(row->id, row->name);
        OpenServerChoice(rows);
    }
    if (g_AutoLogIn && GetCharacterSelection() != nullptr)
        PressCharacterSelectionEnter();
}
