// Finding, making and redrawing the draggable icons: the redraws the world model asks for when
// a spell's icon state or the armed ability changes, the icons dragged out of the books and the
// skills window, and icons made again from a saved layout (only for valid ids).
#pragma once

#include <cstdint>

class CIconGump;

enum class IconKind : int32_t { Spell = 0, Skill = 1, Ability = 2 };

// Redraws every spell icon of the spell; every ability icon.
void RedrawSpellIcons(int32_t spell);
void RedrawAbilityIcons();

// From a book: the newest icon of the kind and id comes forward, else one is made at the
// screen point less (20, 20); either way it follows the pointer from its centre.
CIconGump* DragOutBookIcon(IconKind kind, int32_t id, int32_t screenX, int32_t screenY);
// From the skills window: a new icon every time, centred on the pointer and pressed there; none
// for a skill that is not used actively.
CIconGump* DragOutSkillIcon(int32_t skill, int32_t screenX, int32_t screenY);

// An icon of a saved layout, linked at the top level; null (nothing made) when the id is not a
// skill below the skill count, a spell of the spell table or ability 1 or 2.
CIconGump* ReopenIcon(IconKind kind, int32_t x, int32_t y, int32_t id);
