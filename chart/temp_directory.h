// The platform's side of the trace file: where temporary files go, and holding a file so
// that no other opener can write, empty or delete it while a chart owns it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace chart_detail {

// Paths are UTF-8 here, whatever the platform's own encoding; each platform converts at
// its calls.

// The temporary directory, ending with a separator; empty when the platform gives none
// or gives one that cannot be written down exactly.
std::string TemporaryDirectory();

// Whether path fits the platform's 260-character path buffer with its terminator.
bool FitsPathLimit(const std::string& path);

unsigned long CurrentProcessId();

constexpr intptr_t kNoClaim = -1;

enum class ClaimStatus {
    Claimed,        // claim holds the file
    HeldElsewhere,  // another opener holds it: this name cannot be had now
    Failed,         // missing (without create), not a plain file, or the directory refuses it
};

// Opens the file at path for reading and writing, creating it when create is set and
// never cutting it, and keeps every other opener from writing, emptying or deleting it
// until ReleaseFile. Openers that only read are let in.
ClaimStatus ClaimFile(const std::string& path, bool create, intptr_t& claim);

// A stream of its own on a claimed file, at byte 0: "w+b" on the emptied file with
// empty set, else "rb". Closing the stream leaves the claim. Null when none can be made.
std::FILE* OpenClaimedStream(intptr_t claim, bool empty);

// Ends the claim; with remove set the file at path is deleted as well, but only while it
// is still the claimed one.
void ReleaseFile(intptr_t claim, const std::string& path, bool remove);

}  // namespace chart_detail
