// Processing thread: Process, and through it FrameSink::AddFrame.
// User-interface thread: SetUpFrame, ReleaseSampleBuffers, ReleaseAll and the settings below,
// always while the host makes no Process call (Start, Stop, FormatChanged, or inside the
// OpBeginChange/OpEndChange bracket), so Process never sees them change under it.
//
// Turns each block of the host's first input into N/2+1 levels in dB relative to full scale,
// smoothed against the previous frame, and copies the block's samples to the first output.
#pragma once

#include <cstdint>
#include <memory>

#include "protocol/host_protocol.h"
#include "spectrum/spectrum.h"

struct SampleType;
namespace spectrum_detail {
struct CosineWindowTerms;
}

// Receives every spectrum Process computes (the chart's data input).
class FrameSink {
public:
    // values: n levels (or phases); kindFlags: KindVector | TypeDouble64; rate: sample rate in Hz.
    virtual void AddFrame(const double* values, int32_t n, uint32_t kindFlags, int32_t rate) = 0;

protected:
    ~FrameSink() = default;
};

class FrameAnalysis {
public:
    FrameAnalysis() = default;
    FrameAnalysis(const FrameAnalysis&) = delete;
    FrameAnalysis& operator=(const FrameAnalysis&) = delete;
    ~FrameAnalysis() = default;

    // Sizes the frame from the stream's capacity (rounded up to a power of two), clears the
    // smoothing memory and makes the transform setup. A capacity of 0 or less, an order the
    // transform refuses or any failed allocation leaves every buffer empty and Process idle.
    void SetUpFrame(int32_t capacity, bool phaseRequested);
    // What Stop releases: frame, magnitude, spectrum and the window's weights. Process is
    // idle afterwards.
    void ReleaseSampleBuffers();
    // All six buffers, setup included.
    void ReleaseAll();

    // Analyses inputs[0] and copies its samples to outputs[0]; every spectrum goes to sink
    // (none when sink is null). Allocates nothing; answers 1 in every case.
    int32_t Process(SignalBlock* const* inputs, SignalBlock* const* outputs, FrameSink* sink);

    int32_t FrameLength() const { return frameLength; }
    // Values in every spectrum handed to the sink: N/2+1, or 0 before a successful set-up.
    int32_t ValuesPerFrame() const { return frameLength > 0 ? frameLength / 2 + 1 : 0; }
    int32_t FrameOrder() const { return frameOrder; }
    bool PhaseInUse() const { return phaseInUse; }
    bool IsReady() const { return frame && magnitude && spectrum && fftSetup; }

    // Written by the effect at Start and by the dialog.
    double fullScale = 32768.0;
    double smoothing = 0.75;  // s: spectrum = (1 - s) * level + s * spectrum
    int32_t windowKind = 0;   // 0 none, 1 Hamming, 2 Hann, 3 Bartlett, 4 Blackman
    int32_t sampleRate = 0;   // Hz, handed to the sink with every spectrum
    bool buffering = false;   // Var Length 32-bit integers gathered across calls into whole frames

private:
    struct SetupRelease {
        void operator()(FftSetup* setup) const { FftRelease(setup); }
    };
    // Buffers on a 64-byte boundary whatever the heap gives (8 bytes on 32-bit Windows), so
    // the transform's vector loads never straddle a cache line.
    struct AlignedRelease {
        void operator()(void* block) const;
    };
    template <typename T>
    using AlignedArray = std::unique_ptr<T[], AlignedRelease>;
    template <typename T>
    static AlignedArray<T> AllocateAligned(int32_t count);

    // Where the block's samples go after they are read: outputs[0], `samples` of them.
    struct PassThrough {
        SignalBlock* const* outputs;
        int32_t samples;
    };
    void AnalyseBlock(const SignalBlock& block, const SampleType& type, FrameSink* sink,
                      const PassThrough& passThrough);
    void FillFrame(const unsigned char* samples, int32_t count, const SampleType& type,
                   const spectrum_detail::CosineWindowTerms* window, unsigned char* copy);
    void FillGrouped(const unsigned char* samples, const SampleType& type,
                     const spectrum_detail::CosineWindowTerms& window);
    void GatherBlock(const SignalBlock& block, const SampleType& type, FrameSink* sink);
    void ApplyWindow(int32_t samples);
    // grouped: the frame was filled in the order the transform's first pass leaves it.
    void TransformAndHandOver(FrameSink* sink, bool grouped);

    int32_t frameLength = 0;  // N, a power of two
    int32_t frameOrder = 0;   // log2 N
    bool phaseInUse = false;
    int32_t gathered = 0;  // samples already in frame while buffering
    AlignedArray<ComplexDouble> frame;
    AlignedArray<double> magnitude;  // phases of bins 0..N/2 (levels go straight into spectrum)
    AlignedArray<double> spectrum;
    // The window's weights over a whole frame, for the grouped fill (null at orders it does
    // not serve), the window they belong to (null: none yet), and whether any weight's sign
    // is set.
    AlignedArray<double> weightTable;
    const spectrum_detail::CosineWindowTerms* weightTableTerms = nullptr;
    bool weightTableSigns = false;
    std::unique_ptr<FftSetup, SetupRelease> fftSetup;
    AlignedArray<unsigned char> fftScratch;
};
