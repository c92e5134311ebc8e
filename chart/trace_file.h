// The temporary file that records a run's spectra: a 12-byte header, then one trace of
// pointsPerTrace 64-bit levels per frame.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Written and read as it lies in memory (little-endian on every target).
struct TraceFileHeader {
    int32_t marker;          // always 1, never looked at
    int32_t kindFlags;       // flags of the run's first frame
    int32_t pointsPerTrace;  // capacity of the run's first frame
};
static_assert(sizeof(TraceFileHeader) == 12, "trace file header size");

constexpr int64_t kTraceHeaderBytes = 12;
constexpr int64_t kTraceValueBytes = 8;

// "%sFFT%d.pk" in the temporary directory: the name a chart records under unless another
// process holds that file. Empty when the name does not fit in the platform's
// 260-character path buffer, so no file is made.
std::string TraceFileName(int32_t instanceNumber);
// "%sFFT%d-%lu.pk": the name a chart of process processId records under when the first
// name is held by another process. Empty as above.
std::string TraceFileName(int32_t instanceNumber, unsigned long processId);
// The file a chart of this process with instanceNumber records under, as another part of
// the process finds it (a host tool reading what its effect recorded): this process's
// own name while a chart holds that file, else the documented name. Empty as above.
std::string TraceFileInUse(int32_t instanceNumber);

// Processing thread: WriteHeader and StoreTrace. User-interface thread: everything else,
// while the host is not processing, except Flush, Length and Position, which may run
// while frames are stored (each stream call holds the stream's own lock).
//
// The first create or open chooses the file and holds it from then on, so no other
// process can write, empty or delete it: the documented name when it is free (a stale
// file left by a crashed run is free), this process's own name when another process
// holds that one. The same file serves every later run and review, and DeleteTraceFile
// removes only a file held this way.
class TraceFile {
public:
    TraceFile() = default;
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Creates or empties the file for writing; false when it cannot be made.
    bool CreateTraceFile(int32_t instanceNumber);
    // Opens the file for reading and reads header (zero unless the answer is true); true
    // only with all 12 header bytes and pointsPerTrace above 0. Makes no file.
    bool OpenTraceFile(int32_t instanceNumber, TraceFileHeader& header);
    // Closes the stream if any, deletes the file held and lets the name go; nothing to
    // delete is no error.
    void DeleteTraceFile(int32_t instanceNumber);
    // Writes what is buffered and forgets the stream; the file stays held.
    void Close();
    // The file held; empty until one is.
    const std::string& Name() const { return name; }

    void WriteHeader(const TraceFileHeader& header);
    // Stores exactly pointsPerTrace values: the first count of values, zeros after them.
    // append: at the end of the file; otherwise over the trace stored last, so the file
    // keeps only the latest frame.
    void StoreTrace(const double* values, int32_t count, int32_t pointsPerTrace, bool append);
    // Reads up to count values starting at byteOffset from the start of the file into
    // out; answers how many it read.
    size_t ReadValues(int64_t byteOffset, size_t count, double* out);

    bool IsOpen() const { return stream != nullptr; }
    // Makes the stored traces reach the file; nothing for a stream opened for reading.
    void Flush();
    // Bytes in the file (as far as written while recording); 0 with no stream.
    int64_t Length() const { return length.load(); }
    // Current position of the stream in bytes; -1 with no stream.
    int64_t Position() const;

private:
    static constexpr size_t kBufferBytes = 32768;

    // Writes zeroValues zeros; answers how many reached the stream.
    int64_t Pad(int64_t zeroValues);
    // Holds the file of instanceNumber unless one is held already; create makes it when
    // missing.
    bool Hold(int32_t instanceNumber, bool create);
    // Lets the held file go, deleting it with remove set.
    void Release(bool remove);

    std::string name;
    intptr_t claim = -1;  // the platform's handle of the held file; -1 while none is held
    std::FILE* stream = nullptr;
    bool writable = false;
    // Kept by the writer rather than measured, so reading it never moves the stream
    // under the processing thread.
    std::atomic<int64_t> length{0};
    int64_t writePosition = 0;
    char buffer[kBufferBytes];
};
