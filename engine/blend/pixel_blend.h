#pragma once
// The weighted blend of one destination pixel toward one source pixel, plain and
// opacity-aware, and the opacity-weighted difference test of the float formats.
#include <cmath>
#include <cstdint>

#include "engine/pixel_format.h"

namespace rindle {

namespace blend_detail {

// d × (0xffff − w) + s × w, over 0xffff, truncated. Formed unsigned: for samples up to
// 65535 and weights in 0..0xffff every sum fits in 32 unsigned bits, and within the host's
// range (up to 32768) the result is the signed 32-bit formula's.
inline std::uint32_t MixFixed(std::uint32_t d, std::uint32_t s, std::int32_t w) {
    const std::uint32_t uw = static_cast<std::uint32_t>(w);
    return (d * (0xffffu - uw) + s * uw) / 0xffffu;
}

inline float MixFloat(float d, float s, float w) { return (1.0f - w) * d + w * s; }

}  // namespace blend_detail

// Every colour sample of the destination moves toward the source's by w (0..0xffff, or 0..1
// for float samples). The alpha sample, where there is one, is not touched.
template <class Fmt>
inline void BlendPixel(Sample<Fmt>* d, const Sample<Fmt>* s, BlendWeight<Fmt> w) {
    for (int i = 0; i < Fmt::kColours; ++i) {
        if constexpr (Fmt::kIsFloat) {
            d[i] = blend_detail::MixFloat(d[i], s[i], w);
        } else {
            d[i] = static_cast<Sample<Fmt>>(blend_detail::MixFixed(d[i], s[i], w));
        }
    }
}

// The opacity-aware blend of the formats with an alpha sample. Equal alphas blend the
// colour alone; a transparent source only lowers the destination alpha; otherwise the colour
// moves by the source's share of the blended opacity, rounded, and the alpha by w.
// A weight of 0 leaves the pixel as it is in every case, also over a transparent destination.
template <class Fmt>
inline void BlendPixelAlpha(Sample<Fmt>* d, const Sample<Fmt>* s, BlendWeight<Fmt> w) {
    static_assert(Fmt::kHasAlpha);
    constexpr int kA = Fmt::kColours;
    if (w == 0) return;
    const Sample<Fmt> aD = d[kA];
    const Sample<Fmt> aS = s[kA];
    if constexpr (Fmt::kIsFloat) {
        if (aD == aS) {
            BlendPixel<Fmt>(d, s, w);
        } else if (aS == 0.0f) {
            d[kA] = blend_detail::MixFloat(aD, aS, w);
        } else {
            const float kD = (1.0f - w) * aD;
            const float kS = aS * w;
            const float e = 1.0f / (kD / kS + 1.0f);
            for (int i = 0; i < kA; ++i) d[i] = (1.0f - e) * d[i] + e * s[i] + 0.0f;
            d[kA] = blend_detail::MixFloat(aD, aS, w);
        }
    } else {
        const std::uint32_t uw = static_cast<std::uint32_t>(w);
        if (aD == aS) {
            BlendPixel<Fmt>(d, s, w);
        } else if (aS == 0) {
            d[kA] = static_cast<Sample<Fmt>>(((0xffffu - uw) * aD) / 0xffffu);
        } else {
            // kS > 0 here (w > 0, aS > 0), so the quotient is finite and e lies in 0..0xffff.
            const std::uint32_t kD = (0xffffu - uw) * aD;
            const std::uint32_t kS = aS * uw;
            const float share = 65535.0f / (float(kD) / float(kS) + 1.0f);
            const std::uint32_t e = static_cast<std::uint32_t>(share);
            // Up to 2^31 with 16-bit samples of 32768: unsigned.
            for (int i = 0; i < kA; ++i) {
                const std::uint32_t mixed = d[i] * (0xffffu - e) + s[i] * e + 0x8000u;
                d[i] = static_cast<Sample<Fmt>>(mixed / 0xffffu);
            }
            d[kA] = static_cast<Sample<Fmt>>(blend_detail::MixFixed(aD, aS, w));
        }
    }
}

// The blend of the format: BlendPixelAlpha where there is an alpha sample, else BlendPixel.
template <class Fmt>
inline void Blend(Sample<Fmt>* d, const Sample<Fmt>* s, BlendWeight<Fmt> w) {
    if constexpr (Fmt::kHasAlpha) {
        BlendPixelAlpha<Fmt>(d, s, w);
    } else {
        BlendPixel<Fmt>(d, s, w);
    }
}

// True when t − |αA − αB| − (|A1 − B1| × 0.5) × (αA + αB) − … is below 0, evaluated left to
// right in single precision: the opacity-weighted difference is strictly above t. A NaN
// result is not below 0. Float formats with an alpha sample.
template <class Fmt>
inline bool PixelsDifferAlpha(const float* a, const float* b, float t) {
    static_assert(Fmt::kIsFloat && Fmt::kHasAlpha);
    constexpr int kA = Fmt::kColours;
    const float opacity = a[kA] + b[kA];
    float r = t - std::fabs(a[kA] - b[kA]);
    for (int i = 0; i < kA; ++i) r = r - (std::fabs(a[i] - b[i]) * 0.5f) * opacity;
    return r < 0.0f;
}

}  // namespace rindle
