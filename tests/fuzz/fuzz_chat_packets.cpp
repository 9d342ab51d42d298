// Outside conference chat packets (0xB2 commands, 0xB3 texts) into an open, drawn chat window.
// The input is a run of packets, each a byte that picks 0xB2 or 0xB3, a 16-bit body length and
// the body after the length field (sub-command and parameters in full range). Every frame is
// drawn; the window's lists stay within their line limits and no parameter passes the cut.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "chat/conference/chat_gump.h"
#include "chat/conference/chat_packets.h"
#include "gump/controls/text_pane_control.h"
#include "gump_fuzz_screen.h"
#include "solid_unicode_font.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfont::StartWithFonts("qm-fuzz-chat-");
    gumpfuzz::InitScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OpenChatGump(u"Me");
    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t id = (data[at] & 1) ? 0xB3 : 0xB2;
        const size_t length = size_t{data[at + 1]} << 8 | data[at + 2];
        at += 3;
        const size_t body = std::min(length, size - at);
        std::vector<uint8_t> packet{id, 0, 0};
        packet.insert(packet.end(), data + at, data + at + body);
        const size_t stated = std::min<size_t>(packet.size() + (data[at - 3] >> 7), 0xFFFF);
        packet[1] = static_cast<uint8_t>(stated >> 8);
        packet[2] = static_cast<uint8_t>(stated);
        at += body;
        if (id == 0xB2) {
            HandleChatPacket(packet);
        } else {
            HandleChatTextPacket(packet);
        }
        if (CChatGump* chat = GetChatGump()) {
            if (chat->log->Lines().size() > 256 || chat->members->Lines().size() > 3000) {
                std::abort();
            }
            for (const PaneLine& line : chat->log->Lines()) {
                if (line.text.size() > 3 * kChatTextMaxUnits + 4) {
                    std::abort();
                }
            }
        }
        gumpfuzz::DrawFrame();
    }
    delete GetChatGump();
    for (CGump* g = GetTopLevelGumps(); g; g = GetTopLevelGumps()) {
        delete g;
    }
    return 0;
}
