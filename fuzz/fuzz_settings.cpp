// Saved settings of 0 to 45 arbitrary bytes, from a host that may stop filling part-way,
// loaded over a valid state: the state that comes out is one the load rules allow.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "effect/saved_settings.h"
#include "fuzz/fuzz_input.h"

namespace {

class ShortStore : public SettingsStore {
public:
    ShortStore(const uint8_t* data, size_t size) : bytes(data), available(size) {}
    void SaveBytes(const void*, int32_t) override { std::abort(); }
    void LoadBytes(void* destination, int32_t count) override {
        if (count < 0) std::abort();
        const size_t taken = available < static_cast<size_t>(count) ? available : static_cast<size_t>(count);
        if (taken > 0) std::memcpy(destination, bytes, taken);
        bytes += taken;
        available -= taken;
        ++calls;
    }
    const uint8_t* bytes;
    size_t available;
    int calls = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte: where the host stops filling, and which valid state is current.
    const uint8_t choice = data[0];
    ++data;
    --size;
    if (size > static_cast<size_t>(kSavedSettingsBytes)) size = kSavedSettingsBytes;
    const size_t filled = choice % (kSavedSettingsBytes + 1) < size ? choice % (kSavedSettingsBytes + 1) : size;

    const SavedSettings current = (choice & 0x80) ? SavedSettings{0.0, 2, 4, 86.1328125, 29974.21875, -510.5, 0.0}
                                                  : SavedSettings{0.75, 1, 0, 0.0, 22050.0, -196.0, 6.0};
    ShortStore store(data, filled);
    const LoadedSettings loaded = LoadSettingsFrom(store, current);
    const SavedSettings& v = loaded.values;

    Check(store.calls == 7);
    Check(v.smoothing >= 0.0 && v.smoothing <= 1.0);
    Check(v.windowKind >= 0 && v.windowKind <= 4);
    Check(loaded.windowKindTaken || v.windowKind == current.windowKind);
    Check(std::isfinite(v.xMin) && std::isfinite(v.xMax) && std::isfinite(v.yMin) && std::isfinite(v.yMax));
    Check(loaded.xMinTaken || v.xMin == current.xMin);
    Check(loaded.xMaxTaken || v.xMax == current.xMax);
    Check(loaded.yMinTaken || v.yMin == current.yMin);
    Check(loaded.yMaxTaken || v.yMax == current.yMax);
    if (filled == 0) {
        Check(std::memcmp(&v.smoothing, &current.smoothing, sizeof v.smoothing) == 0);
        Check(v.recording == current.recording && v.windowKind == current.windowKind);
        Check(v.xMin == current.xMin && v.xMax == current.xMax && v.yMin == current.yMin && v.yMax == current.yMax);
    }
    // A recording byte is kept as read.
    if (filled > 8) Check(v.recording == data[8]);
    return 0;
}
