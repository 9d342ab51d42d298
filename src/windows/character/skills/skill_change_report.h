// Tells the player of changes in a skill once they add up to the player's report threshold.
#pragma once

#include <cstdint>

// Called before the new value (tenths of a percent) is stored in the player's skill table.
void ReportSkillChange(int32_t skill, uint16_t value);
