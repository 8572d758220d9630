// The corner checks: their three-cell patterns, the four tracers they launch in order, and
// the OR of the tracers' results.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/pixel_format.h"
#include "engine/tracers/corner_checks.h"
#include "tests/engine/tracer_fixtures.h"

namespace rindle {
namespace {

using testing::GuardedPlane;
using testing::MapBuffer;
using testing::TracerRule;

template <class Fmt>
class CornerChecks : public ::testing::Test {};
using SomeFormats =
    ::testing::Types<PixelFormat<std::uint8_t, 1, false>, PixelFormat<std::uint16_t, 3, true>,
                     PixelFormat<float, 4, true>>;
TYPED_TEST_SUITE(CornerChecks, SomeFormats);

constexpr int kW = 12, kH = 12, kX = 5, kY = 5;

// A map with the corner pattern of the kind at (kX, kY) and, for every tracer whose bit is
// set in `staircases`, a staircase of three cells where that tracer walks.
MapBuffer CornerMap(bool kindA, unsigned staircases) {
    MapBuffer map(kW, kH);
    if (kindA) {
        map.Set(kX, kY, EdgeRight);
        map.Set(kX, kY + 1, EdgeRight);
    } else {
        map.Set(kX, kY, EdgeDown);
        map.Set(kX - 1, kY, EdgeDown);
    }
    const std::vector<TracerRule> rules = testing::TracerRules();
    for (int t = 0; t < 4; ++t) {
        if (!(staircases & (1u << t))) continue;
        const TracerRule& r = rules[kindA ? t : t + 4];
        for (int i = 0; i < 3; ++i)
            map.Set(kX + r.first.x + i * r.move.x, kY + r.first.y + i * r.move.y, r.runFlag);
    }
    return map;
}

template <class Fmt>
void Fill(GuardedPlane<Fmt>& plane, int seed) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int i = 0; i < Fmt::kSamples; ++i)
                plane.At(x, y)[i] =
                    testing::FromUnit<Fmt>(((x * 7 + y * 3 + i * 5 + seed) % 9) / 8.0);
}

template <class Fmt>
using CheckFn = bool (*)(const EngineJob&, std::int32_t, std::int32_t, const EdgeMap&, std::int32_t,
                         std::int32_t);

// Runs the check on `map` and its rule on a copy; both must agree on result and pixels.
template <class Fmt>
bool RunCheck(bool kindA, MapBuffer& map, int x, int y, std::int32_t softness, std::int32_t bias,
              bool* changed = nullptr) {
    GuardedPlane<Fmt> src(kW, kH), dst(kW, kH), expected(kW, kH);
    Fill(src, 0);
    Fill(dst, 4);
    Fill(expected, 4);
    const bool want =
        testing::ReferenceCheckCorner(kindA, expected, src, map, x, y, softness, bias);
    const EngineJob job{10, softness, bias, Fmt::kCode, &src.desc(), &dst.desc()};
    const CheckFn<Fmt> check = kindA ? &CheckCornerA<Fmt> : &CheckCornerB<Fmt>;
    const std::vector<Sample<Fmt>> before = testing::PixelsOf(dst);
    const bool got = check(job, x, y, map.map(), softness, bias);
    EXPECT_EQ(got, want);
    EXPECT_EQ(testing::PixelsOf(dst), testing::PixelsOf(expected));
    EXPECT_TRUE(dst.GuardsIntact());
    if (changed) *changed = testing::PixelsOf(dst) != before;
    return got;
}

TYPED_TEST(CornerChecks, RunAllFourTracersAndOrTheirResults) {
    // Every subset of the four staircases, at the dialog's extremes of softness and bias:
    // each tracer runs whatever the earlier ones gave, and the check is true when any faded.
    const std::pair<std::int32_t, std::int32_t> parameters[] = {
        {70, 0}, {0, -100}, {100, 100}, {INT32_MAX, INT32_MIN}};
    for (bool kindA : {true, false}) {
        for (unsigned staircases = 0; staircases < 16; ++staircases) {
            for (auto [softness, bias] : parameters) {
                SCOPED_TRACE(::testing::Message()
                             << (kindA ? "A" : "B") << ", staircases " << staircases
                             << ", softness " << softness << ", bias " << bias);
                MapBuffer map = CornerMap(kindA, staircases);
                EXPECT_EQ(RunCheck<TypeParam>(kindA, map, kX, kY, softness, bias), staircases != 0);
            }
        }
    }
}

TYPED_TEST(CornerChecks, PatternThatDoesNotMatchRunsNoTracer) {
    struct Breach {
        const char* name;
        bool kindA;
        int dx, dy;         // the cell changed, from the corner
        std::uint8_t set;   // flags added
        bool clearPattern;  // the pattern's own flag removed from that cell instead
    };
    const Breach breaches[] = {
        {"A: (x, y + 1) lacks EdgeRight", true, 0, 1, 0, true},
        {"A: (x, y + 1) has only other flags", true, 0, 1, EdgeDown | EdgeDiagonal, true},
        {"A: (x, y) has EdgeDown", true, 0, 0, EdgeDown, false},
        {"A: (x + 1, y) has EdgeDown", true, 1, 0, EdgeDown, false},
        {"B: (x - 1, y) lacks EdgeDown", false, -1, 0, 0, true},
        {"B: (x - 1, y) has EdgeRight", false, -1, 0, EdgeRight, false},
        {"B: (x - 1, y + 1) has EdgeRight", false, -1, 1, EdgeRight, false},
    };
    for (const Breach& b : breaches) {
        SCOPED_TRACE(b.name);
        MapBuffer map = CornerMap(b.kindA, 0xF);
        if (b.clearPattern)
            testing::ClearFlags(map, kX + b.dx, kY + b.dy, b.kindA ? EdgeRight : EdgeDown);
        map.Set(kX + b.dx, kY + b.dy, b.set);
        bool changed = true;
        EXPECT_FALSE(RunCheck<TypeParam>(b.kindA, map, kX, kY, 70, 0, &changed));
        EXPECT_FALSE(changed);
    }
}

TYPED_TEST(CornerChecks, ImageBordersReadTheZeroCells) {
    // A on the last row finds the zero row below; B in column 0 finds the zero column left.
    MapBuffer map(kW, kH);
    for (int x = 0; x < kW - 1; ++x) map.Set(x, kH - 1, EdgeRight);
    for (int y = 0; y < kH - 1; ++y) map.Set(0, y, EdgeDown);
    for (int x = 0; x < kW - 1; ++x) EXPECT_FALSE(RunCheck<TypeParam>(true, map, x, kH - 1, 70, 0));
    for (int y = 0; y < kH; ++y) EXPECT_FALSE(RunCheck<TypeParam>(false, map, 0, y, 70, 0));
}

}  // namespace
}  // namespace rindle
