// Settings files kept on the game server: when the server says so at login, the client reads
// and writes them under Desktop/common/, sends each changed file in a zlib-compressed 0xD0
// packet (checked at most every 300 seconds while in the world), writes the files the server
// sends, and takes part in the log-out handshake (0xD1) that flushes pending changes first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

inline constexpr int kServerFileTypes = 12;
inline constexpr uint32_t kServerFileCheckPeriodMs = 300000;
inline constexpr size_t kServerFileMaxCompressed = 4096;
inline constexpr size_t kServerFileMaxExpanded = 1 << 20;

class CServerConfigFiles {
public:
    struct State {
        uint8_t handshakePending = 0;
        uint8_t checkDue = 0;
        uint32_t lastCheckTime = 0;
        int32_t quitRequest = 0;
        uint8_t useServerFiles = 0;
        uint8_t upload = 0;
        uint32_t checksums[kServerFileTypes] = {};
    };
    static State& Get();
    // Back to the state at start-up.
    static void Reset();

    static bool UsesServerFiles() { return Get().useServerFiles != 0; }
    static void SetUseServerFiles(bool on);
    static bool IsUploadEnabled() { return Get().upload != 0; }
    static void SetUploadEnabled(bool on) { Get().upload = on; }

    // Types 0, 1, 3, 5, 7, 9 and 11 take part; the others are never checked, sent or accepted.
    static bool IsSynchronised(int type);
    // In the world: sends every synchronised file whose checksum changed (and reloads it unless
    // forced), at most once per period unless forced.
    static void CheckForChanges(bool force);
    static void SendFile(int type);
    // The 0xD1 notice of the log-out handshake: the changed files went out before it.
    static void SendLogoutNotice();
    // A file the server sent: written (a block that does not uncompress, or uncompresses to more
    // than kServerFileMaxExpanded bytes, leaves the file as it was), reloaded, and sent back
    // when uploading.
    static void ReceiveFile(int type, std::span<const uint8_t> data);
};

// The file of a type: a bare name for the filter lists, else "Desktop/common/<name>"; nothing
// for a type out of range.
std::optional<std::string> GetSettingsFilePath(int type);

// Where the built packets go: SendPacket unless a test captures them (nullptr restores it).
using ConfigPacketSender = std::function<void(std::span<const uint8_t> packet)>;
void SetConfigPacketSender(ConfigPacketSender sender);

// The handlers of the 0xD0 and 0xD1 packets; their builders are with the other packet builders.
void HandleConfigFilePacket(std::span<const uint8_t> packet);
void HandleLogoutOkPacket(std::span<const uint8_t> packet);
