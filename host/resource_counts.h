// What a process holds, counted in ways that also work under Wine 8, whose
// GetGuiResources and GetProcessHandleCount answer 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

struct ResourceCounts {
    uint32_t handles = 0;      // kernel handles
    uint32_t gdiObjects = 0;
    uint32_t windows = 0;  // USER objects: this process's windows and all their descendants
    size_t privateBytes = 0;   // committed private memory
    size_t heapBytes = 0;      // bytes in use on every heap
};

ResourceCounts CountResources();
// Bytes in use on every heap of the process, the C runtime's included.
size_t HeapBytesInUse();

}  // namespace host
