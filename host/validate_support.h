// The validator's shared parts: what a check answers, and driving one effect through
// the reference host as the checks do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/effect_module.h"
#include "host/guarded_buffer.h"
#include "host/reference_host.h"
#include "host/tool_commands.h"

namespace host {

enum class Outcome { Pass, Fail, Skip };
struct CheckResult {
    Outcome outcome;
    std::string detail;
};

struct Validation {
    std::string modulePath;
    bool quick = false;
    ToolStreams streams{};
    int passed = 0, failed = 0, skipped = 0;
    const char* current = "";
};

std::string Format(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

struct SampleKind {
    const char* name;
    uint32_t flag;
    int32_t bytes;
};
extern const SampleKind kTypes[4];
struct StreamKindName {
    const char* name;
    uint32_t flag;
};
extern const StreamKindName kKinds[3];

// The host answers for one stream format; the play buffer carries doubles.
void SetStream(ReferenceHost& host, uint32_t kind, const SampleKind& type, int32_t length, int32_t rate);
// Bytes of one sample of a block with these flags.
int32_t BytesOf(uint32_t flags);
// Process inside the host's exclusion against the change bracket, as its processing thread does.
uint32_t CallProcess(EffectInstance& effect, Block** inputs, Block** outputs);
// Whether Start made the effect ready to process: it must ask the host for the stream.
bool StartSetsUp(EffectInstance& effect);
void StopEffect(EffectInstance& effect);
// A tone at half scale in the block's type, `cycles` periods per 1000 samples.
void FillTone(uint8_t* data, int32_t count, uint32_t flags, double phase, double cycles = 8.0);

constexpr uint8_t kUntouched = 0xA5;

// Output bytes [0, copied) must equal the input, the rest must be as the host left it.
bool PassedThrough(const uint8_t* input, const GuardedBuffer& output, size_t copied, std::string& why);

// The session checks' stream: Vector doubles in blocks of this length at this rate.
constexpr int32_t kSessionBlockLength = 1024;
constexpr int32_t kSessionRate = 48000;

// One running instance with its blocks: a tone `cycles` periods per 1000 samples.
struct Runner {
    std::unique_ptr<EffectInstance> effect;
    int32_t instance = 0;
    double cycles = 8.0;
};
// One instance for the session checks' stream; `why` says what went wrong when it is not made.
Runner LoadOne(EffectModule& module, CheckResult& why);
// Feeds `blocks` blocks of the runner's tone; false with `why` when an answer or the
// pass-through is wrong.
bool FeedBlocks(Runner& runner, int blocks, std::string& why);

// The checks, in the order they run.
CheckResult LoadUnloadCycles(Validation& v);
CheckResult FormatMatrix(Validation& v);
CheckResult HostileBlocks(Validation& v);
CheckResult SettingsRoundTrip(Validation& v);
CheckResult StartStopCycles(Validation& v);
CheckResult InstancesSideBySide(Validation& v);
CheckResult EditorUnderLoad(Validation& v);
CheckResult TwoProcesses(Validation& v);

}  // namespace host
