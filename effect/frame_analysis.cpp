#include "effect/frame_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>

#include "effect/block_copy.h"
#include "effect/level_math.h"
#include "effect/sample_types.h"
#include "spectrum/detail/grouped_frame.h"

namespace {

// The transform's largest frame stays far below 4 GiB, so no byte count of a set-up can
// overflow, not even in the 32-bit build.
static_assert((uint64_t{1} << FftLargestOrder) * sizeof(ComplexDouble) <= std::numeric_limits<uint32_t>::max(),
              "frame byte count fits in 32 bits");
constexpr std::align_val_t bufferAlignment{64};

// Chosen while the module loads, so that Process never waits on a first-use guard.
const spectrum_detail::SampleWindowKernels& activeSampleWindows = spectrum_detail::ActiveSampleWindows();

// The cosine window that weighs `count` samples on their way into the frame, or null where
// the window primitive runs over the frame afterwards: Bartlett, blocks too short for any
// window, and Blackman's three points, whose ends it sets to exact zeros.
const spectrum_detail::CosineWindowTerms* FusedWindow(int32_t windowKind, int32_t count) {
    switch (windowKind) {
        case 1: return count >= 3 ? &spectrum_detail::hammingTerms : nullptr;
        case 2: return count >= 3 ? &spectrum_detail::hannTerms : nullptr;
        case 4: return count >= 4 ? &spectrum_detail::blackmanTerms : nullptr;
        default: return nullptr;
    }
}

// The weights of a block that fills the whole frame, which then goes in the grouped order:
// the fused window's, or exactly 1 without a window; null for Bartlett, applied afterwards.
const spectrum_detail::CosineWindowTerms* WholeFrameWeights(int32_t windowKind,
                                                            const spectrum_detail::CosineWindowTerms* fused) {
    if (fused) {
        return fused;
    }
    return windowKind == 0 ? &spectrum_detail::rectangularTerms : nullptr;
}

// log2 of the capacity, counted as exact within 1e-6 and otherwise rounded up.
int32_t OrderForCapacity(int32_t capacity) {
    const double exact = std::log10(static_cast<double>(capacity)) / std::log10(2.0);
    int32_t order = static_cast<int32_t>(exact);
    if (std::fabs(order - exact) > 1e-6) {
        ++order;
    }
    return order;
}

// Blocks the host could not have meant: nothing in them is read or copied.
bool IsWellFormed(const SignalBlock& block) {
    return block.count >= 0 && block.capacity >= 0 && (block.count == 0 || block.data);
}

// Samples the block's buffer holds: `count`, but never more than a positive `capacity`.
int32_t SamplesInBlock(const SignalBlock& block) {
    return block.capacity > 0 ? std::min(block.count, block.capacity) : block.count;
}

// The output buffer and the bytes of `samples` samples to copy there, or 0 bytes when nothing
// is to be copied.
struct CopyTarget {
    unsigned char* data;
    size_t bytes;
};

CopyTarget OutputFor(const SignalBlock& block, SignalBlock* const* outputs, int32_t samples, int32_t sampleBytes) {
    if (!block.data || !outputs || !outputs[0] || !outputs[0]->data || samples <= 0) {
        return {nullptr, 0};
    }
    const uint64_t bytes = static_cast<uint64_t>(samples) * static_cast<uint64_t>(sampleBytes);
    // No buffer of that size can exist in a 32-bit process.
    if (bytes > std::numeric_limits<size_t>::max()) {
        return {nullptr, 0};
    }
    return {static_cast<unsigned char*>(outputs[0]->data), static_cast<size_t>(bytes)};
}

}  // namespace

void FrameAnalysis::AlignedRelease::operator()(void* block) const { ::operator delete(block, bufferAlignment); }

template <typename T>
FrameAnalysis::AlignedArray<T> FrameAnalysis::AllocateAligned(int32_t count) {
    const size_t n = static_cast<size_t>(count);
    void* block = ::operator new(n * sizeof(T), bufferAlignment, std::nothrow);
    return AlignedArray<T>(block ? new (block) T[n] : nullptr);
}

void FrameAnalysis::ReleaseSampleBuffers() {
    frame.reset();
    magnitude.reset();
    spectrum.reset();
    weightTable.reset();
    weightTableTerms = nullptr;
}

void FrameAnalysis::ReleaseAll() {
    ReleaseSampleBuffers();
    fftSetup.reset();
    fftScratch.reset();
    frameLength = 0;
    frameOrder = 0;
    gathered = 0;
}

void FrameAnalysis::SetUpFrame(int32_t capacity, bool phaseRequested) {
    ReleaseAll();
    if (capacity <= 0) {
        return;
    }
    const int32_t order = OrderForCapacity(capacity);
    if (order > FftLargestOrder) {
        return;
    }
    // Always the power of two: the transform covers exactly the frame.
    const int32_t length = int32_t{1} << order;

    FftSetup* setup = nullptr;
    int32_t scratchBytes = 0;
    if (FftCreate(&setup, order, FftNormInverse, 0) != PrimOk) {
        return;
    }
    fftSetup.reset(setup);
    if (FftScratchSize(setup, &scratchBytes) != PrimOk || scratchBytes < 0) {
        ReleaseAll();
        return;
    }
    if (scratchBytes > 0) {
        fftScratch = AllocateAligned<unsigned char>(scratchBytes);
    }
    frame = AllocateAligned<ComplexDouble>(length);
    magnitude = AllocateAligned<double>(length);
    spectrum = AllocateAligned<double>(length);
    const bool groupedOrder = spectrum_detail::IsGroupedFrameOrder(order);
    if (groupedOrder) {
        weightTable = AllocateAligned<double>(length);
    }
    if (!frame || !magnitude || !spectrum || (scratchBytes > 0 && !fftScratch) || (groupedOrder && !weightTable)) {
        ReleaseAll();
        return;
    }
    std::fill_n(spectrum.get(), length, 0.0);
    frameLength = length;
    frameOrder = order;
    phaseInUse = phaseRequested;
}

int32_t FrameAnalysis::Process(SignalBlock* const* inputs, SignalBlock* const* outputs, FrameSink* sink) {
    constexpr int32_t handled = 1;
    if (!IsReady() || !inputs || !inputs[0] || !IsWellFormed(*inputs[0])) {
        return handled;
    }
    const SignalBlock& block = *inputs[0];
    if (block.flags & KindPlayBuffer) {
        AnalyseBlock(block, DoubleSamples(), sink, {outputs, block.capacity});
    } else if (block.flags & KindVector) {
        for (const SampleType& type : sampleTypes) {
            if (block.flags & type.flag) {
                AnalyseBlock(block, type, sink, {outputs, block.capacity});
            }
        }
    } else if ((block.flags & KindVarLength) && block.count > 0) {
        for (const SampleType& type : sampleTypes) {
            if (!(block.flags & type.flag)) {
                continue;
            }
            if (buffering && type.flag == TypeInt32) {
                GatherBlock(block, type, sink);
            } else {
                AnalyseBlock(block, type, sink, {outputs, SamplesInBlock(block)});
            }
        }
    }
    return handled;
}

void FrameAnalysis::AnalyseBlock(const SignalBlock& block, const SampleType& type, FrameSink* sink,
                                 const PassThrough& passThrough) {
    gathered = 0;  // a frame being gathered is overwritten here
    const int32_t samples = std::min(SamplesInBlock(block), frameLength);
    const auto* data = static_cast<const unsigned char*>(block.data);
    const CopyTarget output = OutputFor(block, passThrough.outputs, passThrough.samples, type.bytes);
    // A block that fills the whole frame goes straight into the order in which the
    // transform's first pass would leave it, which spares the transform that pass.
    const spectrum_detail::CosineWindowTerms* fused = FusedWindow(windowKind, samples);
    const bool wholeFrame = samples == frameLength && weightTable;
    const spectrum_detail::CosineWindowTerms* window = wholeFrame ? WholeFrameWeights(windowKind, fused) : fused;
    const bool grouped = wholeFrame && window;
    // The weighing fill in natural order copies the samples it reads when they are exactly
    // those the output takes and the buffers lie apart; otherwise the copy follows the fill,
    // while the samples are still in the cache. Nothing after this reads them, and the
    // transform's own data then find more of the cache left to them.
    const bool copiedByFill = output.bytes > 0 && window && !grouped && passThrough.samples == samples &&
                              !BlocksOverlap(output.data, data, output.bytes);
    unsigned char* const fillCopy = copiedByFill ? output.data : nullptr;
    if (grouped) {
        FillGrouped(data, type, *window);
    } else {
        FillFrame(data, samples, type, window, fillCopy);
    }
    if (!copiedByFill && output.bytes > 0) {
        CopyBlockBytes(output.data, data, output.bytes);
    }
    TransformAndHandOver(sink, grouped);
}

// The weights change only with the window, so they are computed once after each change.
void FrameAnalysis::FillGrouped(const unsigned char* samples, const SampleType& type,
                                const spectrum_detail::CosineWindowTerms& window) {
    if (weightTableTerms != &window) {
        weightTableSigns =
            activeSampleWindows.weightTable(weightTable.get(), frameOrder, window.a0, window.a1, window.a2);
        weightTableTerms = &window;
    }
    (activeSampleWindows.*type.weighGrouped)(samples, frameOrder, weightTable.get(), weightTableSigns, frame.get());
}

// The samples into the real parts, weighted by the window over them, zeros in the rest of
// the frame: each element written once where the window allows it. window: the cosine window
// that weighs the samples on their way (FusedWindow), or null; copy: null, or where its kernel
// copies the samples' bytes on the way.
void FrameAnalysis::FillFrame(const unsigned char* samples, int32_t count, const SampleType& type,
                              const spectrum_detail::CosineWindowTerms* window, unsigned char* copy) {
    if (window) {
        (activeSampleWindows.*type.weigh)(samples, count, frame.get(), copy, window->a0, window->a1, window->a2);
    } else {
        type.convert(samples, count, frame.get());
    }
    std::fill(frame.get() + count, frame.get() + frameLength, ComplexDouble{});
    if (!window) {
        ApplyWindow(count);
    }
}

// Fills the frame across calls up to the block's capacity (at most N); the samples that do
// not fit start the next frame. Nothing is windowed, nothing goes to the output.
void FrameAnalysis::GatherBlock(const SignalBlock& block, const SampleType& type, FrameSink* sink) {
    const int32_t frameSamples = block.capacity > 0 ? std::min(block.capacity, frameLength) : frameLength;
    const auto* samples = static_cast<const unsigned char*>(block.data);
    const int32_t available = SamplesInBlock(block);
    int32_t taken = 0;
    for (;;) {
        if (gathered >= frameSamples) {
            TransformAndHandOver(sink, false);
            gathered = 0;
        }
        if (taken == available) {
            return;
        }
        // Cleared only when a frame begins: what earlier calls gathered must survive.
        if (gathered == 0) {
            std::fill_n(frame.get(), frameLength, ComplexDouble{});
        }
        const int32_t chunk = std::min(available - taken, frameSamples - gathered);
        type.convert(samples + static_cast<size_t>(taken) * static_cast<size_t>(type.bytes), chunk,
                     frame.get() + gathered);
        gathered += chunk;
        taken += chunk;
    }
}

void FrameAnalysis::ApplyWindow(int32_t samples) {
    // Fewer than 3 samples are refused by the windows and go to the transform unweighted.
    switch (windowKind) {
        case 1: WindowHamming(frame.get(), samples); break;
        case 2: WindowHann(frame.get(), samples); break;
        case 3: WindowBartlett(frame.get(), samples); break;
        case 4: WindowBlackman(frame.get(), samples); break;
        default: break;
    }
}

void FrameAnalysis::TransformAndHandOver(FrameSink* sink, bool grouped) {
    const int32_t values = ValuesPerFrame();
    if (grouped) {
        spectrum_detail::FftForwardGrouped(frame.get(), fftSetup.get(), fftScratch.get());
    } else {
        FftForward(frame.get(), fftSetup.get(), fftScratch.get());
    }
    if (phaseInUse) {
        ComplexPhase(frame.get(), magnitude.get(), values);
        SmoothInto(magnitude.get(), spectrum.get(), values, smoothing);
    } else {
        // 0 dB: a full-scale constant over the whole rounded frame, whatever the block length.
        SmoothLevels(frame.get(), spectrum.get(), values, 20.0 * std::log10(frameLength * fullScale), smoothing);
    }
    if (sink) {
        sink->AddFrame(spectrum.get(), values, KindVector | TypeDouble64, sampleRate);
    }
}
