/*
 * Takes a snapshot of what the process holds. Handle and GDI counts come from the system, or from
 * probing possible handle values when it answers zero. Windows are counted by enumeration, and
 * memory by walking the address space and the heaps.
 */
#include "host/resource_counts.h"

#include <windows.h>

namespace host {

namespace {

// Kernel handles are multiples of 4 from 4 up; a valid one has handle information.
uint32_t KernelHandles() {
    DWORD counted = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &counted) && counted > 0) return counted;
    uint32_t found = 0;
    for (uintptr_t value = 4; value < 0x10000; value += 4) {
        DWORD flags;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++found;
    }
    return found;
}

// Wine's GDI handles are table indexes below 0x10000 that it accepts without their upper
// word; Windows answers GetGuiResources.
uint32_t GdiObjects() {
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted > 0) return counted;
    uint32_t found = 0;
    for (uintptr_t value = 1; value < 0x10000; ++value)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0) ++found;
    return found;
}

BOOL CALLBACK CountChildren(HWND, LPARAM count) {
    ++*reinterpret_cast<uint32_t*>(count);
    return TRUE;
}

BOOL CALLBACK CountOwnWindows(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        ++*reinterpret_cast<uint32_t*>(count);
        // EnumWindows reports top-level windows only. EnumChildWindows goes down through all
        // descendants by itself, so CountChildren must not recurse, or nested windows would count
        // twice.
        EnumChildWindows(window, CountChildren, count);
    }
    return TRUE;
}

uint32_t UserObjects() {
    uint32_t found = 0;
    EnumWindows(CountOwnWindows, reinterpret_cast<LPARAM>(&found));
    return found;
}

size_t PrivateBytes() {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        // The end of a region at the top of the address space can wrap to zero: 0xFFFF0000 plus
        // 0x10000 in 32 bits. Without this check the walk would start over.
        if (next <= at) break;
        at = next;
    }
    return total;
}

}  // namespace

size_t HeapBytesInUse() {
    HANDLE heaps[256];
    const DWORD count = GetProcessHeaps(256, heaps);
    size_t busy = 0;
    for (DWORD i = 0; i < count && i < 256; ++i) {
        // The zeroed entry makes HeapWalk begin at the heap's first element, so each heap needs a
        // fresh one.
        PROCESS_HEAP_ENTRY entry{};
        // The lock keeps other threads from changing the heap between steps of the walk; a heap
        // that cannot be locked adds nothing.
        if (!HeapLock(heaps[i])) continue;
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return busy;
}

ResourceCounts CountResources() {
    ResourceCounts counts;
    counts.handles = KernelHandles();
    counts.gdiObjects = GdiObjects();
    counts.windows = UserObjects();
    counts.privateBytes = PrivateBytes();
    counts.heapBytes = HeapBytesInUse();
    return counts;
}

}  // namespace host
