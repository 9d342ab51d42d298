/*
 * The list of top-level windows is the only register of icons: redraws and lookups walk it and
 * test the kind before casting. A drag from a book reuses an icon found there, while skill drags
 * and saved layouts make a new one. New icons are linked before they are returned.
 */
#include "windows/character/icons/icon_kinds.h"

#include "gump/core/gump_system.h"
#include "windows/character/icons/ability_icon_gump.h"
#include "windows/character/icons/skill_icon_gump.h"
#include "windows/character/icons/spell_icon_gump.h"
#include "windows/character/skills/skill_names.h"
#include "world/actions/spells.h"

namespace {

constexpr int32_t kBookOffset = 20;

// Compares the ids entry by entry, so they need not be contiguous or equal to their index.
bool IsSpellOfTable(int32_t spell) {
    for (int32_t i = 0; i < GetSpellCount(); ++i) {
        if (GetSpellIdByIndex(i) == spell) {
            return true;
        }
    }
    return false;
}

bool IsKind(const CGump* g, IconKind kind) {
    switch (kind) {
        case IconKind::Spell:
            return g->IsSpellIconGump();
        case IconKind::Skill:
            return g->IsSkillIconGump();
        case IconKind::Ability:
            return g->IsAbilityIconGump();
    }
    return false;
}

int32_t IdOf(const CGump* g) {
    if (g->IsSpellIconGump()) {
        return static_cast<const CSpellIconGump*>(g)->id;
    }
    if (g->IsSkillIconGump()) {
        return static_cast<const CSkillIconGump*>(g)->id;
    }
    // Whatever is neither a spell nor a skill icon is cast to an ability icon, so the kind must be
    // checked first, as DragOutBookIcon does.
    return static_cast<const CAbilityIconGump*>(g)->id;
}

CIconGump* Make(IconKind kind, int32_t x, int32_t y, int32_t id) {
    switch (kind) {
        case IconKind::Spell:
            return new CSpellIconGump(x, y, id);
        case IconKind::Skill:
            return new CSkillIconGump(x, y, id);
        case IconKind::Ability:
            return new CAbilityIconGump(x, y, id);
    }
    return nullptr;
}

}  // namespace

void RedrawSpellIcons(int32_t spell) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsSpellIconGump() && static_cast<CSpellIconGump*>(g)->id == spell) {
            static_cast<CSpellIconGump*>(g)->Redraw();
        }
    }
}

void RedrawAbilityIcons() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsAbilityIconGump()) {
            static_cast<CAbilityIconGump*>(g)->Redraw();
        }
    }
}

CIconGump* DragOutBookIcon(IconKind kind, int32_t id, int32_t screenX, int32_t screenY) {
    CIconGump* found = nullptr;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (IsKind(g, kind) && IdOf(g) == id) {
            // The walk goes on after a match, so the last match in the list is the one kept.
            found = static_cast<CIconGump*>(g);
        }
    }
    if (found) {
        found->BringToFront(false);
    } else {
        // A pointer at (300, 200) puts the new icon's corner at (280, 180); a reused icon stays
        // where it is until the drag moves it.
        found = Make(kind, screenX - kBookOffset, screenY - kBookOffset, id);
        found->Link(nullptr);
    }
    found->StartDragFromCentre();
    return found;
}

CIconGump* DragOutSkillIcon(int32_t skill, int32_t screenX, int32_t screenY) {
    const SkillTable& table = GetSkillTable();
    // The range test has to come first, since the skill then indexes the flags.
    if (skill < 0 || skill >= table.count ||
        !(table.flags[static_cast<size_t>(skill)] & kSkillUsable)) {
        return nullptr;
    }
    auto* icon = new CSkillIconGump(0, 0, skill);
    // The size is known only after construction, so the icon is made at (0, 0) and centred here: a
    // width of 120 at screen x 300 gives 240. The minimized position is kept equal, as in the
    // constructor.
    icon->x = icon->minimizedX = screenX - icon->width / 2;
    icon->y = icon->minimizedY = screenY - icon->height / 2;
    icon->Link(nullptr);
    icon->BringToFront(false);
    // Goes through the ordinary press handler, so click tracking begins as for a real press at the
    // icon's centre.
    icon->OnLButtonDown(icon->width / 2, icon->height / 2);
    SetCapturedGump(icon);
    return icon;
}

CIconGump* ReopenIcon(IconKind kind, int32_t x, int32_t y, int32_t id) {
    // Checked before anything is made, because the constructors do not refuse an id: a skill icon,
    // for one, would come out as a frame without a name.
    const bool valid = (kind == IconKind::Skill && id >= 0 && id < GetSkillTable().count) ||
                       (kind == IconKind::Spell && IsSpellOfTable(id)) ||
                       (kind == IconKind::Ability && (id == 1 || id == 2));
    if (!valid) {
        return nullptr;
    }
    CIconGump* icon = Make(kind, x, y, id);
    icon->Link(nullptr);
    return icon;
}
