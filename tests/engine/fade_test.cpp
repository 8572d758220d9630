/*
 * Checks the fade arithmetic by worked numbers. FadeStep turns a softness value and a run length
 * into a step, and FadeWeight then walks a remaining weight down by that step one pixel at a time,
 * flagging the last pixel. BiasCurve reshapes each weight on a scale s. The integer and float
 * forms of the same 70-over-4 fade run side by side.
 */
#include "engine/blend/fade.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace rindle {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(FadeStep, IntegerAndFloatForms) {
    struct Case {
        std::int32_t v, m, step;
    };
    // The integer step is 50 × 65534 / (v × m), truncated: 3276700 / 280 = 11702 and 3276700 / 98
    // = 33435, while 100 × 32768 exceeds 3276700 and gives 0. Softness 0, −5 and kMin all give the
    // step of softness 1.
    const Case cases[] = {
        {70, 4, 11702},   {70, 2, 23405},  {49, 2, 33435},         {100, 32767, 1},
        {100, 32768, 0},  {0, 2, 1638350}, {-5, 2, 1638350},       {1000, 2000001, 0},
        {kMax, kMax, 0},  {kMin, 1, 3276700},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FadeStep<std::int32_t>(c.v, c.m), c.step) << c.v << " over " << c.m;
    }
    // The float form carries no 65534 scale: 50 / (70 × 4), and 50 / (1 × 2) for softness 0.
    EXPECT_EQ(FadeStep<float>(70, 4), 50.0f / 280.0f);
    EXPECT_EQ(FadeStep<float>(0, 2), 25.0f);
    EXPECT_GT(FadeStep<float>(kMax, kMax), 0.0f);
}

struct FadeRow {
    std::int32_t remaining, weight, next;
    bool last;
    std::int32_t biased70, biasedMinus70;
};

// The half-preset fade of softness value 70 over m = 4, pixel by pixel.
TEST(FadeWeight, IntegerWorkedFade) {
    const FadeRow rows[] = {
        {32767, 26916, 21065, false, 20788, 30881},
        {21065, 15214, 9363, false, 6860, 23975},
        {9363, 3745, -2339, true, 1157, 8123},
    };
    std::int32_t remaining = 0x7fff;
    // Each pixel but the last weighs remaining − step / 2 (32767 − 5851 = 26916) and then loses a
    // whole step. The last, where the step reaches past what remains, weighs remaining² / (2 ×
    // step): 9363² / 23404 = 3745.
    for (const FadeRow& row : rows) {
        ASSERT_EQ(remaining, row.remaining);
        const FadePixel<std::int32_t> pixel = FadeWeight(remaining, 11702);
        EXPECT_EQ(pixel.weight, row.weight);
        EXPECT_EQ(pixel.last, row.last);
        EXPECT_EQ(remaining, row.next);
        // Bias 70 lowers each weight and −70 raises it: 26916 becomes 20788 and 30881.
        EXPECT_EQ(BiasCurve(pixel.weight, 0x7fff, 70), row.biased70);
        EXPECT_EQ(BiasCurve(pixel.weight, 0x7fff, -70), row.biasedMinus70);
    }
}

TEST(FadeWeight, FloatWorkedFade) {
    const float weights[] = {0.41071427f, 0.23214285f, 0.057142850f};
    const float biased[] = {0.31720340f, 0.10467155f, 0.017665304f};
    float remaining = 0.5f;
    const float step = FadeStep<float>(70, 4);
    // The same rule on a 0.5 scale: 0.5 − 0.17857 / 2 = 0.41071, and the last pixel gives 0.14286²
    // / 0.35714 = 0.05714.
    for (int i = 0; i < 3; ++i) {
        const FadePixel<float> pixel = FadeWeight(remaining, step);
        EXPECT_EQ(pixel.weight, weights[i]) << i;
        EXPECT_EQ(pixel.last, i == 2) << i;
        EXPECT_EQ(BiasCurve(pixel.weight, 0.5f, 70), biased[i]) << i;
    }
}

TEST(FadeWeight, LimitsOfTheStep) {
    struct Case {
        std::int32_t remaining, step, weight;
        bool last;
    };
    const Case cases[] = {
        {0xffff, 66870, 32113, true},  // a step beyond the start weight: one pixel
        {0xffff, 65534, 32768, false}, // softness 50: two pixels, 32768 and then 0
        {1, 65534, 0, true},
        {0x7fff, 0x7fff, 16383, true}, // L = R ends with R / 2
        {0xffff, 0xffff, 32767, true},
        {32767, 11703, 26916, false},  // an odd step rounds its half down
        {32767, 0, 32767, false},      // a step of 0 never ends
    };
    for (const Case& c : cases) {
        std::int32_t remaining = c.remaining;
        const FadePixel<std::int32_t> pixel = FadeWeight(remaining, c.step);
        EXPECT_EQ(pixel.weight, c.weight) << c.remaining << " by " << c.step;
        EXPECT_EQ(pixel.last, c.last) << c.remaining << " by " << c.step;
        // In every case the remaining weight drops by the full step, even below zero.
        EXPECT_EQ(remaining, c.remaining - c.step);
    }
}

TEST(BiasCurve, WorkedValues) {
    struct Case {
        std::int32_t w, d, shaped;
    };
    const Case cases[] = {
        {16384, 0, 16384},   {16384, 100, 4096}, {16384, -100, 28671}, {16384, 1, 16261},
        {16384, -1, 16506},  {0, 37, 0},         {0, -37, 0},          {0x7fff, 100, 0x7fff},
        {0x7fff, -100, 0x7fff},
    };
    for (const Case& c : cases) {
        // Bias 0 keeps the weight, and 0 and the scale stay fixed at ±100. At 16384, a positive
        // bias lowers the weight and a negative one raises it.
        EXPECT_EQ(BiasCurve<std::int32_t>(c.w, 0x7fff, c.d), c.shaped) << c.w << " at " << c.d;
    }
}

// A bias outside −100..100 would carry the curve outside 0..1; the weight stays within
// 0..s and every value of the bias is defined.
TEST(BiasCurve, OutOfRangeBiasStaysWithinTheScale) {
    const std::int32_t biases[] = {101, 1000, -101, -1000, kMax, kMin, kMin + 1};
    for (std::int32_t d : biases) {
        // 0xffff is 255 × 257, so w takes 256 values and ends on the scale itself.
        for (std::int32_t w = 0; w <= 0xffff; w += 257) {
            const std::int32_t shaped = BiasCurve<std::int32_t>(w, 0xffff, d);
            EXPECT_GE(shaped, 0) << w << " at " << d;
            EXPECT_LE(shaped, 0xffff) << w << " at " << d;
            const float shapedF = BiasCurve<float>(float(w) / 65535.0f, 1.0f, d);
            EXPECT_GE(shapedF, 0.0f) << w << " at " << d;
            EXPECT_LE(shapedF, 1.0f) << w << " at " << d;
        }
    }
}

}  // namespace
}  // namespace rindle
