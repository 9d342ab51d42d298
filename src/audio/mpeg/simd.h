// Which vector instructions the decoder's hot loops use: AVX2 where the processor has it, else
// SSE2 (always there on x86-64) or plain C++. Chosen once at start-up; tests can pin SSE2.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#define QM_MPEG_AVX2 1
#define QM_MPEG_AVX2_TARGET __attribute__((target("avx2")))
#else
#define QM_MPEG_AVX2 0
#define QM_MPEG_AVX2_TARGET
#endif

namespace mpeg {

bool UseAvx2();

// While set, the AVX2 forms are not used even where the processor has AVX2.
void ForceSse2ForTesting(bool force);

}  // namespace mpeg
