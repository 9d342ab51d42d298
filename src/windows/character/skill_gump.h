// The skills window's flag: set when the player asked for the window, so that the next skill
// list opens (or raises) it; the login confirm clears it.
#pragma once

void SetSkillListFlag(bool on);
bool GetSkillListFlag();
