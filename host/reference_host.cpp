/*
 * Answers an effect's callbacks from one process-wide state and records what was asked. Callback
 * is the way in: the change-bracket opcodes go to the gate, the others take the host mutex and are
 * settled by Answer. What the effect hands over can come back to it: the format of its first input
 * pin as the stream format, saved bytes through later loads. A CallScope must be open on the
 * calling thread, or the callback is logged as a violation.
 */
#include "host/reference_host.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace host {

namespace {
// A count and not a flag, so that leaving an inner scope does not end an outer one on the same
// thread.
thread_local int callDepth = 0;
std::mutex hostMutex;  // the processing and user-interface threads both call back
}  // namespace

ReferenceHost::CallScope::CallScope() { ++callDepth; }
ReferenceHost::CallScope::~CallScope() { --callDepth; }

ReferenceHost::ReferenceHost() { Reset(); }

ReferenceHost& ReferenceHost::Get() {
    static ReferenceHost host;
    return host;
}

// Leaves the gate, the instance numbers and the next number alone, so effects that are still alive
// keep their identity across a reset.
void ReferenceHost::Reset() {
    streamFormat = Block{};
    streamFormat.flags = KindVector | TypeInt16;
    streamFormat.count = 1024;
    streamFormat.capacity = 1024;
    playBufferLength = 1024;
    sampleRate = 44100;
    sampleScale = 1;
    inputCount = 1;
    outputCount = 1;
    running = false;
    loadFillLimit = SIZE_MAX;
    savedBytes.clear();
    loadCursor = 0;
    parameters.clear();
    parameterChanges.clear();
    pinFormats.clear();
    violations.clear();
    opcodeCounts.clear();
    requests.clear();
    // Room for the full log is taken here, so LogRequest does not have to grow it during a
    // callback.
    requests.reserve(requestLogLimit);
}

int32_t ReferenceHost::InstanceNumber(void* effect) {
    auto found = instanceNumbers.find(effect);
    if (found != instanceNumbers.end()) return found->second;
    return instanceNumbers[effect] = nextInstanceNumber++;
}

// Needed once an effect is gone, because a later one may be allocated at the same address and
// would inherit its number. Numbers run on: if 1 is forgotten after 2 was given, the next effect
// gets 3.
void ReferenceHost::Forget(void* effect) { instanceNumbers.erase(effect); }

void ReferenceHost::LogRequest(int32_t opcode, int32_t a, int32_t b) {
    if (requests.size() < requestLogLimit) requests.push_back(HostRequest{opcode, a, b});
}

void ReferenceHost::Violation(const std::string& what) { violations.push_back(what); }

int32_t ReferenceHost::Callback(void* effect, int32_t opcode, int32_t a, int32_t b) {
    ReferenceHost& host = Get();
    if (opcode == OpBeginChange || opcode == OpEndChange) {
        // Outside the host mutex: a change waits for the block being processed, whose
        // Process may itself be calling back.
        if (callDepth == 0) host.Violation("change bracket from a thread not calling the effect");
        bool ok = opcode == OpBeginChange ? host.gate.BeginChange() : host.gate.EndChange();
        if (!ok) host.Violation(opcode == OpBeginChange ? "nested OpBeginChange" : "OpEndChange without OpBeginChange");
        std::lock_guard<std::mutex> lock(hostMutex);
        ++host.opcodeCounts[opcode];
        host.LogRequest(opcode, a, b);
        return 0;
    }
    std::lock_guard<std::mutex> lock(hostMutex);
    if (callDepth == 0) host.Violation("callback from a thread not calling the effect");
    ++host.opcodeCounts[opcode];
    host.LogRequest(opcode, a, b);
    return host.Answer(effect, opcode, a, b);
}

// Runs with hostMutex held. That mutex is not recursive, so nothing called from here may lock it
// again or go back through Callback.
int32_t ReferenceHost::Answer(void* effect, int32_t opcode, int32_t a, int32_t b) {
    void* pointer = reinterpret_cast<void*>(static_cast<uintptr_t>(static_cast<uint32_t>(b)));
    switch (opcode) {
        case OpQueryInputPins: return inputCount;
        case OpQueryOutputPins: return outputCount;
        case OpSetInputFormat:
        case OpSetOutputFormat: {
            if (!pointer) return 0;
            PinFormat pin{opcode == OpSetInputFormat ? 0 : 1, a, {}};
            std::memcpy(&pin.format, pointer, sizeof pin.format);
            pinFormats.push_back(pin);
            // Only input pin 0 steers the stream, and only through these three fields; the rest of
            // streamFormat keeps its values.
            if (opcode == OpSetInputFormat && a == 0) {
                streamFormat.flags = pin.format.flags;
                streamFormat.count = pin.format.count;
                streamFormat.capacity = pin.format.capacity;
            }
            return 1;
        }
        case OpGetStreamFormat:
            if (!pointer) return 0;
            std::memcpy(pointer, &streamFormat, sizeof streamFormat);
            return 1;
        case OpGetStreamValue: return a == 0 ? playBufferLength : a == 1 ? sampleRate : 0;
        case OpSaveBytes:
            if (!pointer || a <= 0) return 0;
            savedBytes.insert(savedBytes.end(), static_cast<uint8_t*>(pointer), static_cast<uint8_t*>(pointer) + a);
            return a;
        case OpLoadBytes: {
            if (!pointer || a <= 0) return 0;
            // With 10 bytes saved and no limit, two requests for 8 copy and answer 8, then 2. With
            // loadFillLimit at 6, two requests for 4 copy 4, then 2, yet both answer 4.
            size_t end = savedBytes.size() < loadFillLimit ? savedBytes.size() : loadFillLimit;
            size_t available = loadCursor < end ? end - loadCursor : 0;
            size_t wanted = static_cast<size_t>(a);
            size_t taken = wanted < available ? wanted : available;
            if (taken > 0) std::memcpy(pointer, savedBytes.data() + loadCursor, taken);
            loadCursor += taken;
            return loadFillLimit == SIZE_MAX ? static_cast<int32_t>(taken) : a;
        }
        case OpGetInstanceNumber: return InstanceNumber(effect);
        case OpGetSampleScale: return sampleScale;
        case OpIsRunning: return running ? 1 : 0;
        case OpDeclareParameter: {
            if (!pointer) return 0;
            ParameterDeclaration declaration{};
            std::memcpy(&declaration.record, pointer, sizeof declaration.record);
            // The name field may be full with no terminator, so the length is bounded by the
            // field's size.
            declaration.name.assign(declaration.record.name,
                                    strnlen(declaration.record.name, sizeof declaration.record.name));
            declaration.index = declaration.record.index;
            parameters.push_back(declaration);
            return 1;
        }
        case OpParameterChanged: parameterChanges.push_back(a); return 1;
        case OpGetInputCount: return inputCount;
        case OpGetOutputCount: return outputCount;
        default: Violation("unknown opcode " + std::to_string(opcode)); return 0;
    }
}

bool ReferenceHost::SaveBytesToFile(const std::string& path) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(savedBytes.data(), 1, savedBytes.size(), file) == savedBytes.size();
    // Closing comes first in the expression, so the file is closed even after a short write. Its
    // result counts because buffered bytes may fail only when flushed.
    return std::fclose(file) == 0 && ok;
}

bool ReferenceHost::LoadBytesFromFile(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    // The old bytes are replaced only after reading, so a file that cannot be opened leaves them
    // and the cursor as they were.
    savedBytes.swap(bytes);
    loadCursor = 0;
    return true;
}

}  // namespace host
