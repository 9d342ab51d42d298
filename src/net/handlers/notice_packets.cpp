// The notice packets: a web address to open (0xA5), a tip or a notice (0xA6), and the text of an
// object's help popup (0xB7).
#include <algorithm>
#include <string>
#include <vector>

#include "app/data/byte_reader.h"
#include "app/report/report.h"
#include "app/settings/config_file.h"
#include "app/settings/config_keys.h"
#include "app/settings/config_values.h"
#include "app/shell/main_window.h"
#include "app/shell/web_browser.h"
#include "chat/help/text_popup_gump.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/cursor.h"
#include "gump/dialogs/popup_help.h"
#include "net/handlers/packet_fields.h"
#include "net/handlers/small_packets.h"
#include "windows/world/tips_gump.h"
#include "world/objects/item.h"

namespace {

constexpr int32_t kPopupWidth = 160;
constexpr int32_t kPopupHeight = 100;

// Pieces of a line no wider than the tips window, each cut to fit an 80-byte line.
void BreakTipLine(std::string_view line, std::vector<std::string>& out) {
    // The body runs before the test, so an empty line still adds one empty piece and the blank
    // rows of a notice are kept.
    do {
        const int at = FindAsciiLineBreak(kTipFont, line, kTipLineWidth);
        // The character at the break goes into the piece: a break at 12 takes 13 characters. A
        // negative index means no break, and the whole rest is taken.
        size_t take = at < 0 ? line.size() : static_cast<size_t>(at) + 1;
        take = std::clamp<size_t>(take, 1, kTipLineBytes - 1);
        // Has to follow the clamp, which raises 0 to 1 for an empty line; removing more characters
        // than the view holds would be undefined.
        take = std::min(take, line.size());
        out.emplace_back(line.substr(0, take));
        line.remove_prefix(take);
    } while (!line.empty());
}

}  // namespace

void HandleOpenUrlPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const std::span<const uint8_t> bytes = r.Bytes(r.Remaining());
    // Bytes after the first NUL are dropped before the check, so the text that is checked is the
    // text that is opened.
    std::string url(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t{0}));
    if (!IsWebAddress(url)) {
        ReportMessage("Web address from the server ignored: not an http or https address");
        return;
    }
    LeaveFullScreen();
    OpenWebPage(url);
}

// The kind decides what happens to the number and the text: 0 shows the text and stores the number
// as the last tip, 1 stores the number as the current version and shows nothing, and other kinds
// show the text and store nothing.
void HandleTipWindowPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t kind = r.U8();
    const uint32_t number = r.U32BE();
    const uint16_t length = r.U16BE();
    const std::span<const uint8_t> bytes = r.Bytes(length);
    if (!r.Ok()) {
        return;
    }
    std::string text(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t{0}));
    std::vector<std::string> lines;
    std::string_view rest = text;
    for (;;) {
        // Carriage returns separate the lines. Without one, end is npos and substr takes the whole
        // rest; a text that ends in one gives a last empty line.
        const size_t end = rest.find('\r');
        BreakTipLine(rest.substr(0, end), lines);
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    if (kind != 1) {
        (new CTipsGump(200, 100, std::move(lines), kind == 0))->Link(nullptr);
    }
    if (kind == 0) {
        g_LastTip = static_cast<int32_t>(number);
        SetConfigValue(ConfigKind::LastTip, std::to_string(g_LastTip));
    } else if (kind == 1) {
        g_CurrentVer = static_cast<int32_t>(number);
        SetConfigValue(ConfigKind::CurrentVer, std::to_string(g_CurrentVer));
    }
}

void HandleObjectHelpPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    if (!r.Ok() || !FindObjectBySerial(serial)) {
        return;
    }
    std::u16string text;
    // Takes big-endian UTF-16 units up to a zero unit; an odd byte at the end is left unread.
    while (r.Remaining() >= 2) {
        const char16_t unit = r.U16BE();
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    CheckClientLanguage();
    if (!g_PopupHelp.active) {
        return;
    }
    // A persistent popup keeps its text; a sticky one opens where the last was dragged to.
    if (GetTextPopupGump() && g_PopupHelp.persistent) {
        return;
    }
    // An open popup is replaced, not added to; with none open the delete does nothing.
    delete GetTextPopupGump();
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    auto* popup = new CTextPopupGump(mx, my, kPopupWidth, kPopupHeight, text);
    if (!g_PopupHelp.sticky) {
        // Centres the popup on the mouse by its own size: at 160 by 100 it moves 80 left and 50
        // up.
        popup->MoveBy(-popup->width / 2, -popup->height / 2, false);
    }
}
