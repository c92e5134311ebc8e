// Arbitrary bytes as a WAV file: parsed, then every channel read in uneven pieces. PCM
// must come back within full scale, and no read may pass what the layout announced.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "wav/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WavMemorySource source(data, size);
    WavLayout layout;
    std::string error;
    if (!ParseWav(source, layout, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (layout.frames == 0 || layout.dataOffset + layout.frames * layout.blockAlign > size) std::abort();
    // Bounded so a large channel count costs no more than a few thousand samples.
    const uint16_t channels = layout.channels < 4 ? layout.channels : 4;
    std::vector<double> values(97);
    std::vector<uint8_t> scratch;
    for (uint16_t c = 0; c < channels + 1; ++c) {
        uint64_t read = 0;
        for (uint64_t first = 0; first < layout.frames && first < 4096; first += values.size()) {
            const size_t got = ReadWavChannel(source, layout, first, values.size(), c, values.data(), scratch);
            if (got > values.size()) std::abort();
            if (layout.encoding == WavEncoding::Pcm)
                for (size_t i = 0; i < got; ++i)
                    if (!(values[i] >= -1.0 && values[i] < 1.0)) std::abort();
            read += got;
        }
        if (c == layout.channels && read != 0) std::abort();
    }
    return 0;
}
