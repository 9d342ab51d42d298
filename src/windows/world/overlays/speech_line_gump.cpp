/*
 * Keeps the one line of typed text as a picture in frame 0, remade whenever the text changes. The
 * constructor registers the gump in a file-wide pointer, links it and hands the text to one of two
 * setters, 8-bit or wide. Each setter raises the gump, measures the text, has the frame sized to
 * fit, then places the gump by its new height and draws. That order matters, since both position
 * and clip rectangle use the size just set.
 */
#include "windows/world/overlays/speech_line_gump.h"

#include <algorithm>
#include <string>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/gump_system.h"
#include "gump/core/unicode_font_scope.h"
#include "platform/clock.h"
#include "windows/world/overlays/text_outline.h"

namespace {

CSpeechLineGump* g_speechLine = nullptr;
uint32_t g_lastRedraw = 0;

// The frame rate shown in front of the line: frames per second since the previous redraw.
std::string FrameCounterLine(std::string_view text) {
    const uint32_t now = platform::GetTickCount();
    const uint32_t elapsed = now - g_lastRedraw;
    g_lastRedraw = now;
    // A gap of 40 ms gives 25, shown as " 25 fps "; a gap of 0 ms shows 0 instead of dividing by
    // zero.
    const uint32_t fps = elapsed ? 1000 / elapsed : 0;
    std::string counter = std::to_string(fps);
    if (counter.size() < 3) {
        counter.insert(0, 3 - counter.size(), ' ');
    }
    return counter + " fps " + std::string(text);
}

}  // namespace

CSpeechLineGump::CSpeechLineGump(std::u16string_view text, uint16_t hue, int32_t font, bool wide) {
    frames.assign(1, GumpFrame{});
    x = 0;
    // This y lasts only if SetText returns early for a missing font; otherwise the setter called
    // below replaces it.
    y = GetScreenHeight() >= GetBackBufferHeight() - 20 ? GetBackBufferHeight() - 45
                                                        : GetScreenHeight();
    g_speechLine = this;
    Link(nullptr);
    if (wide) {
        SetWideText(text, hue);
    } else {
        SetText(std::string(text.begin(), text.end()), hue, font);
    }
}

CSpeechLineGump::~CSpeechLineGump() {
    // A newer line may already have registered itself, and its pointer must survive this one's
    // destruction.
    if (g_speechLine == this) {
        g_speechLine = nullptr;
    }
}

CSpeechLineGump* GetSpeechLineGump() {
    return g_speechLine;
}

void CSpeechLineGump::SetLineSize(int32_t w, int32_t h) {
    // The minimums keep a real frame allocated even when the text measures as empty.
    width = std::max(w, 2);
    height = std::max(h, 1);
    AllocateFrame(0, width, height);
}

void CSpeechLineGump::SetText(std::string_view text, uint16_t hue, int32_t font) {
    BringToFront(true);
    const std::string shown = g_FrameCounter ? FrameCounterLine(text) : std::string(text);
    if (!CheckFontPresent(font)) {
        return;
    }
    int w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(font, shown, w, h, ascent);
    SetLineSize(w, h);
    x = 0;
    y = GetScreenHeight() - height;
    GumpFrame& frame = frames[0];
    DrawAsciiText(0, 0, font, hue, shown, frame.pixels.data(), frame.pitch,
                  Rect{0, 0, width, height});
}

void CSpeechLineGump::SetWideText(std::u16string_view text, uint16_t hue) {
    BringToFront(true);
    UnicodeFontScope scope(g_BarkFontNumber);
    int32_t w = 0, h = 0, third = 0;
    UnicodeFont::MeasureText(text, w, h, third);
    // The extra two pixels leave a one-pixel margin round text drawn at (1, 1), which is where the
    // outline goes: text of 100 x 14 gets a frame of 102 x 16.
    SetLineSize(w + 2, h + 2);
    x = 0;
    y = GetScreenHeight() >= GetBackBufferHeight() ? GetBackBufferHeight() - height - 25
                                                   : GetScreenHeight() - height;
    GumpFrame& frame = frames[0];
    const uint16_t colour = GetHueEntry(hue).colours[30];
    UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, text, 1, 1, colour,
                          Rect{0, 0, width, height});
    // The outline routine steps from row to row by its width argument, so it is given the pitch.
    AddTextOutline(frame.pixels.data(), frame.pitch, height, 1);
}

void CSpeechLineGump::OnLButtonDown(int32_t, int32_t) {
    ClearCapturedGumpIf(this);
}
void CSpeechLineGump::OnLButtonUp(int32_t, int32_t) {
    ClearCapturedGumpIf(this);
}
void CSpeechLineGump::OnRButtonDown(int32_t, int32_t) {
    ClearCapturedGumpIf(this);
}
void CSpeechLineGump::OnRButtonUp(int32_t, int32_t) {
    ClearCapturedGumpIf(this);
}
