// Block headers and samples of arbitrary bytes handed to the frame analysis: a set-up, then
// blocks until the input runs out. Buffers are as large as the host promises (count and
// capacity samples of the widest type), so any read beyond them is the analysis's fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "effect/frame_analysis.h"

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <typename T>
    T Take() {
        T value{};
        const size_t n = size_ < sizeof(T) ? size_ : sizeof(T);
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    bool Empty() const { return size_ == 0; }
    void Fill(std::vector<unsigned char>& buffer) {
        for (unsigned char& byte : buffer) {
            byte = Empty() ? 0 : Take<uint8_t>();
        }
    }

private:
    const uint8_t* data_;
    size_t size_;
};

class DiscardingSink : public FrameSink {
public:
    void AddFrame(const double* values, int32_t n, uint32_t, int32_t) override {
        for (int32_t i = 0; i < n; ++i) {
            sum += values[i];  // every value handed over must be readable
        }
    }
    double sum = 0;
};

// Any negative value; positive ones only as large as a buffer the fuzzer can provide.
int32_t Length(Bytes& in) {
    const int32_t raw = in.Take<int32_t>();
    return raw < 0 ? raw : raw % 600;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    FrameAnalysis analysis;
    analysis.windowKind = in.Take<int8_t>();
    analysis.smoothing = in.Take<uint8_t>() / 255.0;
    analysis.fullScale = (in.Take<uint8_t>() & 1) ? 2147483520.0 : 32768.0;
    analysis.buffering = in.Take<uint8_t>() & 1;
    const int32_t setupCapacity = in.Take<int16_t>() % 2048;
    analysis.SetUpFrame(setupCapacity, in.Take<uint8_t>() & 1);

    DiscardingSink sink;
    while (!in.Empty()) {
        SignalBlock block{};
        block.flags = in.Take<uint32_t>();
        block.count = Length(in);
        block.capacity = Length(in);
        const uint8_t pointers = in.Take<uint8_t>();
        const int32_t promised = std::max({block.count, block.capacity, 0});
        std::vector<unsigned char> samples(static_cast<size_t>(promised) * 8);
        std::vector<unsigned char> output(samples.size());
        in.Fill(samples);
        block.data = (pointers & 1) ? nullptr : samples.data();
        SignalBlock outBlock{};
        outBlock.data = (pointers & 2) ? nullptr : output.data();
        SignalBlock* inputs[] = {(pointers & 4) ? nullptr : &block};
        SignalBlock* outputs[] = {&outBlock};
        analysis.Process(inputs, (pointers & 8) ? nullptr : outputs, &sink);
    }
    return 0;
}
