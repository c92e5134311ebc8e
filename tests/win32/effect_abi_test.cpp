// The module's exports and slots as a host meets them: names, members, base answers,
// calling convention, floating-point manners and instance lifetime.
#include <windows.h>

#include <cstring>
#include <thread>

#include "host/checked_call.h"
#include "host/processing_thread.h"
#include "host/resource_counts.h"
#include "tests/win32/module_fixture.h"

using namespace host;

namespace {

// Loads the module the way a host does and checks the binary contract: exported calls, object
// members, slot answers, stack balance, floating-point state and instance lifetime. Tests call
// slots by number with raw 32-bit words, and a reference host answers and counts the requests the
// effect sends back. Each effect is destroyed before its recorded stack imbalances are read, so
// the destroying call is covered too. The last tests move the calls to other threads.
int32_t __attribute__((cdecl)) TwoWordCdecl(int32_t a, int32_t b) { return a + b; }

// The x87 unit and SSE keep separate control state, so these helpers come in two pairs and a test
// must save and restore both.
uint16_t X87ControlWord() {
    uint16_t word;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}
void SetX87ControlWord(uint16_t word) { __asm__ __volatile__("fldcw %0" : : "m"(word)); }
uint32_t Mxcsr() {
    uint32_t value;
    __asm__ __volatile__("stmxcsr %0" : "=m"(value));
    return value;
}
void SetMxcsr(uint32_t value) { __asm__ __volatile__("ldmxcsr %0" : : "m"(value)); }

}  // namespace

using EffectInfoTest = ModuleTest;

// The argument 77 is a fill value: words that still hold it afterwards were left alone, so only
// words 0, 1 and 4 may be written.
TEST_F(EffectInfoTest, NameKindAndOnlyTheThreeInfoWords) {
    EffectInfo info = module->GetInfo(77);
    EXPECT_STREQ(info.name, "FFT");
    // The rest of the 12-byte field must be zero, not just the terminator at byte 3.
    for (int i = 3; i < 12; ++i) EXPECT_EQ(info.name[i], 0) << "byte " << i << " of the name field";
    EXPECT_EQ(info.kind, 85);
    const int32_t expected[8] = {1, 1, 77, 77, 1, 77, 77, 77};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(info.words[i], expected[i]) << "info word " << i;
}

TEST_F(EffectInfoTest, MissingInfoRecordIsAccepted) {
    EffectInfo info = module->GetInfo(77, false);
    EXPECT_STREQ(info.name, "FFT");
    EXPECT_EQ(info.kind, 85);
}

using LoadEffectTest = ModuleTest;

// The two load arguments must arrive in separate members, which is why they differ.
TEST_F(LoadEffectTest, MembersAfterConstruction) {
    EffectInstance effect = Load(1234, 5678);
    const EffectObject* object = effect.Object();
    EXPECT_EQ(object->hostCallback, reinterpret_cast<void*>(&ReferenceHost::Callback));
    EXPECT_EQ(object->hostFlag, 0);
    EXPECT_EQ(object->hostValue1, 1234);
    EXPECT_EQ(object->hostWord1, 0);
    EXPECT_EQ(object->hostWord2, 0);
    EXPECT_EQ(object->hostValue2, 5678);
    EXPECT_EQ(object->hostWord3, 2);
    effect.Destroy();
    EXPECT_TRUE(effect.imbalances.empty());
}

TEST_F(LoadEffectTest, NullCallbackMakesNoEffect) { EXPECT_EQ(module->LoadEffect(nullptr, 1, 2), nullptr); }

TEST_F(LoadEffectTest, ManyInstancesLeaveNoMemoryBehind) {
    // Warms up first, so that memory the runtime allocates once is not counted against the
    // instances.
    for (int i = 0; i < 20; ++i) Load().Destroy();  // the runtime's own first-use allocations
    size_t before = HeapBytesInUse();
    for (int i = 0; i < 2000; ++i) {
        EffectInstance effect = Load(i, -i);
        effect.Destroy();
        ASSERT_TRUE(effect.imbalances.empty());
    }
    // The allowance is smaller than the number of rounds: even one byte lost per instance would
    // add 2000 and exceed it.
    EXPECT_LE(HeapBytesInUse(), before + 1024) << "instances left memory behind";
}

TEST_F(LoadEffectTest, InstancesLiveSideBySide) {
    EffectInstance first = Load(1, 1);
    EffectInstance second = Load(2, 2);
    EXPECT_NE(first.Object(), second.Object());
    EXPECT_NE(host().InstanceNumber(first.Object()), host().InstanceNumber(second.Object()));
    // One instance goes while the other is still in use, which would expose state shared between
    // them.
    first.Destroy();
    EXPECT_EQ(second.Object()->hostValue1, 2);
    second.Destroy();
}

class SlotTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        // Made on the heap because the module has to be loaded before an effect can exist; the
        // teardown releases it before the base class runs its own.
        effect = new EffectInstance(Load());
    }
    void TearDown() override {
        effect->Destroy();
        EXPECT_TRUE(effect->imbalances.empty()) << "a slot left the stack unbalanced";
        delete effect;
        ModuleTest::TearDown();
    }
    // Fills the buffer first, so a slot that writes nothing gives back 31 fill characters. The
    // slot must answer 1 even for a side it does not know.
    std::string PinName(int32_t side, char fill = '#') {
        char name[32];
        std::memset(name, fill, sizeof name);
        name[31] = 0;
        EXPECT_EQ(effect->Call(SlotGetPinName, {0, static_cast<uint32_t>(side), Word(name)}), 1u);
        return name;
    }
    EffectInstance* effect = nullptr;
};

TEST_F(SlotTest, GetNameIsABoundedCopy) {
    char name[16];
    std::memset(name, '#', sizeof name);
    effect->Call(SlotGetName, {Word(name)});
    EXPECT_STREQ(name, "FFT");
    for (int i = 3; i < 12; ++i) EXPECT_EQ(name[i], 0);
    // The buffer is longer than the field, which leaves a marker just behind it to catch a longer
    // copy.
    EXPECT_EQ(name[12], '#') << "wrote beyond the 12-byte field";
}

TEST_F(SlotTest, PinNamesBySide) {
    EXPECT_EQ(PinName(0), "FFT In");
    EXPECT_EQ(PinName(1), "FFT Out");
    EXPECT_EQ(PinName(2), std::string(31, '#')) << "side 2 must write nothing";
    EXPECT_EQ(PinName(-1), std::string(31, '#'));
}

TEST_F(SlotTest, PinCountsComeFromTheHost) {
    host().inputCount = 3;
    host().outputCount = 5;
    EXPECT_EQ(effect->Call(SlotGetInputCount), 3u);
    EXPECT_EQ(effect->Call(SlotGetOutputCount), 5u);
    // The words 7 and 8 differ from both pin counts, so an answer that merely echoed an argument
    // would be noticed.
    EXPECT_EQ(effect->Call(SlotQueryInputPins, {7, 8}), 3u);
    EXPECT_EQ(effect->Call(SlotQueryOutputPins, {7, 8}), 5u);
    EXPECT_EQ(host().opcodeCounts[OpQueryInputPins], 0) << "the effect answers with its pin count";
    EXPECT_EQ(host().opcodeCounts[OpQueryOutputPins], 0);
    // Two requests each: one from the count slot and one from the query slot.
    EXPECT_EQ(host().opcodeCounts[OpGetInputCount], 2);
    EXPECT_EQ(host().opcodeCounts[OpGetOutputCount], 2);
}

// Slots whose answer is the base behaviour; each is called with the words it takes.
struct BaseAnswer {
    Slot slot;
    uint32_t answer;
};

TEST_F(SlotTest, BaseAnswersWithBalancedStack) {
    double value = 12.5;
    Block format{};
    Block* blocks[1] = {&format};
    // Word 1 holds the address of the value above, so a slot that wrote through it would change
    // the 12.5 checked at the end.
    const uint32_t pointerWords[11] = {0, Word(&value), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const BaseAnswer answers[] = {
        {SlotHook14, 0}, {SlotHook15, 1}, {SlotHook16, 1}, {SlotHook23, 0}, {SlotHook24, 0},
    };
    for (const BaseAnswer& expected : answers)
        EXPECT_EQ(effect->CallWithWords(expected.slot, pointerWords, slotArgumentWords[expected.slot]), expected.answer)
            << "slot " << expected.slot;
    EXPECT_EQ(effect->Call(SlotProcess, {Word(blocks), Word(blocks), 0}), 1u);
    EXPECT_EQ(effect->Call(SlotGetPinFormat, {0, 0, Word(&format)}), 0u);
    EXPECT_EQ(effect->Call(SlotFormatChanged, {0, 0, Word(&format)}), 0u);
    // The slots with an effect of their own have their tests beside the commands.
    for (Slot quiet : {SlotHook20, SlotHook21, SlotSettingChanged})
        effect->CallWithWords(quiet, pointerWords, slotArgumentWords[quiet]);
    // The answers of the last group are not compared; what counts is that those slots sent the
    // host no parameters and saved no bytes.
    EXPECT_TRUE(host().parameters.empty());
    EXPECT_TRUE(host().savedBytes.empty());
    EXPECT_EQ(value, 12.5);
}

TEST_F(SlotTest, WindowHandleIsTheDialogsEveryTime) {
    const uint32_t handle = effect->Call(SlotGetWindowHandle);
    // The slot answers with a 32-bit word, widened before it is turned into a handle.
    HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    ASSERT_TRUE(IsWindow(window));
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    EXPECT_STREQ(name, "#32770") << "a dialog";
    EXPECT_EQ(effect->Call(SlotGetWindowHandle), handle);
}

TEST_F(SlotTest, CallerFloatingPointStateSurvivesEverySlot) {
    const uint16_t callerControl = 0x0C7F;         // round toward zero, single precision
    const uint32_t callerMxcsr = 0x7F80 | 0x0001;  // round toward zero, a sticky invalid flag
    const uint16_t savedControl = X87ControlWord();
    const uint32_t savedMxcsr = Mxcsr();
    char buffer[64] = {};
    const uint32_t words[11] = {0, 0, Word(buffer), 0, 0, 0, 0, 0, 0, 0, 0};
    for (Slot slot : {SlotGetName, SlotGetPinName, SlotGetInputCount, SlotQueryInputPins, SlotQueryOutputPins}) {
        // This slot takes the buffer as its first word, while the pin name slot takes it as its
        // third; starting two words later puts it in front.
        const uint32_t* args = slot == SlotGetName ? words + 2 : words;
        // The caller's state is set right before the call, and both registers are read right after
        // it and before either is restored. The checks come last, so the test library does not run
        // under the unusual rounding mode.
        SetX87ControlWord(callerControl);
        SetMxcsr(callerMxcsr);
        effect->CallWithWords(slot, args, slotArgumentWords[slot]);
        uint16_t control = X87ControlWord();
        uint32_t mxcsr = Mxcsr();
        SetX87ControlWord(savedControl);
        SetMxcsr(savedMxcsr);
        EXPECT_EQ(control, callerControl) << "slot " << slot;
        EXPECT_EQ(mxcsr, callerMxcsr) << "slot " << slot;
    }
}

TEST_F(SlotTest, CallsFromAnotherThreadCallBackOnThatThread) {
    uint32_t answer = 0;
    std::thread other([&] { answer = effect->Call(SlotGetInputCount); });
    // The join comes before the answer is read, so the two threads do not touch it at the same
    // time.
    other.join();
    EXPECT_EQ(answer, 1u);
}

TEST(CheckedCallTest, CatchesAWrongCallingConvention) {
    const uint32_t words[2] = {40, 2};
    // Starts at a value neither call should give, so a result that was not written shows up.
    int32_t imbalance = 99;
    EXPECT_EQ(CheckedCall(reinterpret_cast<const void*>(&TwoWordCdecl), nullptr, words, 2, 0, &imbalance), 42u);
    EXPECT_EQ(imbalance, 0) << "called as cdecl, it balances";
    CheckedCall(reinterpret_cast<const void*>(&TwoWordCdecl), nullptr, words, 2, 1, &imbalance);
    // A thiscall function removes its own stack arguments and a cdecl one leaves them: two words
    // of 4 bytes make -8.
    EXPECT_EQ(imbalance, -8) << "a cdecl function where a thiscall slot belongs leaves its words";
}

TEST_F(SlotTest, ProcessBeforeAnyRunIsIdle) {
    int16_t samples[4] = {1, -2, 3, -4};
    int16_t copied[4] = {7, 7, 7, 7};
    Block input{};
    input.data = Word(samples);
    input.flags = KindVector | TypeInt16;
    input.count = input.capacity = 4;
    Block output = input;
    // The output shares the input's description but has its own samples, so a copy would show as
    // the 7s being replaced.
    output.data = Word(copied);
    Block* inputs[1] = {&input};
    Block* outputs[1] = {&output};
    EXPECT_EQ(effect->Call(SlotProcess, {Word(inputs), Word(outputs), 0}), 1u);
    for (int16_t sample : copied) EXPECT_EQ(sample, 7) << "no frame yet: nothing analysed, nothing copied";
}

TEST_F(SlotTest, BlocksGoThroughProcessOnTheProcessingThreadBesideChanges) {
    // Supplies empty blocks, with a type but no samples set, and ends the run by returning false
    // once n reaches 200.
    ProcessingThread processing(*effect, [](int n, Block& input, Block& output) {
        input = Block{};
        input.flags = KindVector | TypeInt16;
        output = input;
        return n < 200;
    });
    // The user-interface side keeps opening and closing changes while blocks flow.
    for (int i = 0; i < 50 && !processing.Finished(); ++i) {
        ReferenceHost::CallScope scope;
        // Every change opened is closed in the same round, so none is still open when the loop
        // ends early.
        ReferenceHost::Callback(effect->Object(), OpBeginChange, 0, 0);
        ReferenceHost::Callback(effect->Object(), OpEndChange, 0, 0);
    }
    // Waits for the processing thread to finish before its counters are read.
    processing.PumpUntilFinished();
    EXPECT_EQ(processing.BlocksProcessed(), 200);
    EXPECT_EQ(processing.UnexpectedAnswers(), 0);
}
