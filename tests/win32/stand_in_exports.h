// The two exports of a stand-in effect module, made for the class the including file
// names as ORVANE_STAND_IN before including this, at its end.
#pragma once

#include <cstring>
#include <new>

#include "effect/vex_effect.h"

extern "C" {

void GetInfoEffect(char* name, int32_t* kind, int32_t* info) {
    if (name) std::strncpy(name, "FFT", 12);
    if (kind) *kind = 85;
    if (info) info[0] = info[1] = info[4] = 1;
}

VexEffect* LoadEffect(HostCallback callback, int32_t value1, int32_t value2) {
    return callback ? new (std::nothrow) ORVANE_STAND_IN(callback, value1, value2) : nullptr;
}

}  // extern "C"
