// Hand-built WAV files for the reader's tests: a valid file to start from, chunk by chunk,
// so that each malformed case changes one thing.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wav_test {

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void PutId(std::vector<uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

struct FormatFields {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    int32_t blockAlign = -1;   // -1: channels * bits / 8
    bool extensible = false;   // tag 0xFFFE with `tag` as the subformat
    int32_t cbSize = 22;
    bool badGuid = false;
};

inline std::vector<uint8_t> FormatChunkBody(const FormatFields& f) {
    std::vector<uint8_t> body;
    const uint16_t align = static_cast<uint16_t>(f.blockAlign >= 0 ? f.blockAlign : f.channels * (f.bits / 8));
    Put16(body, f.extensible ? 0xFFFE : f.tag);
    Put16(body, f.channels);
    Put32(body, f.rate);
    Put32(body, f.rate * align);
    Put16(body, align);
    Put16(body, f.bits);
    if (f.extensible) {
        Put16(body, static_cast<uint32_t>(f.cbSize));
        Put16(body, f.bits);  // valid bits
        Put32(body, 0);       // channel mask
        Put16(body, f.tag);
        const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.insert(body.end(), tail, tail + 14);
        if (f.badGuid) body.back() ^= 0xFF;
    }
    return body;
}

inline void PutChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body,
                     int64_t declared = -1) {
    PutId(out, id);
    Put32(out, static_cast<uint32_t>(declared >= 0 ? declared : static_cast<int64_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) out.push_back(0);
}

// RIFF header with the right size around the chunks.
inline std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks) {
    std::vector<uint8_t> out;
    PutId(out, "RIFF");
    Put32(out, static_cast<uint32_t>(4 + chunks.size()));
    PutId(out, "WAVE");
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

// 16-bit mono samples as little-endian bytes.
inline std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) Put16(bytes, static_cast<uint16_t>(s));
    return bytes;
}

}  // namespace wav_test
