// Hostile arguments for every spectrum primitive: any order, flag, hint and length, null
// pointers and setups with broken identifiers. Sizes are bounded so each run stays quick.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "spectrum/detail/setup_header.h"
#include "spectrum/spectrum.h"

namespace {

// Reads the fuzzer's bytes as a stream of small integers; zeros once it runs dry.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    int32_t Int32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | Byte();
        }
        return static_cast<int32_t>(value);
    }
    uint8_t Byte() { return position < size ? data[position++] : 0; }
    double Double() {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            bits = (bits << 8) | Byte();
        }
        double value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

// Larger setups are valid but take long to build; their statuses are covered by the tests.
constexpr int32_t kLargestFuzzedOrder = 15;
constexpr int32_t kBufferValues = 1 << kLargestFuzzedOrder;

int32_t PickOrder(ByteReader& reader) {
    const uint8_t choice = reader.Byte();
    return choice < 200 ? choice % (kLargestFuzzedOrder + 1) : reader.Int32();
}

void ExerciseTransform(ByteReader& reader, std::vector<ComplexDouble>& buffer) {
    const int32_t order = PickOrder(reader);
    const int32_t flag = reader.Byte() < 128 ? (1 << (reader.Byte() % 4)) : reader.Int32();
    const int32_t hint = reader.Int32();
    const uint8_t nullMask = reader.Byte();
    if (order > kLargestFuzzedOrder && order >= 0 && order <= FftLargestOrder) {
        return;
    }
    FftSetup* setup = nullptr;
    const PrimStatus created = FftCreate((nullMask & 1) ? nullptr : &setup, order, flag, hint);
    if (created != PrimOk) {
        return;
    }
    const bool breakIdentifier = (nullMask & 2) != 0;
    if (breakIdentifier) {
        setup->identifier = reader.Int32();
    }
    int32_t bytes = 0;
    FftScratchSize((nullMask & 4) ? nullptr : setup, (nullMask & 8) ? nullptr : &bytes);
    std::vector<unsigned char> scratch(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    void* scratchPointer = (nullMask & 16) || scratch.empty() ? nullptr : scratch.data();
    FftForward((nullMask & 32) ? nullptr : buffer.data(), (nullMask & 64) ? nullptr : setup, scratchPointer);
    setup->identifier = spectrum_detail::kSetupIdentifier;
    FftRelease(setup);
}

void ExerciseElementWise(ByteReader& reader, std::vector<ComplexDouble>& buffer, std::vector<double>& output) {
    const uint8_t operation = reader.Byte() % 6;
    const int32_t requested = reader.Int32();
    // Lengths beyond the buffer would be the caller's fault, not a hostile value to survive.
    const int32_t length = requested > kBufferValues ? requested % kBufferValues : requested;
    const bool nullData = (reader.Byte() & 1) != 0;
    ComplexDouble* data = nullData ? nullptr : buffer.data();
    double* destination = (reader.Byte() & 1) ? nullptr : output.data();
    switch (operation) {
        case 0: WindowHamming(data, length); break;
        case 1: WindowHann(data, length); break;
        case 2: WindowBartlett(data, length); break;
        case 3: WindowBlackman(data, length); break;
        case 4: ComplexMagnitude(data, destination, length); break;
        default: ComplexPhase(data, destination, length); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader reader(data, size);
    std::vector<ComplexDouble> buffer(kBufferValues);
    for (size_t i = 0; i < 8; ++i) {
        buffer[i] = ComplexDouble{reader.Double(), reader.Double()};
    }
    std::vector<double> output(kBufferValues);
    if (reader.Byte() & 1) {
        ExerciseTransform(reader, buffer);
    } else {
        ExerciseElementWise(reader, buffer, output);
    }
    return 0;
}
