// The pass-through copy: every length around its 64-byte steps, apart and overlapping, and
// the loop for buffers apart in every instruction set this processor runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effect/block_copy.h"
#include "effect/copy_kernel.h"

namespace {

TEST(BlockCopy, CopiesLikeMemmove) {
    for (const size_t bytes :
         {size_t{0}, size_t{1}, size_t{15}, size_t{63}, size_t{64}, size_t{65}, size_t{200}, size_t{4099}}) {
        // Destination offsets relative to the source within one buffer: far apart, overlapping
        // from either side, and identical.
        for (const long shift :
             {-static_cast<long>(bytes) - 70, -33L, -1L, 0L, 1L, 40L, static_cast<long>(bytes) + 5}) {
            SCOPED_TRACE(std::to_string(bytes) + " bytes, shift " + std::to_string(shift));
            const size_t margin = bytes + 80;
            std::vector<unsigned char> buffer(bytes + 2 * margin);
            for (size_t i = 0; i < buffer.size(); ++i) {
                buffer[i] = static_cast<unsigned char>(i * 131 + 7);
            }
            std::vector<unsigned char> expected = buffer;
            const std::vector<unsigned char> source(buffer.begin() + margin, buffer.begin() + margin + bytes);
            std::copy(source.begin(), source.end(), expected.begin() + margin + shift);

            CopyBlockBytes(buffer.data() + margin + shift, buffer.data() + margin, bytes);
            EXPECT_EQ(buffer, expected);
        }
    }
}

struct CopyLoop {
    const char* name;
    copy_detail::CopyKernel copy;
};

TEST(BlockCopy, EveryInstructionSetCopiesBuffersApart) {
    std::vector<CopyLoop> loops = {{"sse2", copy_detail::sse2::CopyApart}};
    if (copy_detail::Avx2Available()) {
        loops.push_back({"avx2", copy_detail::avx2::CopyApart});
    }
    for (const CopyLoop& loop : loops) {
        for (const size_t bytes :
             {size_t{0}, size_t{1}, size_t{31}, size_t{64}, size_t{65}, size_t{127}, size_t{4099}}) {
            // Both ends one byte past a vector boundary, a guard byte on either side.
            SCOPED_TRACE(std::string(loop.name) + ", " + std::to_string(bytes) + " bytes");
            std::vector<unsigned char> source(bytes + 1);
            for (size_t i = 0; i < source.size(); ++i) {
                source[i] = static_cast<unsigned char>(i * 131 + 7);
            }
            std::vector<unsigned char> target(bytes + 3, 0xA5);
            loop.copy(target.data() + 1, source.data() + 1, bytes);
            std::vector<unsigned char> expected(bytes + 3, 0xA5);
            std::copy(source.begin() + 1, source.end(), expected.begin() + 1);
            EXPECT_EQ(target, expected);
        }
    }
}

}  // namespace
