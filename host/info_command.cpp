// info: what a host learns from the module without running it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/dialog_loop.h"
#include "host/effect_module.h"
#include "host/reference_host.h"
#include "host/tool_commands.h"
#include "tool/demo_signal.h"

namespace host {

namespace {

// The name comes back through a local buffer whose address is passed as a 32-bit word. The buffer
// starts zeroed, so a slot that writes nothing gives an empty string.
std::string PinName(EffectInstance& effect, int32_t side) {
    char name[64] = {};
    effect.Call(SlotGetPinName,
                {0, static_cast<uint32_t>(side), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name))});
    return name;
}

// Shows the effect's dialog and runs a host's dialog loop until it is closed or the seconds
// are over; a size resizes its frame first, as a user's drag would.
void ShowDialog(EffectInstance& effect, double seconds, SIZE size, ToolStreams streams) {
    HWND dialog = reinterpret_cast<HWND>(static_cast<uintptr_t>(effect.Call(SlotGetWindowHandle)));
    if (!IsWindow(dialog)) {
        std::fprintf(streams.out, "dialog: none\n");
        return;
    }
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    if (size.cx > 0 && size.cy > 0)
        SetWindowPos(dialog, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    std::fprintf(streams.out, "dialog shown\n");
    // Without the flush, a reader on a pipe might see the line only after the dialog has gone.
    std::fflush(streams.out);
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds * 1000.0);
    // The tick count wraps at 2^32, so the time left is taken as a signed difference. With end at
    // 100 after a wrap and the count at 4294967196, the subtraction gives 200 ms left.
    while (IsWindowVisible(dialog) && static_cast<LONG>(end - GetTickCount()) > 0) {
        // Wakes after 50 ms even with no input, so the deadline and the dialog's visibility are
        // still checked.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpDialogMessages(dialog);
    }
}

}  // namespace

// Answers 2 for bad arguments, 1 when the module or effect cannot be had or a stack imbalance or
// protocol violation was recorded, and 0 otherwise, help included.
int RunInfo(const std::vector<std::string>& args, ToolStreams streams) {
    std::string path;
    double showSeconds = 0.0;
    SIZE size{0, 0};
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& argument = args[k];
        if (argument == "--help" || argument == "-h") {
            std::fputs("usage: orvane info [DLL] [--show SECONDS [--size WIDTH HEIGHT]]\n"
                       "  Loads the module as a host does and reports its name, kind, members and pins;\n"
                       "  --show shows its dialog for that long (--size resizes it first).\n",
                       streams.out);
            return 0;
        }
        // An option short of values fails its bounds check and, since it starts with a dash, falls
        // to the error branch: a final "--show" answers 2.
        if (argument == "--show" && k + 1 < args.size()) {
            showSeconds = std::atof(args[++k].c_str());
        } else if (argument == "--size" && k + 2 < args.size()) {
            size.cx = std::atoi(args[++k].c_str());
            size.cy = std::atoi(args[++k].c_str());
        } else if (!argument.empty() && argument[0] != '-' && path.empty()) {
            path = argument;
        } else {
            std::fprintf(streams.err, "orvane info: unexpected argument %s\n", argument.c_str());
            return 2;
        }
    }
    if (path.empty()) path = DefaultModulePath();
    EffectModule module(path);
    if (!module.Loaded()) {
        std::fprintf(streams.err, "orvane info: cannot load %s as an effect module\n", path.c_str());
        return 1;
    }
    EffectInfo info = module.GetInfo(0);
    std::fprintf(streams.out, "module %s: effect \"%s\", kind %d, info %d %d %d %d %d\n", path.c_str(), info.name,
                 info.kind, info.words[0], info.words[1], info.words[2], info.words[3], info.words[4]);

    ReferenceHost& reference = ReferenceHost::Get();
    void* object = module.LoadEffect(&ReferenceHost::Callback, 1234, 5678);
    if (!object) {
        std::fprintf(streams.err, "orvane info: LoadEffect made no effect\n");
        return 1;
    }
    EffectInstance effect(object);
    const EffectObject* members = effect.Object();
    // The effect may have asked for its number while being built; then this prints that same one,
    // otherwise it is assigned here.
    std::fprintf(streams.out, "instance %d: hostFlag %u, hostValue1 %d, hostValue2 %d, hostWord3 %d\n",
                 reference.InstanceNumber(object), members->hostFlag, members->hostValue1, members->hostValue2,
                 members->hostWord3);
    // The strings PinName returns live until the whole fprintf call is over, so their c_str
    // pointers hold.
    std::fprintf(streams.out, "pins: input \"%s\", output \"%s\"; %d input, %d output\n", PinName(effect, 0).c_str(),
                 PinName(effect, 1).c_str(), static_cast<int32_t>(effect.Call(SlotGetInputCount)),
                 static_cast<int32_t>(effect.Call(SlotGetOutputCount)));
    if (showSeconds > 0.0) ShowDialog(effect, showSeconds, size, streams);
    // Destroy comes before the totals, so that imbalances and violations from the effect's own
    // destruction count too. The members pointer must not be read after it.
    effect.Destroy();

    const size_t imbalances = module.imbalances.size() + effect.imbalances.size();
    std::fprintf(streams.out, "calls with a wrong stack: %zu; host protocol violations: %zu\n", imbalances,
                 reference.violations.size());
    for (const std::string& violation : reference.violations) std::fprintf(streams.out, "  %s\n", violation.c_str());
    return imbalances || !reference.violations.empty() ? 1 : 0;
}

// Takes exactly one argument and refuses a leading dash, so a mistyped option does not become a
// file name. Answers 2 for wrong use and 1 when the file cannot be written.
int RunSynth(const std::vector<std::string>& args, ToolStreams streams) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        std::fprintf(streams.err, "usage: orvane-host synth OUT.wav\n");
        return 2;
    }
    if (!WriteFloatWav(args[0], MakeDemoSignal(), DemoSignal::kRate)) {
        std::fprintf(streams.err, "orvane demo: cannot write %s\n", args[0].c_str());
        return 1;
    }
    return 0;
}

}  // namespace host
