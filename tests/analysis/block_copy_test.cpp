// The pass-through copy: every length around its 64-byte steps, apart and overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effect/block_copy.h"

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

}  // namespace
