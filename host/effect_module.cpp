/*
 * Loads an effect DLL and calls its two exports and its effects' slots through CheckedCall.
 * Arguments travel as 32-bit words, and each nonzero stack imbalance is appended to a list while
 * the call's result is still returned. A CallScope spans every such call, because the module may
 * call back into the host meanwhile.
 */
#include "host/effect_module.h"

#include "host/checked_call.h"
#include "host/reference_host.h"

namespace host {

EffectModule::EffectModule(const std::string& path) {
    module = LoadLibraryA(path.c_str());
    if (!module) return;
    getInfo = reinterpret_cast<GetInfoEffectFunction>(reinterpret_cast<void*>(GetProcAddress(module, "GetInfoEffect")));
    load = reinterpret_cast<LoadEffectFunction>(reinterpret_cast<void*>(GetProcAddress(module, "LoadEffect")));
}

EffectModule::~EffectModule() {
    // Unloading can unmap the slot code, so effects must be destroyed before this runs.
    if (module) FreeLibrary(module);
}

EffectInfo EffectModule::GetInfo(int32_t fill, bool withInfo) {
    EffectInfo info;
    // Words the module leaves unwritten still hold fill afterwards; without withInfo it gets a
    // null pointer, so all of them do.
    for (int32_t& word : info.words) word = fill;
    const uint32_t words[3] = {Word(info.name), Word(&info.kind), withInfo ? Word(info.words) : 0u};
    int32_t imbalance = 0;
    ReferenceHost::CallScope scope;
    CheckedCall(reinterpret_cast<const void*>(getInfo), nullptr, words, 3, 0, &imbalance);
    if (imbalance) imbalances.push_back(imbalance);
    return info;
}

void* EffectModule::LoadEffect(CallbackFunction callback, int32_t value1, int32_t value2) {
    const uint32_t words[3] = {Word(reinterpret_cast<const void*>(callback)), static_cast<uint32_t>(value1),
                               static_cast<uint32_t>(value2)};
    int32_t imbalance = 0;
    ReferenceHost::CallScope scope;
    uint32_t effect = CheckedCall(reinterpret_cast<const void*>(load), nullptr, words, 3, 0, &imbalance);
    if (imbalance) imbalances.push_back(imbalance);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(effect));
}

uint32_t EffectInstance::Call(Slot slot, std::initializer_list<uint32_t> words) {
    return CallWithWords(slot, words.begin(), static_cast<uint32_t>(words.size()));
}

uint32_t EffectInstance::CallWithWords(Slot slot, const uint32_t* words, uint32_t count) {
    int32_t imbalance = 0;
    ReferenceHost::CallScope scope;
    // Slots are thiscall, so calleePops is 1, against 0 for the cdecl exports.
    uint32_t answer = CheckedCall(self->slots[slot], self, words, count, 1, &imbalance);
    if (imbalance) imbalances.push_back(imbalance);
    return answer;
}

void EffectInstance::Destroy() {
    // The 1 asks the deleting destructor to free the object too; no slot may be called afterwards.
    Call(SlotDeletingDestructor, {1});
    ReferenceHost::Get().Forget(self);
}

}  // namespace host
