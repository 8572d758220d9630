/*
 * Checks the edge-map build in three ways: against hand-written cases, against alpha, 16-bit and
 * float corner cases, and against a plain cell-by-cell model over random planes of every format.
 * Each test fills a GuardedPlane, passes it with an edge threshold to testing::BuildMap, and reads
 * back the cells of the resulting MapBuffer. A pair sets its flag only when its difference is
 * above the threshold, never when it equals it. The model test also compares the map's whole
 * buffer, padding included.
 */
#include "engine/scan/edge_map.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scan/kernel_constants.h"
#include "tests/engine/engine_fixtures.h"

namespace rindle {
namespace {

using testing::GrayPlane;
using testing::Gray8;
using testing::GuardedPlane;
using testing::MapBuffer;

// Copies the map into rows indexed [y][x], so a whole map compares with a case's flags table in
// one EXPECT_EQ and a failure prints both grids.
std::vector<std::vector<int>> Flags(MapBuffer& map) {
    std::vector<std::vector<int>> rows;
    for (std::int32_t y = 0; y < map.height(); ++y) {
        rows.emplace_back();
        for (std::int32_t x = 0; x < map.width(); ++x) rows.back().push_back(map.Get(x, y));
    }
    return rows;
}

// One-letter aliases keep each expected table aligned with its pixel table; a cell combines them
// with |.
constexpr int R = EdgeRight;
constexpr int D = EdgeDown;
constexpr int G = EdgeDiagonal;
constexpr int X = EdgeCrossDiagonal;

// pixels and flags are both indexed [y][x] and must have the same shape. flags holds the whole
// cell byte, so any extra bit set by the build fails the case.
struct MapCase {
    const char* name;
    std::vector<std::vector<int>> pixels;
    std::vector<std::vector<int>> flags;
};

// Threshold 10 on one 8-bit channel: edgeThreshold 5.
const MapCase kCases[] = {
    {"tail cell keeps a lone diagonal", {{0, 4, 4}, {4, 8, 8}}, {{G, 0, 0}, {0, 0, 0}}},
    {"packed group without a straight boundary has no diagonal",
     {{0, 4, 4, 4, 4, 4, 4, 4}, {4, 8, 8, 8, 8, 8, 8, 8}},
     {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}}},
    {"packed group of width 5",
     {{0, 8, 8, 8, 8}, {8, 16, 16, 16, 16}},
     {{R | D | G, D | G | X, D | G | X, D | G | X, D}, {R, 0, 0, 0, 0}}},
    {"width 2: tail and last column", {{0, 9}, {9, 9}}, {{R | D | G, 0}, {0, 0}}},
    {"height 1: only EdgeRight", {{0, 9, 9, 0, 0, 9}}, {{R, 0, R, 0, R, 0}}},
    {"width 1: only EdgeDown", {{0}, {9}, {9}, {0}}, {{D}, {0}, {D}, {0}}},
    {"a difference equal to the threshold sets nothing", {{0, 5}, {5, 10}}, {{G, 0}, {0, 0}}},
    // Cell 0 would differ from its diagonal neighbour (0 against 8) in both cases, but no
    // straight boundary lies in cells 0 and 1, so it is not tested.
    {"cell 2 sees its diagonal through cell 3",
     {{0, 4, 4, 4, 20}, {4, 8, 8, 12, 12}},
     {{0, 0, G, R | D | G | X, D}, {0, 0, 0, 0, 0}}},
    {"cell 0 does not see through cell 2",
     {{0, 4, 4, 20, 20}, {4, 8, 8, 20, 20}},
     {{0, 0, R | G | X, 0, 0}, {0, 0, R, 0, 0}}},
};

class EdgeMapCases : public ::testing::TestWithParam<MapCase> {};

TEST_P(EdgeMapCases, FlagsOfEachCell) {
    const MapCase& c = GetParam();
    const std::int32_t height = std::int32_t(c.pixels.size());
    const std::int32_t width = std::int32_t(c.pixels[0].size());
    // One spare sample per row and bottom-up storage make every case also run with a negative row
    // stride and padding that the build must step over.
    GuardedPlane<Gray8> plane(width, height, 1, true);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) *plane.At(x, y) = std::uint8_t(c.pixels[y][x]);
    }
    MapBuffer map = testing::BuildMap(plane, 5);
    EXPECT_EQ(Flags(map), c.flags) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EdgeMapCases, ::testing::ValuesIn(kCases));

struct AlphaCase {
    int colourA, alphaA, colourB, alphaB;
    bool differ;
};

TEST(EdgeMapBuild, AlphaWeightsTheColourByTheMeanOpacity) {
    using GrayA8 = PixelFormat<std::uint8_t, 1, true>;
    const AlphaCase cases[] = {
        {0, 0, 255, 0, false},      // transparent pixels: only the alpha counts
        {0, 255, 5, 255, false},    // (5 / 2) × 510 / 255 = 4
        {0, 255, 6, 255, true},     // 6
        {0, 250, 0, 255, false},    // alpha difference 5
        {0, 249, 0, 255, true},
        {0, 100, 12, 0, true},      // the alpha difference alone
    };
    // A 2 × 1 plane has only the pair (0,0)–(1,0), so EdgeRight is the only flag the cell can
    // hold.
    for (const AlphaCase& c : cases) {
        GuardedPlane<GrayA8> plane(2, 1);
        plane.At(0, 0)[0] = std::uint8_t(c.colourA);
        plane.At(0, 0)[1] = std::uint8_t(c.alphaA);
        plane.At(1, 0)[0] = std::uint8_t(c.colourB);
        plane.At(1, 0)[1] = std::uint8_t(c.alphaB);
        MapBuffer map = testing::BuildMap(plane, 5);
        EXPECT_EQ(map.Get(0, 0) == EdgeRight, c.differ) << c.colourA << "/" << c.alphaA << " "
                                                        << c.colourB << "/" << c.alphaB;
    }
    // 16-bit: the colour term is divided by 32768, and samples beyond the host's range
    // stay defined.
    using GrayA16 = PixelFormat<std::uint16_t, 1, true>;
    // Each pixel stores colour then alpha. Both pixels have alpha 32768, with colours 0 and 1285,
    // and one memcpy fills both because the plane has no padding and is top-down.
    GuardedPlane<GrayA16> plane(2, 1);
    const std::uint16_t pixels[2][2] = {{0, 32768}, {1285, 32768}};
    std::memcpy(plane.At(0, 0), pixels, sizeof pixels);
    // The two thresholds bracket the difference of 1284: 1283 lies below it and sets the flag,
    // while 1284 equals it and sets nothing.
    EXPECT_EQ(testing::BuildMap(plane, 1283).Get(0, 0), EdgeRight);  // (642 × 65536) / 32768
    EXPECT_EQ(testing::BuildMap(plane, 1284).Get(0, 0), 0);
    // Colour and alpha at 65535, above 32768: 131065 still sets EdgeRight and 131066 does not, so
    // the result stays a defined, finite difference.
    const std::uint16_t extreme[2][2] = {{0, 65535}, {65535, 65535}};
    std::memcpy(plane.At(0, 0), extreme, sizeof extreme);
    EXPECT_EQ(testing::BuildMap(plane, 131065).Get(0, 0), EdgeRight);
    EXPECT_EQ(testing::BuildMap(plane, 131066).Get(0, 0), 0);
}

TEST(EdgeMapBuild, FloatTestSubtractsFromTheThresholdAndIgnoresNaN) {
    using RgbF = PixelFormat<float, 3, false>;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float a[3], b[3], threshold;
        bool differ;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f}, 0.29f, true},
        {{0.0f, 0.0f, 0.0f}, {0.25f, 0.25f, 0.0f}, 0.5f, false},  // equal is not above
        {{nan, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, false},
        {{inf, 0.0f, 0.0f}, {inf, 0.0f, 0.0f}, 0.0f, false},      // inf − inf is NaN
        {{inf, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1e30f, true},
    };
    for (const Case& c : cases) {
        // A 1 × 2 plane has only the vertical pair, so EdgeDown is the only flag that can appear.
        GuardedPlane<RgbF> plane(1, 2);
        std::memcpy(plane.At(0, 0), c.a, sizeof c.a);
        std::memcpy(plane.At(0, 1), c.b, sizeof c.b);
        EXPECT_EQ(testing::BuildMap(plane, c.threshold).Get(0, 0) == EdgeDown, c.differ)
            << c.threshold;
    }
}

// A plain model of the build, written from its rules cell by cell: the straight bits of
// every pair inside the image, the diagonal bits of tail cells always and of packed cells
// only next to a straight boundary in cells 0 … k + 1 of their group.
template <class Fmt>
std::vector<std::uint8_t> ModelMap(GuardedPlane<Fmt>& plane, BlendWeight<Fmt> t) {
    const std::int32_t w = plane.desc().width;
    const std::int32_t h = plane.desc().height;
    auto differ = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
        return edge_detail::PixelsDiffer<Fmt>(plane.At(x0, y0), plane.At(x1, y1), t);
    };
    std::vector<std::uint8_t> cells(std::size_t(w) * std::size_t(h), 0);
    auto at = [&](std::int32_t x, std::int32_t y) -> std::uint8_t& {
        return cells[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    };
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            if (x + 1 < w && differ(x, y, x + 1, y)) at(x, y) |= EdgeRight;
            if (y + 1 < h && differ(x, y, x, y + 1)) at(x, y) |= EdgeDown;
        }
    }
    // Cells from packedEnd on are tail cells, and the cells before it form groups of 4. For w = 8,
    // (8 − 1) / 4 * 4 = 4, so cells 0–3 form one group and 4–7 are the tail. For any w ≤ 4 every
    // cell is a tail cell.
    const std::int32_t packedEnd = w > 0 ? (w - 1) / 4 * 4 : 0;
    // Diagonal bits need a neighbour below and to the right, so the last row and the last column
    // never get them.
    for (std::int32_t y = 0; y + 1 < h; ++y) {
        for (std::int32_t x = 0; x + 1 < w; ++x) {
            bool tested = x >= packedEnd;
            const std::int32_t group = x / 4 * 4;
            // A packed cell is tested when any cell from its group's start up to x + 1, capped at
            // the group's last cell, already holds a straight bit. For x = 2 that is cells 0–3,
            // which is how "cell 2 sees its diagonal through cell 3".
            for (std::int32_t k = group; !tested && k <= std::min(x + 1, group + 3); ++k) {
                tested = (at(k, y) & (EdgeRight | EdgeDown)) != 0;
            }
            // The last cell of each group is tested whatever its neighbours hold.
            if (x % 4 == 3) tested = true;
            if (!tested) continue;
            if (differ(x, y, x + 1, y + 1)) at(x, y) |= EdgeDiagonal;
            // EdgeDiagonal compares (x,y) with (x+1,y+1) and EdgeCrossDiagonal compares (x+1,y)
            // with (x,y+1), but both bits are stored on cell (x,y).
            if (differ(x + 1, y, x, y + 1)) at(x, y) |= EdgeCrossDiagonal;
        }
    }
    return cells;
}

template <class Fmt>
class EdgeMapMembers : public ::testing::Test {};
TYPED_TEST_SUITE(EdgeMapMembers, testing::AllFormats);

// Random small planes of few values, every width from 1 to 13, at thresholds of either
// sign: the build equals the model, and every byte of the buffer outside the image stays 0.
TYPED_TEST(EdgeMapMembers, MatchesTheModelAndKeepsTheBorderZero) {
    using Fmt = TypeParam;
    // A fixed seed makes each failing round reproducible from the round number in the message.
    std::mt19937 random(2024);
    for (int round = 0; round < 60; ++round) {
        // Over 60 rounds the width cycles through 1–13, the height through 1–5 and the padding
        // through 0–2 samples, and the orientation alternates. This covers widths with only tail
        // cells as well as widths with packed groups.
        const std::int32_t width = 1 + round % 13;
        const std::int32_t height = 1 + (round / 3) % 5;
        GuardedPlane<Fmt> plane(width, height, round % 3, round % 2 == 0);
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                for (int i = 0; i < Fmt::kSamples; ++i) {
                    // Mostly one level, so that whole groups are flat now and then.
                    const int level = random() % 4 == 0 ? int(random() % 3) : 0;
                    if constexpr (Fmt::kIsFloat) {
                        plane.At(x, y)[i] = float(level) * 0.5f;
                    } else {
                        // Levels 0, 1 and 2 become 0, kFull / 2 and 2 × (kFull / 2), so two
                        // samples either match or differ by a large step.
                        plane.At(x, y)[i] = Sample<Fmt>(level * (Fmt::kFull / 2));
                    }
                }
            }
        }
        // A negative threshold makes even equal pixels differ.
        const int threshold = round % 5 == 4 ? -10 : int(random() % 300);
        const EngineJob job{threshold, 70, 0, Fmt::kCode, nullptr, nullptr};
        // The build and the model receive the same derived threshold, already in the format's
        // units.
        const auto t = DeriveKernelConstants<Fmt>(job).edgeThreshold;
        MapBuffer map = testing::BuildMap(plane, t);
        const std::vector<std::uint8_t> model = ModelMap(plane, t);
        std::vector<std::uint8_t> expected(map.bytes().size(), 0);
        EdgeMapLayout layout{};
        ASSERT_TRUE(ComputeEdgeMapLayout(width, height, layout));
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                // Every model cell lands at one stride plus 4 bytes into the buffer, offset by its
                // row and column. The expected buffer is zero everywhere else, so any stray write
                // fails the comparison.
                expected[std::size_t(layout.stride + 4 + y * layout.stride + x)] =
                    model[std::size_t(y * width + x)];
            }
        }
        ASSERT_EQ(map.bytes(), expected) << "round " << round << ", " << width << "x" << height;
    }
}

}  // namespace
}  // namespace rindle
