// Arbitrary bytes as a desktop file (the client's own or the copy the server keeps), read for a
// player carrying a backpack: the windows it names are made at their places, the containers it
// queues get their saved places when their windows come, every window lies on the screen, and a
// frame is drawn. The desktop is then written again and that file read back.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "gfx/draw/back_buffer.h"
#include "gump/core/gump.h"
#include "gump/desktop/desktop.h"
#include "gump/desktop/desktop_records.h"
#include "gump/desktop/remembered_places.h"
#include "gump/desktop/reopen_queue.h"
#include "gump/desktop/saved_entries.h"
#include "gump_fuzz_screen.h"
#include "platform/message_box.h"
#include "world/actions/spells.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {

constexpr uint32_t kPlayer = 0x00000100;
constexpr uint32_t kBackpack = 0x40000021;

// A window that a reopened container stands in for.
class FuzzWindow : public CGump {
public:
    FuzzWindow() {
        width = 60;
        height = 40;
    }
    bool IsContainerGump() const override { return true; }
};

void CheckScreen() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->x < 0 || g->y < 0 || g->x > GetBackBufferWidth() || g->y > GetBackBufferHeight()) {
            std::abort();  // every window the file placed lies on the screen
        }
    }
    if (SavedEntries().size() > kMaxSavedEntries ||
        ReopenQueueSerials().size() > kMaxSavedEntries) {
        std::abort();
    }
}

void ReopenQueued() {
    const std::vector<uint32_t> queued(ReopenQueueSerials().begin(), ReopenQueueSerials().end());
    for (uint32_t serial : queued) {
        auto* window = new FuzzWindow();
        window->Link(nullptr);
        ApplySavedGumpPosition(serial, window, nullptr);
    }
    if (IsReopenQueuePending()) {
        std::abort();  // each serial came
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gumpfuzz::InitScreen();
    InitSpellTable();
    platform::SetMessageBoxSink(
        [](std::string_view, std::string_view, platform::MessageBoxKind) {});
    SetWorldPacketSender([](std::span<const uint8_t>) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) {
        return 0;
    }
    auto* player = new CPlayerMobile();
    player->SetSerial(kPlayer);
    g_Player = player;
    auto* backpack = new CContainerItem(kBackpack, 0x0E75, 0);
    backpack->EquipOnMobile(player, 21);

    const bool defaultDesktop = size > 0 && (data[size - 1] & 1) != 0;
    ParseDesktop(std::span(data, size), defaultDesktop);
    CheckScreen();
    gumpfuzz::DrawFrame();
    ReopenQueued();
    gumpfuzz::DrawFrame();

    // What the client writes of this desktop reads back.
    const std::vector<uint8_t> written = BuildDesktopRecords();
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    ParseDesktop(written, false);
    CheckScreen();
    gumpfuzz::DrawFrame();

    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    ClearReopenQueue();
    ResetRememberedPlaces();
    g_Player = nullptr;
    delete player;
    return 0;
}
