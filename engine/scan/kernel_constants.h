#pragma once
// What a kernel run derives from its job: the KernelConstants, the two RampState presets
// and the run value of a measured staircase run.
//
// The formulas are 32-bit ones sized for the dialog's ranges (threshold 0..255, softness and
// bias 0..100). Values outside them, which scripting can deliver, are formed in 64 bits and
// then limited: a threshold to the int32 range (no pixel difference comes near it, so the
// flags are those of the exact value), spikeWeight and cornerWeight to their weight range
// (0..0xffff, 0..1 for float samples; a negative weight behaves like 0). In-range values are
// exactly the 32-bit ones.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/blend/fade.h"
#include "engine/engine_types.h"
#include "engine/pixel_format.h"

namespace rindle {

namespace constants_detail {

inline std::int32_t SaturateInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace constants_detail

template <class Fmt>
inline KernelConstants<BlendWeight<Fmt>> DeriveKernelConstants(const EngineJob& job) {
    using constants_detail::SaturateInt32;
    const std::int64_t t = job.threshold;
    const std::int32_t s = job.softness;
    const std::int64_t quarter = t * (Fmt::kColours + 1) / 4;

    KernelConstants<BlendWeight<Fmt>> k{};
    k.thirdBias = job.bias / 3;
    if constexpr (Fmt::kIsFloat) {
        k.edgeThreshold = static_cast<float>(quarter) / 255.0f;
        k.spikeWeight = std::clamp(static_cast<float>(s) * 0.5f / 200.0f, 0.0f, 1.0f);
        if (s >= 70) {
            k.cornerWeight = 0.5f / 5.0f;
        } else if (s > 0) {
            k.cornerWeight = (1.0f - static_cast<float>(70 - s) / 70.0f) * (0.5f / 5.0f);
        } else {
            k.cornerWeight = 0.0f;  // 0 at softness 0; a negative softness limited to it
        }
    } else {
        if constexpr (sizeof(Sample<Fmt>) == 1) {
            k.edgeThreshold = SaturateInt32(quarter);
        } else {
            k.edgeThreshold = SaturateInt32(quarter * 32768 / 255);
        }
        k.spikeWeight = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{s} * 0x7fff / 200, 0, 0xffff));
        if (s >= 70) {
            k.cornerWeight = 6553;
        } else if (s > 0) {
            k.cornerWeight =
                static_cast<std::int32_t>((1.0f - static_cast<float>(70 - s) / 70.0f) * 6553.0f);
        } else {
            k.cornerWeight = 0;
        }
    }
    return k;
}

// The fade over a measured staircase run of n pixels at softness value v: half weight,
// the job's bias.
template <class W>
inline RampState<W> HalfPreset(std::int32_t v, std::int32_t n, std::int32_t bias) {
    const W start = WeightTraits<W>::kHalf;
    return {false, start, start, FadeStep<W>(v, n + 1), bias};
}

// The fade over a thin line of n pixels: whole weight, twice the step at the job's
// softness (the integer quotient truncated before doubling), a third of the bias.
template <class W>
inline RampState<W> FullPreset(std::int32_t softness, std::int32_t n, std::int32_t thirdBias) {
    const W start = WeightTraits<W>::kWhole;
    if constexpr (std::is_floating_point_v<W>) {
        return {false, start, start, FadeStep<W>(softness, n + 1) * 2.0f, thirdBias};
    } else {
        return {false, start, start, 2 * FadeStep<W>(softness, n + 1), thirdBias};
    }
}

// The softness value of a half-preset fade over run a (≥ 1) with run b beyond it:
// ((2a − b) × softness × 100) / (140 × a), truncated toward zero. Runs can be as long as the
// plane, so the numerator is formed in 64 bits; with a softness far outside 0..100 even that
// could overflow, so the factor 100 is applied to quotient and remainder apart, which gives
// the same truncated value.
inline std::int32_t RunValue(std::int32_t a, std::int32_t b, std::int32_t softness) {
    const std::int64_t product = (2 * std::int64_t{a} - b) * softness;  // |product| < 2^63
    const std::int64_t divisor = 140 * std::int64_t{a};
    const std::int64_t value = 100 * (product / divisor) + 100 * (product % divisor) / divisor;
    return constants_detail::SaturateInt32(value);
}

}  // namespace rindle
