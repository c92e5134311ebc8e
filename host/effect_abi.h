// The host's own view of the effect ABI, written from the protocol and not from the
// module's headers, so that driving the module through it checks the module's layout.
#pragma once

#include <cstdint>

namespace host {

// Indexes into the effect's table of thiscall slots.
enum Slot : int {
    SlotDeletingDestructor = 0,
    SlotGetName = 1,
    SlotStart = 2,
    SlotProcess = 3,
    SlotStop = 4,
    SlotGetPinName = 5,
    SlotGetInputCount = 6,
    SlotGetOutputCount = 7,
    SlotQueryInputPins = 8,
    SlotQueryOutputPins = 9,
    SlotSetParameter = 10,
    SlotGetParameter = 11,
    SlotGetPinFormat = 12,
    SlotGetWindowHandle = 13,
    SlotHook14 = 14,
    SlotHook15 = 15,
    SlotHook16 = 16,
    SlotSaveSettings = 17,
    SlotLoadSettings = 18,
    SlotSettingChanged = 19,
    SlotHook20 = 20,
    SlotHook21 = 21,
    SlotFormatChanged = 22,
    SlotHook23 = 23,
    SlotHook24 = 24,
    SlotDeclareParameters = 25,
    SlotCount = 26,
};

// Words each slot takes after the effect pointer.
constexpr int slotArgumentWords[SlotCount] = {1, 1, 0, 3, 0, 3, 0, 0, 2, 2, 3,  2, 3,
                                              0, 1, 7, 2, 0, 0, 2, 2, 3, 3, 11, 4, 0};

enum Opcode : int32_t {
    OpQueryInputPins = 2,
    OpQueryOutputPins = 3,
    OpSetInputFormat = 6,
    OpSetOutputFormat = 7,
    OpGetStreamFormat = 8,
    OpGetStreamValue = 11,
    OpSaveBytes = 13,
    OpLoadBytes = 14,
    OpGetInstanceNumber = 15,
    OpGetSampleScale = 17,
    OpIsRunning = 22,
    OpDeclareParameter = 27,
    OpParameterChanged = 29,
    OpGetInputCount = 129,
    OpGetOutputCount = 130,
    OpBeginChange = 131,
    OpEndChange = 132,
};

enum : uint32_t {
    KindVector = 0x1,
    KindPlayBuffer = 0x2,
    KindVarLength = 0x2000,
    TypeInt32 = 0x4,
    TypeInt16 = 0x8,
    TypeFloat32 = 0x20,
    TypeDouble64 = 0x40,
};

// The 60-byte block and stream record, as raw words at their offsets.
struct Block {
    uint32_t data;      // 0: pointer to the first sample
    uint32_t flags;     // 4
    uint8_t inputSide;  // 8
    uint8_t pad[3];
    int32_t count;     // 12
    int32_t capacity;  // 16
    uint8_t rest[40];  // 20-59
};
static_assert(sizeof(Block) == 60, "host record size");

// Zero-filled parameter descriptor, 300 bytes.
struct ParameterRecord {
    char name[280];
    uint8_t declared;  // 280
    uint8_t pad[3];
    int32_t valueKind;    // 284
    int32_t displayKind;  // 288
    int32_t index;        // 292
    uint8_t rest[4];
};
static_assert(sizeof(ParameterRecord) == 300, "host record size");

// What the host reads of the effect object: the table pointer, then its members.
struct EffectObject {
    void** slots;          // 0
    void* hostCallback;    // 4
    uint8_t reserved[12];  // 8-19
    uint8_t hostFlag;      // 20
    uint8_t pad[3];
    int32_t hostValue1;  // 24
    int32_t hostWord1;   // 28
    int32_t hostWord2;   // 32
    int32_t hostValue2;  // 36
    int32_t hostWord3;   // 40
};
static_assert(sizeof(EffectObject) == 44, "effect object layout");

typedef int32_t(__attribute__((cdecl)) * CallbackFunction)(void* effect, int32_t opcode, int32_t a, int32_t b);
typedef void(__attribute__((cdecl)) * GetInfoEffectFunction)(char* name, int32_t* kind, int32_t* info);
typedef void*(__attribute__((cdecl)) * LoadEffectFunction)(CallbackFunction callback, int32_t value1, int32_t value2);

}  // namespace host
