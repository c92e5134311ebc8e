// The validator's checks of whole sessions: runs started and stopped, instances side by
// side with their own trace files, and the editor worked while blocks are processed.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "host/dialog_loop.h"
#include "host/processing_thread.h"
#include "host/trace_location.h"
#include "host/validate_support.h"
#include "host/window_picture.h"
#include "tool/peaks.h"
#include "tool/trace_reader.h"

namespace host {

namespace {

constexpr int32_t kLength = kSessionBlockLength;
constexpr int kRecordingBox = 14017;
constexpr int32_t kRate = kSessionRate;
// Picks double64 by its position, so reordering kTypes would change the stream of these checks.
const SampleKind& Doubles() { return kTypes[3]; }

}  // namespace

// Drives an effect that the caller has already started. Within one call the tone's phase is the
// block number in radians, so successive blocks differ, but every call begins again at phase 0.
// The first wrong answer or wrong output ends the feeding.
bool FeedBlocks(Runner& runner, int blocks, std::string& why) {
    const uint32_t flags = KindVector | TypeDouble64;
    const size_t bytes = static_cast<size_t>(kLength) * 8;
    GuardedBuffer input(bytes), output(bytes);
    for (int b = 0; b < blocks; ++b) {
        FillTone(input.Data(), kLength, flags, b, runner.cycles);
        // Refilled for each block, so that bytes Process leaves alone show the marker and not the
        // previous block's output.
        std::memset(output.Data(), kUntouched, bytes);
        Block in{Word(input.Data()), flags, 0, {}, kLength, kLength, {}};
        Block out{Word(output.Data()), flags, 0, {}, 0, kLength, {}};
        Block* inputs[1] = {&in};
        Block* outputs[1] = {&out};
        if (CallProcess(*runner.effect, inputs, outputs) != 1) {
            why = "Process did not answer 1";
            return false;
        }
        if (!PassedThrough(input.Data(), output, bytes, why)) return false;
    }
    return true;
}

namespace {

// Traces in the instance's file; -1 when there is no readable file.
int64_t RecordedTraces(int32_t instance, TraceReader& reader) {
    std::string error;
    // The reader belongs to the caller, who can go on to read single traces from it. The callers
    // tell -1 from 0: no readable file is tolerated, while a readable file with too few traces is
    // a failure.
    return reader.Open(TraceFileOf(instance), error) ? reader.Traces() : -1;
}

Runner Load(EffectModule& module, double cycles);

// Whether a fresh instance of the module sets itself up at Start.
bool SetsUpAtStart(EffectModule& module) {
    // No block is fed to the probe, so the tone given here has no effect. The stream format is
    // whatever the host was last set to.
    Runner probe = Load(module, 8.0);
    if (!probe.effect) return false;
    const bool setUp = StartSetsUp(*probe.effect);
    // Needed even when Start set nothing up, because StartSetsUp has marked the host as running by
    // then.
    StopEffect(*probe.effect);
    probe.effect->Destroy();
    return setUp;
}

// Failure shows as a null `effect`, which callers must test before any use. The instance number is
// kept in the runner because the trace file names are built from it, also after the effect has
// been destroyed.
Runner Load(EffectModule& module, double cycles) {
    Runner runner;
    void* object = module.LoadEffect(&ReferenceHost::Callback, 0, 0);
    if (!object) return runner;
    runner.effect.reset(new EffectInstance(object));
    runner.instance = ReferenceHost::Get().InstanceNumber(object);
    runner.cycles = cycles;
    return runner;
}

}  // namespace

// `why` is written on exactly the two paths that return a null effect. Callers pass in an unset
// CheckResult and may read it only in that case.
Runner LoadOne(EffectModule& module, CheckResult& why) {
    Runner runner;
    if (!module.Loaded()) {
        why = {Outcome::Fail, "the module did not load"};
        return runner;
    }
    // Comes before the load because it resets the host; a question the effect asks while loading
    // is then answered with this format.
    SetStream(ReferenceHost::Get(), KindVector, Doubles(), kLength, kRate);
    runner = Load(module, 8.0);
    if (!runner.effect) why = {Outcome::Fail, "LoadEffect made no effect"};
    return runner;
}

// Runs one instance through Start, four blocks and Stop, 20 or 100 times over. The trace file must
// hold exactly four traces after each Stop, so a run has to begin its file anew: traces piling up
// would show as 8 after the second run and fail.
CheckResult StartStopCycles(Validation& v) {
    const int cycles = v.quick ? 20 : 100;
    constexpr int kBlocks = 4;
    ReferenceHost& host = ReferenceHost::Get();
    EffectModule module(v.modulePath);
    CheckResult notMade;
    Runner runner = LoadOne(module, notMade);
    if (!runner.effect) return notMade;
    int recorded = 0;
    for (int c = 0; c < cycles; ++c) {
        if (!StartSetsUp(*runner.effect)) {
            StopEffect(*runner.effect);
            runner.effect->Destroy();
            return {Outcome::Skip, "Start does not set the effect up (it asks the host nothing)"};
        }
        std::string why;
        const bool fed = FeedBlocks(runner, kBlocks, why);
        StopEffect(*runner.effect);
        TraceReader reader;
        const int64_t traces = RecordedTraces(runner.instance, reader);
        // The traces are counted after Stop. A count of -1 passes here, so an effect that writes
        // no trace file can still pass the check.
        if (!fed || (traces >= 0 && traces != kBlocks) || !host.violations.empty()) {
            runner.effect->Destroy();
            // A message from FeedBlocks is kept as it is; otherwise a host violation is reported
            // in preference to a wrong trace count.
            if (fed && host.violations.empty()) why = Format("%lld traces recorded for %d blocks", static_cast<long long>(traces), kBlocks);
            else if (fed) why = host.violations.front();
            return {Outcome::Fail, Format("run %d: %s", c + 1, why.c_str())};
        }
        // Adds 1 for a run with a full trace file and 0 for one without a readable file, so the
        // pass text can say 0 runs left traces.
        recorded += traces == kBlocks;
    }
    runner.effect->Destroy();
    return {Outcome::Pass, Format("%d runs of %d blocks, each passed through; %d runs left %d traces in the trace file",
                                  cycles, kBlocks, recorded, kBlocks)};
}

namespace {

// `count` instances at once, each with its own tone; every one must record its own blocks.
bool RunSideBySide(EffectModule& module, int count, std::string& why, bool& recorded) {
    constexpr int kBlocks = 6;
    ReferenceHost& host = ReferenceHost::Get();
    SetStream(host, KindVector, Doubles(), kLength, kRate);
    std::vector<Runner> runners;
    // Tones on bins 40, 70, 100, ... of the 1024-point frame.
    for (int i = 0; i < count; ++i) runners.push_back(Load(module, (40.0 + 30.0 * i) * 1000.0 / kLength));
    bool ok = true;
    // The first failure keeps the remaining instances from being started, yet the loops below
    // still stop and destroy every instance that was made.
    for (Runner& r : runners) ok = ok && r.effect && StartSetsUp(*r.effect);
    if (!ok) why = "an instance was not made or not set up";
    // Feeds one block to each instance in turn, so their Process calls alternate and state shared
    // between instances would show. Since each call feeds a single block, its phase is always 0
    // and all blocks of an instance are alike.
    for (int b = 0; b < kBlocks && ok; ++b)
        for (Runner& r : runners) ok = ok && FeedBlocks(r, 1, why);
    for (Runner& r : runners)
        if (r.effect) StopEffect(*r.effect);
    recorded = true;
    for (size_t i = 0; i < runners.size() && ok; ++i) {
        TraceReader reader;
        const int64_t traces = RecordedTraces(runners[i].instance, reader);
        // One instance without a readable file is enough to end the comparison. `ok` stays true,
        // and the caller turns the cleared `recorded` into a skip.
        if (traces < 0) {
            recorded = false;
            break;
        }
        std::vector<double> last;
        // The count is tested first, so the last trace, index 5, is read only when all six are
        // there.
        if (traces != kBlocks || !reader.ReadTrace(traces - 1, last)) {
            why = Format("instance %d recorded %lld traces for %d blocks", runners[i].instance,
                         static_cast<long long>(traces), kBlocks);
            ok = false;
            break;
        }
        // With a bin width of 1.0 the peak's frequencyHz is a bin number, directly comparable with
        // the tone's bin.
        const std::vector<Peak> peak = FindPeaks(last.data(), reader.Points(), 1.0, 1);
        const double expected = 40.0 + 30.0 * static_cast<double>(i);
        // Neighbouring instances are 30 bins apart, so half a bin of tolerance cannot hide a
        // mix-up.
        if (peak.empty() || std::fabs(peak[0].frequencyHz - expected) > 0.5) {
            why = Format("instance %d's trace file holds another instance's spectrum (peak at bin %.1f, not %.0f)",
                         runners[i].instance, peak.empty() ? -1.0 : peak[0].frequencyHz, expected);
            ok = false;
        }
    }
    // All instances are destroyed, after a failure too, before any file is looked for. The numbers
    // are copied out first for the file names.
    std::vector<int32_t> instances;
    for (Runner& r : runners)
        if (r.effect) {
            instances.push_back(r.instance);
            r.effect->Destroy();
        }
    // Looks under both names a trace file can have, and only while `ok` holds, so that an earlier
    // reason is not overwritten.
    for (int32_t n : instances)
        if (ok && (FileExists(SharedTraceName(n)) || FileExists(ProcessTraceName(n)))) {
            why = Format("instance %d left its trace file behind", n);
            ok = false;
        }
    if (ok && !host.violations.empty()) {
        why = host.violations.front();
        ok = false;
    }
    return ok;
}

}  // namespace

CheckResult InstancesSideBySide(Validation& v) {
    EffectModule module(v.modulePath);
    if (!module.Loaded()) return {Outcome::Fail, "the module did not load"};
    for (int count : {2, 8}) {
        std::string why;
        bool recorded = true;
        // A failed run may only mean that the effect does not set itself up at Start. A fresh
        // probe instance decides between skip and failure.
        if (!RunSideBySide(module, count, why, recorded)) {
            if (!SetsUpAtStart(module))
                return {Outcome::Skip, "Start does not set the effect up (it asks the host nothing)"};
            return {Outcome::Fail, Format("%d instances: %s", count, why.c_str())};
        }
        // Returns after the round of two when no file was recorded, so the round of eight is not
        // tried.
        if (!recorded) return {Outcome::Skip, "the effect records no trace file"};
    }
    return {Outcome::Pass, "2 and 8 instances at once, each with its own trace file of its own spectra, no file "
                           "left after the last destroy"};
}

namespace {

// Messages a user's hand makes: the chart clicked and dragged, the wheel turned over the
// fields, numbers typed and entered, the buttons pressed, the frame resized.
class Hand {
public:
    // The generator yields the same number sequence for the same seed; how far a run gets through
    // it depends on timing.
    Hand(HWND window, uint32_t seed) : dialog(window), random(seed) {}
    HWND Dialog() const { return dialog; }

    // Does one of six random acts and returns the number of messages to add to the tally, or 0
    // when the control it wanted is missing or unusable.
    int Act() {
        // Messages sent straight into the effect's windows are calls into it.
        ReferenceHost::CallScope inside;
        HWND chart = FindChildByText(dialog, "WaveGrf");
        const int what = static_cast<int>(random() % 6);
        RECT area{};
        if (chart) GetClientRect(chart, &area);
        const auto at = [&](int32_t x, int32_t y) { return static_cast<LPARAM>(MAKELPARAM(x, y)); };
        // At least 1, because both serve as divisors below and the area is empty when there is no
        // chart or it has been shrunk to nothing.
        const int32_t w = std::max<int32_t>(area.right, 1), h = std::max<int32_t>(area.bottom, 1);
        switch (what) {
            case 0:
                if (!chart) return 0;
                {
                    int32_t x = static_cast<int32_t>(random() % w), y = static_cast<int32_t>(random() % h);
                    SendMessageA(chart, WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
                    for (int step = 0; step < 6; ++step) {
                        // Moves by -30 to 30 across and -20 to 20 down, so a drag may leave the
                        // chart. A negative position survives the packing: -5 becomes 0xFFFB,
                        // which reads back as -5 when taken as a signed 16-bit value.
                        x += static_cast<int32_t>(random() % 61) - 30;
                        y += static_cast<int32_t>(random() % 41) - 20;
                        SendMessageA(chart, WM_MOUSEMOVE, MK_LBUTTON, at(x, y));
                    }
                    SendMessageA(chart, WM_LBUTTONUP, 0, at(x, y));
                }
                return 8;
            case 1: {
                HWND field = Usable(GetDlgItem(dialog, 14011 + static_cast<int>(random() % 4)));
                if (!field) return 0;
                // The high word carries one wheel notch, 120 up or down.
                SendMessageA(field, WM_MOUSEWHEEL, MAKEWPARAM(0, (random() % 2 ? 120 : -120)), 0);
                return 1;
            }
            case 2: {
                static const int fields[] = {14004, 14011, 14012, 14013, 14014};
                // Besides plain numbers these include text that is no number, a value near the top
                // of the double range, a negative zero and an empty field.
                static const char* const texts[] = {"0.5", "-20", "-140", "12000", "100", "abc", "1e308", "-0", ""};
                HWND field = Usable(GetDlgItem(dialog, fields[random() % 5]));
                if (!field) return 0;
                SetWindowTextA(field, texts[random() % 9]);
                // Both messages are sent because a direct send bypasses TranslateMessage, which
                // would otherwise make the WM_CHAR from the key press.
                SendMessageA(field, WM_KEYDOWN, VK_RETURN, 0);
                SendMessageA(field, WM_CHAR, 13, 0);
                return 3;
            }
            case 3: {
                // Leaves out kRecordingBox, so these clicks do not switch recording back on during
                // the load run.
                static const int buttons[] = {14005, 14009, 14010, 14015, 14016, 14019};
                HWND button = Usable(GetDlgItem(dialog, buttons[random() % 6]));
                if (!button) return 0;
                SendMessageA(button, BM_CLICK, 0, 0);
                return 1;
            }
            case 4:
                // Gives the frame 300 to 999 by 200 to 699 pixels; SWP_NOMOVE makes the zero
                // position irrelevant.
                SetWindowPos(dialog, nullptr, 0, 0, 300 + static_cast<int>(random() % 700),
                             200 + static_cast<int>(random() % 500), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
                return 1;
            default:
                InvalidateRect(dialog, nullptr, TRUE);
                // Sends WM_PAINT at once if anything needs painting, instead of leaving it to the
                // message loop.
                UpdateWindow(dialog);
                return 1;
        }
    }

private:
    // A hand reaches only what is on screen and enabled (Wine's radio groups also loop for
    // good on a click at a disabled one).
    static HWND Usable(HWND control) {
        return control && IsWindowVisible(control) && IsWindowEnabled(control) ? control : nullptr;
    }

    HWND dialog;
    std::mt19937 random;
};

int PumpFor(DWORD milliseconds, Hand& hand) {
    const DWORD end = GetTickCount() + milliseconds;
    int messages = 0;
    // The signed difference stays right when the tick count wraps: with `end` at 0x10 and the
    // clock at 0xFFFFFFF8 it gives 24 ms left. Time is checked only between rounds, so a slow act
    // can overrun the limit.
    while (static_cast<int32_t>(end - GetTickCount()) > 0) {
        messages += hand.Act();
        // Bounded, so that windows posting to themselves without end cannot hold the loop.
        messages += PumpDialogMessages(hand.Dialog(), nullptr, 200);
    }
    return messages;
}

}  // namespace

// Works the editor on this thread while a ProcessingThread feeds blocks, then works it again after
// Stop. Only Process's answers are judged here; the output samples are not compared.
CheckResult EditorUnderLoad(Validation& v) {
    const DWORD seconds = v.quick ? 2 : 6;
    ReferenceHost& host = ReferenceHost::Get();
    EffectModule module(v.modulePath);
    CheckResult notMade;
    Runner runner = LoadOne(module, notMade);
    if (!runner.effect) return notMade;
    EffectInstance& effect = *runner.effect;
    HWND dialog = reinterpret_cast<HWND>(static_cast<uintptr_t>(effect.Call(SlotGetWindowHandle)));
    if (!dialog || !IsWindow(dialog)) {
        effect.Destroy();
        return {Outcome::Skip, "the effect has no editor window"};
    }
    // Must come before the hand starts: Usable rejects controls whose parent is hidden, so nearly
    // every act would do nothing. SW_SHOWNA shows the window without activating it.
    ShowWindow(dialog, SW_SHOWNA);
    // Only the latest spectrum kept: flat out, every block recorded would fill a disk.
    HWND recordingBox = GetDlgItem(dialog, kRecordingBox);
    // Clicked rather than set with BM_SETCHECK, because only a click notifies the dialog of the
    // change.
    if (recordingBox && SendMessageA(recordingBox, BM_GETCHECK, 0, 0) == BST_CHECKED)
        SendMessageA(recordingBox, BM_CLICK, 0, 0);
    if (!StartSetsUp(effect)) {
        StopEffect(effect);
        effect.Destroy();
        return {Outcome::Skip, "Start does not set the effect up (it asks the host nothing)"};
    }
    const uint32_t flags = KindVector | TypeDouble64;
    std::vector<double> samples(kLength), output(kLength);
    // Filled once before the thread exists and not written by this function afterwards, so every
    // block can point at the same samples.
    FillTone(reinterpret_cast<uint8_t*>(samples.data()), kLength, flags, 0.0);
    std::atomic<bool> stop{false};
    int messages = 0;
    int blocks = 0, wrongAnswers = 0;
    Hand hand(dialog, 5);
    {
        // The callback uses this function's locals by reference, so they must outlive the thread
        // object. The inner scope ends that object before StopEffect is called.
        ProcessingThread thread(effect, [&](int, Block& in, Block& out) {
            if (stop) return false;
            in = Block{Word(samples.data()), flags, 0, {}, kLength, kLength, {}};
            out = Block{Word(output.data()), flags, 0, {}, 0, kLength, {}};
            return true;
        });
        messages += PumpFor(seconds * 1000, hand);
        // After the flag is set, messages are still pumped until the thread has finished. A plain
        // wait would hang if Process were blocked in a SendMessage to a window of this thread.
        stop = true;
        while (!thread.Finished()) messages += PumpFor(10, hand);
        blocks = thread.BlocksProcessed();
        wrongAnswers = thread.UnexpectedAnswers();
    }
    StopEffect(effect);
    messages += PumpFor(500, hand);  // the review worked as well
    // Taken before Destroy, so a change bracket closed only during destruction still counts as
    // open. Violations are read after it and so include those raised while destroying.
    const int begins = host.opcodeCounts[OpBeginChange], ends = host.opcodeCounts[OpEndChange];
    const bool open = host.gate.ChangeOpen();
    effect.Destroy();
    if (!host.violations.empty()) return {Outcome::Fail, host.violations.front()};
    if (FileExists(SharedTraceName(runner.instance)) || FileExists(ProcessTraceName(runner.instance)))
        return {Outcome::Fail, Format("instance %d left its trace file behind after the editor was worked",
                                      runner.instance)};
    if (open || begins != ends)
        return {Outcome::Fail, Format("change brackets unbalanced: %d OpBeginChange, %d OpEndChange", begins, ends)};
    if (wrongAnswers) return {Outcome::Fail, Format("Process answered other than 1 %d times", wrongAnswers)};
    // Without this test a run that processed nothing would pass, having no wrong answers to
    // report.
    if (blocks == 0) return {Outcome::Fail, "no block was processed while the editor was worked"};
    return {Outcome::Pass, Format("%lu s: %d blocks processed while %d messages worked the editor; %d change brackets, "
                                  "every one closed, none while Process ran",
                                  static_cast<unsigned long>(seconds), blocks, messages, begins)};
}

}  // namespace host
