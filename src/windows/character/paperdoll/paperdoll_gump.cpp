/*
 * Paints a mobile and its worn items into a stored frame and turns mouse input on it into clicks,
 * lifts and window moves. Frame 0 holds the full picture and is repainted by Draw only while
 * `dirty` is set; frame 1 holds the minimized picture, painted once in the constructor. DrawFigure
 * and LayerAt ask the same rules for the layer order, the first walking it forwards and the second
 * backwards. The mouse handlers share a small state: clickState_ is 0 when idle, 1 after a first
 * press and 2 after a second. A press starts it, and a release, a move, the passing of time or the
 * pointer leaving settles it.
 */
#include "windows/character/paperdoll/paperdoll_gump.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/data/body_tables.h"
#include "app/data/def_remap.h"
#include "app/shell/main_window.h"
#include "chat/help/help_request.h"
#include "gfx/draw/art.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/opaque_bounds.h"
#include "gfx/text/ascii_font.h"
#include "gfx/world/world_view.h"
#include "gump/controls/button_gump.h"
#include "gump/core/cursor.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "gump/desktop/desktop.h"
#include "gump/drag/drag_gump.h"
#include "net/login/login_flow.h"
#include "net/transport/packet_codec.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/character/items/item_props.h"
#include "windows/character/paperdoll/layer_rules.h"
#include "windows/character/paperdoll/profile_packets.h"
#include "windows/world/party/party_gump.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_objects.h"
#include "world/objects/world_packets.h"
#include "world/view/criminal_warning.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr int32_t kFigureX = 8;
constexpr int32_t kFigureY = 19;
constexpr int32_t kBackpackX = 3;
constexpr int32_t kBadgeArt = 2002;
constexpr int32_t kServerGumpArt = 113;
constexpr int32_t kAbilityBookArt = 11060;
constexpr int32_t kSlotArt = 9028;
constexpr int32_t kSlotFillArt = 9274;
constexpr int32_t kTextHue = 902;
constexpr int32_t kBarkHue = 995;
constexpr int32_t kBarkFont = 3;
// Tile flag that selects the partial-hue pixel operations instead of the full-hue ones.
constexpr uint32_t kPartialHueFlag = 0x40000;
constexpr int32_t kDragThreshold = 4;
constexpr int32_t kGhostRobeLayer = 22;

struct SideSlot {
    int32_t y;
    int32_t layer;
};
// Drawing and hit testing both read this table, so a moved box stays clickable. The boxes are 21
// pixels apart.
constexpr SideSlot kSideSlots[] = {{75, 6}, {96, 18}, {117, 10}, {138, 8}, {159, 14}};
constexpr int32_t kSideSlotX = 2;

// The sign is tested before the cast, which would turn -1 into a huge id.
bool HasGump(int32_t id) {
    return id >= 0 && GetGumpArtImage(static_cast<uint32_t>(id)).IsPresent();
}

// Hues count from 1 and records from 0, so hue 1 gives record 0, and bits above the low 14 are
// dropped. Hue 0 would give 0x3FFF, so callers test for it first and draw without a hue.
uint16_t HueRecord(int32_t hue) {
    return static_cast<uint16_t>((hue - 1) & 0x3FFF);
}

// Points into the frame's own pixels, so the frame must not be reallocated while the result is in
// use.
PixelBuffer FrameTarget(GumpFrame& frame) {
    return PixelBuffer{frame.pixels.data(), frame.pitch, frame.height};
}

// The equipment gump of an item graphic on the body, adjusted; -1 without a picture.
int32_t EquipmentGump(const CMobile& owner, const PaperdollBody& body, int32_t layer,
                      uint32_t graphic, uint16_t& hue, uint32_t seed) {
    const int32_t gump = ConvertEquipGump(body.equipmentBase, GetItemAnimId(graphic));
    const CItem* under = owner.layers[3];
    // -1 stands for an empty layer 3 and cannot match the animation that AdjustEquipmentGump looks
    // for. `hue` is passed on by reference and may come back changed.
    const int32_t layer3Anim = under ? GetItemAnimId(under) : -1;
    return AdjustEquipmentGump(gump, layer, body.female, layer3Anim, hue, HasGump,
                               GetDefRemapSet().gump, seed);
}

// Draws the item's art centred by its opaque pixels in the slot box at (x, y).
void DrawSideSlot(GumpFrame& frame, int32_t x, int32_t y, const CItem* item) {
    const PixelBuffer dst = FrameTarget(frame);
    int32_t bw = 0, bh = 0;
    GetGumpSize(kSlotArt, bw, bh);
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, kSlotFillArt, Rect{x, y, x + bw, y + bh}, x, y,
                    dst);
    DrawGump(PixelOp::CopyPixelsTransparent, kSlotArt, x, y, dst);
    if (!item) {
        return;
    }
    const std::span<const uint8_t> art = item->GetItemArt();
    int w = 0, h = 0;
    // The size is checked before it decides how much memory the scratch picture takes; art outside
    // the limits leaves just the empty box.
    if (!GetStaticArtSize(art, w, h) || w <= 0 || h <= 0 || w > kMaxGumpFrameSide ||
        h > kMaxGumpFrameSide) {
        return;
    }
    // The art is drawn off screen first, because its opaque bounds are known only from the
    // finished pixels. Zero filling keeps untouched pixels apart from drawn ones.
    std::vector<uint16_t> scratch(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    const bool partial = (GetItemTileFlags(item->displayGraphic) & kPartialHueFlag) != 0;
    PixelOp op = PixelOp::CopyPixels;
    if (item->drawHue != 0) {
        op = partial ? PixelOp::PartialHuePixels : PixelOp::HuePixels;
        // Draw hues above 60000 all use record 1; the others are shifted from counting at 1 to
        // counting at 0.
        SetCurrentHue(item->drawHue > 60000 ? 1 : item->drawHue - 1);
    }
    // The blit target is shared program state, so target, pitch and base are put back before
    // anything else is drawn; otherwise later drawing would land in the scratch buffer.
    uint16_t* savedPixels = GetBlitTargetPixels();
    const int32_t savedPitch = GetBlitTargetPitch(), savedBase = GetBlitBase();
    SetBlitTarget(scratch.data(), w);
    BlitRunLengthArt(op, art, Rect{0, 0, w, h}, 0, 0);
    SetBlitTarget(savedPixels, savedPitch);
    SetBlitBase(savedBase);
    const Rect b = GetOpaqueBounds(scratch, w, h);
    // The bounds are inclusive, hence the + 1. With a box 20 wide at x 2 and opaque columns 10 to
    // 19, left is 2 + 10 - 5 - 10 = -3, so the visible part covers columns 7 to 16, with 5 free on
    // each side.
    const int32_t boundsW = b.right - b.left + 1, boundsH = b.bottom - b.top + 1;
    int32_t left = x + bw / 2 - boundsW / 2 - b.left;
    const int32_t top = y + bh / 2 - boundsH / 2 - b.top;
    if (left + b.left < 0) {
        // Leaves left at -b.left, so the first opaque column lands on column 0 instead of being
        // cut off.
        left -= left + b.left;
    }
    BlitRows(PixelOp::CopyPixelsTransparent, PixelPicture{scratch, w, h}, left, top, dst);
}

}  // namespace

CPaperdollGump::CPaperdollGump(int32_t px, int32_t py, CGump* parentGump, CItem* ownerObject,
                               int32_t, int32_t, int32_t, std::string_view titleText, bool warMode)
    : CGump(px, py, parentGump, ownerObject, 0, 0, 0) {
    debugName = "paperdoll gump";
    artId = -1;
    owner = ownerObject;
    if (owner) {
        // The mobile points back to this window; a second paperdoll for the same mobile takes the
        // pointer over.
        owner->gump = this;
    }
    own = owner && g_Player && owner == static_cast<CItem*>(g_Player);
    // Keeps its own copy, cut to the limit, so the caller's text need not outlive the call.
    title = std::string(titleText.substr(0, kPaperdollTitleChars));
    GetGumpFrameSize(kPaperdollArt, width, height);
    frames.resize(2);
    AllocateFrame(0, width, height);
    int32_t mw = 0, mh = 0;
    GetGumpFrameSize(kMinimizedPaperdollArt, mw, mh);
    minimizedWidth = mw;
    minimizedHeight = mh;
    AllocateFrame(1, mw, mh);
    // Redraw never touches frame 1, so its picture has to be painted here.
    if (frames[1].HasPixels()) {
        DrawGump(PixelOp::CopyPixelsTransparent, kMinimizedPaperdollArt, 0, 0,
                 FrameTarget(frames[1]));
    }
    titleFlag = warMode;
    if (own) {
        // Only the player's own paperdoll uses the saved place; an x of -1 means there is none.
        if (const DesktopWindowPlace saved = TakeDesktopPaperdollPlace(); saved.x != -1) {
            PlaceSavedWindow(this, saved.x, saved.y, saved.minimized);
        }
    }

    struct ButtonRow {
        int32_t x, y, normal, pressed, hover;
        // False keeps a button to the player's own paperdoll; just the status button is true, so
        // another mobile's window gets that one alone.
        bool everyPaperdoll;
        ButtonCallback action;
    };
    // The war button uses three pictures in a row: 2024 to 2026 in war mode and 2021 to 2023
    // otherwise.
    const int32_t war = warMode ? 2024 : 2021;
    const ButtonRow rows[] = {
        {185, 233, 2027, 2028, 2029, true, OpenStatusFromPaperdoll},
        {185, 205, war, war + 1, war + 2, false, TogglePlayerWarMode},
        {185, 124, 22453, 22455, 22454, false, [](CGump*) { SendPlayerCommand50(); }},
        {185, 151, 2015, 2016, 2017, false, RequestSkillsWindow},
        {185, 179, 22450, 22452, 22451, false, [](CGump*) { SendPlayerCommand40(); }},
        {185, 71, 2006, 2007, 2008, false,
         [](CGump*) { OpenGump(nullptr, 5000, nullptr, false, false); }},
        {185, 44, 2031, 2032, 2033, false, [](CGump*) { SendHelpRequest(); }},
        {185, 98, 2009, 2010, 2011, false, ConfirmQuit},
    };
    for (const ButtonRow& row : rows) {
        if (!row.everyPaperdoll && !own) {
            continue;
        }
        auto* button = new CButtonGump(row.x, row.y, 0, kButtonPush, 0, row.action, row.normal,
                                       row.pressed, 0);
        button->hoverArt = row.hover;
        button->Link(this);
        // The button is recognized by its action and remembered so that its pictures can be
        // changed later. On another mobile's paperdoll this row was skipped.
        if (row.action == TogglePlayerWarMode) {
            warButton_ = button;
        }
    }
    // Stored even when no war button was made, so GetWarButtonArt answers for every paperdoll.
    warButtonArts_[0] = war;
    warButtonArts_[1] = war + 1;
    warButtonArts_[2] = war + 2;
    if (own) {
        (new CButtonGump(
             CButtonGump::RectArea{223, 258, 245, 280}, 0, kButtonPush, 0,
             [](CGump* g) { g->Minimize(); }, 0))
            ->Link(this);
    }
}

// Null for a window without an owner or with an owner that is not a mobile. Callers must test the
// result before reading layers.
CMobile* CPaperdollGump::Mobile() const {
    return owner && owner->IsMobile() ? static_cast<CMobile*>(owner) : nullptr;
}

void CPaperdollGump::SetWarButtonArts(int32_t normal, int32_t pressed, int32_t hover) {
    warButtonArts_[0] = normal;
    warButtonArts_[1] = pressed;
    warButtonArts_[2] = hover;
    // Another mobile's paperdoll has no such button; then only the stored numbers change.
    if (warButton_) {
        warButton_->artId = normal;
        warButton_->pressedArt = pressed;
        warButton_->hoverArt = hover;
    }
}

int32_t CPaperdollGump::GetWarButtonArt(int32_t which) const {
    return which >= 0 && which < 3 ? warButtonArts_[which] : -1;
}

void CPaperdollGump::SetCanLiftItems(bool on) {
    canLiftItems = on;
}

void CPaperdollGump::MarkDirty() {
    dirty = true;
}

void CPaperdollGump::Draw(const Rect& clip) {
    // However often the window was marked since the last Draw, it is repainted once, and the flag
    // falls only after the repaint.
    if (dirty) {
        Redraw();
        dirty = false;
    }
    currentFrame = minimized ? 1 : 0;
    CGump::Draw(clip);
}

bool CPaperdollGump::HitTest(int32_t px, int32_t py) {
    // Goes by the pixels of the frame on show, so the transparent parts around the figure do not
    // catch the mouse.
    return visible && frames[minimized ? 1 : 0].PixelAt(px, py) != 0;
}

void CPaperdollGump::Redraw() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    // The frame is reused, so the old picture is wiped first. What follows is painted from back to
    // front.
    frame.Clear();
    const PixelBuffer dst = FrameTarget(frame);
    DrawGump(PixelOp::CopyPixelsTransparent, own ? kPaperdollArt : kOtherPaperdollArt, 0, 0, dst);
    DrawAsciiTextWrapped(39, own ? 264 : 263, 1, kTextHue, title, 186, frame.pixels.data(),
                         frame.pitch, Rect{0, 0, width, std::max(0, height - 22)}, 0, 13, false);
    CMobile* mobile = Mobile();
    // Background and title are already drawn, so a window without a mobile still shows those.
    if (!mobile) {
        return;
    }
    DrawGump(PixelOp::CopyPixelsTransparent, kBadgeArt, 23, 196, dst);
    if (own) {
        DrawGump(PixelOp::CopyPixelsTransparent, kBadgeArt, 37, 196, dst);
    }
    DrawGump(PixelOp::CopyPixelsTransparent, kServerGumpArt, 80, 4, dst);
    DrawFigure(frame);
    if (own && TestLoginFlag(5)) {
        DrawGump(PixelOp::CopyPixelsTransparent, kAbilityBookArt, 156, 198, dst);
    }
    InvalidateDrawObject(mobile);
}

void CPaperdollGump::DrawFigure(GumpFrame& frame) {
    // Dereferenced without a test: Redraw calls this only after finding a mobile.
    CMobile& mobile = *Mobile();
    const PixelBuffer dst = FrameTarget(frame);
    uint32_t bodyId = mobile.graphic;
    uint16_t bodyHue = mobile.hue;
    const CBodyDefRemapTable& bodyDef = GetDefRemapSet().body;
    if (bodyDef.Contains(bodyId)) {
        // The mobile's own hue wins, and the table's hue fills in only for 0. It is looked up
        // under the original body id, so this must happen before the id is replaced.
        if (bodyHue == 0) {
            if (const CDefRemapEntry* e = bodyDef.FindEntry(bodyId)) {
                bodyHue = static_cast<uint16_t>(e->hue);
            }
        }
        bodyId = bodyDef.Lookup(bodyId, mobile.serial);
    }
    const PaperdollBody body =
        PaperdollBodyFor(bodyId, (mobile.statusFlags & 0x02) != 0, mobile.race);
    // The side boxes belong to the player's own living figure; LayerAt tests them for the own
    // window too.
    if (own && !body.dead) {
        for (const SideSlot& slot : kSideSlots) {
            DrawSideSlot(frame, kSideSlotX, slot.y, mobile.layers[static_cast<size_t>(slot.layer)]);
        }
    }
    if (bodyHue != 0) {
        // Body 987 takes the fixed hue 1002 on this picture; the mobile's own hue goes on the
        // second picture, 50987, drawn over it below.
        SetCurrentHue(HueRecord(bodyId == 987 ? 1002 : bodyHue));
        DrawGump(body.partialHue ? PixelOp::PartialHueNonZeroPixels : PixelOp::HueNonZeroPixels,
                 static_cast<uint32_t>(body.bodyGump), kFigureX, kFigureY, dst);
    } else {
        DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(body.bodyGump), kFigureX,
                 kFigureY, dst);
    }
    if (bodyId == 987) {
        if (mobile.hue != 0) {
            SetCurrentHue(HueRecord(mobile.hue));
            DrawGump(PixelOp::PartialHueNonZeroPixels, 50987, kFigureX, kFigureY, dst);
        } else {
            DrawGump(PixelOp::CopyPixelsTransparent, 50987, kFigureX, kFigureY, dst);
        }
    }

    // The carried item joins a copy of the table on the empty layer it is previewed on; a
    // stand-in item is made when the world holds none, and goes with the scope.
    WornLayers table = ReadWornLayers(mobile.layers);
    // What the mouse carries is shown on the figure only when the pressed layer is empty.
    const HeldItem& held = GetHeldItem();
    std::unique_ptr<CItem, void (*)(CItem*)> standIn(nullptr, [](CItem* item) { item->Destroy(); });
    CItem* preview = nullptr;
    const int32_t pressed = highlightedLayer;
    // The range is tested before the index is used. Layer 25 is left out because the drawing loop
    // skips it.
    if (pressed >= 1 && pressed <= 24 && !mobile.layers[static_cast<size_t>(pressed)] &&
        held.held) {
        // An object found in the world is not given to standIn, so only the item created here is
        // destroyed at the end of the scope.
        preview = FindObjectBySerial(held.serial);
        if (!preview) {
            standIn.reset(CreateItem(held.serial, held.graphic, 0));
            preview = standIn.get();
        }
        if (preview) {
            // Entering the preview in the snapshot lets it take part in the rules: it can change
            // the draw order and hide worn items before it is dropped.
            table[static_cast<size_t>(pressed)] = {true, preview->graphic, GetItemAnimId(preview)};
        }
    }
    const LayerDrawOrder order = BuildLayerDrawOrder(table, TestLoginFlag(5));
    for (const uint8_t layer : order) {
        if (layer == 25) {
            continue;
        }
        const CItem* worn = mobile.layers[layer];
        const bool hidden = IsLayerHidden(layer, table);
        if (worn && !hidden) {
            // A dead body shows nothing but its layer 22 item.
            if (body.dead && layer != kGhostRobeLayer) {
                continue;
            }
            // A copy, because EquipmentGump may fill in a hue for this drawing while the item's
            // own hue must stay.
            uint16_t hue = worn->hue;
            const int32_t gump =
                EquipmentGump(mobile, body, layer, worn->graphic, hue, worn->serial);
            if (gump < 0) {
                continue;
            }
            const int32_t x = layer == kBackpackLayer ? kBackpackX : kFigureX;
            if (hue != 0) {
                SetCurrentHue(HueRecord(hue));
                const bool partial = (GetItemTileFlags(worn->graphic) & kPartialHueFlag) != 0;
                DrawGump(partial ? PixelOp::PartialHueNonZeroPixels : PixelOp::HueNonZeroPixels,
                         static_cast<uint32_t>(gump), x, kFigureY, dst);
            } else {
                DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(gump), x, kFigureY,
                         dst);
            }
        } else if (preview && layer == pressed && !hidden) {
            uint16_t hue = held.drawHue;
            const int32_t gump =
                EquipmentGump(mobile, body, layer, preview->displayGraphic, hue, held.serial);
            if (gump < 0) {
                continue;
            }
            PixelOp op = PixelOp::TranslucentPixels;
            if (hue != 0) {
                SetCurrentHue(HueRecord(hue));
                op = (GetItemTileFlags(preview->displayGraphic) & kPartialHueFlag)
                         ? PixelOp::PartialHueTranslucentNonZeroPixels
                         : PixelOp::HueTranslucentNonZeroPixels;
            }
            DrawGump(op, static_cast<uint32_t>(gump), kFigureX, kFigureY, dst);
        }
    }
}

// Takes window coordinates and gives the layer under them, or -1. The side boxes are tried before
// the figure, and an empty box does not count as a hit.
int32_t CPaperdollGump::LayerAt(int32_t px, int32_t py, bool includeBackpack) {
    CMobile* mobile = Mobile();
    if (minimized || !mobile) {
        return -1;
    }
    if (own) {
        int32_t w = 0, h = 0;
        GetGumpSize(kSlotArt, w, h);
        for (const SideSlot& slot : kSideSlots) {
            // The outer edge of a box does not count. With a slot picture 20 pixels high, the box
            // at y 75 accepts rows 77 to 93.
            const int32_t top = slot.y + 2;
            if (px >= 4 && px <= w && py >= top && py <= h + top - 4 &&
                mobile->layers[static_cast<size_t>(slot.layer)]) {
                return slot.layer;
            }
        }
    }
    const WornLayers table = ReadWornLayers(mobile->layers);
    const LayerDrawOrder order = BuildLayerDrawOrder(table, TestLoginFlag(5));
    const CDefRemapTable& gumpDef = GetDefRemapSet().gump;
    // Walks from front to back, so of two overlapping items the one painted later is found first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const int32_t layer = *it;
        const CItem* item = mobile->layers[static_cast<size_t>(layer)];
        // Layers 11 and 16 cannot be picked, and the backpack only when the caller asks for it.
        if (!item || layer == 11 || layer == 16 || (layer == kBackpackLayer && !includeBackpack)) {
            continue;
        }
        int32_t gump = ConvertEquipGump(mobile->graphic, GetItemAnimId(item));
        // Also drops a negative id, so the casts below see positive numbers only.
        if (gump < 50001 || gump > 115525) {
            continue;
        }
        if (!HasGump(gump) && gumpDef.Contains(static_cast<uint32_t>(gump))) {
            gump = static_cast<int32_t>(gumpDef.Lookup(static_cast<uint32_t>(gump), item->serial));
        }
        const int32_t ox = layer == kBackpackLayer ? kBackpackX : kFigureX;
        // Hits are tested in the picture's own coordinates: x 58 is column 50 of an ordinary item,
        // but column 55 of the backpack, whose picture starts at 3 instead of 8.
        if (px >= kFigureX && py >= kFigureY &&
            GumpPixelHit(static_cast<uint32_t>(gump), px - ox, py - kFigureY) != 0) {
            return layer;
        }
    }
    return -1;
}

void CPaperdollGump::OnLButtonDown(int32_t px, int32_t py) {
    buttonHeld_ = true;
    pressX_ = dragAnchorX = px;
    pressY_ = dragAnchorY = py;
    BringToFront(false);
    // A press while the first one is still waiting makes a double click, carried out on release.
    // Otherwise the wait starts here, and OnHover measures it from this tick.
    if (clickState_ == 1) {
        clickState_ = 2;
    } else {
        clickState_ = 1;
        firstPressTick_ = platform::GetTickCount();
    }
    // The backpack is left out, so a press on it gives -1 and dragging there moves the window
    // instead of lifting the pack.
    highlightedLayer = LayerAt(px, py, false);
}

void CPaperdollGump::OnLButtonUp(int32_t px, int32_t py) {
    buttonHeld_ = false;
    // A press that turned into a drag ends here without a click. After a plain first press the
    // state stays 1 on purpose: the single click is held back until OnHover or OnMouseLeave knows
    // that no second press follows.
    if (dragConsumed_) {
        dragConsumed_ = false;
        clickState_ = 0;
    } else if (clickState_ == 2) {
        clickState_ = 0;
        DoubleClick(px, py);
        // The double click may have closed the window (a restore never does).
    }
    highlightedLayer = -1;
    ClearCapturedGumpIf(this);
}

void CPaperdollGump::OnRButtonUp(int32_t, int32_t) {
    CloseGumpOnRButtonUp(this);
}

void CPaperdollGump::OnMouseMove(int32_t px, int32_t py) {
    if (IsTargeting()) {
        SetCursorType(19);
    } else {
        ResetMouseCursor(0);
    }
    CMobile* mobile = Mobile();
    // The backpack answers to the pointer only on the player's own paperdoll.
    const int32_t layer = LayerAt(px, py, own);
    const CItem* item = mobile && layer >= 0 ? mobile->layers[static_cast<size_t>(layer)] : nullptr;
    if (item) {
        ItemProps::OnHover(item->serial, 1, 0);
    } else {
        ItemProps::Hide();
    }
}

void CPaperdollGump::OnMouseLeave() {
    // The wait for a second press ends when the pointer leaves: a held button becomes a lift, a
    // released one a single click at the place of the press.
    if (clickState_ == 1) {
        clickState_ = 0;
        if (buttonHeld_) {
            dragConsumed_ = true;
            Lift();
        } else {
            SingleClick(pressX_, pressY_);
        }
    }
    CGump::OnMouseLeave();
}

void CPaperdollGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    // A move of 5 pixels on either axis starts a drag, 4 does not. Setting clickState_ to 0 makes
    // this happen once per press, so when Lift finds no item, the next moves reach the window drag
    // below.
    if (buttonHeld_ && clickState_ != 0 &&
        (std::abs(px - pressX_) > kDragThreshold || std::abs(py - pressY_) > kDragThreshold)) {
        dragConsumed_ = true;
        clickState_ = 0;
        Lift();
        return;
    }
    // No item was under the press, so the window itself is moved by the distance from the anchor.
    if (buttonHeld_ && highlightedLayer == -1) {
        MoveBy(px - dragAnchorX, py - dragAnchorY, true);
    }
}

void CPaperdollGump::OnHover() {
    // Once the double-click time has passed, the waiting press is settled: still held means
    // lifting the item, released means a single click.
    if (clickState_ == 1 &&
        platform::GetTickCount() - firstPressTick_ > platform::GetDoubleClickTime()) {
        clickState_ = 0;
        if (buttonHeld_) {
            dragConsumed_ = true;
            Lift();
        } else {
            SingleClick(pressX_, pressY_);
        }
    }
}

void CPaperdollGump::Lift() {
    CMobile* mobile = Mobile();
    const int32_t layer = highlightedLayer;
    // A press on no item has layer -1 and ends here with the mouse state untouched, which lets the
    // window drag go on.
    if (!mobile || layer < 0 || layer >= kLayerCount) {
        return;
    }
    CItem* item = mobile->layers[static_cast<size_t>(layer)];
    // Items come off another mobile only when canLiftItems allows it, and a dead player lifts
    // nothing.
    if (!item || (!own && !canLiftItems) || !g_Player || g_Player->IsDead()) {
        return;
    }
    PickUpObject(item, 0);
    dirty = true;
    // Back to idle after a successful lift, also undoing the dragConsumed_ that the callers set,
    // so a later release on this window triggers no click.
    dragConsumed_ = buttonHeld_ = false;
    clickState_ = 0;
}

void CPaperdollGump::SingleClick(int32_t px, int32_t py) {
    CMobile* mobile = Mobile();
    const int32_t layer = LayerAt(px, py, true);
    CItem* item = mobile && layer >= 0 ? mobile->layers[static_cast<size_t>(layer)] : nullptr;
    if (item) {
        // While a target is being chosen, the click answers that request instead of asking about
        // the item.
        if (IsTargeting()) {
            ApplyTargetToObject(item);
        } else {
            SingleClickObject(item);
        }
        return;
    }
    int32_t w = 0, h = 0;
    GetGumpSize(kBadgeArt, w, h);
    if (py < 196 || py > h + 196 || !g_Player) {
        return;
    }
    // The label hangs on the player's own backpack even in another mobile's window; without a
    // backpack no label appears.
    CItem* backpack = g_Player->layers[kBackpackLayer];
    if (!backpack) {
        return;
    }
    // This range is tested first and wins where the two meet: with a badge 20 wide they are
    // columns 23 to 38 and 38 to 52, so column 38 shows the profile label.
    if (px >= 23 && px <= w + 18) {
        backpack->ShowOverheadText("Character Profile", kBarkHue, kBarkFont, this, false);
    } else if (own && px >= 38 && px <= w + 32) {
        backpack->ShowOverheadText("Party Manifest", kBarkHue, kBarkFont, this, false);
    }
}

void CPaperdollGump::DoubleClick(int32_t px, int32_t py) {
    if (IsTargeting()) {
        return;
    }
    // Comes before all position tests, because those coordinates belong to the full-size picture.
    if (minimized) {
        Restore();
        return;
    }
    CMobile* mobile = Mobile();
    if (!mobile || !g_Player) {
        return;
    }
    if (px >= 80 && px <= 112 && py >= 4 && py <= 36) {
        // Five four-byte values take 20 of the 23 bytes and leave three for the packet's head, so
        // another value needs a larger buffer.
        std::array<uint8_t, 23> buffer{};
        PacketWriter w = PacketBegin(buffer, 0xB1);
        PacketWriteLong(w, g_Player->serial);
        PacketWriteLong(w, 461);
        PacketWriteLong(w, 1);
        PacketWriteLong(w, 1);
        PacketWriteLong(w, mobile->serial);
        SendWorldPacket(w);
        return;
    }
    // Same condition as in Redraw, so the book reacts only where it is painted. It is tested
    // before the layers and wins over an item beneath it.
    if (own && TestLoginFlag(5)) {
        int32_t w = 0, h = 0;
        GetGumpSize(kAbilityBookArt, w, h);
        if (px >= 156 && px < 156 + w && py >= 198 && py < 198 + h) {
            OpenGump(nullptr, 11010, nullptr, false, false);
            return;
        }
    }
    // The backpack counts here, unlike for a press, so a double click can open it.
    const int32_t layer = LayerAt(px, py, true);
    CItem* item = layer >= 0 ? mobile->layers[static_cast<size_t>(layer)] : nullptr;
    // The badges are tried only when no item was hit. Unlike the labels of a single click, the
    // requests need no backpack.
    if (!item) {
        int32_t w = 0, h = 0;
        GetGumpSize(kBadgeArt, w, h);
        if (py < 196 || py > h + 196) {
            return;
        }
        const bool profile = px >= 23 && px <= w + 18;
        const bool party = own && px >= 38 && px <= w + 32;
        if (profile) {
            SendProfileRequest(mobile->serial);
        }
        if (party) {
            OpenPartyGump();
        }
        return;
    }
    // A dead player can use nothing but an item of graphic 51; any other gets the message instead
    // of a request.
    if (g_Player->IsDead() && item->graphic != 51) {
        g_Player->ShowOverheadText("I am dead and cannot do that.", kBarkHue, kBarkFont, nullptr,
                                   false);
    } else if (item->serial & 0x40000000u) {
        UseObject(item);
    }
}
