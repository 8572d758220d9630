#pragma once
// A kernel state around one small picture, for driving the three stages one pixel at a
// time: source and destination copies of the picture, the job, and the edge map, either built
// from the picture as the kernel builds it or set by hand.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scan/kernel_constants.h"
#include "engine/scan/stages.h"
#include "tests/engine/engine_fixtures.h"

namespace rindle::testing {

using Rows = std::vector<std::vector<int>>;

// Pixel (x, y) of a picture with one value per pixel, written to every colour sample.
template <class Fmt>
GuardedPlane<Fmt> PlaneOf(const Rows& rows, Sample<Fmt> alpha = Fmt::kFull) {
    const auto height = std::int32_t(rows.size());
    const auto width = height ? std::int32_t(rows[0].size()) : 0;
    GuardedPlane<Fmt> plane(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            Sample<Fmt>* p = plane.At(x, y);
            for (int i = 0; i < Fmt::kColours; ++i) p[i] = Sample<Fmt>(rows[y][x]);
            if constexpr (Fmt::kHasAlpha) p[Fmt::kColours] = alpha;
        }
    }
    return plane;
}

inline Rows Transposed(const Rows& rows) {
    Rows out(rows.empty() ? 0 : rows[0].size(), std::vector<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) out[x][y] = rows[y][x];
    return out;
}

enum class MapFrom { kPicture, kHand };

template <class Fmt>
class StageRig {
public:
    explicit StageRig(GuardedPlane<Fmt> picture, std::int32_t softness = 70,
                      std::int32_t bias = 0, MapFrom from = MapFrom::kPicture,
                      std::int32_t threshold = 10)
        : src_(picture),
          dst_(picture),
          job_{threshold, softness, bias, Fmt::kCode, &src_.desc(), &dst_.desc()},
          map_(src_.desc().width, src_.desc().height),
          state_{job_,  src_.desc(), dst_.desc(), src_.desc().width, src_.desc().height,
                 DeriveKernelConstants<Fmt>(job_), map_.map(), {}, false, false, false} {
        if (from == MapFrom::kPicture) {
            BuildEdgeMap<Fmt>(src_.desc(), state_.constants.edgeThreshold, map_.map());
        }
    }
    StageRig(const StageRig&) = delete;
    StageRig& operator=(const StageRig&) = delete;

    // Flags for a map set by hand.
    void Flag(std::int32_t x, std::int32_t y, std::uint8_t flags) { map_.Set(x, y, flags); }
    std::uint8_t Flags(std::int32_t x, std::int32_t y) { return map_.Get(x, y); }

    // Each stage as the scan starts it: the per-pixel flags cleared first.
    void Horizontal(std::int32_t x, std::int32_t y) {
        StartPixel();
        HorizontalStage<Fmt>(state_, x, y);
    }
    void Vertical(std::int32_t x, std::int32_t y) {
        StartPixel();
        VerticalStage<Fmt>(state_, x, y);
    }
    void Finishing(std::int32_t x, std::int32_t y, bool thinLineFaded = false) {
        StartPixel();
        state_.thinLineFaded = thinLineFaded;
        FinishingStage<Fmt>(state_, x, y);
    }

    GuardedPlane<Fmt>& src() { return src_; }
    GuardedPlane<Fmt>& dst() { return dst_; }
    KernelState<Fmt>& state() { return state_; }
    const Sample<Fmt>* Dst(std::int32_t x, std::int32_t y) { return dst_.At(x, y); }

    // The first sample of every destination pixel.
    Rows DstRows() {
        Rows rows(dst_.desc().height, std::vector<int>(dst_.desc().width));
        for (std::int32_t y = 0; y < dst_.desc().height; ++y)
            for (std::int32_t x = 0; x < dst_.desc().width; ++x) rows[y][x] = int(*dst_.At(x, y));
        return rows;
    }

private:
    void StartPixel() { ClearPixelFlags(state_); }

    GuardedPlane<Fmt> src_;
    GuardedPlane<Fmt> dst_;
    EngineJob job_;
    MapBuffer map_;
    KernelState<Fmt> state_;
};

}  // namespace rindle::testing
