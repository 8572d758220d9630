/*
 * Checks the per-pixel blends on worked values and on random input. The plain blend moves each
 * sample from destination toward source by a weight where 0xffff or 1.0 is the whole way. The
 * opacity-aware blend weights colour by each side's alpha. PixelsDifferAlpha compares against a
 * threshold. Integer cases reach the edge of 32-bit sums, float results are compared bit for bit,
 * and a typed test runs weight 0 over every fixture format.
 */
#include "engine/blend/pixel_blend.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "tests/engine/engine_fixtures.h"

namespace rindle {
namespace {

using testing::BitsFloat;
using testing::FloatBits;

using Gray8 = PixelFormat<std::uint8_t, 1, false>;
using Gray16 = PixelFormat<std::uint16_t, 1, false>;
using GrayF = PixelFormat<float, 1, false>;
using GrayA8 = PixelFormat<std::uint8_t, 1, true>;
using GrayA16 = PixelFormat<std::uint16_t, 1, true>;
using GrayAF = PixelFormat<float, 1, true>;
using RgbaF = PixelFormat<float, 4, true>;

struct PlainCase {
    int d, s, w, expected;
};

// The expected values match truncating (d·(0xffff−w) + s·w) / 0xffff: for 255 toward 0 by 0x7fff
// that is 255·32768 / 65535 ≈ 127.50, giving 127, not 128.
TEST(BlendPixel, IntegerWorkedValues) {
    const PlainCase cases8[] = {
        {0, 255, 0x7fff, 127}, {255, 0, 0x7fff, 127}, {0, 255, 0x5554, 84},
        {200, 10, 0, 200},     {200, 10, 0xffff, 10}, {0, 255, 6553, 25},
    };
    for (const PlainCase& c : cases8) {
        std::uint8_t d = std::uint8_t(c.d);
        const std::uint8_t s = std::uint8_t(c.s);
        BlendPixel<Gray8>(&d, &s, c.w);
        EXPECT_EQ(d, c.expected) << c.d << " toward " << c.s << " by " << c.w;
    }
    // For 65535 toward 65535 the sum is 65535·65535 = 4294836225, just below 2^32.
    const PlainCase cases16[] = {
        {0, 32768, 0x7fff, 16383}, {32768, 0, 0x7fff, 16384}, {32768, 32768, 0x7fff, 32768},
        {0, 32768, 6553, 3276},    {32768, 0, 6553, 29491},   {0, 32768, 0xffff, 32768},
        // Beyond the host's range the sum needs all 32 unsigned bits.
        {65535, 65535, 0x7fff, 65535}, {65535, 0, 1, 65534},
    };
    for (const PlainCase& c : cases16) {
        std::uint16_t d = std::uint16_t(c.d);
        const std::uint16_t s = std::uint16_t(c.s);
        BlendPixel<Gray16>(&d, &s, c.w);
        EXPECT_EQ(d, c.expected) << c.d << " toward " << c.s << " by " << c.w;
    }
}

TEST(BlendPixel, FloatIsOneMinusWeightTimesDestinationPlusWeightTimesSource) {
    float d = 0.0f;
    const float one = 1.0f;
    BlendPixel<GrayF>(&d, &one, 0.1f);
    EXPECT_EQ(d, 0.1f);
    d = 0.0f;
    BlendPixel<GrayF>(&d, &one, 1.0f / 6.0f);
    // Bit patterns pin the exact float; the last check of PixelsDifferAlpha confirms 0x3E2AAAAB is
    // 1.0f / 6.0f.
    EXPECT_EQ(FloatBits(d), 0x3E2AAAABu);
    d = 1.0f;
    const float zero = 0.0f;
    BlendPixel<GrayF>(&d, &zero, 1.0f / 6.0f);
    EXPECT_EQ(FloatBits(d), 0x3F555555u);
    d = 0.3f;
    const float s = 0.9f;
    BlendPixel<GrayF>(&d, &s, 0.37f);
    EXPECT_EQ(d, (1.0f - 0.37f) * 0.3f + 0.37f * 0.9f);
}

TEST(BlendPixel, ColourChannelsNeverMix) {
    using Rgb8 = PixelFormat<std::uint8_t, 3, false>;
    std::uint8_t d[3] = {0, 100, 255};
    const std::uint8_t s[3] = {255, 100, 0};
    // Each channel blends only with its own: the middle one stays 100 and the outer ones both land
    // on 127.
    BlendPixel<Rgb8>(d, s, 0x7fff);
    EXPECT_EQ(d[0], 127);
    EXPECT_EQ(d[1], 100);
    EXPECT_EQ(d[2], 127);
}

struct AlphaCase {
    int dc, da, sc, sa, w, colour, alpha;
};

TEST(BlendPixelAlpha, IntegerBranches) {
    // First row traced: alpha is 255·0.5 + 128·0.5 ≈ 191.5, giving 191; the source's share of
    // colour is 64 / 191.5 ≈ 0.334, and 255 times that gives 85.
    const AlphaCase cases8[] = {
        {0, 255, 255, 128, 0x7fff, 85, 191},  // opacity-weighted colour, rounded
        {0, 100, 255, 100, 0x7fff, 127, 100}, // equal alphas: plain colour blend
        {40, 200, 255, 0, 0x7fff, 40, 100},   // transparent source: alpha only
        {10, 0, 200, 255, 1, 200, 0},         // transparent destination takes the colour
        {10, 0, 200, 255, 0xffff, 200, 255},
        {10, 40, 200, 255, 0xffff, 200, 255}, // the whole weight gives the source exactly
    };
    for (const AlphaCase& c : cases8) {
        std::uint8_t d[2] = {std::uint8_t(c.dc), std::uint8_t(c.da)};
        const std::uint8_t s[2] = {std::uint8_t(c.sc), std::uint8_t(c.sa)};
        BlendPixelAlpha<GrayA8>(d, s, c.w);
        EXPECT_EQ(d[0], c.colour) << c.dc << "," << c.da << " toward " << c.sc << "," << c.sa;
        EXPECT_EQ(d[1], c.alpha) << c.dc << "," << c.da << " toward " << c.sc << "," << c.sa;
    }
    // Third row traced: alpha ≈ 10000.15 + 16383.75 = 26383.9, giving 26383, and colour 32768 ·
    // 16383.75 / 26383.9 ≈ 20348.
    const AlphaCase cases16[] = {
        {32768, 32768, 32768, 1000, 0x7fff, 32768, 16884},  // colour sum reaches 2^31
        {32768, 1000, 32768, 32768, 0xffff, 32768, 32768},
        {0, 20000, 32768, 32768, 0x7fff, 20348, 26383},
        {65535, 65535, 65535, 1, 0x7fff, 65535, 32768},     // beyond the host's range
    };
    for (const AlphaCase& c : cases16) {
        std::uint16_t d[2] = {std::uint16_t(c.dc), std::uint16_t(c.da)};
        const std::uint16_t s[2] = {std::uint16_t(c.sc), std::uint16_t(c.sa)};
        BlendPixelAlpha<GrayA16>(d, s, c.w);
        EXPECT_EQ(d[0], c.colour) << c.dc << "," << c.da << " toward " << c.sc << "," << c.sa;
        EXPECT_EQ(d[1], c.alpha) << c.dc << "," << c.da << " toward " << c.sc << "," << c.sa;
    }
}

TEST(BlendPixelAlpha, FloatBranches) {
    {
        float d[2] = {0.0f, 1.0f};
        const float s[2] = {1.0f, 0.5f};
        BlendPixelAlpha<GrayAF>(d, s, 0.5f);
        // The expected colour repeats the same float steps as the opacity share, source part over
        // destination part, so it can be compared exactly.
        const float kD = (1.0f - 0.5f) * 1.0f;
        const float kS = 0.5f * 0.5f;
        const float e = 1.0f / (kD / kS + 1.0f);
        EXPECT_EQ(d[0], (1.0f - e) * 0.0f + e * 1.0f + 0.0f);
        EXPECT_EQ(d[1], 0.75f);
    }
    {
        float d[2] = {0.25f, 0.5f};
        const float s[2] = {0.75f, 0.5f};
        BlendPixelAlpha<GrayAF>(d, s, 0.5f);
        EXPECT_EQ(d[0], 0.5f);
        EXPECT_EQ(d[1], 0.5f);
    }
    {
        // A transparent source leaves the colour and halves the destination's alpha: 0.8 · 0.5 =
        // 0.4.
        float d[2] = {0.25f, 0.8f};
        const float s[2] = {0.75f, 0.0f};
        BlendPixelAlpha<GrayAF>(d, s, 0.5f);
        EXPECT_EQ(d[0], 0.25f);
        EXPECT_EQ(d[1], 0.4f);
    }
    {
        // The rounding term of the float form turns a negative zero into a positive one.
        float d[2] = {-0.0f, 0.25f};
        const float s[2] = {-0.0f, 0.75f};
        BlendPixelAlpha<GrayAF>(d, s, 0.5f);
        EXPECT_EQ(FloatBits(d[0]), 0u);
    }
}

// A weight of 0 leaves every pixel of every format as it is, including a transparent
// destination under an opaque source (where the opacity share would be 0 / 0). The opacity-
// aware blend keeps even NaN and infinite samples; the plain float blend is the bare
// formula, for which that holds on finite samples (a negative zero may become a positive one).
template <class Fmt>
class ZeroWeight : public ::testing::Test {};
TYPED_TEST_SUITE(ZeroWeight, testing::AllFormats);

TYPED_TEST(ZeroWeight, LeavesThePixelUnchanged) {
    using Fmt = TypeParam;
    using S = Sample<Fmt>;
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        S d[Fmt::kSamples];
        S s[Fmt::kSamples];
        for (int i = 0; i < Fmt::kSamples; ++i) {
            if constexpr (Fmt::kIsFloat) {
                const float specials[] = {0.0f, -0.0f, 1.0f, 0.5f,
                                          std::numeric_limits<float>::quiet_NaN(),
                                          std::numeric_limits<float>::infinity()};
                // NaN and infinity are drawn only for the opacity-aware formats, because the bare
                // float formula with weight 0 still multiplies them and gives NaN.
                const unsigned choices = Fmt::kHasAlpha ? 6 : 4;
                d[i] = specials[random() % choices];
                s[i] = specials[random() % choices];
            } else {
                d[i] = S(random());
                s[i] = S(random());
            }
        }
        // Every other round makes the destination transparent, the 0 / 0 case; the alpha sample
        // sits at index kColours.
        if (round % 2 == 0 && Fmt::kHasAlpha) d[Fmt::kColours] = 0;
        S before[Fmt::kSamples];
        std::memcpy(before, d, sizeof d);
        Blend<Fmt>(d, s, BlendWeight<Fmt>(0));
        // The plain float blend is compared with ==, which accepts a negative zero turned
        // positive; every other format must keep its exact bytes, which also lets NaN samples
        // pass.
        if (Fmt::kIsFloat && !Fmt::kHasAlpha) {
            for (int i = 0; i < Fmt::kSamples; ++i) EXPECT_EQ(d[i], before[i]);
        } else {
            EXPECT_EQ(std::memcmp(before, d, sizeof d), 0);
        }
    }
}

TEST(PixelsDifferAlpha, OpacityWeightedAndStrict) {
    const float opaqueA[5] = {0.5f, 0.5f, 0.5f, 0.5f, 1.0f};
    const float opaqueB[5] = {0.5f, 0.75f, 0.5f, 0.5f, 1.0f};
    // The colours differ by 0.25 in one channel. That equals the threshold 0.25 and is not
    // counted, but it exceeds 0.125 in either argument order.
    EXPECT_FALSE(PixelsDifferAlpha<RgbaF>(opaqueA, opaqueB, 0.25f));
    EXPECT_TRUE(PixelsDifferAlpha<RgbaF>(opaqueA, opaqueB, 0.125f));
    EXPECT_TRUE(PixelsDifferAlpha<RgbaF>(opaqueB, opaqueA, 0.125f));

    const float clearA[5] = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    const float clearB[5] = {1.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    // With both alphas 0 the colours carry no weight, so even threshold 0 sees no difference.
    EXPECT_FALSE(PixelsDifferAlpha<RgbaF>(clearA, clearB, 0.0f));

    const float half[5] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    // Alpha differs by 0.5, which is above 0.49 but not above 0.5.
    EXPECT_TRUE(PixelsDifferAlpha<RgbaF>(opaqueA, half, 0.49f));
    EXPECT_FALSE(PixelsDifferAlpha<RgbaF>(opaqueA, half, 0.5f));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float withNan[5] = {nan, 0.5f, 0.5f, 0.5f, 1.0f};
    // The NaN sample yields no difference even against threshold -1, because comparisons with NaN
    // are false.
    EXPECT_FALSE(PixelsDifferAlpha<RgbaF>(opaqueA, withNan, -1.0f));
    EXPECT_EQ(BitsFloat(0x3E2AAAABu), 1.0f / 6.0f);
}

}  // namespace
}  // namespace rindle
