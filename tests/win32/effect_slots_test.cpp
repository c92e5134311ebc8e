// PlugIn's slots for pins, parameters, settings and formats, driven through raw slot
// indexes by the reference host.
#include <cstring>
#include <string>
#include <vector>

#include "tests/win32/module_fixture.h"

using namespace host;

namespace {

// Wraps each test in one effect whose life lies inside that of the base fixture: the base is set
// up before the effect is made and torn down after it is deleted.
class EffectSlotTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        effect = new EffectInstance(Load());
    }
    void TearDown() override {
        effect->Destroy();
        // The list belongs to the wrapper, so it is read after Destroy has run but before the
        // delete.
        EXPECT_TRUE(effect->imbalances.empty()) << "a slot left the stack unbalanced";
        delete effect;
        ModuleTest::TearDown();
    }
    EffectInstance* effect = nullptr;
};

TEST_F(EffectSlotTest, PinFormatIsThePlayBufferOnBothSidesOnly) {
    host().playBufferLength = 4096;
    const struct {
        int32_t side;
        int32_t answer;
        bool written;
        // The expected flag is the reverse of the side index: side 0 gives 1, side 1 gives 0.
        uint8_t inputSide;
    } cases[] = {{0, 0, true, 1}, {1, 1, true, 0}, {2, -1, false, 0}, {-1, -1, false, 0}, {0x40000000, -1, false, 0}};
    for (const auto& c : cases) {
        Block format;
        // A nonzero fill makes a stray write visible even when it writes zeros.
        std::memset(&format, 0x5A, sizeof format);
        const Block before = format;
        EXPECT_EQ(static_cast<int32_t>(effect->Call(SlotGetPinFormat, {3, static_cast<uint32_t>(c.side), Word(&format)})),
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
        // These bytes must still hold the fill: the slot sets flags, count, capacity and inputSide
        // and leaves the rest of the record alone.
        EXPECT_EQ(format.data, before.data);
        EXPECT_EQ(std::memcmp(format.rest, before.rest, sizeof format.rest), 0);
    }
    // Side 0 is valid, so the -1 comes from the null record alone.
    EXPECT_EQ(static_cast<int32_t>(effect->Call(SlotGetPinFormat, {0, 0, 0})), -1) << "no record to fill";
}

TEST_F(EffectSlotTest, PinFormatCarriesHostileLengthsAsTheyCome) {
    // The length is passed on without clamping. The third value is the smallest int32_t, written
    // as a subtraction because 2147483648 does not fit in an int.
    for (int32_t length : {-1, 0, -2147483647 - 1, 2147483647}) {
        host().playBufferLength = length;
        Block format{};
        EXPECT_EQ(effect->Call(SlotGetPinFormat, {0, 1, Word(&format)}), 1u);
        EXPECT_EQ(format.count, length);
        EXPECT_EQ(format.capacity, length);
    }
}

TEST_F(EffectSlotTest, DeclaresMaxXThenMinX) {
    effect->Call(SlotDeclareParameters);
    ASSERT_EQ(host().parameters.size(), 2u);
    const char* names[2] = {"MaxX", "MinX"};
    for (int i = 0; i < 2; ++i) {
        const ParameterDeclaration& declared = host().parameters[i];
        EXPECT_EQ(declared.name, names[i]);
        // Comparing all 300 bytes also proves that the unused ones are zero. The 4 copied bytes
        // leave out the name's terminator, which the zero fill supplies.
        std::vector<uint8_t> expected(300, 0);
        std::memcpy(expected.data(), names[i], 4);
        expected[280] = 1;
        expected[284] = 7;
        expected[288] = 8;
        // The position in declaration order: 0 for MaxX, 1 for MinX.
        expected[292] = static_cast<uint8_t>(i);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&declared.record);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 300), expected) << names[i];
    }
}

}  // namespace
