// The host's side of the module boundary: the callback, its opcodes and the records it
// hands over. Layouts are the host's 32-bit ABI; standard library only.
#pragma once

#include <cstddef>
#include <cstdint>

class VexEffect;

#if defined(_WIN32) && defined(__i386__)
#define ORVANE_CDECL __attribute__((__cdecl__))  // <windows.h> defines cdecl away
#else
#define ORVANE_CDECL
#endif

// (calling effect, opcode, a, b or a pointer) -> 32-bit answer.
typedef int32_t(ORVANE_CDECL* HostCallback)(VexEffect* effect, int32_t opcode, int32_t a, intptr_t b);

enum HostOpcode : int32_t {
    OpQueryInputPins = 2,
    OpQueryOutputPins = 3,
    OpSetInputFormat = 6,
    OpSetOutputFormat = 7,
    OpGetStreamFormat = 8,
    OpGetStreamValue = 11,  // (0, 1): play buffer length in samples; (1, 1): sample rate in Hz
    OpSaveBytes = 13,
    OpLoadBytes = 14,
    OpGetInstanceNumber = 15,
    OpGetSampleScale = 17,  // answers 2 for 32-bit integer scale
    OpIsRunning = 22,
    OpDeclareParameter = 27,
    OpParameterChanged = 29,
    OpGetInputCount = 129,
    OpGetOutputCount = 130,
    OpBeginChange = 131,  // no Process call until OpEndChange
    OpEndChange = 132,
};

// Kind flags.
enum : uint32_t {
    KindVector = 0x1,
    KindPlayBuffer = 0x2,  // doubles, no type flag
    KindVarLength = 0x2000,
};
// Type flags.
enum : uint32_t {
    TypeInt32 = 0x4,
    TypeInt16 = 0x8,
    TypeFloat32 = 0x20,
    TypeDouble64 = 0x40,
    TypeMask = 0x6C,
};

// Samples handed over by the host; the same record describes a stream (StreamFormat).
struct SignalBlock {
    void* data;         // first sample
    uint32_t flags;     // kind and type flags
    uint8_t inputSide;  // written only by GetPinFormat
    uint8_t reserved0[3];
    int32_t count;     // samples in the block (stream length for a format)
    int32_t capacity;  // length of the block's buffer (frame length for a format)
    uint8_t reserved1[60 - 20 - (sizeof(void*) - 4)];
};
typedef SignalBlock StreamFormat;

#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(SignalBlock) == 60, "host record size");
static_assert(offsetof(SignalBlock, data) == 0, "host record layout");
static_assert(offsetof(SignalBlock, flags) == 4, "host record layout");
static_assert(offsetof(SignalBlock, inputSide) == 8, "host record layout");
static_assert(offsetof(SignalBlock, count) == 12, "host record layout");
static_assert(offsetof(SignalBlock, capacity) == 16, "host record layout");
#endif

// Zero-filled descriptor of one parameter, for OpDeclareParameter.
struct ParameterDescriptor {
    char name[280];    // NUL-terminated, at most 279 characters
    uint8_t declared;  // 1
    uint8_t reserved0[3];
    int32_t valueKind;    // 7
    int32_t displayKind;  // 8
    int32_t index;
    uint8_t reserved1[300 - 296];
};
static_assert(sizeof(ParameterDescriptor) == 300, "host record size");
static_assert(offsetof(ParameterDescriptor, declared) == 280, "host record layout");
static_assert(offsetof(ParameterDescriptor, valueKind) == 284, "host record layout");
static_assert(offsetof(ParameterDescriptor, displayKind) == 288, "host record layout");
static_assert(offsetof(ParameterDescriptor, index) == 292, "host record layout");
