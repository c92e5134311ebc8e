// A host as the effect meets it: it answers every opcode with a real meaning and checks
// the effect's manners (bracket never nested and always closed, callbacks only from a
// thread that is calling into the effect). One host per process: the callback carries no
// context of its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/change_gate.h"
#include "host/effect_abi.h"

namespace host {

struct ParameterDeclaration {
    std::string name;
    int32_t index;
    ParameterRecord record;
};

// One callback as the effect made it.
struct HostRequest {
    int32_t opcode;
    int32_t a;
    int32_t b;
    bool operator==(const HostRequest& other) const { return opcode == other.opcode && a == other.a && b == other.b; }
};

struct PinFormat {
    int32_t side;  // 0 input, 1 output
    int32_t index;
    Block format;
};

class ReferenceHost {
public:
    static ReferenceHost& Get();
    static int32_t __attribute__((cdecl)) Callback(void* effect, int32_t opcode, int32_t a, int32_t b);

    // What the host answers; tests and the tool set these before driving the effect.
    Block streamFormat{};
    int32_t playBufferLength = 1024;
    int32_t sampleRate = 44100;
    int32_t sampleScale = 1;  // 2: 32-bit integer scale
    int32_t inputCount = 1;
    int32_t outputCount = 1;
    bool running = false;
    // OpLoadBytes hands out at most this many bytes in all; beyond, it answers as if it had
    // filled the buffer and leaves it untouched, as a broken host might.
    size_t loadFillLimit = SIZE_MAX;

    // What the host learned.
    std::vector<uint8_t> savedBytes;
    size_t loadCursor = 0;
    std::vector<ParameterDeclaration> parameters;
    std::vector<int32_t> parameterChanges;
    std::vector<PinFormat> pinFormats;
    std::vector<std::string> violations;
    std::map<int32_t, int> opcodeCounts;
    // The callbacks since Reset, in order; the first requestLogLimit of them, so a long
    // run does not grow the host.
    static constexpr size_t requestLogLimit = 256;
    std::vector<HostRequest> requests;

    ChangeGate gate;

    // Instance numbers differ per effect; an effect asking during its construction gets
    // its number before the host has seen its pointer come back from LoadEffect.
    int32_t InstanceNumber(void* effect);
    void Forget(void* effect);
    // Where the numbers of effects not yet seen continue from.
    void NumberInstancesFrom(int32_t first) { nextInstanceNumber = first; }

    bool SaveBytesToFile(const std::string& path) const;
    bool LoadBytesFromFile(const std::string& path);

    // Marks the calling thread as inside a call into an effect (callbacks are legal then).
    struct CallScope {
        CallScope();
        ~CallScope();
    };

    void Reset();

private:
    ReferenceHost();
    int32_t Answer(void* effect, int32_t opcode, int32_t a, int32_t b);
    void Violation(const std::string& what);
    void LogRequest(int32_t opcode, int32_t a, int32_t b);

    std::map<void*, int32_t> instanceNumbers;
    int32_t nextInstanceNumber = 1;
};

}  // namespace host
