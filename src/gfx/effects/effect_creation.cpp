// The creation entry points of the packet handlers: they build and link an effect, or record
// the request while a sequence records.
#include <cstring>

#include "gfx/effects/effect_record.h"
#include "gfx/effects/effect_sequence.h"
#include "gfx/effects/effects.h"
#include "gfx/effects/missile_gump.h"
#include "gfx/effects/moving_effects.h"
#include "world/objects/mobile.h"

namespace {

// Flattens the request into plain data. Objects are kept as serials, 0 for none, and looked up
// again when the effect plays, so an entry replayed later holds no pointer to an object that may
// be gone by then.
RecordedEffect Record(const EffectRequest& r, bool hued) {
    RecordedEffect e;
    e.source = r.source ? r.source->serial : 0;
    e.target = r.target ? r.target->serial : 0;
    e.graphic = r.graphic;
    e.sourceX = r.sourceX;
    e.sourceY = r.sourceY;
    e.sourceZ = r.sourceZ;
    e.targetX = r.targetX;
    e.targetY = r.targetY;
    e.targetZ = r.targetZ;
    std::memcpy(e.parameters, r.parameters.data(), sizeof(e.parameters));
    // Without hued the words are not read, and hue and renderMode keep the values RecordedEffect
    // starts with.
    if (hued) {
        e.hue = r.words[0];
        e.renderMode = r.words[1];
    }
    return e;
}

// While a sequence records, the request is only appended; otherwise the effect is built and linked
// at once. Even then the objects pass through their serials, so a source or target that is not a
// mobile is not used as an object.
void Create(const EffectRequest& request, bool hued) {
    const auto kind = static_cast<uint8_t>(request.type);
    const RecordedEffect e = Record(request, hued);
    if (IsRecordingEffectSequence()) {
        const int32_t type = RecordTypeOf(e, kind, hued);
        if (type >= 0) {
            // The entry is the raw bytes of the record, so RecordedEffect has to stay trivially
            // copyable.
            AppendEffectSequenceEntry(
                type, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&e), sizeof(e)));
        }
        return;
    }
    if (CMissileGump* effect = PlayRecordedEffect(e, kind)) {
        effect->Link(nullptr);
    }
}

CMissileGump* Linked(CMissileGump* e) {
    e->Link(nullptr);
    return e;
}

EffectEnd LocationEnd(EffectLocation l) {
    return TileEnd(l.x, l.y, l.z);
}

}  // namespace

int32_t RecordTypeOf(const RecordedEffect& e, uint8_t kind, bool hued) {
    int32_t plain = -1;
    switch (kind) {
        case kMovingEffect:
            // Types 3 to 6 tell which ends are objects: 3 neither, 4 the target alone, 5 the
            // source alone, 6 both.
            plain = 3 + (e.source ? 2 : 0) + (e.target ? 1 : 0);
            break;
        case kLightningEffect:
            plain = 2;
            break;
        case kLocationEffect:
            plain = 0;
            break;
        case kObjectEffect:
            plain = 1;
            break;
        default:
            // Leaves before the hued offset: -1 + 9 would be 8, which Create would append as a
            // valid type.
            return -1;
    }
    // Plain types 0 to 6 become 9 to 15, so a hued moving effect between two objects is 6 + 9 =
    // 15.
    return hued ? plain + 9 : plain;
}

// Builds the effect but leaves linking to the caller. An unknown kind gives null.
CMissileGump* PlayRecordedEffect(const RecordedEffect& e, uint8_t kind) {
    CMobile* source = FindRecordedMobile(e.source);
    const uint8_t speed = e.parameters[0], duration = e.parameters[1];
    const bool reverse = e.parameters[2] != 0, pingPong = e.parameters[3] != 0;
    const bool fixedDirection = e.parameters[4] != 0, explode = e.parameters[5] != 0;
    switch (kind) {
        case kMovingEffect: {
            CMobile* target = FindRecordedMobile(e.target);
            // An end falls back to its recorded tile when its serial is 0 or no mobile is found
            // for it.
            const EffectEnd from =
                source ? ObjectEnd(source) : TileEnd(e.sourceX, e.sourceY, e.sourceZ);
            const EffectEnd to =
                target ? ObjectEnd(target) : TileEnd(e.targetX, e.targetY, e.targetZ);
            return CMissileGump::Moving(from, to, e.graphic, speed, fixedDirection, explode, e.hue,
                                        e.renderMode);
        }
        case kLightningEffect:
            return CMissileGump::Lightning(source, e.hue, e.renderMode);
        case kLocationEffect:
            return CMissileGump::AtLocation(e.sourceX, e.sourceY, e.sourceZ, e.graphic, speed,
                                            duration, reverse, pingPong, e.hue, e.renderMode);
        case kObjectEffect:
            return CMissileGump::OnMobile(source, e.graphic, speed, duration, reverse, pingPong,
                                          e.hue, e.renderMode);
        default:
            return nullptr;
    }
}

CMobile* FindRecordedMobile(uint32_t serial) {
    CItem* o = serial ? FindObjectBySerial(serial) : nullptr;
    // A serial may belong to another kind of item, so IsMobile has to be checked before the cast.
    return o && o->IsMobile() ? static_cast<CMobile*>(o) : nullptr;
}

void CreateEffectFromPacket(const EffectRequest& request) {
    Create(request, false);
}

void CreateEffect(const EffectRequest& request) {
    Create(request, true);
}

// This function and the three below bypass Create, so their effects are linked at once even while
// a sequence records. Art is cut to its low 16 bits, 0x12345 becoming 0x2345.
CMissileGump* CreateMovingEffectLocToLoc(uint32_t art, EffectLocation from, EffectLocation to,
                                         int32_t speed, int32_t fixedDirection, int32_t explode) {
    return Linked(CMissileGump::Moving(LocationEnd(from), LocationEnd(to),
                                       static_cast<uint16_t>(art), speed, fixedDirection != 0,
                                       explode != 0));
}
CMissileGump* CreateMovingEffectObjectToLoc(uint32_t art, CStaticItem* from, EffectLocation to,
                                            int32_t speed, int32_t fixedDirection,
                                            int32_t explode) {
    // The object goes to ObjectEnd as given, without the mobile lookup of the recorded path.
    return Linked(CMissileGump::Moving(ObjectEnd(from), LocationEnd(to), static_cast<uint16_t>(art),
                                       speed, fixedDirection != 0, explode != 0));
}
CMissileGump* CreateMovingEffectLocToObject(uint32_t art, EffectLocation from, CStaticItem* to,
                                            int32_t speed, int32_t fixedDirection,
                                            int32_t explode) {
    return Linked(CMissileGump::Moving(LocationEnd(from), ObjectEnd(to), static_cast<uint16_t>(art),
                                       speed, fixedDirection != 0, explode != 0));
}
CMissileGump* CreateMovingEffectObjectToObject(uint32_t art, CStaticItem* from, CStaticItem* to,
                                               int32_t speed, int32_t fixedDirection,
                                               int32_t explode) {
    return Linked(CMissileGump::Moving(ObjectEnd(from), ObjectEnd(to), static_cast<uint16_t>(art),
                                       speed, fixedDirection != 0, explode != 0));
}
