// orvane-host: loads the effect module as a host does and reports what it learns.
//   orvane-host [module.dll] [--show seconds [--size width height]]
//   --show: shows the effect's dialog and runs a host's dialog loop until it is closed or
//   the seconds are over; --size resizes its frame first, as a user's drag would.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/dialog_loop.h"
#include "host/effect_module.h"
#include "host/reference_host.h"

using namespace host;

namespace {

std::string PinName(EffectInstance& effect, int32_t side) {
    char name[64] = {};
    effect.Call(SlotGetPinName,
                {0, static_cast<uint32_t>(side), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name))});
    return name;
}

void ShowDialog(EffectInstance& effect, double seconds, SIZE size) {
    HWND dialog = reinterpret_cast<HWND>(static_cast<uintptr_t>(effect.Call(SlotGetWindowHandle)));
    if (!IsWindow(dialog)) {
        std::printf("dialog: none\n");
        return;
    }
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    if (size.cx > 0 && size.cy > 0)
        SetWindowPos(dialog, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    std::printf("dialog shown\n");
    std::fflush(stdout);
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds * 1000.0);
    while (IsWindowVisible(dialog) && static_cast<LONG>(end - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpDialogMessages(dialog);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = "Orvane.dll";
    double showSeconds = 0.0;
    SIZE size{0, 0};
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--show" && k + 1 < argc) {
            showSeconds = std::atof(argv[++k]);
        } else if (argument == "--size" && k + 2 < argc) {
            size.cx = std::atoi(argv[++k]);
            size.cy = std::atoi(argv[++k]);
        } else {
            path = argument;
        }
    }
    EffectModule module(path);
    if (!module.Loaded()) {
        std::fprintf(stderr, "orvane-host: cannot load %s as an effect module\n", path.c_str());
        return 1;
    }
    EffectInfo info = module.GetInfo(0);
    std::printf("module %s: effect \"%s\", kind %d, info %d %d %d %d %d\n", path.c_str(), info.name, info.kind,
                info.words[0], info.words[1], info.words[2], info.words[3], info.words[4]);

    ReferenceHost& reference = ReferenceHost::Get();
    void* object = module.LoadEffect(&ReferenceHost::Callback, 1234, 5678);
    if (!object) {
        std::fprintf(stderr, "orvane-host: LoadEffect made no effect\n");
        return 1;
    }
    EffectInstance effect(object);
    const EffectObject* members = effect.Object();
    std::printf("instance %d: hostFlag %u, hostValue1 %d, hostValue2 %d, hostWord3 %d\n",
                reference.InstanceNumber(object), members->hostFlag, members->hostValue1, members->hostValue2,
                members->hostWord3);
    std::printf("pins: input \"%s\", output \"%s\"; %d input, %d output\n", PinName(effect, 0).c_str(),
                PinName(effect, 1).c_str(), static_cast<int32_t>(effect.Call(SlotGetInputCount)),
                static_cast<int32_t>(effect.Call(SlotGetOutputCount)));
    if (showSeconds > 0.0) ShowDialog(effect, showSeconds, size);
    effect.Destroy();

    size_t imbalances = module.imbalances.size() + effect.imbalances.size();
    std::printf("calls with a wrong stack: %zu; host protocol violations: %zu\n", imbalances,
                reference.violations.size());
    for (const std::string& violation : reference.violations) std::printf("  %s\n", violation.c_str());
    return imbalances || !reference.violations.empty() ? 1 : 0;
}
