// The level conversion, built once per instruction set (SSE2 baseline, AVX2 with FMA) from
// one source; level_math.cpp picks the widest the processor runs.
#pragma once

#include <cstdint>

namespace level_detail {

using LevelKernel = void (*)(double* values, int32_t count, double offsetDb);

namespace sse2 {
void ConvertToLevels(double* values, int32_t count, double offsetDb);
}
namespace avx2 {
void ConvertToLevels(double* values, int32_t count, double offsetDb);
}

bool Avx2Available();

}  // namespace level_detail
