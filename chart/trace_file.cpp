/*
 * Records traces to a temporary file and reads them back, keeping two things apart: the claim on
 * the file, which lasts until Release, and the stream, which each create or open makes anew and
 * Close ends. Hold picks the name once, and later runs and reviews reuse it. While recording,
 * writePosition marks where the next trace goes and length how far the file reaches, so Length()
 * never has to touch the stream. A recording needs CreateTraceFile first, then WriteHeader, then
 * StoreTrace.
 */
#include "chart/trace_file.h"

#include <algorithm>
#include <climits>

#include "chart/temp_directory.h"

namespace {

bool SeekTo(std::FILE* stream, int64_t byteOffset) {
    // fseek takes a long, which has 32 bits on Windows, so a larger offset is refused rather than
    // cut short.
    if (byteOffset < 0 || byteOffset > LONG_MAX) return false;
    return std::fseek(stream, static_cast<long>(byteOffset), SEEK_SET) == 0;
}

// Leaves the stream at the end of the file; ReadValues seeks for itself before it reads.
int64_t MeasureLength(std::FILE* stream) {
    if (std::fseek(stream, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(stream);
    return end < 0 ? 0 : end;
}

// The temporary directory followed by fileName; empty when that does not fit.
std::string InTemporaryDirectory(const char* fileName) {
    const std::string directory = chart_detail::TemporaryDirectory();
    if (directory.empty()) return std::string();
    std::string path = directory + fileName;
    return chart_detail::FitsPathLimit(path) ? path : std::string();
}

}  // namespace

std::string TraceFileName(int32_t instanceNumber) {
    char fileName[32];
    std::snprintf(fileName, sizeof fileName, "FFT%d.pk", static_cast<int>(instanceNumber));
    return InTemporaryDirectory(fileName);
}

std::string TraceFileName(int32_t instanceNumber, unsigned long processId) {
    char fileName[48];
    std::snprintf(fileName, sizeof fileName, "FFT%d-%lu.pk", static_cast<int>(instanceNumber), processId);
    return InTemporaryDirectory(fileName);
}

std::string TraceFileInUse(int32_t instanceNumber) {
    // Probes this process's own name without creating it. Success means that nobody held the file,
    // so the probe is let go and the documented name is the answer.
    const std::string own = TraceFileName(instanceNumber, chart_detail::CurrentProcessId());
    intptr_t probe = chart_detail::kNoClaim;
    const chart_detail::ClaimStatus status =
        own.empty() ? chart_detail::ClaimStatus::Failed : chart_detail::ClaimFile(own, false, probe);
    // Held means held by this process: no other can have its id. A file of that name no
    // one holds is left from a crashed process that had the same id.
    chart_detail::ReleaseFile(probe, own, false);
    return status == chart_detail::ClaimStatus::HeldElsewhere ? own : TraceFileName(instanceNumber);
}

TraceFile::~TraceFile() {
    // The stream uses the buffer inside this object, so it must be closed before the members go.
    // The file itself stays on disk unless DeleteTraceFile ran.
    Close();
    Release(false);
}

bool TraceFile::Hold(int32_t instanceNumber, bool create) {
    // A file already held wins, whatever instanceNumber and create say.
    if (claim != chart_detail::kNoClaim) return true;
    const std::string documented = TraceFileName(instanceNumber);
    if (documented.empty()) return false;
    const chart_detail::ClaimStatus status = chart_detail::ClaimFile(documented, create, claim);
    if (status == chart_detail::ClaimStatus::Claimed) {
        name = documented;
        return true;
    }
    // Only a name held elsewhere leads to the second name; a missing or refused file ends the
    // attempt here.
    if (status == chart_detail::ClaimStatus::Failed) return false;
    // Held elsewhere, by a copy of the host in another process as a rule: a name made with
    // this process's id can be no other process's.
    const std::string own = TraceFileName(instanceNumber, chart_detail::CurrentProcessId());
    if (own.empty() || chart_detail::ClaimFile(own, create, claim) != chart_detail::ClaimStatus::Claimed) return false;
    name = own;
    return true;
}

void TraceFile::Release(bool remove) {
    // The name must still be set here, because removal goes by path.
    chart_detail::ReleaseFile(claim, name, remove);
    claim = chart_detail::kNoClaim;
    name.clear();
}

bool TraceFile::CreateTraceFile(int32_t instanceNumber) {
    // Closing writes out what the old stream still buffers; this has to happen before the same
    // file is emptied.
    Close();
    if (!Hold(instanceNumber, true)) return false;
    stream = chart_detail::OpenClaimedStream(claim, true);
    if (stream == nullptr) return false;
    // setvbuf is only allowed before the first read or write on the stream.
    std::setvbuf(stream, buffer, _IOFBF, kBufferBytes);
    writable = true;
    writePosition = 0;
    length = 0;
    return true;
}

bool TraceFile::OpenTraceFile(int32_t instanceNumber, TraceFileHeader& header) {
    Close();
    header = TraceFileHeader{};
    if (!Hold(instanceNumber, false)) return false;
    stream = chart_detail::OpenClaimedStream(claim, false);
    if (stream == nullptr) return false;
    TraceFileHeader read{};
    // A file cut off inside the header, or one without a positive trace size, is turned down; the
    // caller's header then stays zero and the file stays held.
    if (std::fread(&read, sizeof read, 1, stream) != 1 || read.pointsPerTrace <= 0) {
        Close();
        return false;
    }
    header = read;
    length = MeasureLength(stream);
    return true;
}

void TraceFile::DeleteTraceFile(int32_t) {
    Close();
    // A name never held may be another process's file.
    Release(true);
}

void TraceFile::Close() {
    if (stream == nullptr) return;
    std::fclose(stream);
    stream = nullptr;
    writable = false;
    length = 0;
}

void TraceFile::WriteHeader(const TraceFileHeader& header) {
    if (stream == nullptr || !writable) return;
    if (std::fwrite(&header, sizeof header, 1, stream) != 1) return;
    writePosition += kTraceHeaderBytes;
    length = std::max(length.load(), writePosition);
}

void TraceFile::StoreTrace(const double* values, int32_t count, int32_t pointsPerTrace, bool append) {
    if (stream == nullptr || !writable || pointsPerTrace <= 0) return;
    std::fpos_t noted;
    // Without a position to return to, a trace meant to be overwritten is not written at all.
    if (!append && std::fgetpos(stream, &noted) != 0) return;
    const int32_t given = values == nullptr ? 0 : std::clamp(count, 0, pointsPerTrace);
    // A frame of the recorded length is one write.
    int64_t stored = given == 0 ? 0 : static_cast<int64_t>(std::fwrite(values, kTraceValueBytes, given, stream));
    // With 3 values for a 5-point trace, 2 zeros follow and 40 bytes are stored. After a short
    // write no padding is added, as it would land in the wrong place.
    if (stored == given) stored += Pad(int64_t{pointsPerTrace} - given);
    const int64_t end = writePosition + stored * kTraceValueBytes;
    // Overwriting a trace ends at the same byte again, so the length must not grow with each
    // frame; it only follows the furthest end reached.
    length = std::max(length.load(), end);
    if (append) {
        writePosition = end;
    } else {
        // writePosition has not moved either, so the next trace starts where this one did.
        std::fsetpos(stream, &noted);
    }
}

int64_t TraceFile::Pad(int64_t zeroValues) {
    static const double zeros[512] = {};
    int64_t padded = 0;
    while (padded < zeroValues) {
        // 1200 zeros go out as 512, 512 and 176.
        const size_t chunk = static_cast<size_t>(std::min<int64_t>(zeroValues - padded, 512));
        const size_t written = std::fwrite(zeros, kTraceValueBytes, chunk, stream);
        padded += static_cast<int64_t>(written);
        if (written != chunk) break;
    }
    return padded;
}

size_t TraceFile::ReadValues(int64_t byteOffset, size_t count, double* out) {
    if (stream == nullptr || out == nullptr || count == 0 || !SeekTo(stream, byteOffset)) return 0;
    // Counts whole values only, so the answer falls short of count near the end of the file.
    return std::fread(out, kTraceValueBytes, count, stream);
}

void TraceFile::Flush() {
    // Flushing a stream opened for reading is undefined.
    if (stream != nullptr && writable) std::fflush(stream);
}

int64_t TraceFile::Position() const {
    if (stream == nullptr) return -1;
    return std::ftell(stream);
}
