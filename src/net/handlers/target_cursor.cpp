// The open target cursor's state, the server's requests that open and close it, and the two
// answers.
#include "net/handlers/target_cursor.h"

#include <vector>

#include "gump/controls/input_control.h"
#include "gump/core/cursor.h"
#include "net/handlers/packet_fields.h"
#include "net/handlers/target_packets.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"
#include "world/actions/macros.h"
#include "world/houses/multi_placement.h"
#include "world/objects/item.h"
#include "world/view/local_target.h"
#include "world/view/target_markers.h"

namespace {

// A cursor kind of 3 asks for the open cursor to be closed; it is never stored as a kind by the
// packet handler.
constexpr uint8_t kServerCancel = 3;
constexpr uint8_t kObjectAnswer = 0;
constexpr uint8_t kLocationAnswer = 1;
// Five u16 fields: graphic, hue, x, y and z. With 29 bytes left, 29 / 10 = 2, so a count of 3 is
// refused.
constexpr size_t kObjListRecordBytes = 10;

// An answer resets only cursorKind; the id and targetKind keep the last request's values until the
// next request or ResetTargetCursor.
struct TargetCursor {
    uint32_t id = 0;
    int32_t targetKind = 0;
    uint8_t cursorKind = 0;
};
TargetCursor g_cursor;

// The id and cursor kind that an answer repeats are not passed here, so callers must send before
// they clear the kind. Coordinates go out as 16 bits: a z of -5 becomes 65531.
void SendAnswer(uint8_t type, uint32_t serial, int32_t x, int32_t y, int32_t z, uint16_t graphic) {
    uint8_t buffer[19];
    SendPacket(BuildTargetResponsePacket(buffer, type, serial, static_cast<uint16_t>(x),
                                         static_cast<uint16_t>(y), static_cast<uint16_t>(z),
                                         graphic));
}

// What every request does first: the cursor shows, the id and target kind are stored, and the
// click answers the server (a local cursor of the client's own is dropped).
void OpenCursor(uint8_t targetKind, uint32_t id) {
    // Callers get here only after the whole packet has been read, so a bad request leaves the open
    // cursor alone. The cursor kind is not written here.
    BeginTargeting();
    g_cursor.id = id;
    g_cursor.targetKind = targetKind;
    SetLocalTargetHandler(0, nullptr);
}

}  // namespace

uint32_t GetTargetCursorId() {
    return g_cursor.id;
}

uint8_t GetTargetCursorKind() {
    return g_cursor.cursorKind;
}

int32_t GetTargetKind() {
    return g_cursor.targetKind;
}

void SetTargetCursorKind(uint8_t kind) {
    g_cursor.cursorKind = kind;
}

void ClearTargetCursorKind() {
    g_cursor.cursorKind = 0;
}

void ResetTargetCursor() {
    g_cursor = {};
}

void SendTargetResponse(CDrawObject* object) {
    // With no object nothing is sent and targeting stays open.
    if (!object) {
        return;
    }
    const int16_t x = object->x, y = object->y, z = object->z;
    if (object->IsLand()) {
        SendAnswer(kLocationAnswer, 0, x, y, z, 0);
        SetMacroLastTargetLocation(2, x, y, z, 0);
    } else if (object->IsGameObject() && object->ReleaseWithCell()) {
        // Only game objects for which ReleaseWithCell is true are treated as items; the others are
        // answered as statics in the last branch.
        auto* item = static_cast<CItem*>(object);
        if (!item->IsPlayer()) {
            // This comparison must come before SetMacroLastTargetSerial below, or the mobile would
            // always equal the last target and get no marker.
            if (item->IsMobile() && item->serial != GetMacroLastTargetSerial()) {
                OpenTargetGump(item);
            }
            SetMacroLastTargetSerial(item->serial);
        }
        SendAnswer(kObjectAnswer, item->serial, x, y, z, item->graphic);
    } else {
        // Only a game object has a graphic to read here; anything else sends 0.
        const uint16_t graphic =
            object->IsGameObject() ? static_cast<CStaticItem*>(object)->graphic : 0;
        SendAnswer(kLocationAnswer, 0, x, y, z, graphic);
        // A static or other object is remembered with 3 and its graphic, where land uses 2 and 0.
        SetMacroLastTargetLocation(3, x, y, z, graphic);
    }
    EndTargeting();
    g_cursor.cursorKind = 0;
}

void SendTargetCancel() {
    // A cancel is an object answer with serial 0 and both x and y at 0xFFFF.
    SendAnswer(kObjectAnswer, 0, 0xFFFF, 0xFFFF, 0, 0);
    EndTargeting();
    g_cursor.cursorKind = 0;
    ClearTargetRequestControl();
}

void HandleTargetCursorPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t targetKind = r.U8();
    const uint32_t id = r.U32BE();
    const uint8_t cursorKind = r.U8();
    if (!r.Ok()) {
        return;
    }
    // The server's cancel is itself answered with a cancel. The id in this packet is not stored.
    if (cursorKind == kServerCancel) {
        SendTargetCancel();
        return;
    }
    OpenCursor(targetKind, id);
    g_cursor.cursorKind = cursorKind;
}

void HandleMultiPlacementPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t targetKind = r.U8();
    const uint32_t id = r.U32BE();
    // These 12 bytes are passed over unused; the multi's number follows them.
    r.Skip(12);
    const uint16_t multi = r.U16BE();
    const uint16_t dx = r.U16BE(), dy = r.U16BE(), dz = r.U16BE();
    if (!r.Ok()) {
        return;
    }
    OpenCursor(targetKind, id);
    // The cursor opens even when there is no placement object; only the loading of the multi is
    // skipped.
    if (CMultiPlacement* placement = GetMultiPlacement()) {
        placement->LoadMulti(multi, dx, dy, dz);
    }
}

void HandleObjectListTargetPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t targetKind = r.U8();
    const uint32_t id = r.U32BE();
    const uint16_t dx = r.U16BE(), dy = r.U16BE(), dz = r.U16BE();
    const uint16_t count = r.U16BE();
    // The list is taken only as far as the packet holds it: a longer count drops the request.
    if (!r.Ok() || r.Remaining() / kObjListRecordBytes < count) {
        return;
    }
    std::vector<ObjListRecord> records(count);
    // The count was checked against the bytes left, so these reads cannot run short. The records
    // are complete before the cursor opens.
    for (ObjListRecord& record : records) {
        record.graphic = r.U16BE();
        record.hue = r.U16BE();
        record.x = r.U16BE();
        record.y = r.U16BE();
        record.z = r.U16BE();
    }
    OpenCursor(targetKind, id);
    if (CMultiPlacement* placement = GetMultiPlacement()) {
        placement->LoadObjList(records, dx, dy, dz);
    }
}
