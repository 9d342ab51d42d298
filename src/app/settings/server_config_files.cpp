/*
 * Keeps a set of settings files in step with the game server. Outgoing, a check compares each
 * file's checksum with the remembered one, then compresses and sends those that differ. Incoming,
 * a packet handler unpacks the block, replaces the file, remembers its checksum and reloads the
 * settings that come from it. Both directions share one State, whose checksums, timer and flags
 * decide what is sent and when. At log-out the forced check has to run before the notice goes out,
 * and the server's answer clears the timer and flags and lets the log-out go on.
 */
#include "app/settings/server_config_files.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "app/report/report.h"
#include "app/settings/char_data.h"
#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/settings_files.h"
#include "frontend/logout.h"
#include "net/login/in_world.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"
#include "platform/clock.h"
#include "windows/character/skills/skill_names.h"
#include "world/speech/game_files.h"
#include "world/speech/system_message.h"

namespace {

// A 0xD0 packet: its header, the file number and the compressed file.
constexpr size_t kPacketBufferSize = 4 + kServerFileMaxCompressed;

ConfigPacketSender g_sender;

void Send(const PacketWriter& w) {
    // A packet that did not fit its buffer is dropped whole rather than sent cut short.
    if (!w.Ok())
        return;
    if (g_sender)
        g_sender(w.Packet());
    else
        SendPacket(w);
}

// Indexed by file type. From type 2 on, an even type and the odd one after it name the same file;
// types 0 and 1 are two different files.
constexpr const char* kFileNames[kServerFileTypes] = {
    "ignore.lst",   "qmbscene.lst", "qm.cfg",      "qm.cfg",      "chardata.mul", "chardata.mul",
    "skillgrp.mul", "skillgrp.mul", "desktop.qms", "desktop.qms", "macros.txt",   "macros.txt"};

// Diagnostic system messages of the exchange, shown while "RuntimeDebugMsg" is on.
void DebugMessage(const std::string& text) {
    if (g_RuntimeDebugMsg)
        ShowSystemMessage(33, 3, text);
}

std::string WithFile(const char* text, int type) {
    return std::string(text) + "  File " + std::to_string(type) + ".";
}

bool InRange(int type) {
    return type >= 0 && type < kServerFileTypes;
}

// A bare name lives with the global settings files; the others below Desktop/common/.
bool IsBareName(int type) {
    return type == 0 || type == 1;
}

std::optional<std::vector<uint8_t>> ReadTypeFile(int type) {
    auto path = GetSettingsFilePath(type);
    if (!path)
        return std::nullopt;
    // Only the bare names fall back to a shipped default; a file below Desktop/common/ is read
    // from the user directory or not at all.
    return IsBareName(type) ? ReadSettingsFile(*path) : ReadUserSettingsFile(*path);
}

uint32_t Adler(std::span<const uint8_t> bytes) {
    // Called with a null buffer, adler32 returns its starting value, 1. The single byte 97 then
    // gives 0x00620062.
    uLong sum = adler32(0, nullptr, 0);
    return static_cast<uint32_t>(adler32(sum, bytes.data(), static_cast<uInt>(bytes.size())));
}

// Applies a file that changed on disk to the running client. Types 8 and 9 fall to the default
// branch: desktop.qms is exchanged, but nothing is reloaded for it here.
void Reload(int type) {
    switch (type) {
        case 0:
        case 1:
            LoadFilterLists();
            break;
        case 2:
        case 3:
            LoadConfigFile(kGlobalConfigName, true);
            break;
        case 4:
        case 5:
            LoadCharData();
            break;
        case 6:
        case 7:
            LoadSkillGroups();
            break;
        case 10:
        case 11:
            LoadMacros();
            break;
        default:
            break;
    }
}

// Inflates a zlib block into at most `cap` bytes; nothing when it is damaged, cut short or larger.
std::optional<std::vector<uint8_t>> Uncompress(std::span<const uint8_t> data, size_t cap) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    std::vector<uint8_t> out;
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    bool done = false;
    while (true) {
        // True on the first pass too, since z starts zeroed, so the first buffer is also made
        // here. It doubles from 8192 bytes up to the cap, which stops a small block from expanding
        // without limit.
        if (z.avail_out == 0) {
            if (out.size() >= cap)
                break;
            size_t used = out.size();
            out.resize(std::min(std::max<size_t>(used * 2, 8192), cap));
            // Resizing may move the vector, so the output pointer is set again from the new
            // storage, just past the bytes already written.
            z.next_out = out.data() + used;
            z.avail_out = static_cast<uInt>(out.size() - used);
        }
        int status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            done = true;
            break;
        }
        // A full output buffer only means another round. Z_BUF_ERROR with room left means the
        // input ran out before the end of the stream, so the block was cut short.
        if (status != Z_OK && !(status == Z_BUF_ERROR && z.avail_out == 0))
            break;
    }
    size_t produced = z.total_out;
    inflateEnd(&z);
    if (!done)
        return std::nullopt;
    // Trims the unused tail of the last growth step; without this the file would end in zero
    // bytes.
    out.resize(produced);
    return out;
}

}  // namespace

CServerConfigFiles::State& CServerConfigFiles::Get() {
    static State state;
    return state;
}

void CServerConfigFiles::Reset() {
    // This also zeroes the checksums, so files with content count as changed at the next check.
    // The packet sender lies outside State and stays installed.
    Get() = State();
}

void CServerConfigFiles::SetUseServerFiles(bool on) {
    DebugMessage(std::string("Client ") + (on ? "WILL" : "WILL NOT") + " use server config files!");
    Get().useServerFiles = on;
}

bool CServerConfigFiles::IsSynchronised(int type) {
    // Taking only the odd type of each pair from 2 on makes a shared file travel once.
    return InRange(type) && (type == 0 || type % 2 == 1);
}

void CServerConfigFiles::CheckForChanges(bool force) {
    State& s = Get();
    if (!InWorldFlag)
        return;
    // When the period has run out, this call only marks the check as due; the next call does the
    // work. A forced call skips the wait.
    if (!s.checkDue && !force) {
        if (platform::GetTickCount() - s.lastCheckTime > kServerFileCheckPeriodMs)
            s.checkDue = 1;
        return;
    }
    s.upload = 0;
    for (int type = 0; type < kServerFileTypes; ++type) {
        if (!IsSynchronised(type))
            continue;
        auto bytes = ReadTypeFile(type);
        // A missing or empty file counts as 0, the same as the starting checksum, so a file that
        // never existed is not sent.
        uint32_t sum = bytes && !bytes->empty() ? Adler(*bytes) : 0;
        if (sum == s.checksums[type])
            continue;
        // Stored before sending, so a file too large to send is reported once for each change and
        // not at every check.
        s.checksums[type] = sum;
        SendFile(type);
        if (!force)
            Reload(type);
    }
    s.checkDue = 0;
    s.lastCheckTime = platform::GetTickCount();
}

void CServerConfigFiles::SendFile(int type) {
    if (!IsSynchronised(type))
        return;
    auto bytes = ReadTypeFile(type);
    std::vector<uint8_t> compressed;
    // A missing or empty file goes out as a packet without content, and ReceiveFile turns such a
    // packet into an empty file.
    if (bytes && !bytes->empty()) {
        compressed.resize(kServerFileMaxCompressed);
        uLongf size = static_cast<uLongf>(compressed.size());
        // The output size is the limit itself, so compress fails when the result would pass 4096
        // bytes, and nothing is sent.
        if (compress(compressed.data(), &size, bytes->data(), static_cast<uLong>(bytes->size())) !=
            Z_OK) {
            ReportMessage("The settings file %s is too large to keep on the server.",
                          kFileNames[type]);
            return;
        }
        compressed.resize(size);
    }
    uint8_t buffer[kPacketBufferSize];
    Send(BuildConfigFilePacket(buffer, static_cast<uint8_t>(type), compressed));
}

// Sends the notice alone; the caller runs the forced check first if changes are to reach the
// server.
void CServerConfigFiles::SendLogoutNotice() {
    uint8_t buffer[2];
    Send(BuildLogoutOkPacket(buffer));
}

void CServerConfigFiles::ReceiveFile(int type, std::span<const uint8_t> data) {
    State& s = Get();
    // Set before the type is checked, so even a refused file puts off the next periodic check.
    s.lastCheckTime = platform::GetTickCount();
    if (!IsSynchronised(type))
        return;
    std::vector<uint8_t> content;
    if (!data.empty()) {
        auto expanded = Uncompress(data, kServerFileMaxExpanded);
        if (!expanded) {
            ReportError("The server sent a damaged copy of %s; the file is kept as it was.",
                        kFileNames[type]);
            return;
        }
        content = std::move(*expanded);
    }
    // IsSynchronised has proved the type in range, so the path has a value. If the write fails,
    // the checksum and the live settings stay as they were.
    if (!WriteUserSettingsFile(*GetSettingsFilePath(type), content))
        return;
    s.checksums[type] = Adler(content);
    s.lastCheckTime = platform::GetTickCount();
    Reload(type);
    if (s.upload)
        SendFile(type);
}

std::optional<std::string> GetSettingsFilePath(int type) {
    if (!InRange(type))
        return std::nullopt;
    if (IsBareName(type))
        return std::string(kFileNames[type]);
    return std::string("Desktop/common/") + kFileNames[type];
}

void HandleConfigFilePacket(std::span<const uint8_t> packet) {
    uint32_t cursor = 0;
    uint8_t type = 0;
    if (!PacketReadByte(packet, cursor, type))
        return;
    DebugMessage(WithFile("Got config file packet from server!", type));
    // Files are taken only while the server keeps them, as the login flags said.
    if (!CServerConfigFiles::UsesServerFiles())
        return;
    // The four bytes taken off are the header and the file number: a length of 104 leaves 100
    // bytes of content. A length of 4 or less gives 0 instead of wrapping round.
    uint16_t length = PacketLength(packet);
    size_t count = length > 4 ? length - 4u : 0u;
    std::span<const uint8_t> data;
    if (!PacketReadBytes(packet, cursor, data, count))
        return;
    CServerConfigFiles::ReceiveFile(type, data);
}

void HandleLogoutOkPacket(std::span<const uint8_t> packet) {
    uint32_t cursor = 0;
    uint8_t confirmed = 0;
    PacketReadByte(packet, cursor, confirmed);
    DebugMessage("Got Logout OK packet!");
    CServerConfigFiles::State& s = CServerConfigFiles::Get();
    // Cleared before the log-out continues, so whatever runs next finds no handshake pending;
    // quitRequest is kept because the continuation needs it.
    s.checkDue = 0;
    s.lastCheckTime = 0;
    s.upload = 0;
    s.handshakePending = 0;
    ContinueAfterLogoutConfirmed(s.quitRequest);
}

void SetConfigPacketSender(ConfigPacketSender sender) {
    g_sender = std::move(sender);
}
