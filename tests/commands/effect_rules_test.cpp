/*
 * Checks the effect's format and parameter rules: filling a stream format for each side,
 * describing parameters, accepting proposed formats and planning their display. The display rules
 * read the same kind and type bits that the acceptance rules test. Records are also compared as
 * raw bytes, so a write outside the expected fields is noticed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "dialog/command_rules.h"
#include "effect/effect_rules.h"

namespace {

// Side 0 is marked as input with 1 and side 1 with 0, the reverse of the index, while the answer
// repeats the index. Other sides answer -1. The length is passed on as given, even -5.
TEST(PinFormat, PlayBufferOnBothSidesAndNothingElsewhere) {
    const struct {
        int32_t side;
        int32_t length;
        int32_t answer;
        bool written;
        uint8_t inputSide;
    } cases[] = {
        {0, 1024, 0, true, 1},         {1, 1024, 1, true, 0}, {2, 1024, -1, false, 0},     {-1, 1024, -1, false, 0},
        {0x7FFFFFFF, 4, -1, false, 0}, {0, -5, 0, true, 1},   {1, 0x7FFFFFFF, 1, true, 0},
    };
    for (const auto& c : cases) {
        StreamFormat format;
        // A non-zero pattern makes stray writes visible, zeros included; the copy taken next is
        // the reference for untouched bytes.
        std::memset(&format, 0xA5, sizeof format);
        StreamFormat before = format;
        EXPECT_EQ(FillPinFormat(c.side, c.length, format), c.answer) << c.side;
        if (!c.written) {
            // Covers the whole record with its padding, so a refused side must leave every byte
            // alone.
            EXPECT_EQ(std::memcmp(&format, &before, sizeof format), 0) << c.side;
            continue;
        }
        EXPECT_EQ(format.flags, 0x2u);
        EXPECT_EQ(format.count, c.length);
        EXPECT_EQ(format.capacity, c.length);
        EXPECT_EQ(format.inputSide, c.inputSide);
        EXPECT_EQ(format.data, before.data) << "only the four fields are written";
    }
}

TEST(ParameterDescriptor, NamesConstantsAndIndexInAZeroFilledRecord) {
    for (int32_t index : {0, 1}) {
        const ParameterDescriptor d = MakeParameterDescriptor(index);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&d);
        // Building the 300 bytes by hand fixes the layout as well as the values: a member that
        // moves, or padding left unfilled, fails the comparison. The zeros after the four letters
        // also end the name.
        std::vector<uint8_t> expected(300, 0);
        const char* name = index == 0 ? "MaxX" : "MinX";
        std::memcpy(expected.data(), name, 4);
        expected[280] = 1;
        expected[284] = 7;
        expected[288] = 8;
        expected[292] = static_cast<uint8_t>(index);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 300), expected) << name;
    }
    EXPECT_EQ(ParameterName(2), nullptr);
    EXPECT_EQ(ParameterName(-1), nullptr);
}

// The play buffer bit 0x2 is enough alone. The kinds 0x1 and 0x2000 also need a sample type from
// 0x6C, that is 0x4, 0x8, 0x20 or 0x40; so 0x1 | 0x10 fails, and so does 0x6C without a kind.
TEST(ProposedFormat, AKindWithASampleTypeOrAPlayBuffer) {
    const struct {
        uint32_t flags;
        bool accepted;
    } cases[] = {
        {0x2, true},   {0x1, false}, {0x2000, false},     {0x5, true},        {0x2020, true}, {0x41, true},
        {0x6C, false}, {0x0, false}, {0x1 | 0x10, false}, {0xFFFFFFFF, true}, {0x2008, true},
    };
    for (const auto& c : cases) EXPECT_EQ(AcceptsProposedFormat(c.flags), c.accepted) << std::hex << c.flags;
    EXPECT_TRUE(IsLimitValue(22050.0));
    EXPECT_TRUE(IsLimitValue(-1e308));
    EXPECT_FALSE(IsLimitValue(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsLimitValue(-std::numeric_limits<double>::infinity()));
}

// A play buffer lists 32-bit integers whatever type bits come with it. Otherwise each type bit
// adds an entry, so 0x6C gives four. Without a kind the entry is -1 and the length is left
// untouched.
TEST(FormatDisplay, KindTypeAndLengthOfAStreamFormat) {
    const struct {
        uint32_t flags;
        int32_t count;
        int32_t kindEntry;
        bool typeList;
        // Holds one of the FormatDisplay length states, not a number of samples; the number is in
        // lengthText.
        int length;
        const char* lengthText;
        std::vector<int32_t> types;
    } cases[] = {
        {0x2, 4096, KindEntryPlayBuffer, false, FormatDisplay::LengthDisabled, "", {TypeEntryInt32}},
        {0x2 | 0x40, 4096, KindEntryPlayBuffer, false, FormatDisplay::LengthDisabled, "", {TypeEntryInt32}},
        {0x9, 1024, KindEntryVector, true, FormatDisplay::LengthShown, "1024", {TypeEntryInt16}},
        {0x2020, 512, KindEntryVarLength, true, FormatDisplay::LengthShown, "512", {TypeEntryFloat32}},
        {0x1 | 0x6C,
         -3,
         KindEntryVector,
         true,
         FormatDisplay::LengthShown,
         "-3",
         {TypeEntryInt32, TypeEntryInt16, TypeEntryFloat32, TypeEntryDouble64}},
        {0x40, 8, -1, true, FormatDisplay::LengthUntouched, "", {TypeEntryDouble64}},
        {0x0, 8, -1, true, FormatDisplay::LengthUntouched, "", {}},
    };
    for (const auto& c : cases) {
        const FormatDisplay display = PlanFormatDisplay(c.flags, c.count);
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        EXPECT_EQ(display.kindEntry, c.kindEntry);
        EXPECT_EQ(display.typeListEnabled, c.typeList);
        EXPECT_EQ(display.length, c.length);
        EXPECT_EQ(display.lengthText, c.lengthText);
        // Just the first typeEntryCount entries are compared; what lies behind them doesn't
        // matter.
        EXPECT_EQ(std::vector<int32_t>(display.typeEntries, display.typeEntries + display.typeEntryCount), c.types);
    }
}

}  // namespace
