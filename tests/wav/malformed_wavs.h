// Malformed WAV files, each with the one line the reader gives for it: shared by the
// reader's tests and the analyse command's.
#pragma once

#include <string>
#include <vector>

#include "tests/wav/wav_bytes.h"

namespace wav_test {

// Builds a table of broken WAV files in memory, each with a label for failure output and the exact
// error text expected. MalformedCases spoils one thing at a time: Fields alters format values,
// WithFormat wraps them in a file with four samples, and the remaining cases join or cut chunks by
// hand. The table is built anew on each call. Tests compare the text character for character, so
// rewording an error means changing it here too.
struct MalformedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
};

// declaredFormat changes the size field alone, never the bytes written; -1 lets PutChunk store the
// real size. The data stays 16-bit samples whatever format f describes.
inline std::vector<uint8_t> WithFormat(const FormatFields& f, int64_t declaredFormat = -1) {
    std::vector<uint8_t> chunks;
    PutChunk(chunks, "fmt ", FormatChunkBody(f), declaredFormat);
    PutChunk(chunks, "data", Samples16({1, 2, 3, 4}));
    return Riff(chunks);
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
inline FormatFields Fields(void (*change)(FormatFields&)) {
    FormatFields f;
    change(f);
    return f;
}

inline std::vector<MalformedCase> MalformedCases() {
    std::vector<MalformedCase> cases;
    cases.push_back({"empty", {}, "empty file"});
    cases.push_back({"five bytes", {'R', 'I', 'F', 'F', 0}, "too short for a RIFF header (5 bytes)"});
    std::vector<uint8_t> text(64, 'x');
    cases.push_back({"not riff", text, "not a RIFF WAVE file"});
    std::vector<uint8_t> avi = WithFormat(FormatFields{});
    // Offset 8 follows the 4-byte "RIFF" id and the 4-byte size, so the outer id stays right and
    // just the form type is wrong.
    std::memcpy(avi.data() + 8, "AVI ", 4);
    cases.push_back({"not wave", avi, "not a RIFF WAVE file"});
    std::vector<uint8_t> onlyData;
    PutChunk(onlyData, "data", Samples16({1, 2}));
    cases.push_back({"no fmt", Riff(onlyData), "no format chunk"});
    std::vector<uint8_t> onlyFormat;
    PutChunk(onlyFormat, "fmt ", FormatChunkBody(FormatFields{}));
    cases.push_back({"no data", Riff(onlyFormat), "no data chunk"});
    std::vector<uint8_t> emptyData = onlyFormat;
    PutChunk(emptyData, "data", {});
    cases.push_back({"empty data", Riff(emptyData), "the data chunk holds no samples"});
    std::vector<uint8_t> halfSample = onlyFormat;
    // One byte declared and present, so nothing is cut short, yet a 16-bit frame needs two. The
    // pad byte PutChunk adds is not sample data.
    PutChunk(halfSample, "data", {0x01});
    cases.push_back({"half a sample", Riff(halfSample), "the data chunk holds no samples"});
    // The header is built before the chunk is appended, so its size field stays at 4. The message
    // expected counts the 10 body bytes really in the file.
    std::vector<uint8_t> cutFormat = Riff({});
    PutChunk(cutFormat, "fmt ", std::vector<uint8_t>(10, 0), 16);
    cases.push_back({"fmt cut short", cutFormat, "format chunk cut short: 16 bytes declared, 10 present"});
    cases.push_back({"fmt too small", WithFormat(FormatFields{}, 14), "format chunk too short (14 bytes, 16 needed)"});
    std::vector<uint8_t> absurd;
    // An end offset of 20 + 0xFFFFFFF0 would wrap to 4 in 32 bits and look valid. Byte 12 in the
    // message is where the first chunk starts, after the RIFF header.
    PutChunk(absurd, "LIST", {1, 2, 3, 4}, 0xFFFFFFF0);
    cases.push_back({"absurd chunk size", Riff(absurd),
                     "chunk \"LIST\" at byte 12 declares 4294967280 bytes, 4 present"});
    std::vector<uint8_t> controlName;
    // The newline, 0x01 and 0xFF must each come out as a question mark, which keeps the error on
    // one line.
    PutChunk(controlName, "x\n\x01\xff", {1, 2}, 0x10000);
    cases.push_back({"chunk name of control bytes", Riff(controlName),
                     "chunk \"x???\" at byte 12 declares 65536 bytes, 2 present"});
    std::vector<uint8_t> dataCut = onlyFormat;
    PutChunk(dataCut, "data", {}, 0x7FFFFFFF);
    cases.push_back({"data cut before a sample", Riff(dataCut), "data chunk cut short before its first sample"});
    cases.push_back({"zero channels", WithFormat(Fields([](FormatFields& f) { f.channels = 0; })),
                     "the format declares zero channels"});
    cases.push_back({"adpcm", WithFormat(Fields([](FormatFields& f) { f.tag = 2; })),
                     "unsupported format tag 0x0002 (only PCM, IEEE float and WAVE_FORMAT_EXTENSIBLE are read)"});
    cases.push_back({"12-bit pcm", WithFormat(Fields([](FormatFields& f) { f.bits = 12; })),
                     "unsupported sample size: 12-bit PCM (8, 16, 24 or 32 are read)"});
    cases.push_back({"16-bit float", WithFormat(Fields([](FormatFields& f) {
                         f.tag = 3;
                         f.bits = 16;
                     })),
                     "unsupported sample size: 16-bit float (32 or 64 are read)"});
    cases.push_back({"rate zero", WithFormat(Fields([](FormatFields& f) { f.rate = 0; })),
                     "unusable sample rate 0 Hz"});
    // 0x80000000 still fits the unsigned field but is one more than a signed 32-bit integer can
    // hold.
    cases.push_back({"rate above 32 bits", WithFormat(Fields([](FormatFields& f) { f.rate = 0x80000000u; })),
                     "unusable sample rate 2147483648 Hz"});
    cases.push_back({"block align", WithFormat(Fields([](FormatFields& f) { f.blockAlign = 3; })),
                     "block align 3 does not match 1 channels of 16 bits"});
    // The subformat tag stays 1 (PCM) and just the last GUID byte is flipped, so checking the tag
    // alone would accept this file.
    cases.push_back({"extensible guid", WithFormat(Fields([](FormatFields& f) {
                         f.extensible = true;
                         f.badGuid = true;
                     })),
                     "unsupported WAVE_FORMAT_EXTENSIBLE subformat (only PCM and IEEE float are read)"});
    // Only the cbSize field shrinks; the chunk still has all its 40 bytes, so the refusal has to
    // come from the field.
    cases.push_back({"extensible short", WithFormat(Fields([](FormatFields& f) {
                         f.extensible = true;
                         f.cbSize = 10;
                     })),
                     "WAVE_FORMAT_EXTENSIBLE extension too short (10 bytes, 22 needed)"});
    std::vector<uint8_t> shortExtensible = Riff({});
    std::vector<uint8_t> extensibleBody = FormatChunkBody(Fields([](FormatFields& f) { f.extensible = true; }));
    // 24 bytes end just after the channel mask (16 + 2 + 2 + 4), before the subformat. The chunk
    // declares 24 too, so it is complete but too small.
    extensibleBody.resize(24);
    PutChunk(shortExtensible, "fmt ", extensibleBody);
    cases.push_back({"extensible chunk short", shortExtensible,
                     "WAVE_FORMAT_EXTENSIBLE format chunk too short (24 bytes, 40 needed)"});
    return cases;
}

}  // namespace wav_test
