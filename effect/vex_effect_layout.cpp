// Compile-time proof that the effect's layout is the host's.
#include <cstddef>

#include "effect/vex_effect.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#if defined(__i386__)
static_assert(sizeof(void*) == 4, "32-bit module");
// Offsets 0 to 3 hold the vtable pointer, so the class must keep its virtual slots and have no
// data before the callback.
static_assert(offsetof(VexEffect, hostCallback) == 4, "vtable pointer, then the callback");
static_assert(offsetof(VexEffect, hostReserved) == 8, "host layout");
static_assert(offsetof(VexEffect, hostFlag) == 20, "host layout");
// The flag fills only byte 20; three bytes of padding align this word to 24.
static_assert(offsetof(VexEffect, hostValue1) == 24, "host layout");
static_assert(offsetof(VexEffect, hostWord1) == 28, "host layout");
static_assert(offsetof(VexEffect, hostWord2) == 32, "host layout");
static_assert(offsetof(VexEffect, hostValue2) == 36, "host layout");
static_assert(offsetof(VexEffect, hostWord3) == 40, "host layout");
// The last word ends at 44, so any data member added fails here.
static_assert(sizeof(VexEffect) == 44, "host layout");
#endif
#pragma GCC diagnostic pop
