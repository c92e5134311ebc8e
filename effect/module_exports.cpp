// The module's two exports, undecorated cdecl (see Orvane.def).
#include <cstdint>
#include <new>

#include "effect/effect_name.h"
#include "effect/plugin.h"
#include "effect/slot_boundary.h"
#include "framework/module_state.h"

namespace {
constexpr int32_t effectKind = 85;
}

extern "C" {

void GetInfoEffect(char* name, int32_t* kind, int32_t* info) {
    AtBoundary([&] {
        CopyEffectName(name);
        if (kind) *kind = effectKind;
        if (info) {
            info[0] = 1;
            info[1] = 1;
            info[4] = 1;
        }
    });
}

VexEffect* LoadEffect(HostCallback callback, int32_t value1, int32_t value2) {
    // Every host request goes through the callback: without one the effect could not live.
    if (!callback) return nullptr;
    return AtBoundary<VexEffect*>(nullptr, [&]() -> VexEffect* {
        CModuleStateGuard guard(CModuleState::OfThisModule());
        return new (std::nothrow) PlugIn(callback, value1, value2);
    });
}

}  // extern "C"
