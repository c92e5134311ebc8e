/*
 * Pins down, mostly through tables of typed text and expected results, how dialog input becomes a
 * print format, a chart limit, a smoothing factor or an input format plan. One typed text is used
 * twice: its characters give the shape (width and decimals) and its number gives the value, and a
 * commit prints the value the rules settle on in the typed shape. Axis commits are judged against
 * the constant kReview, which tests copy before changing a limit or rate. A commit's result can
 * then go to ReadBackText together with the value the chart kept. Doubles are compared exactly, so
 * a change in rounding or in how much text is read shows up.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "dialog/command_rules.h"
#include "protocol/host_protocol.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN is unequal even to itself, so it serves as an input here and not as an expected value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The width counts characters, not digits: in "-196.0" the sign and three digits before the point
// give 4, and one character after it gives .1. Blanks and letters count too. The first point
// splits the text, so "1.2.3" has the two characters and second point of "2.3" as 3 decimals.
// Without a point the precision has no digits ("%4.f"), which printf takes as no decimals.
TEST(FormatFromText, WidthBeforeThePointAndDecimalsAfterIt) {
    const struct {
        std::string text;
        const char* format;
    } cases[] = {
        {"100.25", "%3.2f"},
        {"1000", "%4.f"},
        {"-196.0", "%4.1f"},
        {"6.0", "%1.1f"},
        {"", "%0.f"},
        {".", "%0.0f"},
        {"5.", "%1.0f"},
        {".5", "%0.1f"},
        {"1.2.3", "%1.3f"},
        {"   6", "%4.f"},
        {"a.bc", "%1.2f"},
        {std::string(498, '9') + ".", "%498.0f"},
        {"." + std::string(498, '0'), "%0.498f"},
        // Never more than the longest committed text is looked at.
        {std::string(3000, '1'), "%2047.f"},
        {std::string(3000, '1') + ".5", "%2047.f"},
    };
    // The cut keeps the failure message readable for the texts of 3000 characters.
    for (const auto& c : cases) EXPECT_EQ(FormatFromText(c.text).Text(), c.format) << c.text.substr(0, 40);
}

// The width is a minimum that pads on the left, not a maximum: "-250" is 4 wide, so 6 prints as
// three blanks and a 6, while 22050 in the width of "1000" still takes 5 characters. "1e3" has no
// point and so counts as width 3 without decimals; its exponent plays no part in the shape.
TEST(PrintValue, PrintsInTheShapeOfTheTypedText) {
    const struct {
        const char* typed;
        double value;
        const char* printed;
    } cases[] = {
        {"-250", 6.0, "   6"},    {"100.25", 6.0, "6.00"},      {"1000", 22050.0, "22050"},
        {"0.0", 0.125, "0.1"},    {"12.3456", -1.5, "-1.5000"}, {"", 86.1328125, "86"},
        {"   .  ", 3.75, "3.75"}, {"1e3", 1.0, "  1"},          {"-0.5", -0.04, "-0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintValue(FormatFromText(c.typed), c.value), c.printed) << c.typed << " with " << c.value;
    }
}

// The widest prints any typed text and any double can make: the text is whole, ends
// where its length says, and reads back as the value printed.
TEST(PrintValue, WorstCasesAreWholeAndBounded) {
    // The point and 2046 characters make 2047, the longest text that is looked at, so this gives
    // the most decimals a format can have.
    const std::string manyDecimals = "." + std::string(2046, '5');
    // The same length without a point puts everything into the width instead.
    const std::string manyDigits(2047, '7');
    const struct {
        std::string typed;
        double value;
        // Written as a sum of sign, digits before the point, point and decimals. DBL_MAX has 309
        // digits before the point, so its longest positive print is 309 + 1 + 2046 = 2356
        // characters; a buffer sized from the typed length alone would be too short.
        size_t length;
        double readBack;
    } cases[] = {
        {manyDecimals, DBL_MAX, 309 + 1 + 2046, DBL_MAX},
        {manyDecimals, -DBL_MAX, 1 + 309 + 1 + 2046, -DBL_MAX},
        {manyDigits, DBL_MAX, 2047, DBL_MAX},
        {manyDigits, -1e-300, 2047, 0.0},  // "-0" in a field of 2047
        {std::string(5000, '7'), 1.0, 2047, 1.0},
        {manyDecimals, DBL_MIN, 1 + 1 + 2046, DBL_MIN},  // every decimal of it fits
    };
    for (const auto& c : cases) {
        const std::string printed = PrintValue(FormatFromText(c.typed), c.value);
        EXPECT_EQ(printed.size(), c.length);
        // Reading the text back catches a cut or garbled print that happens to have the right
        // length. The "-0" row passes because -0.0 compares equal to 0.0.
        EXPECT_EQ(std::strtod(printed.c_str(), nullptr), c.readBack) << printed.substr(0, 40);
    }
    // printf ignores the precision for infinities and NaN but still honours the width. With 2046
    // decimals and width 0 the text is at most a sign and three letters; with the width 7 of
    // "1234567" it is padded to 7.
    for (double odd : {kInf, -kInf, kNaN}) {
        const std::string printed = PrintValue(FormatFromText(manyDecimals), odd);
        EXPECT_LE(printed.size(), 4u) << "no padding without a width";
        EXPECT_EQ(PrintValue(FormatFromText("1234567"), odd).size(), 7u);
    }
    // PrintFixed takes the width and decimals as numbers, in that order, instead of deriving them
    // from typed text. The width again gives way: 22050 with width 4 and 4 decimals takes 10
    // characters.
    EXPECT_EQ(PrintFixed(1, 5, 0.5), "0.50000");
    EXPECT_EQ(PrintFixed(4, 4, 22050.0), "22050.0000");
    EXPECT_EQ(PrintFixed(1, 2, 44100.0), "44100.00");
    EXPECT_EQ(PrintFixed(4, 4, -DBL_MAX).size(), 1 + 309 + 1 + 4u);
}

TEST(TextReading, BlanksAtTheEndsAndNumbersInTheMannerOfTheCLibrary) {
    EXPECT_EQ(TrimBlanks("   22050  "), "22050");
    // Blanks between other characters stay; just the two ends are trimmed.
    EXPECT_EQ(TrimBlanks("  1 2  "), "1 2");
    EXPECT_EQ(TrimBlanks("    "), "");
    EXPECT_EQ(TrimBlanks(""), "");

    const struct {
        const char* text;
        // The number of characters read before conversion, with the zero and the point counted. At
        // 15, "0.12345678901234567" keeps "0." and 13 decimals, and "123456789012345678" loses its
        // last three digits, which changes the magnitude and not just the precision.
        size_t limit;
        double value;
    } doubles[] = {
        {"  12.5abc", 15, 12.5},
        {"abc", 15, 0.0},
        {"1e3", 15, 1000.0},
        {"-.5", 15, -0.5},
        {"", 15, 0.0},
        {"123456789012345678", 15, 123456789012345.0},
        {"0.12345678901234567", 15, 0.1234567890123},
        {"1e400", 499, kInf},
    };
    for (const auto& c : doubles) EXPECT_EQ(ReadDouble(c.text, c.limit), c.value) << c.text;

    // Reading stops at the first character that can't continue an integer, so "1024.9" gives 1024,
    // and text without a leading number gives 0. Values beyond 32 bits saturate at the nearer end
    // instead of wrapping. The lowest value is written as -2147483647 - 1 because 2147483648
    // doesn't fit an int before the minus is applied.
    const struct {
        const char* text;
        int32_t value;
    } integers[] = {
        {"  42x", 42},
        {"+7", 7},
        {"", 0},
        {"-5", -5},
        {"abc", 0},
        {"2147483647", 2147483647},
        {"99999999999999", 2147483647},
        {"-99999999999999", -2147483647 - 1},
        {"1234567890123456789", 2147483647},  // the first 15 characters, saturated
        {"1024.9", 1024},
    };
    for (const auto& c : integers) EXPECT_EQ(ReadInteger(c.text, kShortTextLimit), c.value) << c.text;
}

// Review of a run at 44100 Hz with X limits 100 to 20000 Hz and Y limits -196 to 6 dB.
constexpr ChartLimits kReview{100.0, 20000.0, -196.0, 6.0, 44100.0, true};

// Shared by the test with trace data and the one without.
struct AxisCase {
    AxisLimit which;
    const char* typed;
    // Compared just in the test with trace data; the test without it checks setsChart and shown
    // alone.
    double value;
    const char* shown;
};

// A limit that would cross the opposite one is dropped for the chart's own, while a negative lower
// X becomes 0 and an upper X above half the rate becomes that half. The finite check has to come
// before those two: otherwise "inf" would end as 22050 and "-inf" as 0, where the table expects
// 20000 and 100. Y fields keep their padding and X fields lose it: "abc" as upper Y shows "  0",
// while "-5" as lower X, also wider than its result, shows "0".
TEST(AxisCommit, TypedLimitsAgainstTheChart) {
    const AxisCase cases[] = {
        {AxisLimit::MaxY, "-250", 6.0, "   6"},  // below the lower limit: the chart's own, typed width
        {AxisLimit::MaxY, "3.5", 3.5, "3.5"},
        {AxisLimit::MaxY, "-196", -196.0, "-196"},  // equal to the opposite limit is accepted
        {AxisLimit::MaxY, "-196.01", 6.0, "6.00"},
        {AxisLimit::MaxY, "abc", 0.0, "  0"},
        {AxisLimit::MinY, "10", -196.0, "-196"},
        {AxisLimit::MinY, "6", 6.0, "6"},
        {AxisLimit::MinY, "-300.5", -300.5, "-300.5"},
        {AxisLimit::MinX, "-5", 0.0, "0"},  // negative: 0, blanks removed
        {AxisLimit::MinX, "30000", 100.0, "100"},
        {AxisLimit::MinX, "20000", 20000.0, "20000"},
        {AxisLimit::MinX, "100.5", 100.5, "100.5"},
        {AxisLimit::MaxX, "30000", 22050.0, "22050"},  // above half the rate: that half
        {AxisLimit::MaxX, "50", 20000.0, "20000"},
        {AxisLimit::MaxX, "100", 100.0, "100"},
        {AxisLimit::MaxX, "30000.5", 22050.0, "22050.0"},
        // Not finite: no limit, the chart keeps its own.
        {AxisLimit::MaxX, "inf", 20000.0, "20000"},
        {AxisLimit::MinX, "-inf", 100.0, "100"},
        {AxisLimit::MaxY, "nan", 6.0, "  6"},
        {AxisLimit::MinY, "-1e999", -196.0, "  -196"},
        {AxisLimit::MaxY, "infinity", 6.0, "       6"},
    };
    for (const AxisCase& c : cases) {
        const AxisCommit commit = CommitAxisText(c.which, c.typed, kReview);
        // Dropped text still sets the chart, to the limit it already has.
        EXPECT_TRUE(commit.setsChart) << c.typed;
        EXPECT_EQ(commit.value, c.value) << c.typed;
        EXPECT_EQ(commit.shown, c.shown) << c.typed;
    }
}

// Y limits further apart than the double range would leave the chart no vertical scale.
TEST(AxisCommit, YLimitsStayWithinTheDoubleRangeOfEachOther) {
    // The rule is about the difference of the two limits, not their size. 1e308 against -1e308 is
    // 2e308 apart, which overflows to infinity, so the old limit stays; against -7e307 it is
    // 1.7e308, below the double maximum of about 1.797e308, and is accepted. The last row is
    // exactly the maximum apart and still passes.
    const struct {
        AxisLimit which;
        const char* typed;
        double yMin, yMax;
        double value;
    } cases[] = {
        {AxisLimit::MaxY, "1e308", -1e308, 6.0, 6.0},
        {AxisLimit::MinY, "-1e308", -196.0, 1e308, -196.0},
        {AxisLimit::MaxY, "1.7976931348623157e308", -1e300, 6.0, 6.0},
        {AxisLimit::MaxY, "1e308", -7e307, 6.0, 1e308},  // 1.7e308 apart: within the range
        {AxisLimit::MinY, "-1e308", -196.0, 7e307, -1e308},
        {AxisLimit::MaxY, "1.7976931348623157e308", 0.0, 6.0, 1.7976931348623157e308},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row, so no row sees the limits of the one before.
        ChartLimits limits = kReview;
        limits.yMin = c.yMin;
        limits.yMax = c.yMax;
        const AxisCommit commit = CommitAxisText(c.which, c.typed, limits);
        EXPECT_TRUE(commit.setsChart) << c.typed;
        EXPECT_EQ(commit.value, c.value) << c.typed << " against " << c.yMin << " to " << c.yMax;
    }
}

// The cap follows activeSampleRate and not a fixed frequency: at 48000 Hz, 30000 becomes 24000
// while 23000 passes unchanged.
TEST(AxisCommit, UpperXAtHalfTheActiveRate) {
    ChartLimits live = kReview;
    live.activeSampleRate = 48000.0;
    EXPECT_EQ(CommitAxisText(AxisLimit::MaxX, "30000", live).value, 24000.0);
    EXPECT_EQ(CommitAxisText(AxisLimit::MaxX, "23000", live).value, 23000.0);
    live.activeSampleRate = 8000.0;  // even below the lower limit, half the rate wins
    EXPECT_EQ(CommitAxisText(AxisLimit::MaxX, "20000", live).value, 4000.0);
}

// The chart may keep another value than the commit asked for, so the field is printed again from
// the kept value. Typed "100.5" lands on two bins, 2 * 43.06640625 = 86.1328125, and its one
// decimal makes that "86.1". "1.25" lies below the lower limit and is replaced, yet its two
// decimals still shape the kept value as "21963.87".
TEST(AxisCommit, XFieldsShowWhatTheChartKeptInTheShapeOfThePrintedText) {
    const struct {
        AxisLimit which;
        const char* typed;
        double kept;
        const char* shown;
    } cases[] = {
        {AxisLimit::MinX, "100.5", 86.1328125, "86.1"},  // snapped to whole bins of 43.06640625 Hz
        {AxisLimit::MaxX, "30000", 22050.0, "22050"},
        {AxisLimit::MaxX, "30000.5", 22007.0, "22007.0"},
        {AxisLimit::MinX, "   5", 0.0, "0"},  // the shape of "   5", then trimmed
        {AxisLimit::MaxX, "1.25", 21963.8671875, "21963.87"},
    };
    for (const auto& c : cases) {
        const AxisCommit commit = CommitAxisText(c.which, c.typed, kReview);
        EXPECT_EQ(ReadBackText(commit, c.kept), c.shown) << c.typed;
    }
}

// The typed number has no effect here; just its shape does. Blanks are removed from Y fields as
// well, so "-250" shows "6" where the test with trace data expects three blanks before it.
TEST(AxisCommit, WithoutTraceDataTheChartsLimitInTheTypedShape) {
    ChartLimits idle = kReview;
    idle.hasTraceData = false;
    // Half of a zero rate would cap every positive upper X at 0. The rows for the upper X expect
    // 20000, so the rate must not be applied without trace data.
    idle.activeSampleRate = 0.0;
    const AxisCase cases[] = {
        {AxisLimit::MaxY, "-250", 6.0, "6"},
        {AxisLimit::MinY, "0.5", -196.0, "-196.0"},
        {AxisLimit::MaxX, "100.25", 20000.0, "20000.00"},
        {AxisLimit::MinX, "", 100.0, "100"},
        {AxisLimit::MinX, "-5", 100.0, "100"},
        {AxisLimit::MaxX, "nan", 20000.0, "20000"},
    };
    for (const AxisCase& c : cases) {
        const AxisCommit commit = CommitAxisText(c.which, c.typed, idle);
        EXPECT_FALSE(commit.setsChart) << c.typed;
        EXPECT_EQ(commit.shown, c.shown) << c.typed;
    }
}

// The 498 blanks and the 7 fill the 499 characters, so "5.5" is cut off before both the value and
// the shape are taken. The width is therefore 499, which puts the 7 behind 498 blanks again. A Y
// limit is used because an X field would drop the blanks.
TEST(AxisCommit, OnlyTheFirst499CharactersAreRead) {
    // Read whole, the text would be 75.5 and give a format with a decimal.
    const std::string typed = std::string(498, ' ') + "7" + "5.5";
    const AxisCommit commit = CommitAxisText(AxisLimit::MaxY, typed, kReview);
    EXPECT_EQ(commit.value, 7.0);
    EXPECT_EQ(commit.shown, std::string(498, ' ') + "7");
}

// Unlike an axis limit, a factor out of range falls back to 0 and not to the current one; both
// ends, 0 and 1, are accepted. The shown text has five decimals whatever was typed. Reading stops
// after 15 characters, so "0.1234567890123456" is stored as 0.1234567890123 and shown rounded as
// "0.12346".
TEST(SmoothingCommit, OutsideZeroToOneIsZero) {
    const struct {
        const char* typed;
        double current;
        double smoothing;
        const char* shown;
    } cases[] = {
        {"1.5", 0.75, 0.0, "0.00000"},   {"0.5", 0.75, 0.5, "0.50000"},
        {"-0.1", 0.75, 0.0, "0.00000"},  {"1", 0.75, 1.0, "1.00000"},
        {"0", 0.75, 0.0, "0.00000"},     {"abc", 0.75, 0.0, "0.00000"},
        {"nan", 0.75, 0.0, "0.00000"},   {"0.123456789", 0.0, 0.123456789, "0.12346"},
        {"-0", 0.0, 0.0, "0.00000"},  // equal to the factor: it stays, no "-0.00000"
        {"0.75", 0.75, 0.75, "0.75000"}, {"0.1234567890123456", 0.0, 0.1234567890123, "0.12346"},
    };
    for (const auto& c : cases) {
        const SmoothingCommit commit = CommitSmoothingText(c.typed, c.current);
        EXPECT_EQ(commit.smoothing, c.smoothing) << c.typed;
        // EXPECT_EQ can't tell -0.0 from 0.0, so the sign bit is checked separately. Typed "-0"
        // equals a current 0.0, which is then left in place.
        EXPECT_FALSE(std::signbit(commit.smoothing) && c.current == 0.0) << c.typed;
        EXPECT_EQ(commit.shown, c.shown) << c.typed;
    }
    EXPECT_EQ(SmoothingInRange(kInf), 0.0);
    // A NaN fails every comparison, so a check for "below 0 or above 1" would let it through; its
    // sign makes no difference.
    EXPECT_EQ(SmoothingInRange(-kNaN), 0.0);
    EXPECT_EQ(SmoothingInRange(1.0), 1.0);
}

// Kind and type are bits that are joined: a vector of 32-bit floats gives 0x1 | 0x20 = 0x21. A
// play buffer drops the type and keeps 0x2. Lengths below 2, empty text included, become 2 and ask
// for the field to be rewritten, while "2" itself is left alone; "99999999999" saturates.
TEST(InputFormatPlan, KindTypeAndLength) {
    const struct {
        uint32_t kind;
        uint32_t type;
        const char* length;
        bool typeList, lengthField, buffering, resets;
        uint32_t flags;
        int32_t count;
        bool sends;
    } cases[] = {
        {KindPlayBuffer, TypeInt32, "16", false, false, false, false, 0x2, 4096, true},
        {KindVector, TypeFloat32, "1024", true, true, false, false, 0x21, 1024, true},
        {KindVarLength, TypeFloat32, "1024", true, true, true, false, 0x2020, 1024, true},
        {KindVector, TypeInt32, "", true, true, false, true, 0x5, 2, true},
        {KindVector, TypeInt16, "1", true, true, false, true, 0x9, 2, true},
        {KindVarLength, TypeDouble64, "-7", true, true, true, true, 0x2040, 2, true},
        {KindVector, TypeInt16, "2", true, true, false, false, 0x9, 2, true},
        {KindVector, TypeInt16, "99999999999", true, true, false, false, 0x9, 2147483647, true},
        // No selection: the lists answer all bits set, and nothing is sent.
        {0xFFFFFFFF, TypeInt32, "16", false, false, false, false, 0xFFFFFFFF, 4096, false},
        {KindVector, 0xFFFFFFFF, "16", true, true, false, false, 0xFFFFFFFF, 16, false},
        {0, TypeInt32, "16", true, false, false, false, 0, 1, false},
    };
    for (const auto& c : cases) {
        // Counts the calls of the length callback, which should run just for a play buffer, and
        // then once.
        int asked = 0;
        const InputFormatPlan plan = PlanInputFormat(c.kind, c.type, c.length, [&] {
            ++asked;
            return 4096;
        });
        SCOPED_TRACE(testing::Message() << std::hex << c.kind << " " << c.type << " '" << c.length << "'");
        // Tested as a bit, so the missing selection with all bits set counts as a play buffer too.
        // That is why its row expects 4096 although nothing is sent.
        EXPECT_EQ(asked, (c.kind & KindPlayBuffer) ? 1 : 0);
        EXPECT_EQ(plan.typeListEnabled, c.typeList);
        EXPECT_EQ(plan.lengthFieldEnabled, c.lengthField);
        EXPECT_EQ(plan.bufferingEnabled, c.buffering);
        EXPECT_EQ(plan.resetsLengthText, c.resets);
        EXPECT_EQ(plan.flags, c.flags);
        EXPECT_EQ(plan.count, c.count);
        EXPECT_EQ(plan.capacity, c.count);
        EXPECT_EQ(plan.sends, c.sends);
    }
}

}  // namespace
