#include "audio/mpeg/simd.h"

namespace mpeg {

namespace {

bool Detect() {
#if QM_MPEG_AVX2
    // This runs during static initialisation, possibly before the compiler's own CPU probe.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

const bool kHasAvx2 = Detect();
bool g_force_sse2 = false;

}  // namespace

bool UseAvx2() {
    return kHasAvx2 && !g_force_sse2;
}

void ForceSse2ForTesting(bool force) {
    g_force_sse2 = force;
}

}  // namespace mpeg
