/*
 * Checks how seven settings are written to a byte store and read back, with the rules that decide
 * whether a loaded value is taken, replaced or ignored. FakeStore stands in for the host: saves
 * append to its bytes, and loads move a cursor through them and may stop early. Image builds the
 * same 45 bytes independently of the save code, so the layout is tested against something other
 * than itself. Loading starts from the current settings, which supply whatever the store doesn't
 * fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "effect/saved_settings.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The host's byte store: what was saved, call by call, and a load cursor that can stop
// filling after a number of bytes, as a broken host might.
class FakeStore : public SettingsStore {
public:
    // The default limit never applies, as the number of saved bytes is smaller; a lower one makes
    // loads run dry in the middle of the image.
    explicit FakeStore(std::vector<uint8_t> saved = {}, size_t fillLimit = SIZE_MAX)
        : bytes(std::move(saved)), limit(fillLimit) {}
    void SaveBytes(const void* data, int32_t count) override {
        sizes.push_back(count);
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + count);
    }
    void LoadBytes(void* data, int32_t count) override {
        sizes.push_back(count);
        // What is left between the cursor and the end of the fillable bytes. The inner min keeps
        // the unsigned subtraction from wrapping should the cursor lie beyond that end. With 45
        // bytes and a limit of 4, the first load of 8 gets 4 and later ones get 0.
        size_t available = std::min(bytes.size(), limit) - std::min(cursor, std::min(bytes.size(), limit));
        size_t taken = std::min(available, static_cast<size_t>(count));
        // Bytes beyond those taken are left as the caller had them, which is what the short-load
        // test relies on. The check also avoids memcpy from the null pointer an empty vector may
        // give.
        if (taken > 0) std::memcpy(data, bytes.data() + cursor, taken);
        cursor += taken;
    }
    std::vector<uint8_t> bytes;
    // Saves and loads both record here, so a test that checks the loads after a save has to clear
    // it in between.
    std::vector<int32_t> sizes;
    // Moved by loads alone; a store that was just saved to can be loaded from its start.
    size_t cursor = 0;
    size_t limit;
};

// Compares doubles by representation, which tells -0.0 from 0.0 and lets a NaN equal itself.
// Copying the bytes avoids reading a double through a pointer to another type.
uint64_t Bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A settings image assembled by hand, value by value, little-endian.
std::vector<uint8_t> Image(uint64_t smoothing, uint8_t recording, uint32_t window, uint64_t xMin, uint64_t xMax,
                           uint64_t yMin, uint64_t yMax) {
    std::vector<uint8_t> image;
    auto put = [&](uint64_t value, int bytes) {
        // Lowest byte first: a window kind of 3 becomes 03 00 00 00.
        for (int i = 0; i < bytes; ++i) image.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    // The order of these calls is the saved order, and the sizes add up to 8 + 1 + 4 + 4 * 8 = 45.
    // Changing either breaks settings that were saved before.
    put(smoothing, 8);
    put(recording, 1);
    put(window, 4);
    put(xMin, 8);
    put(xMax, 8);
    put(yMin, 8);
    put(yMax, 8);
    return image;
}

// 0.75, 1, 3 and the limits 0, 22050, -196 and 6 as IEEE-754 bit patterns.
constexpr uint64_t k0_75 = 0x3FE8000000000000, k22050 = 0x40D5888000000000, kMinus196 = 0xC068800000000000,
                   k6 = 0x4018000000000000;

const SavedSettings kConstruction{0.75, 1, 0, 0.0, 22050.0, -196.0, 6.0};

TEST(SavedSettings, SevenValuesOf45BytesInTableOrder) {
    FakeStore store;
    SaveSettingsTo(store, SavedSettings{0.75, 1, 3, 0.0, 22050.0, -196.0, 6.0});
    // One call for each value, so padding between the struct's members never reaches the store.
    EXPECT_EQ(store.sizes, (std::vector<int32_t>{8, 1, 4, 8, 8, 8, 8}));
    EXPECT_EQ(store.bytes, Image(k0_75, 1, 3, 0, k22050, kMinus196, k6));
    EXPECT_EQ(store.bytes.size(), static_cast<size_t>(kSavedSettingsBytes));
    // The size table and the total are separate constants; this keeps them in step.
    int32_t sum = 0;
    for (int32_t size : kSavedValueBytes) sum += size;
    EXPECT_EQ(sum, kSavedSettingsBytes);
}

// The values sit at the edges of the load rules yet must pass unchanged: -0.0 is in range and
// keeps its sign, recording may be any byte up to 255, 4 is the highest window kind, and levels of
// -1e300 and 1e300 are still less than the double range apart.
TEST(SavedSettings, SaveThenLoadRestoresEveryValueBitForBit) {
    const SavedSettings cases[] = {
        {0.75, 1, 0, 0.0, 22050.0, -196.0, 6.0},
        {-0.0, 0, 4, 86.1328125, 29974.21875, -510.5, -3.25},
        {1.0, 2, 2, 1e-300, 1e300, -1e300, 1e300},
        {0.0, 255, 1, -0.0, 0.0, 0.0, 0.0},
        {0.3333333333333333, 1, 3, 5e-324, 4.9e-324, -5e-324, 5e-324},
    };
    for (const SavedSettings& saved : cases) {
        FakeStore store;
        SaveSettingsTo(store, saved);
        // Drops the sizes of the save, so the comparison below sees the loads alone.
        store.sizes.clear();
        const LoadedSettings loaded = LoadSettingsFrom(store, kConstruction);
        EXPECT_EQ(store.sizes, (std::vector<int32_t>{8, 1, 4, 8, 8, 8, 8}));
        EXPECT_EQ(Bits(loaded.values.smoothing), Bits(saved.smoothing));
        EXPECT_EQ(loaded.values.recording, saved.recording);
        EXPECT_EQ(loaded.values.windowKind, saved.windowKind);
        EXPECT_TRUE(loaded.windowKindTaken);
        EXPECT_EQ(Bits(loaded.values.xMin), Bits(saved.xMin));
        EXPECT_EQ(Bits(loaded.values.xMax), Bits(saved.xMax));
        EXPECT_EQ(Bits(loaded.values.yMin), Bits(saved.yMin));
        EXPECT_EQ(Bits(loaded.values.yMax), Bits(saved.yMax));
        EXPECT_TRUE(loaded.xMinTaken && loaded.xMaxTaken && loaded.yMinTaken && loaded.yMaxTaken);
    }
}

// Each kind of value has its own answer to bad input. Smoothing outside 0 to 1 becomes 0, a window
// kind outside 0 to 4 leaves the current one, and recording is taken as it is. A limit that isn't
// finite is skipped alone: with a lower level of -inf, -100 stays and the upper 6 is taken. Two
// levels whose difference overflows are both skipped.
TEST(SavedSettings, LoadRules) {
    // Smoothing, window kind and limits differ from those in the images, so a kept value can't be
    // mistaken for a loaded one.
    const SavedSettings current{0.5, 1, 2, 100.0, 20000.0, -100.0, 0.0};
    const struct {
        const char* what;
        std::vector<uint8_t> image;
        double smoothing;
        uint8_t recording;
        int32_t windowKind;
        bool windowTaken;
        double xMin, xMax, yMin, yMax;
        // Written as 1 and 0 in the rows, in the order lower X, upper X, lower Y, upper Y.
        bool xMinTaken, xMaxTaken, yMinTaken, yMaxTaken;
    } cases[] = {
        {"window 7", Image(k0_75, 1, 7, 0, k22050, kMinus196, k6), 0.75, 1, 2, false, 0, 22050, -196, 6, 1, 1, 1, 1},
        {"window -1", Image(k0_75, 1, 0xFFFFFFFF, 0, k22050, kMinus196, k6), 0.75, 1, 2, false, 0, 22050, -196, 6, 1, 1,
         1, 1},
        {"window 4", Image(k0_75, 0, 4, 0, k22050, kMinus196, k6), 0.75, 0, 4, true, 0, 22050, -196, 6, 1, 1, 1, 1},
        {"window 5", Image(k0_75, 0, 5, 0, k22050, kMinus196, k6), 0.75, 0, 2, false, 0, 22050, -196, 6, 1, 1, 1, 1},
        {"recording 2", Image(k0_75, 2, 0, 0, k22050, kMinus196, k6), 0.75, 2, 0, true, 0, 22050, -196, 6, 1, 1, 1, 1},
        {"smoothing NaN", Image(Bits(kNaN), 1, 0, 0, k22050, kMinus196, k6), 0.0, 1, 0, true, 0, 22050, -196, 6, 1, 1,
         1, 1},
        {"smoothing 1.5", Image(Bits(1.5), 1, 0, 0, k22050, kMinus196, k6), 0.0, 1, 0, true, 0, 22050, -196, 6, 1, 1, 1,
         1},
        {"smoothing -0.25", Image(Bits(-0.25), 1, 0, 0, k22050, kMinus196, k6), 0.0, 1, 0, true, 0, 22050, -196, 6, 1,
         1, 1, 1},
        {"smoothing inf", Image(Bits(kInf), 1, 0, 0, k22050, kMinus196, k6), 0.0, 1, 0, true, 0, 22050, -196, 6, 1, 1,
         1, 1},
        {"limits NaN and inf", Image(k0_75, 1, 0, Bits(kNaN), Bits(kInf), Bits(-kInf), Bits(-kNaN)), 0.75, 1, 0, true,
         100, 20000, -100, 0, 0, 0, 0, 0},
        {"one limit inf", Image(k0_75, 1, 0, 0, k22050, Bits(-kInf), k6), 0.75, 1, 0, true, 0, 22050, -100, 6, 1, 1, 0,
         1},
        {"levels further apart than the double range", Image(k0_75, 1, 0, 0, k22050, Bits(-1e308), Bits(1e308)), 0.75,
         1, 0, true, 0, 22050, -100, 0, 1, 1, 0, 0},
        {"levels 1.7e308 apart", Image(k0_75, 1, 0, 0, k22050, Bits(-7e307), Bits(1e308)), 0.75, 1, 0, true, 0, 22050,
         -7e307, 1e308, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        FakeStore store(c.image);
        const LoadedSettings loaded = LoadSettingsFrom(store, current);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Bits(loaded.values.smoothing), Bits(c.smoothing));
        EXPECT_EQ(loaded.values.recording, c.recording);
        EXPECT_EQ(loaded.values.windowKind, c.windowKind);
        EXPECT_EQ(loaded.windowKindTaken, c.windowTaken);
        EXPECT_EQ(loaded.values.xMin, c.xMin);
        EXPECT_EQ(loaded.values.xMax, c.xMax);
        EXPECT_EQ(loaded.values.yMin, c.yMin);
        EXPECT_EQ(loaded.values.yMax, c.yMax);
        EXPECT_EQ(loaded.xMinTaken, c.xMinTaken);
        EXPECT_EQ(loaded.xMaxTaken, c.xMaxTaken);
        EXPECT_EQ(loaded.yMinTaken, c.yMinTaken);
        EXPECT_EQ(loaded.yMaxTaken, c.yMaxTaken);
    }
}

// A host that stops filling after k bytes: what it filled is taken, every byte it left
// keeps the current value's byte.
TEST(SavedSettings, AShortLoadKeepsTheCurrentBytes) {
    const SavedSettings current{0.5, 1, 2, 100.0, 20000.0, -100.0, 0.0};
    const std::vector<uint8_t> image = Image(0x3FD0000000000000 /* 0.25 */, 0, 3, 0, k22050, kMinus196, k6);
    FakeStore reference;
    SaveSettingsTo(reference, current);
    // Runs from no bytes to all 45, so the cut falls inside every value as well as between them.
    for (size_t k = 0; k <= image.size(); ++k) {
        std::vector<uint8_t> expected = reference.bytes;
        // Overlays the first k bytes of the image on the current settings' bytes. Loading this
        // mixture in full gives the wanted result, so the range rules apply to half-filled values
        // in both runs. At k = 10 the window kind gets its low byte 3 from the image and three
        // zero bytes from the current 2, which makes 3.
        std::copy(image.begin(), image.begin() + k, expected.begin());
        FakeStore mixed(expected);
        const LoadedSettings wanted = LoadSettingsFrom(mixed, current);

        // The same image, but the store stops after k bytes, so the loader itself must have put
        // the current bytes in place beforehand.
        FakeStore store(image, k);
        const LoadedSettings loaded = LoadSettingsFrom(store, current);
        SCOPED_TRACE(k);
        EXPECT_EQ(Bits(loaded.values.smoothing), Bits(wanted.values.smoothing));
        EXPECT_EQ(loaded.values.recording, wanted.values.recording);
        EXPECT_EQ(loaded.values.windowKind, wanted.values.windowKind);
        EXPECT_EQ(Bits(loaded.values.xMin), Bits(wanted.values.xMin));
        EXPECT_EQ(Bits(loaded.values.xMax), Bits(wanted.values.xMax));
        EXPECT_EQ(Bits(loaded.values.yMin), Bits(wanted.values.yMin));
        EXPECT_EQ(Bits(loaded.values.yMax), Bits(wanted.values.yMax));
    }
    // Nothing filled: the effect stays exactly as it was.
    FakeStore empty;
    const LoadedSettings untouched = LoadSettingsFrom(empty, current);
    EXPECT_EQ(untouched.values.smoothing, 0.5);
    EXPECT_EQ(untouched.values.recording, 1);
    EXPECT_EQ(untouched.values.windowKind, 2);
    EXPECT_EQ(untouched.values.xMin, 100.0);
    EXPECT_EQ(untouched.values.xMax, 20000.0);
    EXPECT_EQ(untouched.values.yMin, -100.0);
    EXPECT_EQ(untouched.values.yMax, 0.0);
    // Half of the smoothing filled: its low four bytes from the store, the rest current.
    FakeStore half(Image(0xFFFFFFFFFFFFFFFF, 0, 0, 0, 0, 0, 0), 4);
    // The current 0.5 is 0x3FE0000000000000. Its low half comes first in the store and is
    // overwritten with ones, while the high half stays. The result is slightly above 0.5, so the
    // range rule leaves it alone.
    EXPECT_EQ(Bits(LoadSettingsFrom(half, current).values.smoothing), 0x3FE00000FFFFFFFFu);
}

}  // namespace
