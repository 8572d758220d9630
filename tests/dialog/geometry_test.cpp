// The dialog's arithmetic without windows: slider mapping, zoom, fit, the preview's crop and
// visible range, the display image's placement and bands, the dialog's placement and the
// conversion of samples for the host's pixel display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dialog/display_samples.h"
#include "dialog/preview_geometry.h"
#include "dialog/preview_sampling.h"
#include "dialog/slider_geometry.h"

namespace rindle {
namespace {

constexpr SliderRange kByteRange{0, 255};

// The thumb centre runs from 6 to 394 (401 - 7), 389 pixels for 255 steps: x 200 gives (200 - 6) *
// 255 / 389 = 127.2, truncated to 127, and 127 maps back to 6 + 127 * 389 / 255 = 199.7, truncated
// to 199.
TEST(SliderGeometry, MouseAndThumbOnA401PixelControl) {
    EXPECT_EQ(SliderPositionFromX(200, kByteRange, 401), 127);
    EXPECT_EQ(SliderThumbCenter(127, kByteRange, 401), 199);
    struct Case {
        std::int32_t x, pos;
    };
    // Any x left of 6 or right of 394 clamps to an end, however far outside the control it lies.
    for (Case c : {Case{6, 0}, Case{0, 0}, Case{-5000, 0}, Case{395, 255}, Case{4000, 255},
                   Case{32767, 255}}) {
        EXPECT_EQ(SliderPositionFromX(c.x, kByteRange, 401), c.pos) << "x " << c.x;
    }
    EXPECT_EQ(SliderThumbCenter(0, kByteRange, 401), 6);
    EXPECT_EQ(SliderThumbCenter(255, kByteRange, 401), 401 - 7);
}

// An empty range puts every x at its one value and the thumb at the left end.
TEST(SliderGeometry, EmptyRangeAndNarrowControlsNeverDivideByZero) {
    EXPECT_EQ(SliderThumbCenter(5, SliderRange{5, 5}, 100), 6);
    EXPECT_EQ(SliderPositionFromX(50, SliderRange{5, 5}, 100), 5);
    // Widths of 12 or less leave no track for the 255 steps, and every x then gives position 0.
    for (std::int32_t width : {12, 11, 0, -3}) {
        EXPECT_EQ(SliderPositionFromX(50, kByteRange, width), 0) << "width " << width;
    }
    EXPECT_EQ(SliderRepaintStrip(3, 3, SliderRange{3, 3}, 100).left, 0);
}

TEST(SliderGeometry, WideRangesAndCoordinatesDoNotOverflow) {
    const SliderRange wide{0, 65535};
    // 32767 - 6 = 32761 of a 40000 - 12 = 39988 pixel track; the product 65535 * 32761 is
    // 2146992135, and the quotient truncates to 53690.
    EXPECT_EQ(SliderPositionFromX(32767, wide, 40000), 53690);  // 65535 * 32761 / 39988
    EXPECT_EQ(SliderThumbCenter(65535, wide, 32767), 32767 - 7);
}

TEST(SliderGeometry, RepaintStripCoversBothThumbsWithinTheControl) {
    // A thumb never painted leaves no old strip to bound, so the whole width is repainted.
    EXPECT_EQ(SliderRepaintStrip(kSliderNeverPainted, 40, kByteRange, 401).left, 0);
    EXPECT_EQ(SliderRepaintStrip(kSliderNeverPainted, 40, kByteRange, 401).right, 401);
    // Positions 10 and 40 lie at 6 + p * 389 / 255: 21 and 67.
    const SliderStrip strip = SliderRepaintStrip(40, 10, kByteRange, 401);
    // Each thumb reaches 7 pixels to either side of its centre, so the strip spans both thumbs
    // from 14 to 74.
    EXPECT_EQ(strip.left, 21 - 7);
    EXPECT_EQ(strip.right, 67 + 7);
    // The strip is limited to the control: at position 0, 6 - 7 = -1 becomes 0, and at 255, 394 +
    // 7 gives the width, 401.
    EXPECT_EQ(SliderRepaintStrip(0, 0, kByteRange, 401).left, 0);
    EXPECT_EQ(SliderRepaintStrip(255, 255, kByteRange, 401).right, 401);
}

TEST(SliderGeometry, LimitToRange) {
    EXPECT_EQ(LimitToRange(300, kByteRange), 255);
    EXPECT_EQ(LimitToRange(-4, kByteRange), 0);
    EXPECT_EQ(LimitToRange(std::int64_t{1} << 40, kByteRange), 255);
    EXPECT_EQ(LimitToRange(7, SliderRange{10, 5}), 10);  // a reversed range gives its minimum
}

TEST(ZoomModel, LevelsAndTheirLabels) {
    // Level 4 is 100 % and each level doubles; the labels round 6.25 down to 6 and 12.5 up to 13.
    const std::int32_t percent[9] = {6, 13, 25, 50, 100, 200, 400, 800, 1600};
    for (std::int32_t level = 0; level <= 8; ++level) {
        EXPECT_EQ(ZoomPercent({level, 0.0}), percent[level]) << "level " << level;
        EXPECT_EQ(PreviewScale({level, 0.0}), std::ldexp(1.0, level - 4));
    }
}

TEST(ZoomModel, InAndOutCommands) {
    // Zooming in drops the fraction and moves one whole level up.
    EXPECT_EQ(ZoomInTarget({3, 0.2})->level, 4);
    EXPECT_EQ(ZoomInTarget({3, 0.2})->fraction, 0.0);
    EXPECT_FALSE(ZoomInTarget({8, 2.0}));  // a fitted 1800 % stays
    EXPECT_EQ(ZoomOutTarget({5, 0.5})->level, 4);
    // The fraction adds to the level's scale, so level 0 with -0.0385 shows 6.25 - 3.85 = 2.4 %;
    // zooming out from there lands on level 0 itself, and from level 0 with no fraction there is
    // nowhere to go.
    const auto dropped = ZoomOutTarget({0, -0.0385});
    ASSERT_TRUE(dropped);
    EXPECT_EQ(ZoomPercent(*dropped), 6);
    EXPECT_FALSE(ZoomOutTarget({0, 0.0}));
}

TEST(ZoomModel, FitShowsTheWholeImage) {
    struct Case {
        std::int32_t rows, columns, level, percent;
        double fraction;
    };
    // The fit scale is the smaller of 480 / columns and 360 / rows; the level is the highest one
    // whose scale does not exceed it, floored at 0, and the fraction is the rest: 1000 x 2000
    // gives 0.24, level 1 at 0.125, fraction 0.115.
    const Case cases[] = {
        {20, 20, 8, 1800, 2.0},
        {2000, 20000, 0, 2, 0.024 - 0.0625},
        {360, 480, 4, 100, 0.0},
        {1000, 2000, 1, 24, 0.24 - 0.125},   // 480 / 2000 is the tighter fit
        {1, 100000, 0, 0, 0.0048 - 0.0625},  // below 0.005 the label shows 0
    };
    for (const Case& c : cases) {
        const auto zoom = FitZoom(c.rows, c.columns);
        ASSERT_TRUE(zoom);
        EXPECT_EQ(zoom->level, c.level) << c.rows << " x " << c.columns;
        EXPECT_NEAR(zoom->fraction, c.fraction, 1e-12) << c.rows << " x " << c.columns;
        EXPECT_EQ(ZoomPercent(*zoom), c.percent) << c.rows << " x " << c.columns;
    }
    // With zero rows there is no fit.
    EXPECT_FALSE(FitZoom(0, 100));
}

TEST(ZoomModel, RightClickAtQuarterZoomRecentresUnderTheCursor) {
    // The cursor's offset from the centre of the preview area (10 to 490, so 250) is divided by
    // the scale: (370 - 250) / 0.25 = 480, and 1000 + 480 = 1480.
    EXPECT_EQ(CenterUnderCursor(370, kPreviewCenterX, 0.25, 1000.0, 4000), 1480.0);
    EXPECT_EQ(CenterUnderCursor(250, kPreviewCenterY, 0.25, 800.0, 3000), 1040.0);
    EXPECT_EQ(CenterUnderCursor(370, kPreviewCenterX, 0.25, 1000.0, 1200), 1200.0);  // limited
    // (0 - 250) / 0.25 = -1000 moves the centre to -990, which is limited to 0.
    EXPECT_EQ(CenterUnderCursor(0, kPreviewCenterX, 0.25, 10.0, 1200), 0.0);
}

TEST(Wheel, NotchesAndSteppedValues) {
    // The wheel delta is the high word of wParam, 120 for each notch, and a part notch is dropped
    // in either direction.
    EXPECT_EQ(WheelNotches(60u << 16), 0);
    EXPECT_EQ(WheelNotches(240u << 16), 2);
    EXPECT_EQ(WheelNotches(0xFF88u << 16), -1);  // -120
    EXPECT_EQ(WheelNotches(0xFFC4u << 16), 0);   // -60
    // Stepping saturates at the 32-bit limits instead of wrapping.
    EXPECT_EQ(SteppedValue(std::numeric_limits<std::int32_t>::max(), 1),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(SteppedValue(std::numeric_limits<std::int32_t>::min(), -273),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(SteppedValue(10, -2), 8);
}

TEST(PreviewLayout, LargeImageAtFullSize) {
    // At scale 1 the 480 x 360 view centred at (1000, 500) starts at 1000 - 240 = 760 and 500 -
    // 180 = 320, and the crop reaches 10 pixels beyond the view on each side: 750 and 310, 500 x
    // 380.
    const PreviewLayout layout = LayoutPreview(1.0, 1000, 2000, 1000.0, 500.0);
    EXPECT_EQ(layout.x.cropSize, 500);
    EXPECT_EQ(layout.y.cropSize, 380);
    EXPECT_EQ(layout.x.displaySize, 480);
    EXPECT_EQ(layout.y.displaySize, 360);
    EXPECT_EQ(layout.x.cropOrigin, 750);
    EXPECT_EQ(layout.y.cropOrigin, 310);
    EXPECT_EQ(layout.x.viewStart, 760.0);
    EXPECT_EQ(layout.y.viewStart, 320.0);
    EXPECT_TRUE(layout.Pannable());
}

TEST(PreviewLayout, SmallImageIsShownWholeWhereverTheCentreLies) {
    for (double center : {-500.0, 0.0, 150.0, 9000.0}) {
        const PreviewLayout layout = LayoutPreview(1.0, 200, 300, center, center);
        EXPECT_EQ(layout.x.cropSize, 300);
        EXPECT_EQ(layout.y.cropSize, 200);
        EXPECT_EQ(layout.x.displaySize, 300);
        EXPECT_EQ(layout.y.displaySize, 200);
        EXPECT_EQ(layout.x.cropOrigin, 0);
        EXPECT_EQ(layout.x.viewStart, 0.0);
        EXPECT_EQ(layout.x.viewEnd, 300.0);
        EXPECT_EQ(layout.y.viewEnd, 200.0);
        EXPECT_EQ(layout.x.center, center);  // not limited when the whole image is visible
        EXPECT_FALSE(layout.Pannable());
    }
}

TEST(PreviewLayout, CentreNearTheEdgeIsPulledBack) {
    // At 200 % the view covers 240 image pixels, so a centre of 1990 is pulled back to 2000 - 120
    // = 1880 and the view runs from 1760 to 2000, with the crop starting 20 pixels earlier at
    // 1740.
    const AxisLayout right = LayoutAxis(2.0, 2000, kPreviewWidth, 1990.0);
    EXPECT_EQ(right.cropSize, 260);
    EXPECT_EQ(right.cropOrigin, 1740);
    EXPECT_EQ(right.viewStart, 1760.0);
    EXPECT_EQ(right.viewEnd, 2000.0);
    EXPECT_EQ(right.center, 1880.0);
    // Near the left edge the view starts at 0, and the centre moves out to 120, half the view's
    // 240 pixels.
    const AxisLayout left = LayoutAxis(2.0, 2000, kPreviewWidth, 30.0);
    EXPECT_EQ(left.cropOrigin, 0);
    EXPECT_EQ(left.viewStart, 0.0);
    EXPECT_EQ(left.center, 120.0);
}

TEST(PreviewLayout, DegenerateImagesStayEmpty) {
    for (std::int32_t extent : {0, -25536}) {  // a 16-bit size of 40000 reads as -25536
        const AxisLayout axis = LayoutAxis(1.0, extent, kPreviewWidth, 0.0);
        EXPECT_EQ(axis.cropSize, 0);
        EXPECT_EQ(axis.displaySize, 0);
        EXPECT_EQ(axis.cropOrigin, 0);
    }
}

TEST(PreviewLayout, SampleIndexStaysInTheSource) {
    // Display pixel 0 reads image 1760, crop index 20; pixel 479 reads 1760 + 479 / 2 = 1999.5,
    // crop index 259.
    EXPECT_EQ(SampleIndex(0, 2.0, 1760.0, 1740, 260), 20);
    EXPECT_EQ(SampleIndex(479, 2.0, 1760.0, 1740, 260), 259);
    EXPECT_EQ(SampleIndex(5, 16.0, 0.0, 0, 20), 0);
    // Indices before the crop or past its end are clamped to 0 and to size - 1.
    EXPECT_EQ(SampleIndex(0, 1.0, -3.0, 0, 20), 0);
    EXPECT_EQ(SampleIndex(100, 1.0, 0.0, 0, 20), 19);
}

TEST(PreviewLayout, BufferSizesTheHostCannotTakeAreRefused) {
    // 500 * 380 * 3 = 570000 bytes.
    EXPECT_EQ(HostBufferSize(500, 380, 3), 570000);
    EXPECT_EQ(HostBufferSize(46341, 46341, 1), std::nullopt);  // 2^31 + 1 bytes
    EXPECT_EQ(HostBufferSize(500000, 400000, 20),
              std::nullopt);  // wraps to a small size in 32 bits
    // A zero or negative dimension is refused.
    EXPECT_EQ(HostBufferSize(0, 380, 3), std::nullopt);
    EXPECT_EQ(HostBufferSize(-5, 380, 3), std::nullopt);
}

TEST(PreviewPainting, PlacementAndBands) {
    // The image is centred in the 480 x 360 area at (10, 10): 10 + (480 - 300) / 2 = 100 and 10 +
    // (360 - 200) / 2 = 90.
    EXPECT_EQ(DisplayImageLeft(300), 100);
    EXPECT_EQ(DisplayImageTop(200), 90);
    const PreviewBands bands = BlackBands(100, 90, 300, 200);
    ASSERT_EQ(bands.count, 4);
    // The left and right bands run the full height, and the top and bottom bands the full width.
    EXPECT_EQ(bands.rects[0], (PixelRect{10, 10, 100, 370}));
    EXPECT_EQ(bands.rects[1], (PixelRect{400, 10, 490, 370}));
    EXPECT_EQ(bands.rects[2], (PixelRect{10, 10, 490, 90}));
    EXPECT_EQ(bands.rects[3], (PixelRect{10, 290, 490, 370}));
    EXPECT_EQ(DisplayImageLeft(480), 10);
    EXPECT_EQ(DisplayImageTop(360), 10);
    // An image that fills the area leaves no bands, and a full-width one leaves only the top and
    // bottom.
    EXPECT_EQ(BlackBands(10, 10, 480, 360).count, 0);
    EXPECT_EQ(BlackBands(10, 150, 480, 80).count, 2);
}

TEST(PreviewPainting, HitTestCountsBothBorders) {
    // Both borders count as inside: x from 10 to 490 and y from 10 to 370.
    EXPECT_TRUE(IsInPreviewArea(10, 10));
    EXPECT_TRUE(IsInPreviewArea(490, 370));
    EXPECT_FALSE(IsInPreviewArea(9, 100));
    EXPECT_FALSE(IsInPreviewArea(100, 371));
    EXPECT_FALSE(IsInPreviewArea(0, 0));
}

TEST(DialogPlacement, StoredOrCentred) {
    struct Case {
        std::int32_t x, y, expectX, expectY;
    };
    const Case cases[] = {
        {100, 50, 100, 50},
        {1200, 900, 1280 - 400, 1024 - 300},  // kept on the screen
        {-1, 50, 440, 362},                   // either negative centres
        {100, -1, 440, 362},
    };
    for (const Case& c : cases) {
        const ScreenPoint p = PlaceDialog(c.x, c.y, 400, 300, 1280, 1024);
        EXPECT_EQ(p.x, c.expectX);
        EXPECT_EQ(p.y, c.expectY);
    }
    // Odd sizes truncate: (1281 - 401) / 2 = 440.
    EXPECT_EQ(PlaceDialog(-1, -1, 401, 301, 1281, 1025).x, 640 - 200);
}

TEST(DisplaySamples, Conversions) {
    // 16-bit samples run to 32768, so 32768 gives 255 and 16384 gives 127.5, truncated to 127;
    // 65535 is clamped to 255.
    EXPECT_EQ(DisplayByte(std::uint16_t{32768}), 255);
    EXPECT_EQ(DisplayByte(std::uint16_t{16384}), 127);
    EXPECT_EQ(DisplayByte(std::uint16_t{1}), 0);
    EXPECT_EQ(DisplayByte(std::uint16_t{65535}), 255);
    // Floats scale by 255 and are clamped, with NaN going to 0 and infinity to 255.
    EXPECT_EQ(DisplayByte(1.0f), 255);
    EXPECT_EQ(DisplayByte(0.5f), 127);
    EXPECT_EQ(DisplayByte(7.0f), 255);
    EXPECT_EQ(DisplayByte(-0.5f), 0);
    EXPECT_EQ(DisplayByte(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(DisplayByte(std::numeric_limits<float>::infinity()), 255);
    EXPECT_EQ(DisplayByte(std::uint8_t{77}), 77);
}

TEST(DisplaySamples, ModesChannelsAndMask) {
    EXPECT_EQ(ChannelsForMode(7, 5), 5);
    EXPECT_EQ(ChannelsForMode(-1, 2), 2);
    EXPECT_EQ(ChannelsForMode(13, 0), 4);
    EXPECT_EQ(ChannelsForMode(18, 9), 9);
    // Each deep mode maps to its 8-bit display mode, and an 8-bit mode maps to itself.
    EXPECT_EQ(DisplayImageMode(plugInModeRGB48), plugInModeRGBColor);
    EXPECT_EQ(DisplayImageMode(plugInModeGray32), plugInModeGrayScale);
    EXPECT_EQ(DisplayImageMode(plugInModeDeepMultichannel), plugInModeMultichannel);
    EXPECT_EQ(DisplayImageMode(plugInModeLab48), plugInModeLabColor);
    EXPECT_EQ(DisplayImageMode(plugInModeDuotone16), plugInModeDuotone);
    EXPECT_EQ(DisplayImageMode(plugInModeCMYK64), plugInModeCMYKColor);
    EXPECT_EQ(DisplayImageMode(plugInModeLabColor), plugInModeLabColor);
    EXPECT_EQ(TransparencyPlane(plugInModeRGBColor, 4, 4, 1), 3);
    EXPECT_EQ(TransparencyPlane(plugInModeRGB48, 4, 4, 1), 3);
    EXPECT_EQ(TransparencyPlane(plugInModeMultichannel, 3, 3, 1), -1);
    EXPECT_EQ(TransparencyPlane(plugInModeGrayScale, 1, 0, 0), -1);
    EXPECT_EQ(TransparencyPlane(plugInModeRGBColor, 4, 4, 0), -1);
    EXPECT_EQ(TransparencyPlane(plugInModeRGBColor, 3, 3, 1), -1);  // no plane after the colours
}

TEST(PreviewSampling, NearestNeighbourIntoPlanarBytes) {
    // A 4 x 3 crop of two 16-bit planes whose first pixel is image pixel (10, 20); sample k of
    // pixel (x, y) holds (x + 4 * y) * 2048 + k.
    std::uint16_t crop[3][4][2];
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            for (int k = 0; k < 2; ++k)
                crop[y][x][k] = static_cast<std::uint16_t>((x + 4 * y) * 2048 + k);
        }
    }
    // Row bytes are sizeof crop[0] = 4 * 2 * 2 = 16, and the crop's first pixel is image pixel
    // (10, 20).
    const SamplingSource source{
        reinterpret_cast<const std::uint8_t*>(crop), sizeof crop[0], 4, 3, 10, 20};
    // The display is planar: plane k, row i, column j, with 6 x 4 pixels per plane.
    std::uint8_t display[2][4][6] = {};
    // At 200 %, from image point (11, 20.5): display (j, i) shows crop pixel (1 + j / 2, (1 + i) /
    // 2).
    ASSERT_TRUE(SampleDisplayForDepth(16, source, 2.0, 11.0, 20.5, {&display[0][0][0], 6, 4, 2}));
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 6; ++j) {
            const int x = std::min(1 + j / 2, 3), y = (1 + i) / 2;
            for (int k = 0; k < 2; ++k) {
                EXPECT_EQ(display[k][i][j], DisplayByte(crop[y][x][k]))
                    << j << ", " << i << ", " << k;
            }
        }
    }
    // A depth of 12 is refused.
    EXPECT_FALSE(SampleDisplayForDepth(12, source, 2.0, 11.0, 20.5, {&display[0][0][0], 6, 4, 2}));
}

}  // namespace
}  // namespace rindle
