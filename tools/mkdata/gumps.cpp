#include "tools/mkdata/gumps.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "testkit/gump_art_writer.h"
#include "tools/mkdata/paint.h"
#include "world/actions/spells.h"
#include "world/actions/weapon_abilities.h"

namespace mkdata {
namespace {

constexpr Rgb kGoldText{250, 214, 120};
constexpr Rgb kStoneLight{170, 164, 150};
constexpr Rgb kStoneMid{112, 108, 100};
constexpr Rgb kStoneDark{52, 50, 48};
constexpr Rgb kParchment{226, 206, 160};

uint16_t StoneAt(int x, int y, float shade = 1) {
    float n = Fractal(static_cast<float>(x), static_cast<float>(y), 10, 301);
    return Pack(Scale(Mix(kStoneDark, kStoneMid, 0.4f + 0.6f * n), shade));
}

uint16_t ParchmentAt(int x, int y) {
    float n = Fractal(static_cast<float>(x), static_cast<float>(y), 24, 303);
    float fibre = Hash01(x / 3, y, 305);
    return Pack(Scale(Mix(Scale(kParchment, 0.86f), kParchment, n), 0.97f + 0.06f * fibre));
}

void CentreText(Canvas& c, int y, std::string_view text, int scale, Rgb colour) {
    c.Text((c.Width() - Canvas::TextWidth(text, scale)) / 2, y, text, scale, Pack(colour),
           Pack({16, 12, 10}));
}

// A sunset over the sea with the island's hills, a tower and trees against the sky.
void PaintScenery(Canvas& c, int horizon) {
    int w = c.Width(), h = c.Height();
    float sunX = static_cast<float>(w) * 0.72f, sunY = static_cast<float>(horizon) - 38;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto fx = static_cast<float>(x), fy = static_cast<float>(y);
            Rgb colour;
            if (y < horizon) {
                float t = fy / static_cast<float>(horizon);
                colour = Mix({24, 36, 92}, {236, 150, 96}, std::pow(t, 1.6f));
                // Clouds, thinning out above so that the product name stands on clear sky.
                float cloud = Fractal(fx * 0.5f, fy * 2.0f, 40, 311);
                float clear = std::clamp((fy - 120) / 50, 0.0f, 1.0f);
                if (cloud > 0.58f && y < horizon - 30)
                    colour =
                        Mix(colour, {250, 200, 170}, std::min(1.0f, (cloud - 0.58f) * 4) * clear);
                float sun = std::sqrt((fx - sunX) * (fx - sunX) + (fy - sunY) * (fy - sunY));
                if (sun < 28)
                    colour = {255, 236, 170};
                else if (sun < 70)
                    colour = Mix(colour, {255, 210, 140}, (70 - sun) / 42 * 0.5f);
            } else {
                float t = (fy - static_cast<float>(horizon)) / static_cast<float>(h - horizon);
                colour = Mix({62, 92, 130}, {16, 36, 64}, t);
                float wave = std::sin(fx * 0.05f + fy * 0.7f + Noise(fx, fy, 30, 313) * 5) *
                             Noise(fx, fy, 14, 315);
                float glitter =
                    std::fabs(fx - sunX) < 40 + (fy - static_cast<float>(horizon)) * 0.6f;
                if (wave > 0.6f)
                    colour = Mix(colour, glitter ? Rgb{255, 220, 160} : Rgb{120, 150, 180}, 0.6f);
            }
            c.Set(x, y, Pack(colour));
        }
    }
    // The island: hills rising from the sea, darker toward their foot.
    std::vector<int> ridge(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        auto fx = static_cast<float>(x);
        float span = std::max(0.0f, 1 - std::fabs(fx - static_cast<float>(w) * 0.42f) /
                                            (static_cast<float>(w) * 0.36f));
        float top = static_cast<float>(horizon) + 6 -
                    span * (38 + 30 * Fractal(fx, 0, 60, 317)) * std::sqrt(span);
        ridge[static_cast<size_t>(x)] = static_cast<int>(top);
        for (int y = static_cast<int>(top); y < horizon + 10; ++y) {
            float depth = (static_cast<float>(y) - top) / 40;
            Rgb hill = Mix({54, 80, 48}, {20, 34, 26}, std::min(1.0f, depth));
            if (Hash01(x, y, 319) > 0.9f)
                hill = Scale(hill, 0.8f);
            c.Set(x, y, Pack(hill));
        }
        // Trees along the ridge on the left.
        if (span > 0.2f && fx < static_cast<float>(w) * 0.36f) {
            float tree = Noise(fx, 0, 5, 321);
            int height = static_cast<int>(tree * 14);
            for (int y = static_cast<int>(top) - height; y < static_cast<int>(top); ++y)
                c.Set(x, y, Pack({26, 44, 30}));
        }
    }
    // A tower and a house on the right of the ridge.
    int tx = static_cast<int>(static_cast<float>(w) * 0.5f);
    int base = *std::max_element(ridge.begin() + tx, ridge.begin() + tx + 64) + 4;
    c.FillRect(tx, base - 70, 22, 72, Pack({40, 40, 52}));
    for (int i = 0; i < 4; ++i)
        c.FillRect(tx - 2 + i * 7, base - 78, 5, 8, Pack({40, 40, 52}));
    c.FillRect(tx + 9, base - 52, 4, 7, Pack({255, 200, 110}));
    c.FillRect(tx + 30, base - 18, 34, 20, Pack({46, 40, 44}));
    for (int i = 0; i < 18; ++i)
        c.FillRect(tx + 28 + i, base - 18 - i, 38 - 2 * i, 1, Pack({70, 36, 34}));
    c.FillRect(tx + 40, base - 10, 5, 6, Pack({255, 200, 110}));
}

// A stone panel: noisy stone inside a raised edge.
void StonePanel(Canvas& c, int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            c.Set(i, j, StoneAt(i, j, 0.7f));
    c.Bevel(x, y, w, h, 3, Pack(kStoneLight), Pack(kStoneDark));
    c.Bevel(x + 5, y + 5, w - 10, h - 10, 1, Pack(kStoneDark), Pack(kStoneLight));
}

// The product name as the banner (art 5536) holds it; the menu pictures draw it where the banner
// lands when it is drawn over them at (0, 4), so the two agree pixel for pixel.
constexpr int kBannerTop = 4;

// The product name ends above row 70 of the screen, where the server list's headings stand.
void PaintTitle(Canvas& c, int top) {
    CentreText(c, top + 12, "Quillmoor", 7, kGoldText);
    CentreText(c, top + 94, "ONLINE", 3, {236, 226, 200});
}

void PaintBanner(Canvas& c) {
    PaintTitle(c, 0);
}

// The login screen's picture: the scenery and the product name; the login panel's frame and
// texts are drawn over it by the client.
void PaintLoginBackdrop(Canvas& c) {
    PaintScenery(c, 300);
    PaintTitle(c, kBannerTop);
    c.Bevel(0, 0, c.Width(), c.Height(), 4, Pack({190, 160, 90}), Pack({70, 50, 24}));
}

void PaintMainMenu(Canvas& c) {
    PaintScenery(c, 300);
    PaintTitle(c, kBannerTop);
    // The login panel covers the stone panel; the server list's prompt and sort buttons stand over
    // it, so it holds no text of its own.
    StonePanel(c, 170, 330, 300, 120);
    c.Bevel(0, 0, c.Width(), c.Height(), 4, Pack({190, 160, 90}), Pack({70, 50, 24}));
    std::string_view note = "Demo world drawn by qm-mkdata";
    c.Text(c.Width() - Canvas::TextWidth(note, 1) - 10, c.Height() - 16, note, 1,
           Pack({210, 210, 220}), Pack({10, 10, 20}));
}

void PaintSplash(Canvas& c) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            float dx = static_cast<float>(x - c.Width() / 2), dy = static_cast<float>(y - 200);
            float glow = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy * 2) / 320);
            c.Set(x, y, Pack(Mix({10, 10, 24}, {90, 60, 40}, glow)));
        }
    CentreText(c, 160, "Quillmoor", 7, kGoldText);
    CentreText(c, 224, "ONLINE", 3, {236, 226, 200});
    CentreText(c, 400, "Loading...", 2, {200, 200, 210});
}

void PaintBackdrop(Canvas& c) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            c.Set(x, y, StoneAt(x, y, 0.8f));
}

void PaintParchment(Canvas& c) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            c.Set(x, y, ParchmentAt(x, y));
    c.Bevel(0, 0, c.Width(), c.Height(), 2, Pack({120, 90, 50}), Pack({80, 56, 30}));
}

// Piece p (0..8, rows of three: corners, edges and the centre) of a frame: the border runs
// along the piece's outer sides.
void PaintFramePiece(Canvas& c, int piece, bool stone) {
    int col = piece % 3, row = piece / 3;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            c.Set(x, y, stone ? StoneAt(x + piece * 7, y, 0.75f) : ParchmentAt(x, y));
    uint16_t light = stone ? Pack(kStoneLight) : Pack({150, 120, 70});
    uint16_t dark = stone ? Pack(kStoneDark) : Pack({92, 64, 36});
    int edge = std::min({3, c.Width(), c.Height()});
    for (int d = 0; d < edge; ++d) {
        if (row == 0)
            c.FillRect(0, d, c.Width(), 1, light);
        if (row == 2)
            c.FillRect(0, c.Height() - 1 - d, c.Width(), 1, dark);
        if (col == 0)
            c.FillRect(d, 0, 1, c.Height(), light);
        if (col == 2)
            c.FillRect(c.Width() - 1 - d, 0, 1, c.Height(), dark);
    }
}

enum class ButtonState { Normal, Pressed, Hover };

// A raised wooden button; pressed it is sunk and darker, under the mouse lighter. An arrow
// button shows a gold arrow pointing the way its label (">" or "<") says.
void PaintButton(Canvas& c, ButtonState state, const char* label, bool arrow) {
    bool pressed = state == ButtonState::Pressed;
    float shade = pressed ? 0.75f : state == ButtonState::Hover ? 1.2f : 1.0f;
    Rgb face = Scale({150, 110, 60}, shade);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            float t = static_cast<float>(y) / static_cast<float>(c.Height());
            c.Set(x, y, Pack(Mix(Scale(face, 1.15f), Scale(face, 0.8f), pressed ? 1 - t : t)));
        }
    uint16_t light = Pack(Scale({230, 200, 140}, shade)), dark = Pack({60, 40, 20});
    if (pressed)
        std::swap(light, dark);
    c.Bevel(0, 0, c.Width(), c.Height(), 2, light, dark);
    int push = pressed ? 1 : 0;
    if (arrow) {
        bool left = label && label[0] == '<';
        int cx = c.Width() / 2 + push, cy = c.Height() / 2 + push, size = c.Height() / 4;
        for (int i = -size; i <= size; ++i) {
            int len = size - std::abs(i) + size / 2;
            c.FillRect(left ? cx + size / 2 - len : cx - size / 2, cy + i, len, 1, Pack(kGoldText));
        }
        return;
    }
    if (label) {
        int scale = c.Height() >= 24 && Canvas::TextWidth(label, 2) + 8 <= c.Width() ? 2 : 1;
        c.Text((c.Width() - Canvas::TextWidth(label, scale)) / 2 + push,
               (c.Height() - 7 * scale) / 2 + push, label, scale, Pack({255, 240, 200}),
               Pack({40, 24, 10}));
    }
}

void PaintField(Canvas& c, bool focused) {
    c.FillRect(0, 0, c.Width(), c.Height(),
               Pack(focused ? Rgb{250, 240, 214} : Rgb{222, 210, 184}));
    c.Bevel(0, 0, c.Width(), c.Height(), 2, Pack({90, 70, 40}), Pack({200, 180, 140}));
    if (focused)
        c.Bevel(2, 2, c.Width() - 4, c.Height() - 4, 1, Pack({200, 150, 40}), Pack({200, 150, 40}));
}

void PaintArrow(Canvas& c, bool down) {
    c.FillRect(0, 0, c.Width(), c.Height(), Pack(kStoneMid));
    c.Bevel(0, 0, c.Width(), c.Height(), 1, Pack(kStoneLight), Pack(kStoneDark));
    int cx = c.Width() / 2, size = c.Height() / 3;
    for (int i = 0; i < size; ++i) {
        int y = down ? c.Height() / 2 + size / 2 - i : c.Height() / 2 - size / 2 + i;
        c.FillRect(cx - i, y, 2 * i + 1, 1, Pack(kGoldText));
    }
}

void PaintCheckBox(Canvas& c, bool checked) {
    PaintField(c, false);
    if (!checked)
        return;
    for (int i = 0; i < c.Width() - 8; ++i) {
        int x = 4 + i, y = i < (c.Width() - 8) / 3 ? c.Height() / 2 + i
                                                   : c.Height() - 6 - (i - (c.Width() - 8) / 3);
        c.FillRect(x, y - 1, 2, 3, Pack({40, 120, 40}));
    }
}

void PaintBackpack(Canvas& c) {
    float cx = static_cast<float>(c.Width()) / 2, cy = static_cast<float>(c.Height()) * 0.56f;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            float dx = (static_cast<float>(x) - cx) / (cx - 4);
            float dy = (static_cast<float>(y) - cy) / (static_cast<float>(c.Height()) * 0.44f);
            float r = dx * dx + dy * dy;
            if (r > 1 - 0.1f * Noise(static_cast<float>(x), static_cast<float>(y), 9, 331))
                continue;
            float n = Fractal(static_cast<float>(x), static_cast<float>(y), 12, 333);
            Rgb leather = Mix({96, 62, 34}, {150, 104, 60}, n);
            if (r > 0.8f)
                leather = Scale(leather, 0.6f);
            c.Set(x, y, Pack(leather));
        }
    // The flap over the bag's top, darker at its rim, and a buckle on its edge.
    float fy = static_cast<float>(c.Height()) * 0.34f, fry = static_cast<float>(c.Height()) * 0.2f;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            float dx = (static_cast<float>(x) - cx) / (cx * 0.72f),
                  dy = (static_cast<float>(y) - fy) / fry;
            float r = dx * dx + dy * dy;
            if (r > 1 || !c.At(x, y))
                continue;
            float n = Fractal(static_cast<float>(x), static_cast<float>(y), 10, 335);
            Rgb flap = Mix({120, 80, 44}, {170, 120, 70}, n);
            c.Set(x, y, Pack(r > 0.85f ? Scale(flap, 0.55f) : flap));
        }
    int bx = c.Width() / 2, by = static_cast<int>(fy + fry) - 6;
    c.FillRect(bx - 7, by, 14, 11, Pack({90, 70, 30}));
    c.FillRect(bx - 5, by + 2, 10, 7, Pack({220, 188, 80}));
    c.FillRect(bx - 1, by + 2, 2, 7, Pack({90, 70, 30}));
}

void PaintStatusBar(Canvas& c) {
    PaintParchment(c);
    const Rgb bars[] = {{200, 40, 40}, {50, 80, 210}, {220, 190, 50}};
    for (int i = 0; i < 3; ++i) {
        int y = 24 + i * 11;
        c.FillRect(10, y, c.Width() - 20, 7, Pack({60, 50, 40}));
        c.FillRect(11, y + 1, (c.Width() - 22) * (10 - i * 2) / 10, 5, Pack(bars[i]));
    }
    c.FillRect(8, 6, c.Width() - 16, 12, Pack({200, 180, 140}));
}

void PaintGem(Canvas& c) {
    float r = static_cast<float>(std::min(c.Width(), c.Height())) / 2;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            float d = std::fabs(dx) + std::fabs(dy);
            if (d < r)
                c.Set(x, y, Pack(Mix({250, 240, 255}, {90, 40, 160}, d / r + (dx + dy) / (4 * r))));
        }
}

// The state each of a button's three ids shows, in either order the windows use.
constexpr ButtonState kPressedSecond[] = {ButtonState::Normal, ButtonState::Pressed,
                                          ButtonState::Hover};
constexpr ButtonState kHoverSecond[] = {ButtonState::Normal, ButtonState::Hover,
                                        ButtonState::Pressed};

void Paint(Canvas& c, const DemoGump& g, int piece) {
    switch (g.style) {
        case GumpStyle::MainMenu:
            PaintMainMenu(c);
            break;
        case GumpStyle::Splash:
            PaintSplash(c);
            break;
        case GumpStyle::LoginBackdrop:
            PaintLoginBackdrop(c);
            break;
        case GumpStyle::Banner:
            PaintBanner(c);
            break;
        case GumpStyle::Backdrop:
            PaintBackdrop(c);
            break;
        case GumpStyle::Parchment:
            PaintParchment(c);
            break;
        case GumpStyle::StoneFrame:
            PaintFramePiece(c, piece, true);
            break;
        case GumpStyle::ParchmentFrame:
            PaintFramePiece(c, piece, false);
            break;
        case GumpStyle::Button:
        case GumpStyle::PairButton:
            PaintButton(c, kPressedSecond[piece], g.label, false);
            break;
        case GumpStyle::HoverFirstButton:
        case GumpStyle::ArrowButton:
            PaintButton(c, kHoverSecond[piece], g.label, g.style == GumpStyle::ArrowButton);
            break;
        case GumpStyle::Field:
            PaintField(c, false);
            break;
        case GumpStyle::FocusedField:
            PaintField(c, true);
            break;
        case GumpStyle::Arrow:
            PaintArrow(c, g.label && g.label[0] == 'v');
            break;
        case GumpStyle::Thumb:
            c.FillRect(0, 0, c.Width(), c.Height(), Pack({170, 130, 70}));
            c.Bevel(0, 0, c.Width(), c.Height(), 2, Pack({230, 200, 140}), Pack({70, 46, 20}));
            break;
        case GumpStyle::Track:
            PaintBackdrop(c);
            c.FillRect(c.Width() / 2 - 1, 0, 2, c.Height(), Pack(kStoneDark));
            break;
        case GumpStyle::CheckBox:
            PaintCheckBox(c, piece == 1);
            break;
        case GumpStyle::Highlight:
            for (int y = 0; y < c.Height(); ++y)
                c.FillRect(0, y, c.Width(), 1,
                           Pack(Mix({110, 140, 200}, {60, 84, 150},
                                    static_cast<float>(y) / static_cast<float>(c.Height()))));
            break;
        case GumpStyle::Backpack:
            PaintBackpack(c);
            break;
        case GumpStyle::StatusBar:
            PaintStatusBar(c);
            break;
        case GumpStyle::Gem:
            PaintGem(c);
            break;
    }
}

int PiecesOf(GumpStyle style) {
    switch (style) {
        case GumpStyle::StoneFrame:
        case GumpStyle::ParchmentFrame:
            return 9;
        case GumpStyle::Button:
        case GumpStyle::HoverFirstButton:
        case GumpStyle::ArrowButton:
            return 3;
        case GumpStyle::CheckBox:
        case GumpStyle::PairButton:
            return 2;
        default:
            return 1;
    }
}

}  // namespace

const DemoGump kDemoGumps[] = {
    // The front end: splash, main menu, login backdrop and banner, its buttons and arrows.
    {274, 640, 480, GumpStyle::Splash, nullptr},
    {277, 640, 480, GumpStyle::Splash, nullptr},
    {5500, 640, 480, GumpStyle::MainMenu, nullptr},
    {9001, 640, 480, GumpStyle::LoginBackdrop, nullptr},
    {5536, 640, 96, GumpStyle::Banner, nullptr},
    {3604, 64, 64, GumpStyle::Backdrop, nullptr},
    {5513, 80, 22, GumpStyle::HoverFirstButton, "Quit"},
    {5519, 100, 22, GumpStyle::HoverFirstButton, "Account"},
    {5522, 100, 22, GumpStyle::HoverFirstButton, "Register"},
    {5525, 100, 22, GumpStyle::HoverFirstButton, "Support"},
    {5510, 100, 22, GumpStyle::HoverFirstButton, "Intro"},
    {5507, 100, 22, GumpStyle::HoverFirstButton, "Credits"},
    {9013, 60, 22, GumpStyle::Parchment, nullptr},
    {5540, 30, 30, GumpStyle::ArrowButton, ">"},
    {5537, 30, 30, GumpStyle::ArrowButton, "<"},
    // Server and character selection.
    {1417, 340, 10, GumpStyle::Highlight, nullptr},
    {5608, 70, 22, GumpStyle::HoverFirstButton, "Default"},
    {2363, 60, 22, GumpStyle::Button, "Name"},
    {2366, 60, 22, GumpStyle::Button, "Zone"},
    {2369, 60, 22, GumpStyle::Button, "Ping"},
    {5533, 80, 22, GumpStyle::HoverFirstButton, "New"},
    {5530, 80, 22, GumpStyle::HoverFirstButton, "Delete"},
    {1140, 300, 230, GumpStyle::Parchment, nullptr},
    {1141, 210, 30, GumpStyle::Field, nullptr},
    {1142, 210, 30, GumpStyle::FocusedField, nullptr},
    {1143, 210, 30, GumpStyle::FocusedField, nullptr},
    {1144, 70, 24, GumpStyle::Button, "Cancel"},
    {1147, 70, 24, GumpStyle::Button, "OK"},
    // The message boxes' one button is 1153; the delete question's accept is 1153 too and its
    // cancel 1150.
    {1150, 60, 24, GumpStyle::HoverFirstButton, "Cancel"},
    {1153, 60, 24, GumpStyle::HoverFirstButton, "OK"},
    // Windows: options, pickers, small dialogs and their buttons.
    {5000, 500, 400, GumpStyle::Parchment, nullptr},
    {2320, 300, 220, GumpStyle::Parchment, nullptr},
    {2070, 180, 110, GumpStyle::Parchment, nullptr},
    // The yes/no question's "no" (left) and "yes" (right) buttons.
    {2071, 30, 20, GumpStyle::Button, "No"},
    {2074, 30, 20, GumpStyle::Button, "Yes"},
    {5042, 60, 24, GumpStyle::Button, "OK"},
    {5200, 60, 24, GumpStyle::Button, "Back"},
    // The amount picker and the hue picker: their windows, slider thumbs and buttons.
    {2140, 160, 70, GumpStyle::Parchment, nullptr},
    {2117, 12, 16, GumpStyle::Thumb, nullptr},
    {2118, 12, 16, GumpStyle::Thumb, nullptr},
    {2141, 34, 22, GumpStyle::Button, "OK"},
    {2310, 290, 170, GumpStyle::Parchment, nullptr},
    {2311, 30, 24, GumpStyle::Button, "OK"},
    // The escalation window shares the profile window's strip, thumb and divider and the skills
    // window's resize handle (profile_gumps.cpp, skills_window_gumps.cpp).

    // The book: two pages, and its turn-back and turn-forward corners.
    {510, 400, 230, GumpStyle::Parchment, nullptr},
    {511, 24, 24, GumpStyle::Gem, nullptr},
    {512, 24, 24, GumpStyle::Gem, nullptr},
    // The frame of the skill icons.
    {9400, 8, 8, GumpStyle::StoneFrame, nullptr},
    // The buff bar: its backgrounds (down, right, up, left) and its rotation button, plain and
    // highlighted.
    {30079, 48, 72, GumpStyle::Parchment, nullptr},
    {30080, 72, 32, GumpStyle::Parchment, nullptr},
    {30081, 48, 72, GumpStyle::Parchment, nullptr},
    {30082, 72, 32, GumpStyle::Parchment, nullptr},
    {30085, 12, 12, GumpStyle::Gem, nullptr},
    {30089, 12, 12, GumpStyle::Thumb, nullptr},
    // Nine-piece frames.
    {5054, 16, 16, GumpStyle::StoneFrame, nullptr},
    {3000, 8, 8, GumpStyle::StoneFrame, nullptr},
    {2600, 16, 16, GumpStyle::StoneFrame, nullptr},
    {3500, 16, 16, GumpStyle::ParchmentFrame, nullptr},
    {5100, 16, 16, GumpStyle::StoneFrame, nullptr},
    {9274, 10, 10, GumpStyle::ParchmentFrame, nullptr},
    // Text fields, scroll bars, lists and check boxes.
    // The narrow text button (and field) of the menubar and the help window.
    {2443, 62, 22, GumpStyle::Button, nullptr},
    {2444, 200, 24, GumpStyle::FocusedField, nullptr},
    {250, 16, 16, GumpStyle::Arrow, "^"},
    {251, 16, 16, GumpStyle::Arrow, "^"},
    {252, 16, 16, GumpStyle::Arrow, "v"},
    {253, 16, 16, GumpStyle::Arrow, "v"},
    {254, 16, 16, GumpStyle::Thumb, nullptr},
    {256, 16, 32, GumpStyle::Track, nullptr},
    {2435, 14, 14, GumpStyle::Arrow, "^"},
    {2437, 14, 14, GumpStyle::Arrow, "v"},
    {5009, 10, 10, GumpStyle::Arrow, "v"},
    {5031, 12, 12, GumpStyle::Thumb, nullptr},
    {2700, 100, 4, GumpStyle::Backdrop, nullptr},
    {2701, 4, 100, GumpStyle::Backdrop, nullptr},
    // The conference chat and help windows: minimized chat and its new-message mark, grips,
    // close, minimize and OK buttons and the help buttons (the help search field lies on art
    // 3507 of the parchment frame).
    {2642, 60, 30, GumpStyle::Parchment, nullptr},
    {2643, 12, 12, GumpStyle::Gem, nullptr},
    {2703, 10, 10, GumpStyle::Thumb, nullptr},
    {2708, 14, 14, GumpStyle::PairButton, "x"},
    {2710, 14, 14, GumpStyle::PairButton, "_"},
    {2714, 30, 14, GumpStyle::PairButton, "OK"},
    {2445, 70, 22, GumpStyle::Button, nullptr},
    {5109, 200, 16, GumpStyle::Highlight, nullptr},
    {210, 19, 20, GumpStyle::CheckBox, nullptr},
    // The backpack, a status bar and a virtue gem.
    {60, 230, 204, GumpStyle::Backpack, nullptr},
    {2050, 180, 60, GumpStyle::StatusBar, nullptr},
    {461, 30, 30, GumpStyle::Gem, nullptr},
};
const size_t kDemoGumpCount = std::size(kDemoGumps);

namespace {

// A spell's or an ability's icon: a bevelled tile in a colour of its own with a light mark.
void PaintActionIcon(Canvas& c, int id) {
    const Rgb base{static_cast<float>(60 + id * 37 % 150), static_cast<float>(50 + id * 53 % 140),
                   static_cast<float>(70 + id * 71 % 160)};
    c.FillRect(0, 0, c.Width(), c.Height(), Pack(base));
    c.Bevel(0, 0, c.Width(), c.Height(), 3, Pack(Mix(base, {255, 255, 255}, 0.4f)),
            Pack(Scale(base, 0.5f)));
    const int w = c.Width() / 3;
    c.FillRect(w, w + (id % 3) * 2, w, w, Pack(Mix(base, {255, 250, 230}, 0.7f)));
}

void AddActionIcon(testkit::IndexedFileWriter& gumps, int id, int size) {
    Canvas c(size, size);
    PaintActionIcon(c, id);
    auto art = testkit::GumpArtFromPixels(size, size, [&c](int x, int y) { return c.At(x, y); });
    gumps.Add(static_cast<uint32_t>(id), testkit::WriteGumpArt(art),
              static_cast<int32_t>(testkit::GumpArtExtra(size, size)));
}

}  // namespace

void AddGumps(testkit::IndexedFileWriter& gumps) {
    // The icons of the spells of every school, of the weapon abilities and of the buffs.
    for (int32_t n = 0; n < 700; ++n) {
        if (const int32_t icon = GetSpellIconId(n); icon != 0) {
            AddActionIcon(gumps, icon, 44);
        }
    }
    for (int32_t n = 1; n <= kAbilityCount; ++n) {
        AddActionIcon(gumps, GetAbilityIconId(n), 40);
    }
    for (int id = 30010; id <= 30057; ++id) {
        AddActionIcon(gumps, id, 18);
    }
    for (const DemoGump& g : kDemoGumps) {
        AddDemoGump(gumps, g);
    }
    for (size_t i = 0; i < kSkillsWindowGumpCount; ++i) {
        AddDemoGump(gumps, kSkillsWindowGumps[i]);
    }
}

void AddDemoGumpPiece(testkit::IndexedFileWriter& gumps, const DemoGump& g, int piece,
                      uint32_t id) {
    Canvas c(g.width, g.height);
    Paint(c, g, piece);
    auto art =
        testkit::GumpArtFromPixels(g.width, g.height, [&c](int x, int y) { return c.At(x, y); });
    gumps.Add(id, testkit::WriteGumpArt(art),
              static_cast<int32_t>(testkit::GumpArtExtra(g.width, g.height)));
}

void AddDemoGump(testkit::IndexedFileWriter& gumps, const DemoGump& g) {
    for (int piece = 0; piece < PiecesOf(g.style); ++piece) {
        Canvas c(g.width, g.height);
        Paint(c, g, piece);
        auto art = testkit::GumpArtFromPixels(g.width, g.height,
                                              [&c](int x, int y) { return c.At(x, y); });
        gumps.Add(g.id + static_cast<uint32_t>(piece), testkit::WriteGumpArt(art),
                  static_cast<int32_t>(testkit::GumpArtExtra(g.width, g.height)));
    }
    AddStatusAndPartyGumps(gumps);
}

}  // namespace mkdata
