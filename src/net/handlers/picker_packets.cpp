/*
 * Turns server requests into picker, hue and text entry windows, and hands a received name to the
 * places that wait for it. The decoders read a packet into a plain struct and return false when a
 * field reaches past the end; their handlers act on a complete struct alone. The hue packet is
 * short enough to be read in its handler. New windows are linked at the top level.
 */
#include "net/handlers/picker_packets.h"

#include <algorithm>
#include <string_view>

#include "app/data/byte_reader.h"
#include "app/report/report.h"
#include "gump/controls/input_control.h"
#include "gump/controls/pickers.h"
#include "gump/core/gump_system.h"
#include "gump/core/object_handles.h"
#include "net/handlers/packet_fields.h"
#include "net/transport/packet_codec.h"
#include "windows/character/pickers/hue_gump.h"
#include "windows/world/overlays/name_label_gump.h"

namespace {

constexpr size_t kNameBytes = 30;

// The fields after the id and the length field, bounded by both the length and the bytes.
std::span<const uint8_t> Body(std::span<const uint8_t> packet) {
    // The smaller of the two wins: a length of 40 over 25 received bytes leaves a body of 22.
    const size_t length = std::min<size_t>(PacketLength(packet), packet.size());
    return length > 3 ? packet.subspan(3, length - 3) : std::span<const uint8_t>();
}

// Moves the reader over the full length even when a NUL ends the text early, so the next field is
// read from its own start.
std::string Text(ByteReader& r, size_t length) {
    const std::span<const uint8_t> bytes = r.Bytes(length);
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return std::string(bytes.begin(), end);
}

}  // namespace

bool DecodePickerPacket(std::span<const uint8_t> packet, PickerRequest& out) {
    out = PickerRequest{};
    ByteReader r(Body(packet));
    out.dialogSerial = r.U32BE();
    out.menuId = r.U16BE();
    // The argument is evaluated before the call, so the length byte is read first and the text
    // after it.
    out.prompt = Text(r, r.U8());
    const uint8_t count = r.U8();
    // Each round adds one entry to all three lists, which keeps their indexes matched. The Ok test
    // ends the loop at the first field that fails, so a count of 200 in a short packet does not
    // run 200 rounds.
    for (uint8_t i = 0; i < count && r.Ok(); ++i) {
        out.graphics.push_back(r.U16BE());
        out.hues.push_back(r.U16BE());
        out.names.push_back(Text(r, r.U8()));
    }
    if (!r.Ok()) {
        // Entries read before the failure are thrown away, so the caller gets an empty request and
        // not half a list.
        out = PickerRequest{};
        return false;
    }
    return true;
}

bool DecodeTextEntryDialogPacket(std::span<const uint8_t> packet, TextEntryRequest& out) {
    out = TextEntryRequest{};
    ByteReader r(Body(packet));
    out.dialogSerial = r.U32BE();
    out.parentId = r.U16BE();
    // Text lengths are 16 bits wide in this packet, against 8 bits in the picker packet.
    out.prompt = Text(r, r.U16BE());
    out.cancelAllowed = (r.U8() & 1) != 0;
    out.style = r.U8();
    out.maximum = r.U32BE();
    out.description = Text(r, r.U16BE());
    if (!r.Ok()) {
        out = TextEntryRequest{};
        return false;
    }
    return true;
}

bool DecodeNamePacket(std::span<const uint8_t> packet, NameAnswer& out) {
    out = NameAnswer{};
    ByteReader r(Body(packet));
    out.serial = r.U32BE();
    if (!r.Ok()) {
        return false;
    }
    // A name field shorter than 30 bytes is accepted: with 12 bytes left, 12 are read. With none
    // left the name is empty and the answer still counts as decoded.
    out.name = Text(r, std::min(r.Remaining(), kNameBytes));
    return true;
}

void HandlePickerPacket(std::span<const uint8_t> packet) {
    PickerRequest request;
    if (!DecodePickerPacket(packet, request)) {
        ReportError("Picker request longer than its packet: ignored");
        return;
    }
    // A menu without entries has nothing to choose from.
    if (request.graphics.empty()) {
        return;
    }
    // The first graphic decides for the whole list: if it is 0 the texts alone are shown, even
    // when later entries carry graphics.
    if (request.graphics[0] != 0) {
        (new CObjPickerGump(0, 0, request.prompt, request.dialogSerial, request.menuId,
                            request.graphics, request.hues, request.names))
            ->Link(nullptr);
        return;
    }
    // A text menu keeps the input to itself until answered.
    auto* menu = new CStringPickerGump(request.prompt, request.dialogSerial, request.menuId,
                                       request.graphics, request.names);
    menu->Link(nullptr);
    SetModalGump(menu);
}

void HandleHuePickerPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const uint16_t first = r.U16BE();
    const uint16_t graphic = r.U16BE();
    if (!r.Ok()) {
        return;
    }
    // One hue picker is kept for each serial. If it is already open, the first hue and graphic of
    // the new packet are dropped.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsHueGump() && static_cast<CHueGump*>(g)->serial == serial) {
            g->ClampToScreen();
            return;
        }
    }
    (new CHueGump(serial, first, graphic))->Link(nullptr);
}

void HandleTextEntryDialogPacket(std::span<const uint8_t> packet) {
    TextEntryRequest request;
    if (!DecodeTextEntryDialogPacket(packet, request)) {
        ReportError("Text entry request longer than its packet: ignored");
        return;
    }
    (new CStringQueryGump(request.dialogSerial, request.parentId, request.prompt,
                          request.cancelAllowed, request.style, request.maximum,
                          request.description))
        ->Link(nullptr);
}

void HandleNamePacket(std::span<const uint8_t> packet) {
    NameAnswer answer;
    if (!DecodeNamePacket(packet, answer)) {
        return;
    }
    // The waiting field gets the name whatever the serial is; the serial is used just to find the
    // label.
    FillTargetRequestName(answer.name);
    // The handle found may be another kind of window, so its kind is tested before the cast.
    if (CGump* label = FindObjectHandle(answer.serial); label && label->IsNameLabelGump()) {
        static_cast<CNameLabelGump*>(label)->SetName(answer.name);
    }
}
