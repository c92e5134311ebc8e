// What a process holds, counted without GetGuiResources and GetProcessHandleCount (Wine 8
// answers 0 from both): GDI objects by GetObjectType over the handle values, windows by
// enumeration, memory by VirtualQuery and HeapWalk.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

struct ResourceCounts {
    uint32_t gdiObjects;
    uint32_t windows;     // this process's top-level windows and all their descendants
    size_t privateBytes;  // committed private memory
    size_t heapBytes;     // busy bytes in the process heaps
};

inline BOOL CALLBACK CountDescendant(HWND, LPARAM count) {
    ++*reinterpret_cast<uint32_t*>(count);
    return TRUE;
}

inline BOOL CALLBACK CountOwnWindow(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        ++*reinterpret_cast<uint32_t*>(count);
        EnumChildWindows(window, CountDescendant, count);
    }
    return TRUE;
}

inline ResourceCounts CountResources() {
    ResourceCounts counts{};
    // Wine takes a GDI handle's table index alone, below 0x10000.
    for (uintptr_t value = 1; value < 0x10000; ++value)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0) ++counts.gdiObjects;
    EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&counts.windows));
    MEMORY_BASIC_INFORMATION region;
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) counts.privateBytes += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    HANDLE heaps[256];
    const DWORD heapCount = GetProcessHeaps(256, heaps);
    for (DWORD i = 0; i < heapCount && i < 256; ++i) {
        PROCESS_HEAP_ENTRY entry{};
        if (!HeapLock(heaps[i])) continue;
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) counts.heapBytes += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return counts;
}
