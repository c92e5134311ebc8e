// Spectrum primitives: forward FFT of 2^order complex doubles from a precomputed setup,
// analysis windows applied in place, magnitude and phase. Standard library only.
//
// Every function checks its arguments first and changes nothing on failure.
#pragma once

#include <cstdint>

struct ComplexDouble {
    double re;
    double im;
};
static_assert(sizeof(ComplexDouble) == 16, "two doubles, real part first");

typedef int32_t PrimStatus;
enum : PrimStatus {
    PrimOk = 0,
    PrimErrLength = -6,
    PrimErrNullPointer = -8,
    PrimErrNoMemory = -9,
    PrimErrOrder = -15,
    PrimErrNormFlag = -16,
    PrimErrSetup = -17,
};

// Normalisation flags: the factor FftForward applies to its result.
enum : int32_t {
    FftNormForward = 1,    // 1/N
    FftNormInverse = 2,    // none (1/N belongs to the inverse direction)
    FftNormSymmetric = 4,  // 1/sqrt(N)
    FftNormNone = 8,       // none
};

// Transforms of 2^0 ... 2^FftLargestOrder complex values.
constexpr int32_t FftLargestOrder = 26;

// Opaque precomputed state for one order; immutable between FftCreate and FftRelease.
struct FftSetup;

// order 0..FftLargestOrder (N = 2^order). On success *out receives the setup; otherwise *out is untouched.
PrimStatus FftCreate(FftSetup** out, int32_t order, int32_t normFlag, int32_t hint);
// *bytes: scratch bytes to allocate for FftForward (0, or the requirement + 64 of alignment slack).
PrimStatus FftScratchSize(const FftSetup* setup, int32_t* bytes);
// In place, natural order: data[k] = factor * sum_n data[n] * exp(-2 pi i n k / N), N values.
// scratch may be unaligned, or null (then FftForward allocates and frees its own).
PrimStatus FftForward(ComplexDouble* data, const FftSetup* setup, void* scratch);
PrimStatus FftRelease(FftSetup* setup);

// Symmetric windows (denominator L - 1) over data[0..length-1], real and imaginary parts alike.
PrimStatus WindowHamming(ComplexDouble* data, int32_t length);
PrimStatus WindowHann(ComplexDouble* data, int32_t length);
PrimStatus WindowBartlett(ComplexDouble* data, int32_t length);
PrimStatus WindowBlackman(ComplexDouble* data, int32_t length);

// destination[i] = |source[i]|, no rescaling against overflow of the squares.
PrimStatus ComplexMagnitude(const ComplexDouble* source, double* destination, int32_t length);
// destination[i] = atan2(im, re), exactly 0 when both parts are zero of either sign.
PrimStatus ComplexPhase(const ComplexDouble* source, double* destination, int32_t length);
