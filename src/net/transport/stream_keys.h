// The constants that key the stream layers: the login scrambler's four 16-bit key constants and
// three 32-bit step constants, and the game cipher's key constant. They are what the servers
// expect of this client, so they come from the installation's settings files (ScramblerKeys and
// CipherKey in qm.cfg or login.cfg) and the built-in values are only placeholders for our own
// test servers.
#pragma once

#include <cstdint>
#include <string_view>

struct StreamKeys {
    uint16_t scramblerKeys[4];
    uint32_t scramblerSteps[3];
    uint32_t cipherKey;
};

// The placeholder values used until the configuration names others.
StreamKeys DefaultStreamKeys();

// The keys that connections opened from now on use.
const StreamKeys& GetStreamKeys();
void SetStreamKeys(const StreamKeys& keys);

// Takes one configuration line's key and value when the key is one of the stream keys:
//   ScramblerKeys=k1,k2,k3,k4,s1,s2,s3   (four 16-bit then three 32-bit values)
//   CipherKey=c
// Values are decimal or 0x-prefixed hexadecimal. Returns false for other keys, and for a value
// that does not parse (the keys are then left as they were).
bool ApplyStreamKeySetting(std::string_view key, std::string_view value);
