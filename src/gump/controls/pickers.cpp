/*
 * Builds three windows that answer a server request: a sliding strip of item pictures, a list of
 * options with toggles, and a prompt with an optional entry field. Each keeps the request's serial
 * and menu or parent id and sends them back with the answer. The picture picker replies from its
 * destructor, so closing it always answers, while the other two send first and then delete
 * themselves. Those two also make themselves the modal window and give that up when destroyed.
 */
#include "gump/controls/pickers.h"

#include <algorithm>
#include <cstdlib>

#include "app/data/def_remap.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/input_control.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/message_box.h"
#include "net/transport/packet_builders.h"
#include "world/objects/tiledata_name.h"

namespace {

constexpr int32_t kObjPickerArt = 2320;
constexpr int32_t kNoArtWalkWidth = 44;
constexpr int32_t kNoArtSlideWidth = 44;
constexpr uint16_t kTextHue = 902;
constexpr int32_t kStringPickerFrame = 5100;
constexpr int32_t kStringPickerWidth = 400;
constexpr int32_t kQueryArt = 1140;
constexpr size_t kReplyBuffer = 512;

struct Image {
    std::span<const uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// The static art of a graphic, or art 0x4000 in its place; no pixels when neither exists.
Image StaticArtOrStandIn(uint32_t artId) {
    Image image;
    image.pixels = GetArtPixels(artId);
    if (image.pixels.empty()) {
        image.pixels = GetArtPixels(kStaticArtBase);
    }
    // Art whose size cannot be read is dropped too, so callers need to test only for empty pixels.
    if (!image.pixels.empty() && !GetStaticArtSize(image.pixels, image.width, image.height)) {
        image.pixels = {};
    }
    return image;
}

// Gives the gump the size of the art and a buffer to match. It has to run before any text is
// drawn, because the text goes into that same buffer.
void PaintArt(CGump& gump, int32_t art) {
    int32_t w = 0, h = 0;
    GetGumpFrameSize(static_cast<uint32_t>(art), w, h);
    gump.width = w;
    gump.height = h;
    gump.AllocateFrame(0, w, h);
    GumpFrame& frame = gump.frames[0];
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), 0, 0,
             PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
}

// The string picker uses this both to add up its height and to step from option to option, so the
// two agree as long as the font and wrap width are the same.
int WrappedHeight(int font, std::string_view text, int width) {
    int widest = 0, height = 0, ascent = 0;
    MeasureAsciiTextWrapped(font, text, width, widest, height, ascent, 0);
    return height;
}

void SendPickerResponse(uint32_t serial, uint16_t menuId, uint16_t index, uint16_t graphic,
                        uint16_t hue) {
    uint8_t buffer[32];
    SendPacket(BuildPickerResponsePacket(buffer, serial, menuId, index, graphic, hue));
}

void ScrollLeftCallback(CGump* picker) {
    static_cast<CObjPickerGump*>(picker)->ScrollLeft();
}

void ScrollRightCallback(CGump* picker) {
    static_cast<CObjPickerGump*>(picker)->ScrollRight();
}

void StringPickerAccept(CGump* picker) {
    static_cast<CStringPickerGump*>(picker)->Accept();
}

void StringPickerCancel(CGump* picker) {
    static_cast<CStringPickerGump*>(picker)->Cancel();
}

void StringQueryAccept(CGump* query) {
    static_cast<CStringQueryGump*>(query)->Accept();
}

void StringQueryCancel(CGump* query) {
    static_cast<CStringQueryGump*>(query)->Cancel();
}

}  // namespace

CObjPickerGump::CObjPickerGump(int32_t px, int32_t py, std::string_view text, uint32_t serial,
                               uint16_t menu, std::span<const uint16_t> graphicList,
                               std::span<const uint16_t> hueList,
                               std::span<const std::string> nameList)
    : dialogSerial(serial), menuId(menu) {
    debugName = "objpicker gump";
    x = minimizedX = px;
    y = minimizedY = py;
    artId = kObjPickerArt;
    // The shortest list sets the count, so graphics and hues can share one index. Names may be
    // fewer: a missing or empty one is replaced by the name from the tile data.
    count = static_cast<int32_t>(
        std::min({graphicList.size(), hueList.size(), size_t{kPickerEntryLimit}}));
    graphics.assign(graphicList.begin(), graphicList.begin() + count);
    hues.assign(hueList.begin(), hueList.begin() + count);
    for (int32_t i = 0; i < count; ++i) {
        const bool given = static_cast<size_t>(i) < nameList.size() && !nameList[i].empty();
        names.push_back(given ? nameList[i] : FormatTiledataName(graphics[i], 0));
    }
    prompt.assign(text.substr(0, std::min(text.find('\0'), kPickerPromptLength)));
    PaintArt(*this, kObjPickerArt);
    GumpFrame& frame = frames[0];
    int w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(1, prompt, w, h, ascent);
    DrawAsciiText(39, 18 + ascent, 1, kTextHue, prompt, frame.pixels.data(), frame.pitch,
                  {0, 0, frame.width, frame.height});
    nameLabel = new InputControl(39, 103, 0, InputControl::Size{218, 16}, kFieldText, 30, 1,
                                 kTextHue, false, false, false);
    nameLabel->disabled = 1;
    nameLabel->Link(this);
    Redraw();
    leftArrow = new CButtonGump({22, 61, 35, 79}, 0, kButtonRepeat, 0, ScrollLeftCallback, 0);
    leftArrow->Link(this);
    rightArrow = new CButtonGump({261, 61, 274, 79}, 0, kButtonRepeat, 0, ScrollRightCallback, 0);
    rightArrow->Link(this);
}

CObjPickerGump::~CObjPickerGump() {
    // chosen is one-based, so 0 means nothing was picked and the reply then carries graphic 0 and
    // hue 0. The first entry is sent as index 1 with the values stored at position 0.
    const bool picked = chosen > 0 && chosen <= count;
    SendPickerResponse(dialogSerial, menuId, static_cast<uint16_t>(chosen),
                       picked ? graphics[chosen - 1] : 0, picked ? hues[chosen - 1] : 0);
}

void CObjPickerGump::Redraw() {
    if (frames.empty() || !frames[0].HasPixels()) {
        return;
    }
    GumpFrame& frame = frames[0];
    // The strip's right and bottom edges belong to it, while a clip rectangle ends before its
    // right and bottom, hence the added 1. Intersecting with the frame keeps the row fills inside
    // the buffer.
    const Rect clip = IntersectRects({strip.left, strip.top, strip.right + 1, strip.bottom + 1},
                                     {0, 0, frame.width, frame.height});
    // The strip's own pixels, edges included: the pixel-pair fill would start a row above its
    // odd top and stop a row short.
    for (int32_t row = clip.top; row < clip.bottom; ++row) {
        std::fill_n(frame.Row(row) + clip.left, clip.Width(), RgbTo16(8, 8, 8));
    }
    // The art blitter draws to a global target. It is pointed at this frame for the loop and must
    // be put back afterwards, or later drawing would land in this window's pixels.
    uint16_t* oldTarget = GetBlitTargetPixels();
    const int32_t oldPitch = GetBlitTargetPitch();
    SetBlitTarget(frame.pixels.data(), frame.pitch);
    const CArtDefRemapTable& remap = GetDefRemapSet().art;
    // During a slide the first art starts left of the strip by slideOffset pixels, and the clip
    // hides that part.
    int32_t px = strip.left - (animating ? slideOffset : 0);
    for (int32_t i = firstShown; i < count && px <= strip.right; ++i) {
        uint32_t art = graphics[i] + kStaticArtBase;
        int32_t hue = hues[i];
        if (remap.Contains(art)) {
            const CDefRemapEntry* entry = remap.FindEntry(art);
            art = remap.Lookup(art, 0);
            // A hue given by the request wins; the remap entry's hue is taken only when the
            // request gave 0.
            if (hue == 0 && entry) {
                hue = entry->hue;
            }
        }
        // A remap can lead outside the static art range. Such an entry is skipped and takes no
        // room in the strip.
        if (art < kStaticArtBase || art - kStaticArtBase > kStaticArtBase) {
            continue;
        }
        const Image image = StaticArtOrStandIn(art);
        if (image.pixels.empty()) {
            continue;
        }
        // Shorter art is centred vertically: between 60 and 100, an art 20 high starts at 70.
        // Taller art starts at the strip's top and is clipped at the bottom.
        const int32_t top = strip.top + image.height < strip.bottom
                                ? strip.top + (strip.bottom - strip.top - image.height) / 2
                                : strip.top;
        if (hue != 0) {
            // Hue 0 stands for uncoloured, so real hues count from 1 and the table index is one
            // less.
            SetCurrentHue(hue - 1);
        }
        BlitRunLengthArt(hue != 0 ? PixelOp::HuePixels : PixelOp::CopyPixels, image.pixels, clip,
                         px, top);
        px += image.width;
    }
    SetBlitTarget(oldTarget, oldPitch);
    if (g_Use565) {
        for (int32_t row = clip.top; row < clip.bottom; ++row) {
            uint16_t* p = frame.Row(row);
            for (int32_t col = clip.left; col < clip.right; ++col) {
                // The bits above the low five move up one place and the low five stay, turning a
                // 5-5-5 pixel into 5-6-5: 0x7FFF becomes 0xFFDF. A second pass over the same
                // pixels would shift them again, so it relies on the strip being refilled at each
                // repaint.
                p[col] = static_cast<uint16_t>(((p[col] >> 5) << 6) | (p[col] & 0x1F));
            }
        }
    }
}

// The caller chooses through none how wide an entry without art counts.
int32_t CObjPickerGump::WalkWidth(int32_t item, int32_t none) const {
    const Image image = StaticArtOrStandIn(graphics[item] + kStaticArtBase);
    return image.pixels.empty() ? none : image.width;
}

// Takes widths off the distance from the strip's left edge until it turns negative. With widths 30
// and 40, a distance of 50 leaves 20 and then -20, which is the second entry. A distance that
// comes out at exactly 0, or that outlasts the entries, gives -1.
int32_t CObjPickerGump::ItemAt(int32_t px, int32_t none) const {
    int32_t remainder = px - strip.left;
    int32_t last = -1;
    for (int32_t i = firstShown; remainder > 0 && i < count; ++i) {
        remainder -= WalkWidth(i, none);
        last = i;
    }
    return remainder < 0 ? last : -1;
}

int32_t CObjPickerGump::SlideArtWidth(int32_t item) const {
    return item >= 0 && item < count ? WalkWidth(item, 0) : 0;
}

void CObjPickerGump::OnMouseMove(int32_t px, int32_t py) {
    ResetMouseCursor(0);
    int32_t item = -1;
    // The lookup assumes that the first art starts at the strip's left edge, which does not hold
    // during a slide, so nothing is hovered then.
    if (!animating && px >= strip.left && px <= strip.right && py >= strip.top &&
        py <= strip.bottom) {
        item = ItemAt(px, kNoArtWalkWidth);
    }
    // The label is rewritten only when the entry changes, which spares a repaint on each mouse
    // move; leaving the arts empties it.
    if (item != hovered) {
        hovered = item;
        nameLabel->SetText(item >= 0 ? std::string_view(names[item]) : std::string_view());
        nameLabel->Redraw();
    }
}

void CObjPickerGump::OnLButtonDown(int32_t px, int32_t py) {
    PressAndTrackClick(*this, clicks, px, py);
}

void CObjPickerGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    DragGumpByMouse(this, clicks.held != 0, px, py);
}

void CObjPickerGump::OnHover() {
    clicks.UpdateTimer();
}

void CObjPickerGump::OnLButtonUp(int32_t px, int32_t py) {
    clicks.held = 0;
    clicks.longPress = 0;
    SetCapturedGump(nullptr);
    // A single click only ends the press or drag; it takes a double click to choose.
    if (!clicks.IsDoubleClick()) {
        return;
    }
    clicks.clickState = 0;
    if (animating || px < strip.left || px > strip.right || py < strip.top || py > strip.bottom) {
        return;
    }
    // With 0 as the fallback, an entry without art takes no room and cannot be picked.
    const int32_t item = ItemAt(px, 0);
    if (item >= 0) {
        // chosen has to be set before the delete, because the destructor sends it.
        chosen = item + 1;
        delete this;
    }
}

void CObjPickerGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    // chosen is not set on this path, so the destructor reports that nothing was picked.
    delete this;
}

void CObjPickerGump::ScrollLeft() {
    if (animating || firstShown == 0) {
        return;
    }
    animating = 1;
    // Going left, the index moves first and the new art begins almost wholly hidden, so the
    // picture does not jump. An art 44 wide starts at offset 43 and moves by -9 a step, from (44 -
    // 6) / 4; the minimum of 1 keeps narrow arts moving.
    --firstShown;
    const int32_t w = SlideArtWidth(firstShown);
    const int32_t artWidth = w > 0 ? w : kNoArtSlideWidth;
    slideOffset = artWidth - 1;
    slideStep = -std::max(1, std::abs((artWidth - 6) / 4));
    Redraw();
}

void CObjPickerGump::ScrollRight() {
    if (animating || firstShown + 1 >= count) {
        return;
    }
    animating = 1;
    const int32_t w = SlideArtWidth(firstShown);
    const int32_t artWidth = w > 0 ? w : kNoArtSlideWidth;
    // Going right, the old first art stays first and is pushed out step by step; Update advances
    // the index once it is gone.
    slideOffset = 1;
    slideStep = std::max(1, std::abs((artWidth - 6) / 4));
    Redraw();
}

void CObjPickerGump::Update() {
    if (!animating) {
        return;
    }
    const int32_t w = SlideArtWidth(firstShown);
    const bool leftward = slideStep < 0;
    // An entry without width has nothing to slide, so the move ends on the first update.
    bool done = w == 0;
    if (!done) {
        int32_t step = slideStep;
        // Within the last 6 pixels the step becomes 3, whatever the art's width. A rightward slide
        // of an art 44 wide runs 1, 10, 19, 28, 37, 46 and ends there, having passed 43.
        if (leftward && slideOffset <= 6) {
            step = -3;
        } else if (!leftward && slideOffset >= w - 6) {
            step = 3;
        }
        slideOffset += step;
        done = leftward ? slideOffset <= 0 : slideOffset >= w - 1;
    }
    if (done) {
        animating = 0;
        slideOffset = 0;
        // ScrollLeft has already moved the index, so only a rightward slide changes it here.
        if (!leftward) {
            ++firstShown;
        }
    }
    Redraw();
}

CStringPickerGump::CStringPickerGump(std::string_view text, uint32_t serial, uint16_t menu,
                                     std::span<const uint16_t> ids,
                                     std::span<const std::string> nameList)
    : dialogSerial(serial), menuId(menu) {
    debugName = "stringpicker gump";
    artId = kStringPickerFrame;
    // Ids and names are paired by position, so extras in the longer list are dropped.
    const size_t n = std::min({ids.size(), nameList.size(), size_t{kPickerEntryLimit}});
    optionIds.assign(ids.begin(), ids.begin() + static_cast<ptrdiff_t>(n));
    const std::string promptText(text.substr(0, text.find('\0')));
    const int promptHeight = WrappedHeight(1, promptText, 360);
    // The fixed 106 covers the space above the options, the gap below them and the button row.
    // With a prompt 20 high and two options of 14, the height is 166, the options run from 56 to
    // 96 and the buttons stand at 122.
    int32_t total = 106 + promptHeight;
    for (size_t i = 0; i < n; ++i) {
        total += WrappedHeight(1, nameList[i], 330) + 6;
    }
    width = kStringPickerWidth;
    height = total;
    x = minimizedX = (GetScreenWidth() - width) / 2;
    y = minimizedY = (GetScreenHeight() - height) / 2;
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    const Rect all{0, 0, frame.width, frame.height};
    PaintGumpFrame9(kStringPickerFrame, frame, true);
    DrawAsciiTextWrapped(20, 16, 1, kTextHue, promptText, 360, frame.pixels.data(), frame.pitch,
                         all, 0, 0, false);
    int32_t oy = promptHeight + 36;
    for (size_t i = 0; i < n; ++i) {
        auto* toggle = new ToggleControl(20, oy, 0, 5002, 5003, 1, kTextHue, "", false, 5002, 5003);
        toggle->Link(this);
        // Toggles are stored in the same order as optionIds, and Accept depends on that to turn a
        // checked position into an id.
        options.push_back(toggle);
        DrawAsciiTextWrapped(50, oy + 2, 1, kTextHue, nameList[i], 330, frame.pixels.data(),
                             frame.pitch, all, 0, 0, false);
        oy += WrappedHeight(1, nameList[i], 330) + 6;
    }
    (new CButtonGump(40, height - 44, 0, kButtonPush, 0, StringPickerCancel, 5200, 5201, 0))
        ->Link(this);
    (new CButtonGump(160, height - 44, 0, kButtonPush, 0, StringPickerAccept, 5042, 5043, 0))
        ->Link(this);
    SetModalGump(this);
}

CStringPickerGump::~CStringPickerGump() {
    // Another window may have become modal since, and its claim must not be cleared.
    if (GetModalGump() == this) {
        SetModalGump(nullptr);
    }
}

bool CStringPickerGump::HitTest(int32_t px, int32_t py) {
    return HitTestOpaqueBuffer(*this, px, py);
}

void CStringPickerGump::OnChildChanged(CGump* child) {
    auto it = std::find(options.begin(), options.end(), child);
    // Children that are not option toggles, such as the buttons, are ignored. The search also
    // makes the cast below valid.
    if (it == options.end()) {
        return;
    }
    auto* toggle = static_cast<ToggleControl*>(child);
    // The toggle has already flipped when this runs. If it is now off, the user clicked the
    // current choice, so it is switched back on; otherwise the others are switched off. Once a
    // choice is made, exactly one option stays checked.
    if (!toggle->checked) {
        toggle->checked = 1;
        toggle->Redraw();
        return;
    }
    for (CGump* other : options) {
        auto* t = static_cast<ToggleControl*>(other);
        if (t != toggle && t->checked) {
            t->checked = 0;
            t->Redraw();
        }
    }
}

void CStringPickerGump::Accept() {
    for (size_t i = 0; i < options.size(); ++i) {
        if (static_cast<ToggleControl*>(options[i])->checked) {
            // The position is sent one-based because Cancel uses 0 for no choice. The return has
            // to follow the delete directly, since the loop reads members.
            SendPickerResponse(dialogSerial, menuId, static_cast<uint16_t>(i + 1), optionIds[i], 0);
            delete this;
            return;
        }
    }
    ShowMessageBox("Must choose one to continue.", nullptr, 0, false);
}

void CStringPickerGump::Cancel() {
    SendPickerResponse(dialogSerial, menuId, 0, 0, 0);
    delete this;
}

void CStringPickerGump::OnLButtonDown(int32_t px, int32_t py) {
    PressAndTrackClick(*this, clicks, px, py);
}

void CStringPickerGump::OnLButtonUp(int32_t, int32_t) {
    clicks.held = 0;
    SetCapturedGump(nullptr);
}

void CStringPickerGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    // Closing with the right button goes through Cancel, so the server still gets its reply.
    Cancel();
}

CStringQueryGump::CStringQueryGump(uint32_t serial, uint16_t parent, std::string_view prompt,
                                   bool canCancel, uint8_t fieldStyle, uint32_t maximum,
                                   std::string_view description)
    : dialogSerial(serial), parentId(parent), style(fieldStyle), cancelAllowed(canCancel ? 1 : 0) {
    debugName = "Stringquery gump";
    x = minimizedX = 121;
    y = minimizedY = 102;
    artId = kQueryArt;
    PaintArt(*this, kQueryArt);
    GumpFrame& frame = frames[0];
    const Rect all{0, 0, frame.width, frame.height};
    DrawAsciiTextWrapped(60, 50, 2, kTextHue, prompt.substr(0, prompt.find('\0')), width - 120,
                         frame.pixels.data(), frame.pitch, all, 0, 0, false);
    DrawAsciiText(60, 125, 2, kTextHue, description.substr(0, description.find('\0')),
                  frame.pixels.data(), frame.pitch, all);
    // Style 1 takes text and style 2 a number. With another style no field is made, and Reply
    // sends an empty text.
    if (style == 1 || style == 2) {
        // The request's maximum is unsigned; a field's is signed.
        const auto most = static_cast<int32_t>(std::min<uint32_t>(maximum, INT32_MAX));
        field = new InputControl(60, 130, 0, 1141, 1141, style == 1 ? kFieldText : kFieldNumber,
                                 most, 1, kTextHue, true, false, 0);
        field->hoverArt = 1142;
        field->selectedArt = 1143;
        field->leftMargin = 12;
        field->topMargin = 5;
        field->Link(this);
        field->selected = 1;
        SetKeyboardFocusPointer(field);
        // The field painted itself in its constructor, before the hover and selected arts, the
        // margins and the selection were set, so it has to be painted again. Having the focus, it
        // takes typing at once.
        field->Redraw();
    }
    // A request that cannot be cancelled gets one button in the middle instead of two, and
    // OnEscape does nothing for it.
    if (cancelAllowed) {
        auto* ok = new CButtonGump(117, 190, 0, kButtonPush, 0, StringQueryAccept, 1147, 1148, 0);
        ok->hoverArt = 1149;
        ok->Link(this);
        auto* cancel =
            new CButtonGump(204, 190, 0, kButtonPush, 0, StringQueryCancel, 1144, 1145, 0);
        cancel->hoverArt = 1146;
        cancel->Link(this);
    } else {
        auto* ok = new CButtonGump(161, 190, 0, kButtonPush, 0, StringQueryAccept, 1147, 1148, 0);
        ok->hoverArt = 1149;
        ok->Link(this);
    }
    SetModalGump(this);
}

CStringQueryGump::~CStringQueryGump() {
    if (GetModalGump() == this) {
        SetModalGump(nullptr);
    }
}

void CStringQueryGump::Reply(bool accepted) {
    std::string text;
    if (field) {
        if (field->mode == kFieldNumber) {
            // For a number field the text is rebuilt from the stored value, so the reply carries
            // that value and not the characters as typed.
            field->SetText(std::to_string(field->number));
        }
        text.assign(field->Text());
    }
    uint8_t buffer[kReplyBuffer];
    SendPacket(BuildTextEntryResponsePacket(buffer, dialogSerial, parentId, accepted, text));
    // The window destroys itself here, so callers must not touch it after Reply returns.
    delete this;
}

void CStringQueryGump::Accept() {
    Reply(true);
}

void CStringQueryGump::Cancel() {
    Reply(false);
}

void CStringQueryGump::OnEscape() {
    if (cancelAllowed) {
        Cancel();
    }
}

void CStringQueryGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    dragAnchorX = px;
    dragAnchorY = py;
    held = 1;
}

void CStringQueryGump::OnLButtonUp(int32_t, int32_t) {
    held = 0;
    SetCapturedGump(nullptr);
}

void CStringQueryGump::OnRButtonUp(int32_t, int32_t) {
    // The right button only lets go of the capture. This window stays open until one of its
    // buttons, or Escape where allowed, sends a reply.
    SetCapturedGump(nullptr);
}
