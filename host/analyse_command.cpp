// analyse: one WAV file through the effect as a host runs it, then the pictures and data
// the options ask for.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "host/dialog_loop.h"
#include "host/effect_module.h"
#include "host/processing_thread.h"
#include "host/reference_host.h"
#include "host/tool_commands.h"
#include "host/trace_location.h"
#include "host/window_picture.h"
#include "res/resource_ids.h"
#include "tool/analyse_options.h"
#include "tool/host_samples.h"
#include "tool/peaks.h"
#include "tool/spectrogram.h"
#include "tool/trace_csv.h"
#include "tool/trace_reader.h"
#include "wav/wav_reader.h"

namespace host {

namespace {

// Messages handled in one round of the user-interface loop before it looks up again.
constexpr int kMessagesPerRound = 200;

// Offsets in the effect's saved settings: smoothing (8 bytes), recording (1), window (4).
constexpr size_t kSmoothingAt = 0, kWindowAt = 9, kSettingsWindowEnd = 13;

// A path the Linux side gave through the Z: drive is shown as the Linux path it was.
std::string DisplayName(const std::string& path) {
    if (path.size() < 3 || (path[0] != 'Z' && path[0] != 'z') || path[1] != ':' || path[2] != '\\') return path;
    std::string shown = path.substr(2);
    std::replace(shown.begin(), shown.end(), '\\', '/');
    return shown;
}

// ORVANE_ANALYSE_INSTANCE, when set to a number from 1 to kHighestInstance, in `number`;
// anything else set there is warned of and ignored.
constexpr int32_t kHighestInstance = 48000;
bool ForcedInstanceNumber(int32_t& number, std::FILE* err) {
    char text[16];
    const DWORD length = GetEnvironmentVariableA("ORVANE_ANALYSE_INSTANCE", text, sizeof text);
    if (length == 0) return false;
    char* end = nullptr;
    const long value = length < sizeof text ? std::strtol(text, &end, 10) : 0;
    if (length >= sizeof text || end == text || *end != '\0' || value < 1 || value > kHighestInstance) {
        std::fprintf(err,
                     "orvane analyse: warning: ORVANE_ANALYSE_INSTANCE is not a number from 1 to %d, "
                     "ignored\n",
                     static_cast<int>(kHighestInstance));
        return false;
    }
    number = static_cast<int32_t>(value);
    return true;
}

class Analysis {
public:
    Analysis(const AnalyseOptions& chosen, ToolStreams output)
        : options(chosen), streams(output), name(DisplayName(chosen.input)) {}
    int Run();

private:
    bool Fail(const std::string& message) {
        std::fprintf(streams.err, "orvane analyse: %s\n", message.c_str());
        return false;
    }
    void Warn(const std::string& message) {
        std::fprintf(streams.err, "orvane analyse: %s: warning: %s\n", name.c_str(), message.c_str());
    }
    bool OpenInput();
    void ApplySettings(EffectInstance& effect);
    bool FillBlock(int n, Block& input, Block& output);
    void PumpWithProgress(ProcessingThread& thread);
    bool WriteOutputs(EffectInstance& effect, int32_t instance);
    void ApplyLimits(EffectInstance& effect);
    void ChooseTrace(HWND chart);
    // The chart as shown: live before Stop, in review of the chosen trace after it.
    bool WritePicture(EffectInstance& effect, bool review);

    const AnalyseOptions& options;
    ToolStreams streams;
    std::string name;       // the input as the user knows it
    HWND dialog = nullptr;  // the effect's, whose messages the loop offers IsDialogMessage
    WavFileSource source;
    WavLayout layout;
    int32_t sampleScale = 1;
    uint64_t blocks = 0;
    std::vector<double> normalized;
    std::vector<uint8_t> scratch, inputBytes, outputBytes;
};

bool Analysis::OpenInput() {
    if (!source.Open(options.input)) return Fail(name + ": cannot open the file");
    std::string error;
    if (!ParseWav(source, layout, error)) return Fail(name + ": " + error);
    if (options.channel > layout.channels)
        return Fail(name + ": no channel " + std::to_string(options.channel) + " (the file has " +
                    std::to_string(layout.channels) + ")");
    const std::string warning = WavTruncationWarning(layout);
    if (!warning.empty()) Warn(warning);
    sampleScale = SampleScaleFor(layout, options.type);
    blocks = (layout.frames + static_cast<uint64_t>(options.length) - 1) / static_cast<uint64_t>(options.length);
    if (blocks > 0x7FFFFFFF) return Fail(name + ": too many blocks for one run at this length");
    return true;
}

// As a host restoring a session: the effect's own settings, changed where asked, loaded back.
void Analysis::ApplySettings(EffectInstance& effect) {
    if (options.window < 0 && options.smoothing < 0) return;
    ReferenceHost& host = ReferenceHost::Get();
    host.savedBytes.clear();
    effect.Call(SlotSaveSettings);
    if (host.savedBytes.size() < kSettingsWindowEnd) {
        Warn("the effect saves no settings, so --window and --smoothing cannot be applied");
        return;
    }
    if (options.smoothing >= 0) std::memcpy(&host.savedBytes[kSmoothingAt], &options.smoothing, 8);
    if (options.window >= 0) std::memcpy(&host.savedBytes[kWindowAt], &options.window, 4);
    host.loadCursor = 0;
    effect.Call(SlotLoadSettings);
}

bool Analysis::FillBlock(int n, Block& input, Block& output) {
    if (static_cast<uint64_t>(n) >= blocks) return false;
    const HostSampleType type = options.kind == StreamKind::PlayBuffer ? HostSampleType::Double64 : options.type;
    const size_t length = static_cast<size_t>(options.length);
    const size_t got = ReadWavChannel(source, layout, static_cast<uint64_t>(n) * length, length,
                                      static_cast<uint16_t>(options.channel - 1), normalized.data(), scratch);
    std::fill(normalized.begin() + static_cast<std::ptrdiff_t>(got), normalized.end(), 0.0);
    ConvertSamples(normalized.data(), length, type, FullScaleValue(sampleScale), inputBytes.data());
    input = Block{};
    input.data = Word(inputBytes.data());
    input.flags = StreamFlags(options);
    input.count = static_cast<int32_t>(got);
    input.capacity = options.length;
    output = Block{};
    output.data = Word(outputBytes.data());
    output.flags = input.flags;
    output.capacity = options.length;
    return true;
}

void Analysis::PumpWithProgress(ProcessingThread& thread) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const double total = static_cast<double>(layout.frames) / layout.sampleRate;
    const auto show = [&](Clock::time_point now) {
        const int done = thread.BlocksProcessed();
        const double fraction = blocks ? static_cast<double>(done) / static_cast<double>(blocks) : 1.0;
        const double seconds = std::chrono::duration<double>(now - start).count();
        char bar[31];
        const int filled = static_cast<int>(fraction * 30);
        for (int i = 0; i < 30; ++i) bar[i] = i < filled ? '#' : '.';
        bar[30] = '\0';
        std::fprintf(streams.err, "\r[%s] %.1f s of %.1f s, %.0f blocks/s ", bar, fraction * total, total,
                     seconds > 0 ? done / seconds : 0.0);
        std::fflush(streams.err);
    };
    Clock::time_point shown = start - std::chrono::seconds(1);
    while (!thread.Finished()) {
        PumpDialogMessages(dialog, nullptr, kMessagesPerRound);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        const Clock::time_point now = Clock::now();
        if (options.progress && now - shown >= std::chrono::milliseconds(200)) {
            show(now);
            shown = now;
        }
    }
    if (options.progress) {
        show(Clock::now());
        std::fputc('\n', streams.err);
    }
}

// Dispatches this thread's messages for a while, as the user-interface thread does.
void PumpFor(HWND dialog, DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    do {
        PumpDialogMessages(dialog, nullptr, kMessagesPerRound);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

// Types a number into one of the dialog's fields and presses Enter, as a user would.
void TypeIntoField(HWND dialog, int field, double value) {
    HWND edit = GetDlgItem(dialog, field);
    if (!edit) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    SetWindowTextA(edit, text);
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
}

void Analysis::ApplyLimits(EffectInstance& effect) {
    // The frequency range through the effect's parameters, as a host automating them, and
    // typed into the dialog's fields as a user does: while the chart holds traces, the
    // parameter's commit takes the field's text, so only the typed limits last.
    if (options.x.given) {
        double high = options.x.high, low = options.x.low;
        effect.Call(SlotSetParameter, {0, Word(&high), 0});
        effect.Call(SlotSetParameter, {1, Word(&low), 0});
        TypeIntoField(dialog, IDC_MAX_X, options.x.high);
        TypeIntoField(dialog, IDC_MIN_X, options.x.low);
        TypeIntoField(dialog, IDC_MAX_X, options.x.high);  // a maximum refused below the old minimum
    }
    if (options.y.given) {
        TypeIntoField(dialog, IDC_MAX_Y, options.y.high);
        TypeIntoField(dialog, IDC_MIN_Y, options.y.low);
        TypeIntoField(dialog, IDC_MAX_Y, options.y.high);
    }
    PumpFor(dialog, 100);
}

// In review: the first or last trace by its button, trace N by dragging the chart left one
// step (26 pixels) at a time from the first, as a user steps through the recording.
void Analysis::ChooseTrace(HWND chart) {
    const bool first = options.trace == 1;
    SendMessageA(GetDlgItem(dialog, first || options.trace > 1 ? IDC_FIRST_TRACE : IDC_LAST_TRACE), BM_CLICK, 0, 0);
    PumpFor(dialog, 50);
    if (options.trace <= 1) return;
    SendMessageA(GetDlgItem(dialog, IDC_DRAG_CHART), BM_CLICK, 0, 0);
    RECT area{};
    GetClientRect(chart, &area);
    constexpr int kStep = 26;
    const int stepsPerDrag = std::max<int>(1, (area.right - 2 * kStep) / kStep);
    const int y = area.bottom / 2;
    int64_t left = options.trace - 1;
    while (left > 0) {
        int x = area.right - kStep;
        SendMessageA(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        for (int s = 0; s < stepsPerDrag && left > 0; ++s, --left) {
            x -= kStep;
            SendMessageA(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        }
        SendMessageA(chart, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    PumpFor(dialog, 50);
}

bool Analysis::WritePicture(EffectInstance& effect, bool review) {
    // What follows sends messages straight into the effect's windows: calls into it.
    ReferenceHost::CallScope inside;
    HWND chart = FindChildByText(dialog, "WaveGrf");
    if (!chart) return Fail(name + ": --png: the effect shows no chart window");
    if (review) ChooseTrace(chart);
    ApplyLimits(effect);
    // The live picture is redrawn four times a second: wait for the next one.
    PumpFor(dialog, review ? 100 : 400);
    RgbImage image;
    if (!CaptureWindow(chart, image)) return Fail(name + ": --png: the chart window could not be drawn");
    bool blank = true;
    for (size_t i = 3; i < image.pixels.size() && blank; ++i) blank = image.pixels[i] == image.pixels[i % 3];
    if (blank) Warn("--png: the chart drew nothing but its background");
    if (!WritePng(options.png, image)) return Fail(DisplayName(options.png) + ": cannot write the picture");
    return true;
}

bool Analysis::WriteOutputs(EffectInstance& effect, int32_t instance) {
    const bool wantsTraces = !options.csv.empty() || !options.spectrogram.empty() || options.peaks > 0;
    TraceReader traces;
    bool ok = true;
    if (wantsTraces) {
        std::string error;
        if (!traces.Open(TraceFileOf(instance), error))
            return Fail(name + ": the effect recorded no spectrum: " + error);
        std::fprintf(streams.err, "orvane analyse: %s: %llu blocks of %d samples at %u Hz, %lld spectra recorded\n",
                     name.c_str(), static_cast<unsigned long long>(blocks), options.length, layout.sampleRate,
                     static_cast<long long>(traces.Traces()));
    }
    const double rate = layout.sampleRate;
    if (!options.csv.empty()) {
        std::ofstream csv(options.csv, std::ios::binary);
        if (!csv || !WriteTraceCsv(traces, rate, csv)) ok = Fail(DisplayName(options.csv) + ": cannot write the CSV");
    }
    if (options.peaks > 0) {
        const int64_t k = options.trace < 0 ? traces.Traces() - 1 : options.trace - 1;
        std::vector<double> values;
        if (!traces.ReadTrace(k, values)) {
            ok = Fail(name + ": no trace " + std::to_string(k + 1) + " (" + std::to_string(traces.Traces()) +
                      " recorded)");
        } else {
            std::fprintf(streams.out, "rank frequency_hz level_db\n");
            const std::vector<Peak> peaks =
                FindPeaks(values.data(), traces.Points(), traces.BinHz(rate), options.peaks);
            for (size_t i = 0; i < peaks.size(); ++i)
                std::fprintf(streams.out, "%zu %.3f %.3f\n", i + 1, peaks[i].frequencyHz, peaks[i].levelDb);
        }
    }
    if (!options.spectrogram.empty()) {
        RgbImage image;
        SpectrogramLayout shape;
        DbRange range{};
        if (!RenderSpectrogram(traces, rate, image, shape, range))
            ok = Fail(name + ": no spectrum to draw");
        else if (!WritePng(options.spectrogram, image))
            ok = Fail(DisplayName(options.spectrogram) + ": cannot write the picture");
    }
    if (!options.png.empty() && options.traceGiven) ok = WritePicture(effect, true) && ok;
    return ok;
}

int Analysis::Run() {
    if (!OpenInput()) return 1;
    const std::string modulePath = options.module.empty() ? DefaultModulePath() : options.module;
    EffectModule module(modulePath);
    if (!module.Loaded()) return Fail("cannot load " + modulePath + " as an effect module"), 1;

    ReferenceHost& host = ReferenceHost::Get();
    host.Reset();
    // Files analysed in parallel run in processes of their own, each with one instance:
    // numbered after the process (ids are multiples of 4), their trace files ("FFT<n>.pk")
    // do not share a name, and the chart's control identifier (12000 + n) stays 16-bit.
    host.NumberInstancesFrom(static_cast<int32_t>(GetCurrentProcessId() / 4 % 3000) * 16 + 1);
    // The tests give every process one number, as copies of a host all numbering from 1.
    int32_t forced = 0;
    if (ForcedInstanceNumber(forced, streams.err)) host.NumberInstancesFrom(forced);
    host.streamFormat.flags = StreamFlags(options);
    host.streamFormat.count = options.length;
    host.streamFormat.capacity = options.length;
    host.playBufferLength = options.length;
    host.sampleRate = static_cast<int32_t>(layout.sampleRate);
    host.sampleScale = sampleScale;
    const size_t length = static_cast<size_t>(options.length);
    normalized.assign(length, 0.0);
    inputBytes.assign(length * 8, 0);
    outputBytes.assign(length * 8, 0);

    void* object = module.LoadEffect(&ReferenceHost::Callback, 0, 0);
    if (!object) return Fail(modulePath + ": LoadEffect made no effect"), 1;
    EffectInstance effect(object);
    const int32_t instance = host.InstanceNumber(object);
    dialog = reinterpret_cast<HWND>(static_cast<uintptr_t>(effect.Call(SlotGetWindowHandle)));
    // A file of this process's name can only be a leftover of an earlier process with our id.
    RemoveFile(ProcessTraceName(instance));
    effect.Call(SlotDeclareParameters);
    ApplySettings(effect);
    host.running = true;
    effect.Call(SlotStart);
    {
        ProcessingThread thread(effect,
                                [this](int n, Block& input, Block& output) { return FillBlock(n, input, output); });
        PumpWithProgress(thread);
    }
    const bool live = options.png.empty() || options.traceGiven || WritePicture(effect, false);
    effect.Call(SlotStop);
    host.running = false;
    const bool ok = WriteOutputs(effect, instance) && live;
    effect.Destroy();
    for (const std::string& violation : host.violations) Fail("host protocol violation: " + violation);
    const size_t imbalances = module.imbalances.size() + effect.imbalances.size();
    if (imbalances) Fail(std::to_string(imbalances) + " calls left the stack unbalanced");
    return ok && host.violations.empty() && imbalances == 0 ? 0 : 1;
}

}  // namespace

int RunAnalyse(const std::vector<std::string>& args, ToolStreams streams) {
    AnalyseOptions options;
    std::string error;
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::fputs(kAnalyseUsage, streams.out);
            return 0;
        }
    if (!ParseAnalyseOptions(args, options, error)) {
        std::fprintf(streams.err, "orvane analyse: %s\n", error.c_str());
        return 2;
    }
    return Analysis(options, streams).Run();
}

}  // namespace host
