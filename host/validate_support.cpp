/*
 * Sets up the reference host, drives one effect through it and judges the blocks that come back.
 * SetStream comes first, since it resets the host; StartSetsUp then marks the host running and
 * StopEffect ends that. Between the two, CallProcess wraps each Process call in the host's change
 * gate. FillTone makes the input and PassedThrough compares the output with it byte for byte.
 */
#include "host/validate_support.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace host {

// Text beyond 511 characters is cut off; vsnprintf still ends it with a zero.
std::string Format(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

const SampleKind kTypes[4] = {{"int16", TypeInt16, 2}, {"int32", TypeInt32, 4}, {"float32", TypeFloat32, 4},
                             {"double64", TypeDouble64, 8}};
const StreamKindName kKinds[3] = {{"vector", KindVector}, {"playbuffer", KindPlayBuffer}, {"varlength", KindVarLength}};

void SetStream(ReferenceHost& host, uint32_t kind, const SampleKind& type, int32_t length, int32_t rate) {
    host.Reset();
    // A play buffer goes without a sample type flag, so `type` then affects only the scale below.
    host.streamFormat.flags = kind == KindPlayBuffer ? KindPlayBuffer : kind | type.flag;
    host.streamFormat.count = length;
    host.streamFormat.capacity = length;
    host.playBufferLength = length;
    host.sampleRate = rate;
    host.sampleScale = type.flag == TypeInt32 ? 2 : 1;
}

int32_t BytesOf(uint32_t flags) {
    // Tested first, so a play buffer counts as doubles whatever type flag comes with it.
    if (flags & KindPlayBuffer) return 8;
    for (const SampleKind& t : kTypes)
        if (flags & t.flag) return t.bytes;
    return 8;
}

uint32_t CallProcess(EffectInstance& effect, Block** inputs, Block** outputs) {
    ChangeGate& gate = ReferenceHost::Get().gate;
    gate.BeginProcess();
    const uint32_t answer = effect.Call(SlotProcess, {Word(inputs), Word(outputs), 0});
    gate.EndProcess();
    return answer;
}

bool StartSetsUp(EffectInstance& effect) {
    ReferenceHost& host = ReferenceHost::Get();
    // Counts are compared before and after, as earlier starts may already have asked.
    const int asked = host.opcodeCounts[OpGetStreamFormat];
    host.running = true;
    effect.Call(SlotStart);
    return host.opcodeCounts[OpGetStreamFormat] > asked;
}

void StopEffect(EffectInstance& effect) {
    effect.Call(SlotStop);
    // Cleared only after the call, so the host still counts as running during Stop.
    ReferenceHost::Get().running = false;
}

void FillTone(uint8_t* data, int32_t count, uint32_t flags, double phase, double cycles) {
    const int32_t bytes = BytesOf(flags);
    // Half of full scale: 2^30 for int32, 2^14 for the others, floating-point types included.
    const double scale = (flags & TypeInt32) ? 1073741824.0 : 16384.0;
    for (int32_t i = 0; i < count; ++i) {
        const double v = std::sin(phase + 2 * 3.14159265358979323846 * cycles * i / 1000.0) * scale;
        uint8_t* p = data + static_cast<size_t>(i) * bytes;
        if ((flags & KindPlayBuffer) || (flags & TypeDouble64)) {
            std::memcpy(p, &v, 8);
        } else if (flags & TypeFloat32) {
            const float f = static_cast<float>(v);
            std::memcpy(p, &f, 4);
        } else if (flags & TypeInt32) {
            const int32_t s = static_cast<int32_t>(v);
            std::memcpy(p, &s, 4);
        } else {
            const int16_t s = static_cast<int16_t>(v);
            std::memcpy(p, &s, 2);
        }
    }
}

bool PassedThrough(const uint8_t* input, const GuardedBuffer& output, size_t copied, std::string& why) {
    if (copied > output.Size()) copied = output.Size();
    if (std::memcmp(output.Data(), input, copied) != 0) {
        why = "the output differs from the input";
        return false;
    }
    // With 8192 bytes copied into an 8192-byte buffer this loop has nothing to check.
    for (size_t i = copied; i < output.Size(); ++i)
        if (output.Data()[i] != kUntouched) {
            why = Format("byte %zu written beyond the %zu bytes the block allows", i, copied);
            return false;
        }
    return true;
}

}  // namespace host
