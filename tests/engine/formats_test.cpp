// The stages in every pixel format: the worked examples of the 16-bit, alpha and float
// members, and consistency checks between members that must agree. Blend sites and spikes
// run on edge maps set by hand, so that the samples chosen do not change the decisions.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bench/synthetic_artwork.h"
#include "engine/engine.h"
#include "tests/engine/engine_fixtures.h"
#include "tests/engine/stage_rig.h"

namespace rindle::testing {
namespace {

using Gray16 = PixelFormat<std::uint16_t, 1, false>;
using GrayF = PixelFormat<float, 1, false>;
using GrayA8 = PixelFormat<std::uint8_t, 1, true>;
using GrayA16 = PixelFormat<std::uint16_t, 1, true>;
using GrayAF = PixelFormat<float, 1, true>;

// One pixel: every colour sample `colour`, and `alpha` where the format has one.
struct Px {
    double colour;
    double alpha = 0;
};

template <class Fmt>
void Put(GuardedPlane<Fmt>& plane, std::int32_t x, std::int32_t y, Px px) {
    Sample<Fmt>* p = plane.At(x, y);
    for (int i = 0; i < Fmt::kColours; ++i) p[i] = Sample<Fmt>(px.colour);
    if constexpr (Fmt::kHasAlpha) p[Fmt::kColours] = Sample<Fmt>(px.alpha);
}

template <class Fmt>
GuardedPlane<Fmt> Filled(std::int32_t width, std::int32_t height, Px px) {
    GuardedPlane<Fmt> plane(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) Put(plane, x, y, px);
    return plane;
}

// Every colour sample of the pixel equals `want.colour` (and the alpha `want.alpha`), bit
// for bit in the float formats.
template <class Fmt>
void ExpectPixel(const Sample<Fmt>* p, Px want, const std::string& what) {
    for (int i = 0; i < Fmt::kColours; ++i) {
        if constexpr (Fmt::kIsFloat) {
            EXPECT_EQ(FloatBits(p[i]), FloatBits(float(want.colour))) << what << " colour " << i;
        } else {
            EXPECT_EQ(p[i], Sample<Fmt>(want.colour)) << what << " colour " << i;
        }
    }
    if constexpr (Fmt::kHasAlpha) {
        if constexpr (Fmt::kIsFloat) {
            EXPECT_EQ(FloatBits(p[Fmt::kColours]), FloatBits(float(want.alpha))) << what;
        } else {
            EXPECT_EQ(p[Fmt::kColours], Sample<Fmt>(want.alpha)) << what << " alpha";
        }
    }
}

// ---------------------------------------------------------------------------------------
// The kernel's own blends: the target pixel moves toward the partner's source pixel.

enum class Site { kCornerLeft, kCornerRight, kRestore, kSixth };

struct SiteCase {
    Site site;
    Px target;
    Px partner;
    std::int32_t softness;
    Px expected;
};

// Corner blends: (0, 1) has EdgeRight and EdgeCrossDiagonal, (0, 0) EdgeDown, so no fade
// runs, no tracer, and the two pixels at the boundary blend toward each other by
// cornerWeight. Restore: pattern 3 at (2, 2) ((2, 1) R, (1, 2) D, (2, 2) R|D) restores dst(2, 2)
// toward src(2, 2). Sixth: at (2, 2) with EdgeRight under EdgeDown (2, 1) and (3, 1), (2, 1)
// moves toward src(2, 2).
template <class Fmt>
Px RunSite(const SiteCase& c) {
    GuardedPlane<Fmt> picture = Filled<Fmt>(5, 5, c.target);
    std::int32_t tx = 0, ty = 0;
    switch (c.site) {
        case Site::kCornerLeft: tx = 0, ty = 1, Put(picture, 1, 1, c.partner); break;
        case Site::kCornerRight: tx = 1, ty = 1, Put(picture, 0, 1, c.partner); break;
        case Site::kRestore: tx = 2, ty = 2, Put(picture, 2, 2, c.partner); break;
        case Site::kSixth: tx = 2, ty = 1, Put(picture, 2, 2, c.partner); break;
    }
    StageRig<Fmt> rig(picture, c.softness, 0, MapFrom::kHand);
    if (c.site == Site::kCornerLeft || c.site == Site::kCornerRight) {
        rig.Flag(0, 1, EdgeRight | EdgeCrossDiagonal);
        rig.Flag(0, 0, EdgeDown);
        rig.Horizontal(0, 1);
    } else if (c.site == Site::kRestore) {
        rig.Flag(2, 1, EdgeRight);
        rig.Flag(1, 2, EdgeDown);
        rig.Flag(2, 2, EdgeRight | EdgeDown);
        Put(rig.dst(), 2, 2, c.target);  // the restore pulls a changed pixel back
        rig.Finishing(2, 2);
    } else {
        rig.Flag(2, 2, EdgeRight);
        rig.Flag(2, 1, EdgeDown);
        rig.Flag(3, 1, EdgeDown);
        rig.Finishing(2, 2);
    }
    const Sample<Fmt>* p = rig.Dst(tx, ty);
    for (int i = 1; i < Fmt::kColours; ++i) EXPECT_EQ(p[i], p[0]) << "channels mixed";
    return {double(p[0]), Fmt::kHasAlpha ? double(p[Fmt::kColours]) : 0.0};
}

template <class Fmt>
void CheckSites(const std::vector<SiteCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SiteCase& c = cases[i];
        GuardedPlane<Fmt> result = Filled<Fmt>(1, 1, RunSite<Fmt>(c));
        ExpectPixel<Fmt>(result.At(0, 0), c.expected, "case " + std::to_string(i));
    }
}

// 16-bit samples use the 8-bit weights unscaled (softness 70: cornerWeight 6553).
TEST(KernelBlends, Gray16) {
    CheckSites<Gray16>({
        {Site::kCornerLeft, {0}, {32768}, 70, {3276}},       // 32768 × 6553 / 65535
        {Site::kCornerRight, {32768}, {0}, 70, {29491}},     // 32768 × 58982 / 65535
        {Site::kRestore, {0}, {32768}, 70, {24575}},         // 32768 × 0xbfff / 0xffff
        {Site::kRestore, {32768}, {0}, 70, {8192}},          // 32768 × 0x4000 / 0xffff
        {Site::kSixth, {0}, {32768}, 70, {5461}},            // 32768 × 0x2aaa / 0xffff
        {Site::kSixth, {32768}, {0}, 70, {27306}},           // 32768 × 0xd555 / 0xffff
        {Site::kCornerLeft, {20000}, {20000}, 70, {20000}},  // equal samples never move
    });
}

// The same blends go through BlendPixelAlpha. With equal alphas the colour is the reference's
// and the alpha is kept; otherwise the colour moves by the source's share e of the blended
// opacity, rounded, and the alpha by w: restore of (0, 255) toward (255, 128):
// kD = 0x4000 × 255, kS = 128 × 0xbfff, e = 39381, colour (255 × e + 0x8000) / 0xffff = 153,
// alpha (255 × 0x4000 + 128 × 0xbfff) / 0xffff = 159. Softness 0: weight 0 changes nothing,
// also over a transparent destination.
TEST(KernelBlends, GrayAlpha8) {
    CheckSites<GrayA8>({
        {Site::kRestore, {100, 255}, {200, 255}, 70, {174, 255}},
        {Site::kSixth, {0, 90}, {255, 90}, 70, {42, 90}},
        {Site::kRestore, {0, 255}, {255, 128}, 70, {153, 159}},
        {Site::kCornerLeft, {0, 255}, {255, 128}, 70, {13, 242}},
        {Site::kSixth, {0, 255}, {255, 128}, 70, {23, 233}},
        {Site::kCornerLeft, {40, 0}, {255, 128}, 0, {40, 0}},
    });
}

TEST(KernelBlends, GrayAlpha16) {
    CheckSites<GrayA16>({
        {Site::kRestore, {0, 32768}, {32768, 32768}, 70, {24575, 32768}},
        {Site::kSixth, {32768, 1000}, {0, 1000}, 70, {27306, 1000}},
    });
}

// Float weights: cornerWeight 0.1, restore 0.75, sixth 1/6 (0x3E2AAAAB, kept share
// 0x3F555555); nothing rounded or clamped.
TEST(KernelBlends, GrayFloat) {
    CheckSites<GrayF>({
        {Site::kCornerLeft, {0.0}, {1.0}, 70, {0.1f}},
        {Site::kCornerRight, {1.0}, {0.0}, 70, {BitsFloat(0x3f666666)}},  // 1 − 0.1f
        {Site::kRestore, {0.0}, {1.0}, 70, {0.75}},
        {Site::kSixth, {0.0}, {1.0}, 70, {BitsFloat(0x3E2AAAAB)}},
        {Site::kSixth, {1.0}, {0.0}, 70, {BitsFloat(0x3F555555)}},
        {Site::kCornerLeft, {2.0}, {-1.0}, 70, {BitsFloat(0x3fd99999)}},  // 1.7, unclamped
        {Site::kCornerLeft, {0.3}, {0.9}, 0, {0.3f}},                     // weight exactly 0
    });
}

// Restore of (0, 1.0) toward (1.0, 0.5): kD = 0.25, kS = 0.375, e = 1 / (kD / kS + 1) = 0.6,
// colour 0x3F199999, alpha 0.25 + 0.375 = 0.625.
TEST(KernelBlends, GrayAlphaFloat) {
    CheckSites<GrayAF>({
        {Site::kRestore, {0.0, 1.0}, {1.0, 0.5}, 70, {BitsFloat(0x3F199999), 0.625}},
        {Site::kSixth, {0.0, 0.5}, {1.0, 0.5}, 70, {BitsFloat(0x3E2AAAAB), 0.5}},
    });
}

// ---------------------------------------------------------------------------------------
// Spike averaging. A hand-set dot at (2, 2): four closed sides, unlike all four diagonal
// neighbours; or at (0, 2) on the left border, three closed sides.

struct SpikeCase {
    Px neighbours;
    Px centre;
    std::int32_t softness;
    bool leftEdge;
    Px expected;
};

template <class Fmt>
Px RunSpike(const SpikeCase& c) {
    const std::int32_t x = c.leftEdge ? 0 : 2;
    GuardedPlane<Fmt> picture = Filled<Fmt>(5, 5, c.neighbours);
    Put(picture, x, 2, c.centre);
    StageRig<Fmt> rig(picture, c.softness, 0, MapFrom::kHand);
    if (!c.leftEdge) {
        rig.Flag(1, 2, EdgeRight | EdgeCrossDiagonal);
        rig.Flag(1, 1, EdgeDiagonal);
    }
    rig.Flag(x, 1, EdgeDown | EdgeCrossDiagonal);
    rig.Flag(x, 2, EdgeRight | EdgeDown | EdgeDiagonal);
    rig.Finishing(x, 2);
    const Sample<Fmt>* p = rig.Dst(x, 2);
    return {double(p[0]), Fmt::kHasAlpha ? double(p[Fmt::kColours]) : 0.0};
}

template <class Fmt>
void CheckSpikes(const std::vector<SpikeCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        GuardedPlane<Fmt> result = Filled<Fmt>(1, 1, RunSpike<Fmt>(cases[i]));
        ExpectPixel<Fmt>(result.At(0, 0), cases[i].expected, "case " + std::to_string(i));
    }
}

// (4 × float(32768 × 11468) + 0) / (4 × 11468 + 65535) = 13492; three neighbours: 11280.
TEST(SpikeAveraging, Gray16) {
    CheckSpikes<Gray16>({
        {{32768}, {0}, 70, false, {13492}},
        {{32768}, {0}, 70, true, {11280}},
        {{0}, {32768}, 70, false, {19275}},
        {{0}, {32768}, 70, true, {21487}},
    });
}

// Opacity-weighted means, rounded: neighbours weigh spikeWeight / 65535 (u = 0.17499 at
// softness 70), the pixel 1. Opaque: the reference's mean, rounded rather than truncated
// (82.35 → 82, 100.498 → 100 where the reference gives 99). A transparent dot among opaque
// 200: alpha (4 × 255u + 0.5 × W) / W = 105, colour 200. An opaque 0 among transparent 200:
// colour 0, alpha 255 / (4u + 1) = 150. All transparent: alpha 0, colour kept.
TEST(SpikeAveraging, GrayAlpha8) {
    CheckSpikes<GrayA8>({
        {{200, 255}, {0, 255}, 70, false, {82, 255}},
        {{200, 255}, {0, 255}, 100, false, {100, 255}},
        {{200, 255}, {0, 255}, 70, true, {69, 255}},
        {{200, 255}, {0, 255}, 100, true, {86, 255}},
        {{0, 255}, {255, 255}, 70, false, {150, 255}},
        {{0, 255}, {255, 255}, 100, false, {128, 255}},
        {{200, 255}, {0, 0}, 70, false, {200, 105}},
        {{200, 255}, {0, 0}, 100, false, {200, 127}},
        {{200, 0}, {0, 255}, 70, false, {0, 150}},
        {{200, 0}, {50, 0}, 70, false, {50, 0}},
        {{200, 255}, {0, 0}, 0, false, {0, 0}},  // softness 0: nothing written
    });
}

TEST(SpikeAveraging, GrayAlpha16) {
    CheckSpikes<GrayA16>({{{20000, 32768}, {0, 0}, 70, false, {20000, 13492}}});
}

// Neighbours weigh spikeWeight (0.25 at softness 100), the pixel 1.0: (0 + 1.0) / 2.0 and,
// with three neighbours, 1.0 / 1.75.
TEST(SpikeAveraging, GrayFloat) {
    CheckSpikes<GrayF>({
        {{0.0}, {1.0}, 100, false, {0.5}},
        {{0.0}, {1.0}, 100, true, {BitsFloat(0x3f124925)}},
        {{0.0}, {1.0}, 0, false, {1.0}},
    });
}

// T = 4 × 0.25 + 1 = 2, A = 4 × 0.25 × α + own α: a transparent dot in opaque 0.8 takes
// alpha 0.5 and colour 0.8; an opaque 0 among transparent pixels keeps its colour, alpha 0.5.
TEST(SpikeAveraging, GrayAlphaFloat) {
    CheckSpikes<GrayAF>({
        {{0.8, 1.0}, {0.0, 0.0}, 100, false, {0.8f, 0.5}},
        {{0.8, 0.0}, {0.0, 1.0}, 100, false, {0.0, 0.5}},
        {{0.8, 0.0}, {0.3, 0.0}, 100, false, {0.3f, 0.0}},
    });
}

// A two-channel spike through its first channel alone: the second channel, 255 like its
// neighbours, is averaged with the same divisor and loses one to the single-precision
// rounding at every softness from 1 to 100; a 16-bit 32768 keeps its value.
template <class Fmt>
void CheckUnchangedChannel(int full, int expected) {
    for (std::int32_t softness = 1; softness <= 100; ++softness) {
        GuardedPlane<Fmt> picture(5, 5);
        for (std::int32_t y = 0; y < 5; ++y)
            for (std::int32_t x = 0; x < 5; ++x) {
                picture.At(x, y)[0] = Sample<Fmt>(x == 2 && y == 2 ? 0 : 200);
                picture.At(x, y)[1] = Sample<Fmt>(full);
            }
        StageRig<Fmt> rig(picture, softness);
        rig.Finishing(2, 2);
        EXPECT_LT(rig.Dst(2, 2)[0], 200) << softness;
        EXPECT_EQ(rig.Dst(2, 2)[1], expected) << softness;
    }
}

TEST(SpikeAveraging, ChannelsShareTheDivisor) {
    CheckUnchangedChannel<PixelFormat<std::uint8_t, 2, false>>(255, 254);
    CheckUnchangedChannel<PixelFormat<std::uint16_t, 2, false>>(32768, 32768);
}

// Softness 0, float: the half-preset fade over the isolated block's run of 1 has step
// 50 / (1 × 2) = 25, so (3, 2) alone is blended, by 0.25 / 50 = 0.005, toward 1.0.
TEST(FloatMembers, FadesRunAtSoftness0) {
    const Rows block = {{1, 1, 1, 1, 1, 1}, {1, 1, 0, 0, 1, 1}, {1, 1, 0, 0, 1, 1},
                        {1, 1, 1, 1, 1, 1}};
    StageRig<GrayF> rig(PlaneOf<GrayF>(block), 0);
    rig.Horizontal(3, 2);
    EXPECT_EQ(FloatBits(*rig.Dst(3, 2)), FloatBits(0.005f));
    EXPECT_EQ(*rig.Dst(2, 2), 0.0f);
}

// ---------------------------------------------------------------------------------------
// Consistency between members. The pictures are aliased artwork in a few levels far apart
// (and, with alpha, alphas far apart), so that every pair of pixels is either alike or far
// beyond the edge threshold in every member: all members then see the same edge map.

using bench::kPaletteSize;

constexpr int kLevels[kPaletteSize] = {0, 64, 128, 192, 255, 32, 224, 160};
constexpr int kAlphas[kPaletteSize] = {255, 255, 128, 0, 255, 128, 255, 0};

bench::IndexImage SmallArtwork(int width, int height, std::uint32_t seed) {
    bench::ArtworkPainter p(width, height);
    bench::Dice dice(seed);
    auto ink = [&] { return std::uint8_t(1 + dice.Roll(kPaletteSize - 1)); };
    for (int i = 0; i < 5; ++i) {
        const int bx = dice.Roll(width), by = dice.Roll(height);
        const int a = 2 + dice.Roll(10), b = 1 + dice.Roll(8);
        const double angle = dice.Roll(180) * 0.0174533;
        p.RotatedBox(bx, by, a, b, angle, ink());
        const int cx = dice.Roll(width), cy = dice.Roll(height), r = 1 + dice.Roll(8);
        const bool filled = dice.Roll(2) == 0;
        p.Circle(cx, cy, r, filled, ink());
        const int x0 = dice.Roll(width), y0 = dice.Roll(height);
        const int x1 = dice.Roll(width), y1 = dice.Roll(height), pen = 1 + dice.Roll(2);
        p.Line(x0, y0, x1, y1, pen, ink());
    }
    // A few lone pixels: dots, notches and spikes.
    for (int i = 0; i < 8; ++i) {
        const int x = dice.Roll(width), y = dice.Roll(height);
        p.Plot(x, y, std::uint8_t(dice.Roll(kPaletteSize)));
    }
    return p.Take();
}

// A straight boundary through the centre between two levels: every row and column crosses it at
// most once, so no pixel has more than two closed sides, and none is a spike.
bench::IndexImage HalfPlane(int width, int height, int a, int b) {
    bench::ArtworkPainter p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a * (2 * x - width) + b * (2 * y - height) > 0) p.Plot(x, y, 4);
    return p.Take();
}

template <class Fmt>
Sample<Fmt> FromLevel(int level) {
    if constexpr (Fmt::kIsFloat) {
        return float(level) / 255.0f;
    } else if constexpr (sizeof(Sample<Fmt>) == 2) {
        return Sample<Fmt>(level * 32768 / 255);
    } else {
        return Sample<Fmt>(level);
    }
}

// The artwork in a format; `opaque` gives every pixel the full alpha.
template <class Fmt>
GuardedPlane<Fmt> Painted(const bench::IndexImage& art, bool opaque = false) {
    GuardedPlane<Fmt> plane(art.width, art.height, 3, art.height % 2 == 0);
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) {
            const int index = art.index[std::size_t(y) * art.width + x];
            Sample<Fmt>* p = plane.At(x, y);
            for (int i = 0; i < Fmt::kColours; ++i) p[i] = FromLevel<Fmt>(kLevels[index]);
            if constexpr (Fmt::kHasAlpha) {
                p[Fmt::kColours] = opaque ? Fmt::kFull : FromLevel<Fmt>(kAlphas[index]);
            }
        }
    return plane;
}

template <class Fmt>
GuardedPlane<Fmt> Smoothed(const GuardedPlane<Fmt>& picture, std::int32_t softness,
                           std::int32_t bias) {
    GuardedPlane<Fmt> destination(picture);
    const EngineJob job{10, softness, bias, Fmt::kCode, &picture.desc(), &destination.desc()};
    EXPECT_EQ(RunEngine(&job), kEngineOk);
    return destination;
}

struct Settings {
    std::int32_t softness, bias;
};
constexpr Settings kSettings[] = {{70, 0}, {100, -60}, {35, 40}, {0, 0}};

// The members of AllFormats that `Keep` accepts.
template <class... Ts>
::testing::Types<Ts...> AsTypes(std::tuple<Ts...>*);
template <template <class> class Keep, class List>
struct FilterFormats;
template <template <class> class Keep, class... Fs>
struct FilterFormats<Keep, ::testing::Types<Fs...>> {
    using type = decltype(AsTypes(static_cast<decltype(std::tuple_cat(
        std::declval<std::conditional_t<Keep<Fs>::value, std::tuple<Fs>, std::tuple<>>>()...))*>(
        nullptr)));
};
template <class Fmt>
struct HasSeveralChannels : std::bool_constant<(Fmt::kColours > 1)> {};
template <class Fmt>
struct HasAlpha : std::bool_constant<Fmt::kHasAlpha> {};

template <class Fmt>
class EqualChannels : public ::testing::Test {};
using SeveralChannelFormats = FilterFormats<HasSeveralChannels, AllFormats>::type;
TYPED_TEST_SUITE(EqualChannels, SeveralChannelFormats);

// An image whose channels are all equal smooths, channel by channel, exactly as the
// one-channel member of the same sample type and alpha: decisions come from the same map,
// and every blend and mean treats each channel on its own with the same weights.
TYPED_TEST(EqualChannels, SmoothLikeTheOneChannelMember) {
    using Fmt = TypeParam;
    using One = PixelFormat<Sample<Fmt>, 1, Fmt::kHasAlpha>;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        const bench::IndexImage art = SmallArtwork(37 + int(seed), 29, seed * 0x9E3779B9u);
        for (const Settings& s : kSettings) {
            GuardedPlane<One> one = Smoothed(Painted<One>(art), s.softness, s.bias);
            GuardedPlane<Fmt> many = Smoothed(Painted<Fmt>(art), s.softness, s.bias);
            for (int y = 0; y < art.height; ++y)
                for (int x = 0; x < art.width; ++x) {
                    const Sample<One>* p = one.At(x, y);
                    const Sample<Fmt>* q = many.At(x, y);
                    for (int i = 0; i < Fmt::kSamples; ++i) {
                        const int j = i < Fmt::kColours ? 0 : 1;
                        ASSERT_EQ(std::memcmp(&q[i], &p[j], sizeof(p[j])), 0)
                            << "seed " << seed << " softness " << s.softness << " at " << x
                            << "," << y << " sample " << i;
                    }
                }
        }
    }
}

template <class Fmt>
class OpaqueAlpha : public ::testing::Test {};
using AlphaFormats = FilterFormats<HasAlpha, AllFormats>::type;
TYPED_TEST_SUITE(OpaqueAlpha, AlphaFormats);

// An opaque image smooths its colour in the member with alpha as in the member without:
// every blend of two pixels of equal alpha is the plain blend. The integer members with
// alpha round the spike means that the others truncate, so for them the comparison holds on
// pictures without spikes, or at softness 0, where no spike is averaged; the float members
// compute the same sums in the same order and agree everywhere.
TYPED_TEST(OpaqueAlpha, SmoothsColourLikeTheMemberWithout) {
    using Fmt = TypeParam;
    using Plain = PixelFormat<Sample<Fmt>, Fmt::kColours, false>;
    std::vector<std::pair<bench::IndexImage, Settings>> runs;
    for (const Settings& s : kSettings) {
        for (const auto& [a, b] : {std::pair{1, 3}, {3, 1}, {-2, 5}, {7, -4}, {1, 1}, {5, 2}})
            runs.push_back({HalfPlane(31, 27, a, b), s});
        if (Fmt::kIsFloat || s.softness == 0)
            for (std::uint32_t seed = 1; seed <= 4; ++seed)
                runs.push_back({SmallArtwork(41, 33, seed * 0x85EBCA6Bu), s});
    }
    for (const auto& [art, s] : runs) {
        GuardedPlane<Plain> plain = Smoothed(Painted<Plain>(art), s.softness, s.bias);
        GuardedPlane<Fmt> alpha = Smoothed(Painted<Fmt>(art, true), s.softness, s.bias);
        for (int y = 0; y < art.height; ++y)
            for (int x = 0; x < art.width; ++x) {
                const Sample<Fmt>* q = alpha.At(x, y);
                ASSERT_EQ(std::memcmp(q, plain.At(x, y), sizeof(Sample<Fmt>) * Fmt::kColours),
                          0)
                    << "softness " << s.softness << " at " << x << "," << y;
                ASSERT_EQ(q[Fmt::kColours], Fmt::kFull);
            }
    }
}

// 8-bit and 16-bit images of the same artwork, scaled by 32768/255: with every difference far
// from the threshold both see the same boundaries, and every blend uses the same weight, so
// the 16-bit result read back in 8-bit units differs from the 8-bit result only by what the
// truncations lose: under one 8-bit step per blend (a pixel is blended a few times at most),
// and rounding to nearest in the alpha blends and means. Colour is compared premultiplied by
// alpha: an alpha that 8 bits truncate to 0 and 16 bits keep sends the next alpha blend down
// another branch, so the colour of an all but transparent pixel may differ freely. A rule gone
// astray in one member (a wrong weight, a fade missed or added) moves pixels much further.
template <class Eight, class Sixteen>
void ExpectDepthsAgree() {
    double lowest = 0, highest = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        const bench::IndexImage art = SmallArtwork(45, 38, seed * 0xC2B2AE35u);
        for (const Settings& s : kSettings) {
            GuardedPlane<Eight> eight = Smoothed(Painted<Eight>(art), s.softness, s.bias);
            GuardedPlane<Sixteen> sixteen = Smoothed(Painted<Sixteen>(art), s.softness, s.bias);
            for (int y = 0; y < art.height; ++y)
                for (int x = 0; x < art.width; ++x)
                    for (int i = 0; i < Eight::kSamples; ++i) {
                        const auto* p8 = eight.At(x, y);
                        const auto* p16 = sixteen.At(x, y);
                        double v8 = p8[i], v16 = p16[i] * 255.0 / 32768.0;
                        if (Eight::kHasAlpha && i < Eight::kColours) {
                            v8 = v8 * p8[Eight::kColours] / 255.0;
                            v16 = v16 * p16[Eight::kColours] / 32768.0;
                        }
                        const double gap = v16 - v8;
                        lowest = std::min(lowest, gap);
                        highest = std::max(highest, gap);
                    }
        }
    }
    EXPECT_GT(lowest, -1.0);
    EXPECT_LT(highest, 3.0);
}

TEST(SampleDepths, SixteenBitAgreesWithEightBit) {
    ExpectDepthsAgree<Gray8, Gray16>();
    ExpectDepthsAgree<PixelFormat<std::uint8_t, 3, true>, PixelFormat<std::uint16_t, 3, true>>();
}

}  // namespace
}  // namespace rindle::testing
