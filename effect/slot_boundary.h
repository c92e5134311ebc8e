// What every export and slot wraps its body in: the module computes in a known
// floating-point mode, the caller gets its own mode back, and no C++ exception reaches
// the host.
#pragma once

#include <cstdint>
#include <utility>

// Saves the x87 environment and MXCSR, sets round-to-nearest with every exception
// masked (x87 at double precision; SSE flushing denormals, which only cost time here),
// and restores the caller's state, sticky flags included, when it goes out of scope.
class FloatingPointScope {
public:
    FloatingPointScope() noexcept {
#if defined(__i386__) || defined(__x86_64__)
        static const uint16_t moduleControlWord = 0x027F;
        static const uint32_t moduleMxcsr = 0x9FC0;  // masked, flush-to-zero, denormals-are-zero
        __asm__ __volatile__("fnstenv %0" : "=m"(x87Environment));
        __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr));
        __asm__ __volatile__("fldcw %0" : : "m"(moduleControlWord));
        __asm__ __volatile__("ldmxcsr %0" : : "m"(moduleMxcsr));
#endif
    }
    ~FloatingPointScope() {
#if defined(__i386__) || defined(__x86_64__)
        __asm__ __volatile__("fldenv %0" : : "m"(x87Environment));
        __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr));
#endif
    }
    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;

private:
    uint8_t x87Environment[28];  // fnstenv image, 32-bit protected mode
    uint32_t mxcsr;
};

// Runs body; an exception becomes the slot's failure answer.
template <typename Result, typename Body>
Result AtBoundary(Result onFailure, Body&& body) noexcept {
    FloatingPointScope scope;
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return onFailure;
    }
}

template <typename Body>
void AtBoundary(Body&& body) noexcept {
    FloatingPointScope scope;
    try {
        std::forward<Body>(body)();
    } catch (...) {}
}
