/*
 * Reads the credits text into coloured, measured lines and a list of songs, then scrolls the lines
 * up one pixel a frame. Run loads the file, starts the first song and calls Step until finished_
 * is set, either by Scroll when the last line has left the top or by HandleOneMessage on input or
 * a closing window. Step settles the time balance of the frame before, takes messages, then
 * scrolls, draws and presents. ParseCredits starts from g_defaults and writes changed defaults
 * back, so they carry over to the next call.
 */
#include "frontend/credits.h"

#include <algorithm>

#include "app/data/file_manager.h"
#include "app/shell/main_window.h"
#include "audio/music.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/gump_frame.h"
#include "gump/core/unicode_font_scope.h"
#include "net/login/login_flow.h"
#include "platform/clock.h"
#include "platform/message_queue.h"

namespace {

constexpr uint16_t kStartColour = 0x7777;
constexpr int32_t kViewWidth = 640;
constexpr int32_t kViewHeight = 480;
constexpr uint32_t kSleepSlice = 20;

struct CreditDefaults {
    uint16_t colour = kStartColour;
    int32_t font = 0;
};
CreditDefaults g_defaults;

bool IsSeparator(char c, bool withEquals) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || (withEquals && c == '=');
}

// The next token of `rest`, which moves past it and the separator that ended it (as strtok
// does); empty when none is left.
std::string_view NextToken(std::string_view& rest, bool withEquals) {
    size_t i = 0;
    while (i < rest.size() && IsSeparator(rest[i], withEquals))
        ++i;
    size_t end = i;
    while (end < rest.size() && !IsSeparator(rest[end], withEquals))
        ++end;
    std::string_view token = rest.substr(i, end - i);
    // A token that ends the line has no separator after it, so end + 1 would lie past the size,
    // where substr throws; the cap leaves an empty rest instead.
    rest = rest.substr(std::min(end + 1, rest.size()));
    return token;
}

// Stops at the first character that is not a digit: "12a" gives 12, and text without digits gives
// 0. Leaving once the value passes 1,000,000 keeps it at 10,000,009 at most, so it can't overflow.
int32_t ToInt(std::string_view text) {
    int32_t value = 0;
    bool negative = !text.empty() && text.front() == '-';
    for (char c : text.substr(negative ? 1 : 0)) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 1'000'000)
            break;
    }
    return negative ? -value : value;
}

}  // namespace

void ResetCreditDefaults() {
    g_defaults = CreditDefaults();
}

CreditsText ParseCredits(std::string_view text) {
    CreditsText out;
    uint16_t colour = g_defaults.colour;
    int32_t font = g_defaults.font;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        std::string_view rest = line;
        // Only a first token of exactly "!" makes a command line: "! font 2" sets the font, "!font
        // 2" is shown as text. An empty line has no token and stays in the list as a blank credit.
        if (NextToken(rest, true) == "!") {
            for (;;) {
                const std::string_view keyword = NextToken(rest, false);
                if (keyword.empty())
                    break;
                const bool known = keyword == "color" || keyword == "defaultcolor" ||
                                   keyword == "font" || keyword == "defaultfont" ||
                                   keyword == "song";
                // An unknown word is skipped alone, so the word after it is tried as a keyword in
                // turn.
                if (!known)
                    continue;
                const std::string_view value = NextToken(rest, false);
                if (value.empty())
                    break;
                if (keyword == "color" || keyword == "defaultcolor") {
                    colour = static_cast<uint16_t>(ParseColorString(value));
                    if (keyword == "defaultcolor")
                        g_defaults.colour = colour;
                } else if (keyword == "font" || keyword == "defaultfont") {
                    font = ToInt(value);
                    if (keyword == "defaultfont")
                        g_defaults.font = font;
                } else {
                    out.songs.push_back(ToInt(value));
                }
            }
            continue;
        }
        CreditLine credit;
        std::u16string units(line.begin(), line.end());
        // Going through uint8_t keeps a byte such as 0xE9 at 0x00E9; a signed char would widen to
        // 0xFFE9.
        std::transform(line.begin(), line.end(), units.begin(),
                       [](char c) { return static_cast<char16_t>(static_cast<uint8_t>(c)); });
        credit.text = CWString(units);
        credit.colour = colour;
        credit.font = font;
        out.lines.push_back(std::move(credit));
        // "color" and "font" hold for one text line: after "! font 2" the next line gets font 2,
        // and the line after that the default again.
        colour = g_defaults.colour;
        font = g_defaults.font;
    }
    for (CreditLine& credit : out.lines) {
        UnicodeFontScope scope(credit.font);
        int32_t third = 0;
        UnicodeFont::MeasureText(credit.text.View(), credit.width, credit.height, third);
    }
    return out;
}

bool CCreditsScreen::Load() {
    auto bytes = FileManager::ReadWholeFile("credits.dat");
    if (!bytes)
        return false;
    text_ = ParseCredits({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    return !text_.lines.empty();
}

bool CCreditsScreen::Run() {
    if (!Load())
        return false;
    StopMusic();
    if (!text_.songs.empty())
        PlayMusic(text_.songs.front(), 1, 0);
    while (!finished_)
        Step();
    StopMusic();
    ClearViewArea();
    DrawGumpArtToBackBuffer(PixelOp::CopyPixels, kMenuArt, 0, 0, {0, 0, kViewWidth, kViewHeight});
    return true;
}

void CCreditsScreen::Step() {
    int32_t frames = 1;
    int32_t rest = 0;
    // IsAhead means a negative balance, so the work overran. At -70 ms TakeWholeFrames gives 2 and
    // leaves -4, and the text moves 3 pixels at once. At +23 ms the step sleeps 20 and then 3.
    if (pacer_.IsAhead())
        frames = 1 + pacer_.TakeWholeFrames();
    else
        rest = pacer_.TakeDebt();
    // Sleeping in short slices with a message taken after each lets a key or a close end the wait
    // early.
    while (rest > 0 && !finished_) {
        const uint32_t slice = std::min<uint32_t>(static_cast<uint32_t>(rest), kSleepSlice);
        platform::SleepMs(slice);
        rest -= static_cast<int32_t>(slice);
        HandleOneMessage();
    }
    if (finished_)
        return;
    // Needed besides the loop above, which does not run at all when the work is late.
    HandleOneMessage();
    if (finished_)
        return;
    // Only the work between the two marks is timed; sleeping and message handling stay outside it.
    pacer_.MarkEnd(platform::GetTickCount());
    Scroll(frames);
    Draw();
    PresentFrame();
    pacer_.MarkStart(platform::GetTickCount());
    pacer_.AddFrame();
}

void CCreditsScreen::Scroll(int32_t frames) {
    for (int32_t i = 0; i < frames && !finished_; ++i) {
        ++offset_;
        const size_t top = static_cast<size_t>(top_);
        if (top >= text_.lines.size()) {
            finished_ = true;
            break;
        }
        // The top line sits at y = 480 - offset_, so it is wholly above the view once offset_
        // reaches its height plus 480. For a height of 20 that is offset 500, y = -20. The line
        // below is then at y = 0, which is offset 480 for the new top line, so the text does not
        // jump.
        if (offset_ < text_.lines[top].height + kViewHeight)
            continue;
        // The next line is at the top edge now; it keeps that place.
        if (top + 1 < text_.lines.size()) {
            ++top_;
            offset_ = kViewHeight;
        } else {
            finished_ = true;
        }
    }
}

void CCreditsScreen::Draw() {
    std::vector<uint16_t> view(static_cast<size_t>(kViewWidth) * kViewHeight, 0);
    const PixelBuffer buffer{view.data(), kViewWidth, kViewHeight};
    DrawGump(PixelOp::CopyPixels, GetGumpArtImage(kBackgroundArt), 0, 0, buffer);
    const Rect clip{0, 0, kViewWidth, kViewHeight};
    // The first offsets give a y of 480 or more, so just the background shows until offset_
    // reaches 1.
    int32_t y = kViewHeight - offset_;
    for (size_t i = static_cast<size_t>(top_); i < text_.lines.size() && y <= kViewHeight - 1;
         ++i) {
        const CreditLine& line = text_.lines[i];
        UnicodeFontScope scope(line.font);
        UnicodeFont::DrawText(view.data(), kViewWidth, line.text.View(),
                              (kViewWidth - line.width) / 2, y, line.colour, clip);
        y += line.height;
    }
    BlitToBackBuffer(PixelOp::CopyPixels, view.data(), kViewWidth, kViewWidth, kViewHeight, 0, 0,
                     clip);
}

void CCreditsScreen::HandleOneMessage() {
    platform::Message message;
    if (!platform::PeekMessage(message))
        return;
    switch (message.message) {
        case platform::kMessageDestroy:
        case platform::kMessageClose:
        case platform::kMessageQuit:
            finished_ = true;
            closed_ = true;
            break;
        case platform::kMessageKeyDown:
        case platform::kMessageLButtonDown:
        case platform::kMessageLButtonUp:
        case platform::kMessageRButtonDown:
        case platform::kMessageRButtonUp:
            finished_ = true;
            break;
        case platform::kMessageMciNotify:
            if (!text_.songs.empty()) {
                // Run has already started song 0, so the first notice moves on to song 1; after
                // the last song the list starts over, and a single song repeats.
                song_ = (song_ + 1) % text_.songs.size();
                PlayMusic(text_.songs[song_], 1, 0);
            }
            break;
        default:
            break;
    }
}

void RunCreditsScreen() {
    CCreditsScreen credits;
    credits.Run();
    if (credits.WindowClosed()) {
        // The close came to the credits, not to the window: the program shuts down as a closed
        // window does, with the exit code the credits give it.
        platform::PostQuitMessage(1);
        DestroyMainWindow();
    }
}
