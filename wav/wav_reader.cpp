/*
 * Parses RIFF WAVE data and turns one channel at a time into doubles. ParseWav walks the chunks
 * through a WavSource, has ReadFormat check the format, and records in a WavLayout where the
 * samples lie and how many complete frames are present. ReadWavChannel then relies on that layout
 * and reads the same source again, so ParseWav must have succeeded first. Both sources clip a read
 * to their size and answer the bytes copied, which is how callers notice a short read.
 */
#include "wav/wav_reader.h"

#include <algorithm>
#include <cstring>

namespace {

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    // Each byte is widened before its shift; a top byte of 0x80 or more shifted as a plain int
    // would reach the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kTagPcm = 0x0001;
constexpr uint16_t kTagFloat = 0x0003;
constexpr uint16_t kTagExtensible = 0xFFFE;
// The fixed tail of the KSDATAFORMAT_SUBTYPE GUIDs after their leading format tag.
constexpr uint8_t kSubformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// A chunk's four-byte name as text, bytes outside printable ASCII as '?', so a message
// about it stays one line.
std::string ChunkName(const uint8_t* id) {
    std::string name;
    for (int i = 0; i < 4; ++i) name += id[i] >= 0x20 && id[i] < 0x7F ? static_cast<char>(id[i]) : '?';
    return name;
}

std::string Hex16(uint16_t value) {
    // Six characters and the terminator take 7 bytes, so any 16-bit value fits.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// Checks the 16 or more bytes of a fmt chunk and fills the format fields of layout.
bool ReadFormat(const uint8_t* fmt, uint32_t size, WavLayout& layout, std::string& error) {
    // The fields are stored before they are checked, so after a false return layout may hold
    // rejected values.
    uint16_t tag = Le16(fmt);
    layout.channels = Le16(fmt + 2);
    layout.sampleRate = Le32(fmt + 4);
    layout.blockAlign = Le16(fmt + 12);
    layout.bitsPerSample = Le16(fmt + 14);
    if (tag == kTagExtensible) {
        // The caller's buffer is always 40 bytes but zero-filled past a shorter chunk, so the
        // declared size decides whether the extension is really there.
        if (size < 40) {
            error = "WAVE_FORMAT_EXTENSIBLE format chunk too short (" + std::to_string(size) + " bytes, 40 needed)";
            return false;
        }
        // The extension's own length counts from byte 18, and 18 + 22 gives the 40 bytes required
        // above.
        if (Le16(fmt + 16) < 22) {
            error = "WAVE_FORMAT_EXTENSIBLE extension too short (" + std::to_string(Le16(fmt + 16)) +
                    " bytes, 22 needed)";
            return false;
        }
        const uint8_t* subformat = fmt + 24;
        const uint16_t subtag = Le16(subformat);
        // The first two bytes of the subformat act as a format tag, but only when the other 14
        // match the fixed tail.
        if (std::memcmp(subformat + 2, kSubformatTail, sizeof kSubformatTail) != 0 ||
            (subtag != kTagPcm && subtag != kTagFloat)) {
            error = "unsupported WAVE_FORMAT_EXTENSIBLE subformat (only PCM and IEEE float are read)";
            return false;
        }
        layout.extensible = true;
        // From here an extensible file passes through the same checks as a plain one.
        tag = subtag;
    }
    if (tag != kTagPcm && tag != kTagFloat) {
        error = "unsupported format tag " + Hex16(tag) + " (only PCM, IEEE float and WAVE_FORMAT_EXTENSIBLE are read)";
        return false;
    }
    layout.encoding = tag == kTagPcm ? WavEncoding::Pcm : WavEncoding::Float;
    if (layout.channels == 0) {
        error = "the format declares zero channels";
        return false;
    }
    const uint16_t bits = layout.bitsPerSample;
    const bool pcmBits = bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool floatBits = bits == 32 || bits == 64;
    // The allowed widths depend on the encoding: 32 bits suits both, 24 only PCM and 64 only
    // float.
    if (layout.encoding == WavEncoding::Pcm ? !pcmBits : !floatBits) {
        error = std::string("unsupported sample size: ") + std::to_string(bits) + "-bit " +
                (layout.encoding == WavEncoding::Pcm ? "PCM (8, 16, 24 or 32 are read)" : "float (32 or 64 are read)");
        return false;
    }
    if (layout.sampleRate == 0 || layout.sampleRate > 0x7FFFFFFFu) {
        error = "unusable sample rate " + std::to_string(layout.sampleRate) + " Hz";
        return false;
    }
    // Computed in 32 bits because 16 would wrap: 16384 channels of 32 bits make 65536, which must
    // not match a block align of 0.
    const uint32_t frameBytes = static_cast<uint32_t>(layout.channels) * (bits / 8u);
    // Equality here also makes blockAlign nonzero, which the divisions in ParseWav need, and keeps
    // every channel's sample inside its frame.
    if (layout.blockAlign != frameBytes) {
        error = "block align " + std::to_string(layout.blockAlign) + " does not match " +
                std::to_string(layout.channels) + " channels of " + std::to_string(bits) + " bits";
        return false;
    }
    return true;
}

}  // namespace

size_t WavMemorySource::ReadAt(uint64_t offset, void* out, size_t n) {
    // Returning here also keeps size - offset below from wrapping around.
    if (offset >= size) return 0;
    const size_t taken = static_cast<size_t>(std::min<uint64_t>(n, size - offset));
    std::memcpy(out, bytes + offset, taken);
    return taken;
}

bool WavFileSource::Open(const std::string& path) {
    // Drops any earlier file, its error flags and its size, so the object can be reopened and a
    // failed open leaves Size() at 0.
    file.close();
    file.clear();
    size = 0;
    // A stream's offsets are 64-bit even in the 32-bit build, so files past 2 GiB read whole.
    file.open(path, std::ios::binary);
    if (!file.is_open()) return false;
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    // tellg answers -1 on failure; size then stays 0 and ParseWav reports an empty file.
    if (end > 0) size = static_cast<uint64_t>(end);
    return true;
}

size_t WavFileSource::ReadAt(uint64_t offset, void* out, size_t n) {
    if (!file.is_open() || offset >= size) return 0;
    // An earlier read may have left error flags set, and a seek on a failed stream does nothing.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    if (!file) return 0;
    file.read(static_cast<char*>(out), static_cast<std::streamsize>(std::min<uint64_t>(n, size - offset)));
    return static_cast<size_t>(file.gcount());
}

bool ParseWav(WavSource& source, WavLayout& layout, std::string& error) {
    layout = WavLayout{};
    const uint64_t size = source.Size();
    if (size == 0) {
        error = "empty file";
        return false;
    }
    uint8_t riff[12];
    if (size < sizeof riff || source.ReadAt(0, riff, sizeof riff) != sizeof riff) {
        error = "too short for a RIFF header (" + std::to_string(size) + " bytes)";
        return false;
    }
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    // The RIFF size is often wrong (streamed writers): the chunks themselves are trusted,
    // each against the bytes present.
    bool haveFormat = false;
    bool haveData = false;
    uint64_t dataBytes = 0;
    uint64_t offset = 12;
    // Requiring a whole 8-byte header keeps body at or below size, so present cannot wrap.
    while (offset + 8 <= size) {
        uint8_t header[8];
        // Leaving the loop lets the checks after it report whichever chunk is still missing.
        if (source.ReadAt(offset, header, 8) != 8) break;
        const uint64_t chunkSize = Le32(header + 4);
        const uint64_t body = offset + 8;
        const uint64_t present = size - body;
        // Only the first format chunk counts; a repeated one is skipped like an unknown chunk, and
        // so is a repeated data chunk.
        if (std::memcmp(header, "fmt ", 4) == 0 && !haveFormat) {
            if (chunkSize < 16) {
                error = "format chunk too short (" + std::to_string(chunkSize) + " bytes, 16 needed)";
                return false;
            }
            if (chunkSize > present) {
                error = "format chunk cut short: " + std::to_string(chunkSize) + " bytes declared, " +
                        std::to_string(present) + " present";
                return false;
            }
            uint8_t fmt[40] = {};
            // Longer format chunks are legal, but ReadFormat looks at no more than the first 40
            // bytes.
            const size_t wanted = static_cast<size_t>(std::min<uint64_t>(chunkSize, sizeof fmt));
            if (source.ReadAt(body, fmt, wanted) != wanted) {
                error = "format chunk could not be read";
                return false;
            }
            if (!ReadFormat(fmt, static_cast<uint32_t>(chunkSize), layout, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0 && !haveData) {
            haveData = true;
            layout.dataOffset = body;
            dataBytes = chunkSize;
            // Tolerated for data alone. If no format chunk came before it, the walk still ends
            // here and the result is "no format chunk".
            if (chunkSize > present) {
                layout.truncated = true;
                break;  // nothing can follow a chunk that runs past the end
            }
        } else if (chunkSize > present) {
            error = "chunk \"" + ChunkName(header) + "\" at byte " +
                    std::to_string(offset) + " declares " + std::to_string(chunkSize) + " bytes, " +
                    std::to_string(present) + " present";
            return false;
        }
        if (haveFormat && haveData) break;  // what follows (metadata) is not needed
        // A 5-byte chunk at offset 12 has its body at 20 and its successor at 26. The sum is
        // 64-bit, so a huge declared size cannot wrap it back.
        offset = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (!haveData) {
        error = "no data chunk";
        return false;
    }
    // With 4-byte frames, 1000 bytes declared and 403 present give 250 declared frames and 100
    // usable ones; the 3 odd bytes are dropped.
    const uint64_t presentBytes = std::min<uint64_t>(dataBytes, size - layout.dataOffset);
    layout.declaredFrames = dataBytes / layout.blockAlign;
    layout.frames = presentBytes / layout.blockAlign;
    if (layout.frames == 0) {
        error = layout.truncated ? "data chunk cut short before its first sample" : "the data chunk holds no samples";
        return false;
    }
    return true;
}

std::string WavTruncationWarning(const WavLayout& layout) {
    if (!layout.truncated) return std::string();
    return "data chunk cut short: " + std::to_string(layout.frames) + " of " + std::to_string(layout.declaredFrames) +
           " frames present, analysing those";
}

size_t ReadWavChannel(WavSource& source, const WavLayout& layout, uint64_t first, size_t count, uint16_t channel,
                      double* out, std::vector<uint8_t>& scratch) {
    // A default-constructed layout has no channels and so yields 0 here, before any division by
    // blockAlign.
    if (channel >= layout.channels || layout.blockAlign == 0 || first >= layout.frames) return 0;
    // out needs room for this many values; a count past the end is cut to the frames left.
    const size_t frames = static_cast<size_t>(std::min<uint64_t>(count, layout.frames - first));
    const size_t frameBytes = layout.blockAlign;
    const size_t sampleBytes = layout.bitsPerSample / 8u;
    // Bounded reads, so a huge request never needs one huge buffer.
    constexpr size_t kChunkBytes = size_t{1} << 20;
    // For 16-bit stereo, 1048576 / 4 makes 262144 frames per read.
    const size_t framesPerRead = std::max<size_t>(1, kChunkBytes / frameBytes);
    size_t done = 0;
    while (done < frames) {
        const size_t wanted = std::min(framesPerRead, frames - done);
        // scratch belongs to the caller, so repeated calls can reuse its storage.
        scratch.resize(wanted * frameBytes);
        // Whole frames are read and the division discards a partial one at the end, so p never
        // reaches into missing bytes.
        const size_t got = source.ReadAt(layout.dataOffset + (first + done) * frameBytes, scratch.data(),
                                         wanted * frameBytes) /
                           frameBytes;
        const uint8_t* p = scratch.data() + static_cast<size_t>(channel) * sampleBytes;
        for (size_t i = 0; i < got; ++i, p += frameBytes) {
            double value = 0.0;
            if (layout.encoding == WavEncoding::Float) {
                if (sampleBytes == 4) {
                    float f;
                    // Copied rather than cast, since p may not be aligned for a float.
                    std::memcpy(&f, p, 4);
                    value = f;
                } else {
                    std::memcpy(&value, p, 8);
                }
            } else {
                switch (sampleBytes) {
                    // Byte 0 gives -1, 128 gives 0 and 255 gives 0.9921875.
                    case 1: value = (static_cast<int>(p[0]) - 128) / 128.0; break;
                    case 2: value = static_cast<int16_t>(Le16(p)) / 32768.0; break;
                    case 3: {
                        // The three bytes go to the top of the word so that the sign bit lands in
                        // place: 00 00 80 becomes 0x80000000, which is -1.
                        const uint32_t raw = static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24;
                        value = static_cast<int32_t>(raw) / 2147483648.0;
                        break;
                    }
                    default: value = static_cast<int32_t>(Le32(p)) / 2147483648.0; break;
                }
            }
            out[done + i] = value;
        }
        done += got;
        // A short read means the source has ended or failed, so the values so far are the result.
        if (got < wanted) break;
    }
    return done;
}
