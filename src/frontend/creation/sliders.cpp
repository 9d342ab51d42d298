/*
 * Draws sliders with a draggable thumb and balances a group of three toward a common total. A drag
 * runs from the thumb to its slider, which turns the position into a value, and on to the group,
 * which corrects the other two sliders and then tells the listener. SetValue and PlaceThumb go the
 * other way, from value to thumb, and do not notify the group, so balancing does not set itself
 * off again.
 */
#include "frontend/creation/sliders.h"

#include <algorithm>

#include "frontend/login_phase.h"
#include "gfx/draw/gump_art.h"
#include "gump/core/gump_system.h"

namespace {

constexpr int32_t kTrackLeftArt = 213;
constexpr int32_t kTrackMiddleArt = 214;
constexpr int32_t kTrackRightArt = 215;
constexpr int32_t kThumbArt = 216;

// How much of the excess each of the two gives up so that neither leaves its range.
void Split(const CSliderGump& a, const CSliderGump& b, int32_t excess, int32_t& da, int32_t& db) {
    // With a at 12, b at 30, both minimums 10 and an excess of 10, the even split would take a
    // down to 7, so a gives 2 and b gives 8. A negative excess raises the values instead. A later
    // check can undo an earlier one, so the caller still clamps through SetValue.
    da = excess / 2;
    db = excess - da;
    if (a.value - da < a.minimum) {
        da = a.value - a.minimum;
        db = excess - da;
    }
    if (b.value - db < b.minimum) {
        db = b.value - b.minimum;
        da = excess - db;
    }
    if (a.value - da > a.maximum) {
        da = a.value - a.maximum;
        db = excess - da;
    }
    if (b.value - db > b.maximum) {
        db = b.value - b.maximum;
        da = excess - db;
    }
}

}  // namespace

CSliderGump::CSliderGump(int32_t px, int32_t py, int32_t sliderKind, int32_t low, int32_t high,
                         int32_t initial)
    : kind(sliderKind), minimum(low), maximum(high), value(initial) {
    debugName = "slidergump";
    x = px;
    y = py;
    width = GumpArtWidth(kTrackLeftArt) + 3 * GumpArtWidth(kTrackMiddleArt) +
            GumpArtWidth(kTrackRightArt);
    height = GumpArtHeight(kTrackLeftArt);
    thumbWidth = GumpArtWidth(kThumbArt);
    AllocateFrame(0, width, height);
    Redraw();
    // The thumb is not placed from the initial value here; SetValue or PlaceThumb does that.
    thumb = new CSliderThumbGump();
    thumb->Link(this);
}

void CSliderGump::Redraw() {
    GumpFrame& frame = frames[0];
    frame.Clear();
    int32_t px = 0;
    DrawArtIntoFrame(frame, kTrackLeftArt, px, 0, false);
    px += GumpArtWidth(kTrackLeftArt);
    for (int i = 0; i < 3; ++i) {
        DrawArtIntoFrame(frame, kTrackMiddleArt, px, 0, false);
        px += GumpArtWidth(kTrackMiddleArt);
    }
    DrawArtIntoFrame(frame, kTrackRightArt, px, 0, false);
}

bool CSliderGump::HitTest(int32_t px, int32_t py) {
    return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void CSliderGump::PlaceThumb() {
    // A maximum of 0 would divide by zero below, so the thumb stays where it is.
    if (maximum == 0)
        return;
    const int32_t to = (kTrackLength - thumbWidth) * value / maximum;
    thumb->MoveTo(to, thumb->y, false);
}

void CSliderGump::SetValue(int32_t v) {
    value = std::clamp(v, minimum, maximum);
    PlaceThumb();
}

void CSliderGump::OnSliderMoved(int32_t thumbX) {
    const int32_t travel = kTrackLength - thumbWidth;
    // Multiplying before dividing keeps the precision: for a range of 10 to 60, a thumb at 50 of a
    // travel of 100 gives 35.
    if (travel > 0)
        value = std::clamp(minimum + (maximum - minimum) * thumbX / travel, minimum, maximum);
    if (group != nullptr)
        group->OnSliderGroupChanged(kind);
}

CSliderThumbGump::CSliderThumbGump() {
    debugName = "slidergump";
    artId = kThumbArt;
    width = GumpArtWidth(kThumbArt);
    height = GumpArtHeight(kThumbArt);
    AllocateFrame(0, width, height);
    DrawArtIntoFrame(frames[0], kThumbArt, 0, 0, false);
}

bool CSliderThumbGump::HitTest(int32_t px, int32_t py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CSliderThumbGump::OnLButtonDown(int32_t px, int32_t) {
    dragging = 1;
    pressX = px;
    SetCapturedGump(this);
}

void CSliderThumbGump::OnLButtonUp(int32_t, int32_t) {
    dragging = 0;
    SetCapturedGump(nullptr);
}

void CSliderThumbGump::HandleCapturedMouseMove(int32_t px, int32_t) {
    if (!dragging || parent == nullptr)
        return;
    // The press point stays under the pointer: a thumb at 40, pressed at 5 with the pointer now at
    // 12, moves to 47. The inner max keeps the upper bound from dropping below 0, which clamp does
    // not allow.
    const int32_t to = std::clamp(x + (px - pressX), 0, std::max(0, parent->width - width));
    if (to == x)
        return;
    MoveTo(to, y, false);
    static_cast<CSliderGump*>(parent)->OnSliderMoved(to);
}

CSliderGroup::CSliderGroup(int32_t groupTotal, int32_t groupCode, CreationPageListener* l)
    : total(groupTotal), minimumTotal(groupTotal), code(groupCode), listener(l) {}

void CSliderGroup::Add(CSliderGump* slider) {
    if (count >= static_cast<int32_t>(sliders.size()))
        return;
    sliders[static_cast<size_t>(count++)] = slider;
    slider->group = this;
}

int32_t CSliderGroup::Sum() const {
    int32_t sum = 0;
    for (int32_t i = 0; i < count; ++i)
        sum += sliders[static_cast<size_t>(i)]->value;
    return sum;
}

void CSliderGroup::OnSliderGroupChanged(int32_t kind) {
    for (int32_t i = 0; i < count; ++i) {
        if (sliders[static_cast<size_t>(i)]->kind == kind)
            BalanceSliderGroup(*this, sliders[static_cast<size_t>(i)]);
    }
    // The listener is told after balancing, so it sees the corrected values. During that call
    // lastKind still holds the previous kind.
    if (listener != nullptr)
        listener->OnProfessionPageNotify(code);
    lastKind = kind;
}

void BalanceSliderGroup(CSliderGroup& group, CSliderGump* changed) {
    if (group.count != 3)
        return;
    CSliderGump* others[2] = {};
    int32_t n = 0;
    for (CSliderGump* s : group.sliders) {
        if (s != changed && n < 2)
            others[n++] = s;
    }
    if (n != 2)
        return;
    CSliderGump& a = *others[0];
    CSliderGump& b = *others[1];
    // The changed slider keeps its value and the others absorb the difference: with a total of 80,
    // 50 beside 20 and 20 leaves 15 and 15. SetValue may clamp a share, so a second pass spreads
    // what is left.
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t excess = group.Sum() - group.total;
        if (excess == 0)
            continue;
        int32_t da = 0, db = 0;
        Split(a, b, excess, da, db);
        a.SetValue(a.value - da);
        b.SetValue(b.value - db);
    }
    // The shortfall goes whole to the first of the two with room for it; if neither has room, the
    // sum stays short. The value is set directly here, so the last loop has to place the thumbs.
    const int32_t missing = group.minimumTotal - group.Sum();
    if (missing > 0) {
        for (CSliderGump* s : others) {
            if (s->value + missing <= s->maximum) {
                s->value += missing;
                break;
            }
        }
    }
    for (CSliderGump* s : group.sliders)
        s->PlaceThumb();
}
