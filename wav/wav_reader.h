// A compact reader of RIFF WAVE files: PCM of 8, 16, 24 and 32 bits, IEEE floats of 32 and
// 64 bits, any channel count, plain or WAVE_FORMAT_EXTENSIBLE. Standard library only.
// Every size in the file is checked against the bytes actually present, so a hostile file
// gives one line of explanation and never a read outside what the source holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Where the bytes come from: a file, or memory for the tests and the fuzzer.
class WavSource {
public:
    virtual uint64_t Size() const = 0;
    // Copies up to n bytes from offset; answers how many it copied.
    virtual size_t ReadAt(uint64_t offset, void* out, size_t n) = 0;

protected:
    ~WavSource() = default;
};

class WavMemorySource final : public WavSource {
public:
    WavMemorySource(const uint8_t* data, size_t length) : bytes(data), size(length) {}
    uint64_t Size() const override { return size; }
    size_t ReadAt(uint64_t offset, void* out, size_t n) override;

private:
    const uint8_t* bytes;
    size_t size;
};

class WavFileSource final : public WavSource {
public:
    WavFileSource() = default;
    WavFileSource(const WavFileSource&) = delete;
    WavFileSource& operator=(const WavFileSource&) = delete;

    // False when the file cannot be opened for reading.
    bool Open(const std::string& path);
    uint64_t Size() const override { return size; }
    size_t ReadAt(uint64_t offset, void* out, size_t n) override;

private:
    std::ifstream file;
    uint64_t size = 0;
};

enum class WavEncoding { Pcm, Float };

struct WavLayout {
    WavEncoding encoding = WavEncoding::Pcm;
    bool extensible = false;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;  // of the container: 8, 16, 24, 32 or 64
    uint16_t blockAlign = 0;     // bytes of one frame (one sample of every channel)
    uint64_t dataOffset = 0;     // first byte of the samples
    uint64_t frames = 0;         // complete frames present in the source
    uint64_t declaredFrames = 0; // complete frames the data chunk's size announces
    bool truncated = false;      // the source ends before the data chunk does
};

// Walks the file's chunks and checks the format. On failure answers false with one line in
// `error`; a data chunk cut short is no failure (layout.truncated, WavTruncationWarning).
bool ParseWav(WavSource& source, WavLayout& layout, std::string& error);

// The warning to show for a truncated data chunk; empty when the chunk is whole.
std::string WavTruncationWarning(const WavLayout& layout);

// Reads frames [first, first + count) of one channel as values of full scale 1: PCM
// divided by 2^(bits-1) (8-bit PCM is unsigned around 128), floats as stored. Answers
// the number of values written, fewer at the end of the data or of the source.
size_t ReadWavChannel(WavSource& source, const WavLayout& layout, uint64_t first, size_t count, uint16_t channel,
                      double* out, std::vector<uint8_t>& scratch);
