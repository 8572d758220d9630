// The diagonal staircase tracers: their weight series, their walks, the pixels they touch in
// every format, and the end of a fade at the image border.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/pixel_format.h"
#include "engine/tracers/staircase.h"
#include "engine/tracers/tracers.h"
#include "tests/engine/tracer_fixtures.h"

namespace rindle {
namespace {

using testing::GuardedPlane;
using testing::MapBuffer;
using testing::Point;
using testing::TracerRule;
using testing::TracerRules;

// ---- Weight series -------------------------------------------------------------------

struct IntSeriesCase {
    std::int32_t softness;
    std::int32_t moves;
    std::int32_t bias;
    std::int32_t step;
    std::vector<std::pair<std::int32_t, std::int32_t>> weights;  // (third, half) per step
};

TEST(DiagonalFade, IntegerSeriesOfTheWorkedExamples) {
    const IntSeriesCase cases[] = {
        {70, 3, 0, 15603, {{14043, 24966}, {1248, 9363}}},
        {70, 2, 0, 23405, {{10193, 21065}}},
        {100, 2, 0, 16383, {{13653, 24576}, {910, 8193}}},
        {100, 3, 0, 10922, {{16383, 27306}, {5461, 16384}}},
        {0, 2, 0, 1638350, {{145, 327}}},
        {1, 2, 0, 1638350, {{145, 327}}},
        {-40, 2, 0, 1638350, {{145, 327}}},  // a softness below 1 counts as 1
        {70, 3, 50, 15603, {{9923, 19729}, {626, 5063}}},
        {70, 3, -50, 15603, {{17446, 28645}, {2391, 15095}}},
    };
    for (const IntSeriesCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "softness " << c.softness << ", moves " << c.moves << ", bias " << c.bias);
        DiagonalFade<std::int32_t> fade(c.softness, c.moves, c.bias);
        EXPECT_EQ(fade.step(), c.step);
        for (std::size_t k = 0; k < c.weights.size(); ++k) {
            bool last = true;
            EXPECT_EQ(fade.NextThird(last), c.weights[k].first) << "step " << k;
            EXPECT_EQ(fade.NextHalf(), c.weights[k].second) << "step " << k;
            // The third series alone ends the fade, with its last weight.
            EXPECT_EQ(last, k + 1 == c.weights.size()) << "step " << k;
        }
    }
}

TEST(DiagonalFade, FloatSeries) {
    DiagonalFade<float> fade(100, 2, 0);
    EXPECT_EQ(fade.step(), 0.25f);
    bool last = true;
    EXPECT_EQ(fade.NextThird(last), 0.20833334f);
    EXPECT_FALSE(last);
    EXPECT_EQ(fade.NextHalf(), 0.375f);
    EXPECT_FLOAT_EQ(fade.NextThird(last), 0.013888892f);
    EXPECT_TRUE(last);
    EXPECT_EQ(fade.NextHalf(), 0.125f);  // 0.25 − 0.25 = 0 takes the last-pixel form
}

TEST(DiagonalFade, StepsOutsideTheDialogsRanges) {
    // Past 3276700 the integer step is 0 and the weights stay at their start values.
    DiagonalFade<std::int32_t> zero(100, 32768, 0);
    EXPECT_EQ(zero.step(), 0);
    EXPECT_EQ(DiagonalFade<std::int32_t>(100, 32767, 0).step(), 1);
    bool last = true;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(zero.NextThird(last), 0x5554);
        EXPECT_FALSE(last);
        EXPECT_EQ(zero.NextHalf(), 0x7fff);
    }
    // softness × moves leaves 32 bits: no division by zero, no overflow.
    EXPECT_EQ(DiagonalFade<std::int32_t>(INT32_MAX, 2, 0).step(), 0);
    EXPECT_EQ(DiagonalFade<std::int32_t>(INT32_MIN, 2, 0).step(), 1638350);
    const float tiny = DiagonalFade<float>(INT32_MAX, 2000000, 0).step();
    EXPECT_GT(tiny, 0.0f);
    // A bias beyond ±100 keeps every weight within its scale.
    for (std::int32_t bias : {INT32_MIN, -101, 101, INT32_MAX}) {
        DiagonalFade<std::int32_t> fade(70, 3, bias);
        for (int k = 0; k < 2; ++k) {
            const std::int32_t third = fade.NextThird(last);
            const std::int32_t half = fade.NextHalf();
            EXPECT_GE(third, 0);
            EXPECT_LE(third, 0x5554);
            EXPECT_GE(half, 0);
            EXPECT_LE(half, 0x7fff);
        }
    }
}

// ---- Walks -----------------------------------------------------------------------------

using WalkFn = std::int32_t (*)(const EdgeMap&, std::int32_t, std::int32_t);
const WalkFn kWalks[] = {&WalkStaircase<kUpRightA>, &WalkStaircase<kDownLeftA>,
                         &WalkStaircase<kUpLeftA>,  &WalkStaircase<kDownRightA>,
                         &WalkStaircase<kUpRightB>, &WalkStaircase<kDownLeftB>,
                         &WalkStaircase<kUpLeftB>,  &WalkStaircase<kDownRightB>};

struct WalkCase {
    const char* name;
    int runCells;      // cells from the first on that carry the run flag
    int stopAt;        // the cell whose stop test finds the stop flag, or −1
    bool stopInProbe;  // ... in the cell the stop test reads besides it
    int moves;
};

TEST(StaircaseWalk, CountsMovesAsEachTracersRuleStates) {
    const WalkCase cases[] = {
        {"first cell without the run flag", 0, -1, false, 0},
        {"one cell", 1, -1, false, 1},
        {"two cells", 2, -1, false, 2},
        {"three cells", 3, -1, false, 3},
        {"stop in the first cell", 3, 0, false, 0},
        {"stop beside the first cell", 3, 0, true, 0},
        {"stop in the second of two", 2, 1, false, 1},
        {"stop beside the second of two", 2, 1, true, 1},
        {"stop in the third of three", 3, 2, false, 2},
        {"stop beside the third of three", 3, 2, true, 2},
        {"stop in the cell after the run, never tested", 2, 2, false, 2},
    };
    const std::vector<TracerRule> rules = TracerRules();
    for (std::size_t t = 0; t < rules.size(); ++t) {
        const TracerRule& r = rules[t];
        const std::uint8_t noise = static_cast<std::uint8_t>(0xF & ~r.stopFlag);
        for (const WalkCase& c : cases) {
            for (bool noisy : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << r.name << ": " << c.name << (noisy ? ", other flags around" : ""));
                MapBuffer map(16, 16);
                const int x = 7, y = 7;
                auto cellAt = [&](int i) {
                    return Point{x + r.first.x + i * r.move.x, y + r.first.y + i * r.move.y};
                };
                for (int i = 0; i < c.runCells; ++i) map.Set(cellAt(i).x, cellAt(i).y, r.runFlag);
                if (c.stopAt >= 0) {
                    Point p = cellAt(c.stopAt);
                    if (c.stopInProbe) p = {p.x + r.probe.x, p.y + r.probe.y};
                    map.Set(p.x, p.y, r.stopFlag);
                }
                if (noisy) {
                    // Every other flag along the diagonal, and the stop flag on the side
                    // the stop test does not read, neither end nor extend a walk.
                    for (int i = 0; i < 4; ++i) {
                        const Point p = cellAt(i);
                        if (i < c.runCells) map.Set(p.x, p.y, noise & ~r.runFlag);
                        map.Set(p.x - r.probe.x, p.y - r.probe.y, r.stopFlag);
                    }
                }
                EXPECT_EQ(kWalks[t](map.map(), x, y), c.moves);
                EXPECT_EQ(testing::ReferenceMoves(r, map, x, y), c.moves);
            }
        }
    }
}

TEST(StaircaseWalk, EndsOnTheMapsZeroBorder) {
    // A staircase that runs to every border from every corner of a small map: the cells
    // beyond read 0, so the walk counts exactly the cells inside the image.
    const std::vector<TracerRule> rules = TracerRules();
    for (std::size_t t = 0; t < rules.size(); ++t) {
        const TracerRule& r = rules[t];
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                MapBuffer map(5, 4);
                int inside = 0;
                for (int i = 0;; ++i) {
                    const int cx = x + r.first.x + i * r.move.x;
                    const int cy = y + r.first.y + i * r.move.y;
                    if (!(testing::AllowedFlags(map, cx, cy) & r.runFlag)) break;
                    map.Set(cx, cy, r.runFlag);
                    ++inside;
                }
                EXPECT_EQ(kWalks[t](map.map(), x, y), inside)
                    << r.name << " from (" << x << ", " << y << ")";
            }
        }
    }
}

// ---- Literal worked examples ---------------------------------------------------------

using Gray8 = PixelFormat<std::uint8_t, 1, false>;
using GrayF = PixelFormat<float, 1, false>;

TEST(TraceUpRightA, FadesBelowTheBoundariesOfTheWorkedExample) {
    // Boundaries below (3, 4), (4, 3), (5, 2): source 255 above them, 0 below.
    MapBuffer map(8, 8);
    GuardedPlane<Gray8> src(8, 8), dst(8, 8);
    testing::FillPixels(src, std::uint8_t{0});
    testing::FillPixels(dst, std::uint8_t{0});
    for (int k = 0; k < 3; ++k) {
        map.Set(3 + k, 4 - k, EdgeDown);
        *src.At(3 + k, 4 - k) = *dst.At(3 + k, 4 - k) = 255;
        *src.At(3 + k, 5 - k) = *dst.At(3 + k, 5 - k) = 0;
    }
    const EngineJob job{0, 70, 0, Gray8::kCode, &src.desc(), &dst.desc()};
    EXPECT_TRUE(TraceUpRightA<Gray8>(job, 2, 5, map.map(), 70, 0));
    EXPECT_EQ(*dst.At(3, 5), 54);
    EXPECT_EQ(*dst.At(4, 4), 4);
    EXPECT_EQ(*dst.At(5, 3), 0);  // the third run cell is not faded
    // The half-weight pull leaves untouched pixels, still equal to their source, as they are.
    EXPECT_EQ(*dst.At(3, 4), 255);
    EXPECT_EQ(*dst.At(4, 3), 255);
}

TEST(TraceUpRightB, FadesLeftOfTheBoundariesAndPullsBackTheRightSide) {
    // Corner (2, 5), boundaries right of (2, 5) and (3, 4), in the float format, where a
    // pixel 0 blended toward a source 1 takes the weight itself. Softness 100 over two moves:
    // the worked float example's weights.
    MapBuffer map(8, 8);
    GuardedPlane<GrayF> src(8, 8), dst(8, 8);
    testing::FillPixels(src, 0.0f);
    testing::FillPixels(dst, 0.0f);
    for (int k = 0; k < 2; ++k) {
        map.Set(2 + k, 5 - k, EdgeRight);
        *src.At(3 + k, 5 - k) = 1.0f;
        *dst.At(3 + k, 5 - k) = 0.5f;  // as if an earlier fade had moved it off its source
    }
    const EngineJob job{0, 100, 0, GrayF::kCode, &src.desc(), &dst.desc()};
    EXPECT_TRUE(TraceUpRightB<GrayF>(job, 2, 5, map.map(), 100, 0));
    EXPECT_EQ(*dst.At(2, 5), 0.20833334f);
    EXPECT_FLOAT_EQ(*dst.At(3, 4), 0.013888892f);
    EXPECT_EQ(*dst.At(3, 5), 0.5f + 0.375f * 0.5f);
    EXPECT_EQ(*dst.At(4, 4), 0.5f + 0.125f * 0.5f);
    EXPECT_EQ(*dst.At(4, 3), 0.0f);  // the fade ended after two steps
}

// ---- Every tracer in every format, against its rule --------------------------------

template <class Fmt>
class TracerFormats : public ::testing::Test {};
TYPED_TEST_SUITE(TracerFormats, testing::AllFormats);

// Samples spread over the format's range; alphas that are equal, different or 0 between
// neighbours, so that every branch of the alpha blend is reached.
template <class Fmt>
void FillPlane(GuardedPlane<Fmt>& plane, std::mt19937& rng) {
    std::uniform_int_distribution<int> level(0, 8);
    for (int y = 0; y < plane.desc().height; ++y) {
        for (int x = 0; x < plane.desc().width; ++x) {
            Sample<Fmt>* p = plane.At(x, y);
            for (int i = 0; i < Fmt::kSamples; ++i) p[i] = testing::FromUnit<Fmt>(level(rng) / 8.0);
        }
    }
}

struct FadeCase {
    int runCells;
    std::int32_t softness;
    std::int32_t bias;
};

TYPED_TEST(TracerFormats, TouchTheRulesPixelsWithTheFormatsBlend) {
    using Fmt = TypeParam;
    const FadeCase cases[] = {
        {2, 70, 0},
        {3, 70, 0},
        {3, 70, 50},
        {3, 70, -50},
        {4, 100, 100},
        {5, 100, -100},
        {2, 0, 0},
        {3, 1000, 0},
        {2, INT32_MAX, 30},
        {6, INT32_MIN, INT32_MIN},
        {4, 3276700, INT32_MAX},
    };
    const std::vector<TracerRule> rules = TracerRules();
    const std::vector<testing::TracerFn> tracers = testing::TracerFunctions<Fmt>();
    std::mt19937 rng(7);
    for (std::size_t t = 0; t < rules.size(); ++t) {
        const TracerRule& r = rules[t];
        for (const FadeCase& c : cases) {
            for (bool bottomUp : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << r.name << ", " << c.runCells << " run cells, softness "
                             << c.softness << ", bias " << c.bias);
                const int w = 11, h = 10, x = 5, y = 4;
                MapBuffer map(w, h);
                int walked = 0;  // the run cells that fit in the image
                for (int i = 0; i < c.runCells; ++i) {
                    const int cx = x + r.first.x + i * r.move.x;
                    const int cy = y + r.first.y + i * r.move.y;
                    if (!(testing::AllowedFlags(map, cx, cy) & r.runFlag)) break;
                    map.Set(cx, cy, r.runFlag);
                    ++walked;
                }
                GuardedPlane<Fmt> src(w, h, 3, bottomUp), dst(w, h, 1, !bottomUp), expected(w, h);
                FillPlane(src, rng);
                FillPlane(dst, rng);
                for (int py = 0; py < h; ++py)
                    std::copy_n(dst.At(0, py), w * Fmt::kSamples, expected.At(0, py));
                const std::vector<std::uint8_t> sourceBefore = src.bytes();

                const bool want =
                    testing::ReferenceTrace(r, expected, src, map, x, y, c.softness, c.bias);
                const EngineJob job{0, c.softness, c.bias, Fmt::kCode, &src.desc(), &dst.desc()};
                EXPECT_EQ(tracers[t](job, x, y, map.map(), c.softness, c.bias), want);
                EXPECT_EQ(want, walked >= 2);
                EXPECT_EQ(testing::PixelsOf(dst), testing::PixelsOf(expected));
                EXPECT_TRUE(dst.GuardsIntact());
                EXPECT_EQ(src.bytes(), sourceBefore);
            }
        }
    }
}

TYPED_TEST(TracerFormats, FadeThatOutrunsItsRunEndsAtTheBorder) {
    // A two-move walk at a softness whose integer step is 0 keeps its start weights and blends
    // every diagonal position up to the border, and no further.
    using Fmt = TypeParam;
    const std::vector<TracerRule> rules = TracerRules();
    const std::vector<testing::TracerFn> tracers = testing::TracerFunctions<Fmt>();
    for (std::size_t t = 0; t < rules.size(); ++t) {
        const TracerRule& r = rules[t];
        SCOPED_TRACE(r.name);
        const int w = 9, h = 9, x = 4, y = 4;
        MapBuffer map(w, h);
        for (int i = 0; i < 2; ++i)
            map.Set(x + r.first.x + i * r.move.x, y + r.first.y + i * r.move.y, r.runFlag);
        GuardedPlane<Fmt> src(w, h), dst(w, h);
        testing::FillPixels(src, testing::FromUnit<Fmt>(1.0));
        testing::FillPixels(dst, Sample<Fmt>(0));
        const EngineJob job{0, INT32_MAX, 0, Fmt::kCode, &src.desc(), &dst.desc()};
        EXPECT_TRUE(tracers[t](job, x, y, map.map(), INT32_MAX, 0));
        int faded = 0;
        for (int k = 0; k < 2 * w; ++k) {
            const Point f = r.faded(x, y, k);
            const Point c = r.colour(x, y, k);
            const bool inside = f.x >= 0 && f.y >= 0 && f.x < w && f.y < h && c.x >= 0 &&
                                c.y >= 0 && c.x < w && c.y < h;
            if (!inside) break;
            EXPECT_NE(*dst.At(f.x, f.y), Sample<Fmt>(0)) << "step " << k;
            ++faded;
        }
        EXPECT_GE(faded, 3);  // well past the two walked cells
        EXPECT_TRUE(dst.GuardsIntact());
    }
}

}  // namespace
}  // namespace rindle
