// The set of mobiles playing a server-requested action: each steps through its frames on the
// animation clock, forwards or backwards, for its passes (ping-pong once more the other way),
// and leaves the set when it is done.
#include <algorithm>
#include <vector>

#include "gfx/effects/effect_sequence.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/world_view.h"
#include "world/objects/mobile.h"

namespace {

std::vector<CMobile*>& Members() {
    static std::vector<CMobile*> members;
    return members;
}

// Every frame change: out of the grid, the change, the clock back to 0, into the grid.
template <class Change>
void ChangeFrame(CMobile* m, Change change) {
    m->RemoveFromGrid();
    change();
    m->serverAnimTicks = 0;
    m->InsertIntoGrid();
}

// A repeat count of 0 plays once.
int32_t Passes(const CMobile* m) {
    return m->serverAnimRepeatCount == 0 ? 1 : m->serverAnimRepeatCount;
}

}  // namespace

void RegisterAnimatedObject(CDrawObject* object) {
    if (!object || !object->IsMobile())
        return;
    auto* m = static_cast<CMobile*>(object);
    if (m->animationSlot >= 0)
        return;
    Members().push_back(m);
    m->animationSlot = 1;
}

bool IsAnimatedObject(const CDrawObject* object) {
    const auto& v = Members();
    return std::find(v.begin(), v.end(), object) != v.end();
}

int32_t GetAnimatedObjectCount() {
    return static_cast<int32_t>(Members().size());
}

bool UnregisterAnimatedObject(CDrawObject* object, bool flag) {
    if (!object || !object->IsMobile())
        return false;
    auto* m = static_cast<CMobile*>(object);
    const bool deathPending = m->dying != 0;
    auto& v = Members();
    auto it = std::find(v.begin(), v.end(), m);
    CEffectSequence* waiting = nullptr;
    if (it != v.end()) {
        const bool gridded = m->inGrid != 0;
        if (gridded)
            m->RemoveFromGrid();
        m->serverAnimRunning = 0;
        if (gridded)
            m->InsertIntoGrid();
        v.erase(it);
        waiting = m->waitingSequence;
        m->waitingSequence = nullptr;
    }
    m->animationSlot = -1;
    m->dying = 0;
    const uint32_t serial = m->serial;
    const bool endsDeath = deathPending && !m->IsPlayer();
    // The sequence goes on once the mobile is out of the set: its next entry may start another
    // action of the same mobile.
    if (waiting)
        waiting->Next();
    if (endsDeath) {
        EndDeathAnimation(0, serial, flag);
        return true;
    }
    // The player's fall is over: its corpse shows, and the one player object stays.
    if (deathPending)
        EndDeathAnimation(0, serial, true);
    return false;
}

void StepAnimatedObject(CMobile* m) {
    const int32_t count = m->serverAnimFrameCount;
    const int32_t frame = m->serverAnimFrame;
    if (!m->serverAnimBackward) {
        if (frame < count - 1) {
            ChangeFrame(m, [&] { m->serverAnimFrame = static_cast<uint16_t>(frame + 1); });
        } else if (m->serverAnimCounter != Passes(m) - 1) {
            ChangeFrame(m, [&] {
                ++m->serverAnimCounter;
                m->serverAnimFrame = 0;
            });
        } else if (m->serverAnimRepeat) {
            ChangeFrame(m, [&] {
                m->serverAnimBackward = 1;
                m->serverAnimRepeat = 0;
                m->serverAnimFrame = static_cast<uint16_t>(frame - 1);
            });
        } else {
            UnregisterAnimatedObject(m, false);
        }
        return;
    }
    if (frame > 0 && frame <= count) {
        ChangeFrame(m, [&] { m->serverAnimFrame = static_cast<uint16_t>(frame - 1); });
    } else if (m->serverAnimCounter > 0) {
        ChangeFrame(m, [&] {
            --m->serverAnimCounter;
            m->serverAnimFrame = static_cast<uint16_t>(count - 1);
        });
    } else if (m->serverAnimRepeat) {
        ChangeFrame(m, [&] {
            m->serverAnimBackward = 0;
            m->serverAnimRepeat = 0;
            m->serverAnimFrame = static_cast<uint16_t>(frame + 1);
        });
    } else {
        UnregisterAnimatedObject(m, false);
    }
}

void UpdateAnimatedObjects() {
    // A copy: members may leave (or be destroyed by a death's end) during the walk.
    const std::vector<CMobile*> members = Members();
    for (CMobile* m : members) {
        if (!IsAnimatedObject(m))
            continue;
        const uint16_t before = m->serverAnimTicks++;
        if (m->serverAnimDelay < before)
            StepAnimatedObject(m);
    }
}

void TickAnimations() {
    UpdateAnimatedObjects();
}

int32_t AngleToIndex(float angle) {
    return static_cast<int32_t>(angle * 128.0 * 0.31831724770174946);
}
