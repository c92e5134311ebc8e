// Calls Process on one Vector block of 16-bit samples (or 64-bit floats) with the Hann window,
// over and over, for a profiler: valgrind --tool=callgrind --toggle-collect='FrameAnalysis::Process*'
// profile_process [length [calls [int16|double64]]]. Valgrind hides AVX-512 from the program, so
// there the AVX2 kernels run; perf record -e cpu-clock profiles the kernels the processor picks.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/process_rig.h"

namespace {

class NullSink : public FrameSink {
public:
    void AddFrame(const double* values, int32_t, uint32_t, int32_t) override { last = values; }
    const double* last = nullptr;
};

template <typename T>
int Run(int32_t length, int32_t calls, uint32_t typeFlag) {
    ProcessRig<T> rig(length, KindVector | typeFlag, 2);
    NullSink sink;
    for (int32_t i = 0; i < calls; ++i) {
        rig.Process(&sink);
    }
    return sink.last != nullptr && rig.output[0] == rig.input[0] ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t length = argc > 1 ? std::atoi(argv[1]) : 1024;
    const int32_t calls = argc > 2 ? std::atoi(argv[2]) : 100;
    if (length <= 0 || calls <= 0) {
        return 2;
    }
    if (argc > 3 && std::strcmp(argv[3], "double64") == 0) {
        return Run<double>(length, calls, TypeDouble64);
    }
    return Run<int16_t>(length, calls, TypeInt16);
}
