// Calls Process on one Vector block of 16-bit samples with the Hann window, over and over,
// for a profiler: valgrind --tool=callgrind --toggle-collect='FrameAnalysis::Process*'
// profile_process [length [calls]].
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/test_signal.h"
#include "effect/frame_analysis.h"

namespace {

class NullSink : public FrameSink {
public:
    void AddFrame(const double* values, int32_t, uint32_t, int32_t) override { last = values; }
    const double* last = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    const int32_t length = argc > 1 ? std::atoi(argv[1]) : 1024;
    const int32_t calls = argc > 2 ? std::atoi(argv[2]) : 100;
    if (length <= 0 || calls <= 0) {
        return 2;
    }
    FrameAnalysis analysis;
    analysis.windowKind = 2;
    analysis.SetUpFrame(length, false);
    std::vector<int16_t> input = HalfScaleNoise<int16_t>(length);
    std::vector<int16_t> output(input.size());
    SignalBlock in{};
    in.data = input.data();
    in.flags = KindVector | TypeInt16;
    in.count = length;
    in.capacity = length;
    SignalBlock out = in;
    out.data = output.data();
    SignalBlock* inputs[] = {&in};
    SignalBlock* outputs[] = {&out};
    NullSink sink;
    for (int32_t i = 0; i < calls; ++i) {
        analysis.Process(inputs, outputs, &sink);
    }
    return sink.last != nullptr && output[0] == input[0] ? 0 : 1;
}
