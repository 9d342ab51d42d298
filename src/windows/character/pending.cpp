// Least forms of the character windows' services that are not built yet.
#include "windows/character/item_props.h"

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

#include "gfx/world/world_view.h"
#include "gump/core/container_tables.h"
#include "windows/character/combat_ability_book_gump.h"
#include "windows/character/container_gump.h"
#include "windows/character/options_gump.h"
#include "windows/character/paperdoll_gump.h"
#include "windows/character/spellbook_gump.h"
#include "windows/character/status_gump.h"
#include "world/objects/item.h"

// The windows exist with their place, size and owner but show nothing yet.
namespace {
COptionsGump* g_options = nullptr;
}  // namespace

void ItemProps::Hide() {}
void ItemProps::Update() {}
void ItemProps::OnHover(uint32_t, int32_t, int32_t) {}
void ItemProps::RefreshIfShown(uint32_t) {}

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
// No name field is drawn yet: the window only notes that it has one.
void CStatusGump::AddNameEdit() {
    hasNameEdit = true;
}

// The bar has no party or lock buttons to show yet.
void CStatusGump::AddPartyButtons() {}
void CStatusGump::UpdateStatLocks() {}

CPaperdollGump::CPaperdollGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frames,
                               int32_t width, int32_t height)
    : CGump(x, y, parent, owner, frames, width, height) {
    debugName = "paperdoll gump";
}
// No war button is drawn yet: its arts are only kept.
void CPaperdollGump::SetWarButtonArts(int32_t normal, int32_t pressed, int32_t hover) {
    warButtonArts_[0] = normal;
    warButtonArts_[1] = pressed;
    warButtonArts_[2] = hover;
}
int32_t CPaperdollGump::GetWarButtonArt(int32_t which) const {
    return which >= 0 && which < 3 ? warButtonArts_[which] : -1;
}
void CPaperdollGump::SetCanLiftItems(bool on) {
    canLiftItems = on;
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
// Nothing is drawn of the contents yet: the area waits for the drawing that is not built.
void CContainerGump::DrawContents(const Rect& area) {
    if (area.IsEmpty()) {
        return;
    }
    redrawArea = redrawArea.IsEmpty() ? area : UnionRects(redrawArea, area);
}
void CContainerGump::ClampItemPosition(CItem* item) {
    int32_t w = 0, h = 0;
    if (!item || !GetContainedArtSize(*item, w, h)) {
        return;
    }
    const Rect area = ContainerItemArea(gumpId);
    int32_t px = item->x, py = item->y;
    if (px <= area.left) {
        px = area.left + 1;
    }
    if (px + w >= area.right) {
        px = area.right - w - 1;
    }
    if (py <= area.top) {
        py = area.top + 1;
    }
    if (py + h >= area.bottom) {
        py = area.bottom - h - 1;
    }
    item->x = static_cast<int16_t>(px);
    item->y = static_cast<int16_t>(py);
    InvalidateDrawObject(item);
    DrawContents(Rect{px, py, px + w, py + h});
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
// The options window has no colour items yet: a picked hue goes nowhere.
void OnOptionHuePicked(int32_t) {}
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

#include "gfx/draw/gump_art.h"
#include "gump/core/frame_buffer.h"
#include "windows/character/gump_strip.h"

// The strip as the list windows draw it.
void DrawGumpStrip(int32_t top, int32_t middleCount, GumpFrame& frame, int32_t y,
                   int32_t bottomMargin) {
    if (!frame.HasPixels() || middleCount <= 0) {
        return;
    }
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    const Rect bounds{0, 0, frame.width, frame.height};
    auto size = [](int32_t art, int32_t& w, int32_t& h) {
        GetGumpSize(static_cast<uint32_t>(art), w, h);
    };
    int32_t topW, topH, midW, midH, botW, botH;
    size(top, topW, topH);
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(top), bounds, 0, y, dst);
    size(top + 1, midW, midH);
    if (midW <= 0) {
        return;
    }
    const int32_t bottomArt = top + middleCount + 1;
    size(bottomArt, botW, botH);
    const int32_t bottomY = frame.height - botH - bottomMargin - 1;
    const int32_t middleX = midW < topW ? (topW - midW) / 2 : 0;
    const Rect middleClip = IntersectRects(bounds, {0, 0, frame.width, bottomY + 1});
    int32_t piece = 0;
    for (int32_t py = y + topH - 1; py <= bottomY;) {
        const int32_t art = top + 1 + piece;
        int32_t w, h;
        size(art, w, h);
        if (h <= 0) {
            break;
        }
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), middleClip,
                        w < topW ? (topW - w) / 2 : 0, py, dst);
        py += h;
        piece = (piece + 1) % middleCount;
    }
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(bottomArt), bounds,
                    botW != topW ? middleX : 0, bottomY, dst);
}

// Paperdolls draw nothing of the equipment yet, so there is nothing to redraw.
void MarkPaperdollsDirty(CItem*) {}
void CPaperdollGump::MarkDirty() {}

#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"

// Of the layers under a point only the side slots of the player's own paperdoll are found: the
// figure's layers wait for the equipment drawing.
int32_t CPaperdollGump::LayerAt(int32_t px, int32_t py, bool) {
    if (minimized || !owner || !g_Player || owner != static_cast<CItem*>(g_Player)) {
        return -1;
    }
    int32_t w, h;
    GetGumpSize(9028, w, h);
    struct Slot {
        int32_t top;
        int32_t layer;
    };
    static constexpr Slot kSideSlots[] = {{77, 6}, {98, 18}, {119, 10}, {140, 8}, {161, 14}};
    for (const Slot& slot : kSideSlots) {
        if (px >= 4 && px <= w && py >= slot.top && py <= h + slot.top - 4 &&
            g_Player->layers[static_cast<size_t>(slot.layer)]) {
            return slot.layer;
        }
    }
    return -1;
}

#include <algorithm>
#include <array>

#include "gump/drag/drag_gump.h"
#include "gump/drag_gump.h"
#include "net/transport/packet_builders.h"
#include "world/objects/object_actions.h"
#include "world/objects/world_packets.h"

// Container windows show no contents yet, so no item lies under a point to drop onto, and no
// trade window owns one: the held item goes into the window's container, its picture centred on
// the point inside the item area.
bool CContainerGump::DropDraggedItem(int32_t px, int32_t py) {
    if (!owner) {
        return false;
    }
    const CDragGump* drag = GetDragGump();
    const int32_t w = drag ? drag->width : 0, h = drag ? drag->height : 0;
    const Rect area = ContainerItemArea(ContainerGumpForGraphic(owner->graphic));
    px -= w / 2;
    py -= h / 2;
    if (px + w > area.right) {
        px = area.right - w;
    }
    if (py + h > area.bottom) {
        py = area.bottom - h;
    }
    px = std::max(px, area.left);
    py = std::max(py, area.top);
    std::array<uint8_t, 16> buffer{};
    SendWorldPacket(BuildDropPacket(buffer, GetHeldItem().serial, static_cast<uint16_t>(px),
                                    static_cast<uint16_t>(py), 0, owner->serial));
    return true;
}

#include "windows/character/spellbook_gump.h"
#include "world/actions/spells.h"

// Spellbook windows draw nothing of their pages yet.
CSpellbookGump::CSpellbookGump(int32_t x, int32_t y, CItem* book)
    : CGump(x, y, nullptr, book, 1, 0, 0) {
    debugName = "spellbook gump";
    if (book && book->IsContainer()) {
        static_cast<CContainerItem*>(book)->containerGump = this;
    }
}
void CSpellbookGump::RenderPages() {}
int32_t CSpellbookGump::GetBookKind() const {
    return owner ? GetSpellbookKind(owner->graphic) : 0;
}

#include <array>

#include "net/handlers/encoded_command.h"
#include "net/transport/packet_builders.h"
#include "windows/character/skill_gump.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

// The paperdoll's buttons are not built yet: their requests are sent from here.
void SendOpenOwnPaperdoll() {
    if (g_Player) {
        std::array<uint8_t, 8> buffer{};
        SendWorldPacket(BuildUsePacket(buffer, g_Player->serial | 0x80000000u));
    }
}
namespace {
void SendPlayerCommand(uint16_t command) {
    if (g_Player) {
        std::array<uint8_t, 16> buffer{};
        SendWorldPacket(BuildEncodedCommandPacket(buffer, g_Player->serial, command));
    }
}
}  // namespace
void SendPlayerCommand40() {
    SendPlayerCommand(40);
}
void SendPlayerCommand50() {
    SendPlayerCommand(50);
}
void RequestSkillsWindow() {
    if (g_Player) {
        std::array<uint8_t, 16> buffer{};
        SendWorldPacket(BuildMobileQueryPacket(buffer, 5, g_Player->serial));
        SetSkillListFlag(true);
    }
}

#include "windows/character/skill_gump.h"

// The skills window keeps its rows but draws nothing of them yet.
namespace {
CSkillGump* g_skillGump = nullptr;
bool g_skillListFlag = false;
}  // namespace

CSkillGump::CSkillGump(int32_t px, int32_t py) {
    debugName = "skill gump";
    x = minimizedX = px;
    y = minimizedY = py;
}
CSkillGump::~CSkillGump() {
    if (g_skillGump == this) {
        g_skillGump = nullptr;
    }
}
void CSkillGump::SetSkillValues(int32_t number, uint16_t value, uint16_t base, uint8_t lock,
                                uint16_t cap) {
    if (number >= 0 && number < kSkillCount) {
        rows[static_cast<size_t>(number)] = {value, base, cap, lock};
    }
}
void CSkillGump::SetSnapshotMode(bool on) {
    snapshotMode = on;
}
void CSkillGump::LayoutList(int32_t) {
    ++layouts;
}
CSkillGump* GetSkillGump() {
    return g_skillGump;
}
void SetSkillGump(CSkillGump* gump) {
    g_skillGump = gump;
}
bool GetSkillListFlag() {
    return g_skillListFlag;
}
void SetSkillListFlag(bool on) {
    g_skillListFlag = on;
}
