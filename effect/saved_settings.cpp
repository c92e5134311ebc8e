/*
 * Moves seven settings through a SettingsStore as raw bytes without tags or lengths.
 * LoadSettingsFrom therefore has to read with the same order and sizes that SaveSettingsTo writes;
 * a change to one must be matched in the other. The caller's current values stand in for whatever
 * is refused, and the taken flags report which window kind and limits were accepted.
 */
#include "effect/saved_settings.h"

#include <cmath>
#include <cstring>

#include "dialog/command_rules.h"

namespace {

template <typename T>
void Save(SettingsStore& store, const T& value) {
    store.SaveBytes(&value, sizeof value);
}

// Read through a byte buffer holding the current value, so a short fill keeps the rest.
template <typename T>
T Load(SettingsStore& store, const T& current) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &current, sizeof bytes);
    store.LoadBytes(bytes, sizeof bytes);
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

static_assert(sizeof(double) == 8 && sizeof(int32_t) == 4, "saved value sizes");

}  // namespace

void SaveSettingsTo(SettingsStore& store, const SavedSettings& settings) {
    Save(store, settings.smoothing);
    Save(store, settings.recording);
    Save(store, settings.windowKind);
    Save(store, settings.xMin);
    Save(store, settings.xMax);
    Save(store, settings.yMin);
    Save(store, settings.yMax);
}

LoadedSettings LoadSettingsFrom(SettingsStore& store, const SavedSettings& current) {
    LoadedSettings loaded{current, false, false, false, false, false};
    SavedSettings& values = loaded.values;

    values.smoothing = SmoothingInRange(Load(store, current.smoothing));
    values.recording = Load(store, current.recording);
    const int32_t window = Load(store, current.windowKind);
    // The unsigned cast covers both ends in one comparison: -1 becomes 4294967295 and is refused
    // along with 5, while 0 to 4 pass.
    loaded.windowKindTaken = static_cast<uint32_t>(window) <= 4;
    if (loaded.windowKindTaken) values.windowKind = window;

    const auto limit = [&](double currentLimit, bool& taken) {
        // The bytes are consumed even when the value is NaN or infinite and gets replaced, so the
        // next limit is still read from its own place.
        const double value = Load(store, currentLimit);
        taken = std::isfinite(value);
        return taken ? value : currentLimit;
    };
    values.xMin = limit(current.xMin, loaded.xMinTaken);
    values.xMax = limit(current.xMax, loaded.xMaxTaken);
    values.yMin = limit(current.yMin, loaded.yMinTaken);
    values.yMax = limit(current.yMax, loaded.yMaxTaken);
    // The Y limits stand or fall together. If the saved yMax is NaN, the current one, say 0, is
    // tested against the loaded yMin, say -80; a failed test restores both and clears both flags.
    if (!LevelsWithinRange(values.yMax, values.yMin)) {
        values.yMin = current.yMin;
        values.yMax = current.yMax;
        loaded.yMinTaken = loaded.yMaxTaken = false;
    }
    return loaded;
}
