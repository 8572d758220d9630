#include "engine/scan/probes.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/engine_fixtures.h"

namespace rindle {
namespace {

using testing::Gray8;
using testing::GuardedPlane;
using testing::MapBuffer;

constexpr std::uint8_t kLight = 0;
constexpr std::uint8_t kDark = 200;

// An 8-bit picture from a rule, and its edge map at edgeThreshold 5.
MapBuffer MapOf(std::int32_t width, std::int32_t height,
                const std::function<bool(std::int32_t, std::int32_t)>& dark, bool transpose) {
    const std::int32_t w = transpose ? height : width;
    const std::int32_t h = transpose ? width : height;
    GuardedPlane<Gray8> plane(w, h);
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            *plane.At(x, y) = (transpose ? dark(y, x) : dark(x, y)) ? kDark : kLight;
        }
    }
    return testing::BuildMap(plane, 5);
}

// A staircase of two colours whose treads are all k pixels long, falling or rising to the
// right: at every riser both probes measure k − 1, and on the transposed picture the
// vertical probes measure the same at every riser of the columns.
TEST(MeasureRun, RegularStaircases) {
    for (std::int32_t k = 2; k <= 6; ++k) {
        for (bool rising : {false, true}) {
            for (bool transpose : {false, true}) {
                const std::int32_t steps = 6;
                const std::int32_t width = k * steps + (k % 3);  // treads cut by the border
                const std::int32_t height = steps + 4;
                auto dark = [&](std::int32_t x, std::int32_t y) {
                    const std::int32_t step = x / k;
                    return y >= (rising ? steps + 1 - step : 2 + step);
                };
                MapBuffer buffer = MapOf(width, height, dark, transpose);
                const EdgeMap map = buffer.map();
                int risers = 0;
                // Risers whose two treads end at risers on both sides; the treads of the
                // first and last step run into the border instead.
                for (std::int32_t step = 1; step + 2 < steps; ++step) {
                    const std::int32_t x = step * k + k - 1;
                    const std::int32_t y = rising ? steps + 1 - step - 1 : 2 + step;
                    SCOPED_TRACE(::testing::Message()
                                 << "k " << k << (rising ? " rising" : " falling")
                                 << (transpose ? " transposed" : "") << " riser at " << x << ","
                                 << y);
                    if (transpose) {
                        ASSERT_TRUE(HasFlag(map, y, x, EdgeDown));
                        EXPECT_EQ(MeasureRunUp(y, x, map), k - 1);
                        EXPECT_EQ(MeasureRunDown(y, x, map), k - 1);
                    } else {
                        ASSERT_TRUE(HasFlag(map, x, y, EdgeRight));
                        EXPECT_EQ(MeasureRunLeft(x, y, map), k - 1);
                        EXPECT_EQ(MeasureRunRight(x, y, map), k - 1);
                    }
                    ++risers;
                }
                EXPECT_EQ(risers, steps - 3);
            }
        }
    }
}

// Row 2 holds L pixels of the dark colour between light ones, row 1 is light above it and
// row 3 is dark from one pixel before the plateau to one pixel after it.
TEST(MeasureRun, OnePixelPlateauIsAClosedRun) {
    for (std::int32_t length = 2; length <= 7; ++length) {
        const std::int32_t first = 3;
        const std::int32_t last = first + length - 1;
        auto dark = [&](std::int32_t x, std::int32_t y) {
            if (y == 2) return x >= first && x <= last;
            if (y == 3) return x >= first - 1 && x <= last + 1;
            return false;
        };
        for (bool transpose : {false, true}) {
            MapBuffer buffer = MapOf(last + 4, 6, dark, transpose);
            const EdgeMap map = buffer.map();
            if (transpose) {
                EXPECT_EQ(MeasureRunUp(2, last, map), length - 1) << length;
                EXPECT_EQ(MeasureRunDown(2, first - 1, map), length - 1) << length;
            } else {
                EXPECT_EQ(MeasureRunLeft(last, 2, map), length - 1) << length;
                EXPECT_EQ(MeasureRunRight(first - 1, 2, map), length - 1) << length;
            }
        }
    }
}

TEST(MeasureRun, BordersEndEveryWalk) {
    MapBuffer buffer = MapOf(6, 3, [](std::int32_t, std::int32_t y) { return y >= 1; }, false);
    const EdgeMap map = buffer.map();
    for (std::int32_t y = 0; y < 3; ++y) {
        EXPECT_EQ(MeasureRunLeft(0, y, map), 0);
        EXPECT_EQ(MeasureRunUp(y, 0, map), 0);
    }
}

// Hand-set maps around (x, y) = (6, 3) for the closing and confirmation rules.
struct ProbeCase {
    const char* name;
    std::vector<std::tuple<int, int, int>> cells;
    int left, right;
};

constexpr int R = EdgeRight;
constexpr int D = EdgeDown;
constexpr int G = EdgeDiagonal;
constexpr int X = EdgeCrossDiagonal;

const ProbeCase kProbeCases[] = {
    {"closed run of 2 needs no confirmation",
     {{6, 3, R}, {5, 2, D}, {4, 2, D}, {3, 3, R}},
     2, 0},
    {"closed run of 3 unconfirmed counts 0, the second run decides",
     {{6, 3, R}, {5, 2, D}, {4, 2, D}, {3, 2, D}, {2, 3, R}, {5, 3, D}, {4, 3, D}},
     2, 0},
    {"closed run of 3 confirmed",
     {{6, 3, R}, {5, 2, D}, {4, 2, D}, {3, 2, D}, {2, 3, R}, {7, 3, D}},
     3, 1},
    {"open first run, longer second run",
     {{6, 3, R}, {5, 2, D}, {5, 3, D}, {4, 3, D}},
     2, 0},
    {"the early return skips the second run",
     {{6, 3, R | X}, {5, 2, D}, {5, 3, D}, {4, 3, D}},
     1, 0},
    {"a skipped first walk with an early return answers 0",
     {{6, 3, R | X}, {6, 2, G}, {5, 2, D}, {5, 3, D}},
     0, 0},
    {"second run of 3 needs its confirmation",
     {{6, 3, R}, {5, 3, D}, {4, 3, D}, {3, 3, D}},
     0, 0},
    {"second run of 3 confirmed",
     {{6, 3, R}, {5, 3, D}, {4, 3, D}, {3, 3, D}, {7, 2, D}},
     3, 1},
    {"the right walk starts beyond the boundary and tests its own riser",
     {{6, 3, R}, {7, 2, D}, {8, 2, D}, {9, 3, R}},
     0, 2},
    {"right: a riser at the first cell closes an empty run",
     {{6, 3, R}, {7, 3, R}, {7, 2, D}},
     0, 0},
};

class Probes : public ::testing::TestWithParam<ProbeCase> {};

// Each case also holds transposed, for the vertical probes.
TEST_P(Probes, ClosingAndConfirmation) {
    const ProbeCase& c = GetParam();
    for (bool transpose : {false, true}) {
        MapBuffer buffer(14, 14);
        for (auto [x, y, f] : c.cells) {
            int flags = f;
            if (transpose) flags = (f & (G | X)) | (f & R ? D : 0) | (f & D ? R : 0);
            buffer.Set(transpose ? y : x, transpose ? x : y, std::uint8_t(flags));
        }
        const EdgeMap map = buffer.map();
        if (transpose) {
            EXPECT_EQ(MeasureRunUp(3, 6, map), c.left) << c.name;
            EXPECT_EQ(MeasureRunDown(3, 6, map), c.right) << c.name;
        } else {
            EXPECT_EQ(MeasureRunLeft(6, 3, map), c.left) << c.name;
            EXPECT_EQ(MeasureRunRight(6, 3, map), c.right) << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HandSetMaps, Probes, ::testing::ValuesIn(kProbeCases));

// An isolated 2 × 2 block at columns 3, 4 and rows 2, 3 of a 9 × 7 picture is found
// exactly from the eight positions beside it, and a block touching anything is never found.
TEST(IsIsolatedBlock, FoundFromTheEightPositionsBesideIt) {
    const std::int32_t width = 9;
    const std::int32_t height = 7;
    auto block = [](std::int32_t x, std::int32_t y) {
        return x >= 3 && x <= 4 && y >= 2 && y <= 3;
    };
    MapBuffer buffer = MapOf(width, height, block, false);
    const EdgeMap map = buffer.map();
    const std::tuple<int, int, int> found[] = {{0, 4, 2}, {0, 4, 3}, {1, 2, 2}, {1, 2, 3},
                                               {2, 3, 3}, {2, 4, 3}, {3, 3, 1}, {3, 4, 1}};
    for (int kind = 0; kind < 4; ++kind) {
        for (std::int32_t y = -1; y <= height; ++y) {
            for (std::int32_t x = -1; x <= width; ++x) {
                bool expected = false;
                for (auto [k, fx, fy] : found) expected |= k == kind && fx == x && fy == y;
                EXPECT_EQ(IsIsolatedBlock(kind, x, y, width, height, map), expected)
                    << "kind " << kind << " at " << x << "," << y;
            }
        }
    }
    // Joined to a neighbour, or with an inner boundary, the block is never found.
    auto joined = [&](std::int32_t x, std::int32_t y) { return block(x, y) || (x == 5 && y == 2); };
    auto split = [&](std::int32_t x, std::int32_t y) { return block(x, y) && !(x == 4 && y == 3); };
    for (const auto& picture : {std::function<bool(std::int32_t, std::int32_t)>(joined),
                                std::function<bool(std::int32_t, std::int32_t)>(split)}) {
        MapBuffer other = MapOf(width, height, picture, false);
        for (auto [k, fx, fy] : found) {
            EXPECT_FALSE(IsIsolatedBlock(k, fx, fy, width, height, other.map()));
        }
    }
}

TEST(IsIsolatedBlock, BlocksAtTheBorder) {
    // A block in the corner lacks its outer boundaries toward the border.
    MapBuffer corner = MapOf(5, 5, [](std::int32_t x, std::int32_t y) { return x < 2 && y < 2; },
                             false);
    EXPECT_FALSE(IsIsolatedBlock(0, 2, 0, 5, 5, corner.map()));
    EXPECT_FALSE(IsIsolatedBlock(2, 0, 2, 5, 5, corner.map()));
    EXPECT_FALSE(IsIsolatedBlock(0, 0, 0, 5, 5, corner.map()));
    EXPECT_FALSE(IsIsolatedBlock(2, 0, 0, 5, 5, corner.map()));
    // Kinds 1 and 3 at the last column or row answer before reading any cell.
    const EdgeMap nowhere{8, nullptr};
    EXPECT_FALSE(IsIsolatedBlock(1, 4, 2, 5, 5, nowhere));
    EXPECT_FALSE(IsIsolatedBlock(1, 7, 2, 5, 5, nowhere));
    EXPECT_FALSE(IsIsolatedBlock(3, 2, 4, 5, 5, nowhere));
    EXPECT_FALSE(IsIsolatedBlock(3, 2, 5, 5, 5, nowhere));
    EXPECT_FALSE(IsIsolatedBlock(7, 2, 2, 5, 5, nowhere));
}

}  // namespace
}  // namespace rindle
