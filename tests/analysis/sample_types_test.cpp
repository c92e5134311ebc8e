// The conversion of each sample type into the frame's real parts: extreme values, every count
// up to an odd tail, and sample buffers at odd addresses.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "effect/sample_types.h"
#include "protocol/host_protocol.h"

namespace {

// Converts `values` from each byte offset and for each count, expecting exact equality with a cast
// to double. No tolerance is needed, since int32, int16, float and double values all convert to
// double without rounding.
template <typename T>
void ExpectConverted(const SampleType& type, const std::vector<T>& values) {
    // Ties the table entry's width to T before any bytes are laid out by sizeof(T). A failed
    // ASSERT returns from this helper only, and the calling test goes on to its next type.
    ASSERT_EQ(type.bytes, static_cast<int32_t>(sizeof(T)));
    // Offsets run from 0 to sizeof(T) inclusive: 0, 1 and 2 for int16_t, 0 to 8 for double.
    for (size_t misalignment = 0; misalignment < sizeof(T) + 1; ++misalignment) {
        std::vector<unsigned char> bytes(values.size() * sizeof(T) + misalignment);
        // The bytes are copied because storing through a T pointer at an odd address would be
        // undefined behaviour.
        std::memcpy(bytes.data() + misalignment, values.data(), values.size() * sizeof(T));
        for (int32_t count = 0; count <= static_cast<int32_t>(values.size()); ++count) {
            SCOPED_TRACE(testing::Message() << "count " << count << " misalignment " << misalignment);
            // One element more than `values`, so even the full count leaves a 7.0 behind it to
            // reveal a write past the end.
            std::vector<ComplexDouble> frame(values.size() + 1, ComplexDouble{7.0, 7.0});
            type.convert(bytes.data() + misalignment, count, frame.data());
            for (int32_t i = 0; i < count; ++i) {
                EXPECT_EQ(frame[i].re, static_cast<double>(values[i])) << i;
                EXPECT_EQ(frame[i].im, 0.0) << i;
            }
            for (size_t i = static_cast<size_t>(count); i < frame.size(); ++i) {
                EXPECT_EQ(frame[i].re, 7.0) << "written past the count at " << i;
            }
        }
    }
}

TEST(SampleTypes, EachTypeByValueAtAnyAddress) {
    // The flag is checked before each call because the template argument is chosen by hand for a
    // table position. A reordered table would otherwise have its samples read as the wrong type.
    ASSERT_EQ(sampleTypes[0].flag, uint32_t{TypeInt32});
    ExpectConverted<int32_t>(sampleTypes[0], {std::numeric_limits<int32_t>::min(), -1, 0, 1,
                                              std::numeric_limits<int32_t>::max(), 123456789, -98765});
    ASSERT_EQ(sampleTypes[1].flag, uint32_t{TypeInt16});
    ExpectConverted<int16_t>(sampleTypes[1], {-32768, -1, 0, 1, 32767, 12345, -4321});
    ASSERT_EQ(sampleTypes[2].flag, uint32_t{TypeFloat32});
    // 1e-40f is subnormal, being below the smallest normal float of about 1.18e-38, so a
    // conversion that flushes such values to zero fails. 1e-310 does the same for double.
    ExpectConverted<float>(sampleTypes[2], {-0.0f, 1e-40f, -3.5f, 3.4e38f, 0.1f, 1.0f, -65536.25f});
    ASSERT_EQ(sampleTypes[3].flag, uint32_t{TypeDouble64});
    ExpectConverted<double>(sampleTypes[3], {-0.0, 1e-310, -3.5, 1.7e308, 0.1, 1.0, -65536.25});
}

// Each type's entry in the table of fused kernels reads samples of that type: the Hann window
// of 1, 2, 3, ... through it equals converting them and then applying WindowHann.
TEST(SampleTypes, EachTypeWeighsItsOwnSamples) {
    // `type.weigh` is a member pointer into this table, so an entry that names another type's
    // kernel would read the bytes at the wrong width or format.
    const spectrum_detail::SampleWindowKernels& kernels = spectrum_detail::ActiveSampleWindows();
    const spectrum_detail::CosineWindowTerms& hann = spectrum_detail::hannTerms;
    // An odd length leaves a remainder for any even group size: 11 is 8 + 3, or 5 pairs and one
    // more.
    constexpr int32_t length = 11;
    for (const SampleType& type : sampleTypes) {
        SCOPED_TRACE(testing::Message() << "flag " << type.flag);
        std::vector<unsigned char> bytes(static_cast<size_t>(length * type.bytes));
        for (int32_t k = 0; k < length; ++k) {
            // Whole numbers from 1 to 11 are exact in all four formats, so the types differ only
            // in their bytes.
            const double value = 1.0 + k;
            unsigned char* at = bytes.data() + static_cast<size_t>(k * type.bytes);
            if (type.flag == TypeInt32) {
                const int32_t sample = static_cast<int32_t>(value);
                std::memcpy(at, &sample, sizeof sample);
            } else if (type.flag == TypeInt16) {
                const int16_t sample = static_cast<int16_t>(value);
                std::memcpy(at, &sample, sizeof sample);
            } else if (type.flag == TypeFloat32) {
                const float sample = static_cast<float>(value);
                std::memcpy(at, &sample, sizeof sample);
            } else {
                std::memcpy(at, &value, sizeof value);
            }
        }
        std::vector<ComplexDouble> expected(length);
        type.convert(bytes.data(), length, expected.data());
        ASSERT_EQ(WindowHann(expected.data(), length), PrimOk);
        std::vector<ComplexDouble> frame(length);
        (kernels.*type.weigh)(bytes.data(), length, frame.data(), nullptr, hann.a0, hann.a1, hann.a2);
        for (int32_t k = 0; k < length; ++k) {
            // Compared without tolerance: the fused kernel has to round just as the two separate
            // steps do.
            EXPECT_EQ(frame[k].re, expected[k].re) << k;
            EXPECT_EQ(frame[k].im, expected[k].im) << k;
        }
    }
}

}  // namespace
