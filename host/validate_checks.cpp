// The validator's checks of loading, formats, blocks and settings.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "host/resource_counts.h"
#include "host/validate_support.h"

namespace host {

namespace {
// Signed, because a count may also fall over a run. Difference and the scaling in LoadUnloadCycles
// fill it by position, so the order of the fields matters.
struct Growth {
    long long handles = 0, gdi = 0, user = 0, privateBytes = 0, heapBytes = 0;
};

Growth Difference(const ResourceCounts& before, const ResourceCounts& after) {
    // Both counts become signed before the subtraction: 12 handles falling to 10 give -2, where
    // unsigned arithmetic would wrap to a huge growth.
    auto d = [](size_t a, size_t b) { return static_cast<long long>(b) - static_cast<long long>(a); };
    return Growth{d(before.handles, after.handles), d(before.gdiObjects, after.gdiObjects),
                  d(before.windows, after.windows), d(before.privateBytes, after.privateBytes),
                  d(before.heapBytes, after.heapBytes)};
}

// Growth over `cycles` runs of `cycle`, after a few runs that let caches fill.
bool MeasureCycles(int cycles, const std::function<bool()>& cycle, ResourceCounts& before, ResourceCounts& after) {
    // One failed run, warm-up included, ends the measurement with false. `before` and `after` then
    // hold no usable pair, so callers look at the answer first.
    for (int i = 0; i < 10; ++i)
        if (!cycle()) return false;
    CountResources();  // the first count makes objects of its own under Wine
    before = CountResources();
    for (int i = 0; i < cycles; ++i)
        if (!cycle()) return false;
    after = CountResources();
    return true;
}

// The module beside this program that carries the C++ runtime and nothing else.
std::string BaselineModulePath() {
    // Relies on DefaultModulePath ending in "Orvane.dll": those 10 characters are cut off and the
    // directory with its separator stays, so "C:\bin\Orvane.dll" becomes
    // "C:\bin\orvane-runtime-baseline.dll".
    std::string path = DefaultModulePath();
    return path.substr(0, path.size() - std::strlen("Orvane.dll")) + "orvane-runtime-baseline.dll";
}

}  // namespace

// Measures twice with MeasureCycles: first a module that holds only the C++ runtime, then the
// effect module with one effect made and destroyed per cycle. The check passes when the effect's
// handles, GDI and USER objects grow no more than the runtime's scaled share, and its memory by no
// more than that share plus a slack.
CheckResult LoadUnloadCycles(Validation& v) {
    const int cycles = v.quick ? 200 : 1000;
    // What the compiler's C++ runtime keeps by itself on every load (under Wine 8 with
    // Debian's MinGW-w64 12: two handles, a thread-local slot and its exception arena) is
    // not the effect's doing. Measured first and over few cycles: the slots it keeps are
    // few (about 1088 in all), and the effect's own cycles need most of them.
    constexpr int kBaselineCycles = 40;
    // Stays all zero when the baseline cannot be measured; the effect module then has to answer
    // for all its growth by itself.
    Growth runtime;
    ResourceCounts before, after;
    const std::string baseline = BaselineModulePath();
    // A missing baseline module is no failure: the first load fails, MeasureCycles answers false,
    // and the check goes on with nothing set apart.
    const bool haveBaseline = MeasureCycles(kBaselineCycles, [&]() {
        HMODULE m = LoadLibraryA(baseline.c_str());
        if (!m) return false;
        FreeLibrary(m);
        return true;
    }, before, after);
    if (haveBaseline) {
        const Growth measured = Difference(before, after);
        // Brings growth over 40 cycles to the length of the effect's run: 80 handles become 80 *
        // 1000 / 40 = 2000. Multiplying first keeps small figures, as 3 * 200 / 40 is 15 while 3 /
        // 40 would already be 0.
        auto scaled = [&](long long growth) { return growth * cycles / kBaselineCycles; };
        runtime = Growth{scaled(measured.handles), scaled(measured.gdi), scaled(measured.user),
                         scaled(measured.privateBytes), scaled(measured.heapBytes)};
    }

    ReferenceHost& host = ReferenceHost::Get();
    // Every cycle has its own EffectModule, and the effect is destroyed while that module is still
    // in scope. An unbalanced stack in any call fails the cycle, and with it the whole check.
    const bool loaded = MeasureCycles(cycles, [&]() {
        EffectModule module(v.modulePath);
        if (!module.Loaded()) return false;
        module.GetInfo(0);
        host.Reset();
        void* object = module.LoadEffect(&ReferenceHost::Callback, 0, 0);
        if (!object) return false;
        EffectInstance effect(object);
        effect.Destroy();
        return module.imbalances.empty() && effect.imbalances.empty();
    }, before, after);
    if (!loaded) return {Outcome::Fail, "the module did not load, made no effect or left the stack unbalanced"};
    const Growth module = Difference(before, after);

    // Memory may move by what the loader and the C library keep in caches, never by
    // something per cycle: 256 KiB over the run is under 300 bytes a cycle at 1000.
    constexpr long long kMemorySlack = 256 * 1024;
    // Object counts get no slack, since one object kept per cycle is already a leak: with a
    // runtime share of 2000 handles over 1000 cycles, 2000 pass and 2001 fail. Only the memory
    // figures may exceed the runtime's share, each by the slack. Growth below the share, or
    // negative, passes too.
    const bool flat = module.handles <= runtime.handles && module.gdi <= runtime.gdi && module.user <= runtime.user &&
                      module.privateBytes - runtime.privateBytes <= kMemorySlack &&
                      module.heapBytes - runtime.heapBytes <= kMemorySlack;
    // The counts shown here are the raw ones, with the runtime's share still in them; that share
    // follows separately, so a reader can do the subtraction.
    std::string detail =
        Format("%d cycles: handles %u -> %u, GDI %u -> %u, USER %u -> %u, private memory %zu -> %zu KiB, heap %zu -> "
               "%zu KiB",
               cycles, before.handles, after.handles, before.gdiObjects, after.gdiObjects, before.windows,
               after.windows, before.privateBytes / 1024, after.privateBytes / 1024, before.heapBytes / 1024,
               after.heapBytes / 1024);
    detail += haveBaseline
                  ? Format("; the C++ runtime alone, as many cycles: handles %+lld, private %+lld KiB, heap %+lld KiB",
                           runtime.handles, runtime.privateBytes / 1024, runtime.heapBytes / 1024)
                  : std::string("; no runtime baseline module beside the tool, nothing set apart");
    return {flat ? Outcome::Pass : Outcome::Fail, detail};
}

// Makes a fresh effect for every combination of rate, length, sample type and stream kind, sends
// three blocks through it and compares output with input. With 4 types and 3 kinds the quick run
// covers 2 * 4 * 12 = 96 formats and the full one 5 * 8 * 12 = 480. The first combination that
// fails ends the check.
CheckResult FormatMatrix(Validation& v) {
    const std::vector<int32_t> rates = v.quick ? std::vector<int32_t>{44100, 96000}
                                               : std::vector<int32_t>{22050, 44100, 48000, 96000, 192000};
    // Single samples, odd lengths and lengths that are no power of two stand beside the usual
    // ones, to reach code that assumes a round block.
    const std::vector<int32_t> lengths = v.quick ? std::vector<int32_t>{1, 3, 1000, 4096}
                                                 : std::vector<int32_t>{1, 2, 3, 64, 1000, 1024, 4096, 65536};
    constexpr int kBlocks = 3;
    ReferenceHost& host = ReferenceHost::Get();
    EffectModule module(v.modulePath);
    if (!module.Loaded()) return {Outcome::Fail, "the module did not load"};
    int formats = 0, blocks = 0;
    for (int32_t rate : rates)
        for (int32_t length : lengths)
            for (const SampleKind& type : kTypes)
                for (const StreamKindName& kind : kKinds) {
                    // The host must hold the format before Start, because setting up means that
                    // the effect asks the host for it.
                    SetStream(host, kind.flag, type, length, rate);
                    void* object = module.LoadEffect(&ReferenceHost::Callback, 0, 0);
                    if (!object) return {Outcome::Fail, "LoadEffect made no effect"};
                    EffectInstance effect(object);
                    const bool setUp = StartSetsUp(effect);
                    // An effect that never asked for the format has nothing to be tested with, so
                    // the whole check is skipped. Stop still follows the Start that was made, and
                    // Destroy comes last.
                    if (!setUp) {
                        StopEffect(effect);
                        effect.Destroy();
                        return {Outcome::Skip, "Start does not set the effect up (it asks the host nothing)"};
                    }
                    // The flags are read back from the host's format, and the same value gives the
                    // sample size, the tone and both blocks, so these cannot disagree.
                    const uint32_t flags = host.streamFormat.flags;
                    const size_t bytes = static_cast<size_t>(length) * BytesOf(flags);
                    // Each buffer has exactly the block's size, with no spare room that could hide
                    // an access past the end.
                    GuardedBuffer input(bytes), output(bytes);
                    if (!input.Valid() || !output.Valid()) return {Outcome::Fail, "no memory for the blocks"};
                    std::string why;
                    for (int b = 0; b < kBlocks && why.empty(); ++b) {
                        FillTone(input.Data(), length, flags, b);
                        // Marked afresh for each block; otherwise a block that Process left
                        // unwritten could pass on samples from the one before.
                        std::memset(output.Data(), kUntouched, bytes);
                        // The input announces `length` samples in a buffer of that capacity. The
                        // output has the same capacity but announces 0 samples, as nothing has
                        // been written to it yet.
                        Block in{Word(input.Data()), flags, 0, {}, length, length, {}};
                        Block out{Word(output.Data()), flags, 0, {}, 0, length, {}};
                        Block* inputs[1] = {&in};
                        Block* outputs[1] = {&out};
                        if (CallProcess(effect, inputs, outputs) != 1) why = "Process did not answer 1";
                        else PassedThrough(input.Data(), output, bytes, why);
                        ++blocks;
                    }
                    // The effect is stopped and destroyed before the results are looked at, so a
                    // failing format leaves no live effect behind, and violations noted during
                    // these two calls still count against it.
                    StopEffect(effect);
                    effect.Destroy();
                    ++formats;
                    if (!why.empty())
                        return {Outcome::Fail, Format("%s %s, length %d at %d Hz: %s", kind.name, type.name, length,
                                                      rate, why.c_str())};
                    if (!host.violations.empty())
                        return {Outcome::Fail, Format("%s %s, length %d at %d Hz: %s", kind.name, type.name, length,
                                                      rate, host.violations.front().c_str())};
                }
    // One module serves all formats, so its imbalances are looked at once, after the last of them.
    if (!module.imbalances.empty()) return {Outcome::Fail, "a call left the stack unbalanced"};
    return {Outcome::Pass, Format("%d formats (%zu rates x %zu lengths x 4 types x 3 kinds), %d blocks passed through",
                                  formats, rates.size(), lengths.size(), blocks)};
}

namespace {

// One way to spoil a block. HostileBlocks starts from a valid tone, lets `fill` replace the
// samples, and then applies the count and the null flags.
struct HostileCase {
    const char* name;
    std::function<void(uint8_t* data, int32_t capacity, uint32_t flags)> fill;  // null: data keeps the tone
    int32_t countFactor;  // count = capacity * countFactor / 4
    // The Data flags put a null pointer into a block that is still passed, while nullOutputs and
    // nullInputs pass no block array at all. floatsOnly marks values that an integer sample cannot
    // hold.
    bool nullData, nullOutputData, nullOutputs, nullInputs, floatsOnly;
};

// T has to be named by the caller, since it cannot be deduced from a lambda. The samples are
// written with memcpy because `data` is plain bytes and need not be typed or aligned as T.
template <typename T>
void FillWith(uint8_t* data, int32_t count, const std::function<T(int32_t)>& value) {
    for (int32_t i = 0; i < count; ++i) {
        const T v = value(i);
        std::memcpy(data + static_cast<size_t>(i) * sizeof(T), &v, sizeof(T));
    }
}

// Play Buffer streams carry doubles whatever their type flag says, so the kind is tested along
// with the type. Anything else is written as float; integer formats must therefore not come here.
void FillFloats(uint8_t* data, int32_t count, uint32_t flags, const std::function<double(int32_t)>& value) {
    if ((flags & KindPlayBuffer) || (flags & TypeDouble64))
        FillWith<double>(data, count, value);
    else
        FillWith<float>(data, count, [&](int32_t i) { return static_cast<float>(value(i)); });
}

// The returned functions outlive this call, so they hold `nan` and `inf` by value. A case with a
// null `fill` keeps the tone, because what it spoils is the count or a pointer.
std::vector<HostileCase> HostileCases() {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto noise = [](uint8_t* data, int32_t count, uint32_t flags) {
        // Seeded anew on every call, so a format gets the same noise each time and a failure can
        // be repeated.
        std::mt19937 random(7);
        const size_t bytes = static_cast<size_t>(count) * BytesOf(flags);
        // Any bit pattern is a valid integer sample, so random bytes already span the full scale.
        // As floats the same bytes could form NaNs or infinities, which have cases of their own,
        // so float samples are drawn from a bounded range instead.
        if ((flags & (TypeInt16 | TypeInt32)) && !(flags & KindPlayBuffer)) {
            for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<uint8_t>(random());
        } else {
            const double scale = (flags & TypeInt32) ? 2147483648.0 : 32768.0;
            std::uniform_real_distribution<double> full(-scale, scale);
            FillFloats(data, count, flags, [&](int32_t) { return full(random); });
        }
    };
    return {
        {"silence", [](uint8_t* d, int32_t n, uint32_t f) { std::memset(d, 0, static_cast<size_t>(n) * BytesOf(f)); },
         4, false, false, false, false, false},
        {"full-scale noise", noise, 4, false, false, false, false, false},
        {"NaN", [nan](uint8_t* d, int32_t n, uint32_t f) { FillFloats(d, n, f, [&](int32_t) { return nan; }); }, 4,
         false, false, false, false, true},
        {"infinities",
         [inf](uint8_t* d, int32_t n, uint32_t f) { FillFloats(d, n, f, [&](int32_t i) { return i % 2 ? inf : -inf; }); },
         4, false, false, false, false, true},
        {"denormals",
         [](uint8_t* d, int32_t n, uint32_t f) {
             FillFloats(d, n, f, [&](int32_t i) {
                 // The smallest normal float is about 1.2e-38, so 1e-40 is still a denormal after
                 // the cast to float, and 4.9e-324 is the smallest positive double. The double's
                 // value would become zero as a float, hence the choice by type. Samples alternate
                 // in sign: -tiny, tiny, -tiny, 3 * tiny.
                 const double tiny = (f & TypeFloat32) ? 1e-40 : 4.9e-324;
                 return i % 2 ? tiny * i : -tiny;
             });
         },
         4, false, false, false, false, true},
        {"count 0", nullptr, 0, false, false, false, false, false},
        {"count above capacity", nullptr, 16, false, false, false, false, false},
        {"negative count", nullptr, -4, false, false, false, false, false},
        {"null data", nullptr, 4, true, false, false, false, false},
        {"null output data", nullptr, 4, false, true, false, false, false},
        {"null output array", nullptr, 4, false, false, true, false, false},
        {"null input array", nullptr, 4, false, false, false, true, false},
    };
}

}  // namespace

// Sends every hostile case through one effect per stream format, in the order of the list, so that
// a case also meets whatever state the earlier ones left. Float formats take all 12 cases, integer
// formats the 9 that are not floatsOnly. Each block must be answered with 1 and leave exactly the
// expected bytes in the output.
CheckResult HostileBlocks(Validation& v) {
    constexpr int32_t kCapacity = 1024;
    ReferenceHost& host = ReferenceHost::Get();
    EffectModule module(v.modulePath);
    if (!module.Loaded()) return {Outcome::Fail, "the module did not load"};
    int blocks = 0;
    for (const StreamKindName& kind : kKinds)
        for (const SampleKind& type : kTypes) {
            if (kind.flag == KindPlayBuffer && type.flag != TypeDouble64) continue;  // doubles whatever the type
            SetStream(host, kind.flag, type, kCapacity, 48000);
            void* object = module.LoadEffect(&ReferenceHost::Callback, 0, 0);
            if (!object) return {Outcome::Fail, "LoadEffect made no effect"};
            EffectInstance effect(object);
            if (!StartSetsUp(effect)) {
                StopEffect(effect);
                effect.Destroy();
                return {Outcome::Skip, "Start does not set the effect up (it asks the host nothing)"};
            }
            const uint32_t flags = host.streamFormat.flags;
            const bool floats = (flags & KindPlayBuffer) || (flags & (TypeFloat32 | TypeDouble64));
            const size_t bytes = static_cast<size_t>(kCapacity) * BytesOf(flags);
            GuardedBuffer input(bytes), output(bytes);
            std::string why;
            const char* failedCase = "";
            for (const HostileCase& c : HostileCases()) {
                if (c.floatsOnly && !floats) continue;
                // The tone is written again for each case because the previous case may have
                // overwritten the input.
                FillTone(input.Data(), kCapacity, flags, 0.0);
                if (c.fill) c.fill(input.Data(), kCapacity, flags);
                std::memset(output.Data(), kUntouched, bytes);
                // Counts in quarters of the capacity: factor 4 gives 1024, 16 gives 4096 for a
                // buffer of 1024, -4 gives -1024 and 0 gives 0.
                const int32_t count = kCapacity * c.countFactor / 4;
                Block in{c.nullData ? 0u : Word(input.Data()), flags, 0, {}, count, kCapacity, {}};
                Block out{c.nullOutputData ? 0u : Word(output.Data()), flags, 0, {}, 0, kCapacity, {}};
                Block* inputs[1] = {&in};
                Block* outputs[1] = {&out};
                const uint32_t answer = CallProcess(effect, c.nullInputs ? nullptr : inputs, c.nullOutputs ? nullptr : outputs);
                ++blocks;
                // What may be copied: the whole buffer for Vector and Play Buffer, the samples
                // present (never beyond the buffer) for Var Length, nothing without both buffers.
                size_t copied = bytes;
                // For Var Length, counts of 0 and -1024 allow no bytes, and 4096 is cut to the
                // capacity of 1024 samples. For the other kinds, counts of 0 and 4096 both mean
                // the whole buffer, and only a negative count means nothing.
                if (c.nullData || c.nullOutputData || c.nullOutputs || c.nullInputs) copied = 0;
                else if (kind.flag == KindVarLength)
                    copied = count <= 0 ? 0 : static_cast<size_t>(std::min(count, kCapacity)) * BytesOf(flags);
                else if (count < 0)
                    copied = 0;
                if (answer != 1) why = "Process did not answer 1";
                else if (c.nullOutputData || c.nullOutputs) {
                    // Process was never given the address of this buffer, so every byte must still
                    // carry the mark.
                    for (size_t i = 0; i < bytes && why.empty(); ++i)
                        if (output.Data()[i] != kUntouched) why = "an output without a buffer was written";
                } else {
                    PassedThrough(input.Data(), output, copied, why);
                }
                // Leaves only the loop over the cases, so that the effect is stopped and destroyed
                // before the failure is returned.
                if (!why.empty()) {
                    failedCase = c.name;
                    break;
                }
            }
            StopEffect(effect);
            effect.Destroy();
            if (!why.empty())
                return {Outcome::Fail, Format("%s %s, %s: %s", kind.name, type.name, failedCase, why.c_str())};
        }
    if (!host.violations.empty()) return {Outcome::Fail, host.violations.front()};
    return {Outcome::Pass, Format("%d hostile blocks over 9 stream formats: answered 1, passed through, "
                                  "nothing written or read beyond the buffers",
                                  blocks)};
}


// Saves the settings of a fresh effect, disturbs it with random parameters and random settings
// bytes, then loads the first settings and saves again. Equal bytes show that no round left
// anything a load does not replace. The effect is never started, so Destroy comes without a
// StopEffect.
CheckResult SettingsRoundTrip(Validation& v) {
    ReferenceHost& host = ReferenceHost::Get();
    EffectModule module(v.modulePath);
    if (!module.Loaded()) return {Outcome::Fail, "the module did not load"};
    host.Reset();
    void* object = module.LoadEffect(&ReferenceHost::Callback, 0, 0);
    if (!object) return {Outcome::Fail, "LoadEffect made no effect"};
    EffectInstance effect(object);
    effect.Call(SlotDeclareParameters);
    effect.Call(SlotSaveSettings);
    // A copy, since host.savedBytes is overwritten with random bytes below and the original is
    // needed for the last load and the comparison.
    const std::vector<uint8_t> first = host.savedBytes;
    if (first.empty()) {
        effect.Destroy();
        return {Outcome::Skip, "the effect saves no settings"};
    }
    // A fixed seed, so that a failing run can be repeated.
    std::mt19937 random(11);
    const int rounds = v.quick ? 20 : 200;
    for (int r = 0; r < rounds; ++r) {
        for (uint32_t index = 0; index < 3; ++index) {
            // The parameter is passed by address, so `value` has to live until the call returns.
            double value = std::uniform_real_distribution<double>(-1e5, 1e5)(random);
            effect.Call(SlotSetParameter, {index, Word(&value), 0});
        }
        // Random bytes as settings: whatever a damaged session file could hold.
        host.savedBytes.resize(first.size());
        for (uint8_t& b : host.savedBytes) b = static_cast<uint8_t>(random());
        // Loading reads from the cursor on, so it goes back to the first byte before each load.
        host.loadCursor = 0;
        effect.Call(SlotLoadSettings);
    }
    host.savedBytes = first;
    host.loadCursor = 0;
    effect.Call(SlotLoadSettings);
    // Emptied so that `second` holds only what this last save wrote, not the bytes just loaded.
    host.savedBytes.clear();
    effect.Call(SlotSaveSettings);
    const std::vector<uint8_t> second = host.savedBytes;
    effect.Destroy();
    if (second != first) {
        // Finds the first difference. When one result is the beginning of the other, `at` ends at
        // the shorter size: 24 equal bytes against 32 report byte 24.
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
        return {Outcome::Fail, Format("saved again after %d random rounds, the settings differ from byte %zu (%zu and "
                                      "%zu bytes)",
                                      rounds, at, first.size(), second.size())};
    }
    if (!host.violations.empty()) return {Outcome::Fail, host.violations.front()};
    return {Outcome::Pass, Format("%zu bytes saved, %d rounds of random parameters and settings, the first settings "
                                  "loaded back and saved again byte for byte",
                                  first.size(), rounds)};
}

}  // namespace host
