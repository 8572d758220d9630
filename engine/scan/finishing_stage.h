#pragma once
// The last stage of every visited pixel. A one-pixel spike, notch or dot is averaged with its
// direct neighbours; any other pixel may have one staircase-corner pixel restored three
// quarters of the way to its source value. Both are skipped after a thin-line fade. Last,
// where the pixel's boundary ends at a boundary across its end, the two pixels beyond that
// boundary are pulled a sixth of the way toward the source pixels facing them.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/blend/pixel_blend.h"
#include "engine/engine_types.h"
#include "engine/pixel_format.h"
#include "engine/scan/kernel_state.h"

namespace rindle {

namespace finishing_detail {

// True when the pixel differs from three or four direct neighbours in the shape of a spike.
// With four closed sides it must differ from a neighbour on each diagonal (a chequer square
// does not); with three it must stick out from the region on its open side: unlike both
// diagonal neighbours facing away from that side, but not unlike both beside it.
inline bool IsSpike(const EdgeMap& map, std::int32_t x, std::int32_t y) {
    const bool left = HasFlag(map, x - 1, y, EdgeRight);
    const bool right = HasFlag(map, x, y, EdgeRight);
    const bool upper = HasFlag(map, x, y - 1, EdgeDown);
    const bool lower = HasFlag(map, x, y, EdgeDown);
    const bool upperLeft = HasFlag(map, x - 1, y - 1, EdgeDiagonal);
    const bool upperRight = HasFlag(map, x, y - 1, EdgeCrossDiagonal);
    const bool lowerRight = HasFlag(map, x, y, EdgeDiagonal);
    const bool lowerLeft = HasFlag(map, x - 1, y, EdgeCrossDiagonal);
    const int closed = int(left) + int(right) + int(upper) + int(lower);
    if (closed == 4) return (upperLeft || lowerRight) && (upperRight || lowerLeft);
    if (closed != 3) return false;
    if (!left) return upperRight && lowerRight && !(upperLeft && lowerLeft);
    if (!right) return upperLeft && lowerLeft && !(upperRight && lowerRight);
    if (!upper) return lowerLeft && lowerRight && !(upperLeft && upperRight);
    return upperLeft && upperRight && !(lowerLeft && lowerRight);
}

struct RestoreTarget {
    bool found;
    std::int32_t x;
    std::int32_t y;
};

// The corner pixel that the first matching staircase-corner pattern restores. Patterns 1 to 3
// belong to a pixel with EdgeRight, pattern 4 (pattern 2 transposed) to one without.
inline RestoreTarget FindRestoreTarget(const EdgeMap& map, std::int32_t x, std::int32_t y,
                                       std::int32_t width) {
    auto has = [&](std::int32_t dx, std::int32_t dy, std::uint8_t flag) {
        return HasFlag(map, x + dx, y + dy, flag);
    };
    if (!has(0, 0, EdgeRight)) {
        if (has(-1, -1, EdgeRight) && !has(0, -1, EdgeDown) && has(-1, 0, EdgeRight) &&
            !has(-1, 0, EdgeCrossDiagonal) && has(1, 0, EdgeDown)) {
            return {true, x, y};
        }
        return {false, 0, 0};
    }
    // Pattern 1 keeps one column and one row further from the border than its reads need.
    if (x < width - 3 && y > 2 && has(0, -1, EdgeRight) && !has(1, -1, EdgeRight) &&
        !has(1, -1, EdgeDown) && has(1, -2, EdgeDown) && has(2, -2, EdgeDown) &&
        !has(0, -2, EdgeDiagonal)) {
        return {true, x + 1, y - 1};
    }
    if (has(-1, -1, EdgeDown) && has(0, -1, EdgeDown) && !has(0, -1, EdgeCrossDiagonal) &&
        !has(-1, 0, EdgeRight) && !has(0, 0, EdgeDown) && has(0, 1, EdgeRight)) {
        return {true, x, y};
    }
    if (has(0, -1, EdgeRight) && !has(0, -1, EdgeDown) && !has(-1, 0, EdgeRight) &&
        has(-1, 0, EdgeDown) && has(0, 0, EdgeDown) && !has(0, 0, EdgeDiagonal)) {
        return {true, x, y};
    }
    return {false, 0, 0};
}

// An averaged integer sample: truncated, and kept within `limit` (a bound that in-range
// samples never pass, but samples beyond the host's 16-bit range could).
template <class S>
inline S TruncateSample(float value, float limit) {
    return static_cast<S>(static_cast<std::int32_t>(std::min(value, limit)));
}

// Spike averaging of the formats without alpha. Integer samples: the neighbours weigh
// spikeWeight and the pixel 65535, each term an integer product made float, the mean
// truncated. Float samples: the neighbours weigh spikeWeight and the pixel 1, nothing rounded.
template <class Fmt>
void AverageSpikePlain(const KernelState<Fmt>& k, Sample<Fmt>* d,
                       const Sample<Fmt>* const* neighbours, int count) {
    constexpr int kC = Fmt::kColours;
    const BlendWeight<Fmt> weight = k.constants.spikeWeight;
    float weightSum = 0.0f;
    float total[kC] = {};
    for (int n = 0; n < count; ++n) {
        if constexpr (Fmt::kIsFloat) {
            weightSum = weightSum + weight;
            for (int i = 0; i < kC; ++i) total[i] = total[i] + weight * neighbours[n][i];
        } else {
            weightSum += static_cast<float>(weight);
            // 64-bit products: equal to the 32-bit ones for the host's samples.
            for (int i = 0; i < kC; ++i)
                total[i] += static_cast<float>(std::int64_t{neighbours[n][i]} * weight);
        }
    }
    if (!(weightSum > 0.0f)) return;
    if constexpr (Fmt::kIsFloat) {
        weightSum = weightSum + 1.0f;
        for (int i = 0; i < kC; ++i) d[i] = (total[i] + 1.0f * d[i]) / weightSum;
    } else {
        weightSum += 65535.0f;
        constexpr float kLimit = float(std::numeric_limits<Sample<Fmt>>::max());
        for (int i = 0; i < kC; ++i) {
            const float own = static_cast<float>(std::int64_t{d[i]} * 65535);
            d[i] = TruncateSample<Sample<Fmt>>((total[i] + own) / weightSum, kLimit);
        }
    }
}

// Spike averaging of the formats with alpha: every sample weighted by its pixel's opacity,
// the alpha averaged too. Integer samples weigh the neighbours spikeWeight / 65535 against
// 1 for the pixel and round to nearest, the alpha limited to the full value; float samples
// weigh them spikeWeight and keep every value as it comes.
template <class Fmt>
void AverageSpikeAlpha(const KernelState<Fmt>& k, Sample<Fmt>* d,
                       const Sample<Fmt>* const* neighbours, int count) {
    constexpr int kC = Fmt::kColours;
    float u;
    if constexpr (Fmt::kIsFloat) {
        u = k.constants.spikeWeight;
    } else {
        u = static_cast<float>(k.constants.spikeWeight) / 65535.0f;
    }
    float weightSum = 0.0f;
    float alphaSum = 0.0f;
    float colourSum[kC] = {};
    for (int n = 0; n < count; ++n) {
        const Sample<Fmt>* p = neighbours[n];
        weightSum = weightSum + u;
        const float q = static_cast<float>(p[kC]) * u;
        alphaSum = alphaSum + q;
        for (int i = 0; i < kC; ++i) colourSum[i] = colourSum[i] + static_cast<float>(p[i]) * q;
    }
    if (!(weightSum > 0.0f)) return;
    weightSum = weightSum + 1.0f;
    const float q = 1.0f * static_cast<float>(d[kC]);
    alphaSum = alphaSum + q;
    for (int i = 0; i < kC; ++i) colourSum[i] = colourSum[i] + static_cast<float>(d[i]) * q;

    if constexpr (Fmt::kIsFloat) {
        d[kC] = alphaSum / weightSum;
        if (alphaSum != 0.0f) {
            for (int i = 0; i < kC; ++i) d[i] = colourSum[i] / alphaSum;
        }
    } else {
        constexpr float kAlphaLimit = float(Fmt::kFull);
        constexpr float kLimit = float(std::numeric_limits<Sample<Fmt>>::max());
        d[kC] = TruncateSample<Sample<Fmt>>((weightSum * 0.5f + alphaSum) / weightSum,
                                            kAlphaLimit);
        // Transparent all round: no colour to average, so the pixel keeps its own.
        if (alphaSum != 0.0f) {
            for (int i = 0; i < kC; ++i) {
                d[i] = TruncateSample<Sample<Fmt>>((alphaSum * 0.5f + colourSum[i]) / alphaSum,
                                                   kLimit);
            }
        }
    }
}

// Pulls dst(x, y) toward the source values of its direct neighbours inside the image,
// visited left, right, upper, lower.
template <class Fmt>
void AverageSpike(const KernelState<Fmt>& k, std::int32_t x, std::int32_t y) {
    const Sample<Fmt>* neighbours[4];
    int count = 0;
    if (x > 0) neighbours[count++] = PixelAt<Fmt>(k.source, x - 1, y);
    if (x < k.width - 1) neighbours[count++] = PixelAt<Fmt>(k.source, x + 1, y);
    if (y > 0) neighbours[count++] = PixelAt<Fmt>(k.source, x, y - 1);
    if (y < k.height - 1) neighbours[count++] = PixelAt<Fmt>(k.source, x, y + 1);
    Sample<Fmt>* d = PixelAt<Fmt>(k.destination, x, y);
    if constexpr (Fmt::kHasAlpha) {
        AverageSpikeAlpha<Fmt>(k, d, neighbours, count);
    } else {
        AverageSpikePlain<Fmt>(k, d, neighbours, count);
    }
}

// Where the pixel's vertical boundary ends at a horizontal one running across columns x and
// x + 1 (block A), or its horizontal boundary at a vertical one across rows y and y + 1
// (block B), and no boundary continues beyond it, each of the two pixels beyond is pulled a
// sixth toward the source pixel facing it, unless that one differs from its outer neighbour.
template <class Fmt>
void SixthWeightBlends(const KernelState<Fmt>& k, std::int32_t x, std::int32_t y,
                       std::uint8_t flags) {
    auto has = [&](std::int32_t dx, std::int32_t dy, std::uint8_t flag) {
        return HasFlag(k.map, x + dx, y + dy, flag);
    };
    auto blend = [&](std::int32_t tx, std::int32_t ty, std::int32_t px, std::int32_t py) {
        Blend<Fmt>(PixelAt<Fmt>(k.destination, tx, ty), PixelAt<Fmt>(k.source, px, py),
                   Fmt::Weights::kSixth);
    };
    if (flags & EdgeRight) {
        if (has(0, -1, EdgeDown) && has(1, -1, EdgeDown) && !has(0, -1, EdgeRight)) {
            if (!has(-1, -1, EdgeDiagonal)) blend(x, y - 1, x, y);
            if (!has(1, -1, EdgeCrossDiagonal)) blend(x + 1, y - 1, x + 1, y);
        }
        if (has(0, 0, EdgeDown) && has(1, 0, EdgeDown) && !has(0, 1, EdgeRight)) {
            if (!has(-1, 0, EdgeCrossDiagonal)) blend(x, y + 1, x, y);
            if (!has(1, 0, EdgeDiagonal)) blend(x + 1, y + 1, x + 1, y);
        }
    }
    if (flags & EdgeDown) {
        if (has(-1, 0, EdgeRight) && has(-1, 1, EdgeRight) && !has(-1, 0, EdgeDown)) {
            if (!has(-1, -1, EdgeDiagonal)) blend(x - 1, y, x, y);
            if (!has(-1, 1, EdgeCrossDiagonal)) blend(x - 1, y + 1, x, y + 1);
        }
        if (has(0, 0, EdgeRight) && has(0, 1, EdgeRight) && !has(1, 0, EdgeDown)) {
            if (!has(0, -1, EdgeCrossDiagonal)) blend(x + 1, y, x, y);
            if (!has(0, 1, EdgeDiagonal)) blend(x + 1, y + 1, x, y + 1);
        }
    }
}

}  // namespace finishing_detail

template <class Fmt>
void FinishingStage(KernelState<Fmt>& k, std::int32_t x, std::int32_t y) {
    using namespace finishing_detail;
    const std::uint8_t flags = Cell(k.map, x, y);
    if ((flags & (EdgeRight | EdgeDown)) == 0) return;  // diagonal bits only
    if (!k.thinLineFaded) {
        if (IsSpike(k.map, x, y)) {
            AverageSpike(k, x, y);
        } else if (const RestoreTarget t = FindRestoreTarget(k.map, x, y, k.width); t.found) {
            Blend<Fmt>(PixelAt<Fmt>(k.destination, t.x, t.y), PixelAt<Fmt>(k.source, t.x, t.y),
                       Fmt::Weights::kRestore);
        }
    }
    SixthWeightBlends(k, x, y, flags);
}

}  // namespace rindle
