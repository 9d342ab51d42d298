// The world overlays' packets into a drawn frame: damage (0x0B) and damage numbers (0xBF 0x22)
// over a mobile, the player or an unknown serial, the pointer arrow (0xBA) with any mode and
// coordinates, moved through a few gump updates, and the name answer (0x98) drawn on a mobile's
// label. Numbers expire at the last frame, after their life.
//
// Input: one byte picking the packet (and, in its high bits, which known serial replaces the
// packet's own), then the packet's body after its id (and after the length field of 0xBF and
// 0x98, which is made to fit).
#include <cstdint>
#include <vector>

#include "gfx/text/ascii_font.h"
#include "gump/core/gump_frame.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "net/handlers/picker_packets.h"
#include "net/handlers/small_packets.h"
#include "net/login/in_world.h"
#include "platform/clock.h"
#include "windows/world/overlays/name_label_gump.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"

namespace {

constexpr uint32_t kPlayer = 2;
constexpr uint32_t kMobile = 0x10;

std::vector<uint8_t> Fonts() {
    std::vector<uint8_t> bytes;
    for (int slot = 0; slot < kAsciiFontCount; ++slot) {
        bytes.push_back(1);
        for (int glyph = 0; glyph < kAsciiGlyphCount; ++glyph) {
            bytes.insert(bytes.end(), {4, 6, 5});
            for (int p = 0; p < 24; ++p) {
                bytes.insert(bytes.end(), {0x10, 0x42});
            }
        }
    }
    return bytes;
}

uint32_t g_now = 1000;

// Time moves only as the input's steps say.
struct StepClock : platform::Clock {
    uint32_t TickMs() override { return g_now; }
    int64_t WallSeconds() override { return 0; }
    void Sleep(uint32_t ms) override { g_now += ms; }
};
StepClock g_clock;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gumpfuzz::InitScreen();
    const std::vector<uint8_t> fonts = Fonts();
    LoadAsciiFontsFrom(fonts);
    platform::SetClock(&g_clock);
    InWorldFlag = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) {
        return 0;
    }
    static constexpr uint8_t kIds[] = {0x0B, 0xBF, 0xBA, 0x98};
    static constexpr uint32_t kSerials[] = {kPlayer, kMobile, 0xFFFFFFFF};
    const uint8_t id = kIds[data[0] & 3];
    std::vector<uint8_t> packet = {id};
    const bool variable = id == 0xBF || id == 0x98;
    if (variable) {
        packet.insert(packet.end(), {0, 0});
    }
    if (id == 0xBF) {
        packet.insert(packet.end(), {0x00, 0x22});
    }
    packet.insert(packet.end(), data + 1, data + size);
    const size_t serialAt = id == 0x0B ? 1 : id == 0xBF ? 6 : 3;
    if ((data[0] & 0x30) && id != 0xBA && packet.size() >= serialAt + 4) {
        const uint32_t serial = kSerials[((data[0] >> 4) & 3) - 1];
        for (int i = 0; i < 4; ++i) {
            packet[serialAt + i] = static_cast<uint8_t>(serial >> (24 - 8 * i));
        }
    }
    if (variable) {
        packet[1] = static_cast<uint8_t>(packet.size() >> 8);
        packet[2] = static_cast<uint8_t>(packet.size());
    }

    auto* player = new CPlayerMobile();
    player->SetSerial(kPlayer);
    player->x = 1000;
    player->y = 1000;
    g_Player = player;
    auto* mobile = new CMobile(kMobile, 400, 0);
    mobile->left = 200;
    mobile->right = 240;
    mobile->top = 150;
    mobile->bottom = 210;
    auto* label = new CNameLabelGump(mobile);
    label->Link(nullptr);

    for (int repeat = 0; repeat < 2; ++repeat) {
        switch (id) {
            case 0x0B:
                HandleDamagePacket(packet);
                break;
            case 0xBF:
                HandleGeneralInfoPacket(packet);
                break;
            case 0xBA:
                HandlePointerArrowPacket(packet);
                break;
            default: {
                NameAnswer answer;
                if (DecodeNamePacket(packet, answer) && answer.serial == kMobile) {
                    label->SetName(answer.name);
                }
                break;
            }
        }
        g_now += 40;
        UpdateGumps();
        gumpfuzz::DrawFrame();
    }
    g_now += 2000;
    gumpfuzz::DrawFrame();
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    delete mobile;
    g_Player = nullptr;
    delete player;
    return 0;
}
