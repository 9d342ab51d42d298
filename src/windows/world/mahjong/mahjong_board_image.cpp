// The board window's picture: the board art, the four seats' score boxes and each seat's score
// and name strip, turned so that every seat reads from its own side.
#include <array>
#include <vector>

#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/display_colour.h"
#include "gump/core/gump_frame.h"
#include "gump/core/unicode_font_scope.h"
#include "windows/world/mahjong/mahjong_board.h"

namespace {

constexpr int32_t kStripFont = 2;
constexpr int32_t kStripWidth = 177;
constexpr uint16_t kTextColour = 0x7BDE;
constexpr uint16_t kOperatorColour = 0x7FE0;
constexpr int32_t kBoxCopies = 3;

std::u16string Widen(const std::string& text) {
    std::u16string out;
    for (const char c : text) {
        // The step through uint8_t stops sign extension where char is signed: byte 0xE9 becomes
        // 0x00E9, not 0xFFE9.
        out.push_back(static_cast<char16_t>(static_cast<uint8_t>(c)));
    }
    return out;
}

}  // namespace

std::u16string MahjongScoreText(const CMahjongPlayer* player, int32_t position, bool viewerSeated,
                                uint32_t options) {
    // With options bit 0 clear, a seated viewer sees just the score at position 1, the bottom, and
    // the other seats show dashes. A viewer without a seat sees dashes everywhere until the bit is
    // set. An empty seat shows dashes in both cases.
    if (player && ((position == 1 && viewerSeated) || (options & 1) != 0)) {
        return Widen(std::to_string(player->score));
    }
    return u"----";
}

std::u16string MahjongNameText(const CMahjongPlayer* player) {
    if (!player || player->serial == 0) {
        return u"[---]";
    }
    const std::u16string name = player->name.empty() ? u"???" : Widen(player->name);
    return (player->nameFlag & 1) != 0 ? u"[" + name + u"]" : name;
}

void CMahjongBoardGump::RedrawBoard() {
    if (frames.empty() || !frames[0].HasPixels()) {
        return;
    }
    GumpFrame& frame = frames[0];
    frame.Clear();
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    const Rect all = RectAt(0, 0, frame.width, frame.height);
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, kMahjongBoardArt, all, 0, 0, dst);
    int32_t W = 0, H = 0, w = 0, h = 0;
    GetGumpSize(kMahjongBoardArt, W, H);
    GetGumpSize(kMahjongScoreBoxArt, w, h);
    for (int32_t k = 0; k < kBoxCopies; ++k) {
        const auto box = [&](int32_t bx, int32_t by, int turn) {
            DrawGumpRotated(PixelOp::CopyPixelsTransparent, kMahjongScoreBoxArt, all, bx, by, dst,
                            turn);
        };
        // Bottom, left, top and right in turn. The bottom and left rows count up from 235, while
        // the top and right rows count back from the far edge, hence 3 - k.
        box(235 + k * w, H - h - 152, 0);
        box(152, 235 + k * w, 3);
        box(W - (3 - k) * w - 236, 152, 2);
        box(W - h - 153, H - (3 - k) * w - 236, 1);
    }
    // Without a game or fonts the board and its score boxes are still shown, just without text.
    if (!game) {
        return;
    }
    if (!AreUnicodeFontsLoaded()) {
        LoadUnicodeFonts();
        if (!AreUnicodeFontsLoaded()) {
            return;
        }
    }
    UnicodeFontScope font(kStripFont);
    int32_t textWidth = 0, f = 0, third = 0;
    // The measured height of a digit becomes the strip's height. Zero or less ends the drawing
    // before it can size the buffer.
    UnicodeFont::MeasureText(u"0", textWidth, f, third);
    if (f <= 0) {
        return;
    }
    const bool viewerSeated = game->FindOwnPlayer() != nullptr;
    // Top left corners of the turned strips by view position: left, bottom, right, top. The 413 is
    // the far-edge inset of 236 plus the strip width of 177, so a change to kStripWidth must be
    // carried over here.
    const std::array<std::array<int32_t, 2>, 4> at{{
        {152, 4 * w + 234},
        {4 * w + 234, H - f - 152},
        {W - f - 152, H - 4 * w - 413},
        {W - 4 * w - 413, 152},
    }};
    std::vector<uint16_t> strip(static_cast<size_t>(kStripWidth * f));
    const Rect stripArea = RectAt(0, 0, kStripWidth, f);
    for (int32_t p = 0; p < 4; ++p) {
        const CMahjongPlayer* player = game->FindSeatedPlayer(p);
        const std::u16string score = MahjongScoreText(player, p, viewerSeated, game->options);
        const std::u16string name = MahjongNameText(player);
        const uint16_t nameColour = player && player->role == 1 ? kOperatorColour : kTextColour;
        // One buffer serves all four seats, so the previous seat's text has to be wiped.
        std::fill(strip.begin(), strip.end(), 0);
        UnicodeFont::DrawText(strip.data(), kStripWidth, score, 0, 0, ToDisplayColour(kTextColour),
                              stripArea);
        // Right-aligned, with the score at the left end: a name 60 pixels wide starts at 117.
        UnicodeFont::DrawText(strip.data(), kStripWidth, name,
                              kStripWidth - UnicodeFont::TextWidth(name), 0,
                              ToDisplayColour(nameColour), stripArea);
        // The turns for positions 0 to 3 are 3, 0, 1 and 2, matching the score boxes on the same
        // sides.
        BlitBufferRotated(PixelOp::CopyPixelsTransparent, PixelPicture{strip, kStripWidth, f}, all,
                          at[p][0], at[p][1], dst, (p + 3) % 4);
    }
}
