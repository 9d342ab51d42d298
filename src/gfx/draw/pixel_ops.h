// Pixel operations: how a row of 5-5-5 source pixels lands on the destination (copies, hues,
// translucency, table blends). Every blitter writes through one. They read program-wide state
// set by the caller: the current hue record, the current combination table and the stipple phase.
// The built-in operations are an enum dispatched once per call, so each row loop is inlined;
// `PixelOperation` also carries any callable (recording operations in tests, special effects).
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "app/settings/settings.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/hues.h"

enum class PixelOp : uint8_t {
    CopyPixels,
    CopyPixelsTransparent,
    StippleCopyPixels,
    HuePixels,
    HuePixelsByGreen,
    PartialHuePixels,
    HueNonZeroPixels,
    PartialHueNonZeroPixels,
    BlendPixels75,
    BlendPixels25,
    TranslucentPixels,
    BlendPixelsHalf,
    HueTranslucentPixels,
    HueTranslucentNonZeroPixels,
    PartialHueTranslucentPixels,
    PartialHueTranslucentNonZeroPixels,
    BlendPixelsByTable,
    HueBlendPixelsByTable,
    RecolourRedPixels,
    DoNothing,
};

namespace pixel_ops_detail {
struct State {
    int32_t hue = 0;  // record index (hue number - 1)
    const ShadeTable* table = nullptr;
    bool stipplePhase = false;
};
extern State g_state;
}  // namespace pixel_ops_detail

// Back to start-up values: hue record 0, the scale table, stipple phase unflipped.
void ResetPixelOpState();
void SetCurrentHue(int32_t recordIndex);
int32_t GetCurrentHue();
// Current combination table by level AND 15 (0 zero, 1 scale, 2 add, 3 add and scale, 4 half,
// 5 quarter, 6 reverse subtract, 7 subtract, 8..15 scale); returns level AND 15.
int SelectShadeTable(int level);

inline constexpr bool IsMultipleOf16(int32_t value) {
    return (value & 15) == 0;
}
inline void DoNothing() {}

namespace pixel_ops_detail {

inline const HueEntry& CurrentHueEntry() {
    return GetHueEntry(g_state.hue);
}
inline const ShadeTable& CurrentTable() {
    return g_state.table ? *g_state.table : GetShadeTable(ShadeTableKind::Scale);
}
inline uint16_t HueByRed(const HueEntry& e, uint16_t s) {
    return e.colours[(s >> 10) & 31];
}
inline uint16_t HueByGreen(const HueEntry& e, uint16_t s) {
    return e.colours[(s >> 5) & 31];
}
inline bool IsGrey(uint16_t s) {
    return RedField(s) == GreenField(s) && GreenField(s) == BlueField(s);
}
// Three quarters c, one quarter d.
inline uint16_t Blend75(uint16_t c, uint16_t d) {
    uint32_t q = ((uint32_t{d} & kQuarterMask) + (uint32_t{c} & kQuarterMask)) >> 1;
    return static_cast<uint16_t>(((q + (uint32_t{c} & kHalfMask)) >> 1) | 1);
}
inline uint16_t BlendHalf(uint16_t s, uint16_t d) {
    return static_cast<uint16_t>((((uint32_t{d} & kHalfMask) + (uint32_t{s} & kHalfMask)) >> 1) |
                                 1);
}
// v where the source pixel s is not 0, else d: branch-free, so that row loops vectorise.
inline uint16_t WhereOpaque(uint16_t s, uint16_t v, uint16_t d) {
    auto keep = static_cast<uint16_t>(-static_cast<int>(s == 0));
    return static_cast<uint16_t>((v & ~keep) | (d & keep));
}
inline uint16_t CombineFields(const ShadeTable& t, uint16_t d, uint16_t s) {
    return PackFields(t[RedField(d)][RedField(s)], t[GreenField(d)][GreenField(s)],
                      t[BlueField(d)][BlueField(s)]);
}

}  // namespace pixel_ops_detail

// Runs of art and rows of land tiles are short: up to 32 pixels are copied inline with two possibly
// overlapping loads and stores, every load before any store, so that overlapping ranges copy as
// with memmove.
inline void CopyPixels(uint16_t* d, const uint16_t* s, int n) {
    if (n <= 0)
        return;
    const size_t bytes = static_cast<size_t>(n) * 2;
    auto* to = reinterpret_cast<unsigned char*>(d);
    const auto* from = reinterpret_cast<const unsigned char*>(s);
    auto copyEnds = [&]<size_t K>() {
        unsigned char head[K], tail[K];
        std::memcpy(head, from, K);
        std::memcpy(tail, from + bytes - K, K);
        std::memcpy(to, head, K);
        std::memcpy(to + bytes - K, tail, K);
    };
    if (bytes > 64) {
        std::memmove(d, s, bytes);
    } else if (bytes >= 32) {
        copyEnds.template operator()<32>();
    } else if (bytes >= 16) {
        copyEnds.template operator()<16>();
    } else if (bytes >= 8) {
        copyEnds.template operator()<8>();
    } else if (bytes >= 4) {
        copyEnds.template operator()<4>();
    } else {
        copyEnds.template operator()<2>();
    }
}

inline void CopyPixelsTransparent(uint16_t* d, const uint16_t* s, int n) {
    for (int i = 0; i < n; ++i)
        d[i] = pixel_ops_detail::WhereOpaque(s[i], s[i], d[i]);
}

inline void StippleCopyPixels(uint16_t* d, const uint16_t* s, int n) {
    auto& st = pixel_ops_detail::g_state;
    st.stipplePhase = !st.stipplePhase;
    for (int i = st.stipplePhase ? 1 : 0; i < n; i += 2) {
        if (s[i])
            d[i] = s[i];
    }
}

inline void HuePixels(uint16_t* d, const uint16_t* s, int n) {
    const HueEntry& e = pixel_ops_detail::CurrentHueEntry();
    for (int i = 0; i < n; ++i)
        d[i] = pixel_ops_detail::HueByRed(e, s[i]);
}

inline void HuePixelsByGreen(uint16_t* d, const uint16_t* s, int n) {
    const HueEntry& e = pixel_ops_detail::CurrentHueEntry();
    for (int i = 0; i < n; ++i)
        d[i] = pixel_ops_detail::HueByGreen(e, s[i]);
}

inline void PartialHuePixels(uint16_t* d, const uint16_t* s, int n) {
    using namespace pixel_ops_detail;
    const HueEntry& e = CurrentHueEntry();
    for (int i = 0; i < n; ++i)
        d[i] = IsGrey(s[i]) ? HueByRed(e, s[i]) : s[i];
}

inline void HueNonZeroPixels(uint16_t* d, const uint16_t* s, int n) {
    const HueEntry& e = pixel_ops_detail::CurrentHueEntry();
    for (int i = 0; i < n; ++i) {
        if (s[i] == 1) {
            d[i] = 1;
        } else if (s[i]) {
            d[i] = pixel_ops_detail::HueByRed(e, s[i]);
        }
    }
}

inline void PartialHueNonZeroPixels(uint16_t* d, const uint16_t* s, int n) {
    using namespace pixel_ops_detail;
    const HueEntry& e = CurrentHueEntry();
    for (int i = 0; i < n; ++i) {
        if (s[i])
            d[i] = IsGrey(s[i]) ? HueByRed(e, s[i]) : s[i];
    }
}

inline void BlendPixels75(uint16_t* d, const uint16_t* s, int n) {
    for (int i = 0; i < n; ++i)
        d[i] = pixel_ops_detail::Blend75(s[i], d[i]);
}

inline void BlendPixels25(uint16_t* d, const uint16_t* s, int n) {
    for (int i = 0; i < n; ++i)
        d[i] = pixel_ops_detail::Blend75(d[i], s[i]);
}

inline void TranslucentPixels(uint16_t* d, const uint16_t* s, int n) {
    using namespace pixel_ops_detail;
    for (int i = 0; i < n; ++i)
        d[i] = WhereOpaque(s[i], Blend75(s[i], d[i]), d[i]);
}

inline void BlendPixelsHalf(uint16_t* d, const uint16_t* s, int n) {
    using namespace pixel_ops_detail;
    for (int i = 0; i < n; ++i)
        d[i] = WhereOpaque(s[i], BlendHalf(s[i], d[i]), d[i]);
}

inline void HueTranslucentPixels(uint16_t* d, const uint16_t* s, int n) {
    using namespace pixel_ops_detail;
    const HueEntry& e = CurrentHueEntry();
    for (int i = 0; i < n; ++i)
        d[i] = Blend75(HueByRed(e, s[i]), d[i]);
}

inline void HueTranslucentNonZeroPixels(uint16_t* d, const uint16_t* s, int n) {
    using namespace pixel_ops_detail;
    const HueEntry& e = CurrentHueEntry();
    for (int i = 0; i < n; ++i) {
        if (s[i])
            d[i] = Blend75(HueByRed(e, s[i]), d[i]);
    }
}

inline void PartialHueTranslucentPixels(uint16_t* d, const uint16_t* s, int n) {
    using namespace pixel_ops_detail;
    const HueEntry& e = CurrentHueEntry();
    for (int i = 0; i < n; ++i)
        d[i] = IsGrey(s[i]) ? Blend75(HueByRed(e, s[i]), d[i]) : s[i];
}

inline void PartialHueTranslucentNonZeroPixels(uint16_t* d, const uint16_t* s, int n) {
    using namespace pixel_ops_detail;
    const HueEntry& e = CurrentHueEntry();
    for (int i = 0; i < n; ++i) {
        if (s[i])
            d[i] = IsGrey(s[i]) ? Blend75(HueByRed(e, s[i]), d[i]) : s[i];
    }
}

inline void BlendPixelsByTable(uint16_t* d, const uint16_t* s, int n) {
    const ShadeTable& t = pixel_ops_detail::CurrentTable();
    for (int i = 0; i < n; ++i)
        d[i] = pixel_ops_detail::CombineFields(t, d[i], s[i]);
}

inline void HueBlendPixelsByTable(uint16_t* d, const uint16_t* s, int n) {
    using namespace pixel_ops_detail;
    const ShadeTable& t = CurrentTable();
    const HueEntry& e = CurrentHueEntry();
    for (int i = 0; i < n; ++i)
        d[i] = CombineFields(t, d[i], HueByGreen(e, s[i]));
}

inline void RecolourRedPixels(uint16_t* d, const uint16_t* s, int n) {
    auto c = static_cast<uint16_t>(g_CensoredBloodColor & 0x7FFF);
    for (int i = 0; i < n; ++i) {
        int r = RedField(s[i]);
        if (r > GreenField(s[i]) + BlueField(s[i])) {
            int k = r + 1;
            d[i] = PackFields(RedField(c) * k / 32, GreenField(c) * k / 32, BlueField(c) * k / 32);
        } else {
            d[i] = s[i];
        }
    }
}

inline void ApplyPixelOp(PixelOp op, uint16_t* d, const uint16_t* s, int n) {
    switch (op) {
        case PixelOp::CopyPixels:
            return CopyPixels(d, s, n);
        case PixelOp::CopyPixelsTransparent:
            return CopyPixelsTransparent(d, s, n);
        case PixelOp::StippleCopyPixels:
            return StippleCopyPixels(d, s, n);
        case PixelOp::HuePixels:
            return HuePixels(d, s, n);
        case PixelOp::HuePixelsByGreen:
            return HuePixelsByGreen(d, s, n);
        case PixelOp::PartialHuePixels:
            return PartialHuePixels(d, s, n);
        case PixelOp::HueNonZeroPixels:
            return HueNonZeroPixels(d, s, n);
        case PixelOp::PartialHueNonZeroPixels:
            return PartialHueNonZeroPixels(d, s, n);
        case PixelOp::BlendPixels75:
            return BlendPixels75(d, s, n);
        case PixelOp::BlendPixels25:
            return BlendPixels25(d, s, n);
        case PixelOp::TranslucentPixels:
            return TranslucentPixels(d, s, n);
        case PixelOp::BlendPixelsHalf:
            return BlendPixelsHalf(d, s, n);
        case PixelOp::HueTranslucentPixels:
            return HueTranslucentPixels(d, s, n);
        case PixelOp::HueTranslucentNonZeroPixels:
            return HueTranslucentNonZeroPixels(d, s, n);
        case PixelOp::PartialHueTranslucentPixels:
            return PartialHueTranslucentPixels(d, s, n);
        case PixelOp::PartialHueTranslucentNonZeroPixels:
            return PartialHueTranslucentNonZeroPixels(d, s, n);
        case PixelOp::BlendPixelsByTable:
            return BlendPixelsByTable(d, s, n);
        case PixelOp::HueBlendPixelsByTable:
            return HueBlendPixelsByTable(d, s, n);
        case PixelOp::RecolourRedPixels:
            return RecolourRedPixels(d, s, n);
        case PixelOp::DoNothing:
            return;
    }
}

// What a blitter is handed: a built-in operation, or a callable (destination, source, count)
// that must outlive the call it is passed to.
class PixelOperation {
public:
    PixelOperation(PixelOp op) : op_(op) {}  // NOLINT: built-in operations pass as they are
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, PixelOperation> &&
             std::invocable<F&, uint16_t*, const uint16_t*, int>) PixelOperation(F&& f)  // NOLINT
        : context_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* c, uint16_t* d, const uint16_t* s, int n) {
              (*static_cast<std::remove_reference_t<F>*>(c))(d, s, n);
          }) {}

    void operator()(uint16_t* d, const uint16_t* s, int n) const {
        if (call_) {
            call_(context_, d, s, n);
        } else {
            ApplyPixelOp(op_, d, s, n);
        }
    }
    // The built-in operation, or null for a callable.
    const PixelOp* BuiltIn() const { return call_ ? nullptr : &op_; }
    // Calls body(row) with a row operation of its own type: for a built-in operation a lambda
    // that calls it directly, so that a blitter instantiated over it inlines the row loop.
    template <class Body>
    void Visit(Body&& body) const {
        if (call_) {
            body([this](uint16_t* d, const uint16_t* s, int n) { call_(context_, d, s, n); });
            return;
        }
        switch (op_) {
// Flattened, so that the operation is inlined into the blitter's row loop even where the
// compiler would rather call it: a call per run of a few pixels costs as much as the run.
#define QM_PIXEL_OP_CASE(name)                                 \
    case PixelOp::name:                                        \
        return body([](uint16_t * d, const uint16_t* s, int n) \
                        __attribute__((flatten)) { name(d, s, n); });
            QM_PIXEL_OP_CASE(CopyPixels)
            QM_PIXEL_OP_CASE(CopyPixelsTransparent)
            QM_PIXEL_OP_CASE(StippleCopyPixels)
            QM_PIXEL_OP_CASE(HuePixels)
            QM_PIXEL_OP_CASE(HuePixelsByGreen)
            QM_PIXEL_OP_CASE(PartialHuePixels)
            QM_PIXEL_OP_CASE(HueNonZeroPixels)
            QM_PIXEL_OP_CASE(PartialHueNonZeroPixels)
            QM_PIXEL_OP_CASE(BlendPixels75)
            QM_PIXEL_OP_CASE(BlendPixels25)
            QM_PIXEL_OP_CASE(TranslucentPixels)
            QM_PIXEL_OP_CASE(BlendPixelsHalf)
            QM_PIXEL_OP_CASE(HueTranslucentPixels)
            QM_PIXEL_OP_CASE(HueTranslucentNonZeroPixels)
            QM_PIXEL_OP_CASE(PartialHueTranslucentPixels)
            QM_PIXEL_OP_CASE(PartialHueTranslucentNonZeroPixels)
            QM_PIXEL_OP_CASE(BlendPixelsByTable)
            QM_PIXEL_OP_CASE(HueBlendPixelsByTable)
            QM_PIXEL_OP_CASE(RecolourRedPixels)
#undef QM_PIXEL_OP_CASE
            case PixelOp::DoNothing:
                return;
        }
    }

private:
    PixelOp op_ = PixelOp::DoNothing;
    void* context_ = nullptr;
    void (*call_)(void*, uint16_t*, const uint16_t*, int) = nullptr;
};
