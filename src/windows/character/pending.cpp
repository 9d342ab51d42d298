// Least forms of the character windows' services whose own Parts are not built yet.
#include "windows/character/item_props.h"
#include "windows/character/skill_names.h"

char16_t SkillNameTable[kSkillNameCount][kSkillNameUnits];

namespace {
int32_t g_itemPropsMode = 2;
}  // namespace

// No property display exists yet: the mode is only remembered.
void ItemProps::SetMode(int32_t mode, bool) {
    g_itemPropsMode = (mode < 0 || mode > 3) ? 0 : mode;
}

int32_t ItemProps::GetMode() {
    return g_itemPropsMode;
}

// The skill groups file is not read yet.
void LoadSkillGroups() {}

// The skills files are not read yet.
void LoadSkillNames() {}

#include "windows/character/combat_ability_book_gump.h"
#include "windows/character/container_gump.h"
#include "windows/character/menu_bar_gump.h"
#include "windows/character/options_gump.h"
#include "windows/character/paperdoll_gump.h"
#include "windows/character/stack_gump.h"
#include "windows/character/status_gump.h"
#include "world/item.h"

// The windows exist with their place, size and owner but show nothing yet.
namespace {
CMenuBarGump* g_menuBar = nullptr;
COptionsGump* g_options = nullptr;
}  // namespace

void ItemProps::Hide() {}
void ItemProps::Update() {}
void ItemProps::OnHover(uint32_t, int32_t, int32_t) {}

CStatusGump::CStatusGump(CItem* mobile, bool) {
    debugName = "status gump";
    owner = mobile;
    ownerSerial = mobile ? mobile->serial : 0;
}
bool CStatusGump::GetSnappedGroupExtremes(GroupExtremes&) const {
    return false;
}
void CStatusGump::MoveToPartySlot() {}
void CStatusGump::UpdateFromStatus(bool, bool, bool, bool) {}

CPaperdollGump::CPaperdollGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frames,
                               int32_t width, int32_t height)
    : CGump(x, y, parent, owner, frames, width, height) {
    debugName = "paperdoll gump";
}

CContainerGump::CContainerGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frames,
                               int32_t width, int32_t height, int32_t id, int32_t)
    : CGump(x, y, parent, owner, frames, width, height), gumpId(id) {
    debugName = "container gump";
    if (owner && owner->IsContainer()) {
        static_cast<CContainerItem*>(owner)->containerGump = this;
    }
}
CItem* CContainerGump::ItemAt(int32_t, int32_t) {
    return nullptr;
}

CStackGump::CStackGump(int32_t x, int32_t y, CItem* stack) {
    debugName = "stack gump";
    this->x = minimizedX = x;
    this->y = minimizedY = y;
    owner = stack;
}

COptionsGump::COptionsGump() {
    debugName = "options gump";
    g_options = this;
}
COptionsGump::~COptionsGump() {
    if (g_options == this) {
        g_options = nullptr;
    }
}
COptionsGump* OpenOptionsGump() {
    return new COptionsGump();
}
COptionsGump* GetOptionsGump() {
    return g_options;
}
bool IsMacroKeyCaptureField(const CGump*) {
    return false;
}
void StoreMacroCaptureKey(CGump*, uint32_t, uint32_t) {}

CCombatAbilityBookGump::CCombatAbilityBookGump(int32_t x, int32_t y) {
    debugName = "combat ability book gump";
    this->x = minimizedX = x;
    this->y = minimizedY = y;
    Link(nullptr);
}

CMenuBarGump::CMenuBarGump() {
    debugName = "menubar gump";
    g_menuBar = this;
}
CMenuBarGump::~CMenuBarGump() {
    if (g_menuBar == this) {
        g_menuBar = nullptr;
    }
}
CMenuBarGump* GetMenuBarGump() {
    return g_menuBar;
}
