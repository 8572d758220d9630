/*
 * Checks the smoothing engine's scan stage from its constants through to dispatch. It covers how a
 * job's threshold, softness and bias become per-format edge thresholds, weights and ramp presets,
 * and how two run lengths become a fade value. It then checks how the edge map is laid out and
 * walked. Finally it checks how SmoothKernel and RunEngine refuse mismatched sizes, failed
 * allocations and unknown format codes while leaving the destination untouched. The frame tests
 * route allocation through AllocatorProbe, whose static counters the fixture resets, so each test
 * can assert how many allocations were attempted.
 */
#include "engine/scan/smooth_kernel.h"

#include <cstdint>
#include <limits>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scan/kernel_constants.h"
#include "tests/engine/engine_fixtures.h"

namespace rindle {
namespace {

using testing::GuardedPlane;
using testing::MapBuffer;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

using Gray8 = PixelFormat<std::uint8_t, 1, false>;
using Gray16 = PixelFormat<std::uint16_t, 1, false>;
using GrayF = PixelFormat<float, 1, false>;
using Cmyk8 = PixelFormat<std::uint8_t, 4, false>;
using Cmyk16 = PixelFormat<std::uint16_t, 4, false>;
using CmykF = PixelFormat<float, 4, false>;
using CmykA8 = PixelFormat<std::uint8_t, 4, true>;

// Builds a job carrying only the three numeric settings, with format code 0 and both plane
// pointers null, for the tests that derive constants without pixels.
EngineJob Job(std::int32_t threshold, std::int32_t softness, std::int32_t bias) {
    return {threshold, softness, bias, 0, nullptr, nullptr};
}

// For the same settings the expected threshold changes with the sample type and with the number of
// colour channels, so each format is checked against its own value.
TEST(KernelConstants, EdgeThresholdOfEachSampleType) {
    EXPECT_EQ(DeriveKernelConstants<Gray8>(Job(10, 70, 0)).edgeThreshold, 5);
    EXPECT_EQ(DeriveKernelConstants<Gray16>(Job(10, 70, 0)).edgeThreshold, 642);
    EXPECT_EQ(DeriveKernelConstants<GrayF>(Job(10, 70, 0)).edgeThreshold, 0.019607844f);
    EXPECT_EQ(DeriveKernelConstants<Cmyk8>(Job(255, 70, 0)).edgeThreshold, 318);
    EXPECT_EQ(DeriveKernelConstants<Cmyk16>(Job(255, 70, 0)).edgeThreshold, 40863);
    EXPECT_EQ(DeriveKernelConstants<CmykF>(Job(255, 70, 0)).edgeThreshold, 1.2470589f);
    // The alpha sample does not count as a channel.
    EXPECT_EQ(DeriveKernelConstants<CmykA8>(Job(255, 70, 0)).edgeThreshold, 318);
    // Far outside 0..255 the threshold is limited to the int32 range, which no pixel
    // difference reaches, so the flags are those of the exact value.
    EXPECT_EQ(DeriveKernelConstants<Cmyk16>(Job(kMax, 70, 0)).edgeThreshold, kMax);
    EXPECT_EQ(DeriveKernelConstants<Cmyk16>(Job(kMin, 70, 0)).edgeThreshold, kMin);
    // A negative threshold such as −3 comes back as given, not scaled the way 255 becomes 318 for
    // Cmyk8.
    EXPECT_EQ(DeriveKernelConstants<Cmyk8>(Job(-3, 70, 0)).edgeThreshold, -3);
    // For float samples only a lower bound is checked, since the large threshold is held as a
    // float rather than limited to an int32.
    EXPECT_GT(DeriveKernelConstants<CmykF>(Job(kMax, 70, 0)).edgeThreshold, 1e7f);
}

TEST(KernelConstants, WeightsFromSoftnessAndBias) {
    struct Case {
        std::int32_t softness, bias;
        std::int32_t thirdBias, spike, corner;
        float spikeF, cornerF;
    };
    // Softness 35 gives half the corner weight it has at 70: (1 − 35/70) × 0.1 = 0.05, which the
    // last check of this test also pins exactly.
    const float corner35 = (1.0f - 35.0f / 70.0f) * (0.5f / 5.0f);
    // The integer weights are the float weights times 0xffff, truncated: 0.175 × 65535 = 11468.6 →
    // 11468 and 0.1 × 65535 = 6553.5 → 6553. thirdBias is bias / 3 truncated toward zero, so −100
    // gives −33 and ±2 give 0. Above softness 70 the corner weight stays at 0.1 while the spike
    // weight keeps growing until it is limited at 1.
    const Case cases[] = {
        {70, 0, 0, 11468, 6553, 0.175f, 0.1f},
        {100, -100, -33, 16383, 6553, 0.25f, 0.1f},
        {69, 100, 33, 11304, 6459, 69 * 0.5f / 200.0f, (1.0f - 1.0f / 70.0f) * (0.5f / 5.0f)},
        {35, 2, 0, 5734, 3276, 0.0875f, corner35},
        {0, -2, 0, 0, 0, 0.0f, 0.0f},
        // Outside the dialog's ranges: weights limited to 0..0xffff (0..1).
        {-1, kMin, kMin / 3, 0, 0, 0.0f, 0.0f},
        {kMin, kMax, kMax / 3, 0, 0, 0.0f, 0.0f},
        {1000, 0, 0, 0xffff, 6553, 1.0f, 0.1f},
        {kMax, 0, 0, 0xffff, 6553, 1.0f, 0.1f},
    };
    // Each case runs for Gray8 and GrayF with the same job, so both derivations must agree on
    // thirdBias and differ only in the scale of the weights.
    for (const Case& c : cases) {
        const auto k = DeriveKernelConstants<Gray8>(Job(10, c.softness, c.bias));
        EXPECT_EQ(k.thirdBias, c.thirdBias) << c.softness << "/" << c.bias;
        EXPECT_EQ(k.spikeWeight, c.spike) << c.softness;
        EXPECT_EQ(k.cornerWeight, c.corner) << c.softness;
        const auto f = DeriveKernelConstants<GrayF>(Job(10, c.softness, c.bias));
        EXPECT_EQ(f.thirdBias, c.thirdBias) << c.softness << "/" << c.bias;
        EXPECT_EQ(f.spikeWeight, c.spikeF) << c.softness;
        EXPECT_EQ(f.cornerWeight, c.cornerF) << c.softness;
    }
    EXPECT_EQ(DeriveKernelConstants<GrayF>(Job(10, 35, 0)).cornerWeight, 0.05f);
}

TEST(RampPresets, HalfAndFull) {
    // Both presets start with remaining equal to scale and keep the bias they are given; the half
    // preset works on 0x7fff and the full one on 0xffff.
    const RampState<std::int32_t> half = HalfPreset<std::int32_t>(70, 1, -40);
    EXPECT_FALSE(half.done);
    EXPECT_EQ(half.scale, 0x7fff);
    EXPECT_EQ(half.remaining, 0x7fff);
    EXPECT_EQ(half.step, 23405);
    EXPECT_EQ(half.bias, -40);
    const RampState<std::int32_t> full = FullPreset<std::int32_t>(70, 1, -13);
    EXPECT_EQ(full.scale, 0xffff);
    EXPECT_EQ(full.remaining, 0xffff);
    // For softness 70 and argument 1 the expected step is 3276700 / 140 = 23405, which FullPreset
    // doubles to 46810; softness 0 still yields a finite quotient, 1638350, doubled.
    EXPECT_EQ(full.step, 46810);
    EXPECT_EQ(full.bias, -13);
    EXPECT_EQ(FullPreset<std::int32_t>(0, 1, 0).step, 2 * 1638350);
    // With the largest arguments the truncated quotient is 0, so the step is 0.
    EXPECT_EQ(FullPreset<std::int32_t>(kMax, kMax - 1, 0).step, 0);
    // The quotient is truncated before doubling: 3276700 / 99 = 33097.97.
    EXPECT_EQ(FullPreset<std::int32_t>(33, 2, 0).step, 2 * 33097);

    // The float presets use scale 0.5 and 1.0 and steps built from 50: 50 / 2 = 25 at softness 0,
    // and 50 / 140, doubled, for the full preset at 70.
    EXPECT_EQ(HalfPreset<float>(0, 1, 0).step, 25.0f);
    EXPECT_EQ(HalfPreset<float>(70, 1, 0).scale, 0.5f);
    EXPECT_EQ(FullPreset<float>(70, 1, 0).step, (50.0f / 140.0f) * 2.0f);
    EXPECT_EQ(FullPreset<float>(70, 1, 0).remaining, 1.0f);
}

TEST(RunValue, OfTwoRuns) {
    struct Case {
        std::int32_t a, b, softness, value;
    };
    // The table fixes sample results rather than a formula. A second run longer than the first can
    // give zero or negative values, and softness 0 gives 0.
    const Case cases[] = {
        {1, 1, 70, 50},   {2, 1, 70, 75},     {3, 7, 70, -16},     {1, 2, 70, 0},
        {5, 2, 100, 114}, {1, 1, 0, 0},       {1, 3, 100, -71},
        // Long runs: the numerator passes 2^31 and is formed wider.
        {200000, 1, 100, 142},
        {kMax, 0, kMax, kMax},  // limited to int32
        {kMax, 0, kMin, kMin},
        {1, kMax, kMax, kMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunValue(c.a, c.b, c.softness), c.value) << c.a << "," << c.b << " at "
                                                            << c.softness;
    }
    // FadeStep turns a run value into a ramp step; the run value 50 with argument 2 gives 32767.
    EXPECT_EQ(FadeStep<std::int32_t>(RunValue(1, 1, 70), 2), 32767);
}

TEST(EdgeMapLayout, StrideRowsAndOrigin) {
    // Each pair is (width, expected stride): the width rounded down to a multiple of 4, plus 8. So
    // widths 0–3 give 8, 4–7 give 12 and 8–11 give 16, and the map holds height + 2 rows, 5 ×
    // stride bytes for height 3.
    const std::pair<std::int32_t, std::int32_t> strides[] = {
        {0, 8}, {1, 8}, {3, 8}, {4, 12}, {5, 12}, {7, 12}, {8, 16}, {11, 16}};
    for (auto [width, stride] : strides) {
        EdgeMapLayout layout{};
        ASSERT_TRUE(ComputeEdgeMapLayout(width, 3, layout));
        EXPECT_EQ(layout.stride, stride) << width;
        EXPECT_EQ(layout.bytes, std::size_t(5 * stride));
    }
    std::uint8_t buffer[40] = {};
    // With stride 8 the origin sits one row and four cells into the buffer, 8 + 4 = 12. So cell
    // (−4, −1) is the first byte and cell (1, 2) is 12 + 2 × 8 + 1.
    const EdgeMap map = EdgeMapOver(buffer, {8, 40});
    EXPECT_EQ(map.origin, buffer + 12);
    EXPECT_EQ(CellPointer(map, -4, -1), buffer);
    EXPECT_EQ(CellPointer(map, 1, 2), buffer + 12 + 16 + 1);

    EdgeMapLayout layout{};
    // Width kMax − 2 would need stride 2147483644 + 8, beyond int32, so the layout is refused
    // whatever the height.
    EXPECT_FALSE(ComputeEdgeMapLayout(kMax - 2, 1, layout));
    // Three rows of 2^31 bytes fit only in a 64-bit address space.
    EXPECT_EQ(ComputeEdgeMapLayout(kMax - 8, 1, layout), sizeof(void*) == 8);
    // On a 32-bit target a 100000 × 100000 map needs stride 100008 times 100002 rows, about 10^10
    // bytes, more than the address space.
    if constexpr (sizeof(void*) == 4) {
        EXPECT_FALSE(ComputeEdgeMapLayout(100000, 100000, layout));
    }
}

TEST(ForEachFlaggedCell, VisitsExactlyTheFlaggedCellsInScanOrder) {
    MapBuffer buffer(5, 3);
    const std::tuple<int, int, int> flagged[] = {
        {1, 0, EdgeDown}, {4, 0, EdgeDown}, {0, 1, EdgeDiagonal}, {3, 1, 15}, {0, 2, 1}};
    // The list is already in row-major order, so it doubles as the expected visiting order. The
    // raw bytes 15 and 1 are visited alongside the named flags, each reported with its full flag
    // byte.
    for (auto [x, y, f] : flagged) buffer.Set(x, y, std::uint8_t(f));
    std::vector<std::tuple<int, int, int>> visited;
    ForEachFlaggedCell(buffer.map(), 5, 3, [&](std::int32_t x, std::int32_t y, std::uint8_t f) {
        visited.emplace_back(x, y, f);
    });
    const std::vector<std::tuple<int, int, int>> expected(std::begin(flagged), std::end(flagged));
    EXPECT_EQ(visited, expected);
}

// An allocator that counts its calls and can refuse.
struct AllocatorProbe {
    // Static so that a plain function pointer to Allocate can reach them; KernelFrame::SetUp
    // resets both before each test.
    static inline int calls = 0;
    static inline bool refuse = false;
    static void* Allocate(std::size_t bytes) {
        ++calls;
        // Every call is counted, including refused ones; when not refusing, the block comes from
        // AllocateZeroed.
        return refuse ? nullptr : AllocateZeroed(bytes);
    }
};

class KernelFrame : public ::testing::Test {
protected:
    void SetUp() override {
        AllocatorProbe::calls = 0;
        AllocatorProbe::refuse = false;
    }
};

TEST_F(KernelFrame, DifferentPlaneSizesAreRefusedBeforeAnything) {
    GuardedPlane<Gray8> src = testing::GrayPlane({{0, 200, 0}, {200, 0, 200}});
    for (auto [width, height] : {std::pair{2, 2}, std::pair{3, 1}, std::pair{4, 2}}) {
        GuardedPlane<Gray8> dst(width, height);
        const std::vector<std::uint8_t> before = dst.bytes();
        const EngineJob job{10, 70, 0, Gray8::kCode, &src.desc(), &dst.desc()};
        // The source is 3 × 2 and each destination differs in width, height or both. Each call
        // must answer kEngineBadParameters with the destination untouched and, as the final check
        // shows, without any allocation attempt.
        EXPECT_EQ(SmoothKernel<Gray8>(job, &AllocatorProbe::Allocate), kEngineBadParameters);
        EXPECT_EQ(dst.bytes(), before);
    }
    EXPECT_EQ(AllocatorProbe::calls, 0);
}

TEST_F(KernelFrame, FailedOrUnrepresentableMapIsOutOfMemory) {
    GuardedPlane<Gray8> src = testing::GrayPlane({{0, 200, 0}, {200, 0, 200}});
    GuardedPlane<Gray8> dst = src;
    const EngineJob job{10, 70, 0, Gray8::kCode, &src.desc(), &dst.desc()};
    AllocatorProbe::refuse = true;
    // A refused allocation is attempted once and reported as kEngineOutOfMemory, leaving the
    // destination equal to its copied source.
    EXPECT_EQ(SmoothKernel<Gray8>(job, &AllocatorProbe::Allocate), kEngineOutOfMemory);
    EXPECT_EQ(AllocatorProbe::calls, 1);
    EXPECT_EQ(dst.bytes(), src.bytes());

    // A stride beyond int32 is never handed to the allocator; no pixel is read.
    PlaneDesc huge{kMax - 2, 1, nullptr, 0};
    // Source and destination share one descriptor, so the size check passes and the layout check
    // is what refuses.
    const EngineJob hugeJob{10, 70, 0, Gray8::kCode, &huge, &huge};
    EXPECT_EQ(SmoothKernel<Gray8>(hugeJob, &AllocatorProbe::Allocate), kEngineOutOfMemory);
    EXPECT_EQ(AllocatorProbe::calls, 1);
}

TEST_F(KernelFrame, EmptyAndFlatPlanesSucceedUnchanged) {
    for (auto [width, height] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0},
                                 std::pair{-3, 4}, std::pair{1, 1}, std::pair{7, 3}}) {
        GuardedPlane<Gray8> src(std::max(width, 0), std::max(height, 0));
        PlaneDesc srcDesc = src.desc();
        // The plane is built with non-negative sizes and the descriptor then carries the raw ones,
        // so a width of −3 reaches the kernel and must be handled like an empty plane.
        srcDesc.width = width;
        srcDesc.height = height;
        for (std::int32_t y = 0; y < height; ++y) {
            // Neighbouring values differ by 1 or 2, below the edge threshold 5 that Gray8 derives
            // from threshold 10. No edge is flagged and the output stays equal to the source.
            for (std::int32_t x = 0; x < width; ++x) *src.At(x, y) = std::uint8_t(100 + x + y);
        }
        GuardedPlane<Gray8> dst = src;
        PlaneDesc dstDesc = dst.desc();
        dstDesc.width = width;
        dstDesc.height = height;
        const EngineJob job{10, 70, 0, Gray8::kCode, &srcDesc, &dstDesc};
        EXPECT_EQ(SmoothKernel<Gray8>(job, &AllocatorProbe::Allocate), kEngineOk);
        EXPECT_EQ(dst.bytes(), src.bytes());
    }
}

// Every valid code reaches a member of its own: with a plane too wide for any map the
// member answers '!MEM' where an unknown code answers 'PARM', with nothing touched.
TEST(RunEngine, DispatchesEveryValidCodeAndRefusesTheRest) {
    PlaneDesc huge{kMax - 2, 1, nullptr, 0};
// RINDLE_FORMATS applies this macro once per format with its code and type arguments; only the
// code is used here.
#define RINDLE_CHECK_DISPATCH(code, S, C, A)                                       \
    {                                                                              \
        const EngineJob job{10, 70, 0, code, &huge, &huge};                        \
        EXPECT_EQ(RunEngine(&job), kEngineOutOfMemory) << std::hex << code;        \
    }
    RINDLE_FORMATS(RINDLE_CHECK_DISPATCH)
#undef RINDLE_CHECK_DISPATCH

    GuardedPlane<Gray8> src = testing::GrayPlane({{0, 200}, {200, 0}});
    GuardedPlane<Gray8> dst = src;
    // These codes, including zero, −1 and kMin, match no member. Each is run against a real 2 × 2
    // plane to show the refusal leaves the destination as it was.
    const FormatCode unknown[] = {0,         0x66646162, 0x1080001, 0x1080200, 0x5080000,
                                  0x0080000, 0x1090000,  0x1400000, -1,        kMin};
    for (FormatCode code : unknown) {
        const EngineJob job{10, 70, 0, code, &src.desc(), &dst.desc()};
        EXPECT_EQ(RunEngine(&job), kEngineBadParameters) << std::hex << code;
        EXPECT_EQ(dst.bytes(), src.bytes());
    }
}

TEST(RunEngine, PlanesOfDifferentSizeAreRefusedByTheMember) {
    using TwoA8 = PixelFormat<std::uint8_t, 2, true>;
    GuardedPlane<TwoA8> src(3, 2);
    GuardedPlane<TwoA8> dst(3, 3);
    // A two-sample alpha format reached through its code; 3 × 2 against 3 × 3 is refused by the
    // member itself.
    const EngineJob job{10, 70, 0, 0x2080100, &src.desc(), &dst.desc()};
    EXPECT_EQ(RunEngine(&job), kEngineBadParameters);
    // One descriptor serving as both source and destination is accepted and succeeds.
    const EngineJob same{10, 70, 0, 0x2080100, &src.desc(), &src.desc()};
    EXPECT_EQ(RunEngine(&same), kEngineOk);
}

}  // namespace
}  // namespace rindle
