// The game server's character lists (0xA9, 0x86), the automatic play of a further shard, and
// the play and create requests with their client block.
#include <algorithm>

#include "app/data/byte_reader.h"
#include "app/report/report.h"
#include "app/settings/char_data.h"
#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/server_config_files.h"
#include "frontend/login_screens.h"
#include "gfx/text/unicode_font.h"
#include "gump/core/gump.h"
#include "net/login/connecting_box.h"
#include "net/login/login_boxes.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "net/login/shard_connections.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_builders.h"
#include "world/speech/system_message.h"

namespace {

// Turns the server's character lists into login slots and selection rows, and sends the requests
// that play or create a character. A full list goes one of two ways: on a further shard's
// connection its first character is played at once, otherwise the start locations and login flags
// are read and the selection screen is built. An update only refills a selection that already
// exists. A list that ends too early is dropped after the passwords read from it are wiped.
constexpr size_t kLocationText = 31;
constexpr size_t kLocationKept = 30;
constexpr size_t kPlayPacketSize = 73;

// Only the low 16 bits of the mask travel, low byte first: a mask of 0x0123 gives block[5] = 0x23
// and block[6] = 0x01. The login counter in BuildClientBlock is stored the other way round.
void PutMapMask(std::array<uint8_t, 30>& block) {
    const uint32_t mask = GetMapFileMask();
    block[5] = static_cast<uint8_t>(mask);
    block[6] = static_cast<uint8_t>(mask >> 8);
}

// A further shard plays its first character at once; with none its record is closed.
void PlayFirstOnShard(CShardEntry* shard, std::vector<CharacterRecord>& records) {
    FillCharacterSlots(records);
    LoginState& login = GetLoginState();
    const auto first = std::find_if(login.slots.begin(), login.slots.end(),
                                    [](const CharacterSlot& s) { return s.slot >= 0; });
    // A negative slot number marks an unused entry. The record is only flagged for closing here;
    // the connection itself is not touched.
    if (first == login.slots.end()) {
        ShowSystemMessage(0, 3, "You have no characters on " + shard->name + "!");
        shard->closeRequest = true;
        return;
    }
    g_CurrentCharacterSlot = first->slot;
    g_CharacterName = first->name;
    std::fill(std::begin(shard->characterName), std::end(shard->characterName), '\0');
    // At most one byte less than the field is copied, so the zero fill above always leaves a
    // terminator after a long name.
    std::copy_n(first->name.begin(), std::min(first->name.size(), sizeof shard->characterName - 1),
                shard->characterName);
    const size_t slot = static_cast<size_t>(first->slot);
    g_SpeechHue = g_CharDataHues.speech[slot];
    g_EmoteHue = g_CharDataHues.emote[slot];
    // This block is built by hand and holds just the map mask. BuildClientBlock would also raise
    // the login counter and write it to the configuration.
    std::array<uint8_t, 30> block{};
    PutMapMask(block);
    uint8_t buffer[kPlayPacketSize];
    // The name field carries the account name here, not the character's.
    PacketWriter w =
        BuildPlayCharacterPacket(buffer, g_AccountName, block, static_cast<uint32_t>(first->slot));
    if (w.Ok() && shard->connection != nullptr)
        shard->connection->SendPacket(w.Packet());
    // The further shard becomes the current connection only when no game connection is open;
    // otherwise the player stays where they are.
    if (!IsGameConnectionOpen())
        SetCurrentConnection(shard->connection);
    ShowSystemMessage(0, 3, "Connected to " + shard->name + " with " + first->name);
}

}  // namespace

// Each call has a lasting effect: it raises the login counter and writes it to the global
// configuration, so call it once per request. The counter goes into bytes 10 to 13 with the high
// byte first; a count that rises from 257 to 258 (0x0102) is sent as 0, 0, 1, 2.
std::array<uint8_t, 30> BuildClientBlock(bool withProfession) {
    std::array<uint8_t, 30> block{};
    PutMapMask(block);
    block[9] = CServerConfigFiles::IsUploadEnabled() ? 1 : 0;
    ++g_ClientLogin;
    WriteGlobalConfigValue(ConfigKind::ClientLogin, std::to_string(g_ClientLogin));
    block[10] = static_cast<uint8_t>(g_ClientLogin >> 24);
    block[11] = static_cast<uint8_t>(g_ClientLogin >> 16);
    block[12] = static_cast<uint8_t>(g_ClientLogin >> 8);
    block[13] = static_cast<uint8_t>(g_ClientLogin);
    if (withProfession)
        block[14] = GetChosenProfession();
    return block;
}

namespace {

// The named records go into the selection's rows and every record into the login's slots; the
// waiting boxes close: the front end's and the "Connecting... " one the server choice left up.
void ShowCharacterRecords(std::vector<CharacterRecord>& records) {
    // The record's index is its slot number, so gaps survive: the names "A", "" and "C" give rows
    // for slots 0 and 2. Records past the last login slot get no row.
    for (size_t i = 0; i < records.size() && i < kLoginCharacterSlots; ++i) {
        if (!records[i].name.empty())
            AddCharacterToSelection(records[i].name, static_cast<int32_t>(i));
    }
    FillCharacterSlots(records);
    DeleteFrontEndMessageBox();
    delete ConnectingBox;
    ConnectingBox = nullptr;
}

}  // namespace

void HandleCharacterListPacket(std::span<const uint8_t> packet) {
    LoginState& login = GetLoginState();
    // The slots are emptied before anything is read, so a list that is dropped below leaves none
    // from an earlier login.
    ClearCharacterSlots();
    SetLoginWindowTitle();
    ByteReader r(PacketBody(packet));
    const uint8_t count = r.U8();
    std::vector<CharacterRecord> records = ReadCharacterRecords(r, count);
    if (!r.Ok()) {
        for (CharacterRecord& record : records)
            WipeText(record.password);
        ReportError("Character list shorter than its %u records: dropped", unsigned{count});
        return;
    }
    login.characterCount = count;
    CShardEntry* shard = GetServicedShard();
    // On a further shard the handler ends here: the start locations and flags that follow are not
    // read, and no selection screen is made.
    if (shard != nullptr && shard->connection != nullptr &&
        shard->connection->IsShardConnection()) {
        PlayFirstOnShard(shard, records);
        return;
    }
    const uint8_t locationCount = r.U8();
    std::vector<StartLocation> locations(locationCount);
    for (StartLocation& location : locations) {
        const uint8_t index = r.U8();
        const std::string city(r.FixedText(kLocationText).substr(0, kLocationKept));
        const std::string building(r.FixedText(kLocationText).substr(0, kLocationKept));
        // An entry without a city keeps its default values but still takes its place in the
        // vector, so later entries do not move up.
        if (!city.empty()) {
            location.text = city + ": " + building;
            location.index = index;
        }
    }
    const uint32_t flags = r.U32BE();
    if (!r.Ok()) {
        for (CharacterRecord& record : records)
            WipeText(record.password);
        ReportError("Character list shorter than its start locations: dropped");
        return;
    }
    // A list with no start locations leaves the ones already held in place.
    if (locationCount != 0)
        login.locations = std::move(locations);
    SetLoginFlags(flags);

    // The selection has to exist before ShowCharacterRecords adds rows to it.
    CreateCharacterSelection();
    ShowCharacterRecords(records);
    SetMainMenuInput(false);
    ShowCharacterSelection();
}

void HandleCharacterListUpdatePacket(std::span<const uint8_t> packet) {
    if (GetCharacterSelection() == nullptr)
        return;
    ByteReader r(PacketBody(packet));
    const uint8_t count = r.U8();
    std::vector<CharacterRecord> records = ReadCharacterRecords(r, count);
    if (!r.Ok()) {
        for (CharacterRecord& record : records)
            WipeText(record.password);
        ReportError("Character list update shorter than its %u records: dropped", unsigned{count});
        return;
    }
    // Every slot's row is removed first, because the new list may be shorter or have gaps where
    // the old one had names. This happens only after the packet was read in full, so a short
    // update leaves the screen and slots as they were.
    for (int32_t slot = 0; slot < static_cast<int32_t>(kLoginCharacterSlots); ++slot)
        RemoveCharacterFromSelection(slot);
    ClearCharacterSlots();
    ShowCharacterRecords(records);
    SetCharacterSelectionInput(true);
}

void PlayCharacter(std::string_view name, std::string_view, int32_t slot) {
    ShowLoginBox("Entering Velmaren...", GetCharacterSelection());
    std::array<uint8_t, 30> block = BuildClientBlock(false);
    uint8_t buffer[kPlayPacketSize];
    PacketWriter w = BuildPlayCharacterPacket(buffer, name, block, static_cast<uint32_t>(slot));
    SendPacket(w);
    // The front end keeps the window at its own size; the world may be resized again.
    g_AllowWindowResize = 1;
}

void CreateCharacter() {
    ShowLoginBox("Creating character... ", GetAppearancePage(), false);
    SetTextStyle(0);
    // Must come before BuildClientBlock, which copies the upload setting into byte 9 of the block.
    CServerConfigFiles::SetUploadEnabled(true);
    std::array<uint8_t, 30> block = BuildClientBlock(true);
    const NewCharacterChoices choices = GetNewCharacterChoices();
    NewCharacter character = choices.character;
    character.name = choices.name;
    // With no slot chosen the index can be negative; it is raised to 0, since -1 cast to unsigned
    // would become 4294967295.
    character.slot = static_cast<uint32_t>(std::max(g_CurrentCharacterSlot, 0));
    uint8_t buffer[104];
    PacketWriter w = BuildCreateCharacterPacket(buffer, character, block);
    SendPacket(w);
}
