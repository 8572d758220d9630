// The three stages of the scan on the reference format (one 8-bit channel), pixel by pixel.
// Pictures use 0 and 200 (and 100 for a third colour) at threshold 10 (edgeThreshold 5), so
// every boundary is clear. Each expected value is derived from the stage rules in the
// comment above it; blends are (d × (0xffff − w) + s × w) / 0xffff, truncated.
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scan/stage_fades.h"
#include "tests/engine/engine_fixtures.h"
#include "tests/engine/stage_rig.h"

namespace rindle::testing {
namespace {

struct Change {
    std::int32_t x;
    std::int32_t y;
    int value;
};

Rows Applied(Rows rows, const std::vector<Change>& changes) {
    for (const Change& c : changes) rows[c.y][c.x] = c.value;
    return rows;
}

// ---------------------------------------------------------------------------------------
// HorizontalStage

struct HorizontalCase {
    std::string name;
    Rows picture;
    std::int32_t x, y, softness, bias;
    std::vector<Change> changes;  // every other pixel keeps its value
    bool leftFaded, rightFaded, thinLineFaded;
    bool mirrors;  // also a VerticalStage fixture, transposed
};

void PrintTo(const HorizontalCase& c, std::ostream* os) { *os << c.name; }

// A shallow staircase: row y holds 3y + 2 pixels of 0, then 200; treads of 3 pixels.
const Rows kShallowStaircase = {
    {0, 0, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200},
    {0, 0, 0, 0, 0, 200, 200, 200, 200, 200, 200, 200},
    {0, 0, 0, 0, 0, 0, 0, 0, 200, 200, 200, 200},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200},
};

// A one-pixel-high plateau of 0 (columns 2..4 of row 1) on a base of 0 one pixel wider.
const Rows kPlateau = {
    {200, 200, 200, 200, 200, 200, 200, 200, 200},
    {200, 200, 0, 0, 0, 200, 200, 200, 200},
    {200, 0, 0, 0, 0, 0, 200, 200, 200},
};

// A one-pixel-high line of 0 in row 1, columns 0..8, on 200.
const Rows kThinLine = {
    {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 200, 200},
    {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200},
};

const Rows kIsolatedBlock = {
    {200, 200, 200, 200, 200, 200},
    {200, 200, 0, 0, 200, 200},
    {200, 200, 0, 0, 200, 200},
    {200, 200, 200, 200, 200, 200},
};

// A two-pixel segment of 100 right above an isolated 2 × 2 block of 0.
const Rows kSegmentOverBlock = {
    {200, 200, 200, 200, 200, 200},
    {200, 200, 100, 100, 200, 200},
    {200, 200, 0, 0, 200, 200},
    {200, 200, 0, 0, 200, 200},
    {200, 200, 200, 200, 200, 200},
};

// A step at the left border: (0, 1) is 0 below 200, with 0 under it.
const Rows kBorderStep = {
    {200, 200, 200, 200, 200},
    {0, 200, 200, 200, 200},
    {0, 0, 200, 200, 200},
};

// A 45° staircase of 0 (upper left) and 200 whose boundary runs straight down between
// columns 3 and 4 for rows 0 and 1, then diagonally down to the left.
const Rows kDiagonalCorner = {
    {0, 0, 0, 0, 200, 200},
    {0, 0, 0, 0, 200, 200},
    {0, 0, 0, 200, 200, 200},
    {0, 0, 200, 200, 200, 200},
    {0, 200, 200, 200, 200, 200},
    {200, 200, 200, 200, 200, 200},
};

std::vector<HorizontalCase> HorizontalCases() {
    return {
        // Riser (4, 1). Left: MeasureRunLeft = 2 (the tread under columns 2, 3; open, ended by
        // EdgeCrossDiagonal at (4, 1)); MeasureRunRight(1, 1) skips its first walk on X(1, 0)
        // and finds no second run, so v = S = 70: step 3276700 / (70 × 3) = 15603, weights
        // 24966, 9363 and 78 (last) toward 200: 76, 28, 0. Right: the first walk is skipped
        // (X(4, 0)); the second run under columns 5..7 counts 2 (it ends where (7, 2) has
        // EdgeRight); MeasureRunLeft(7, 1) = 0, so v = 70 again: the same weights toward 0 give
        // 123, 171, 199. CheckCornerA: (4, 2) has no EdgeRight. Both sides faded, so no
        // corner blend; FixCornerA: (3, 1) lacks EdgeDown, no pattern.
        {"ShallowStaircase", kShallowStaircase, 4, 1, 70, 0,
         {{3, 1, 28}, {4, 1, 76}, {5, 1, 123}, {6, 1, 171}, {7, 1, 199}}, true, true, false, true},
        // The same fades with bias 30 (the half preset takes the job's bias): the weights
        // become BiasCurve(w, 32767, 30) = 21824, 6783, 54 on either side.
        {"ShallowStaircaseBias", kShallowStaircase, 4, 1, 70, 30,
         {{3, 1, 20}, {4, 1, 66}, {5, 1, 133}, {6, 1, 179}, {7, 1, 199}}, true, true, false,
         true},
        // Riser (4, 1) at the plateau's last pixel: MeasureRunLeft = 2 from a closed first run
        // (the riser at (1, 1) closes it) and MeasureRunRight(1, 1) = 2 likewise, so
        // v = RunValue(2, 2) = 2 × 70 × 100 / 280 = 50: step 3276700 / 150 = 21844, weights
        // 21845 and 2731 (last) toward 200: 66, 8. Right: no run (X(4, 0) skips the first walk,
        // the second stops at EdgeRight (5, 2)); no thin line, as (4, 0) has EdgeDown. Corner:
        // CheckCornerA finds no EdgeRight at (4, 2); (4, 1) and (4, 0) carry EdgeCrossDiagonal
        // but no EdgeDiagonal, so the right pixel, not faded, is blended toward src(4, 1) = 0
        // by cornerWeight 6553: 200 × 58982 / 65535 = 180.
        {"Plateau", kPlateau, 4, 1, 70, 0, {{3, 1, 8}, {4, 1, 66}, {5, 1, 180}}, true, false,
         false, false},
        // Riser (8, 1) at the end of a line of 9 pixels: both probes find runs of 9 whose
        // confirmation fails, so 0; no guard holds, and the thin line counts columns 7..0,
        // n = 8 → 5 + 3 / 2 = 6. Full preset: step 2 × (3276700 / (70 × 7)) = 13374 from
        // 65535: weights 58848, 45474, 32100, 18726 and 5418 (last) toward 200: 179, 138, 97,
        // 57, 16. Right: no run, no thin line ((8, 0) has EdgeDown). (8, 1) has EdgeDiagonal
        // and (8, 0) EdgeCrossDiagonal: no corner blend.
        {"ThinLine", kThinLine, 8, 1, 70, 0,
         {{4, 1, 16}, {5, 1, 57}, {6, 1, 97}, {7, 1, 138}, {8, 1, 179}}, true, false, true,
         true},
        // The thin line with bias 30: the full preset takes thirdBias 10, so the weights are
        // BiasCurve(w, 65535, 10): 57708, 43116, 29660, 17006, 4879 (with 30 they would give
        // 169, 117, ...).
        {"ThinLineThirdBias", kThinLine, 8, 1, 70, 30,
         {{4, 1, 14}, {5, 1, 51}, {6, 1, 90}, {7, 1, 131}, {8, 1, 176}}, true, false, true,
         true},
        // (3, 2), lower right pixel of the isolated block: the left run is 1 (its second walk
        // under (2, 2)), MeasureRunRight(1, 2) is 1, and IsIsolatedBlock(0, 3, 2) finds the
        // block itself: v = 70 × 10 / 100 = 7, step 234050, one weight 32767² / 468100 = 2293
        // toward 200: 6. No right fade; EdgeDiagonal at (3, 2) and EdgeCrossDiagonal at (3, 1):
        // no corner blend.
        {"IsolatedBlockInOwnRow", kIsolatedBlock, 3, 2, 70, 0, {{3, 2, 6}}, true, false, false,
         true},
        // (3, 1) on the segment of 100: both runs 1 (closed by the risers at (1, 1) and (3, 1));
        // no block in row 1 (p = q), but IsIsolatedBlock(0, 3, 2) finds the block below:
        // v = 70 × 36 / 100 = 25, step 65534, one weight 32767² / 131068 = 8191 toward 200:
        // (100 × 57344 + 200 × 8191) / 65535 = 112.
        {"IsolatedBlockInNextRow", kSegmentOverBlock, 3, 1, 70, 0, {{3, 1, 112}}, true, false,
         false, true},
        // (0, 1) at the left border: no run and no thin line on either side (EdgeCrossDiagonal
        // at (0, 1); EdgeDown at (0, 0)). CheckCornerA: (0, 2) has no EdgeRight. Only
        // EdgeCrossDiagonal around, so both pixels are blended by cornerWeight 6553:
        // 200 × 6553 / 65535 = 19 and 200 × 58982 / 65535 = 180.
        {"CornerBlendsAtTheBorder", kBorderStep, 0, 1, 70, 0, {{0, 1, 19}, {1, 1, 180}}, false,
         false, false, false},
        // At softness 35 cornerWeight is (1 − 35 / 70) × 6553 = 3276: 9 and 190.
        {"CornerBlendsAtSoftness35", kBorderStep, 0, 1, 35, 0, {{0, 1, 9}, {1, 1, 190}}, false,
         false, false, false},
        // At softness 0 cornerWeight is 0: nothing changes.
        {"CornerBlendsAtSoftness0", kBorderStep, 0, 1, 0, 0, {}, false, false, false, false},
        // (3, 0): (3, 1) has EdgeRight and neither (3, 0) nor (4, 0) EdgeDown, so CheckCornerA
        // runs its tracers. TraceDownLeftA walks the EdgeDown cells (3, 1), (2, 2), (1, 3),
        // (0, 4): m = 4, step 3276700 / 280 = 11702, third weights 15993 and 4394 (last);
        // (3, 1) and (2, 2) move toward 200: 48, 13. The other three find no EdgeDown at their
        // first cell. It returned true, so neither corner pixel is blended.
        {"CornerWhereTheTracersFade", kDiagonalCorner, 3, 0, 70, 0, {{3, 1, 48}, {2, 2, 13}},
         false, false, false, false},
    };
}

class HorizontalStageFixtures : public ::testing::TestWithParam<HorizontalCase> {};

TEST_P(HorizontalStageFixtures, ChangeExactlyTheDerivedPixels) {
    const HorizontalCase& c = GetParam();
    StageRig<Gray8> rig(PlaneOf<Gray8>(c.picture), c.softness, c.bias);
    ASSERT_TRUE(rig.Flags(c.x, c.y) & EdgeRight);
    rig.Horizontal(c.x, c.y);
    EXPECT_EQ(rig.DstRows(), Applied(c.picture, c.changes));
    EXPECT_EQ(rig.state().leftFaded, c.leftFaded);
    EXPECT_EQ(rig.state().rightFaded, c.rightFaded);
    EXPECT_EQ(rig.state().thinLineFaded, c.thinLineFaded);
    EXPECT_EQ(rig.src().bytes(), PlaneOf<Gray8>(c.picture).bytes());
}

INSTANTIATE_TEST_SUITE_P(Reference, HorizontalStageFixtures,
                         ::testing::ValuesIn(HorizontalCases()),
                         [](const auto& info) { return info.param.name; });

// The vertical fades are the horizontal ones with rows and columns exchanged. On the pictures
// marked so, the vertical corner step (CheckCornerB, FixCornerB, FixCornerC) finds nothing,
// so VerticalStage on the transposed picture gives the transposed result: a steep staircase,
// a one-pixel-wide vertical line, and the blocks beside a run in the pixel's own column or the
// next one.
class VerticalStageFixtures : public ::testing::TestWithParam<HorizontalCase> {};

TEST_P(VerticalStageFixtures, TransposedHorizontalFixtures) {
    const HorizontalCase& c = GetParam();
    StageRig<Gray8> rig(PlaneOf<Gray8>(Transposed(c.picture)), c.softness, c.bias);
    ASSERT_TRUE(rig.Flags(c.y, c.x) & EdgeDown);
    rig.Vertical(c.y, c.x);
    EXPECT_EQ(rig.DstRows(), Transposed(Applied(c.picture, c.changes)));
    EXPECT_EQ(rig.state().thinLineFaded, c.thinLineFaded);
}

std::vector<HorizontalCase> MirroredCases() {
    std::vector<HorizontalCase> cases;
    for (HorizontalCase& c : HorizontalCases())
        if (c.mirrors) cases.push_back(std::move(c));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Reference, VerticalStageFixtures, ::testing::ValuesIn(MirroredCases()),
                         [](const auto& info) { return info.param.name; });

// Thin-line lengths up to 5 are used as counted; beyond, half of the excess is added.
TEST(ThinLineLength, LongLinesFadeOverHalfTheirExcess) {
    const int cases[][2] = {{1, 1}, {2, 2}, {5, 5}, {6, 5}, {7, 6}, {8, 6}, {9, 7}, {15, 10}};
    for (const auto& [length, used] : cases) {
        // A line in row 1 ending at the riser of (16, 1): its cells and those above carry
        // EdgeDown, none EdgeRight.
        StageRig<Gray8> rig(GuardedPlane<Gray8>(20, 3), 70, 0, MapFrom::kHand);
        rig.Flag(16, 1, EdgeRight);
        for (int c = 16 - length; c < 16; ++c) {
            rig.Flag(c, 0, EdgeDown);
            rig.Flag(c, 1, EdgeDown);
        }
        EXPECT_EQ((stage_detail::ThinLineLength<stage_detail::FadeAxis<false>, -1>(
                      rig.state().map, 16, 1)),
                  used)
            << length;
    }
}

// The thin-line guards and stops, on hand-set maps, in run coordinates: u along the line, v
// across it, the riser between (u, v) and (u + 1, v). A line of three cells carrying the tread
// flag (and the cells beside it on the v − 1 side too) ends at the riser; alone, it is faded
// with the full preset. Each extra flag below either blocks the fade or stops the count at
// once. Run for both stages: the vertical maps are the transposed ones, EdgeRight and
// EdgeDown exchanged.
struct ThinLineFlag {
    std::int32_t du, dv;
    std::uint8_t flag;  // in run coordinates: EdgeRight is the riser, EdgeDown the tread
};

void SetRunFlag(StageRig<Gray8>& rig, bool vertical, std::int32_t u, std::int32_t v,
                std::uint8_t flags) {
    if (!vertical) return rig.Flag(u, v, flags);
    const std::uint8_t swapped = (flags & ~(EdgeRight | EdgeDown)) |
                                 (flags & EdgeRight ? EdgeDown : 0) |
                                 (flags & EdgeDown ? EdgeRight : 0);
    rig.Flag(v, u, std::uint8_t(swapped));
}

void ExpectThinLine(bool backward, const ThinLineFlag* extra, bool vertical) {
    const std::int32_t u = backward ? 6 : 3, v = 2, step = backward ? -1 : 1;
    StageRig<Gray8> rig(GuardedPlane<Gray8>(vertical ? 5 : 10, vertical ? 10 : 5), 70, 0,
                        MapFrom::kHand);
    SetRunFlag(rig, vertical, u, v, EdgeRight);
    for (std::int32_t i = 1; i <= 3; ++i) {
        SetRunFlag(rig, vertical, u + step * i, v, EdgeDown);
        SetRunFlag(rig, vertical, u + step * i, v - 1, EdgeDown);
    }
    if (extra) SetRunFlag(rig, vertical, u + extra->du, v + extra->dv, extra->flag);
    if (vertical) {
        rig.Vertical(v, u);
    } else {
        rig.Horizontal(u, v);
    }
    EXPECT_EQ(rig.state().thinLineFaded, extra == nullptr)
        << (backward ? "backward" : "forward") << (vertical ? " vertical" : " horizontal")
        << (extra ? " with an extra flag at " + std::to_string(extra->du) + "," +
                        std::to_string(extra->dv)
                  : "");
}

TEST(ThinLine, GuardsAndStops) {
    const ThinLineFlag back[] = {
        {0, -1, EdgeDiagonal}, {0, 0, EdgeCrossDiagonal}, {1, -1, EdgeDown},  // guards
        {1, 0, EdgeRight},     {1, 0, EdgeDown},                              // guards
        {-1, 0, EdgeRight},    {-1, -1, EdgeRight},       {-1, 1, EdgeRight},  // stops
    };
    const ThinLineFlag forward[] = {
        {0, -1, EdgeDown}, {0, -1, EdgeCrossDiagonal}, {-1, 0, EdgeRight},  // guards
        {0, 0, EdgeDown},  {0, 0, EdgeDiagonal},                            // guards
        {1, 0, EdgeRight}, {1, -1, EdgeRight},         {1, 1, EdgeRight},   // stops
    };
    for (const bool vertical : {false, true}) {
        ExpectThinLine(true, nullptr, vertical);
        for (const ThinLineFlag& f : back) ExpectThinLine(true, &f, vertical);
        ExpectThinLine(false, nullptr, vertical);
        for (const ThinLineFlag& f : forward) ExpectThinLine(false, &f, vertical);
    }
}

// ---------------------------------------------------------------------------------------
// A pixel with EdgeRight and EdgeDown: the horizontal stage, then the vertical one over what
// it wrote, then the finishing stage. Map by hand, around (2, 2): (2, 2) R|D, (1, 2) D,
// (2, 1) R; src(2, 2) = 0, src(3, 2) = 200, src(2, 3) = 100.
TEST(BothStages, VerticalBlendsOverHorizontal) {
    GuardedPlane<Gray8> picture(6, 6);
    for (std::int32_t y = 0; y < 6; ++y)
        for (std::int32_t x = 0; x < 6; ++x) *picture.At(x, y) = 0;
    *picture.At(3, 2) = 200;
    *picture.At(2, 3) = 100;
    StageRig<Gray8> rig(picture, 70, 0, MapFrom::kHand);
    rig.Flag(2, 2, EdgeRight | EdgeDown);
    rig.Flag(1, 2, EdgeDown);
    rig.Flag(2, 1, EdgeRight);

    // Left: the second walk under (1, 2) gives 1, MeasureRunRight(0, 2) gives 1, no isolated
    // block: v = RunValue(1, 1) = 50, step 32767, one weight 32767² / 65534 = 16383 toward
    // 200: 49. Right: nothing; no tracer; no diagonal flag, so (3, 2), not faded, is blended
    // toward src(2, 2) = 0 by 6553: 180.
    rig.Horizontal(2, 2);
    EXPECT_EQ(*rig.Dst(2, 2), 49);
    EXPECT_EQ(*rig.Dst(3, 2), 180);
    // Up: the same run of 1 beside (2, 1), v = 50, one weight 16383 toward src(2, 3) = 100,
    // blended over 49: (49 × 49152 + 100 × 16383) / 65535 = 61. CheckCornerB's tracers walk
    // fewer than two cells; FixCornerB and FixCornerC find no pattern.
    rig.Vertical(2, 2);
    EXPECT_EQ(*rig.Dst(2, 2), 61);
    // Restore pattern 3 ((2, 1) R, not D; (1, 2) D, not R; (2, 2) D, not G): 61 × 0x4000 /
    // 0xffff = 15 toward src 0.
    rig.Finishing(2, 2);
    EXPECT_EQ(*rig.Dst(2, 2), 15);
    EXPECT_EQ(*rig.Dst(3, 2), 180);
}

// ---------------------------------------------------------------------------------------
// FinishingStage

struct SpikeCase {
    std::string name;
    Rows picture;
    std::int32_t x, y, softness;
    int value;
};

void PrintTo(const SpikeCase& c, std::ostream* os) { *os << c.name; }

const Rows kDot = {{200, 200, 200, 200, 200}, {200, 200, 200, 200, 200}, {200, 200, 0, 200, 200},
                   {200, 200, 200, 200, 200}, {200, 200, 200, 200, 200}};
const Rows kDotAtLeftEdge = {{200, 200, 200, 200, 200}, {200, 200, 200, 200, 200},
                             {0, 200, 200, 200, 200},   {200, 200, 200, 200, 200},
                             {200, 200, 200, 200, 200}};
const Rows kBrightDot = {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 255, 0, 0}, {0, 0, 0, 0, 0},
                         {0, 0, 0, 0, 0}};
const Rows kBrightDotAtLeftEdge = {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {255, 0, 0, 0, 0},
                                   {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
// A pixel of 0 sticking out of a region of 0 (columns 0, 1) into 200.
const Rows kNotch = {{0, 0, 200, 200, 200}, {0, 0, 200, 200, 200}, {0, 0, 0, 200, 200},
                     {0, 0, 200, 200, 200}, {0, 0, 200, 200, 200}};

// spikeWeight is 11468 at softness 70 and 16383 at 100. The mean is
// (Σ float(src(n) × k) + float(dst × 65535)) / (count × k + 65535), truncated.
std::vector<SpikeCase> SpikeCases() {
    return {
        // 4 × 2293600 / 111407 = 82.35.
        {"DotAtSoftness70", kDot, 2, 2, 70, 82},
        // 4 × 3276600 / 131067 = 99.996.
        {"DotAtSoftness100", kDot, 2, 2, 100, 99},
        // Open to the left (toward the border): three neighbours, 6880800 / 99939 = 68.8.
        {"DotAtLeftEdge", kDotAtLeftEdge, 0, 2, 70, 68},
        {"DotAtLeftEdgeSoftness100", kDotAtLeftEdge, 0, 2, 100, 85},
        // 255 × 65535 / 111407 = 150.0; / 99939 = 167.2.
        {"BrightDot", kBrightDot, 2, 2, 70, 150},
        {"BrightDotAtLeftEdge", kBrightDotAtLeftEdge, 0, 2, 70, 167},
        // Open to the left, alike both left diagonals: four neighbours, one of them 0:
        // 3 × 2293600 / 111407 = 61.8.
        {"Notch", kNotch, 2, 2, 70, 61},
    };
}

class SpikeAveraging : public ::testing::TestWithParam<SpikeCase> {};

TEST_P(SpikeAveraging, PullsThePixelTowardItsNeighbours) {
    const SpikeCase& c = GetParam();
    StageRig<Gray8> rig(PlaneOf<Gray8>(c.picture), c.softness);
    rig.Finishing(c.x, c.y);
    EXPECT_EQ(rig.DstRows(), Applied(c.picture, {{c.x, c.y, c.value}}));
}

INSTANTIATE_TEST_SUITE_P(Reference, SpikeAveraging, ::testing::ValuesIn(SpikeCases()),
                         [](const auto& info) { return info.param.name; });

// The spike test on hand-set maps around (2, 2): which sides are closed and from which
// diagonal neighbours the pixel differs.
TEST(FinishingStage, SpikeShapes) {
    enum : int { L = 1, R = 2, U = 4, D = 8 };       // closed sides
    enum : int { UL = 1, UR = 2, LR = 4, LL = 8 };   // differing diagonal neighbours
    const struct {
        int sides, diagonals;
        bool spike;
    } cases[] = {
        {L | R | U | D, 0, false},                  // a chequer square
        {L | R | U | D, UL | UR, true},             // one neighbour on each diagonal line
        {L | R | U | D, UL | LR, false},            // one diagonal line only
        {L | R | U | D, UR | LL, false},
        {R | U | D, UR | LR, true},                 // open left
        {R | U | D, UR | LR | UL, true},
        {R | U | D, UR | LR | UL | LL, false},      // the end of a line
        {R | U | D, UR, false},
        {L | U | D, UL | LL, true},                 // open right
        {L | U | D, UL | LL | UR | LR, false},
        {L | R | D, LL | LR, true},                 // open upper
        {L | R | D, LL | LR | UL | UR, false},
        {L | R | U, UL | UR, true},                 // open lower
        {L | R | U, UL | UR | LL | LR, false},
        {L | R, UL | UR | LL | LR, false},          // two closed sides
    };
    for (const auto& c : cases) {
        MapBuffer map(5, 5);
        if (c.sides & L) map.Set(1, 2, EdgeRight);
        if (c.sides & R) map.Set(2, 2, EdgeRight);
        if (c.sides & U) map.Set(2, 1, EdgeDown);
        if (c.sides & D) map.Set(2, 2, EdgeDown);
        if (c.diagonals & UL) map.Set(1, 1, EdgeDiagonal);
        if (c.diagonals & UR) map.Set(2, 1, EdgeCrossDiagonal);
        if (c.diagonals & LR) map.Set(2, 2, EdgeDiagonal);
        if (c.diagonals & LL) map.Set(1, 2, EdgeCrossDiagonal);
        EXPECT_EQ(finishing_detail::IsSpike(map.map(), 2, 2), c.spike)
            << "sides " << c.sides << " diagonals " << c.diagonals;
    }
}

// The four restore patterns on hand-set maps around (3, 3) of an 8 × 8 map, each complete
// and each spoilt by the one flag that it must lack.
TEST(FinishingStage, RestorePatterns) {
    struct Flag {
        std::int32_t dx, dy;
        std::uint8_t flags;
    };
    const struct {
        std::vector<Flag> flags;
        bool found;
        std::int32_t tx, ty;
    } cases[] = {
        // 1: a vertical boundary right of column x in rows y − 1 and y turns under (x + 1, y − 2).
        {{{0, 0, EdgeRight}, {0, -1, EdgeRight}, {1, -2, EdgeDown}, {2, -2, EdgeDown}}, true, 4, 2},
        {{{0, 0, EdgeRight}, {0, -1, EdgeRight}, {1, -2, EdgeDown}, {2, -2, EdgeDown},
          {0, -2, EdgeDiagonal}}, false, 0, 0},
        // 2: a boundary above (x − 1, y) and (x, y) turns down on the right of (x, y), (x, y + 1).
        {{{0, 0, EdgeRight}, {-1, -1, EdgeDown}, {0, -1, EdgeDown}, {0, 1, EdgeRight}}, true, 3, 3},
        {{{0, 0, EdgeRight}, {-1, -1, EdgeDown}, {0, -1, EdgeDown | EdgeCrossDiagonal},
          {0, 1, EdgeRight}}, false, 0, 0},
        // 3: right and lower sides closed, the boundaries continuing up and to the left.
        {{{0, 0, EdgeRight | EdgeDown}, {0, -1, EdgeRight}, {-1, 0, EdgeDown}}, true, 3, 3},
        {{{0, 0, EdgeRight | EdgeDown | EdgeDiagonal}, {0, -1, EdgeRight}, {-1, 0, EdgeDown}},
         false, 0, 0},
        // 4: pattern 2 transposed, for a pixel with EdgeDown alone.
        {{{0, 0, EdgeDown}, {-1, -1, EdgeRight}, {-1, 0, EdgeRight}, {1, 0, EdgeDown}}, true, 3, 3},
        {{{0, 0, EdgeDown}, {-1, -1, EdgeRight}, {-1, 0, EdgeRight | EdgeCrossDiagonal},
          {1, 0, EdgeDown}}, false, 0, 0},
    };
    for (const auto& c : cases) {
        MapBuffer map(8, 8);
        for (const Flag& f : c.flags) map.Set(3 + f.dx, 3 + f.dy, f.flags);
        const auto t = finishing_detail::FindRestoreTarget(map.map(), 3, 3, 8);
        EXPECT_EQ(t.found, c.found) << &c - cases;
        if (t.found && c.found) {
            EXPECT_EQ(std::pair(t.x, t.y), std::pair(c.tx, c.ty)) << &c - cases;
        }
    }
}

// Pictures whose visited pixels the finishing stage leaves alone: the end of a one-pixel
// line (unlike all four diagonal neighbours), a chequer square (alike all four), a dot in an
// image corner (two closed sides at most), a one-row image, and a cell with diagonal bits
// only.
TEST(FinishingStage, LeavesTheseAlone) {
    const Rows pictures[] = {
        {{200, 200, 200, 200, 200}, {200, 200, 200, 200, 200}, {0, 0, 0, 200, 200},
         {200, 200, 200, 200, 200}, {200, 200, 200, 200, 200}},
        {{0, 200, 0, 200, 0}, {200, 0, 200, 0, 200}, {0, 200, 0, 200, 0}, {200, 0, 200, 0, 200},
         {0, 200, 0, 200, 0}},
        {{0, 200, 200}, {200, 200, 200}, {200, 200, 200}},
        {{200, 0, 200, 0, 0, 200}},
        {{0, 4, 4}, {4, 8, 8}},
    };
    for (const Rows& picture : pictures) {
        StageRig<Gray8> rig(PlaneOf<Gray8>(picture));
        for (std::int32_t y = 0; y < std::int32_t(picture.size()); ++y)
            for (std::int32_t x = 0; x < std::int32_t(picture[0].size()); ++x)
                if (rig.Flags(x, y) != 0) rig.Finishing(x, y);
        EXPECT_EQ(rig.DstRows(), picture);
    }
}

// Partial restore, pattern 3: (2, 2) differs from its right and lower neighbours and is
// alike its left, upper and lower-right ones. Its destination, 100 after earlier stages, goes
// three quarters back to 200: (200 × 0xbfff + 100 × 0x4000) / 0xffff = 174.
TEST(FinishingStage, RestoresAStaircaseCorner) {
    const Rows picture = {{200, 200, 200, 0, 0}, {200, 200, 200, 0, 0}, {200, 200, 200, 0, 0},
                          {0, 0, 0, 200, 200},   {0, 0, 0, 200, 200}};
    StageRig<Gray8> rig(PlaneOf<Gray8>(picture));
    *rig.dst().At(2, 2) = 100;
    rig.Finishing(2, 2);
    EXPECT_EQ(rig.DstRows(), Applied(picture, {{2, 2, 174}}));
}

// Pattern 1 restores (x + 1, y − 1) only for x < width − 3 and y > 2, although its reads
// would allow one column and one row more. Map by hand on a 7 × 6 plane.
TEST(FinishingStage, RestorePattern1KeepsItsMargin) {
    const struct {
        std::int32_t x, y;
        bool restored;
    } cases[] = {{3, 3, true}, {4, 3, false}, {3, 2, false}};
    for (const auto& c : cases) {
        GuardedPlane<Gray8> picture(7, 6);
        for (std::int32_t y = 0; y < 6; ++y)
            for (std::int32_t x = 0; x < 7; ++x) *picture.At(x, y) = 200;
        StageRig<Gray8> rig(picture, 70, 0, MapFrom::kHand);
        const std::int32_t x = c.x, y = c.y;
        rig.Flag(x, y, EdgeRight);
        rig.Flag(x, y - 1, EdgeRight);
        rig.Flag(x + 1, y - 2, EdgeDown);
        rig.Flag(x + 2, y - 2, EdgeDown);
        *rig.dst().At(x + 1, y - 1) = 100;
        rig.Finishing(x, y);
        EXPECT_EQ(*rig.Dst(x + 1, y - 1), c.restored ? 174 : 100) << x << "," << y;
    }
}

// A spike is averaged, never restored; softness 0 and a thin-line fade both keep it as it is,
// and its sixth-weight blends run all the same. Map by hand around (2, 2): four closed
// sides, EdgeDiagonal at (1, 1), EdgeCrossDiagonal at (2, 1), and EdgeDown at (3, 1), so that
// block A's upper pair runs: (2, 1) is skipped (EdgeDiagonal (1, 1)); (3, 1) moves from 0 a
// sixth toward src(3, 2) = 255: 255 × 10922 / 65535 = 42. The spike's neighbours are 200,
// 255, 200, 200: (3 × 2293600 + 2924340) / 111407 = 88.
TEST(FinishingStage, SpikeSkipsRestoreAndKeepsItsSixthWeightBlends) {
    const struct {
        std::int32_t softness;
        bool thinLineFaded;
        int spike;
    } cases[] = {{70, false, 88}, {0, false, 0}, {70, true, 0}};
    for (const auto& c : cases) {
        GuardedPlane<Gray8> picture(6, 5);
        for (std::int32_t y = 0; y < 5; ++y)
            for (std::int32_t x = 0; x < 6; ++x) *picture.At(x, y) = 200;
        *picture.At(2, 2) = 0;
        *picture.At(3, 2) = 255;
        *picture.At(3, 1) = 0;
        StageRig<Gray8> rig(picture, c.softness, 0, MapFrom::kHand);
        rig.Flag(1, 2, EdgeRight);
        rig.Flag(2, 2, EdgeRight | EdgeDown);
        rig.Flag(2, 1, EdgeDown | EdgeCrossDiagonal);
        rig.Flag(1, 1, EdgeDiagonal);
        rig.Flag(3, 1, EdgeDown);
        rig.Finishing(2, 2, c.thinLineFaded);
        EXPECT_EQ(*rig.Dst(2, 2), c.spike);
        EXPECT_EQ(*rig.Dst(3, 1), 42);
        EXPECT_EQ(*rig.Dst(2, 1), 200);
    }

    // The same map with the left side open is no spike (it differs from only one of its
    // right diagonal neighbours), and pattern 1's flags then restore (3, 2) from 100 to 174.
    GuardedPlane<Gray8> picture(7, 6);
    for (std::int32_t y = 0; y < 6; ++y)
        for (std::int32_t x = 0; x < 7; ++x) *picture.At(x, y) = 200;
    for (const bool closedLeft : {true, false}) {
        StageRig<Gray8> rig(picture, 70, 0, MapFrom::kHand);
        if (closedLeft) rig.Flag(1, 3, EdgeRight);
        rig.Flag(2, 3, EdgeRight | EdgeDown);
        rig.Flag(2, 2, EdgeRight | EdgeDown | EdgeCrossDiagonal);
        rig.Flag(1, 2, EdgeDiagonal);
        rig.Flag(3, 1, EdgeDown);
        rig.Flag(4, 1, EdgeDown);
        *rig.dst().At(3, 2) = 100;
        rig.Finishing(2, 3);
        EXPECT_EQ(*rig.Dst(3, 2), closedLeft ? 100 : 174);
    }
}

// The four sixth-weight pairs at (2, 2) on hand-set maps: each pair with its two targets
// (destination 0), each target skipped by its own flag, and the pair stopped by a boundary
// that continues beyond it. Sources: (2, 2) 255, (3, 2) 201, (2, 3) 150; a sixth toward them
// gives 42, 33 and 24.
TEST(FinishingStage, SixthWeightPairs) {
    struct Flag {
        std::int32_t x, y;
        std::uint8_t flags;
    };
    struct Pair {
        std::vector<Flag> flags;
        std::int32_t t1x, t1y, v1, t2x, t2y, v2;
        Flag skip1, skip2, stop;
    };
    const Pair pairs[] = {
        // Block A, upper: (2, 1) and (3, 1) under EdgeDown, toward src(2, 2) and src(3, 2).
        {{{2, 2, EdgeRight}, {2, 1, EdgeDown}, {3, 1, EdgeDown}}, 2, 1, 42, 3, 1, 33,
         {1, 1, EdgeDiagonal}, {3, 1, EdgeCrossDiagonal}, {2, 1, EdgeRight}},
        // Block A, lower: (2, 3) and (3, 3).
        {{{2, 2, EdgeRight | EdgeDown}, {3, 2, EdgeDown}}, 2, 3, 42, 3, 3, 33,
         {1, 2, EdgeCrossDiagonal}, {3, 2, EdgeDiagonal}, {2, 3, EdgeRight}},
        // Block B, left: (1, 2) and (1, 3), toward src(2, 2) and src(2, 3).
        {{{2, 2, EdgeDown}, {1, 2, EdgeRight}, {1, 3, EdgeRight}}, 1, 2, 42, 1, 3, 24,
         {1, 1, EdgeDiagonal}, {1, 3, EdgeCrossDiagonal}, {1, 2, EdgeDown}},
        // Block B, right: (3, 2) and (3, 3).
        {{{2, 2, EdgeRight | EdgeDown}, {2, 3, EdgeRight}}, 3, 2, 42, 3, 3, 24,
         {2, 1, EdgeCrossDiagonal}, {2, 3, EdgeDiagonal}, {3, 2, EdgeDown}},
    };
    GuardedPlane<Gray8> picture(6, 6);
    for (std::int32_t y = 0; y < 6; ++y)
        for (std::int32_t x = 0; x < 6; ++x) *picture.At(x, y) = 0;
    *picture.At(2, 2) = 255;
    *picture.At(3, 2) = 201;
    *picture.At(2, 3) = 150;
    for (const Pair& p : pairs) {
        for (int variant = 0; variant < 4; ++variant) {
            StageRig<Gray8> rig(picture, 70, 0, MapFrom::kHand);
            for (const Flag& f : p.flags) rig.Flag(f.x, f.y, f.flags);
            const Flag* extra[] = {nullptr, &p.skip1, &p.skip2, &p.stop};
            if (extra[variant]) rig.Flag(extra[variant]->x, extra[variant]->y, extra[variant]->flags);
            *rig.dst().At(p.t1x, p.t1y) = 0;
            *rig.dst().At(p.t2x, p.t2y) = 0;
            rig.Finishing(2, 2);
            const bool first = variant == 0 || variant == 2, second = variant == 0 || variant == 1;
            EXPECT_EQ(*rig.Dst(p.t1x, p.t1y), first ? p.v1 : 0) << &p - pairs << "/" << variant;
            EXPECT_EQ(*rig.Dst(p.t2x, p.t2y), second ? p.v2 : 0) << &p - pairs << "/" << variant;
        }
    }
}

// Rows 0..2 of 200 above 0 (columns 0..3) and 100 (columns 4 on). At (3, 3), block A's upper
// pair runs, but src(3, 3) differs from (2, 2) and src(4, 3) from (5, 2): both blends are
// skipped. With (0..2, 2) made 0, (3, 2) is blended a sixth toward src(3, 3) = 0:
// 200 × 0xd555 / 0xffff = 166.
TEST(FinishingStage, SixthWeightBlendsSkipWhereThePartnerDiffersOutward) {
    Rows picture = {{200, 200, 200, 200, 200, 200, 200, 200},
                    {200, 200, 200, 200, 200, 200, 200, 200},
                    {200, 200, 200, 200, 200, 200, 200, 200},
                    {0, 0, 0, 0, 100, 100, 100, 100},
                    {0, 0, 0, 0, 100, 100, 100, 100}};
    {
        StageRig<Gray8> rig(PlaneOf<Gray8>(picture));
        rig.Finishing(3, 3);
        EXPECT_EQ(rig.DstRows(), picture);
    }
    picture[2][0] = picture[2][1] = picture[2][2] = 0;
    StageRig<Gray8> rig(PlaneOf<Gray8>(picture));
    rig.Finishing(3, 3);
    EXPECT_EQ(rig.DstRows(), Applied(picture, {{3, 2, 166}}));
}

}  // namespace
}  // namespace rindle::testing
