// Sample buffers that end exactly where a no-access page begins, so that any read or
// write past a block's end faults at once instead of passing unseen.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

class GuardedBuffer {
public:
    explicit GuardedBuffer(size_t bytes);
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    uint8_t* Data() const { return data; }
    size_t Size() const { return bytes; }
    bool Valid() const { return base != nullptr; }
    // True when the address lies in this buffer's guard page.
    bool InGuard(uintptr_t address) const;

private:
    void* base = nullptr;
    size_t reserved = 0;
    uint8_t* data = nullptr;
    size_t bytes = 0;
};

}  // namespace host
