// info: what a host learns from the module without running it.
#include <cstdio>
#include <string>

#include "host/effect_module.h"
#include "host/reference_host.h"
#include "host/tool_commands.h"
#include "tool/demo_signal.h"

namespace host {

namespace {

std::string PinName(EffectInstance& effect, int32_t side) {
    char name[64] = {};
    effect.Call(SlotGetPinName,
                {0, static_cast<uint32_t>(side), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name))});
    return name;
}

}  // namespace

int RunInfo(const std::vector<std::string>& args, ToolStreams streams) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs("usage: orvane info [DLL]\n  Loads the module as a host does and reports its name, kind, members "
                   "and pins.\n",
                   streams.out);
        return 0;
    }
    if (args.size() > 1 || (!args.empty() && !args[0].empty() && args[0][0] == '-')) {
        std::fprintf(streams.err, "orvane info: unexpected argument %s\n", args.back().c_str());
        return 2;
    }
    const std::string path = args.empty() ? DefaultModulePath() : args[0];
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
    std::fprintf(streams.out, "instance %d: hostFlag %u, hostValue1 %d, hostValue2 %d, hostWord3 %d\n",
                 reference.InstanceNumber(object), members->hostFlag, members->hostValue1, members->hostValue2,
                 members->hostWord3);
    std::fprintf(streams.out, "pins: input \"%s\", output \"%s\"; %d input, %d output\n", PinName(effect, 0).c_str(),
                 PinName(effect, 1).c_str(), static_cast<int32_t>(effect.Call(SlotGetInputCount)),
                 static_cast<int32_t>(effect.Call(SlotGetOutputCount)));
    effect.Destroy();

    const size_t imbalances = module.imbalances.size() + effect.imbalances.size();
    std::fprintf(streams.out, "calls with a wrong stack: %zu; host protocol violations: %zu\n", imbalances,
                 reference.violations.size());
    for (const std::string& violation : reference.violations) std::fprintf(streams.out, "  %s\n", violation.c_str());
    return imbalances || !reference.violations.empty() ? 1 : 0;
}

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
