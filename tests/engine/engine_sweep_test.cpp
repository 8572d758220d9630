// A randomized sweep of the whole engine over all 24 formats: random aliased pictures,
// sizes, paddings, orientations and parameters, including values far outside the dialog's
// ranges and samples outside the host's. Every run must succeed, leave the source and every
// byte around the destination's pixels untouched, and keep samples in range. The outputs of
// each format are folded into a digest that is compared with a recorded value, so that the
// 64-bit, sanitizer and 32-bit builds are held to the same bits.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/engine/engine_fixtures.h"

namespace rindle {
namespace {

using testing::Digest;
using testing::GuardedPlane;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr int kJobsPerFormat = 300;

std::int32_t Pick(std::mt19937& random, std::initializer_list<std::int32_t> choices) {
    return choices.begin()[random() % choices.size()];
}

std::int32_t Uniform(std::mt19937& random, std::int32_t low, std::int32_t high) {
    return low + std::int32_t(random() % std::uint32_t(high - low + 1));
}

struct JobParameters {
    std::int32_t threshold, softness, bias;
    bool inRange;
};

JobParameters RandomParameters(std::mt19937& random) {
    if (random() % 4 != 0) {
        return {Uniform(random, 0, 255), Uniform(random, 0, 100), Uniform(random, -100, 100),
                true};
    }
    return {Pick(random, {0, 255, -1, 256, 1000, kMin, kMax, Uniform(random, 0, 255)}),
            Pick(random, {0, 100, -1, 101, 1000, 70000, kMin, kMax, Uniform(random, 0, 100)}),
            Pick(random, {-100, 100, -101, 101, 1000, -1000, kMin, kMax, 0}), false};
}

// A sample for a colour level 0..255 of the picture's palette, or, now and then, a value
// outside the host's range: above 32768 for 16-bit samples; negative, above 1, infinite or
// NaN for float samples.
template <class Fmt>
Sample<Fmt> MakeSample(std::mt19937& random, int level, bool wild) {
    if constexpr (Fmt::kIsFloat) {
        if (wild) {
            const float specials[] = {-0.0f,
                                      -0.25f,
                                      1.5f,
                                      std::numeric_limits<float>::infinity(),
                                      std::numeric_limits<float>::quiet_NaN(),
                                      1e-40f};
            return specials[random() % 6];
        }
        return float(level) / 255.0f;
    } else if constexpr (sizeof(Sample<Fmt>) == 2) {
        if (wild) return Sample<Fmt>(32769 + random() % 32767);
        return Sample<Fmt>(level * 32768 / 255);
    } else {
        return Sample<Fmt>(level);
    }
}

// Regions of a few colours cut by straight lines at random slopes, with isolated spikes.
template <class Fmt>
bool PaintPicture(std::mt19937& random, GuardedPlane<Fmt>& plane) {
    constexpr int kS = Fmt::kSamples;
    int palette[4][kS];
    for (auto& colour : palette) {
        for (int i = 0; i < kS; ++i) {
            colour[i] = Pick(random, {0, 255, 128, Uniform(random, 0, 255)});
        }
    }
    struct Line {
        int a, b, c;
    } lines[2];
    for (Line& line : lines) {
        line = {Uniform(random, -5, 5), Uniform(random, -5, 5), Uniform(random, -60, 60)};
    }
    const bool wildPicture = random() % 5 == 0;
    bool hostRange = true;
    for (std::int32_t y = 0; y < plane.desc().height; ++y) {
        for (std::int32_t x = 0; x < plane.desc().width; ++x) {
            int region = 0;
            for (int k = 0; k < 2; ++k) {
                region |= (lines[k].a * x + lines[k].b * y + lines[k].c > 0) << k;
            }
            const bool spike = random() % 29 == 0;
            const int* colour = palette[spike ? random() % 4 : region];
            for (int i = 0; i < kS; ++i) {
                const bool wild = wildPicture && random() % 7 == 0;
                hostRange = hostRange && !wild;
                plane.At(x, y)[i] = MakeSample<Fmt>(random, colour[i], wild);
            }
        }
    }
    return hostRange;
}

// The bytes of a plane's buffer that are not samples of its pixels.
template <class Fmt>
std::vector<std::uint8_t> Surroundings(const GuardedPlane<Fmt>& plane) {
    std::vector<std::uint8_t> bytes = plane.bytes();
    const auto* base = plane.bytes().data();
    for (std::int32_t y = 0; y < plane.desc().height; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(plane.At(0, y));
        const std::size_t rowPixels = std::size_t(plane.desc().width) * Fmt::kPixelBytes;
        std::memset(bytes.data() + (row - base), 0, rowPixels);
    }
    return bytes;
}

// Every NaN counts as one: which of two NaN operands an operation passes on depends on the
// order the compiler gives a commutative operation, which may differ between builds.
template <class Fmt>
void AddPixel(Digest& digest, const Sample<Fmt>* pixel) {
    for (int i = 0; i < Fmt::kSamples; ++i) {
        Sample<Fmt> sample = pixel[i];
        if constexpr (Fmt::kIsFloat) {
            if (std::isnan(sample)) sample = std::numeric_limits<float>::quiet_NaN();
        }
        digest.Add(&sample, sizeof sample);
    }
}

template <class Fmt>
std::uint64_t SweepFormat() {
    std::mt19937 random(std::uint32_t(Fmt::kCode));
    Digest digest;
    for (int job = 0; job < kJobsPerFormat; ++job) {
        const std::int32_t width = job < 8 ? job % 6 : Uniform(random, 0, 37);
        const std::int32_t height = job < 8 ? job / 2 % 6 : Uniform(random, 0, 21);
        // One draw per statement: the order of a call's arguments is unspecified.
        const std::int32_t srcPad = Uniform(random, 0, 3);
        const bool srcBottomUp = random() % 2 == 0;
        const std::int32_t dstPad = Uniform(random, 0, 3);
        const bool dstBottomUp = random() % 2 == 0;
        GuardedPlane<Fmt> src(width, height, srcPad, srcBottomUp);
        GuardedPlane<Fmt> dst(width, height, dstPad, dstBottomUp);
        const bool hostRange = PaintPicture(random, src);
        for (std::int32_t y = 0; y < height; ++y) {
            std::memcpy(dst.At(0, y), src.At(0, y), std::size_t(width) * Fmt::kPixelBytes);
        }
        const JobParameters p = RandomParameters(random);
        const std::vector<std::uint8_t> srcBefore = src.bytes();
        const std::vector<std::uint8_t> around = Surroundings(dst);

        const EngineJob engineJob{p.threshold, p.softness, p.bias, Fmt::kCode, &src.desc(),
                                  &dst.desc()};
        const EngineResult result = RunEngine(&engineJob);
        SCOPED_TRACE(::testing::Message() << "job " << job << ": " << width << "x" << height
                                          << " threshold " << p.threshold << " softness "
                                          << p.softness << " bias " << p.bias);
        EXPECT_EQ(result, kEngineOk);
        EXPECT_EQ(src.bytes(), srcBefore) << "the source was written";
        EXPECT_EQ(Surroundings(dst), around) << "a byte outside the destination's pixels changed";

        // From samples in the host's range: no sample above the full value, no NaN or
        // infinity from finite floats.
        int outOfRange = 0;
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                const Sample<Fmt>* pixel = dst.At(x, y);
                AddPixel<Fmt>(digest, pixel);
                for (int i = 0; i < Fmt::kSamples && hostRange; ++i) {
                    if constexpr (Fmt::kIsFloat) {
                        outOfRange += !std::isfinite(pixel[i]);
                    } else {
                        outOfRange += pixel[i] > Fmt::kFull;
                    }
                }
            }
        }
        EXPECT_EQ(outOfRange, 0);
        digest.Add(&result, sizeof result);
    }
    return digest.value();
}

// The digest of each format's outputs, the same in every build. When the engine's results
// change on purpose, the failure message prints the new table.
struct Expected {
    FormatCode code;
    std::uint64_t digest;
};

const Expected kDigests[] = {
#include "tests/engine/engine_sweep_digests.inc"
};

TEST(EngineSweep, EveryFormatStaysInsideItsPlanesAndMatchesTheRecordedDigest) {
    std::vector<Expected> actual;
#define RINDLE_SWEEP(code, S, C, A) actual.push_back({code, SweepFormat<PixelFormat<S, C, A>>()});
    RINDLE_FORMATS(RINDLE_SWEEP)
#undef RINDLE_SWEEP
    bool same = std::size(kDigests) == actual.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i) {
        same = kDigests[i].code == actual[i].code && kDigests[i].digest == actual[i].digest;
    }
    if (!same) {
        std::string table;
        char line[64];
        for (const Expected& e : actual) {
            std::snprintf(line, sizeof line, "    {0x%07x, 0x%016llxull},\n", unsigned(e.code),
                          static_cast<unsigned long long>(e.digest));
            table += line;
        }
        ADD_FAILURE() << "digests differ from tests/engine/engine_sweep_digests.inc:\n" << table;
    }
}

}  // namespace
}  // namespace rindle
