// The effect's name as the host sees it, in its 12-byte field.
#pragma once

#include <cstring>

inline void CopyEffectName(char* name) {
    if (name) std::strncpy(name, "FFT", 12);  // zero-fills the rest of the 12 bytes
}
