/*
 * Places a block flush against a trailing no-access page, so its start, not its end, takes
 * whatever misalignment the size leaves.
 */
#include "host/guarded_buffer.h"

#include <windows.h>

namespace host {

namespace {
constexpr size_t kPage = 4096;
}

GuardedBuffer::GuardedBuffer(size_t size) : bytes(size) {
    const size_t usable = (size + kPage - 1) / kPage * kPage;
    reserved = usable + kPage;
    base = VirtualAlloc(nullptr, reserved, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!base) return;
    DWORD old;
    auto* start = static_cast<uint8_t*>(base);
    if (!VirtualProtect(start + usable, kPage, PAGE_NOACCESS, &old)) {
        VirtualFree(base, 0, MEM_RELEASE);
        base = nullptr;
        return;
    }
    // For size 5000, usable is 8192 and reserved 12288: data starts at offset 3192 and its last
    // byte is at 8191, just before the guard page.
    data = start + usable - size;
}

GuardedBuffer::~GuardedBuffer() {
    if (base) VirtualFree(base, 0, MEM_RELEASE);
}

bool GuardedBuffer::InGuard(uintptr_t address) const {
    if (!base) return false;
    const auto guard = reinterpret_cast<uintptr_t>(base) + reserved - kPage;
    return address >= guard && address < guard + kPage;
}

}  // namespace host
