// Outside object help texts (0xB7) into the text popup: the first byte picks the popup
// settings, the rest is the packet's body after the serial (full range). The popup is drawn,
// scrolled to its end and drawn again.
#include <cstdint>
#include <vector>

#include "chat/help/text_popup_gump.h"
#include "gump/controls/text_pane_control.h"
#include "gump/dialogs/popup_help.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/small_packets.h"
#include "solid_unicode_font.h"
#include "world/objects/player_mobile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfont::StartWithFonts("qm-fuzz-popup-");
    gumpfuzz::InitScreen();
    auto* player = new CPlayerMobile();
    player->serial = 1;
    g_Player = player;
    g_PopupHelp.configDecided = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    g_PopupHelp.active = 1;
    g_PopupHelp.sticky = data[0] & 1;
    g_PopupHelp.persistent = (data[0] >> 1) & 1;
    std::vector<uint8_t> packet{0xB7, 0, 0, 0, 0, 0, 1};
    packet.insert(packet.end(), data + 1, data + size);
    const size_t stated = std::min<size_t>(packet.size(), 0xFFFF);
    packet[1] = static_cast<uint8_t>(stated >> 8);
    packet[2] = static_cast<uint8_t>(stated);
    HandleObjectHelpPacket(packet);
    gumpfuzz::DrawFrame();
    if (auto* popup = static_cast<CTextPopupGump*>(GetTextPopupGump())) {
        popup->OnChildScroll(1, 1, nullptr);
        popup->text->SetScrollOffset(popup->text->maxOffset);
        gumpfuzz::DrawFrame();
    }
    delete GetTextPopupGump();
    return 0;
}
