#pragma once
// The arithmetic that every fade shares: the step per pixel, the weight of the next pixel
// and the bias curve. Each rule has an integer form (W = int32_t, 0xffff as one) and a float
// form (W = float); neither depends on the channel count or on alpha.
#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace rindle {

// The weight a fade of m pixels (m ≥ 1) spends per pixel at softness value v:
// 3276700 / (max(v, 1) × m) truncated, or 50 / float(max(v, 1) × m). The count is formed in
// 64 bits; where it passes 3276700 the integer step is 0 either way.
template <class W>
inline W FadeStep(std::int32_t v, std::int32_t m) {
    const std::int64_t count = std::int64_t{std::max(v, 1)} * m;
    if constexpr (std::is_floating_point_v<W>) {
        return 50.0f / static_cast<float>(count);
    } else {
        return count > 3276700 ? 0 : static_cast<std::int32_t>(3276700 / count);
    }
}

template <class W>
struct FadePixel {
    W weight;
    bool last;  // the fade ends after this pixel
};

// The weight of the next pixel of a fade with remaining weight R and step L ≥ 0; lowers
// remaining to R − L. While R − L > 0 the weight is R − L/2, otherwise it is the area R² / 2L
// left under the falling line, and the pixel is the last.
template <class W>
inline FadePixel<W> FadeWeight(W& remaining, W step) {
    const W r = remaining;
    remaining = r - step;
    if constexpr (std::is_floating_point_v<W>) {
        if (remaining > 0.0f) return {r - step * 0.5f, false};
        return {(r * r) / (step * 2.0f), true};
    } else {
        if (remaining > 0) return {r - (step >> 1), false};
        // R × R reaches 0xfffe0001 at R = 0xffff: 64 bits.
        return {static_cast<std::int32_t>(std::int64_t{r} * r / (step + step)), true};
    }
}

// The cubic reshaping of weight w of a fade with full scale s > 0 by bias d, in single
// precision step by step. A positive bias lowers the weights, a negative one raises them,
// and for d in −100..100 the result stays within 0..s. A bias outside that range would carry
// the weight out of what the blends accept, so there the result is limited to 0..s.
template <class W>
inline W BiasCurve(W w, W s, std::int32_t d) {
    if (d == 0) return w;
    const std::int64_t wide = d;  // −d and 100 ± d without overflow
    const float u = static_cast<float>(w) / static_cast<float>(s);
    float f;
    if (d > 0) {
        const float a = ((u * u) * u) * static_cast<float>(wide);
        const float b = static_cast<float>(100 - wide) * u;
        f = (a + b) / 100.0f;
    } else {
        const float v = 1.0f - u;
        const float a = ((v * v) * v) * static_cast<float>(-wide);
        const float b = static_cast<float>(100 + wide) * v;
        f = 1.0f - (a + b) / 100.0f;
    }
    float shaped = static_cast<float>(s) * f;
    if (d > 100 || d < -100) shaped = std::clamp(shaped, 0.0f, static_cast<float>(s));
    if constexpr (std::is_floating_point_v<W>) {
        return shaped;
    } else {
        return static_cast<std::int32_t>(shaped);
    }
}

}  // namespace rindle
