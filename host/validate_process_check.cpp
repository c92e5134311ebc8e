// The validator's check of two host processes running the effect as instance 1 at the same
// time, each on its own tone: two copies of this program (RunTwoProcessChild), a private
// temporary directory for their trace files, named events to keep both live at once.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "host/scratch_directory.h"
#include "host/temporary_path_override.h"
#include "host/trace_location.h"
#include "host/validate_support.h"
#include "tool/peaks.h"
#include "tool/trace_reader.h"

namespace host {

namespace {

constexpr int kHalfBlocks = 3;  // before both are live, and again after
// Indexed by the child's index. With the tones 60 bins apart, a trace recorded from the other
// process cannot pass the half-bin tolerance of PeaksOnBin.
constexpr int32_t kToneBins[2] = {40, 100};
// Only a guard against a child that hangs, never a measure.
constexpr DWORD kWaitMs = 60000;

// Child exit statuses beside 0 (its own spectra, its file gone at destroy).
constexpr int kChildFailed = 1;
// Answered for bad arguments, and also when the parent's events cannot be opened.
constexpr int kChildUsage = 2;
// TwoProcesses skips the check when both children answer this, and fails it when only one does.
constexpr int kChildNoTraceFile = 3;
// A single child answering this is enough for TwoProcesses to skip the check.
constexpr int kChildNotSetUp = 4;

// Phases: a child is live (started, half its blocks recorded) and has read its file back,
// each with its own event; the parent lets both stop, then both destroy.
enum Phase { kLive, kRead, kStop, kDestroy };
// Indexed by Phase, so the order must match the enum.
const wchar_t* const kPhaseNames[] = {L"live", L"read", L"stop", L"destroy"};

// Parent and children build the same name independently. For parent 1234, kLive and child 1 it is
// "orvane-validate-1234-live-1"; for kStop it is "orvane-validate-1234-stop" whatever the child,
// as both wait on the same event. The parent's id keeps two validators running at once apart.
std::wstring EventName(unsigned long parent, Phase phase, int child) {
    std::wstring name = L"orvane-validate-" + std::to_wstring(parent) + L"-" + kPhaseNames[phase];
    return phase == kLive || phase == kRead ? name + L"-" + std::to_wstring(child) : name;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every trace of the file must peak on `bin`; `why` says which does not.
bool PeaksOnBin(TraceReader& reader, int32_t bin, std::string& why) {
    std::vector<double> values;
    // A file without traces would pass this loop, so RunChild checks the number of traces first.
    for (int64_t k = 0; k < reader.Traces(); ++k) {
        if (!reader.ReadTrace(k, values)) {
            why = Format("trace %lld cannot be read", static_cast<long long>(k + 1));
            return false;
        }
        // A spacing of 1.0 per point makes frequencyHz count in bins here. Only one peak is asked
        // for, and it may lie half a bin off: for bin 40, 40.4 passes and 40.6 does not. With no
        // peak at all the message shows -1.0.
        const std::vector<Peak> peak = FindPeaks(values.data(), reader.Points(), 1.0, 1);
        if (peak.empty() || std::fabs(peak[0].frequencyHz - bin) > 0.5) {
            why = Format("trace %lld peaks at bin %.1f, not on its own tone's bin %d", static_cast<long long>(k + 1),
                         peak.empty() ? -1.0 : peak[0].frequencyHz, static_cast<int>(bin));
            return false;
        }
    }
    return true;
}

// The child's side, after its events are open: answers its status, what it found in `line`.
int RunChild(const std::string& modulePath, int32_t bin, HANDLE live, HANDLE read, HANDLE stop, HANDLE destroy,
             std::string& line) {
    // Records half the blocks, reports live, waits for stop, records the rest, reads its file
    // back, reports read, waits for destroy. Each wait has its counterpart in RunBoth, so a change
    // in the order of phases has to be made on both sides.
    EffectModule module(modulePath);
    CheckResult notMade;
    Runner runner = LoadOne(module, notMade);
    if (!runner.effect) return line = notMade.detail, kChildFailed;
    // A tone on a bin makes that many cycles over a frame of kSessionBlockLength samples; this is
    // the same tone expressed per 1000 samples.
    runner.cycles = bin * 1000.0 / kSessionBlockLength;
    ReferenceHost& host = ReferenceHost::Get();
    EffectInstance& effect = *runner.effect;
    // Destroys the effect; what went wrong then outweighs a good `why`.
    const auto finish = [&](int status, const std::string& why) {
        // Destroying comes first, so that violations and imbalances it causes are still seen. A
        // failure already known keeps its status and its text; only a good result is turned into
        // kChildFailed by what is found here.
        effect.Destroy();
        line = why;
        if (status != 0) return status;
        if (!host.violations.empty()) line = host.violations.front();
        else if (!module.imbalances.empty() || !effect.imbalances.empty()) line = "a call left the stack unbalanced";
        else return 0;
        return kChildFailed;
    };
    if (!StartSetsUp(effect)) {
        StopEffect(effect);
        return finish(kChildNotSetUp, "Start does not set the effect up (it asks the host nothing)");
    }
    std::string why;
    // A failure to feed is not returned at once: live is signalled all the same, the wait for stop
    // is passed over, and the effect is stopped before the reason is reported.
    bool fed = FeedBlocks(runner, kHalfBlocks, why);
    SetEvent(live);
    if (fed && WaitForSingleObject(stop, kWaitMs) != WAIT_OBJECT_0) return finish(kChildFailed, "the validator never said stop");
    fed = fed && FeedBlocks(runner, kHalfBlocks, why);
    StopEffect(effect);
    if (!fed) return finish(kChildFailed, why);
    if (!host.violations.empty()) return finish(kChildFailed, host.violations.front());
    // Asked while the effect still exists, because the process's own name is only given while an
    // effect holds it. The name is kept for the check after Destroy.
    const std::string name = TraceFileOf(runner.instance);
    int status = 0;
    {
        // The reader has a scope of its own, so it is gone before the effect is destroyed and its
        // file is expected to disappear.
        TraceReader reader;
        std::string error;
        // Three outcomes fail here: no readable file, a number of traces other than 2 * 3 = 6 (one
        // per block fed), or a trace that peaks on another bin, as it would if the other process
        // wrote into the same file.
        if (!reader.Open(name, error)) {
            status = kChildNoTraceFile;
            why = "no trace file of its own: " + error;
        } else if (reader.Traces() != 2 * kHalfBlocks) {
            status = kChildFailed;
            why = Format("%s holds %lld traces for %d blocks", BaseName(name).c_str(),
                         static_cast<long long>(reader.Traces()), 2 * kHalfBlocks);
        } else if (!PeaksOnBin(reader, bin, why)) {
            status = kChildFailed;
            why = BaseName(name) + ": " + why;
        } else {
            why = Format("%s: %lld traces, each on bin %d", BaseName(name).c_str(),
                         static_cast<long long>(reader.Traces()), static_cast<int>(bin));
        }
    }
    // Signalled whatever the reading found, so the parent can move on without waiting for this
    // child to exit.
    SetEvent(read);
    if (WaitForSingleObject(destroy, kWaitMs) != WAIT_OBJECT_0) return finish(kChildFailed, "the validator never said destroy");
    status = finish(status, why);
    // Only a run that is good so far is judged by the missing file, so an earlier reason is never
    // replaced by this one.
    if (status == 0 && FileExists(name)) {
        line = BaseName(name) + " left behind after destroy";
        return kChildFailed;
    }
    return status;
}

// One copy of this program as a child, its standard output read through a pipe.
class Child {
public:
    Child(const std::string& modulePath, int index) {
        // The events exist before the process does, as the child opens them by name and gives up
        // if they are missing. They are manual-reset and start unset, so a phase once reached
        // stays reached.
        for (Phase phase : {kLive, kRead})
            events[phase] = CreateEventW(nullptr, TRUE, FALSE, EventName(GetCurrentProcessId(), phase, index).c_str());
        // CreatePipe makes both ends inheritable with this; the next step takes that back for the
        // reading end, which belongs to the parent alone.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE writeEnd = nullptr;
        if (!events[kLive] || !events[kRead] || !CreatePipe(&output, &writeEnd, &inherit, 0)) return;
        SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
        wchar_t program[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
        // Gives, for example, "...\orvane-host.exe" two-process-child 1234 0 40 "...\Orvane.dll",
        // the order RunTwoProcessChild reads. GetModuleFileNameW answers MAX_PATH for a path that
        // does not fit, and a path cut short is not used.
        std::wstring commandLine = L"\"" + std::wstring(program, length < MAX_PATH ? length : 0) +
                                   L"\" two-process-child " + std::to_wstring(GetCurrentProcessId()) + L" " +
                                   std::to_wstring(index) + L" " + std::to_wstring(kToneBins[index]) + L" \"" +
                                   WideName(modulePath) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        // CreateProcessW may write into the command line, so it gets the string's own buffer and
        // not a constant. Handles are inherited for the sake of the pipe and the error stream.
        started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                 &process) != FALSE;
        CloseHandle(writeEnd);  // the child's copy is the only one left: the pipe ends with it
    }
    // Also covers a child that was never finished: it gets kWaitMs to end and is then terminated.
    // After Finish the wait returns at once. The constructor may have returned early, hence the
    // tests for null handles.
    ~Child() {
        if (started) {
            if (WaitForSingleObject(process.hProcess, kWaitMs) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 99);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        for (HANDLE handle : {events[kLive], events[kRead], output})
            if (handle) CloseHandle(handle);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return started; }
    // Waits until the child reaches phase; false when it exits first.
    bool Await(Phase phase) const {
        // When both are signalled the lower index is reported, so a child that reached the phase
        // and has already exited still counts as having reached it. A timeout answers false as
        // well.
        const HANDLE either[2] = {events[phase], process.hProcess};
        return WaitForMultipleObjects(2, either, FALSE, kWaitMs) == WAIT_OBJECT_0;
    }
    // Waits for the child to end; its status, and its line in `line`.
    DWORD Finish(std::string& line) {
        // Stays 99, the status also used for termination, if no exit code can be had.
        DWORD status = 99;
        if (WaitForSingleObject(process.hProcess, kWaitMs) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 99);
        GetExitCodeProcess(process.hProcess, &status);
        char chunk[512];
        DWORD got = 0;
        // The child has ended by now, so ReadFile fails once the pipe is empty and the loop stops.
        // A long output is given up after the chunk that brings the line to 4096 bytes or more.
        while (line.size() < 4096 && ReadFile(output, chunk, sizeof chunk, &got, nullptr) && got > 0)
            line.append(chunk, got);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // One line of figures, whatever the child wrote.
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        return status;
    }

private:
    // Indexed by kLive and kRead, which have to remain the first two values of Phase.
    HANDLE events[2] = {};
    HANDLE output = nullptr;
    PROCESS_INFORMATION process{};
    bool started = false;
};

// The reverse of WideName, for trace file names that go into a message: the first call asks for
// the size, the second converts.
std::string Narrow(const std::wstring& wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), &utf8[0], size, nullptr, nullptr);
    return utf8;
}

// Starts both children and takes them through their phases; fills lines and statuses.
std::string RunBoth(const std::string& modulePath, const ScratchDirectory& directory, std::string lines[2],
                    DWORD statuses[2]) {
    // Answers an empty string when the sequence itself went well; failures of the children are
    // left in `statuses` and `lines` for TwoProcesses to judge.
    const unsigned long self = GetCurrentProcessId();
    // Manual-reset, so a single SetEvent releases both children. Like the children's own events,
    // these must exist before the processes start.
    const HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, EventName(self, kStop, 0).c_str());
    const HANDLE destroy = CreateEventW(nullptr, TRUE, FALSE, EventName(self, kDestroy, 0).c_str());
    std::string problem;
    {
        // Declared before the children, so the private directory is in force when they are created
        // and until both are gone.
        const TemporaryPathOverride tmp(directory.Path());
        Child first(modulePath, 0), second(modulePath, 1);
        Child* children[2] = {&first, &second};
        for (int k = 0; k < 2 && problem.empty(); ++k)
            if (!stop || !destroy || !children[k]->Started()) problem = Format("process %d could not be started", k + 1);
        bool live = problem.empty();
        for (int k = 0; k < 2 && live; ++k) live = children[k]->Await(kLive);
        // Both live before either stops; both read back before either destroys.
        SetEvent(stop);
        // If a child did not become live, the wait for reading is passed over. Stop and destroy
        // are still signalled in every case, so no child sits out its full wait.
        bool read = live;
        for (int k = 0; k < 2 && read; ++k) read = children[k]->Await(kRead);
        // Counted in the only span where both effects still hold their files: each has read its
        // own back, and neither has been told to destroy.
        const size_t heldWhileRead = directory.TraceFiles().size();
        SetEvent(destroy);
        for (int k = 0; k < 2; ++k) statuses[k] = children[k]->Finish(lines[k]);
        // A wrong count is reported only if both children succeeded. Otherwise their own status
        // says more, and two children without any trace file must reach the skip in TwoProcesses.
        if (problem.empty() && read && statuses[0] == 0 && statuses[1] == 0 && heldWhileRead != 2)
            problem = Format("%zu trace files while both effects held theirs, not 2", heldWhileRead);
    }
    if (stop) CloseHandle(stop);
    if (destroy) CloseHandle(destroy);
    return problem;
}

}  // namespace

CheckResult TwoProcesses(Validation& v) {
    std::string lines[2];
    DWORD statuses[2] = {99, 99};
    std::string problem;
    std::vector<std::wstring> left;
    {
        // The remaining files are listed after RunBoth has ended both children, but inside this
        // block, while the directory still exists.
        const ScratchDirectory directory(L"orvane-processes");
        if (!directory.Made()) return {Outcome::Fail, "no temporary directory of its own"};
        problem = RunBoth(v.modulePath, directory, lines, statuses);
        left = directory.TraceFiles();
    }

    for (int k = 0; k < 2 && problem.empty(); ++k)
        if (statuses[k] == kChildNotSetUp) return {Outcome::Skip, lines[k]};
    // With only one child lacking its file this does not apply, and the loop below reports that
    // child as failed: an effect that records must do so in both processes.
    if (problem.empty() && statuses[0] == kChildNoTraceFile && statuses[1] == kChildNoTraceFile)
        return {Outcome::Skip, "the effect records no trace file"};
    for (int k = 0; k < 2 && problem.empty(); ++k)
        if (statuses[k] != 0)
            problem = Format("process %d (bin %d, status %lu): %s", k + 1, static_cast<int>(kToneBins[k]),
                             static_cast<unsigned long>(statuses[k]), lines[k].empty() ? "nothing said" : lines[k].c_str());
    if (problem.empty() && !left.empty())
        problem = Format("%s left after both effects were destroyed", Narrow(left.front()).c_str());
    if (!problem.empty()) return {Outcome::Fail, problem};
    return {Outcome::Pass, Format("instance 1 in 2 processes at once, both live before either stopped: %s; %s; "
                                  "neither file left after destroy",
                                  lines[0].c_str(), lines[1].c_str())};
}

// The child's side of the command line built in Child. The exit status and the single line on the
// output stream are all that the parent learns from it, besides the events.
int RunTwoProcessChild(const std::vector<std::string>& args, ToolStreams streams) {
    // parent process id, child index (0 or 1), tone bin, module
    if (args.size() != 4) {
        std::fprintf(streams.err, "orvane-host two-process-child: PARENT INDEX BIN MODULE\n");
        return kChildUsage;
    }
    char* end = nullptr;
    const unsigned long parent = std::strtoul(args[0].c_str(), &end, 10);
    // A number must fill its whole argument: "40x" stops at the x and is refused, and an empty
    // argument is caught by the first test.
    const bool parentOk = !args[0].empty() && *end == '\0';
    const long index = std::strtol(args[1].c_str(), &end, 10);
    const bool indexOk = !args[1].empty() && *end == '\0' && (index == 0 || index == 1);
    const long bin = std::strtol(args[2].c_str(), &end, 10);
    // A tone the frame resolves, below half the points.
    const bool binOk = !args[2].empty() && *end == '\0' && bin >= 1 && bin < kSessionBlockLength / 2;
    if (!parentOk || !indexOk || !binOk) {
        std::fprintf(streams.err, "orvane-host two-process-child: bad arguments\n");
        return kChildUsage;
    }
    // All null at first, so that the clean-up after a failed open closes only what was opened.
    HANDLE events[4] = {};
    for (Phase phase : {kLive, kRead, kStop, kDestroy}) {
        // The child needs both rights among these events: changing state to signal live and read,
        // synchronizing to wait for stop and destroy.
        events[phase] = OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE,
                                   EventName(parent, phase, static_cast<int>(index)).c_str());
        if (!events[phase]) {
            std::fprintf(streams.out, "no validator's events to answer\n");
            for (HANDLE e : events)
                if (e) CloseHandle(e);
            return kChildUsage;
        }
    }
    std::string line;
    const int status = RunChild(args[3], static_cast<int32_t>(bin), events[kLive], events[kRead], events[kStop],
                                events[kDestroy], line);
    // Written after RunChild has destroyed the effect, so the line already takes account of what
    // went wrong during destroy.
    std::fprintf(streams.out, "%s\n", line.c_str());
    std::fflush(streams.out);
    for (HANDLE e : events) CloseHandle(e);
    return status;
}

}  // namespace host
