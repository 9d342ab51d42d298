// The skill groups file, skillgrp.mul (little-endian). 8-bit form: i32 group count n, the
// 17-byte names of groups 1..n-1, 55 i32 group numbers. UTF-16 form: i32 -1, i32 n, the names
// as 17 UTF-16 units each, 55 i32 group numbers. Written in the 8-bit form only.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "windows/character/skills/skill_names.h"

// Reads the file's groups over `groups`; false when the file is damaged: a group count outside
// 1..12 leaves the groups as they were, a short file the fields it does not reach. Group numbers
// outside -1..n-1 read as 0; names are cut at 16 characters.
bool ReadSkillGroups(std::span<const uint8_t> bytes, SkillGroups& groups);
// The 8-bit form, each name slot zero-filled after its terminator.
std::vector<uint8_t> WriteSkillGroups(const SkillGroups& groups);
