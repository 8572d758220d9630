#pragma once
// The arithmetic of the parameter dialog and its preview, free of windows and of the host:
// the dialog's placement, the zoom model, which part of the image is cropped, rendered and
// shown, where the display image sits in the preview area and the black bands around it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace rindle {

// The preview area in the dialog's client area, in pixels; the hit test counts both borders
// as inside.
inline constexpr std::int32_t kPreviewLeft = 10;
inline constexpr std::int32_t kPreviewTop = 10;
inline constexpr std::int32_t kPreviewRight = 490;
inline constexpr std::int32_t kPreviewBottom = 370;
inline constexpr std::int32_t kPreviewWidth = 480;
inline constexpr std::int32_t kPreviewHeight = 360;
inline constexpr std::int32_t kPreviewCenterX = 250;
inline constexpr std::int32_t kPreviewCenterY = 190;

inline constexpr std::int32_t kZoomLevelMin = 0;
inline constexpr std::int32_t kZoomLevel100 = 4;
inline constexpr std::int32_t kZoomLevelMax = 8;
// Crop pixels around the visible range, 10 on each side where the image allows.
inline constexpr std::int32_t kCropMargin = 20;
inline constexpr int kWheelDelta = 120;

// Truncation toward zero that saturates instead of overflowing; NaN gives 0.
inline std::int32_t TruncToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

struct ScreenPoint {
    std::int32_t x;
    std::int32_t y;
};

// Top-left of a dialog of size w x h on a screen of size W x H: the stored position, moved
// left and up so that the right and bottom edges stay on the screen, or centred when either
// stored coordinate is negative.
inline ScreenPoint PlaceDialog(std::int32_t storedX, std::int32_t storedY, std::int32_t w,
                               std::int32_t h, std::int32_t screenW, std::int32_t screenH) {
    if (storedX >= 0 && storedY >= 0)
        return {std::min(storedX, screenW - w), std::min(storedY, screenH - h)};
    return {screenW / 2 - w / 2, screenH / 2 - h / 2};
}

// A zoom: one of the nine levels, scale 2^(level - 4), plus a fraction that only a fit sets.
struct Zoom {
    std::int32_t level;
    double fraction;
};

inline double LevelScale(std::int32_t level) { return std::ldexp(1.0, level - kZoomLevel100); }
inline double PreviewScale(Zoom zoom) { return LevelScale(zoom.level) + zoom.fraction; }

// The number in the zoom label, "%d %%".
inline std::int32_t ZoomPercent(Zoom zoom) {
    return TruncToInt32(100.0 * LevelScale(zoom.level) + 100.0 * zoom.fraction + 0.5);
}

// The zoom after "zoom in", or none when nothing happens (level 8 keeps its fraction).
inline std::optional<Zoom> ZoomInTarget(Zoom zoom) {
    if (zoom.level < kZoomLevelMax) return Zoom{zoom.level + 1, 0.0};
    return std::nullopt;
}

// The zoom after "zoom out": down one level, or at level 0 only the fraction dropped.
inline std::optional<Zoom> ZoomOutTarget(Zoom zoom) {
    if (zoom.level > kZoomLevelMin) return Zoom{zoom.level - 1, 0.0};
    if (zoom.fraction != 0.0) return Zoom{kZoomLevelMin, 0.0};
    return std::nullopt;
}

// The zoom whose scale shows the whole image in the preview area: the largest level not
// above the fit, plus the rest as the fraction (negative below 1/16). An image without
// pixels has nothing to fit.
inline std::optional<Zoom> FitZoom(std::int32_t rows, std::int32_t columns) {
    if (rows <= 0 || columns <= 0) return std::nullopt;
    const double fit = std::min(double(kPreviewHeight) / rows, double(kPreviewWidth) / columns);
    Zoom zoom{kZoomLevelMax, 0.0};
    while (PreviewScale(zoom) > fit && zoom.level > kZoomLevelMin) --zoom.level;
    return Zoom{zoom.level, fit - LevelScale(zoom.level)};
}

// The centre that "100 % at the cursor" asks for: the image point under the cursor (dialog
// client pixels), limited to the image.
inline double CenterUnderCursor(std::int32_t cursor, std::int32_t areaCenter, double scale,
                                double viewCenter, std::int32_t extent) {
    return std::clamp((cursor - areaCenter) / scale + viewCenter, 0.0, double(std::max(extent, 0)));
}

// Whole wheel notches in the high word of a wheel message's wParam, truncated toward zero.
inline std::int32_t WheelNotches(std::uint32_t wParamLow32) {
    return static_cast<std::int16_t>(wParamLow32 >> 16) / kWheelDelta;
}

// An edit's value moved by wheel notches, formed in 64 bits and kept within 32 bits.
inline std::int32_t SteppedValue(std::int32_t value, std::int32_t notches) {
    const std::int64_t sum = std::int64_t{value} + notches;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// One axis of the preview's layout at a given scale; the horizontal and vertical axes follow
// the same rules with the preview's width or height.
struct AxisLayout {
    std::int32_t cropSize;     // visible range plus margin, at most the image
    std::int32_t cropOrigin;   // first image pixel of the crop
    std::int32_t displaySize;  // display pixels, at most the preview area
    double viewStart;          // image range shown, [viewStart, viewEnd]
    double viewEnd;
    double center;  // the asked centre, limited to the image
    bool pannable;  // the image is larger than the visible range
};

inline AxisLayout LayoutAxis(double scale, std::int32_t extent, std::int32_t areaSize,
                             double center) {
    const std::int32_t image = std::max(extent, 0);
    const double view = areaSize / scale;
    AxisLayout axis{};
    axis.cropSize = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{TruncToInt32(view + 0.5)} + kCropMargin, 0, image));
    axis.displaySize = std::clamp(TruncToInt32(image * scale + 0.5), 0, areaSize);
    // The crop follows the asked centre before it is limited; both keep to the image.
    std::int32_t origin = std::max(TruncToInt32(center - axis.cropSize / 2 + 0.5), 0);
    if (std::int64_t{origin} + axis.cropSize > image) origin = image - axis.cropSize;
    axis.cropOrigin = origin;
    axis.center = center;
    if (view > image) {
        axis.viewStart = 0.0;
        axis.viewEnd = image;
    } else {
        axis.viewStart = center - view / 2;
        axis.viewEnd = axis.viewStart + view;
        if (axis.viewStart < 0.0) {
            axis.viewStart = 0.0;
            axis.viewEnd = view;
            axis.center = axis.viewEnd / 2;
        }
        if (axis.viewEnd > image) {
            axis.viewEnd = image;
            axis.viewStart = image - view;
            axis.center = (axis.viewStart + image) / 2;
        }
    }
    axis.pannable = image > view;
    return axis;
}

struct PreviewLayout {
    AxisLayout x;  // columns
    AxisLayout y;  // rows
    bool Pannable() const { return x.pannable || y.pannable; }
};

inline PreviewLayout LayoutPreview(double scale, std::int32_t rows, std::int32_t columns,
                                   double centerX, double centerY) {
    return {LayoutAxis(scale, columns, kPreviewWidth, centerX),
            LayoutAxis(scale, rows, kPreviewHeight, centerY)};
}

// The source pixel that display pixel i samples, nearest neighbour, within a source of size
// pixels whose first pixel is image pixel origin.
inline std::int32_t SampleIndex(std::int32_t i, double scale, double viewStart, std::int32_t origin,
                                std::int32_t size) {
    const std::int32_t index = TruncToInt32(i / scale + viewStart - origin);
    return std::max(std::min(index, size - 1), 0);
}

// The byte size of a host buffer of width x height pixels, formed in 64 bits; none for an empty
// buffer or one larger than the host's 32-bit buffer procedures can take.
inline std::optional<std::int32_t> HostBufferSize(std::int32_t width, std::int32_t height,
                                                  std::int64_t pixelBytes) {
    if (width <= 0 || height <= 0 || pixelBytes <= 0) return std::nullopt;
    const std::int64_t size = std::int64_t{width} * height * pixelBytes;
    if (size > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(size);
}

// Where the display image sits in the preview area: centred when smaller, else at the corner.
inline std::int32_t DisplayImageLeft(std::int32_t displayWidth) {
    return displayWidth < kPreviewWidth ? kPreviewCenterX - displayWidth / 2 : kPreviewLeft;
}
inline std::int32_t DisplayImageTop(std::int32_t displayHeight) {
    return displayHeight < kPreviewHeight ? kPreviewCenterY - displayHeight / 2 : kPreviewTop;
}

struct PixelRect {
    std::int32_t left, top, right, bottom;
    bool operator==(const PixelRect&) const = default;
};

// The black bands around a display image smaller than the preview area: left and right
// bands when it is narrower, top and bottom bands when it is lower.
struct PreviewBands {
    std::array<PixelRect, 4> rects;
    int count;
};

inline PreviewBands BlackBands(std::int32_t left, std::int32_t top, std::int32_t displayWidth,
                               std::int32_t displayHeight) {
    PreviewBands bands{};
    if (left > kPreviewLeft) {
        bands.rects[bands.count++] = {kPreviewLeft, kPreviewTop, left, kPreviewBottom};
        bands.rects[bands.count++] = {left + displayWidth, kPreviewTop, kPreviewRight,
                                      kPreviewBottom};
    }
    if (top > kPreviewTop) {
        bands.rects[bands.count++] = {kPreviewLeft, kPreviewTop, kPreviewRight, top};
        bands.rects[bands.count++] = {kPreviewLeft, top + displayHeight, kPreviewRight,
                                      kPreviewBottom};
    }
    return bands;
}

inline bool IsInPreviewArea(std::int32_t x, std::int32_t y) {
    return x >= kPreviewLeft && x <= kPreviewRight && y >= kPreviewTop && y <= kPreviewBottom;
}

}  // namespace rindle
