#pragma once
// The 24 pixel formats of the engine, their traits and pixel addressing.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/engine_types.h"

namespace rindle {

// Every format, one row each: FormatCode, sample type, colour channels, alpha sample.
// This one list drives the dispatch, the explicit instantiations and the format sweeps.
#define RINDLE_FORMATS_U8(X)             \
    X(0x1080000, std::uint8_t, 1, false) \
    X(0x2080000, std::uint8_t, 2, false) \
    X(0x3080000, std::uint8_t, 3, false) \
    X(0x4080000, std::uint8_t, 4, false) \
    X(0x1080100, std::uint8_t, 1, true)  \
    X(0x2080100, std::uint8_t, 2, true)  \
    X(0x3080100, std::uint8_t, 3, true)  \
    X(0x4080100, std::uint8_t, 4, true)
#define RINDLE_FORMATS_U16(X)             \
    X(0x1100000, std::uint16_t, 1, false) \
    X(0x2100000, std::uint16_t, 2, false) \
    X(0x3100000, std::uint16_t, 3, false) \
    X(0x4100000, std::uint16_t, 4, false) \
    X(0x1100100, std::uint16_t, 1, true)  \
    X(0x2100100, std::uint16_t, 2, true)  \
    X(0x3100100, std::uint16_t, 3, true)  \
    X(0x4100100, std::uint16_t, 4, true)
#define RINDLE_FORMATS_F32(X)     \
    X(0x1200000, float, 1, false) \
    X(0x2200000, float, 2, false) \
    X(0x3200000, float, 3, false) \
    X(0x4200000, float, 4, false) \
    X(0x1200100, float, 1, true)  \
    X(0x2200100, float, 2, true)  \
    X(0x3200100, float, 3, true)  \
    X(0x4200100, float, 4, true)
#define RINDLE_FORMATS(X) RINDLE_FORMATS_U8(X) RINDLE_FORMATS_U16(X) RINDLE_FORMATS_F32(X)

// The fixed weights in their two forms: fixed point with 0xffff as one for integer
// samples, single precision for float samples.
template <class W>
struct WeightTraits;

template <>
struct WeightTraits<std::int32_t> {
    static constexpr std::int32_t kWhole = 0xffff;
    static constexpr std::int32_t kHalf = 0x7fff;
    static constexpr std::int32_t kThird = 0x5554;    // 0x5554 + 0x2aab = 0x7fff
    static constexpr std::int32_t kRestore = 0xbfff;  // three quarters
    static constexpr std::int32_t kSixth = 0x2aaa;
};

template <>
struct WeightTraits<float> {
    static constexpr float kWhole = 1.0f;
    static constexpr float kHalf = 0.5f;
    static constexpr float kThird = 1.0f / 3.0f;  // bits 0x3EAAAAAB
    static constexpr float kRestore = 0.75f;
    static constexpr float kSixth = 1.0f / 6.0f;  // bits 0x3E2AAAAB
};

template <class S, int C, bool A>
struct PixelFormat {
    static_assert(C >= 1 && C <= 4);
    static_assert(std::is_same_v<S, std::uint8_t> || std::is_same_v<S, std::uint16_t> ||
                  std::is_same_v<S, float>);

    using Sample = S;
    static constexpr bool kIsFloat = std::is_same_v<S, float>;
    // BlendWeight: int32_t fixed point for integer samples, float for float samples.
    using Weight = std::conditional_t<kIsFloat, float, std::int32_t>;
    using Weights = WeightTraits<Weight>;

    static constexpr int kColours = C;
    static constexpr bool kHasAlpha = A;
    static constexpr int kSamples = C + (A ? 1 : 0);
    static constexpr int kPixelBytes = kSamples * int(sizeof(S));
    static constexpr int kDepth = int(sizeof(S)) * 8;  // 8, 16 or 32
    static constexpr FormatCode kCode = C << 24 | kDepth << 16 | (A ? 1 : 0) << 8;

    // The value of a full sample: 255, 32768 (the host's 16-bit range) or 1.0.
    static constexpr S kFull = kIsFloat                          ? S(1)
                               : std::is_same_v<S, std::uint8_t> ? S(255)
                                                                 : S(32768);
};

template <class Fmt>
using Sample = typename Fmt::Sample;
template <class Fmt>
using BlendWeight = typename Fmt::Weight;

// The first sample of pixel (x,y); both offsets at pointer width.
template <class Fmt>
inline Sample<Fmt>* PixelAt(const PlaneDesc& plane, std::ptrdiff_t x, std::ptrdiff_t y) {
    auto* row = static_cast<std::uint8_t*>(plane.data) + y * std::ptrdiff_t{plane.rowBytes};
    return reinterpret_cast<Sample<Fmt>*>(row + x * std::ptrdiff_t{Fmt::kPixelBytes});
}

}  // namespace rindle
