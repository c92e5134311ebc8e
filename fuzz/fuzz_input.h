// What the fuzzers share: values taken from the front of the input, and a check that
// stops the run where a rule is broken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The next sizeof(T) bytes as a T, or a zero T when fewer are left.
template <typename T>
T Take(const uint8_t*& data, size_t& size) {
    T value{};
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    return value;
}

inline void Check(bool condition) {
    if (!condition) std::abort();
}
