// Outside help queue calls (0xC3) into the call page: the input is the packet's body after its
// length field (full range); the stated length is the real one. Whatever opens (the call page,
// a system line) is drawn; a page is escalated with the call's bytes typed as the note, drawn
// and sent; then the call is forgotten and every window closed.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/settings/game_state.h"
#include "chat/help/call_page_menu.h"
#include "chat/help/escalate_gump.h"
#include "chat/help/help_call.h"
#include "gump/core/gump_system.h"
#include "gump/html/html_gump.h"
#include "gump_fuzz_screen.h"
#include "solid_unicode_font.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfont::StartWithFonts("qm-fuzz-call-");
    gumpfuzz::InitScreen();
    g_ShardName = "Velmaren";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> packet{0xC3, 0, 0};
    packet.insert(packet.end(), data, data + std::min<size_t>(size, 0xFFFF - 3));
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<uint8_t>(packet.size());
    HandleHelpQueueCallPacket(packet);
    gumpfuzz::DrawFrame();
    if (GetCallPage()) {
        RunCallPageCommand(45);  // Escalate
        if (CGump* front = GetTopLevelGumps(); front && front->IsEscalateGump()) {
            auto* dialog = static_cast<CEscalateGump*>(front);
            dialog->OnLButtonDown(10, 10);
            dialog->OnLButtonUp(10, 10);
            for (size_t i = 0; i + 1 < size && i < 600; i += 2) {
                dialog->OnKey(uint32_t{data[i]} | uint32_t{data[i + 1]} << 8);
            }
            gumpfuzz::DrawFrame();
            dialog->Send();
        }
    }
    ShutdownHelpCalls();
    for (CGump* g = GetTopLevelGumps(); g; g = GetTopLevelGumps()) {
        delete g;
    }
    return 0;
}
