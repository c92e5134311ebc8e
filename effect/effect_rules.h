// What the effect's slots answer and check, as plain functions of the host's values: the
// pin format, the parameter descriptors, which proposed formats it takes and which
// parameter values. Standard library only.
#pragma once

#include <cstdint>

#include "protocol/host_protocol.h"

// Parameters, in index order.
enum : int32_t {
    ParameterMaxX = 0,
    ParameterMinX = 1,
    ParameterCount = 2,
};
// "MaxX", "MinX"; null for any other index.
const char* ParameterName(int32_t index);

// Side 0 (input) and 1 (output): a play buffer of the host's length, answering the side;
// any other side answers -1 and leaves format as it was.
int32_t FillPinFormat(int32_t side, int32_t playBufferLength, StreamFormat& format);

// Zero-filled, the name, then the constants 1, 7 and 8 and the index.
ParameterDescriptor MakeParameterDescriptor(int32_t index);

// A play buffer, or a vector or variable length with at least one sample type.
bool AcceptsProposedFormat(uint32_t flags);

// A frequency limit from the host: only finite values are limits.
bool IsLimitValue(double value);
