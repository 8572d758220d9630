// RunEngine over a 4096 × 4096 aliased artwork image, beside a memcpy of the same image in the
// same run: MPix/s of both and the ratio of their times. Run with `make bench`.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/synthetic_artwork.h"
#include "engine/engine.h"
#include "engine/pixel_format.h"

namespace rindle::bench {
namespace {

// The side in pixels for the artwork, both planes and the pixel count: 4096 × 4096 is 16,777,216
// pixels per iteration.
constexpr int kSide = 4096;

// Painted once on first use; every format reads the same index plane and differs only in how
// indices become samples.
const IndexImage& Artwork() {
    static const IndexImage image = MakeArtwork(kSide, kSide);
    return image;
}

// The palette in 8-bit units: a light background and seven inks; one ink half transparent.
constexpr std::array<std::array<int, 4>, kPaletteSize> kPalette = {{
    {250, 248, 240, 255}, {10, 10, 10, 255},    {200, 30, 30, 255},  {30, 160, 60, 255},
    {40, 60, 200, 255},   {240, 200, 40, 255},  {120, 120, 120, 255}, {160, 60, 200, 128},
}};

// Floats take v/255; two-byte samples take 0..32768 with rounding, so 128 gives (4194304 + 127) /
// 255 = 16448 and 255 gives 32768; other samples keep the byte.
template <class Fmt>
Sample<Fmt> FromByte(int v) {
    if constexpr (Fmt::kIsFloat) {
        return float(v) / 255.0f;
    } else if constexpr (sizeof(Sample<Fmt>) == 2) {
        return Sample<Fmt>((v * 32768 + 127) / 255);
    } else {
        return Sample<Fmt>(v);
    }
}

// Interleaves one pixel per index: the ink's first kColours values, then its fourth as alpha when
// the format has one, so Gray8 takes only the first.
template <class Fmt>
std::vector<Sample<Fmt>> Samples(const IndexImage& art) {
    std::vector<Sample<Fmt>> samples(art.index.size() * Fmt::kSamples);
    for (std::size_t i = 0; i < art.index.size(); ++i) {
        const auto& ink = kPalette[art.index[i]];
        Sample<Fmt>* pixel = &samples[i * Fmt::kSamples];
        for (int c = 0; c < Fmt::kColours; ++c) pixel[c] = FromByte<Fmt>(ink[c]);
        if constexpr (Fmt::kHasAlpha) pixel[Fmt::kColours] = FromByte<Fmt>(ink[3]);
    }
    return samples;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

template <class Fmt>
void RunEngineOnArtwork(benchmark::State& state) {
    const std::vector<Sample<Fmt>> source = Samples<Fmt>(Artwork());
    std::vector<Sample<Fmt>> destination(source.size());
    const std::size_t bytes = source.size() * sizeof(Sample<Fmt>);
    const std::int32_t rowBytes = kSide * Fmt::kPixelBytes;
    PlaneDesc src{kSide, kSide, const_cast<Sample<Fmt>*>(source.data()), rowBytes};
    PlaneDesc dst{kSide, kSide, destination.data(), rowBytes};
    const EngineJob job{10, 70, 0, Fmt::kCode, &src, &dst};

    // Timed with steady_clock apart from the framework's timer, since the copy runs while timing
    // is paused; the sums feed the counters below.
    double engineSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        // The destination must hold the source on entry; that copy is the memcpy measured.
        state.PauseTiming();
        const auto copyStart = std::chrono::steady_clock::now();
        std::memcpy(destination.data(), source.data(), bytes);
        // Keeps the compiler from moving the copy's writes past the clock read.
        benchmark::ClobberMemory();
        copySeconds += Seconds(std::chrono::steady_clock::now() - copyStart);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(RunEngine(&job));
        benchmark::ClobberMemory();
        engineSeconds += Seconds(std::chrono::steady_clock::now() - start);
    }
    // 100 iterations give 4096 · 4096 · 100 / 1e6 ≈ 1677.7 MPix.
    const double megapixels = double(kSide) * kSide * double(state.iterations()) / 1e6;
    state.counters["MPix/s"] = megapixels / engineSeconds;
    state.counters["memcpy_MPix/s"] = megapixels / copySeconds;
    // Above 1 when the engine is slower than copying the same bytes: 0.5 s against 0.1 s gives 5.
    state.counters["engine/memcpy"] = engineSeconds / copySeconds;
    state.SetBytesProcessed(std::int64_t(bytes) * state.iterations());
}

// Registers one instantiation per format under a short name, reported in milliseconds and run for
// at least two seconds.
#define RINDLE_BENCH_FORMAT(name, S, C, A)                                                 \
    BENCHMARK(RunEngineOnArtwork<PixelFormat<S, C, A>>)->Name(name)->Unit(benchmark::kMillisecond) \
        ->MinTime(2.0);

RINDLE_BENCH_FORMAT("Gray8", std::uint8_t, 1, false)
RINDLE_BENCH_FORMAT("RGB8", std::uint8_t, 3, false)
RINDLE_BENCH_FORMAT("RGBA8", std::uint8_t, 3, true)
RINDLE_BENCH_FORMAT("RGB16", std::uint16_t, 3, false)
RINDLE_BENCH_FORMAT("RGBfloat", float, 3, false)
#undef RINDLE_BENCH_FORMAT

}  // namespace
}  // namespace rindle::bench
