// validate: a check runner for an effect module, in the manner of the strict plugin
// validators: one line per check, then "N passed, M failed".
#include <windows.h>

#include <cstdio>

#include "host/scratch_directory.h"
#include "host/temporary_path_override.h"
#include "host/validate_support.h"

namespace host {

namespace {

// For the fault handler.
Validation* running = nullptr;
// ReportFault ends the process without unwinding RunValidate, so the directory's destructor would
// not run; through this pointer the handler removes it.
ScratchDirectory* scratchInUse = nullptr;

const char* const kValidateUsage =
    "usage: orvane validate [--quick] [DLL]\n"
    "  Checks an effect module (Orvane.dll of this build by default) as a strict host would:\n"
    "  load/unload cycles with handle, GDI, USER and memory counts, the stream format matrix,\n"
    "  hostile blocks, saved settings, runs started and stopped, instances side by side, the\n"
    "  editor worked while blocks are processed, two processes running instance 1 at once. One line per check, then \"N passed, M failed\".\n"
    "  --quick   a subset that runs in under a minute\n";

// Shared by the normal end and the fault handler. It flushes by itself because the handler goes on
// to ExitProcess, which bypasses the C library's own exit.
void PrintSummary(const Validation& v) {
    if (v.skipped) std::fprintf(v.streams.out, "%d skipped\n", v.skipped);
    std::fprintf(v.streams.out, "%d passed, %d failed\n", v.passed, v.failed);
    std::fflush(v.streams.out);
}

// An unhandled fault (inside the module) ends the run with the check that caused it counted as failed.
LONG WINAPI ReportFault(EXCEPTION_POINTERS* info) {
    // Other exceptions, and faults outside a run, are passed on to whatever the system would do
    // with them.
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if (!running || (code != EXCEPTION_ACCESS_VIOLATION && code != EXCEPTION_STACK_OVERFLOW &&
                     code != EXCEPTION_ILLEGAL_INSTRUCTION && code != EXCEPTION_INT_DIVIDE_BY_ZERO))
        return EXCEPTION_CONTINUE_SEARCH;
    Validation& v = *running;
    // Cleared before any output, so that a second fault while reporting is passed on instead of
    // entering the report again.
    running = nullptr;
    std::fprintf(v.streams.out, "FAIL  %s: fault 0x%08lX at %p", v.current, static_cast<unsigned long>(code),
                 info->ExceptionRecord->ExceptionAddress);
    // For an access violation the system supplies the kind of access first, 0 being a read, and
    // then the address that was touched.
    if (code == EXCEPTION_ACCESS_VIOLATION && info->ExceptionRecord->NumberParameters >= 2)
        std::fprintf(v.streams.out, " (%s %p)", info->ExceptionRecord->ExceptionInformation[0] ? "writing" : "reading",
                     reinterpret_cast<void*>(info->ExceptionRecord->ExceptionInformation[1]));
    std::fprintf(v.streams.out, "\n");
    ++v.failed;
    PrintSummary(v);
    if (scratchInUse) scratchInUse->Remove();
    // The same status as a run with failed checks. The checks after the faulting one are not run,
    // since the state of the process can no longer be relied on.
    ExitProcess(1);
}

struct Check {
    const char* name;
    CheckResult (*run)(Validation&);
};

// Run from top to bottom. A name serves both the result line and the fault report, and a new check
// needs only an entry here.
const Check kChecks[] = {
    {"load and unload", LoadUnloadCycles},
    {"stream formats", FormatMatrix},
    {"hostile blocks", HostileBlocks},
    {"saved settings", SettingsRoundTrip},
    {"start and stop", StartStopCycles},
    {"instances side by side", InstancesSideBySide},
    {"editor under load", EditorUnderLoad},
    {"two processes", TwoProcesses},
};

}  // namespace

// Answers 0 when no check failed (skipped ones do not count), 1 when one did or the run could not
// begin, and 2 for bad arguments. Options and the module may come in any order.
int RunValidate(const std::vector<std::string>& args, ToolStreams streams) {
    Validation v;
    v.streams = streams;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(kValidateUsage, streams.out);
            return 0;
        }
        if (arg == "--quick") {
            v.quick = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(streams.err, "orvane validate: unknown option %s\n", arg.c_str());
            return 2;
        } else if (v.modulePath.empty()) {
            v.modulePath = arg;
        } else {
            std::fprintf(streams.err, "orvane validate: one module at a time: %s\n", arg.c_str());
            return 2;
        }
    }
    if (v.modulePath.empty()) v.modulePath = DefaultModulePath();
    {
        // Tells a wrong path apart from a failed check. The probe lives only in this block, so it
        // is gone before the load cycles are counted.
        EffectModule probe(v.modulePath);
        if (!probe.Loaded()) {
            std::fprintf(streams.err, "orvane validate: cannot load %s as an effect module\n", v.modulePath.c_str());
            return 1;
        }
    }
    std::fprintf(streams.out, "validating %s%s\n", v.modulePath.c_str(), v.quick ? " (quick)" : "");
    // The instances' trace files where no other process's can be taken for theirs.
    ScratchDirectory scratch(L"orvane-validate");
    if (!scratch.Made()) {
        std::fprintf(streams.err, "orvane validate: cannot make a temporary directory of its own\n");
        return 1;
    }
    // Declared after the directory and therefore undone before it goes.
    const TemporaryPathOverride tmp(scratch.Path());
    // Both pointers are set before the handler is installed, as it reads them when a fault comes.
    running = &v;
    scratchInUse = &scratch;
    // Only faults nothing else handles: the system's own guarded probes stay theirs.
    const LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(ReportFault);
    for (const Check& check : kChecks) {
        // Set before the check runs, because ReportFault can only name the check through it.
        v.current = check.name;
        const CheckResult result = check.run(v);
        const char* word = result.outcome == Outcome::Pass ? "PASS" : result.outcome == Outcome::Fail ? "FAIL" : "SKIP";
        std::fprintf(streams.out, "%s  %s: %s\n", word, check.name, result.detail.c_str());
        std::fflush(streams.out);
        (result.outcome == Outcome::Pass ? v.passed : result.outcome == Outcome::Fail ? v.failed : v.skipped)++;
    }
    // The handler must not reach these locals once the run is over, so the pointers are cleared
    // before the function returns.
    running = nullptr;
    scratchInUse = nullptr;
    SetUnhandledExceptionFilter(previous);
    PrintSummary(v);
    return v.failed > 0 ? 1 : 0;
}

}  // namespace host
