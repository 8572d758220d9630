#pragma once
// The arithmetic of the CustomSlider control, in pixels of the control: the groove runs from
// x 6 to w - 7, the thumb is 13 pixels wide. Products are formed in 64 bits, so no range or
// width can overflow them; an empty range or a control too narrow to map never divides by 0.
#include <algorithm>
#include <cstdint>

namespace rindle {

inline constexpr std::int32_t kSliderGrooveStart = 6;
inline constexpr std::int32_t kSliderThumbHalf = 6;
// The strip margin is one more than the thumb's half-width: the thumb is drawn with w - 13
// but the strip is placed with w - 12.
inline constexpr std::int32_t kSliderStripMargin = 7;
inline constexpr std::int32_t kSliderNeverPainted = 0x7fffffff;

struct SliderRange {
    std::int32_t min;
    std::int32_t max;
};

// value limited to min..max; min wins over max for a reversed range.
inline std::int32_t LimitToRange(std::int64_t value, SliderRange range) {
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(range.min, std::min<std::int64_t>(value, range.max)));
}

// 6 + (pos - min) * span / (max - min), truncated toward zero; 6 for an empty range.
inline std::int32_t SliderPlace(std::int32_t pos, SliderRange range, std::int64_t span) {
    const std::int64_t extent = std::int64_t{range.max} - range.min;
    if (extent == 0) return kSliderGrooveStart;
    return static_cast<std::int32_t>(kSliderGrooveStart +
                                     (std::int64_t{pos} - range.min) * span / extent);
}

// Centre of the thumb drawn at pos on a control w pixels wide.
inline std::int32_t SliderThumbCenter(std::int32_t pos, SliderRange range, std::int32_t width) {
    return SliderPlace(pos, range, std::int64_t{width} - 13);
}

// The position under client x, limited to the range; a control of 12 pixels or less has no
// groove to map and gives the minimum.
inline std::int32_t SliderPositionFromX(std::int32_t x, SliderRange range, std::int32_t width) {
    const std::int64_t span = std::int64_t{width} - 12;
    if (span <= 0) return LimitToRange(range.min, range);
    const std::int64_t extent = std::int64_t{range.max} - range.min;
    return LimitToRange(range.min + extent * (std::int64_t{x} - kSliderGrooveStart) / span, range);
}

struct SliderStrip {
    std::int32_t left;
    std::int32_t right;
};

// The columns to repaint when the thumb moves from paintedPos to pos: the whole control
// before the first paint, else both thumbs with their margin, within the control.
inline SliderStrip SliderRepaintStrip(std::int32_t paintedPos, std::int32_t pos, SliderRange range,
                                      std::int32_t width) {
    if (paintedPos == kSliderNeverPainted) return {0, width};
    const std::int64_t span = std::int64_t{width} - 12;
    const std::int32_t a = SliderPlace(paintedPos, range, span);
    const std::int32_t b = SliderPlace(pos, range, span);
    return {std::max(std::min(a, b) - kSliderStripMargin, 0),
            std::min(std::max(a, b) + kSliderStripMargin, width)};
}

}  // namespace rindle
