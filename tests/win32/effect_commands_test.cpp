// The effect's life and its dialog's commands, as a host and a user meet them: slots
// through raw indexes, controls through real window messages, the chart's limits as the
// saved settings and the parameters report them, its levels as its trace file holds them.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/dialog_loop.h"
#include "host/processing_thread.h"
#include "res/resource_ids.h"
#include "tests/analysis/expected_spectrum.h"
#include "tests/win32/effect_session.h"

using namespace host;

namespace {

// Entries of the kind and type lists, by position.
enum : int { KindVectorEntry = 0, KindPlayBufferEntry = 1, KindVarLengthEntry = 2 };
// Positions are what CB_SETCURSEL and CB_GETCURSEL carry, not flag bits: Float32Entry is 2 here,
// while the same type appears as 0x20 in a format's flags. Reordering a list in the dialog means
// changing these.
enum : int { Int32Entry = 0, Int16Entry = 1, Float32Entry = 2, Double64Entry = 3 };

// The 45 saved bytes, read at their offsets.
struct Settings {
    // The saved bytes are packed, with values starting at offsets 0, 8, 9, 13, 21, 29 and 37. This
    // struct has the compiler's own padding, so it can't be copied to or from the bytes in one
    // piece.
    double smoothing;
    // A byte rather than a bool, because a stored 2 has to come back as 2.
    uint8_t recording;
    int32_t windowKind;
    double xMin, xMax, yMin, yMax;
};

// Any size other than 45 gives a Settings of zeros instead of reading past the end. The values go
// through memcpy because the offsets 9 and 13 are not aligned for an int32_t or a double.
Settings Parse(const std::vector<uint8_t>& bytes) {
    Settings s{};
    if (bytes.size() != 45) return s;
    std::memcpy(&s.smoothing, &bytes[0], 8);
    s.recording = bytes[8];
    std::memcpy(&s.windowKind, &bytes[9], 4);
    std::memcpy(&s.xMin, &bytes[13], 8);
    std::memcpy(&s.xMax, &bytes[21], 8);
    std::memcpy(&s.yMin, &bytes[29], 8);
    std::memcpy(&s.yMax, &bytes[37], 8);
    return s;
}

// The inverse of Parse, with the same offsets. Tests use it both to build what the host hands to
// the effect and to state the exact bytes a save must give, so a change to one function has to be
// made in the other.
std::vector<uint8_t> Image(const Settings& s) {
    std::vector<uint8_t> bytes(45);
    std::memcpy(&bytes[0], &s.smoothing, 8);
    bytes[8] = s.recording;
    std::memcpy(&bytes[9], &s.windowKind, 4);
    std::memcpy(&bytes[13], &s.xMin, 8);
    std::memcpy(&bytes[21], &s.xMax, 8);
    std::memcpy(&bytes[29], &s.yMin, 8);
    std::memcpy(&bytes[37], &s.yMax, 8);
    return bytes;
}

// Comparing bit patterns is stricter than comparing doubles: 0.0 and -0.0 compare equal as numbers
// but differ here.
uint64_t Bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Adds to the session the helpers these tests share. Controls are worked through window messages
// and the effect through its slots, while the results are read back from the controls, from the
// host's record of requests and from the saved bytes. Settings are checked by saving them, since a
// save shows what the effect holds and not just what a field displays.
class EffectCommandsTest : public EffectSessionTest {
protected:
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    bool Checked(int id) const { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // With nothing selected CB_GETCURSEL answers CB_ERR, so this returns -1.
    int Selection(int id) const { return static_cast<int>(SendMessageA(Item(id), CB_GETCURSEL, 0, 0)); }

    // A user's choice in a list: the selection moves, the dialog hears of it.
    void Select(int id, int position) {
        // CB_SETCURSEL moves the selection without sending CBN_SELCHANGE to the parent, so the
        // notification has to be sent by hand on the next line. Tests that want to prepare a list
        // quietly send the first message alone.
        SendMessageA(Item(id), CB_SETCURSEL, position, 0);
        Send(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(id)));
    }
    // A click as the control reports it, whether or not the control is enabled.
    void Command(int id, int code = BN_CLICKED) {
        // The message goes straight to the dialog, so a disabled button does not stop it. That
        // lets a test check that the handler itself refuses a command in the wrong state, as
        // FullOnlyInReview does while the effect runs.
        Send(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
    }

    // Clearing first keeps bytes put there by LoadImage from being taken for a fresh save. The new
    // bytes stay in host().savedBytes afterwards, so a test can call this for that effect alone
    // and then compare them with an Image. It overwrites whatever image the host held.
    Settings Saved() {
        host().savedBytes.clear();
        effect->Call(SlotSaveSettings);
        EXPECT_EQ(host().savedBytes.size(), 45u);
        return Parse(host().savedBytes);
    }
    // The cursor must go back to 0, because an earlier load leaves it where reading ended. After a
    // full load it equals the size of savedBytes, which shows that every byte was taken.
    void LoadImage(const std::vector<uint8_t>& bytes) {
        host().savedBytes = bytes;
        host().loadCursor = 0;
        effect->Call(SlotLoadSettings);
    }
    // The starting value -12345.0 is a marker: if the slot stores nothing, the marker comes back,
    // which is how the tests recognise an index that has no parameter. The cast lets a negative
    // index through as its 32-bit pattern.
    double Parameter(int32_t index) {
        double value = -12345.0;
        effect->Call(SlotGetParameter, {static_cast<uint32_t>(index), Word(&value)});
        return value;
    }
    // The slot receives the address of the local copy, which is valid just for the length of this
    // call.
    void SetParameter(int32_t index, double value) {
        effect->Call(SlotSetParameter, {static_cast<uint32_t>(index), Word(&value), 0});
    }

    // A run of a few silent blocks, then review.
    void RecordAndReview(int blocks = 3) {
        Start();
        Feed(blocks, std::vector<int16_t>(1024, 0));
        Stop();
    }
    // The host keeps the first few hundred requests only: a check starts from an empty log.
    // Only this thread calls back here, so the log can be emptied between calls.
    size_t ForgetRequests() {
        // The returned 0 is the mark for RequestsSince and OpcodesSince: after the clear, the next
        // request lands at index 0. An older mark must not be used once the log has been emptied
        // unless it was 0 as well.
        host().requests.clear();
        return 0;
    }
    // Requests the host received since mark.
    std::vector<HostRequest> RequestsSince(size_t mark) const {
        std::vector<HostRequest> since;
        for (size_t k = mark; k < host().requests.size(); ++k) since.push_back(host().requests[k]);
        return since;
    }
    // Keeps the order of the requests but drops their arguments, for checks where the sequence
    // matters and the values are looked up in host().pinFormats.
    std::vector<int32_t> OpcodesSince(size_t mark) const {
        std::vector<int32_t> opcodes;
        for (size_t k = mark; k < host().requests.size(); ++k) opcodes.push_back(host().requests[k].opcode);
        return opcodes;
    }
};

// ---- Pins, parameters and settings --------------------------------------------------

TEST_F(EffectCommandsTest, PinFormatIsThePlayBufferOnBothSidesOnly) {
    host().playBufferLength = 4096;
    const struct {
        int32_t side;
        int32_t answer;
        bool written;
        uint8_t inputSide;
    } cases[] = {{0, 0, true, 1}, {1, 1, true, 0}, {2, -1, false, 0}, {-1, -1, false, 0}, {0x40000000, -1, false, 0}};
    // Side 0 answers 0 and is written with inputSide 1; side 1 answers 1 and is written with
    // inputSide 0. Any other side in the table, negative or huge, answers -1. The pin number
    // passed below is 3 throughout and the side alone decides the row.
    for (const auto& c : cases) {
        Block format;
        // The pattern makes stray writes visible. A refused call must leave the whole record as it
        // was, and an accepted one must leave the data pointer and the rest of the record
        // untouched, since those belong to the caller.
        std::memset(&format, 0x5A, sizeof format);
        const Block before = format;
        EXPECT_EQ(
            static_cast<int32_t>(effect->Call(SlotGetPinFormat, {3, static_cast<uint32_t>(c.side), Word(&format)})),
            c.answer)
            << "side " << c.side;
        if (!c.written) {
            EXPECT_EQ(std::memcmp(&format, &before, sizeof format), 0) << "side " << c.side << " wrote something";
            continue;
        }
        EXPECT_EQ(format.flags, KindPlayBuffer);
        EXPECT_EQ(format.count, 4096);
        EXPECT_EQ(format.capacity, 4096);
        EXPECT_EQ(format.inputSide, c.inputSide);
        EXPECT_EQ(format.data, before.data);
        EXPECT_EQ(std::memcmp(format.rest, before.rest, sizeof format.rest), 0);
    }
    EXPECT_EQ(static_cast<int32_t>(effect->Call(SlotGetPinFormat, {0, 0, 0})), -1) << "no record to fill";
}

TEST_F(EffectCommandsTest, PinFormatCarriesHostileLengthsAsTheyCome) {
    // The lengths go into count and capacity without being clamped, and the call still succeeds
    // with the side as its answer. The lowest int32_t is written as -2147483647 - 1 because the
    // literal 2147483648 does not fit an int.
    for (int32_t length : {-1, 0, -2147483647 - 1, 2147483647}) {
        host().playBufferLength = length;
        Block format{};
        EXPECT_EQ(effect->Call(SlotGetPinFormat, {0, 1, Word(&format)}), 1u);
        EXPECT_EQ(format.count, length);
        EXPECT_EQ(format.capacity, length);
    }
}

TEST_F(EffectCommandsTest, DeclaresMaxXThenMinX) {
    effect->Call(SlotDeclareParameters);
    ASSERT_EQ(host().parameters.size(), 2u);
    const char* names[2] = {"MaxX", "MinX"};
    for (int i = 0; i < 2; ++i) {
        const ParameterDeclaration& declared = host().parameters[i];
        EXPECT_EQ(declared.name, names[i]);
        // The record is compared as raw bytes against 300 zeros with a few set, so any nonzero
        // byte elsewhere fails the test. The zero fill also ends the name, since only its four
        // letters are copied in.
        std::vector<uint8_t> expected(300, 0);
        std::memcpy(expected.data(), names[i], 4);
        expected[280] = 1;
        expected[284] = 7;
        expected[288] = 8;
        // The declared index: 0 for MaxX and 1 for MinX, the same numbers SlotGetParameter and
        // SlotSetParameter take. Swapping the order of declaration would swap the limits a host
        // sets.
        expected[292] = static_cast<uint8_t>(i);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&declared.record);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 300), expected) << names[i];
    }
}

TEST_F(EffectCommandsTest, SaveThenLoadRestoresEverySettingBitForBit) {
    // Every value differs from what a fresh effect holds, so a setting that was not loaded would
    // show. 0.1 has no exact binary form, so passing it through a float on the way would change
    // the saved bytes.
    const Settings image{0.1, 0, 2, 500.0, 15000.0, -120.0, 0.0};
    LoadImage(Image(image));
    EXPECT_EQ(host().savedBytes.size(), host().loadCursor) << "all 45 bytes read";
    EXPECT_EQ(Text(IDC_SMOOTHING), "0.10000");
    EXPECT_FALSE(Checked(IDC_RECORDING));
    EXPECT_EQ(Selection(IDC_WINDOWING), 2);
    // Without trace data each field shows the limit the chart took, in the field's shape.
    EXPECT_EQ(Text(IDC_MAX_X), "15000.0000");
    // The number of decimals follows the text that was already in the field: this one started as
    // "0.0" and so shows one decimal.
    EXPECT_EQ(Text(IDC_MIN_X), "500.0");
    EXPECT_EQ(Text(IDC_MAX_Y), "0.0");
    EXPECT_EQ(Text(IDC_MIN_Y), "-120.0");
    EXPECT_EQ(Parameter(0), 15000.0);
    EXPECT_EQ(Parameter(1), 500.0);

    // Called for what it leaves in host().savedBytes; the parsed result is not needed.
    Saved();
    EXPECT_EQ(host().savedBytes, Image(image)) << "the saved 45 bytes, byte for byte";
}

TEST_F(EffectCommandsTest, LoadKeepsOnlyWhatItsRulesAllow) {
    // What a fresh effect holds. Each row loads it first, because one effect serves the whole
    // table and a row would otherwise inherit the values of the row before.
    const Settings construction{0.75, 1, 0, 0.0, 22050.0, -196.0, 6.0};
    const double nan = std::nan("");
    const struct {
        const char* what;
        Settings image;
        Settings after;
        // The box is checked for a recording byte of 1 alone. A 2 is kept and saved as 2, yet the
        // box shows unchecked.
        bool boxChecked;
        int windowEntry;
    } cases[] = {
        {"window 7", {0.5, 1, 7, 0.0, 22050.0, -196.0, 6.0}, {0.5, 1, 0, 0.0, 22050.0, -196.0, 6.0}, true, 0},
        {"window -1", {0.5, 1, -1, 0.0, 22050.0, -196.0, 6.0}, {0.5, 1, 0, 0.0, 22050.0, -196.0, 6.0}, true, 0},
        {"window 4", {0.5, 1, 4, 0.0, 22050.0, -196.0, 6.0}, {0.5, 1, 4, 0.0, 22050.0, -196.0, 6.0}, true, 4},
        {"recording 2", {0.5, 2, 0, 0.0, 22050.0, -196.0, 6.0}, {0.5, 2, 0, 0.0, 22050.0, -196.0, 6.0}, false, 0},
        {"smoothing NaN", {nan, 1, 0, 0.0, 22050.0, -196.0, 6.0}, {0.0, 1, 0, 0.0, 22050.0, -196.0, 6.0}, true, 0},
        {"smoothing 1.5", {1.5, 1, 0, 0.0, 22050.0, -196.0, 6.0}, {0.0, 1, 0, 0.0, 22050.0, -196.0, 6.0}, true, 0},
        {"limits not finite",
         {0.5, 1, 0, nan, HUGE_VAL, -HUGE_VAL, nan},
         {0.5, 1, 0, 0.0, 22050.0, -196.0, 6.0},
         true,
         0},
    };
    // The rules differ by setting. A smoothing that is NaN or above 1 becomes 0.0, not the 0.75
    // loaded before it. Limits that are not finite leave the chart with the limits it had. Window
    // 4 is accepted, while 7 and -1 end as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadImage(Image(construction));
        LoadImage(Image(c.image));
        const Settings after = Saved();
        EXPECT_EQ(Bits(after.smoothing), Bits(c.after.smoothing));
        EXPECT_EQ(after.recording, c.after.recording);
        EXPECT_EQ(after.windowKind, c.after.windowKind);
        EXPECT_EQ(after.xMin, c.after.xMin);
        EXPECT_EQ(after.xMax, c.after.xMax);
        EXPECT_EQ(after.yMin, c.after.yMin);
        EXPECT_EQ(after.yMax, c.after.yMax);
        EXPECT_EQ(Checked(IDC_RECORDING), c.boxChecked);
        EXPECT_EQ(Selection(IDC_WINDOWING), c.windowEntry);
        char shown[16];
        std::snprintf(shown, sizeof shown, "%1.5f", c.after.smoothing);
        EXPECT_EQ(Text(IDC_SMOOTHING), shown) << "the field shows the smoothing in use";
    }
}

TEST_F(EffectCommandsTest, AShortLoadTakesWhatArrivedAndKeepsTheRest) {
    // Both images are chosen so that any mix of them is still valid, with lower limits below upper
    // ones; otherwise the rules for refused values would change the result. For example, at 37
    // bytes yMin is -196.0 from the second image and yMax stays -10.0 from the first.
    const Settings first{0.25, 0, 3, 100.0, 12000.0, -150.0, -10.0};
    const std::vector<uint8_t> second = Image(Settings{0.5, 1, 1, 50.0, 22050.0, -196.0, 6.0});
    // The host stops filling at a value's boundary, or inside one.
    for (size_t filled : {0u, 8u, 9u, 13u, 21u, 29u, 37u, 45u, 4u, 11u}) {
        SCOPED_TRACE(filled);
        LoadImage(Image(first));
        host().savedBytes = second;
        host().loadCursor = 0;
        host().loadFillLimit = filled;
        effect->Call(SlotLoadSettings);
        // The limit has to be lifted before the next round, or its LoadImage of the first image
        // would be cut short too.
        host().loadFillLimit = SIZE_MAX;
        std::vector<uint8_t> expected = Image(first);
        std::copy(second.begin(), second.begin() + static_cast<long>(filled), expected.begin());
        Saved();
        EXPECT_EQ(host().savedBytes, expected);
    }
}

TEST_F(EffectCommandsTest, ParametersAreTheChartsFrequencyLimits) {
    EXPECT_EQ(Parameter(0), 22050.0);
    EXPECT_EQ(Parameter(1), 0.0);
    EXPECT_EQ(Parameter(2), -12345.0) << "no parameter 2: nothing stored";
    EXPECT_EQ(Parameter(-1), -12345.0);

    size_t mark = ForgetRequests();
    SetParameter(0, 15000.0);
    // The limit changes inside the bracket, and the host hears of the changed parameter after the
    // bracket has closed. The index travels in the last request: 0 here, 1 for the lower limit
    // further down.
    EXPECT_EQ(RequestsSince(mark),
              (std::vector<HostRequest>{{OpBeginChange, 0, 0}, {OpEndChange, 0, 0}, {OpParameterChanged, 0, 0}}));
    EXPECT_EQ(Parameter(0), 15000.0);
    EXPECT_EQ(Text(IDC_MAX_X), "15000.0000") << "no trace data: the field shows the chart's new limit";
    mark = ForgetRequests();
    SetParameter(1, 250.0);
    EXPECT_EQ(RequestsSince(mark),
              (std::vector<HostRequest>{{OpBeginChange, 0, 0}, {OpEndChange, 0, 0}, {OpParameterChanged, 1, 0}}));
    EXPECT_EQ(Parameter(1), 250.0);
    EXPECT_EQ(Text(IDC_MIN_X), "250.0");

    // Other indexes, values that are no limits and a missing value send nothing.
    const double nan = std::nan("");
    const struct {
        int32_t index;
        double value;
    } refused[] = {{2, 100.0}, {-1, 100.0}, {0x7FFFFFFF, 1.0}, {0, nan}, {1, HUGE_VAL}, {0, -HUGE_VAL}};
    for (const auto& c : refused) {
        mark = ForgetRequests();
        SetParameter(c.index, c.value);
        // The mark is 0, so equal sizes mean an empty log: a refused value opens no bracket at
        // all.
        EXPECT_EQ(host().requests.size(), mark) << "index " << c.index << ", value " << c.value;
    }
    mark = ForgetRequests();
    effect->Call(SlotSetParameter, {0, 0, 0});
    EXPECT_EQ(host().requests.size(), mark) << "no value pointer";
    EXPECT_EQ(effect->Call(SlotGetParameter, {0, 0}), 0u);
    // Neither the refused values nor the missing pointer may have moved the limits set at the top
    // of the test.
    EXPECT_EQ(Parameter(0), 15000.0);
    EXPECT_EQ(Parameter(1), 250.0);
}

// With trace data the commit reads the field's text and hands it to the chart, so the
// field decides.
TEST_F(EffectCommandsTest, InReviewAParameterIsCommittedThroughItsField) {
    // The trace data is what makes the difference from ParametersAreTheChartsFrequencyLimits. The
    // field still reads 22050 when the commit happens, so that is what the chart takes back and
    // the 15000 is lost.
    RecordAndReview();
    SetParameter(0, 15000.0);
    EXPECT_EQ(Parameter(0), 22050.0);
    EXPECT_EQ(Text(IDC_MAX_X), "22050.0000");
    // The host is told of a change to parameter 0 once, even though the limit ended where it
    // began.
    EXPECT_EQ(host().parameterChanges, (std::vector<int32_t>{0}));
}

TEST_F(EffectCommandsTest, FormatChangedImposesOnlyAFullFormatWhileStopped) {
    host().inputCount = 2;
    host().outputCount = 3;
    const struct {
        uint32_t flags;
        int32_t count;
        bool running;
        bool imposed;
        int kindEntry;
        int typeEntry;
        const char* length;
    } cases[] = {
        {KindVector, 512, false, false, KindPlayBufferEntry, Int32Entry, "16"},  // no sample type
        {KindVector | TypeFloat32, 512, true, false, KindPlayBufferEntry, Int32Entry, "16"},
        {0x10, 512, false, false, KindPlayBufferEntry, Int32Entry, "16"},
        {KindVector | TypeFloat32, 512, false, true, KindVectorEntry, Float32Entry, "512"},
        {KindVarLength | TypeInt16 | TypeDouble64, 300, false, true, KindVarLengthEntry, Double64Entry, "300"},
        {KindPlayBuffer, 4096, false, true, KindPlayBufferEntry, Int32Entry, "300"},
    };
    // The rows share one dialog and depend on their order. The first three are refused and so
    // leave the starting state: play buffer, 32-bit, length 16. The last row imposes a play
    // buffer, which needs no sample type and leaves the length field alone, so it still shows the
    // 300 of the row before. With two type flags set, as in the fifth row, the list shows the
    // 64-bit one.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << (c.running ? " running" : ""));
        host().running = c.running;
        host().pinFormats.clear();
        const size_t mark = ForgetRequests();
        Block proposed{};
        proposed.flags = c.flags;
        proposed.count = c.count;
        proposed.capacity = c.count;
        EXPECT_EQ(effect->Call(SlotFormatChanged, {1, 2, Word(&proposed)}), 0u);
        host().running = false;
        if (!c.imposed) {
            EXPECT_TRUE(host().pinFormats.empty());
        } else {
            // Outputs first, the counts asked again after each request, then the question
            // whether to set the frame up.
            const std::vector<int32_t> expected = {
                OpIsRunning,      OpGetOutputCount,  OpSetOutputFormat, OpGetOutputCount, OpSetOutputFormat,
                OpGetOutputCount, OpSetOutputFormat, OpGetOutputCount,  OpGetInputCount,  OpSetInputFormat,
                OpGetInputCount,  OpSetInputFormat,  OpGetInputCount,   OpIsRunning};
            // Three outputs bring four questions for the output count, and two inputs bring three
            // for the input count, because the last question is the one that ends each round. The
            // first OpIsRunning decides whether the format is imposed at all.
            EXPECT_EQ(OpcodesSince(mark), expected);
            ASSERT_EQ(host().pinFormats.size(), 5u);
            for (size_t k = 0; k < 5; ++k) {
                EXPECT_EQ(host().pinFormats[k].side, k < 3 ? 1 : 0);
                // Entries 0 to 2 are outputs 0 to 2, and entries 3 and 4 are inputs 0 and 1.
                EXPECT_EQ(host().pinFormats[k].index, static_cast<int32_t>(k < 3 ? k : k - 3));
                EXPECT_EQ(host().pinFormats[k].format.flags, c.flags);
                EXPECT_EQ(host().pinFormats[k].format.count, c.count);
            }
        }
        EXPECT_EQ(Selection(IDC_KIND_LIST), c.kindEntry);
        EXPECT_EQ(Selection(IDC_TYPE_LIST), c.typeEntry);
        EXPECT_EQ(Text(IDC_LENGTH), c.length);
        EXPECT_EQ(Enabled(IDC_TYPE_LIST), (c.flags & KindPlayBuffer) == 0 && c.imposed);
    }
    EXPECT_EQ(effect->Call(SlotFormatChanged, {0, 0, 0}), 0u) << "no proposed format";
}

TEST_F(EffectCommandsTest, SettingChangedGivesTheChartTheNewRate) {
    const struct {
        int32_t value;
        int32_t selector;
        const char* maxX;
        const char* minX;
        double xMax;
    } cases[] = {
        {44100, 1, "22050", "0", 22050.0},
        {48000, 2, "22050", "0", 22050.0},  // only selector 1 does anything
        {48000, 1, "24000", "0", 24000.0},
        {44101, 1, "22050", "0", 22050.5},
        {-8000, 1, "-4000", "0", -4000.0},
        {0x7FFFFFFF, 1, "1073741823", "0", 1073741823.5},
        {44100, 0, "1073741823", "0", 1073741823.5},
    };
    // The upper limit becomes half the new value and the lower one 0, even for a negative value.
    // The field shows the whole part, cut and not rounded: 1073741823.5 reads 1073741823. The last
    // row has another selector, so it must find the limits of the row before it; the order of the
    // rows matters.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << ", selector " << c.selector);
        effect->Call(SlotSettingChanged, {static_cast<uint32_t>(c.value), static_cast<uint32_t>(c.selector)});
        EXPECT_EQ(Text(IDC_MAX_X), c.maxX);
        EXPECT_EQ(Text(IDC_MIN_X), c.minX);
        EXPECT_EQ(Parameter(0), c.xMax);
        EXPECT_EQ(Parameter(1), 0.0);
    }
}

// Leaving the review: the chart holds no trace data, so a typed limit is replaced again.
TEST_F(EffectCommandsTest, SettingChangedEndsTheReview) {
    RecordAndReview();
    Type(IDC_MAX_Y, "-10");
    // In review the typed -10 reaches the chart. After the rate change the same kind of entry,
    // -20, is turned back to -10 both in the field and in the saved settings, which is how the
    // test tells that the review is over.
    EXPECT_EQ(Saved().yMax, -10.0);
    effect->Call(SlotSettingChanged, {48000, 1});
    Type(IDC_MAX_Y, "-20");
    EXPECT_EQ(Text(IDC_MAX_Y), "-10");
    EXPECT_EQ(Saved().yMax, -10.0);
    Command(IDC_FULL);
    EXPECT_EQ(Saved().xMax, 24000.0) << "Full needs the review";
}

// ---- The input format -----------------------------------------------------------------

TEST_F(EffectCommandsTest, KindTypeAndLengthImposeAFormatInsideTheBracket) {
    host().playBufferLength = 4096;
    const struct {
        const char* what;
        int kindEntry;
        int typeEntry;
        const char* lengthText;
        bool running;
        uint32_t flags;
        int32_t count;
        bool typeEnabled, lengthEnabled, bufferingEnabled;
        const char* lengthAfter;
    } cases[] = {
        {"play buffer", KindPlayBufferEntry, Int32Entry, "16", false, 0x2, 4096, false, false, false, "16"},
        {"var length float", KindVarLengthEntry, Float32Entry, "1024", false, 0x2020, 1024, true, true, true, "1024"},
        {"vector, empty length", KindVectorEntry, Int16Entry, "", false, 0x9, 2, true, true, false, "2"},
        {"vector, length 1", KindVectorEntry, Int32Entry, "1", false, 0x5, 2, true, true, false, "2"},
        {"vector double, running", KindVectorEntry, Double64Entry, "512", true, 0x41, 512, true, true, false, "512"},
    };
    // The shortest length is 2: an empty field and a 1 both become 2, in the format and in the
    // field. A play buffer takes its length from the host, 4096, while the field keeps its 16.
    // Buffering is enabled for the variable length kind alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The type and the length are put in place first, so that the one choice in the kind list
        // below imposes the three together. The mark is taken after this preparation.
        SendMessageA(Item(IDC_TYPE_LIST), CB_SETCURSEL, c.typeEntry, 0);
        SetWindowTextA(Item(IDC_LENGTH), c.lengthText);
        host().running = c.running;
        host().pinFormats.clear();
        const size_t mark = ForgetRequests();
        Select(IDC_KIND_LIST, c.kindEntry);
        host().running = false;

        std::vector<int32_t> expected;
        // The question for the play buffer's length comes before the bracket opens, so it has to
        // stand ahead of OpBeginChange.
        if (c.kindEntry == KindPlayBufferEntry) expected.push_back(OpGetStreamValue);
        expected.insert(expected.end(), {OpBeginChange, OpGetOutputCount, OpSetOutputFormat, OpGetOutputCount,
                                         OpGetInputCount, OpSetInputFormat, OpGetInputCount, OpIsRunning});
        if (c.running) expected.push_back(OpGetStreamFormat);  // the frame set up anew
        expected.push_back(OpEndChange);
        EXPECT_EQ(OpcodesSince(mark), expected);
        // One output and one input, so two formats, and both must carry the same values.
        ASSERT_EQ(host().pinFormats.size(), 2u);
        for (const PinFormat& pin : host().pinFormats) {
            EXPECT_EQ(pin.format.flags, c.flags);
            EXPECT_EQ(pin.format.count, c.count);
            EXPECT_EQ(pin.format.capacity, c.count);
        }
        EXPECT_EQ(Enabled(IDC_TYPE_LIST), c.typeEnabled);
        EXPECT_EQ(Enabled(IDC_LENGTH), c.lengthEnabled);
        EXPECT_EQ(Enabled(IDC_BUFFERING), c.bufferingEnabled);
        EXPECT_EQ(Text(IDC_LENGTH), c.lengthAfter);
    }
}

TEST_F(EffectCommandsTest, NoSelectionSendsNothing) {
    for (int id : {IDC_KIND_LIST, IDC_TYPE_LIST}) {
        Select(IDC_KIND_LIST, KindVectorEntry);
        host().pinFormats.clear();
        const size_t mark = ForgetRequests();
        // Position -1 clears the selection. The kind list was given a valid entry just before, so
        // in the second round the missing type is the one reason for sending nothing.
        SendMessageA(Item(id), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        Command(id, CBN_SELCHANGE);
        const std::vector<int32_t> opcodes = OpcodesSince(mark);
        EXPECT_EQ(std::count(opcodes.begin(), opcodes.end(), OpBeginChange), 0) << "list " << id;
        EXPECT_TRUE(host().pinFormats.empty()) << "list " << id;
        SendMessageA(Item(id), CB_SETCURSEL, 0, 0);
    }
}

TEST_F(EffectCommandsTest, ACommittedLengthImposesTheFormat) {
    Select(IDC_KIND_LIST, KindVectorEntry);
    // Choosing the kind has already imposed a format; the log is emptied so that the two entries
    // below come from the length.
    host().pinFormats.clear();
    Type(IDC_LENGTH, "2048");
    ASSERT_EQ(host().pinFormats.size(), 2u);
    // Index 1 is the input, since outputs are set first.
    EXPECT_EQ(host().pinFormats[1].format.flags, KindVector | TypeInt32);
    EXPECT_EQ(host().pinFormats[1].format.count, 2048);
    EXPECT_EQ(host().streamFormat.capacity, 2048);
}

TEST_F(EffectCommandsTest, TheWindowChangesInsideTheBracketOnlyWhenItChanges) {
    const struct {
        int entry;
        bool sends;
    } steps[] = {{2, true}, {2, false}, {4, true}, {0, true}, {0, false}};
    // The effect starts with window 0, so the first step is a change. Choosing the entry already
    // in use sends nothing, while going back to 0 from 4 is a change again and gets its own
    // bracket.
    for (const auto& step : steps) {
        const size_t mark = ForgetRequests();
        Select(IDC_WINDOWING, step.entry);
        const std::vector<int32_t> expected =
            step.sends ? std::vector<int32_t>{OpBeginChange, OpEndChange} : std::vector<int32_t>{};
        EXPECT_EQ(OpcodesSince(mark), expected) << "entry " << step.entry;
        EXPECT_EQ(Saved().windowKind, step.entry);
    }
}

// ---- The axis fields -----------------------------------------------------------------

struct TypedLimit {
    int field;
    const char* typed;
    const char* shown;
    // A pointer to a member, so that a row can name the setting it affects and the loop can read
    // it with Saved().*c.limit.
    double Settings::*limit;
    double value;
};

TEST_F(EffectCommandsTest, TypedLimitsInReviewAgainstTheChart) {
    RecordAndReview();  // 44100 Hz, 513 points per trace: 43.06640625 Hz per point
    // Frequencies go down to a whole point: 100.5 / 43.06640625 is 2.33, so point 2 is kept,
    // 86.1328125 Hz, shown with the typed single decimal as 86.1. Likewise 10000 falls to point
    // 232, 9991.40625 Hz, shown as 9991. Levels are kept as typed, provided the lower limit stays
    // below the upper one.
    const TypedLimit cases[] = {
        {IDC_MAX_Y, "-250", "   6", &Settings::yMax, 6.0},  // below the lower limit: the chart's, typed width
        {IDC_MAX_Y, "-10.5", "-10.5", &Settings::yMax, -10.5},
        {IDC_MIN_Y, "10", "-196", &Settings::yMin, -196.0},
        {IDC_MIN_Y, "-300", "-300", &Settings::yMin, -300.0},
        {IDC_MIN_X, "-5", "0", &Settings::xMin, 0.0},
        {IDC_MIN_X, "100.5", "86.1", &Settings::xMin, 86.1328125},  // what the chart kept
        {IDC_MAX_X, "30000", "22050", &Settings::xMax, 22050.0},
        {IDC_MAX_X, "10000", "9991", &Settings::xMax, 9991.40625},
        {IDC_MAX_X, "-1", "22050", &Settings::xMax, 22050.0},
    };
    for (const TypedLimit& c : cases) {
        SCOPED_TRACE(c.typed);
        // Puts the limits back before each row, because a row such as -300 for the lower level
        // would otherwise change what the next one is measured against.
        Command(IDC_FULL);  // 0 to 22050 Hz, -196 to 6 dB
        Type(c.field, c.typed);
        EXPECT_EQ(Text(c.field), c.shown);
        EXPECT_EQ(Saved().*c.limit, c.value);
    }
}

TEST_F(EffectCommandsTest, WithoutTraceDataTheChartKeepsItsLimits) {
    // These entries include ones that would be valid in review, such as 1000 for the upper
    // frequency. Here the field just goes back to the chart's limit, written with as many decimals
    // as were typed: 12.5 brings back -196.0.
    const TypedLimit cases[] = {
        {IDC_MAX_X, "1000", "22050", &Settings::xMax, 22050.0},
        {IDC_MAX_Y, "-250", "6", &Settings::yMax, 6.0},
        {IDC_MIN_Y, "12.5", "-196.0", &Settings::yMin, -196.0},
        {IDC_MIN_X, "300", "0", &Settings::xMin, 0.0},
    };
    for (const TypedLimit& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.field, c.typed);
        EXPECT_EQ(Text(c.field), c.shown);
        EXPECT_EQ(Saved().*c.limit, c.value);
    }
}

TEST_F(EffectCommandsTest, SmoothingOutsideZeroToOneIsZero) {
    const struct {
        const char* typed;
        const char* shown;
        double smoothing;
    } cases[] = {{"1.5", "0.00000", 0.0}, {"0.5", "0.50000", 0.5}, {"-0.2", "0.00000", 0.0}, {"1", "1.00000", 1.0}};
    for (const auto& c : cases) {
        Type(IDC_SMOOTHING, c.typed);
        EXPECT_EQ(Text(IDC_SMOOTHING), c.shown) << c.typed;
        EXPECT_EQ(Saved().smoothing, c.smoothing) << c.typed;
    }
}

TEST_F(EffectCommandsTest, FullOnlyInReview) {
    // Set before the start, while there is no trace data, so the chart takes it. It gives Full
    // something to undo: had the command worked while running, the parameter would read 22050.
    SetParameter(0, 15000.0);
    Start();
    Feed(2, std::vector<int16_t>(1024, 0));
    Command(IDC_FULL);
    EXPECT_EQ(Parameter(0), 15000.0) << "live: nothing happens";
    Stop();
    Type(IDC_MAX_Y, "-10");
    Type(IDC_MIN_Y, "-100");
    Type(IDC_MIN_X, "1000");
    Command(IDC_FULL);
    const Settings after = Saved();
    EXPECT_EQ(after.xMin, 0.0);
    EXPECT_EQ(after.xMax, 22050.0);
    EXPECT_EQ(after.yMin, -196.0);
    EXPECT_EQ(after.yMax, 6.0);
    EXPECT_EQ(Text(IDC_MAX_Y), "6.0000");
    EXPECT_EQ(Text(IDC_MIN_Y), "-196.0000");
    EXPECT_EQ(Text(IDC_MIN_X), "0.0000");
    EXPECT_EQ(Text(IDC_MAX_X), "22050.0000");
}

TEST_F(EffectCommandsTest, TraceButtonsNeedTraceData) {
    for (int button : {IDC_FIRST_TRACE, IDC_LAST_TRACE}) {
        Command(button);
        // The starting texts have one decimal. A refresh by the buttons would write four, as it
        // does further down, so the short form proves that nothing was written.
        EXPECT_EQ(Text(IDC_MIN_X), "0.0") << "no trace data: the fields stay as they were";
        EXPECT_EQ(Text(IDC_MAX_Y), "6.0");
    }
    RecordAndReview();
    Type(IDC_MIN_Y, "-150");
    for (int button : {IDC_FIRST_TRACE, IDC_LAST_TRACE}) {
        // Emptied so that the text read after the command must have been written by it and not
        // left from before. The -150 typed above shows that the values come from the chart's
        // present limits.
        SetWindowTextA(Item(IDC_MIN_X), "");
        Command(button);
        EXPECT_EQ(Text(IDC_MIN_X), "0.0000") << "the fields show the chart's limits";
        EXPECT_EQ(Text(IDC_MIN_Y), "-150.0000");
    }
}

TEST_F(EffectCommandsTest, InteractionModeRadiosOutsideTheLiveState) {
    const int radios[] = {IDC_DRAG_CHART, IDC_ZOOM_CHART, IDC_DRAG_WINDOW};
    auto expectChecked = [&](int checked) {
        for (int radio : radios) EXPECT_EQ(Checked(radio), radio == checked) << "radio " << radio;
    };
    // The order matters: ending on IDC_DRAG_CHART means that a zoom command accepted while running
    // would show below as a changed radio button.
    for (int radio : {IDC_ZOOM_CHART, IDC_DRAG_WINDOW, IDC_DRAG_CHART}) {
        Command(radio);
        expectChecked(radio);
    }
    Start();
    Command(IDC_ZOOM_CHART);
    expectChecked(IDC_DRAG_CHART);
    Stop();
    Command(IDC_ZOOM_CHART);
    expectChecked(IDC_ZOOM_CHART);
}

TEST_F(EffectCommandsTest, CheckBoxesAndTheHiddenSampleRate) {
    Click(IDC_RECORDING);
    EXPECT_EQ(Saved().recording, 0);
    Click(IDC_RECORDING);
    EXPECT_EQ(Saved().recording, 1);

    const struct {
        uint32_t streamFlags;
        const char* typed;
        const char* shown;
    } rates[] = {{KindVector | TypeInt16, "48000", "48000.00"},
                 {KindVector | TypeInt16, "-5", "44100.00"},
                 {KindVector | TypeInt16, "1e999", "44100.00"},
                 {KindPlayBuffer, "96000", "96000"}};  // a play buffer keeps everything
    // A negative rate and one that overflows, such as 1e999, both fall back to 44100, and an
    // accepted rate is rewritten with two decimals. With a play buffer the text is left exactly as
    // typed. The focus message is sent by hand, standing for the user leaving the field.
    for (const auto& c : rates) {
        host().streamFormat.flags = c.streamFlags;
        SetWindowTextA(Item(IDC_SAMPLE_RATE), c.typed);
        Command(IDC_SAMPLE_RATE, EN_KILLFOCUS);
        EXPECT_EQ(Text(IDC_SAMPLE_RATE), c.shown) << c.typed;
    }
}

// ---- Start and Stop ------------------------------------------------------------------

TEST_F(EffectCommandsTest, StartDisablesTheViewControlsAndStopEnablesThemForReview) {
    const int disabled[] = {IDC_KIND_LIST,   IDC_TYPE_LIST, IDC_LENGTH,      IDC_DRAG_CHART, IDC_ZOOM_CHART,
                            IDC_DRAG_WINDOW, IDC_FULL,      IDC_FIRST_TRACE, IDC_LAST_TRACE, IDC_RECORDING};
    Start();
    for (int id : disabled) EXPECT_FALSE(Enabled(id)) << "control " << id << " while running";
    EXPECT_EQ(Text(IDC_MAX_X), "22050.0000") << "the axis fields show the chart's limits";
    EXPECT_EQ(Text(IDC_MIN_Y), "-196.0000");
    Stop();
    for (int id : {IDC_DRAG_CHART, IDC_ZOOM_CHART, IDC_DRAG_WINDOW, IDC_FULL, IDC_FIRST_TRACE, IDC_LAST_TRACE,
                   IDC_MIN_X, IDC_MAX_X, IDC_RECORDING, IDC_KIND_LIST})
        EXPECT_TRUE(Enabled(id)) << "control " << id << " in review";
    // The host's format (a vector of 16-bit integers, 1024 long) is shown.
    EXPECT_EQ(Selection(IDC_KIND_LIST), KindVectorEntry);
    // Before the start the lists stood at play buffer and 32-bit with length 16, so these values
    // can only have come from the host's stream format.
    EXPECT_EQ(Selection(IDC_TYPE_LIST), Int16Entry);
    EXPECT_EQ(Text(IDC_LENGTH), "1024");
    EXPECT_TRUE(Enabled(IDC_TYPE_LIST));
    EXPECT_TRUE(Enabled(IDC_LENGTH));
}

// ---- Levels, a whole session and a hostile host ----------------------------------------

// The trace file of an instance: every spectrum of the last run, 513 levels each here.
std::vector<std::vector<double>> RecordedTraces(int32_t instance) {
    // Reads three 32-bit integers, the third being the number of levels per trace, and then whole
    // traces until the file runs out. A missing file, a short header or a count of zero or less
    // gives an empty result, so a caller can't tell no file from no traces. GetTempPathA ends its
    // answer with a backslash, which is why the name is appended directly.
    char directory[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, directory);
    const std::string path = std::string(directory) + "FFT" + std::to_string(instance) + ".pk";
    std::vector<std::vector<double>> traces;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return traces;
    int32_t header[3] = {};
    if (std::fread(header, sizeof header, 1, file) == 1 && header[2] > 0) {
        // An incomplete trace at the end of the file is dropped, since fread then returns fewer
        // values than asked for.
        std::vector<double> trace(static_cast<size_t>(header[2]));
        while (std::fread(trace.data(), sizeof(double), trace.size(), file) == trace.size()) traces.push_back(trace);
    }
    std::fclose(file);
    return traces;
}

// Every bin well above the rounding floor, so levels compare directly.
std::vector<double> Noise(int32_t count, double amplitude) {
    // Repeatable noise between -amplitude and +amplitude. The unsigned product wraps, which is
    // well defined, and the remainder from 0 to 2000 is scaled to -1 to 1. With amplitude 20000, n
    // = 0 gives -20000, and n = 1 gives a remainder of 1416, so 0.416 and 8320.
    std::vector<double> wanted;
    for (int32_t n = 0; n < count; ++n)
        wanted.push_back(amplitude * ((static_cast<uint32_t>(n) * 2654435761u >> 7) % 2001 / 1000.0 - 1.0));
    return wanted;
}

// No settings loaded: full scale 32768 (2^31 - 128 when the host reports 32-bit scale),
// smoothing 0.75 from zeros, no window.
TEST_F(EffectCommandsTest, AFreshEffectAnalysesWithItsConstructionDefaults) {
    const struct {
        int32_t sampleScale;
        long double fullScale;
    } cases[] = {{1, 32768.0L}, {2, 2147483520.0L}, {0, 32768.0L}};
    const expected::TypedSamples samples = expected::Encode(TypeInt16, Noise(1024, 20000.0));
    std::vector<int16_t> block(1024);
    std::memcpy(block.data(), samples.bytes.data(), samples.bytes.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sampleScale);
        host().sampleScale = c.sampleScale;
        Start();
        Feed(4, block);
        Stop();
        const std::vector<std::vector<double>> traces = RecordedTraces(host().InstanceNumber(effect->Object()));
        // Four blocks give four traces on each pass, not a growing number, so the file holds the
        // latest run alone.
        ASSERT_EQ(traces.size(), 4u);
        const std::vector<long double> levels = expected::Levels(samples.values, 1024, 0, c.fullScale);
        std::vector<long double> smoothed(levels.size(), 0.0L);
        for (const std::vector<double>& trace : traces) {
            // The same block is fed four times, so the levels are constant and the smoothing is
            // what makes the traces differ. Each trace is built on the one before, and the chain
            // starts from zeros again for every row, so a run that kept the previous run's
            // smoothing would fail on its first trace.
            smoothed = expected::Smoothed(smoothed, levels, 0.75L);
            ASSERT_EQ(trace.size(), smoothed.size());
            for (size_t k = 0; k < trace.size(); ++k)
                ASSERT_NEAR(trace[k], static_cast<double>(smoothed[k]), 1e-6) << "bin " << k;
        }
    }
}

// Load, declare, load settings, start, thousands of blocks on the processing thread while
// the user changes the window and the limits, stop, review, save.
TEST_F(EffectCommandsTest, AWholeSession) {
    effect->Call(SlotDeclareParameters);
    ASSERT_EQ(host().parameters.size(), 2u);
    LoadImage(Image(Settings{0.5, 1, 1, 0.0, 22050.0, -196.0, 6.0}));
    Start();

    const expected::TypedSamples samples = expected::Encode(TypeInt16, Noise(1024, 12000.0));
    std::vector<uint8_t> copied(samples.bytes.size());
    // 3000 / 200 allows 15 blocks per step. The quota starts at 15 and grows by 15 after each
    // step.
    const int blocks = 3000, steps = 200;
    // The blocks keep pace with the user's steps, a few per step, so the two interleave
    // however fast either side runs.
    std::atomic<int> allowed{blocks / steps};
    // Block n waits until the quota exceeds it. The call with n equal to blocks does not wait,
    // because the first condition is already false, and it returns false to end the thread. The
    // samples and the copy are captured by reference, so they have to outlive the thread.
    ProcessingThread processing(*effect, [&](int n, Block& input, Block& output) {
        while (n < blocks && n >= allowed.load()) std::this_thread::yield();
        input = Block{};
        input.data = Word(samples.bytes.data());
        input.flags = KindVector | TypeInt16;
        input.count = input.capacity = 1024;
        output = input;
        output.data = Word(copied.data());
        return n < blocks;
    });
    // However the test ends, the processing thread runs out its blocks before it is joined.
    struct ReleaseAll {
        std::atomic<int>& allowed;
        // Locals are destroyed in reverse order, so this object, declared after the processing
        // thread, goes first. Placed before it, a failed ASSERT would leave the thread waiting for
        // a quota that no longer grows while the test waits to join it.
        ~ReleaseAll() { allowed = 1 << 30; }
    } releaseAll{allowed};

    // Every window change the user makes reaches the host as exactly one bracket, opened
    // and closed on this thread inside the handler, while Process waits at the host's gate.
    int kind = 1, changes = 0, brackets = 0, formatChanges = 0;
    const char* maxY[] = {"-20", "0", "6"};
    for (int step = 0; step < steps; ++step) {
        // Moves on by 1, 2 or 3 entries in turn, wrapping at five: from 1 to 2, then to 4, then
        // round to 2.
        const int next = (kind + 1 + step % 3) % 5;
        const size_t mark = ForgetRequests();
        Select(IDC_WINDOWING, next);
        const std::vector<int32_t> opcodes = OpcodesSince(mark);
        if (next != kind) {
            ++changes;
            EXPECT_EQ(opcodes, (std::vector<int32_t>{OpBeginChange, OpEndChange})) << "step " << step;
        } else {
            EXPECT_TRUE(opcodes.empty()) << "step " << step;
        }
        brackets += static_cast<int>(std::count(opcodes.begin(), opcodes.end(), OpBeginChange));
        kind = next;
        // Happens at steps 0, 40, 80, 120 and 160. The length stays 1024, so the blocks being fed
        // still match the format.
        if (step % 40 == 0) {
            // A new input format while running: the frame is set up anew inside the
            // bracket, between two blocks.
            const size_t formatMark = ForgetRequests();
            SendMessageA(Item(IDC_TYPE_LIST), CB_SETCURSEL, Int16Entry, 0);
            SetWindowTextA(Item(IDC_LENGTH), "1024");
            Select(IDC_KIND_LIST, KindVectorEntry);
            const std::vector<int32_t> format = OpcodesSince(formatMark);
            ASSERT_FALSE(format.empty());
            EXPECT_EQ(format.front(), OpBeginChange);
            EXPECT_EQ(format.back(), OpEndChange);
            EXPECT_EQ(std::count(format.begin(), format.end(), OpGetStreamFormat), 1) << "the frame set up";
            ++formatChanges;
        }
        Type(IDC_MAX_Y, maxY[step % 3]);
        Type(IDC_MAX_X, step % 2 ? "20000" : "22050");
        allowed += blocks / steps;
    }
    allowed = blocks;
    {
        ReferenceHost::CallScope inside;  // the chart's refresh may call back
        processing.PumpUntilFinished();
    }
    EXPECT_EQ(processing.BlocksProcessed(), blocks);
    EXPECT_EQ(processing.UnexpectedAnswers(), 0);
    EXPECT_EQ(brackets, changes);
    EXPECT_GT(changes, 0);
    EXPECT_GT(formatChanges, 0);
    EXPECT_EQ(copied, samples.bytes) << "the samples passed through";
    Stop();

    // One trace per block, so setting the frame up anew during the run neither lost blocks nor
    // began the recording again.
    EXPECT_EQ(RecordedTraces(host().InstanceNumber(effect->Object())).size(), static_cast<size_t>(blocks));
    Command(IDC_FIRST_TRACE);
    Command(IDC_LAST_TRACE);
    Type(IDC_MIN_Y, "-150");
    // Undoes the limits typed during the run and the -150 just above, so the save below can be
    // compared with the full range. The window is the last one chosen, and the smoothing and
    // recording are those that were loaded.
    Command(IDC_FULL);
    Saved();
    EXPECT_EQ(host().savedBytes, Image(Settings{0.5, 1, kind, 0.0, 22050.0, -196.0, 6.0}));
}

TEST_F(EffectCommandsTest, HostileStreamLengthsLeaveTheEffectIdleAndWhole) {
    // Besides negative, zero and extreme lengths there is 1 << 27, a positive power of two, so
    // neither the sign nor the shape of the number explains why it is turned down.
    const int32_t lengths[] = {-5, 0, -2147483647 - 1, 2147483647, 1 << 27};
    for (int32_t length : lengths) {
        SCOPED_TRACE(length);
        host().streamFormat.capacity = length;
        host().streamFormat.count = length;
        host().playBufferLength = length;
        Start();
        Feed(2, std::vector<int16_t>(64, 100));
        Stop();
        EXPECT_TRUE(RecordedTraces(host().InstanceNumber(effect->Object())).empty()) << "no frame, nothing analysed";
        Select(IDC_KIND_LIST, KindPlayBufferEntry);
        // The length is still passed on to the pins unchanged; it is the analysis that stays idle.
        EXPECT_EQ(host().pinFormats.back().format.count, length);
        Block format{};
        EXPECT_EQ(effect->Call(SlotGetPinFormat, {0, 0, Word(&format)}), 0u);
        EXPECT_EQ(format.capacity, length);
    }
    // Pin counts of none or below: the format goes to no pin, and the bracket still closes.
    host().inputCount = -3;
    host().outputCount = 0;
    host().pinFormats.clear();
    const size_t mark = ForgetRequests();
    Select(IDC_KIND_LIST, KindVectorEntry);
    // Each count is asked for once and no format follows, for a negative count just as for zero.
    EXPECT_EQ(OpcodesSince(mark),
              (std::vector<int32_t>{OpBeginChange, OpGetOutputCount, OpGetInputCount, OpIsRunning, OpEndChange}));
    EXPECT_TRUE(host().pinFormats.empty());
    // Put back so that the last part runs with ordinary pins.
    host().inputCount = host().outputCount = 1;
    // A stream format of every flag and no sense is shown without harm.
    host().streamFormat.flags = 0xFFFFFFFF;
    host().streamFormat.count = -2147483647 - 1;
    Start();
    Stop();
    // With every flag set at once, the play buffer is the kind that is shown.
    EXPECT_EQ(Selection(IDC_KIND_LIST), KindPlayBufferEntry);
    EXPECT_EQ(Saved().smoothing, 0.75);
}

}  // namespace
