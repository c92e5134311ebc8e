// Benchmark memory on a 64-byte boundary, as the analysis allocates its buffers: fftw_malloc
// promises only FFTW's vector alignment (32 bytes with AVX), so every other one of its blocks
// would start half a cache line off.
#pragma once

#include <cstddef>
#include <new>

template <typename T>
class AlignedBuffer {
public:
    explicit AlignedBuffer(size_t count)
        : values(static_cast<T*>(::operator new (count * sizeof(T), std::align_val_t{64}))) {}
    ~AlignedBuffer() { ::operator delete (values, std::align_val_t{64}); }
    AlignedBuffer(const AlignedBuffer&) = delete;
    AlignedBuffer& operator=(const AlignedBuffer&) = delete;

    T* get() const { return values; }

private:
    T* values;
};
