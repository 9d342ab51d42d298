#include "net/login/login_state.h"

#include <algorithm>

#include "app/data/byte_reader.h"
#include "app/settings/game_state.h"
#include "app/shell/main_window.h"
#include "net/login/connecting_box.h"
#include "net/login/login_flow.h"
#include "net/transport/packet_codec.h"

namespace {
LoginState g_login;
}  // namespace

LoginState& GetLoginState() {
    return g_login;
}

void WipeText(std::string& text) {
    volatile char* bytes = text.data();
    for (size_t i = 0; i < text.size(); ++i)
        bytes[i] = 0;
    text.clear();
}

void ClearCharacterSlots() {
    for (CharacterSlot& slot : g_login.slots) {
        WipeText(slot.password);
        slot = CharacterSlot{};
    }
}

void ResetLoginState() {
    ClearCharacterSlots();
    g_login = LoginState{};
}

bool IsGameServerPhase() {
    return g_login.gameServerPhase;
}

void SetGameServerPhase(bool on) {
    g_login.gameServerPhase = on;
}

void SetLoginWindowTitle() {
    std::string title = g_AccountName + " " + g_AccountLastName;
    if (g_login.gameServerPhase)
        title += " (" + g_ShardName + ")";
    SetWindowTitle(title.c_str());
}

namespace {
constexpr size_t kRecordField = 30;
constexpr size_t kRecordText = 29;
constexpr uint8_t kMinRecords = 5;
}  // namespace

std::vector<CharacterRecord> ReadCharacterRecords(ByteReader& reader, uint8_t count) {
    std::vector<CharacterRecord> records;
    const uint8_t total = std::max(count, kMinRecords);
    for (uint8_t i = 0; i < total; ++i) {
        CharacterRecord record;
        record.name = std::string(reader.FixedText(kRecordField).substr(0, kRecordText));
        record.password = std::string(reader.FixedText(kRecordField).substr(0, kRecordText));
        records.push_back(std::move(record));
    }
    return records;
}

void FillCharacterSlots(std::vector<CharacterRecord>& records) {
    for (size_t i = 0; i < records.size(); ++i) {
        if (i < kLoginCharacterSlots && !records[i].name.empty()) {
            CharacterSlot& slot = g_login.slots[i];
            slot.slot = static_cast<int32_t>(i);
            slot.name = records[i].name;
            slot.password = records[i].password;
        }
        WipeText(records[i].password);
    }
}

std::span<const uint8_t> PacketBody(std::span<const uint8_t> packet) {
    const size_t length = std::min<size_t>(PacketLength(packet), packet.size());
    return length > 3 ? packet.subspan(3, length - 3) : std::span<const uint8_t>();
}

// The box shown while logging in that the choice gumps keep; its destructor clears it.
CGump* ConnectingBox = nullptr;

namespace {
bool g_loginInProgress = false;
}  // namespace

bool IsLoginInProgress() {
    return g_loginInProgress;
}

void SetLoginInProgress(bool on) {
    g_loginInProgress = on;
}
