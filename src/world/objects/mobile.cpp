/*
 * Keeps every mobile in one shared list and moves and animates it between server updates.
 * ReceivePosition queues reported steps or, when the queue is full, jumps to the new place. Upkeep
 * counts the current step down, takes the next one through ApplyStep and turns the frames left
 * into a pixel offset. PlayAction sets up the animation that idle moves and deaths share;
 * ChooseMobileAction later reads its fields to pick the frame. Moves and animation starts leave
 * the world grid before the position or animation changes and enter it again afterwards.
 */
#include "world/objects/mobile.h"

#include <array>
#include <cstdlib>
#include <random>

#include "app/data/body_tables.h"
#include "app/data/data_files.h"
#include "app/data/def_remap.h"
#include "app/shell/game_tick.h"
#include "gfx/draw/art.h"
#include "gfx/draw/hues.h"
#include "gfx/effects/effect_sequence.h"
#include "gfx/effects/missile_gump.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/lighting.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_builders.h"
#include "windows/character/bars/status_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "windows/world/overlays/name_label_gump.h"
#include "windows/world/trade/trade_gump.h"
#include "world/houses/multi_placement.h"
#include "world/objects/marked_mobiles.h"
#include "world/objects/name_search.h"
#include "world/objects/object_list.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"
#include "world/objects/world_packets.h"
#include "world/view/world_view_gump.h"

// GetNotoriety clears this when it meets a value of 100 or more; nothing in this file sets it back
// to 1.
int32_t g_AttackWarning = 1;

namespace {

using CMobileList = CObjectList<CMobile, &CMobile::nextMobile, &CMobile::prevMobile>;

struct MobileState {
    CMobileList list;
    int32_t count = 0;
    RandomSource random;
    std::minstd_rand engine{1};
};

// The state is built on first use, so a mobile constructed during static initialization still
// finds a ready list.
MobileState& Mobiles() {
    static MobileState s;
    return s;
}

// An installed source wins; without one the engine answers, so a fixed seed gives a repeatable
// sequence.
uint32_t NextRandom() {
    MobileState& s = Mobiles();
    return s.random ? s.random() : static_cast<uint32_t>(s.engine());
}

bool HoldsLightOnLayer2(const CMobile* m) {
    const CItem* held = m->layers[2];
    return held && (held->GetTileFlags() & kTileFlagLightSource);
}

// Pixel offsets of an interpolated step by direction, as multiples of b/c of 22 pixels.
constexpr int32_t kStepOffsets[8][2] = {{1, -1}, {2, 0},  {1, 1},   {0, 2},
                                        {-1, 1}, {-2, 0}, {-1, -1}, {0, -2}};

// A mobile that hides closes its windows but its status bars.
void CloseWindowsOf(CGump* list, const CItem* owner) {
    for (CGump* g = list; g;) {
        // The sibling is read first because g may be deleted below.
        CGump* next = g->nextSibling;
        if (g->owner == owner && !g->IsStatusGump()) {
            delete g;
        } else {
            // The owner's status bar also comes here: it stays open, but its child windows are
            // still searched.
            CloseWindowsOf(g->firstChild, owner);
        }
        g = next;
    }
}

}  // namespace

CMobile::CMobile() {
    LinkMobile();
}

CMobile::CMobile(uint32_t s, uint32_t body, int32_t increment)
    : CContainerItem(s, body, increment) {
    LinkMobile();
}

// Shared by both constructors. Starting the activity clock here makes a new mobile wait the usual
// time in Upkeep before it counts as standing.
void CMobile::LinkMobile() {
    Mobiles().list.PushFront(this);
    ++Mobiles().count;
    lastActivity = GetTickMilliseconds();
}

// Ties to other objects are cut while the members are still intact, and the mobile leaves the list
// only near the end. EndDeathAnimation needs the serial as it is now, including a dying bit set by
// PlayDeathAnimation, because the dying table was filled with that same value.
CMobile::~CMobile() {
    EndDeathAnimation(0, serial, true);
    RemoveFromGrid();
    if (animationSlot >= 0) {
        dying = 0;  // its death has just ended: leaving the animation list must not end it again
        UnregisterAnimatedObject(this, false);
        animationSlot = -1;
    }
    DeleteEffectsOnMobile(this);
    CancelTrade();
    RemoveMarkedMobile(this);
    // The player must not go on following a serial whose mobile is gone.
    if (g_Player && g_Player != this && g_Player->followedSerial == serial) {
        g_Player->following = 0;
        g_Player->followedSerial = 0;
    }
    if (!detached) {
        CItem::DetachFromWorld();
    }
    for (CItem*& worn : layers) {
        if (worn && IsValidObject(worn)) {
            CItem* item = worn;
            // The slot is emptied before Destroy, so code that runs during the item's teardown no
            // longer finds it worn here.
            worn = nullptr;
            item->Destroy();
        }
        worn = nullptr;
    }
    Mobiles().list.Remove(this);
    ForgetWorldViewMobile(this);
    --Mobiles().count;
}

void CMobile::CancelTrade() {
    CGump* trade = tradeGump;
    // The field is cleared before the delete, so nothing reached from the window's destructor can
    // find the dying window through this mobile. The packet goes out before the delete because it
    // takes the container serial from the window.
    tradeGump = nullptr;
    if (!IsValidObject(trade)) {
        return;
    }
    if (trade->IsTradeGump()) {
        std::array<uint8_t, 32> buffer{};
        SendWorldPacket(BuildSecureTradePacket(
            buffer, 1, static_cast<CTradeGump*>(trade)->containerSerial, 0, 0));
    }
    delete trade;
}

void CMobile::RefreshStatusBars(int32_t kind) {
    if (kind != 1 && kind != 2) {
        return;
    }
    // Only top-level windows are searched; a status bar nested inside another window is not
    // refreshed.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsStatusGump() && g->owner == this) {
            static_cast<CStatusGump*>(g)->UpdateFromStatus(true, true, true, true);
        }
    }
}

bool CMobile::IsMobile() const {
    return true;
}
bool CMobile::IsContainer() const {
    return true;
}
uint32_t CMobile::GetTileFlags() const {
    return 0;
}
bool CMobile::IsMovable() const {
    return false;
}
int32_t CMobile::GetHeight() const {
    return 15;
}
uint16_t CMobile::GetTileValue16() const {
    return 1;
}

std::span<const uint8_t> CMobile::GetItemArt() const {
    const int32_t figurine = GetFigurineGraphic(graphic);
    return figurine ? GetArtPixels(static_cast<uint32_t>(figurine) + 0x4000)
                    : std::span<const uint8_t>{};
}

// The value is the frame being shown, not the action number; -1 means that no server animation
// runs.
int32_t CMobile::GetServerAction() const {
    return serverAnimRunning ? serverAnimFrame : -1;
}

// Four bodies count as dead whatever the flag says, so the answer can change with SetGraphic
// alone.
bool CMobile::IsDead() const {
    return graphic == 402 || graphic == 403 || graphic == 607 || graphic == 608 || dead;
}

void CMobile::SetNotoriety(int32_t value) {
    notoriety = value;
    InvalidateDrawObject(this);
}

// Although const, this has a side effect: a stored 103 answers 3 and clears g_AttackWarning. The
// hue and the innocent and criminal tests all come through here, so they can clear it too.
int32_t CMobile::GetNotoriety() const {
    if (notoriety >= 100) {
        g_AttackWarning = 0;
    }
    return notoriety % 100;
}

int32_t CMobile::GetNotorietyHue() const {
    return ::GetNotorietyHue(GetNotoriety());
}

bool CMobile::IsNotInnocent() const {
    return GetNotoriety() != 1;
}

bool CMobile::IsNotCriminal() const {
    const int32_t n = GetNotoriety();
    return n != 4 && n != 5 && n != 6;
}

// Windows close only on the change from visible to hidden, so the old statusFlags must be compared
// before they are overwritten. The graphic has to be current as well, since IsDead reads it and a
// dead mobile gets no war mode. warMode keeps the masked bit itself, so test it against zero.
void CMobile::SetStatusFlags(uint8_t flags) {
    if (!IsPlayer() && (flags & kStatusFlagHidden) && !(statusFlags & kStatusFlagHidden)) {
        CloseWindowsOf(GetTopLevelGumps(), this);
    }
    warMode = IsDead() ? 0 : (flags & kStatusFlagWarMode);
    statusFlags = flags;
}

void CMobile::SetPersonalLight(int32_t level) {
    if (!IsPlayer()) {
        return;
    }
    if (level != personalLight) {
        // The world light takes the difference: going from 5 to 12 passes 7, and going back passes
        // -7.
        ChangeWorldLight(level - personalLight);
        if (!detached) {
            RedrawForLightChange();
        }
    }
    personalLight = level;
}

void CMobile::SetDead(bool flag) {
    dead = flag ? 1 : 0;
    InvalidateDrawObject(this);
}

bool CMobile::UsesAltHurtSounds() const {
    return graphic == 401 || graphic == 606;
}

MobileStep CMobile::LastQueuedPosition() const {
    if (queuedSteps > 0) {
        return steps[queuedSteps - 1];
    }
    // This direction has no running bit, because ApplyStep masks it off; a queued step still
    // carries it in bit 7.
    return {x, y, z, graphic, direction, statusFlags, hue};
}

int32_t CMobile::GetStepFrames() {
    if (graphic >= 1000) {
        graphic = 50;
    }
    const StepFrames frames = ::GetStepFrames(graphic);
    if (falling) {
        // A fall replaces both walk and run timing. A drop of 25 adds 2 * (25 / 11) = 4 frames to
        // the walk frames.
        return frames.walk + 2 * (fallHeight / 11);
    }
    return running ? frames.run : frames.walk;
}

void CMobile::ReceivePosition(const MobilePosition& r) {
    lastActivity = GetTickMilliseconds();
    // With four steps waiting, the mobile is too far behind to walk them: it drops the queue and
    // jumps to the newest position.
    if (queuedSteps >= kMaxQueuedSteps) {
        const bool wasInGrid = inGrid != 0;
        RemoveFromGrid();
        x = r.x;
        y = r.y;
        z = r.z;
        direction = r.direction & 0x7F;
        // One frame is left on purpose: the next Upkeep counts it down, which clears the old pixel
        // offset and moves the overhead texts to the new place.
        stepFramesLeft = 1;
        SetGraphic(r.body);
        SetHue(NormalizeHue(r.hue));
        queuedSteps = 0;
        SetStatusFlags(r.statusFlags);
        standing = 0;
        if (wasInGrid) {
            InsertIntoGrid();
        }
        return;
    }
    // Any report wakes a standing mobile, even one that repeats its present position, and a linked
    // mobile is linked anew for the changed pose.
    if (standing) {
        standing = 0;
        if (inGrid) {
            RemoveFromGrid();
            InsertIntoGrid();
        }
    }
    const MobileStep last = LastQueuedPosition();
    // With an empty queue the running bit has to be put back from the running field; without it, a
    // repeated report for a running mobile would look like a new step.
    const uint8_t lastDirection =
        queuedSteps > 0 ? last.direction
                        : static_cast<uint8_t>((direction & 0x7F) | (running ? 0x80 : 0));
    const uint16_t newHue = NormalizeHue(r.hue);
    // A report equal to where the mobile will end up adds nothing and would only use up a queue
    // place.
    if (last.x == r.x && last.y == r.y && last.z == r.z && lastDirection == r.direction &&
        last.body == (r.body & 0x3FFF) && last.hue == newHue && last.statusFlags == r.statusFlags) {
        return;
    }
    steps[queuedSteps++] = {
        r.x, r.y, r.z, static_cast<uint16_t>(r.body & 0x3FFF), r.direction, r.statusFlags, newHue};
}

void CMobile::ApplyStep(const MobileStep& step) {
    direction = step.direction & 0x7F;
    // The drop is measured before z is overwritten. A drop of 22 or more is a fall; climbing gives
    // a negative value and never is.
    falling = (z - step.z) > 21 ? 1 : 0;
    if (falling) {
        fallHeight = z - step.z;
    }
    running = (step.direction & 0x80) ? 1 : 0;
    previousX = x;
    previousY = y;
    previousZ = z;
    SetGraphic(step.body);
    x = step.x;
    y = step.y;
    z = step.z;
    SetHue(step.hue);
    SetStatusFlags(step.statusFlags);
    const int32_t dx = std::abs(x - previousX);
    const int32_t dy = std::abs(y - previousY);
    // Only a move to a neighbouring cell is walked; a turn on the spot or a longer jump takes
    // effect at once. The frame count depends on the graphic, running and falling set above, and
    // one is taken off because the current tick already shows the first frame.
    if (dx <= 1 && dy <= 1 && (dx | dy) != 0) {
        stepFramesLeft = GetStepFrames() - 1;
    }
}

// The offset shrinks to zero as the step runs out. For direction 2 with 4 frames, the 3, 2 and 1
// frames left give 22 * 3 / 4 = 16, then 11, then 5 pixels on each axis.
void CMobile::UpdatePixelOffsets() {
    if (stepFramesLeft == 0) {
        pixelOffsetX = pixelOffsetY = 0;
        return;
    }
    const int32_t b = stepFramesLeft;
    int32_t c = GetStepFrames();
    // Guards the divisions below against a body whose step has no frames.
    if (c == 0) {
        c = 1;
    }
    const auto& unit = kStepOffsets[direction & 7];
    pixelOffsetX = unit[0] * 22 * b / c;
    pixelOffsetY = unit[1] * 22 * b / c;
}

bool CMobile::AnimatesInPlace() const {
    return graphic == 13 || graphic == 15 || graphic == 16 || graphic == 574 ||
           (graphic >= 400 && HoldsLightOnLayer2(this));
}

// A moving mobile advances its walk, a standing one may idle, and one quiet for over 2000 ms
// starts to stand. After that the step queue moves on, and a mobile that left the grid is put
// back.
void CMobile::Upkeep() {
    const uint32_t now = GetTickMilliseconds();
    bool leftGrid = false;
    // Remembers that the mobile was linked, so it is put back once at the end and one that was
    // outside the grid stays outside.
    auto leaveGrid = [&] {
        if (inGrid) {
            RemoveFromGrid();
            leftGrid = true;
        }
    };
    if (stepFramesLeft != 0 || queuedSteps != 0) {
        lastActivity = now;
        if (inGrid) {
            for (CItem* worn : layers) {
                if (worn && worn->onLightList) {
                    // Worn lights are invalidated here at the old place and again after the move
                    // at the new one.
                    InvalidateObjectLight(worn);
                }
            }
        }
        leaveGrid();
        if (serverAnimRunning) {
            serverAnimRunning = 0;
            // A true answer ends the tick at once, before any further member is touched.
            if (UnregisterAnimatedObject(this, true)) {
                return;
            }
        }
        ++frameCounter;
    } else if (standing) {
        if (!warMode && !serverAnimRunning) {
            UpdateIdleAnimation();
        }
        if (AnimatesInPlace()) {
            leaveGrid();
            ++frameCounter;
        }
    } else if (GetElapsedTicks(now, lastActivity) > 2000 || graphic == 80 || graphic == 81) {
        standing = 1;
        leaveGrid();
        frameCounter = 3;
    }
    // Noted before the countdown, because ApplyStep may set a new frame count in this same tick.
    const bool countedDown = stepFramesLeft != 0;
    if (countedDown) {
        --stepFramesLeft;
    }
    // The next step starts in the tick in which the last one runs out, so a queued walk has no
    // pause between cells. The step is copied first, since the shift overwrites the front place.
    if (stepFramesLeft == 0 && queuedSteps > 0) {
        const MobileStep step = steps[0];
        for (int32_t i = 1; i < queuedSteps; ++i) {
            steps[i - 1] = steps[i];
        }
        --queuedSteps;
        ApplyStep(step);
    }
    UpdatePixelOffsets();
    if (leftGrid) {
        InsertIntoGrid();
        if (countedDown) {
            for (CItem* worn : layers) {
                if (worn && worn->onLightList) {
                    InvalidateObjectLight(worn);
                }
            }
        }
    }
    if (countedDown) {
        for (CBarkGump* text = overheadText; text; text = text->chainNext) {
            text->PlaceOverOwner();
        }
        // Stacking waits until every text has its new place.
        if (overheadText) {
            overheadText->Stack();
        }
    }
    PlaceNameLabel();
}

void CMobile::PlaceNameLabel() {
    if (IsValidObject(nameLabel) && nameLabel->IsNameLabelGump()) {
        static_cast<CNameLabelGump*>(nameLabel)->PlaceOverObject();
    }
}

int32_t CMobile::PlayAction(int32_t action, int32_t frameCount, int32_t delay, int32_t repeatCount,
                            bool backward, bool repeat) {
    if (container) {
        return 0;
    }
    // While a sequence is being recorded, the action is only written into it; nothing plays, yet
    // the answer is 1.
    if (IsRecordingEffectSequence()) {
        // Entry type 7: the mobile's serial and the six values, as 32-bit words.
        const uint32_t words[7] = {serial,
                                   static_cast<uint32_t>(action),
                                   static_cast<uint32_t>(frameCount),
                                   static_cast<uint32_t>(delay),
                                   static_cast<uint32_t>(repeatCount),
                                   backward ? 1u : 0u,
                                   repeat ? 1u : 0u};
        AppendEffectSequenceEntry(
            7, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(words), sizeof(words)));
        return 1;
    }
    lastActivity = GetTickMilliseconds();
    RemoveFromGrid();
    serverAnimAction = static_cast<uint16_t>(action);
    serverAnimFrameCount = static_cast<uint16_t>(frameCount);
    serverAnimDelay = static_cast<uint16_t>(delay);
    serverAnimBackward = backward ? 1 : 0;
    serverAnimRepeat = repeat ? 1 : 0;
    serverAnimRepeatCount = static_cast<uint16_t>(repeatCount);
    serverAnimRunning = 1;
    serverAnimTicks = 0;
    // Backward play starts at the far end: 5 frames and 3 repeats begin at frame 4 with counter 2.
    // ChooseMobileAction adds the counter to the action, so repeats run through consecutive action
    // numbers.
    serverAnimFrame = static_cast<uint16_t>(backward ? frameCount - 1 : 0);
    serverAnimCounter = static_cast<int16_t>(backward ? repeatCount - 1 : 0);
    RegisterAnimatedObject(this);
    InsertIntoGrid();
    return 1;
}

void CMobile::StopServerAnimation() {
    if (serverAnimRunning) {
        serverAnimRunning = 0;
        UnregisterAnimatedObject(this, false);
    }
}

void CMobile::StartTypedAnimation(int32_t action, int32_t value) {
    lastActivity = GetTickMilliseconds();
    RemoveFromGrid();
    // While this is set, UpdateIdleAnimation starts nothing.
    typedAnimationActive = 1;
    typedAnimationAction = action;
    typedAnimationValue = value;
    serverAnimRunning = 0;
    InsertIntoGrid();
}

// Needs 15 seconds of quiet, no mount, at most 20 mobiles and no multi preview. PlayAction renews
// lastActivity, so after one idle move the full wait begins again.
void CMobile::UpdateIdleAnimation() {
    CMultiPlacement* placement = GetMultiPlacement();
    if (typedAnimationActive || layers[kLayerMount] || GetMobileCount() > 20 ||
        (placement && placement->HasPreview()) ||
        GetElapsedTicks(GetTickMilliseconds(), lastActivity) < 15000) {
        return;
    }
    // Two of the 4 * count + 120 values start a move: with 10 mobiles that is 2 in 160, or 1 in 80
    // per call. The same draw, 0 or 1, then picks between the two moves of the body type.
    const uint32_t c = NextRandom() % static_cast<uint32_t>(4 * GetMobileCount() + 120);
    if (c > 1) {
        return;
    }
    const uint32_t body = GetDefRemapSet().body.Lookup(graphic, serial);
    const CMobTypeTable& types = GetBodyInfoTable();
    int32_t action = 0, frames = 5;
    bool repeat = false;
    switch (types.GetType(body)) {
        case kMobMonster:
            action = c == 0 ? 18 : 17;
            repeat = body == 21;
            break;
        case kMobSeaMonster:
            action = c == 1 ? 3 : 4;
            frames = c == 1 ? 15 : 20;
            break;
        case kMobAnimal:
            if (c == 0 && !types.HasFlag02(body)) {
                action = 10;
                frames = 3;
            } else {
                action = 9;
            }
            break;
        default:
            action = c == 1 ? 5 : 6;
            repeat = c == 1;
            break;
    }
    PlayAction(action, frames, 0, 1, false, repeat);
}

void CMobile::PlayDeathAnimation(uint32_t corpseSerial, int32_t variant) {
    // The dying bit frees the serial for a new mobile while this one falls. No other object
    // takes the player's serial, and the server goes on addressing the player by it (its ghost
    // arrives while it falls), so the player keeps it.
    if (!IsPlayer())
        SetSerial(serial | kDyingSerialBit);
    // The table receives the serial as changed above, which is what the destructor later passes to
    // EndDeathAnimation.
    if (corpseSerial != 0) {
        AddDyingMobile(corpseSerial, serial, direction, variant);
    }
    // The variant picks one of two death actions, except for sea monsters, which have a single one
    // of 15 frames.
    int32_t action = 0, frames = 5;
    switch (GetBodyInfoTable().GetType(graphic)) {
        case kMobMonster:
            action = variant == 0 ? 3 : 2;
            break;
        case kMobSeaMonster:
            action = 8;
            frames = 15;
            break;
        case kMobAnimal:
            action = variant == 0 ? 12 : 8;
            break;
        default:
            action = variant == 0 ? 22 : 21;
            break;
    }
    PlayAction(action, frames, 0, 1, false, false);
    dying = 1;
}

CMobile* GetMobileList() {
    return Mobiles().list.head;
}

int32_t GetMobileCount() {
    return Mobiles().count;
}

// An empty source brings the engine back; the engine is reseeded in either case.
void SetIdleRandomSource(RandomSource source, uint32_t seed) {
    Mobiles().random = std::move(source);
    Mobiles().engine.seed(seed);
}
