// One Process call of Orvane.dll as a host makes it: the module loaded with LoadLibrary,
// the effect started through its slots, Vector blocks of 16-bit samples with the Hann
// window handed to Process from the host's processing thread. Run under Wine beside the
// native FFTW pipeline (bench_fftw_pipeline) by cmake/orvane.sh bench; prints lines in
// Google Benchmark's layout so that both can be read the same way.
//   bench_module_process [module.dll]
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/test_signal.h"
#include "host/effect_module.h"
#include "host/processing_thread.h"
#include "host/reference_host.h"

using namespace host;

namespace {

double Seconds() {
    LARGE_INTEGER counter;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Nanoseconds per Process call over `calls` blocks, the median of several rounds.
double TimeProcess(EffectInstance& effect, std::vector<int16_t>& input, std::vector<int16_t>& output, int calls) {
    std::vector<double> rounds;
    for (int round = 0; round < 7; ++round) {
        double start = 0;
        ProcessingThread thread(effect, [&](int n, Block& in, Block& out) {
            if (n == 0) start = Seconds();
            in = Block{};
            in.data = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(input.data()));
            in.flags = KindVector | TypeInt16;
            in.count = static_cast<int32_t>(input.size());
            in.capacity = in.count;
            out = in;
            out.data = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(output.data()));
            return n < calls;
        });
        thread.PumpUntilFinished();
        rounds.push_back((Seconds() - start) * 1e9 / calls);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

template <typename T>
void Append(std::vector<uint8_t>& bytes, T value) {
    const size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

std::vector<uint8_t> SavedSettings(double smoothing, uint8_t recording, int32_t windowKind, double minX, double maxX,
                                   double minY, double maxY) {
    std::vector<uint8_t> bytes;
    Append(bytes, smoothing);
    Append(bytes, recording);
    Append(bytes, windowKind);
    for (const double limit : {minX, maxX, minY, maxY}) {
        Append(bytes, limit);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "Orvane.dll";
    EffectModule module(path);
    if (!module.Loaded()) {
        std::fprintf(stderr, "bench_module_process: cannot load %s\n", path.c_str());
        return 1;
    }
    ReferenceHost& reference = ReferenceHost::Get();
    for (const int32_t n : {1024, 4096, 65536}) {
        reference.streamFormat = Block{};
        reference.streamFormat.flags = KindVector | TypeInt16;
        reference.streamFormat.count = n;
        reference.streamFormat.capacity = n;
        void* object = module.LoadEffect(&ReferenceHost::Callback, 0, 0);
        if (!object) {
            std::fprintf(stderr, "bench_module_process: LoadEffect made no effect\n");
            return 1;
        }
        EffectInstance effect(object);
        // Settings as the host would load them: smoothing 0.75, "Recording" cleared (only the
        // latest spectrum goes to the trace file), the Hann window, the chart's limits.
        reference.savedBytes = SavedSettings(0.75, 0, 2, 0.0, 22050.0, -200.0, 0.0);
        reference.loadCursor = 0;
        effect.Call(SlotLoadSettings);
        effect.Call(SlotStart);

        std::vector<int16_t> input = HalfScaleNoise<int16_t>(n);
        std::vector<int16_t> output(input.size(), 0);
        TimeProcess(effect, input, output, 1);
        if (output != input) {
            std::printf("Process_Module_Int16_Hann/%d skipped: Start did not set the analysis up\n", n);
        } else {
            const int calls = std::max(20, (1 << 22) / n);
            const double nanoseconds = TimeProcess(effect, input, output, calls);
            std::printf("Process_Module_Int16_Hann/%d %12.0f ns %12.0f ns %10d\n", n, nanoseconds, nanoseconds, calls);
        }
        effect.Call(SlotStop);
        effect.Destroy();
    }
    return module.imbalances.empty() ? 0 : 1;
}
