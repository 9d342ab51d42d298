// The world view's step of a frame, and the darkening sequence after the player's death.
#include <algorithm>

#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_view.h"
#include "gump/core/frame_changes.h"
#include "gump/core/gump_frame.h"
#include "net/transport/connections.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"
#include "windows/world/overlays/bark_gump.h"

namespace {

// Frames of the sequence: the text shows after the 15th darkening, the 32nd frame ends it.
constexpr int32_t kDeathTextStep = 16;
constexpr int32_t kDeathEndStep = 32;

// 0 means that no sequence runs; any other value makes UpdateWorldView darken the view instead of
// rendering it.
int32_t g_deathCounter = 0;

// Lowers a five-bit field by one and keeps the other bits. A field at 0 stays there, so it cannot
// borrow from its neighbour.
uint16_t DarkenChannel(uint16_t pixel, int shift, uint16_t mask) {
    const uint16_t field = static_cast<uint16_t>((pixel >> shift) & 0x1F);
    return field ? static_cast<uint16_t>((pixel & ~mask) | ((field - 1) << shift)) : pixel;
}

void DarkenView() {
    const int32_t w = GetBackBufferWidth();
    const int32_t total = w * GetBackBufferHeight();
    const int32_t vw = GetScreenWidth();
    uint16_t* buffer = GetBackBufferStart();
    int32_t s = GetCircularStart() % total;
    for (int32_t row = 0; row < GetScreenHeight(); ++row) {
        // The back buffer is circular, so a row may run past its end. With 200 pixels left of a
        // 640-pixel row, the other 440 are at the buffer's start; usually that second count is 0.
        const int32_t first = std::min(vw, total - s);
        DarkenPixels(buffer + s, first);
        DarkenPixels(buffer, vw - first);
        s = (s + w) % total;
    }
}

void ShowDeathText() {
    CBarkGump* text = CreateSystemBark("You are dead.", 0, 3);
    if (text) {
        text->x = GetScreenWidth() / 2 - text->width / 2;
        text->y = GetScreenHeight() / 2 - text->height / 2;
    }
}

void DeathSequenceStep() {
    if (HasBackBuffer()) {
        DarkenView();
    }
    // Counts even without a back buffer, so the sequence still ends and the packet is still sent.
    ++g_deathCounter;
    if (g_deathCounter == kDeathTextStep) {
        ShowDeathText();
    }
    if (g_deathCounter >= kDeathEndStep) {
        // Back to 0 first, so that the next frame renders normally and repaints the darkened view.
        g_deathCounter = 0;
        InvalidateWholeView();
        uint8_t buffer[2];
        SendPacket(BuildDeathChoicePacket(buffer, 2));
    }
}

}  // namespace

void DarkenPixels(uint16_t* pixels, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        uint16_t p = pixels[i];
        if (g_Use565) {
            p = DarkenChannel(p, 0, 0x001F);
            // Green keeps its five high bits; the low one is cleared.
            p = DarkenChannel(static_cast<uint16_t>(p & ~0x0020), 6, 0x07E0);
            p = DarkenChannel(p, 11, 0xF800);
        } else {
            // In this format 0x7FFF becomes 0x7BDE, each field going from 31 to 30.
            p = DarkenChannel(p, 0, 0x001F);
            p = DarkenChannel(p, 5, 0x03E0);
            p = DarkenChannel(p, 10, 0x7C00);
        }
        pixels[i] = p;
    }
}

void SetDeathScreenStep(int32_t step) {
    g_deathCounter = step;
}

void ResetDeathSequence() {
    g_deathCounter = 0;
}

int32_t GetDeathScreenStep() {
    return g_deathCounter;
}

void UpdateWorldView() {
    if (!GetCurrentConnection()) {
        return;
    }
    // Dirty regions are not rendered during the sequence, so each step darkens the result of the
    // one before.
    if (g_deathCounter == 0) {
        RenderDirtyRegions();
    } else {
        DeathSequenceStep();
    }
    // Gumps are composed in both cases, after the world has been drawn or darkened.
    if (IsFrameComposeDue()) {
        RenderGumps(Rect{0, 0, GetBackBufferWidth(), GetBackBufferHeight()}, true);
    }
    RefreshFrameCounterLine();
}
