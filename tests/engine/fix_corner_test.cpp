/*
 * Tests the corner fix-ups FixCornerA, B and C. When its edge-flag checks around a scanned pixel
 * all hold, each fix-up blends one target pixel of dst toward src. Every pattern is written as
 * text, parsed into cell checks and laid onto a 7 × 5 map around (3, 3). The parameterised test
 * shows that each check is needed; further tests cover overlapping patterns, a minimal map, border
 * rows under random maps, and every pixel format.
 */
#include "engine/blend/corner_fixups.h"

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/engine_fixtures.h"

namespace rindle {
namespace {

using testing::Gray8;
using testing::GuardedPlane;
using testing::MapBuffer;

using FixUp = void (*)(const PlaneDesc&, const PlaneDesc&, std::int32_t, std::int32_t,
                       const EdgeMap&, std::int32_t);

// One pattern, written as "dx,dy+F" (the cell has flag F) and "dx,dy-F" (it lacks it), with F
// one of R, D, G (diagonal) and X (cross diagonal), relative to the scanned pixel.
struct Pattern {
    const char* name;
    FixUp fixUp;
    int targetX, targetY;
    // Space-separated checks, parsed by Parse; all of them must hold for the pattern to act.
    const char* tests;
};

// The offsets run from −3 to 2 across and from −3 to 0 down, so around (3, 3) every checked cell
// lies inside the 7 × 5 map.
const Pattern kPatterns[] = {
    {"A1", FixCornerA<Gray8>, -1, 0,
     "0,-1+D 0,0-G -1,-1+D -1,0-R -1,0+D -2,0+R -2,-1+D -2,-1+R -2,-1-G -2,-2+D"},
    {"A2", FixCornerA<Gray8>, 1, -1,
     "-1,0+R 0,-1+D 0,-1+R 0,-1-X 1,-1+D 1,-1+R 0,-2+R 1,-2-D 1,-3+R 1,-3-X"},
    {"A3", FixCornerA<Gray8>, -1, -1,
     "-1,0+R 0,-1+D -1,-1+R -1,-1-G -1,-1+D -2,-1+R -1,-2+R -1,-2-D -1,-3+D -2,-3-G"},
    {"B1", FixCornerB<Gray8>, 0, 0,
     "0,-1+D 0,-1-X 0,-1+R 1,-1+D 1,-2+D -1,-1+D -2,0+R -1,0-R -2,0-X"},
    {"B2", FixCornerB<Gray8>, -1, -1,
     "-1,0+R 0,-1+D -1,-1-G -1,-1+D -1,-1+R -1,-2+D -2,-1+D -3,-1+R -2,-1-R -3,-2-G"},
    {"B3", FixCornerB<Gray8>, 0, -1,
     "-1,0+R -1,-1+R 0,-1-D 0,-1+R 0,-2+D -1,-2+R -1,-2+D -1,-2-G -2,-2+R 0,0-G"},
    {"C1", FixCornerC<Gray8>, 1, -1,
     "0,-1+R 0,-1+D 1,-1+D 1,-2+D 2,-1+R 2,-1+D 1,-1-R 2,-2-X 0,-1-X"},
    {"C2", FixCornerC<Gray8>, 0, -1,
     "0,-1+R 0,-2+R -1,-1+R 0,-2+D 1,-2+D 1,-2+R 0,-1-D 0,-2-X -1,0-X"},
};

// One parsed check: the cell at (dx, dy) from the scanned pixel must have the flag, or lack it
// when has is false.
struct CellCheck {
    int dx, dy;
    bool has;
    std::uint8_t flag;
};

std::vector<CellCheck> Parse(const char* text) {
    std::vector<CellCheck> tests;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        CellCheck t{};
        char comma, sign, letter;
        std::istringstream part(token);
        // Reading dy stops at the sign, so "0,-1+D" gives dx 0, dy −1, sign '+' and letter 'D'.
        part >> t.dx >> comma >> t.dy >> sign >> letter;
        t.has = sign == '+';
        // Any letter other than R, D or G maps to EdgeCrossDiagonal.
        t.flag = letter == 'R' ? EdgeRight : letter == 'D' ? EdgeDown
                 : letter == 'G' ? EdgeDiagonal : EdgeCrossDiagonal;
        tests.push_back(t);
    }
    return tests;
}

// The scanned pixel (3, 3) of a 7 × 5 picture leaves room for every cell a pattern tests.
constexpr std::int32_t kX = 3;
constexpr std::int32_t kY = 3;

// Source 200 and destination 0 everywhere, so any blend shows as a nonzero destination pixel.
struct Scene {
    GuardedPlane<Gray8> src{7, 5};
    GuardedPlane<Gray8> dst{7, 5};
    MapBuffer map{7, 5};
    Scene() {
        for (std::int32_t y = 0; y < 5; ++y) {
            for (std::int32_t x = 0; x < 7; ++x) {
                *src.At(x, y) = 200;
                *dst.At(x, y) = 0;
            }
        }
    }
    // Sets only the required flags, skipping check `except` when one is given; forbidden flags are
    // never set here.
    void SetAll(const std::vector<CellCheck>& tests, std::size_t except = SIZE_MAX) {
        for (std::size_t i = 0; i < tests.size(); ++i) {
            if (tests[i].has && i != except) {
                map.Set(kX + tests[i].dx, kY + tests[i].dy, tests[i].flag);
            }
        }
    }
    // Returns the last nonzero pixel in row order, which is the changed one when the count is 1.
    int Changed(std::int32_t* x, std::int32_t* y) {
        int count = 0;
        for (std::int32_t py = 0; py < 5; ++py) {
            for (std::int32_t px = 0; px < 7; ++px) {
                if (*dst.At(px, py) != 0) {
                    ++count;
                    *x = px;
                    *y = py;
                }
            }
        }
        return count;
    }
};

class FixCorner : public ::testing::TestWithParam<Pattern> {};

// With just the flags a pattern requires, it half-restores its target (0 toward 200 gives
// 99) and nothing else; without any one of them, or with any flag it forbids, its target
// keeps its value.
TEST_P(FixCorner, EachTestOfThePatternCounts) {
    const Pattern& p = GetParam();
    const std::vector<CellCheck> tests = Parse(p.tests);
    {
        Scene scene;
        scene.SetAll(tests);
        // 0 blended toward 200 by 0x7fff gives 200 × 0x7fff / 0xffff = 99.998, which is truncated
        // to 99.
        p.fixUp(scene.src.desc(), scene.dst.desc(), kX, kY, scene.map.map(), 0x7fff);
        std::int32_t x = -1, y = -1;
        EXPECT_EQ(scene.Changed(&x, &y), 1) << p.name;
        EXPECT_EQ(x, kX + p.targetX) << p.name;
        EXPECT_EQ(y, kY + p.targetY) << p.name;
        EXPECT_EQ(*scene.dst.At(x, y), 99) << p.name;
    }
    // Breaks one check at a time: a required flag is left out by SetAll, or a forbidden flag is
    // set after the required ones.
    for (std::size_t i = 0; i < tests.size(); ++i) {
        Scene scene;
        scene.SetAll(tests, i);
        if (!tests[i].has) scene.map.Set(kX + tests[i].dx, kY + tests[i].dy, tests[i].flag);
        p.fixUp(scene.src.desc(), scene.dst.desc(), kX, kY, scene.map.map(), 0x7fff);
        EXPECT_EQ(*scene.dst.At(kX + p.targetX, kY + p.targetY), 0)
            << p.name << " with test " << i + 1 << " failing";
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, FixCorner, ::testing::ValuesIn(kPatterns),
                         [](const auto& info) { return std::string(info.param.name); });

// With the flags of both A2 and A3 set, only A2's target (+1, −1) changes, while A3's target (−1,
// −1) keeps its value.
TEST(FixCornerA, SecondPatternActsWhenTheThirdMatchesToo) {
    Scene scene;
    scene.SetAll(Parse(kPatterns[1].tests));
    scene.SetAll(Parse(kPatterns[2].tests));
    FixCornerA<Gray8>(scene.src.desc(), scene.dst.desc(), kX, kY, scene.map.map());
    std::int32_t x = -1, y = -1;
    EXPECT_EQ(scene.Changed(&x, &y), 1);
    EXPECT_EQ(x, kX + 1);
    EXPECT_EQ(y, kY - 1);
}

TEST(FixCornerA, OnlyTheFlagsOfTheFirstPatternOnAFourByFourMap) {
    GuardedPlane<Gray8> src = testing::GrayPlane({{9, 9, 9, 9}, {9, 9, 9, 9}, {9, 255, 9, 9},
                                                   {9, 9, 9, 9}});
    GuardedPlane<Gray8> dst = testing::GrayPlane({{9, 9, 9, 9}, {9, 9, 9, 9}, {9, 0, 9, 9},
                                                   {9, 9, 9, 9}});
    MapBuffer map(4, 4);
    map.Set(2, 2, EdgeRight);
    map.Set(2, 1, EdgeDown);
    map.Set(1, 1, EdgeDown);
    map.Set(1, 2, EdgeDown);
    map.Set(0, 2, EdgeRight);
    map.Set(0, 1, EdgeDown | EdgeRight);
    map.Set(0, 0, EdgeDown);
    // A1's checks reach two cells left and up from (2, 2), so the 4 × 4 map is just large enough.
    // (2, 2) also carries EdgeRight, which A1 does not test. With the weight left out, the target
    // (1, 2) becomes 255 × 0x7fff / 0xffff = 127.
    FixCornerA<Gray8>(src.desc(), dst.desc(), 2, 2, map.map());
    GuardedPlane<Gray8> expected = testing::GrayPlane({{9, 9, 9, 9}, {9, 9, 9, 9},
                                                        {9, 127, 9, 9}, {9, 9, 9, 9}});
    EXPECT_EQ(dst.bytes(), expected.bytes());
}

// On edge maps of random pictures, at every pixel: rows 0 and 1 never change, FixCornerA
// changes nothing in column 0 and FixCornerB nothing in columns 0 and 1, and no read leaves
// the map (the sanitizer build checks the exact-size buffer).
TEST(FixCorners, BorderRows) {
    std::mt19937 random(99);
    for (int round = 0; round < 40; ++round) {
        // Sizes repeat every 18 rounds and range from 1 × 1 to 9 × 6, including single rows and
        // columns.
        const std::int32_t width = 1 + round % 9;
        const std::int32_t height = 1 + round % 6;
        GuardedPlane<Gray8> picture(width, height);
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) *picture.At(x, y) = (random() % 2) ? 200 : 0;
        }
        MapBuffer map = testing::BuildMap(picture, 5);
        // The copy gives src the picture's shape; setting every sample to 100 makes any blend
        // visible against the picture.
        GuardedPlane<Gray8> src = picture;
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) *src.At(x, y) = 100;
        }
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                for (int which = 0; which < 3; ++which) {
                    GuardedPlane<Gray8> dst = picture;
                    const FixUp fixUp = which == 0 ? FixCornerA<Gray8>
                                        : which == 1 ? FixCornerB<Gray8> : FixCornerC<Gray8>;
                    fixUp(src.desc(), dst.desc(), x, y, map.map(), 0x7fff);
                    // These pixels must come out as they went in; elsewhere only the guards are
                    // checked.
                    const bool quiet = y < 2 || (which == 0 && x == 0) || (which == 1 && x < 2);
                    if (quiet) {
                        EXPECT_EQ(dst.bytes(), picture.bytes()) << which << " at " << x << "," << y;
                    }
                    EXPECT_TRUE(dst.GuardsIntact());
                }
            }
        }
    }
}

template <class Fmt>
class FixCornerMembers : public ::testing::Test {};
TYPED_TEST_SUITE(FixCornerMembers, testing::AllFormats);

// Every member restores the same target by the half weight of its format (0x7fff, or the
// 0.5 that the float kernels pass), on bottom-up planes with padding.
TYPED_TEST(FixCornerMembers, SameTargetInEveryFormat) {
    using Fmt = TypeParam;
    using S = Sample<Fmt>;
    GuardedPlane<Fmt> src(7, 5, 3, true);
    GuardedPlane<Fmt> dst(7, 5, 3, true);
    for (std::int32_t y = 0; y < 5; ++y) {
        for (std::int32_t x = 0; x < 7; ++x) {
            for (int i = 0; i < Fmt::kSamples; ++i) {
                src.At(x, y)[i] = Fmt::kFull;
                // Colour starts at 0 and any alpha at full, so only colour can move.
                dst.At(x, y)[i] = i < Fmt::kColours ? S(0) : Fmt::kFull;
            }
        }
    }
    // Kept so that every sample except the target's colour can be checked as untouched.
    const GuardedPlane<Fmt> before = dst;
    MapBuffer map(7, 5);
    for (const CellCheck& t : Parse(kPatterns[0].tests)) {
        if (t.has) map.Set(kX + t.dx, kY + t.dy, t.flag);
    }
    // Float formats pass the half weight as 0.5; the integer call leaves the weight out.
    if constexpr (Fmt::kIsFloat) {
        FixCornerA<Fmt>(src.desc(), dst.desc(), kX, kY, map.map(), 0.5f);
    } else {
        FixCornerA<Fmt>(src.desc(), dst.desc(), kX, kY, map.map());
    }
    // 0 toward the full value: 127 (8-bit), 16383 (16-bit), 0.5 (float); alpha kept.
    const S half = Fmt::kIsFloat ? S(0.5f) : sizeof(S) == 1 ? S(127) : S(16383);
    for (std::int32_t y = 0; y < 5; ++y) {
        for (std::int32_t x = 0; x < 7; ++x) {
            const bool target = x == kX - 1 && y == kY;
            for (int i = 0; i < Fmt::kSamples; ++i) {
                // The target's alpha samples keep their full value.
                const S expected = (target && i < Fmt::kColours) ? half : before.At(x, y)[i];
                EXPECT_EQ(dst.At(x, y)[i], expected) << x << "," << y << " sample " << i;
            }
        }
    }
    EXPECT_TRUE(dst.GuardsIntact());
}

}  // namespace
}  // namespace rindle
