/*
 * Shows a caption while the pointer is on a virtue's picture and sends a packet when the picture
 * is double-clicked. OnEnter finds the caption number from the picture's art and hue, makes the
 * caption element the first time and refills it later, while OnLeave only empties it. The time of
 * the first press is kept in lastClick between calls of OnMouseDown.
 */
#include <iterator>

#include "app/language/cliloc.h"
#include "gump/generic/generic_gump.h"
#include "net/transport/packet_codec.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "world/objects/player_mobile.h"

namespace {

// Art of each virtue's picture, and the hues that add 8, 16 or 24 to its caption number.
struct VirtueRow {
    int32_t art;
    int32_t hues[3];
};
constexpr VirtueRow kVirtues[] = {
    {108, {1153, 2403, 2405}}, {110, {1546, 1551, 42}}, {105, {2212, 2215, 52}},
    {111, {2405, 2301, 1152}}, {112, {234, 2117, 32}},  {107, {17, 617, 317}},
    {109, {2209, 2211, 66}},   {106, {1347, 1351, 97}},
};
constexpr uint32_t kVirtueCaptionBase = 1051000;
constexpr uint32_t kVirtueGumpId = 461;

}  // namespace

// The row gives the base number and a listed hue moves it up by eights: art 105 is row 2, so hue
// 2215 gives 2 + 16 = 18, a hue not listed gives 2, and an art not listed gives -1.
int32_t VirtueGumpItem::CaptionNumber() const {
    for (int32_t row = 0; row < static_cast<int32_t>(std::size(kVirtues)); ++row) {
        if (kVirtues[row].art != art) {
            continue;
        }
        for (int step = 0; step < 3; ++step) {
            if (kVirtues[row].hues[step] == hue) {
                return row + 8 * (step + 1);
            }
        }
        return row;
    }
    return -1;
}

// A double click sends the short reply: the player's serial, 461 and the picture's art.
bool VirtueGumpItem::OnMouseDown(int32_t, int32_t, CGenericGump&) {
    const uint32_t now = platform::GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps. A lastClick of 0 means no press
    // is waiting, and it is set again after sending so that a third press starts a new pair.
    if (lastClick != 0 && now - lastClick <= platform::GetDoubleClickTime()) {
        uint8_t buffer[15];
        PacketWriter w = PacketBegin(buffer, 0xB1);
        PacketWriteLong(w, g_Player ? g_Player->serial : 0);
        PacketWriteLong(w, kVirtueGumpId);
        PacketWriteLong(w, static_cast<uint32_t>(art));
        SendPacket(w);
        lastClick = 0;
    } else {
        lastClick = now;
    }
    return false;
}

bool VirtueGumpItem::OnMouseUp(int32_t, int32_t, CGenericGump&) {
    return false;
}

void VirtueGumpItem::OnEnter(int32_t, int32_t) {
    const int32_t number = CaptionNumber();
    const std::u16string text =
        number < 0 ? std::u16string(u"INVALID")
                   : u" " + ClilocText(kVirtueCaptionBase + static_cast<uint32_t>(number));
    if (!caption) {
        caption = gump->AddCaptionElement(text);
        caption->highlight = 1;
    } else {
        caption->text = text;
        gump->PlaceCaption(*caption);
    }
    caption->art = hue;
    gump->InvalidateElements();
}

void VirtueGumpItem::OnLeave() {
    // The element stays with the gump for the next OnEnter; an already empty caption needs no
    // redraw.
    if (caption && !caption->text.empty()) {
        caption->text.clear();
        caption->width = caption->height = 0;
        gump->InvalidateElements();
    }
}
