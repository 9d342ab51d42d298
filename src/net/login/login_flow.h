// The login flow: choosing and connecting to a login server, the account login, the hand-over
// to a game server, the character requests, the login flags of the character list, the world
// resets around a login, and the screen-clearing operations of the front end.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class CGameConnection;

// Takes the character list's 32-bit flags word apart into login flags 0 and 2..10.
void SetLoginFlags(uint32_t flags);
// Whether login flag n (bit n of the flags word) is set, or the client is in editing mode.
bool TestLoginFlag(int32_t flag);

// The player's serial that the login confirm gave; 0 before it.
uint32_t GetLoginPlayerSerial();
void SetLoginPlayerSerial(uint32_t serial);

// Chooses the login server address from the LoginServer entries (or EditServer).
void SelectLoginServerAddress();
// Connects a new connection to a login server, trying every entry from a random one; false when
// every attempt failed.
bool ConnectToLoginServer();
// Shows "Verifying Account... " and sends the account login on the current connection.
void VerifyAccount(std::string_view account, std::string_view password, uint8_t nextLoginKey);
// 0xCF in internet-cafe mode, else 0x80. The password is never logged.
void SendAccountLogin(CGameConnection* connection, uint8_t nextLoginKey);

// Attaches the serviced record's connection to a game server (host byte order); called by the
// poll for a record whose reconnect request is set.
void AttachToGameServer(uint32_t address, uint16_t port);

// The character selection's play and the creation pages' last step.
void PlayCharacter(std::string_view name, std::string_view ignored, int32_t slot);
void CreateCharacter();
// The 30-byte client block of the play and create requests; each build counts one login and
// writes the count to the global qm.cfg at once.
std::array<uint8_t, 30> BuildClientBlock(bool withProfession);

// Prepares the client for play once the login is complete.
void ApplyDisplaySettings();
// World, facet, walk queue and update range back to empty around a login; the logout form also
// ends the internet-cafe sessions.
void ResetWorldState();
void ResetWorldStateForLogout();
// The whole back buffer, or the circular view area of it, to black.
void ClearBackBuffer();
void ClearViewArea();
// ClearViewArea's rows over a circular buffer of rows `width` pixels wide: the view's rows start
// at `start`, one width apart, and a row that runs past the end goes on at the beginning.
void ClearCircularView(std::span<uint16_t> pixels, int32_t width, int32_t start, int32_t viewWidth,
                       int32_t viewHeight);

// The time-zone distance of a server row: |zone - bias| around the 24-hour circle.
uint8_t TimeZoneDistance(int32_t zone, int32_t biasHours);

// Set from the account log-in until the world is entered or the log-in is given up.
bool IsLoginInProgress();
void SetLoginInProgress(bool on);

// Handlers of the login packets.
void HandleServerListPacket(std::span<const uint8_t> packet);
void HandleGameServerAddressPacket(std::span<const uint8_t> packet);
void HandleCharacterListPacket(std::span<const uint8_t> packet);
void HandleChangeCharacterPacket(std::span<const uint8_t> packet);
void HandleCharacterListUpdatePacket(std::span<const uint8_t> packet);
void HandleLoginDeniedPacket(std::span<const uint8_t> packet);
void HandleLoginErrorPacket(std::span<const uint8_t> packet);
void HandleDeleteCharacterResultPacket(std::span<const uint8_t> packet);
void HandleLoginCompletePacket(std::span<const uint8_t> packet);
void HandleEnableMapCheckPacket(std::span<const uint8_t> packet);
// Whether 0xC6 turned the map-block digest test on.
bool IsMapCheckEnabled();
