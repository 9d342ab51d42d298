/*
 * Implements the rows of an options page: each editable row reads its setting when built, keeps a
 * working value while the user clicks, and writes it back in Apply. MakeOptionItem chooses the
 * class from the entry's kind. The page supplies a row's top y for drawing and for clicks, so
 * GetHeight, Draw and OnClick of a class have to agree on the same layout. Text is measured and
 * drawn under OptionTextScope, which fixes the global font state and restores it afterwards.
 */
#include "windows/character/options/option_items.h"

#include <algorithm>
#include <cstdio>

#include "app/language/language.h"
#include "app/settings/settings_store.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/display_colour.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/unicode_font_scope.h"
#include "windows/character/options/options_gump.h"

namespace {

constexpr int32_t kItemX = 70;
constexpr int32_t kLabelBesideBox = 96;
constexpr int32_t kChoiceRow = 25;
constexpr int32_t kCheckOffArt = 210;
constexpr int32_t kCheckOnArt = 211;
constexpr int32_t kSwatchArt = 212;
constexpr int32_t kChoiceOffArt = 208;
constexpr int32_t kChoiceOnArt = 209;
constexpr int32_t kTrackLeftArt = 213;
constexpr int32_t kTrackMiddleArt = 214;
constexpr int32_t kTrackRightArt = 215;
constexpr int32_t kThumbArt = 216;

PixelBuffer Target(GumpFrame& frame) {
    return {frame.pixels.data(), frame.pitch, frame.height};
}

void DrawArt(GumpFrame& frame, int32_t art, int32_t x, int32_t y, const Rect& clip) {
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), clip, x, y,
                    Target(frame));
}

// Tests the art's rectangle, not its pixels. The right and bottom edges are outside: art 20 wide
// at x 70 covers 70 to 89.
bool InsideArt(int32_t art, int32_t left, int32_t top, int32_t x, int32_t y) {
    int32_t w = 0, h = 0;
    GetGumpSize(static_cast<uint32_t>(art), w, h);
    return x >= left && x < left + w && y >= top && y < top + h;
}

void DrawText(GumpFrame& frame, std::u16string_view text, int32_t x, int32_t y, int32_t wrap,
              const Rect& clip) {
    UnicodeFont::DrawWrapped(frame.pixels.data(), wrap, frame.pitch, text, x, y,
                             ToDisplayColour(kOptionTextColour), clip, false);
}

// Only the letters a to z are folded; other characters must match exactly. Lengths are compared as
// UTF-16 units against bytes.
bool SameNoCase(std::u16string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto up = [](uint32_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
        // The cast to uint8_t keeps a byte above 127 from being sign-extended, so 0xE9 compares as
        // 0xE9 and not as 0xFFFFFFE9.
        if (up(a[i]) != up(static_cast<uint8_t>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The row of a choice list under y, kept inside the list.
size_t ChoiceAt(int32_t y, int32_t listTop, size_t count) {
    // A click above the first row, on the label for instance, picks row 0. Testing for an empty
    // list here also keeps count - 1 from wrapping round. With the list at 100, y 160 gives 60 /
    // 25 = row 2, or row 1 if there are just two choices.
    if (count == 0 || y < listTop) {
        return 0;
    }
    return std::min(static_cast<size_t>((y - listTop) / kChoiceRow), count - 1);
}

// Rows are a fixed 25 pixels apart, the same step ChoiceAt divides by. The caller's drawText
// supplies the text, so radio and font lists share the buttons and spacing.
void DrawChoiceRows(GumpFrame& frame, int32_t top, size_t count, size_t chosen, const Rect& clip,
                    const auto& drawText) {
    const int32_t textX = GumpArtWidth(kChoiceOffArt) + kItemX + 6;
    for (size_t i = 0; i < count; ++i) {
        const int32_t rowY = top + static_cast<int32_t>(i) * kChoiceRow;
        DrawArt(frame, i == chosen ? kChoiceOnArt : kChoiceOffArt, kItemX, rowY, clip);
        drawText(i, textX, rowY);
    }
}

}  // namespace

// Saves the font, space width and edge shading before changing them. Scopes may nest, since an
// inner one puts back the values the outer one had set.
OptionTextScope::OptionTextScope()
    : font_(GetCurrentFont()), space_(GetSpaceWidth()), shading_(GetTextEdgeShading()) {
    SelectFont(0);
    SetSpaceWidth(6);
    SetTextEdgeShading(false);
}

OptionTextScope::~OptionTextScope() {
    SelectFont(font_);
    SetSpaceWidth(space_);
    SetTextEdgeShading(shading_);
}

COptionItem::COptionItem(const OptionEntry& entry, COptionsGump* itemOwner)
    : tab(entry.tab), label(entry.label), key(entry.key), owner(itemOwner) {}

// Measuring depends on the selected font and space width, so it uses the same scope as DrawLabel;
// otherwise rows would be spaced for different text from what is drawn.
int32_t COptionItem::LabelHeight(int32_t wrap) const {
    OptionTextScope text;
    int32_t widest = 0, height = 0, third = 0;
    UnicodeFont::MeasureWrapped(label, wrap, widest, height, third);
    return height;
}

void COptionItem::DrawLabel(GumpFrame& frame, int32_t x, int32_t y, const Rect& clip,
                            int32_t wrap) const {
    OptionTextScope text;
    DrawText(frame, label, x, y, wrap, clip);
}

COptionCheckbox::COptionCheckbox(const OptionEntry& entry, COptionsGump* itemOwner)
    : COptionItem(entry, itemOwner), value(GetBoolSetting(key)) {}

int32_t COptionCheckbox::GetHeight() {
    return LabelHeight() + 1;
}

void COptionCheckbox::Draw(GumpFrame& frame, int32_t y, const Rect& clip) {
    DrawArt(frame, value ? kCheckOnArt : kCheckOffArt, kItemX, y, clip);
    DrawLabel(frame, kLabelBesideBox, y, clip);
}

void COptionCheckbox::Apply() {
    SetBoolSetting(key, value);
}

bool COptionCheckbox::OnClick(int32_t x, int32_t y, int32_t rowTop) {
    // Only the box reacts, not the label. The unchecked art serves as the hit area in both states.
    if (InsideArt(kCheckOffArt, kItemX, rowTop, x, y)) {
        value = value ? 0 : 1;
        owner->LayoutPage();
    }
    return false;
}

// Changes only the working value; the stored setting follows in Apply. The result tells whether
// the row now differs from before.
bool COptionCheckbox::ResetToDefault() {
    const uint8_t before = value;
    value = GetBoolSettingDefault(key);
    return value != before;
}

COptionColor::COptionColor(const OptionEntry& entry, COptionsGump* itemOwner, bool hue)
    : COptionItem(entry, itemOwner), value(GetColorSetting(key)), isHue(hue) {}

int32_t COptionColor::GetHeight() {
    return LabelHeight() + 1;
}

void COptionColor::Draw(GumpFrame& frame, int32_t y, const Rect& clip) {
    // For a hue, value is a hue number counted from 1, hence the - 1, and entry 16 of its colour
    // ramp is displayed. Otherwise value is itself a 15-bit colour and the top bit is masked off.
    const uint16_t shown =
        isHue ? GetHueEntry(value - 1).colours[16] : static_cast<uint16_t>(value & 0x7FFF);
    // Setting the lowest bit guarantees that the fill is never 0, even for black.
    const uint16_t fill = static_cast<uint16_t>(ToDisplayColour(shown) | 1);
    const GumpArtImage swatch = GetGumpArtImage(kSwatchArt);
    for (int32_t sy = 0; sy < swatch.Height(); ++sy) {
        for (int32_t sx = 0; sx < swatch.Width(); ++sx) {
            const int32_t px = kItemX + sx, py = y + sy;
            // Pixels are written straight into the frame here, so clipping is done by hand. Pitch
            // is compared with px because it counts pixels, not bytes.
            if (px < clip.left || px >= clip.right || py < clip.top || py >= clip.bottom ||
                px >= frame.pitch || py >= frame.height) {
                continue;
            }
            // The colour goes only where the swatch art has no pixel; the art drawn afterwards
            // supplies the frame around it.
            if (GumpPixelHit(swatch, sx, sy) == 0) {
                frame.Row(py)[px] = fill;
            }
        }
    }
    DrawArt(frame, kSwatchArt, kItemX, y, clip);
    DrawLabel(frame, kLabelBesideBox, y, clip);
}

void COptionColor::Apply() {
    SetColorSetting(key, value);
}

bool COptionColor::OnClick(int32_t x, int32_t y, int32_t rowTop) {
    if (InsideArt(kSwatchArt, kItemX, rowTop, x, y)) {
        owner->OpenHuePicker(this);
    }
    return false;
}

bool COptionColor::ResetToDefault() {
    const int32_t before = value;
    value = GetColorSettingDefault(key);
    return value != before;
}

// Takes the picker's hue number. A hue row stores the number itself, while a colour row stores
// entry 16 of that hue's ramp, so the two kinds of value must not be mixed. Returns false when
// nothing changed.
bool COptionColor::TakeHue(int32_t pickedHue) {
    const int32_t next = isHue ? pickedHue : GetHueEntry(pickedHue - 1).colours[16];
    if (next == value) {
        return false;
    }
    value = next;
    return true;
}

COptionSlider::COptionSlider(const OptionEntry& entry, COptionsGump* itemOwner)
    : COptionItem(entry, itemOwner),
      value(GetIntSetting(key)),
      minimum(entry.minimum),
      maximum(entry.maximum) {}

int32_t COptionSlider::GetHeight() {
    return LabelHeight() + 21;
}

// The three middle pieces must match the loop in Draw, since the thumb position and the click
// scale both come from this width.
int32_t COptionSlider::TrackWidth() {
    return GumpArtWidth(kTrackLeftArt) + 3 * GumpArtWidth(kTrackMiddleArt) +
           GumpArtWidth(kTrackRightArt);
}

int32_t COptionSlider::ThumbX() const {
    // A range with no extent would divide by zero below, so the thumb rests at the left end.
    if (maximum <= minimum) {
        return kItemX;
    }
    const int64_t room = TrackWidth() - GumpArtWidth(kThumbArt);
    // Clamping keeps the thumb on the track even if the stored setting is out of range, and 64-bit
    // arithmetic keeps a wide range from overflowing. For a range of 0 to 100, value 50 and 90
    // pixels of room, the offset is 50 * 90 / 100 = 45, so x is 115.
    const int64_t along =
        std::clamp<int64_t>(int64_t{value} - minimum, 0, int64_t{maximum} - minimum);
    return kItemX + static_cast<int32_t>(along * room / (int64_t{maximum} - minimum));
}

void COptionSlider::Draw(GumpFrame& frame, int32_t y, const Rect& clip) {
    DrawLabel(frame, kItemX, y + 2, clip);
    // GetHeight is the label height plus 21, so the track starts 7 pixels below the label's
    // measured height.
    const int32_t trackY = y + GetHeight() - 14;
    int32_t x = kItemX;
    DrawArt(frame, kTrackLeftArt, x, trackY, clip);
    x += GumpArtWidth(kTrackLeftArt);
    for (int k = 0; k < 3; ++k) {
        DrawArt(frame, kTrackMiddleArt, x, trackY, clip);
        x += GumpArtWidth(kTrackMiddleArt);
    }
    DrawArt(frame, kTrackRightArt, x, trackY, clip);
    x += GumpArtWidth(kTrackRightArt);
    const int32_t shownValue = maximum > minimum ? value : minimum;
    // Room enough for any int32_t: the longest, -2147483648, takes 11 characters and the
    // terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", shownValue);
    std::u16string number;
    for (const char* c = digits; *c; ++c) {
        number += static_cast<char16_t>(*c);
    }
    {
        OptionTextScope text;
        DrawText(frame, number, x + 6, trackY, kLabelWrap, clip);
    }
    DrawArt(frame, kThumbArt, ThumbX(), trackY, clip);
}

void COptionSlider::Apply() {
    SetIntSetting(key, value);
}

bool COptionSlider::OnClick(int32_t x, int32_t, int32_t) {
    const int32_t track = TrackWidth();
    if (maximum <= minimum || track <= 0) {
        value = minimum;
    } else if (x <= kItemX) {
        value = minimum;
    } else if (x >= kItemX + track) {
        value = maximum;
    } else {
        // Scales the click along the track and rounds down. For a range of 10 to 30 and a track
        // 100 wide, a click 50 pixels in gives 10 + 20 * 50 / 100 = 20. The ends are handled
        // above, so both limits can be reached exactly.
        value = minimum + static_cast<int32_t>((int64_t{maximum} - minimum) * (x - kItemX) / track);
    }
    owner->LayoutPage();
    return true;
}

bool COptionSlider::ResetToDefault() {
    const int32_t before = value;
    value = GetIntSettingDefault(key);
    return value != before;
}

// Selects the choice whose text matches the stored string, whatever its letter case; an unknown
// string falls back to the first choice.
COptionRadio::COptionRadio(const OptionEntry& entry, COptionsGump* itemOwner)
    : COptionItem(entry, itemOwner), choices(entry.choices) {
    const std::string current = GetStringSetting(key);
    for (size_t i = 0; i < choices.size(); ++i) {
        if (SameNoCase(choices[i], current)) {
            chosen = i;
            return;
        }
    }
    chosen = 0;
}

int32_t COptionRadio::GetHeight() {
    return LabelHeight(kChoiceWrap) + kChoiceRow * static_cast<int32_t>(choices.size()) + 1;
}

void COptionRadio::Draw(GumpFrame& frame, int32_t y, const Rect& clip) {
    DrawLabel(frame, kItemX, y, clip, kChoiceWrap);
    // Opened for the choice texts, because DrawLabel has already restored the previous font state.
    // LabelHeight opens a nested scope below and leaves this one's settings in force.
    OptionTextScope text;
    DrawChoiceRows(frame, y + LabelHeight(kChoiceWrap), choices.size(), chosen, clip,
                   [&](size_t i, int32_t tx, int32_t ty) {
                       DrawText(frame, choices[i], tx, ty, kChoiceWrap, clip);
                   });
}

void COptionRadio::Apply() {
    // With no choices chosen is 0 and equals the size, so nothing is written.
    if (chosen < choices.size()) {
        SetStringSetting(key, choices[chosen]);
    }
}

bool COptionRadio::OnClick(int32_t, int32_t y, int32_t rowTop) {
    chosen = ChoiceAt(y, rowTop + LabelHeight(kChoiceWrap), choices.size());
    owner->LayoutPage();
    return true;
}

// If the default matches no choice, the current selection stays and false is returned.
bool COptionRadio::ResetToDefault() {
    const size_t before = chosen;
    const std::string wanted = GetStringSettingDefault(key);
    for (size_t i = 0; i < choices.size(); ++i) {
        if (SameNoCase(choices[i], wanted)) {
            chosen = i;
        }
    }
    return chosen != before;
}

COptionFont::COptionFont(const OptionEntry& entry, COptionsGump* itemOwner)
    : COptionItem(entry, itemOwner), value(GetFontSetting(key)) {
    // value is used as a font number and as the chosen row, so it has to stay between 0 and
    // FontCount() - 1. A setting outside that, such as 5 when only 3 fonts are offered, gives way
    // to the default, itself clamped.
    if (value < 0 || value >= FontCount()) {
        value = std::clamp(GetFontSettingDefault(key), 0, FontCount() - 1);
    }
}

int32_t COptionFont::FontCount() {
    const int language = GetLanguageIndex();
    return language == 1 || language == 2 ? 3 : 7;
}

int32_t COptionFont::GetHeight() {
    // One row of 25 per font plus 1: 3 * 25 + 1 = 76 and 7 * 25 + 1 = 176. A change to FontCount
    // or kChoiceRow has to be carried over here.
    return LabelHeight(kChoiceWrap) + (FontCount() == 3 ? 76 : 176);
}

void COptionFont::Draw(GumpFrame& frame, int32_t y, const Rect& clip) {
    DrawLabel(frame, kItemX, y, clip, kChoiceWrap);
    OptionTextScope text;
    DrawChoiceRows(frame, y + LabelHeight(kChoiceWrap), static_cast<size_t>(FontCount()),
                   static_cast<size_t>(value), clip, [&](size_t i, int32_t tx, int32_t ty) {
                       // Each sample is drawn in the font it stands for; the scope lasts for this
                       // one row.
                       UnicodeFontScope font(static_cast<int>(i));
                       DrawText(frame, u"This Font", tx, ty, kChoiceWrap, clip);
                   });
}

void COptionFont::Apply() {
    SetFontSetting(key, value);
}

bool COptionFont::OnClick(int32_t, int32_t y, int32_t rowTop) {
    value = static_cast<int32_t>(
        ChoiceAt(y, rowTop + LabelHeight(kChoiceWrap), static_cast<size_t>(FontCount())));
    owner->LayoutPage();
    return true;
}

bool COptionFont::ResetToDefault() {
    const int32_t before = value;
    value = std::clamp(GetFontSettingDefault(key), 0, FontCount() - 1);
    return value != before;
}

// Returns null for a checkbox or colour entry whose key is not a setting of that type, so callers
// must be ready to skip it. The other kinds are built without such a check.
std::unique_ptr<COptionItem> MakeOptionItem(const OptionEntry& entry, COptionsGump* owner) {
    switch (entry.kind) {
        case OptionKind::Checkbox:
            if (!IsBoolSetting(entry.key)) {
                return nullptr;
            }
            return std::make_unique<COptionCheckbox>(entry, owner);
        case OptionKind::Color:
        case OptionKind::Hue:
            if (!IsColorSetting(entry.key)) {
                return nullptr;
            }
            return std::make_unique<COptionColor>(entry, owner, entry.kind == OptionKind::Hue);
        case OptionKind::Slider:
            return std::make_unique<COptionSlider>(entry, owner);
        case OptionKind::Radio:
            return std::make_unique<COptionRadio>(entry, owner);
        case OptionKind::Font:
            return std::make_unique<COptionFont>(entry, owner);
        case OptionKind::Label:
            break;
    }
    // Reached by labels and by a kind the switch does not list, so such an entry still appears as
    // plain text.
    return std::make_unique<COptionLabel>(entry, owner);
}
