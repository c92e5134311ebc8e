// PlugIn's slots for pins, parameters, saved settings and formats. User-interface thread,
// while the host is not processing unless a slot brackets its change itself.
#include <cstdint>

#include "effect/effect_rules.h"
#include "effect/plugin.h"
#include "effect/slot_boundary.h"

int32_t PlugIn::GetPinFormat(int32_t, int32_t side, StreamFormat* format) {
    return AtBoundary(-1, [&] {
        if (!format || (side != 0 && side != 1)) return -1;
        return FillPinFormat(side, AskHost(OpGetStreamValue, 0, 1), *format);
    });
}

void PlugIn::DeclareParameters() {
    AtBoundary([&] {
        for (int32_t index = 0; index < ParameterCount; ++index) {
            ParameterDescriptor descriptor = MakeParameterDescriptor(index);
            AskHost(OpDeclareParameter, 0, reinterpret_cast<intptr_t>(&descriptor));
        }
    });
}
