// The kind of argument each macro action takes: what the macro editor offers beside it and what
// the text form of a macro reads and writes after the action's name.
#pragma once

#include <cstdint>

enum class MacroArgument { None, Text, Direction, Window, Skill, Spell, Hand, Virtue, TargetKind };

MacroArgument MacroArgumentOf(int32_t action);
