// The effect module as a host sees it: a DLL with two exports, and instances driven only
// through raw slot indexes. Every call goes through CheckedCall, which records any
// stack imbalance, so a wrong calling convention shows instead of corrupting the host.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/effect_abi.h"

namespace host {

struct EffectInfo {
    char name[13] = {};  // the 12 bytes the module fills, then a terminator
    int32_t kind = -1;
    int32_t words[8] = {};
};

class EffectInstance;

// A pointer as the 32-bit word a slot takes.
inline uint32_t Word(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

class EffectModule {
public:
    explicit EffectModule(const std::string& path);
    ~EffectModule();
    EffectModule(const EffectModule&) = delete;
    EffectModule& operator=(const EffectModule&) = delete;

    bool Loaded() const { return module && getInfo && load; }
    // info words start as `fill` so untouched words show.
    EffectInfo GetInfo(int32_t fill, bool withInfo = true);
    void* LoadEffect(CallbackFunction callback, int32_t value1, int32_t value2);

    std::vector<int32_t> imbalances;  // one entry per call that left the stack wrong

private:
    HMODULE module = nullptr;
    GetInfoEffectFunction getInfo = nullptr;
    LoadEffectFunction load = nullptr;
};

class EffectInstance {
public:
    explicit EffectInstance(void* effect) : self(static_cast<EffectObject*>(effect)) {}

    EffectObject* Object() const { return self; }
    // Calls slot `slot` with exactly the words it takes; records any stack imbalance.
    uint32_t Call(Slot slot, std::initializer_list<uint32_t> words = {});
    uint32_t CallWithWords(Slot slot, const uint32_t* words, uint32_t count);
    void Destroy();  // slot 0 with the delete flag

    std::vector<int32_t> imbalances;

private:
    EffectObject* self;
};

}  // namespace host
