/*
 * Plays recorded sequences in stretches: PlayCurrent starts entries until one has to be waited for
 * and returns, and Next resumes when the effect's destructor or the end of the mobile's action
 * calls it. The wait is held by a pointer back to the sequence, on the effect or on the mobile,
 * and the destructor clears these pointers. A sequence deletes itself when it is done, so a caller
 * must not touch it after PlayCurrent or Next.
 */
#include "gfx/effects/effect_sequence.h"

#include <algorithm>
#include <cstring>

#include "audio/sound.h"
#include "gfx/effects/effect_record.h"
#include "gfx/effects/effects.h"
#include "gfx/effects/missile_gump.h"
#include "gfx/world/anim_frames.h"
#include "gump/core/gump_system.h"
#include "world/objects/mobile.h"
#include "world/terrain/terrain_view.h"

namespace {

constexpr int32_t kActionEntry = 7;
constexpr int32_t kSoundEntry = 8;
constexpr int32_t kFirstHuedEntry = 9;

std::vector<CEffectSequence*> g_playing;

// The effect kind of a recorded type: 0 at a location, 1 on a mobile, 2 lightning, 3..6 moving.
uint8_t KindOfPlainType(int32_t plain) {
    switch (plain) {
        case 0:
            return kLocationEffect;
        case 1:
            return kObjectEffect;
        case 2:
            return kLightningEffect;
        default:
            return kMovingEffect;
    }
}

bool NeedsSource(int32_t plain) {
    return plain == 1 || plain == 2 || plain == 5 || plain == 6;
}
bool NeedsTarget(int32_t plain) {
    return plain == 4 || plain == 6;
}

}  // namespace

CEffectSequence::CEffectSequence() = default;

CEffectSequence::~CEffectSequence() {
    std::erase(g_playing, this);
    // Looked up by serial because the mobile may be gone; the pointer is compared because another
    // sequence may have taken over the wait.
    if (CMobile* mobile = waitingMobile_ ? FindRecordedMobile(waitingMobile_) : nullptr) {
        if (mobile->waitingSequence == this)
            mobile->waitingSequence = nullptr;
    }
    // An effect that outlives the sequence would otherwise call Next on freed memory from its
    // destructor.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsEffectGump() && static_cast<CMissileGump*>(g)->sequence == this) {
            static_cast<CMissileGump*>(g)->sequence = nullptr;
        }
    }
}

bool CEffectSequence::Advance() {
    if (++current < entries.size()) {
        return true;
    }
    // Three entries with a play count of 2 run 0, 1, 2, 0, 1, 2; a count of 0 or less still plays
    // once.
    if (--playCount <= 0) {
        return false;
    }
    current = 0;
    return true;
}

void CEffectSequence::PlayCurrent() {
    if (!playing_) {
        playing_ = true;
        g_playing.push_back(this);
    }
    // The index is checked first, so an empty sequence reads no entry: it uses up its play count
    // and deletes itself.
    while (current >= entries.size() || !PlayEntry(entries[current])) {
        if (!Advance()) {
            delete this;
            return;
        }
    }
}

void CEffectSequence::Next() {
    waitingMobile_ = 0;
    if (!Advance()) {
        delete this;
        return;
    }
    PlayCurrent();
}

bool CEffectSequence::PlayEntry(const Entry& entry) {
    if (entry.type == kSoundEntry) {
        uint16_t words[4] = {};
        if (entry.data.size() == sizeof(words)) {
            std::memcpy(words, entry.data.data(), sizeof(words));
            PlaySoundAt(words[0],
                        MapPoint{static_cast<int16_t>(words[1]), static_cast<int16_t>(words[2])},
                        1.0f, 0, 0, 0);
        }
        return false;
    }
    if (entry.type == kActionEntry) {
        uint32_t words[7] = {};
        if (entry.data.size() == sizeof(words)) {
            std::memcpy(words, entry.data.data(), sizeof(words));
            CMobile* mobile = FindRecordedMobile(words[0]);
            if (mobile &&
                mobile->PlayAction(static_cast<int32_t>(words[1]), static_cast<int32_t>(words[2]),
                                   static_cast<int32_t>(words[3]), static_cast<int32_t>(words[4]),
                                   words[5] != 0, words[6] != 0) &&
                IsAnimatedObject(mobile)) {
                // The sequence waits for the action's end (the animated set advances it).
                if (mobile->waitingSequence && mobile->waitingSequence != this) {
                    // Another sequence waited on the same mobile: it goes on now.
                    CEffectSequence* other = mobile->waitingSequence;
                    // Both links are set before the other sequence goes on: its next entry may be
                    // an action of the same mobile, which takes the wait over and advances this
                    // sequence in turn. This one may even be deleted by then, so no member is used
                    // after the call.
                    mobile->waitingSequence = this;
                    waitingMobile_ = mobile->serial;
                    other->waitingMobile_ = 0;
                    other->Next();
                    return true;
                }
                mobile->waitingSequence = this;
                waitingMobile_ = mobile->serial;
                return true;
            }
        }
        return false;
    }
    // Type 13 becomes 4, the hued form of a bolt from a place to an object. Types from 16 up leave
    // more than 6 and are refused below.
    const int32_t plain = entry.type >= kFirstHuedEntry ? entry.type - kFirstHuedEntry : entry.type;
    RecordedEffect e;
    if (entry.type < 0 || plain > 6 || entry.data.size() != sizeof(e)) {
        return false;
    }
    std::memcpy(&e, entry.data.data(), sizeof(e));
    // Entries whose objects vanished are skipped.
    if ((NeedsSource(plain) && !FindRecordedMobile(e.source)) ||
        (NeedsTarget(plain) && !FindRecordedMobile(e.target))) {
        return false;
    }
    if (plain >= 3) {
        // The recorded type says which ends were objects.
        if (plain < 5) {
            // With the serial cleared, the recorded tile counts as the end, even if the request
            // also named an object.
            e.source = 0;
        }
        if (plain == 3 || plain == 5) {
            e.target = 0;
        }
    }
    CMissileGump* effect = PlayRecordedEffect(e, KindOfPlainType(plain));
    if (!effect) {
        return false;
    }
    effect->Link(nullptr);
    effect->sequence = this;
    return true;
}

void FreePlayingEffectSequences() {
    while (!g_playing.empty()) {
        // The destructor takes the sequence out of the list, which is what ends this loop.
        delete g_playing.back();
    }
}

size_t CountPlayingEffectSequences() {
    return g_playing.size();
}
