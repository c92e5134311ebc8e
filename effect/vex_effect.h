// The abstract effect through which the host drives an instance. The slot order, the
// calling convention and the member offsets are the host's 32-bit ABI.
#pragma once

#include "protocol/host_protocol.h"

// Slots are thiscall and slot 0 is one deleting destructor taking the flags word, as the
// 32-bit Windows compiler lays them out. No C++ destructor is virtual here: GCC would put
// two destructors in the table. No two slots share a name, so overload order cannot differ.
#if defined(_WIN32) && defined(__i386__)
#define ORVANE_SLOT __attribute__((thiscall))
#else
#define ORVANE_SLOT
#endif

class VexEffect {
public:
    enum : uint32_t { DeleteObject = 1 };  // bit of the flags word of slot 0

    VexEffect(HostCallback callback, int32_t value1, int32_t value2);

    virtual VexEffect* ORVANE_SLOT DeletingDestructor(uint32_t flags);                                  // 0
    virtual void ORVANE_SLOT GetName(char* name);                                                       // 1
    virtual void ORVANE_SLOT Start();                                                                   // 2
    virtual int32_t ORVANE_SLOT Process(SignalBlock** inputs, SignalBlock** outputs, int32_t word);     // 3
    virtual void ORVANE_SLOT Stop();                                                                    // 4
    virtual int32_t ORVANE_SLOT GetPinName(int32_t pin, int32_t side, char* name);                      // 5
    virtual int32_t ORVANE_SLOT GetInputCount();                                                        // 6
    virtual int32_t ORVANE_SLOT GetOutputCount();                                                       // 7
    virtual int32_t ORVANE_SLOT QueryInputPins(int32_t word1, int32_t word2);                           // 8
    virtual int32_t ORVANE_SLOT QueryOutputPins(int32_t word1, int32_t word2);                          // 9
    virtual void ORVANE_SLOT SetParameter(int32_t index, double* value, int32_t word);                  // 10
    virtual int32_t ORVANE_SLOT GetParameter(int32_t index, double* value);                             // 11
    virtual int32_t ORVANE_SLOT GetPinFormat(int32_t pin, int32_t side, StreamFormat* format);          // 12
    virtual void* ORVANE_SLOT GetWindowHandle();                                                        // 13
    virtual int32_t ORVANE_SLOT Hook14(int32_t word);                                                   // 14
    virtual int32_t ORVANE_SLOT Hook15(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);  // 15
    virtual int32_t ORVANE_SLOT Hook16(int32_t, int32_t);                                               // 16
    virtual void ORVANE_SLOT SaveSettings();                                                            // 17
    virtual void ORVANE_SLOT LoadSettings();                                                            // 18
    virtual void ORVANE_SLOT SettingChanged(int32_t value, int32_t selector);                           // 19
    virtual void ORVANE_SLOT Hook20(int32_t, int32_t);                                                  // 20
    virtual void ORVANE_SLOT Hook21(int32_t, int32_t, int32_t);                                         // 21
    virtual int32_t ORVANE_SLOT FormatChanged(int32_t word1, int32_t word2, StreamFormat* proposed);    // 22
    virtual int32_t ORVANE_SLOT Hook23(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                       int32_t, int32_t);                    // 23
    virtual int32_t ORVANE_SLOT Hook24(int32_t, int32_t, int32_t, int32_t);  // 24
    virtual void ORVANE_SLOT DeclareParameters();                            // 25

    // Members the host may read; only hostCallback is read back by the module.
    HostCallback hostCallback;
    uint8_t hostReserved[12];  // the host's; never touched
    uint8_t hostFlag;
    int32_t hostValue1;
    int32_t hostWord1;
    int32_t hostWord2;
    int32_t hostValue2;
    int32_t hostWord3;

protected:
    ~VexEffect() = default;  // only slot 0 destroys an effect

    int32_t AskHost(int32_t opcode, int32_t a, intptr_t b);
};
