// A randomized sweep of both corner checks at every pixel of random maps, in all 24 formats:
// random sizes, padded and bottom-up planes framed by guard bytes, staircase pictures with
// NaN and infinite float samples, maps built from them or drawn at random, and softness and
// bias anywhere in the int32_t range. Built with ASan and UBSan, and as 32-bit code, it shows
// that nothing is read or written outside the planes and the map; every result is compared
// with the rule-by-rule reference; and a digest of all results must be the same in every
// build, so the 32-bit build rounds exactly as the 64-bit one does.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/pixel_format.h"
#include "engine/scan/edge_map.h"
#include "engine/tracers/corner_checks.h"
#include "tests/engine/tracer_fixtures.h"

namespace rindle {
namespace {

using testing::Digest;
using testing::GuardedPlane;
using testing::MapBuffer;

int Pick(std::mt19937& rng, std::initializer_list<int> values) {
    std::uniform_int_distribution<std::size_t> index(0, values.size() - 1);
    return values.begin()[index(rng)];
}

std::int32_t PickParameter(std::mt19937& rng, int typicalLow) {
    if (rng() % 3 != 0) return std::uniform_int_distribution<int>(typicalLow, 100)(rng);
    return Pick(rng, {INT32_MIN, INT32_MIN + 1, -1000, -101, -1, 0, 101, 151, 1000, 65539, 3276700,
                      3276701, INT32_MAX - 1, INT32_MAX});
}

// A picture of diagonal bands, the artwork whose staircases the tracers walk, with a sprinkle
// of noise and, in the float formats, NaN and infinite samples.
template <class Fmt>
void DrawStaircases(GuardedPlane<Fmt>& plane, std::mt19937& rng) {
    const int a = Pick(rng, {-2, -1, 1, 2, 3});
    const int b = Pick(rng, {-2, -1, 1, 2, 3});
    const int period = Pick(rng, {1, 2, 3, 5});
    const int levels = Pick(rng, {2, 3, 5});
    const bool specials = Fmt::kIsFloat && rng() % 2 == 0;
    for (int y = 0; y < plane.desc().height; ++y) {
        for (int x = 0; x < plane.desc().width; ++x) {
            const int band = ((a * x + b * y) / period % levels + levels) % levels;
            Sample<Fmt>* p = plane.At(x, y);
            for (int i = 0; i < Fmt::kSamples; ++i) {
                const int level = rng() % 16 == 0 ? int(rng() % levels) : (band + i) % levels;
                p[i] = testing::FromUnit<Fmt>(double(level) / (levels - 1));
                if constexpr (Fmt::kIsFloat) {
                    if (specials && rng() % 40 == 0) {
                        p[i] = Pick(rng, {0, 1, 2}) == 0 ? std::numeric_limits<float>::quiet_NaN()
                               : rng() % 2               ? std::numeric_limits<float>::infinity()
                                                         : -std::numeric_limits<float>::infinity();
                    }
                }
            }
        }
    }
}

template <class Fmt>
BlendWeight<Fmt> PickThreshold(std::mt19937& rng) {
    if constexpr (Fmt::kIsFloat) {
        return float(rng() % 5) * 0.125f;
    } else {
        return std::int32_t(rng() % 4) * (Fmt::kFull / 4);
    }
}

// The map: built from the picture as the kernel builds it, or random flags where the build
// can set them, or random flags anywhere in the image.
template <class Fmt>
void FillMap(MapBuffer& map, const GuardedPlane<Fmt>& picture, int kind, std::mt19937& rng) {
    if (kind == 0) {
        BuildEdgeMap<Fmt>(picture.desc(), PickThreshold<Fmt>(rng), map.map());
        return;
    }
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            // Straight boundaries in half the cells, diagonals in a quarter.
            const std::uint32_t bits = rng();
            std::uint8_t flags =
                static_cast<std::uint8_t>((bits & 0x3) | (bits >> 8 & bits >> 16 & 0xC));
            if (kind == 1) flags &= testing::AllowedFlags(map, x, y);
            map.Set(x, y, flags);
        }
    }
}

template <class Fmt>
std::vector<std::uint8_t> PixelBytes(const GuardedPlane<Fmt>& plane) {
    const std::vector<Sample<Fmt>> pixels = testing::PixelsOf(plane);
    std::vector<std::uint8_t> bytes(pixels.size() * sizeof(Sample<Fmt>));
    if (!bytes.empty()) std::memcpy(bytes.data(), pixels.data(), bytes.size());
    return bytes;
}

template <class Fmt>
void SweepFormat(std::mt19937& rng, Digest& digest) {
    constexpr int kRounds = 60;
    for (int round = 0; round < kRounds; ++round) {
        const int w = Pick(rng, {0, 1, 2, 3, 4, 5, 7, 9, 12, 17, 23});
        const int h = Pick(rng, {0, 1, 2, 3, 5, 8, 11, 16, 21});
        const std::int32_t softness = PickParameter(rng, 0);
        const std::int32_t bias = PickParameter(rng, -100);
        SCOPED_TRACE(::testing::Message()
                     << "format 0x" << std::hex << Fmt::kCode << std::dec << ", round " << round
                     << ", " << w << " x " << h << ", softness " << softness << ", bias " << bias);
        // One draw per statement: the order of the draws must not depend on the compiler.
        const int srcPad = Pick(rng, {0, 1, 3});
        const bool srcBottomUp = rng() % 2 == 0;
        const int dstPad = Pick(rng, {0, 2});
        const bool dstBottomUp = rng() % 2 == 0;
        GuardedPlane<Fmt> src(w, h, srcPad, srcBottomUp);
        GuardedPlane<Fmt> dst(w, h, dstPad, dstBottomUp);
        DrawStaircases(src, rng);
        if (rng() % 3 == 0) {
            DrawStaircases(dst, rng);  // as if earlier fades had moved it off the source
        } else {
            for (int y = 0; y < h; ++y)
                std::copy_n(testing::PixelOf(src, 0, y), w * Fmt::kSamples, dst.At(0, y));
        }
        MapBuffer map(w, h);
        FillMap(map, dst, round % 3, rng);
        const std::vector<std::uint8_t> mapBefore = map.bytes();
        const std::vector<std::uint8_t> sourceBefore = src.bytes();
        GuardedPlane<Fmt> expected = dst;

        const EngineJob job{10, softness, bias, Fmt::kCode, &src.desc(), &dst.desc()};
        int mismatches = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool a = CheckCornerA<Fmt>(job, x, y, map.map(), softness, bias);
                const bool b = CheckCornerB<Fmt>(job, x, y, map.map(), softness, bias);
                const bool wantA =
                    testing::ReferenceCheckCorner(true, expected, src, map, x, y, softness, bias);
                const bool wantB =
                    testing::ReferenceCheckCorner(false, expected, src, map, x, y, softness, bias);
                if ((a != wantA || b != wantB) && mismatches++ < 3) {
                    ADD_FAILURE() << "at (" << x << ", " << y << "): A " << a << " want " << wantA
                                  << ", B " << b << " want " << wantB;
                }
                digest.Add(a);
                digest.Add(b);
            }
        }
        const std::vector<std::uint8_t> pixels = PixelBytes(dst);
        EXPECT_EQ(pixels, PixelBytes(expected));
        EXPECT_TRUE(dst.GuardsIntact());
        EXPECT_EQ(src.bytes(), sourceBefore);
        EXPECT_EQ(map.bytes(), mapBefore);
        digest.Add(pixels.data(), pixels.size());
    }
}

TEST(TracerSweep, EveryFormatStaysInsideItsPlanesAndFollowsTheRules) {
    std::mt19937 rng(20240611);
    Digest digest;
#define RINDLE_SWEEP_FORMAT(code, S, C, A) SweepFormat<PixelFormat<S, C, A>>(rng, digest);
    RINDLE_FORMATS(RINDLE_SWEEP_FORMAT)
#undef RINDLE_SWEEP_FORMAT
    // The value the 64-bit build computes. A change here means that the tracers or the
    // arithmetic they use changed, or that this build rounds differently from the 64-bit one;
    // after an intended change of the arithmetic, take the new value from the native build.
    EXPECT_EQ(digest.value(), 0x42cfdb03aa0c7079ull) << std::hex << "digest 0x" << digest.value();
}

}  // namespace
}  // namespace rindle
