// Outside speech and message packets (0x1C, 0xAE, 0xC1, 0xCC, 0x39) through their handlers into
// a small world: the player, a speaking mobile, and an item inside a container whose window is
// open. The texts they make are journaled, stacked, drawn by the real gump frame, expired, kept
// when their object is deleted and shown again when it returns.
//
// Input: one id byte, one byte that picks the length field and which known serial (if any)
// replaces the speaker field, then the packet's body after its length field.
#include <cstdint>
#include <vector>

#include "gfx/text/ascii_font.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/speech_packets.h"
#include "platform/clock.h"
#include "solid_ascii_fonts.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/overhead_texts.h"
#include "world/objects/player_mobile.h"
#include "world/speech/journal.h"

namespace {

constexpr uint32_t kPlayer = 2;
constexpr uint32_t kMobile = 0x10;
constexpr uint32_t kBag = 0x40000010;
constexpr uint32_t kApple = 0x40000011;

struct ContainerWindow : CGump {
    bool IsContainerGump() const override { return true; }
};

void Place(CItem* o, int32_t left, int32_t top) {
    o->left = left;
    o->top = top;
    o->right = left + 40;
    o->bottom = top + 60;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gumpfuzz::InitScreen();
    LoadAsciiFontsFrom(fuzzfont::SolidAsciiFonts());
    Journal::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 70000) {
        return 0;
    }
    static constexpr uint8_t kIds[] = {0x1C, 0xAE, 0xC1, 0xCC, 0x39};
    static constexpr uint32_t kSpeakers[] = {kPlayer, kMobile, kApple, 0xFFFFFFFF};
    const uint8_t id = kIds[data[0] % 5];
    std::vector<uint8_t> packet = {id};
    if (id != 0x39) {
        packet.insert(packet.end(), {0, 0});
    }
    packet.insert(packet.end(), data + 2, data + size);
    const size_t serialAt = id == 0x39 ? 1 : 3;
    if ((data[1] & 0x10) && packet.size() >= serialAt + 4) {
        const uint32_t serial = kSpeakers[(data[1] >> 5) & 3];
        for (int i = 0; i < 4; ++i) {
            packet[serialAt + i] = static_cast<uint8_t>(serial >> (24 - 8 * i));
        }
    }
    if (id != 0x39) {
        const size_t length = (data[1] & 1) ? packet.size() : (data[1] * 7) % (packet.size() + 1);
        packet[1] = static_cast<uint8_t>(length >> 8);
        packet[2] = static_cast<uint8_t>(length);
    }

    auto* player = new CPlayerMobile();
    player->SetSerial(kPlayer);
    g_Player = player;
    auto* mobile = new CMobile(kMobile, 400, 0);
    Place(mobile, 200, 200);
    auto* bag = new CContainerItem(kBag, 200, 0);
    auto* apple = new CItem(kApple, 100, 0);
    apple->PutIntoContainer(bag, 20 | (30 << 16), 0);
    auto* window = new ContainerWindow();
    window->owner = bag;
    window->x = 100;
    window->y = 80;
    window->width = window->height = 120;
    bag->containerGump = window;
    window->Link(nullptr);

    for (int repeat = 0; repeat < 3; ++repeat) {
        switch (id) {
            case 0x1C:
                HandleAsciiSpeechPacket(packet);
                break;
            case 0xAE:
                HandleUnicodeSpeechPacket(packet);
                break;
            case 0xC1:
                HandleLocalizedMessagePacket(packet);
                break;
            case 0xCC:
                HandleLocalizedAffixMessagePacket(packet);
                break;
            default:
                HandleGroupPacket(packet);
                break;
        }
    }
    RefreshAttachedGumps();
    gumpfuzz::DrawFrame();
    if (mobile->overheadText && OverlapsGumps(mobile->overheadText)) {
        gumpfuzz::DrawFrame();
    }

    // The mobile leaves and an item of its serial comes back: the kept texts return over it.
    StashOverheadTexts(mobile);
    delete mobile;
    auto* again = new CItem(kMobile, 100, 0);
    Place(again, 210, 190);
    ApplyPendingOverheadTexts(again);
    gumpfuzz::DrawFrame();
    ExpireTimedGumps();
    delete window;
    delete again;
    delete apple;
    delete bag;
    g_Player = nullptr;
    delete player;
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    ClearPendingOverheadTexts();
    Journal::Shutdown();
    Journal::Init();
    return 0;
}
