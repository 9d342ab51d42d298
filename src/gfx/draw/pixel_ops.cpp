/*
 * Sets the shared state that the row operations read while drawing; a chosen hue or table stays in
 * force until it is changed.
 */
#include "gfx/draw/pixel_ops.h"

namespace pixel_ops_detail {
State g_state;
}

using pixel_ops_detail::g_state;

void ResetPixelOpState() {
    g_state = {};
    g_state.table = &GetShadeTable(ShadeTableKind::Scale);
}

void SetCurrentHue(int32_t recordIndex) {
    g_state.hue = recordIndex;
}
int32_t GetCurrentHue() {
    return g_state.hue;
}

int SelectShadeTable(int level) {
    static constexpr ShadeTableKind kByLevel[8] = {
        ShadeTableKind::Zero,
        ShadeTableKind::Scale,
        ShadeTableKind::Add,
        ShadeTableKind::AddScale,
        ShadeTableKind::HalfAddScale,
        ShadeTableKind::QuarterAddScale,
        ShadeTableKind::ReverseSubtract,
        ShadeTableKind::Subtract,
    };
    int l = level & 15;
    // Level 18 masks to 2 and selects Add; the bound check keeps 8..15 from indexing past the
    // eight entries.
    g_state.table = &GetShadeTable(l < 8 ? kByLevel[l] : ShadeTableKind::Scale);
    return l;
}
