/*
 * Exercises the four directional ramps, which read a source plane and fade destination pixels on
 * one side of a boundary toward the colour on the other side. Each call consumes a RampState:
 * remaining drops by step for each faded pixel, and done is set once it runs out. Reaching the
 * plane's border stops the fade without setting done. The table cases run horizontally and
 * vertically, and mirrored for the rightward and downward ramps, on one-pixel-thick planes whose
 * guards are checked afterwards.
 */
#include "engine/blend/ramps.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scan/kernel_constants.h"
#include "tests/engine/engine_fixtures.h"

namespace rindle {
namespace {

using testing::Gray8;
using testing::GuardedPlane;
using Ramp = void (*)(const PlaneDesc&, const PlaneDesc&, std::int32_t, std::int32_t,
                      RampState<std::int32_t>&);

// A half-scale integer state like the one HalfPreset makes, but with the step given directly
// instead of derived from softness.
RampState<std::int32_t> Half(std::int32_t step, std::int32_t bias = 0) {
    return {false, 0x7fff, 0x7fff, step, bias};
}

// A line of 8-bit values laid out as a row or, transposed, as a column.
GuardedPlane<Gray8> Line(const std::vector<int>& values, bool vertical) {
    const auto n = std::int32_t(values.size());
    GuardedPlane<Gray8> plane(vertical ? 1 : n, vertical ? n : 1, 3, vertical);
    for (std::int32_t i = 0; i < n; ++i) {
        *plane.At(vertical ? 0 : i, vertical ? i : 0) = std::uint8_t(values[std::size_t(i)]);
    }
    return plane;
}

std::vector<int> Values(GuardedPlane<Gray8>& plane, bool vertical) {
    std::vector<int> out;
    // Reads back along the same axis Line wrote, so source vectors and results compare element by
    // element.
    const std::int32_t n = vertical ? plane.desc().height : plane.desc().width;
    for (std::int32_t i = 0; i < n; ++i) {
        out.push_back(*plane.At(vertical ? 0 : i, vertical ? i : 0));
    }
    return out;
}

// In the worked fade three pixels are faded before the weight runs out: 32767 − 3 × 11702 = −2339,
// so done is set. In the border-first case only two pixels fit before column 0, leaving 32767 − 2
// × 11702 = 9363 with done unset.
struct RampCase {
    const char* name;
    std::vector<int> source;
    std::int32_t at;  // x of the boundary pixel (y for the vertical ramps)
    // A step larger than the whole weight fades one pixel and ends at 0xffff − 66870 = −1335. Step
    // 0 keeps remaining at 0x7fff and fades every pixel to the border by the same amount, 0 → 99
    // toward 200.
    RampState<std::int32_t> state;
    std::vector<int> expected;
    bool done;
    std::int32_t remaining;
};

// Each case is given for the fades toward lower indices (RampLeft, RampUp) and mirrored for
// the fades toward higher ones (RampRight, RampDown).
const RampCase kCases[] = {
    {"worked fade", {10, 10, 10, 250, 250}, 2, Half(11702), {23, 65, 108, 250, 250}, true, -2339},
    {"with bias 70", {10, 10, 10, 250, 250}, 2, Half(11702, 70), {14, 35, 86, 250, 250}, true,
     -2339},
    {"border first", {10, 10, 250, 250, 250}, 1, Half(11702), {65, 108, 250, 250, 250}, false,
     9363},
    {"whole-weight step beyond the start", {0, 0, 0, 255}, 2, {false, 0xffff, 0xffff, 66870, 0},
     {0, 0, 124, 255}, true, 0xffff - 66870},
    {"step 0 reaches the border", {0, 0, 0, 0, 200}, 3, Half(0), {99, 99, 99, 99, 200}, false,
     0x7fff},
    {"done on entry", {0, 0, 200}, 1, {true, 0x7fff, 0x7fff, 100, 0}, {0, 0, 200}, true, 0x7fff},
    {"at the first column", {0, 200, 200}, 0, Half(23405), {64, 200, 200}, false, 9362},
};

class Ramps : public ::testing::TestWithParam<RampCase> {};

TEST_P(Ramps, FadeTowardTheColourAcrossTheBoundary) {
    const RampCase& c = GetParam();
    const auto n = std::int32_t(c.source.size());
    for (bool vertical : {false, true}) {
        for (bool mirrored : {false, true}) {
            std::vector<int> source = c.source;
            std::vector<int> expected = c.expected;
            std::int32_t at = c.at;
            // Mirroring reverses both lines and moves the boundary, so the rightward and downward
            // ramps see the same neighbourhood reversed; for five pixels and at 2 the call is made
            // at 1.
            if (mirrored) {
                source.assign(c.source.rbegin(), c.source.rend());
                expected.assign(c.expected.rbegin(), c.expected.rend());
                at = n - 2 - c.at;  // the boundary right of (at) or below it, mirrored
            }
            GuardedPlane<Gray8> src = Line(source, vertical);
            // Source and destination start equal, so untouched pixels match expected, and the
            // source must come back unchanged.
            GuardedPlane<Gray8> dst = Line(source, vertical);
            const Ramp ramp = vertical ? (mirrored ? RampDown<Gray8> : RampUp<Gray8>)
                                       : (mirrored ? RampRight<Gray8> : RampLeft<Gray8>);
            RampState<std::int32_t> state = c.state;
            const std::int32_t x = vertical ? 0 : at;
            const std::int32_t y = vertical ? at : 0;
            ramp(src.desc(), dst.desc(), x, y, state);
            SCOPED_TRACE(std::string(c.name) + (vertical ? " vertical" : " horizontal") +
                         (mirrored ? " mirrored" : ""));
            EXPECT_EQ(Values(dst, vertical), expected);
            EXPECT_EQ(Values(src, vertical), source);
            EXPECT_EQ(state.done, c.done);
            EXPECT_EQ(state.remaining, c.remaining);
            // A ramp leaves scale and step as they were; only done and remaining change.
            EXPECT_EQ(state.scale, c.state.scale);
            EXPECT_EQ(state.step, c.state.step);
            EXPECT_TRUE(dst.GuardsIntact());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, Ramps, ::testing::ValuesIn(kCases));

TEST(Ramps, NothingBeyondTheLastColumnOrRow) {
    GuardedPlane<Gray8> src = testing::GrayPlane({{0, 100}, {50, 200}});
    GuardedPlane<Gray8> dst = src;
    RampState<std::int32_t> state = Half(100);
    // x = 1 is the last column of this 2-wide plane and y = 1 its last row, so there is no pixel
    // beyond the boundary to fade; both calls leave pixels and state alone.
    RampRight<Gray8>(src.desc(), dst.desc(), 1, 0, state);
    RampDown<Gray8>(src.desc(), dst.desc(), 0, 1, state);
    EXPECT_EQ(dst.bytes(), src.bytes());
    EXPECT_FALSE(state.done);
    EXPECT_EQ(state.remaining, 0x7fff);
}

TEST(Ramps, AlphaFormatsBlendThroughTheOpacityAwareBlend) {
    using GrayA8 = PixelFormat<std::uint8_t, 1, true>;
    GuardedPlane<GrayA8> src(3, 1);
    const std::uint8_t pixels[3][2] = {{40, 200}, {0, 100}, {255, 0}};
    for (std::int32_t x = 0; x < 3; ++x) {
        src.At(x, 0)[0] = pixels[x][0];
        src.At(x, 0)[1] = pixels[x][1];
    }
    GuardedPlane<GrayA8> dst = src;
    // Toward a transparent colour only the alpha of (1, 0) falls; its colour stays.
    RampState<std::int32_t> state = Half(23405);
    RampLeft<GrayA8>(src.desc(), dst.desc(), 1, 0, state);
    EXPECT_EQ(dst.At(1, 0)[0], 0);
    // 21065 is 0x7fff less half the step (23405 / 2 = 11702, truncated), the weight given to the
    // first faded pixel.
    EXPECT_EQ(dst.At(1, 0)[1], (100 * (0xffff - 21065)) / 0xffff);
    // Of equal alphas only the colour moves.
    src.At(1, 0)[1] = 200;
    dst = src;
    state = Half(23405);
    RampRight<GrayA8>(src.desc(), dst.desc(), 0, 0, state);
    EXPECT_EQ(dst.At(1, 0)[0], (40 * 21065) / 0xffff);
    EXPECT_EQ(dst.At(1, 0)[1], 200);
}

TEST(Ramps, FloatStateKeepsItsWeightsUntruncated) {
    using GrayF = PixelFormat<float, 1, false>;
    GuardedPlane<GrayF> src(3, 1);
    *src.At(0, 0) = 0.0f;
    *src.At(1, 0) = 0.0f;
    *src.At(2, 0) = 1.0f;
    GuardedPlane<GrayF> dst = src;
    RampState<float> state = HalfPreset<float>(0, 1, 0);  // step 25: one pixel, weight 0.005
    RampLeft<GrayF>(src.desc(), dst.desc(), 1, 0, state);
    EXPECT_EQ(*dst.At(1, 0), 0.005f);
    EXPECT_EQ(*dst.At(0, 0), 0.0f);
    EXPECT_TRUE(state.done);
    // remaining falls by the full step, 0.5 − 25, and stays an untruncated float.
    EXPECT_EQ(state.remaining, 0.5f - 25.0f);
}

// Every member fades the same pixels: a whole-weight fade with step 0 makes each pixel of
// the faded column up to the border equal to the fixed colour, in every format, and
// touches nothing else, on bottom-up planes with padding.
template <class Fmt>
class RampMembers : public ::testing::Test {};
// Runs the test once for each type in testing::AllFormats.
TYPED_TEST_SUITE(RampMembers, testing::AllFormats);

TYPED_TEST(RampMembers, SamePixelsInEveryFormat) {
    using Fmt = TypeParam;
    GuardedPlane<Fmt> src(3, 5, 2, true);
    for (std::int32_t y = 0; y < 5; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) {
            // Each sample gets x + y + i, so neighbouring pixels and samples differ and a
            // misplaced write shows.
            for (int i = 0; i < Fmt::kSamples; ++i) src.At(x, y)[i] = Sample<Fmt>(x + y + i);
        }
    }
    GuardedPlane<Fmt> dst = src;
    RampState<BlendWeight<Fmt>> state{false, Fmt::Weights::kWhole, Fmt::Weights::kWhole, 0, 0};
    // RampUp at (1, 2) fades column 1 from row 2 upward toward the pixel at (1, 3); whole weight
    // with step 0 never runs out, so the fade reaches row 0.
    RampUp<Fmt>(src.desc(), dst.desc(), 1, 2, state);
    for (std::int32_t y = 0; y < 5; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) {
            // Only column 1 at rows 0 to 2 should change, each to the samples of (1, 3).
            const Sample<Fmt>* expected = (x == 1 && y <= 2) ? src.At(1, 3) : src.At(x, y);
            for (int i = 0; i < Fmt::kSamples; ++i) {
                EXPECT_EQ(dst.At(x, y)[i], expected[i]) << x << "," << y << " sample " << i;
            }
        }
    }
    EXPECT_TRUE(dst.GuardsIntact());
}

}  // namespace
}  // namespace rindle
