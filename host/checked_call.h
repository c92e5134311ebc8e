// Calls into the module that prove the calling convention: the stack pointer after the
// call must be exactly where the convention puts it.
#pragma once

#include <cstdint>

extern "C" uint32_t CheckedCall(const void* function, void* self, const uint32_t* words, uint32_t count,
                                uint32_t calleePops, int32_t* imbalance);
