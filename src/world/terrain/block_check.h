// The map-block check: while the server has asked for it, each map block the terrain reads is
// compared once per run with a digest table (4 bits a block, even block numbers in the high
// nibble) and a differing block is reported to the server with its bytes. The table is read from
// the file named by the "MapDigestFile" setting; without that file no block is checked.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Reads the digest table from a file; an empty name or a missing file leaves no table. False
// when no table is loaded afterwards.
bool LoadMapBlockDigests(const std::string& path);
void SetMapBlockDigests(std::span<const uint8_t> table);
// The check switch (packet 0xC6 turns it on); turning it on reads the table of the setting when
// none is loaded.
void SetMapBlockCheck(bool on);
// Forgets the checked blocks and the table (the end of a run, and tests).
void ResetMapBlockCheck();

// The 4-bit check value of a block's bytes: the low nibble of the MD5 digest's first byte.
uint8_t MapBlockCheckValue(std::span<const uint8_t, 196> block);
// Checks a block read from the map once: sends 0xC5 when its value differs from the table.
void CheckMapBlock(uint32_t blockNumber, const uint8_t* block);
