// The effect's saved settings: seven values, 45 bytes, each as its raw little-endian
// bytes, written and read back through the host's byte store in this order. Loading
// trusts nothing it reads. Standard library only.
#pragma once

#include <cstdint>

struct SavedSettings {
    double smoothing;
    uint8_t recording;
    int32_t windowKind;
    double xMin;  // the chart's limits: hertz, then decibels
    double xMax;
    double yMin;
    double yMax;
};

// Bytes of each value in saved order, and all of them.
constexpr int32_t kSavedValueBytes[7] = {8, 1, 4, 8, 8, 8, 8};
constexpr int32_t kSavedSettingsBytes = 45;

// The host's byte store (OpSaveBytes, OpLoadBytes).
class SettingsStore {
public:
    virtual void SaveBytes(const void* bytes, int32_t count) = 0;
    // Overwrites up to count bytes with the next saved ones; a host may fill fewer or none.
    virtual void LoadBytes(void* bytes, int32_t count) = 0;

protected:
    ~SettingsStore() = default;
};

// Seven SaveBytes calls of 8, 1, 4, 8, 8, 8, 8 bytes, in table order.
void SaveSettingsTo(SettingsStore& store, const SavedSettings& settings);

// What a load hands the effect. Every value is read into a copy of the current one, so
// bytes the host leaves unfilled keep it.
struct LoadedSettings {
    SavedSettings values;
    // smoothing: outside 0 to 1 or not a number is 0, as the field would make it.
    // recording: as read (the box is checked only for 1).
    // windowKind: the value read when it is at most 4 taken as unsigned, else current.
    bool windowKindTaken;
    // A limit read as NaN or infinite is refused: the chart keeps its own; so are both levels
    // when they lie further apart than the double range.
    bool xMinTaken;
    bool xMaxTaken;
    bool yMinTaken;
    bool yMaxTaken;
};

LoadedSettings LoadSettingsFrom(SettingsStore& store, const SavedSettings& current);
