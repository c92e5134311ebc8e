// The numeric field's commit rules: what a field shows after a commit or a wheel message.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "dialog/edit_commit.h"

namespace {

// Feeds texts to the field's commit and wheel functions and compares the string they leave in a
// caller's buffer. A table covers the ordinary rules; each row carries its own limits and goes
// down either the plain commit or the wheel path. Further tests call the reading and stepping
// functions directly, so a failure there can be told from one in printing. The last group works at
// the buffer's edge, with bytes preset to 'x' to show a write past the capacity.
constexpr int32_t noWheel = 0x7fffffff;  // marks a plain commit in the table

// Rows fill this by position, with the upper limit before the lower one. Swapping the two still
// compiles and gives crossed limits.
struct CommitCase {
    // Serves twice: as the message on failure and, with punctuation replaced, as part of the
    // test's name.
    const char* what;
    const char* text;
    int32_t delta;  // noWheel: focus loss or Enter
    double maxValue;
    double minValue;
    // When false, the point in the text counts for nothing: the wheel takes 2.50 to 3.5 by a whole
    // unit, and the print without decimals shows 4.
    bool keepDecimals;
    const char* shown;
};

// The larger step wins: two notches on 5.00 give 5 * 0.0001 * 240 = 0.12 against 0.02, hence 4.88,
// while on 0.50 they give 0.012 against 0.02, hence 0.48. Ties in the print go to the even digit,
// so 25e-1. (2.5 with no decimals) shows 2.
const CommitCase commitCases[] = {
    // One notch on a point text steps 1.2 % of the magnitude when that beats one decimal unit.
    {"-196.0 one notch up", "-196.0", 120, DBL_MAX, -DBL_MAX, true, "-193.6"},
    {"0.0 one notch up", "0.0", 120, DBL_MAX, -DBL_MAX, true, "0.1"},
    {"0.05 one notch up", "0.05", 120, DBL_MAX, -DBL_MAX, true, "0.06"},
    {"0.50 two notches down", "0.50", -240, DBL_MAX, -DBL_MAX, true, "0.48"},
    {"5.00 two notches down by its magnitude", "5.00", -240, DBL_MAX, -DBL_MAX, true, "4.88"},
    {"1000.0 one notch up", "1000.0", 120, DBL_MAX, -DBL_MAX, true, "1012.0"},
    {"5. one notch up", "5.", 120, DBL_MAX, -DBL_MAX, true, "6"},
    {"16 one notch down", "16", -120, DBL_MAX, -DBL_MAX, true, "15"},
    {"minimum 2 holds", "2", -120, 999999.0, 2.0, true, "2"},
    {"delta 60 leaves the value", "16", 60, DBL_MAX, -DBL_MAX, true, "16"},
    {"delta -119 leaves the value", "16", -119, DBL_MAX, -DBL_MAX, true, "16"},
    {"delta 250 is two notches", "16", 250, DBL_MAX, -DBL_MAX, true, "18"},
    {"delta -250 is two notches", "16", -250, DBL_MAX, -DBL_MAX, true, "14"},
    {"wheel without kept decimals steps whole units", "2.50", 120, DBL_MAX, -DBL_MAX, false, "4"},
    {"wheel clamps at the maximum", "999999", 120, 999999.0, 2.0, true, "999999"},
    {"wheel on no number", "abc", 120, DBL_MAX, -DBL_MAX, true, "1"},
    // A number past the double range is infinite, and so would be its step of the magnitude.
    {"overflow with a point, one notch down", "1e999.", -120, 5.0, -5.0, true, "5"},
    {"negative overflow with a point, one notch up", "-1e999.0", 120, 5.0, -5.0, true, "-5.0"},
    {"overflow with a point, delta 0", "1e999.", 0, 5.0, -5.0, true, "5"},

    {"12.3456 stays", "12.3456", noWheel, DBL_MAX, -DBL_MAX, true, "12.3456"},
    {"5. loses its point", "5.", noWheel, DBL_MAX, -DBL_MAX, true, "5"},
    {"-.5 gains its zero", "-.5", noWheel, DBL_MAX, -DBL_MAX, true, "-0.5"},
    {"1e3 in full", "1e3", noWheel, DBL_MAX, -DBL_MAX, true, "1000"},
    {"1000000 clamped to 999999", "1000000", noWheel, 999999.0, 2.0, true, "999999"},
    {"1 raised to the minimum", "1", noWheel, 999999.0, 2.0, true, "2"},
    {"a.bc reads 0 with two decimals", "a.bc", noWheel, DBL_MAX, -DBL_MAX, true, "0.00"},
    {"empty text", "", noWheel, DBL_MAX, -DBL_MAX, true, "0"},
    {"leading blanks skipped", "  \t42", noWheel, DBL_MAX, -DBL_MAX, true, "42"},
    {"plus sign and trailing zero", "+7.50", noWheel, DBL_MAX, -DBL_MAX, true, "7.50"},
    {"trailing letters ignored", "12abc", noWheel, DBL_MAX, -DBL_MAX, true, "12"},
    {"exponent without digits ignored", "1e+", noWheel, DBL_MAX, -DBL_MAX, true, "1"},
    {"negative exponent with a point", "25e-1.", noWheel, DBL_MAX, -DBL_MAX, true, "2"},
    {"exponent after the point", "1.e-2", noWheel, DBL_MAX, -DBL_MAX, true, "0.010"},
    {"decimals not kept", "12.345", noWheel, DBL_MAX, -DBL_MAX, false, "12"},
    {"negative zero keeps its sign", "-0.0", noWheel, DBL_MAX, -DBL_MAX, true, "-0.0"},
    {"infinity text reads 0", "inf", noWheel, DBL_MAX, -DBL_MAX, true, "0"},
    {"NaN text reads 0", "nan", noWheel, DBL_MAX, -DBL_MAX, true, "0"},
    {"hexadecimal reads its leading 0", "0x10", noWheel, DBL_MAX, -DBL_MAX, true, "0"},
    {"overflow clamps to the maximum", "1e999", noWheel, 5.0, -5.0, true, "5"},
    {"negative overflow clamps to the minimum", "-1e999", noWheel, 5.0, -5.0, true, "-5"},
    // Upper limit first: with the limits crossed, every value ends on the lower one.
    {"crossed limits end on the minimum", "10", noWheel, 1.0, 5.0, true, "5"},
};

class CommitRules : public testing::TestWithParam<CommitCase> {};

TEST_P(CommitRules, ShowsTheNormalisedText) {
    const CommitCase& c = GetParam();
    EditRules rules;
    rules.maxValue = c.maxValue;
    rules.minValue = c.minValue;
    rules.keepDecimals = c.keepDecimals;
    char shown[EditTextCapacity];
    // A stack buffer that happened to hold zeros could hide a missing terminator; filled with 'x',
    // it cannot.
    std::memset(shown, 'x', sizeof shown);
    // A delta of 0 is a real wheel message and must not be taken for the marker. It sends 1e999.
    // down the wheel path, where an infinite magnitude times 0 would be NaN instead of the
    // expected limit.
    if (c.delta == noWheel) {
        CommitFieldText(c.text, rules, shown, sizeof shown);
    } else {
        WheelFieldText(c.text, rules, c.delta, shown, sizeof shown);
    }
    EXPECT_STREQ(shown, c.shown) << c.what;
}

// GoogleTest accepts only ASCII letters, digits and underscores in these names and requires them
// to be unique.
INSTANTIATE_TEST_SUITE_P(Table, CommitRules, testing::ValuesIn(commitCases),
                         [](const testing::TestParamInfo<CommitCase>& param) {
                             std::string name;
                             for (const char* p = param.param.what; *p; ++p) {
                                 const char c = *p;
                                 name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                                             ? c
                                             : '_';
                             }
                             // The index keeps names apart when labels differ only in replaced
                             // characters: "5. one notch up" becomes 5__one_notch_up_6.
                             return name + "_" + std::to_string(param.index);
                         });

// Every character after the first point counts as a decimal, digit or not: 1.2.3 has three (2,
// point, 3). By the same count the table's 1.e-2 prints with three decimals, as 0.010.
TEST(CommitReading, DecimalsCountFromTheFirstPoint) {
    const struct {
        const char* text;
        bool hasPoint;
        int32_t decimals;
    } cases[] = {{"12", false, 0}, {"12.", true, 0}, {".5", true, 1}, {"1.2.3", true, 3}, {"ab.cd", true, 2}};
    for (const auto& c : cases) {
        const FieldNumber number = ReadFieldNumber(c.text);
        EXPECT_EQ(number.hasPoint, c.hasPoint) << c.text;
        EXPECT_EQ(number.decimals, c.decimals) << c.text;
    }
    // Null reads like empty text: zero, with no point.
    const FieldNumber none = ReadFieldNumber(nullptr);
    EXPECT_FALSE(none.hasPoint);
    EXPECT_EQ(none.value, 0.0);
}

// A wheel notch on -196.0: the magnitude step 196 * 0.0001 * 120 = 2.352 beats 0.1.
TEST(CommitReading, WheelStepOfTheMagnitude) {
    const FieldNumber number = ReadFieldNumber("-196.0");
    // The stepped value comes back unrounded; only printing with one decimal makes it the -193.6
    // of the table's first row. The tolerance allows for 0.0001 having no exact binary form.
    EXPECT_NEAR(WheelFieldValue(number, true, 120), -193.648, 1e-12);
    EXPECT_EQ(WheelFieldValue(number, false, 120), -195.0);
}

// Huge texts: whatever the text, the print stays inside the field and keeps its NUL.
TEST(CommitBounds, TwoThousandDecimalsFit) {
    std::string text = "0.";
    text.append(1999, '0');
    text += '1';  // 2,000 digits after the point
    char shown[EditTextCapacity];
    CommitFieldText(text.c_str(), EditRules{}, shown, sizeof shown);
    // Two characters for "0." and 2,000 decimals, which still fit the field's 2,047.
    ASSERT_EQ(std::strlen(shown), 2002u);
    EXPECT_EQ(std::string(shown, 2), "0.");
    // The final 1 is lost: 1e-2000 is below the smallest double, so the value reads as 0 and
    // prints only zeros.
    EXPECT_EQ(std::string(shown + 2).find_first_not_of('0'), std::string::npos);
}

TEST(CommitBounds, ValueTooWideForItsDecimalsIsCut) {
    // 1e308 has 309 digits before the point; 2,000 decimals cannot follow them.
    std::string text = "1e308.";
    text.append(2000, '7');
    // The 16 extra bytes lie outside the capacity passed below, so an overrun lands in memory the
    // test can inspect.
    char shown[EditTextCapacity + 16];
    std::memset(shown, 'x', sizeof shown);
    CommitFieldText(text.c_str(), EditRules{}, shown, EditTextCapacity);
    // In full the print would take 309 + 1 + 2,000 = 2,310 characters; it is cut to leave room for
    // the NUL.
    ASSERT_EQ(std::strlen(shown), EditTextCapacity - 1);
    EXPECT_EQ(shown[0], '1');
    // Only digits are required here, not zeros, because the double nearest 1e308 is not exactly
    // that power of ten.
    EXPECT_EQ(std::string(shown, 309).find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(shown[309], '.');
    EXPECT_EQ(std::string(shown + 310).find_first_not_of('0'), std::string::npos);
    EXPECT_EQ(shown[EditTextCapacity], 'x') << "written past the field";
}

TEST(CommitBounds, LargestValueInFull) {
    char shown[EditTextCapacity];
    // The default limits turn infinity into the largest finite double, printed as 309 digits
    // without an exponent.
    CommitFieldText("1e999", EditRules{}, shown, sizeof shown);
    ASSERT_EQ(std::strlen(shown), 309u);
    EXPECT_EQ(std::string(shown, 17), "17976931348623157");
    // A notch down from negative overflow stays on the lowest finite value; the sign makes it 310
    // characters.
    WheelFieldText("-1e999", EditRules{}, -120, shown, sizeof shown);
    ASSERT_EQ(std::strlen(shown), 310u);
    EXPECT_EQ(std::string(shown, 18), "-17976931348623157");
}

TEST(CommitBounds, OnlyTheFieldsCharactersAreRead) {
    // Beyond 2,047 characters nothing counts: neither the point nor its decimals.
    std::string text(EditTextCapacity - 1, '9');
    text += ".5";
    const FieldNumber number = ReadFieldNumber(text.c_str());
    EXPECT_FALSE(number.hasPoint);
    EXPECT_EQ(number.value, HUGE_VAL);  // 2,047 nines lie beyond the double range
}

// A short buffer cuts the finished print and does not round again: capacity 9 gives 12345.67, not
// 12345.68.
TEST(CommitBounds, SmallOutputsKeepTheirNul) {
    const struct {
        size_t capacity;
        const char* shown;
    } cases[] = {{1, ""}, {2, "1"}, {4, "123"}, {9, "12345.67"}, {10, "12345.678"}};
    for (const auto& c : cases) {
        char shown[16];
        std::memset(shown, 'x', sizeof shown);
        CommitFieldText("12345.678", EditRules{}, shown, c.capacity);
        EXPECT_STREQ(shown, c.shown) << c.capacity;
        EXPECT_EQ(shown[c.capacity], 'x') << c.capacity;
    }
    char untouched = 'x';
    // With capacity 0 there is no room even for the NUL, so nothing may be written.
    CommitFieldText("1", EditRules{}, &untouched, 0);
    EXPECT_EQ(untouched, 'x');
}

TEST(CommitBounds, SetTextCopyIsBounded) {
    const std::string text(3000, 'a');
    char committed[EditTextCapacity + 1];
    committed[EditTextCapacity] = 'x';
    CopyFieldText(text.c_str(), committed, EditTextCapacity);
    EXPECT_EQ(std::strlen(committed), EditTextCapacity - 1);
    EXPECT_EQ(committed[EditTextCapacity], 'x');
    // Null must overwrite the long text from the previous call with an empty string, not leave it
    // standing.
    CopyFieldText(nullptr, committed, EditTextCapacity);
    EXPECT_STREQ(committed, "");
}

}  // namespace
