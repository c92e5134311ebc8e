/*
 * Answers the host's format and parameter questions from the arguments alone, keeping no state, so
 * calls may come in any order.
 */
#include "effect/effect_rules.h"

#include <cmath>
#include <cstring>

const char* ParameterName(int32_t index) {
    switch (index) {
        case ParameterMaxX: return "MaxX";
        case ParameterMinX: return "MinX";
        default: return nullptr;
    }
}

int32_t FillPinFormat(int32_t side, int32_t playBufferLength, StreamFormat& format) {
    if (side != 0 && side != 1) return -1;
    format.flags = KindPlayBuffer;
    format.count = playBufferLength;
    format.capacity = playBufferLength;
    // Reversed from side: input 0 stores 1, output 1 stores 0.
    format.inputSide = side == 0 ? 1 : 0;
    return side;
}

ParameterDescriptor MakeParameterDescriptor(int32_t index) {
    ParameterDescriptor descriptor;
    std::memset(&descriptor, 0, sizeof descriptor);
    // An index without a name still gets a descriptor, its name left all zeros.
    if (const char* name = ParameterName(index)) {
        // One byte short, so the last zero from memset ends even a truncated name.
        std::strncpy(descriptor.name, name, sizeof descriptor.name - 1);
    }
    descriptor.declared = 1;
    descriptor.valueKind = 7;
    descriptor.displayKind = 8;
    descriptor.index = index;
    return descriptor;
}

bool AcceptsProposedFormat(uint32_t flags) {
    if (flags & KindPlayBuffer) return true;
    // KindVector with no type bit is refused, while a play buffer needs none.
    return (flags & (KindVector | KindVarLength)) && (flags & TypeMask);
}

bool IsLimitValue(double value) { return std::isfinite(value); }
