// Internet-cafe sessions: the cafe mode and id that switch the account login to its cafe form,
// the values kept in the user's value store ("noid", "nourl"), and the session reports sent
// through the cafe ping library while a cafe player plays (one reporting thread per session).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Start-up: the lock of the session list.
void CreateIGRListMutex();
// Reads the internet-cafe values; InitGameState calls it before the settings files. True when
// both were read.
bool LoadIGRRegistrySettings();
bool ReadIGRIdFromRegistry();
bool ReadIGRUrlFromRegistry();

bool IsIGRMode();
void SetIGRMode(bool on);
void SetIGRId(std::string_view id);
const std::string& GetIGRId();
const std::string& GetIGRUrl();

// One reported session, as 0xCE gives it.
struct CIGRSession {
    std::string userName;
    uint32_t serviceValue = 0;
    uint32_t interval = 0;  // seconds between heartbeats
    std::string igrId;
    std::string contextId;
    uint32_t serviceId = 0;
    std::string firstAddress;
    std::string secondAddress;
};

// 0xCE: starts a session (ending an earlier one) and remembers a new cafe id.
void HandleIGRSessionPacket(std::span<const uint8_t> packet);
void StoreIGRSession(const CIGRSession& session);
void StartIGRSession(const CIGRSession& session);
// Asks every session to end; the wait form also waits for their end reports, at most 5 s.
void EndAllIGRSessions();
void WaitIGRSessionsEnded();
// Sessions listed (tests and the wait).
size_t GetIGRSessionCount();

// The report line: "command=...&username=...&igrID=...&contextID=...&serviceID=...", each text
// with '%', '&', '=' and control characters percent-encoded, cut to 2047 bytes.
std::string FormatIGRReport(std::string_view command, const CIGRSession& session);

// Back to the start-up state; waits for the reporting threads (shutdown and tests).
void ShutdownIGRSessions();
