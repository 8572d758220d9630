// The preview: zoom levels, fit and 100 % at the cursor, panning, the rendering of the visible
// crop through the engine, the host buffers, and the painting through displayPixels.
#include <cstring>

#include "engine/engine.h"
#include "shell/classify_image_format.h"
#include "tests/dialog/dialog_host.h"
#include "tests/dialog/window_pixels.h"

namespace rindle {
namespace {

// Posted, so the dialog ends from its own loop after the step returns.
void Cancel(HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }
// BM_CLICK is sent, so the button's command has been handled when Click returns.
void Click(HWND dialog, int id) { SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0); }

// What the preview should show: the visible part of the image, sampled nearest neighbour from
// the crop that the engine smoothed (or from the input itself, when smoothed is false), one
// byte per sample, plane after plane.
struct ExpectedView {
    // The crop the engine smoothed, in image pixels; unused when smoothed is false.
    std::int32_t cropX, cropY, cropWidth, cropHeight;
    // Display pixels per image pixel, and the image coordinate shown at display pixel (0, 0).
    double scale, viewLeft, viewTop;
    std::int32_t displayWidth, displayHeight;
    bool smoothed;
};

std::uint8_t ToByte(const std::uint8_t* sample, std::int32_t depth) {
    if (depth == 8) return *sample;
    if (depth == 16) {
        std::uint16_t value;
        std::memcpy(&value, sample, sizeof value);
        // The product is computed in int, so 32768 gives 255 and 16384 gives 127.
        return static_cast<std::uint8_t>(value * 255 / 32768);
    }
    float value;
    std::memcpy(&value, sample, sizeof value);
    // Floats are first limited to 0 to 1, so 0.5 gives 127 and anything below 0 gives 0.
    return static_cast<std::uint8_t>(std::min(std::max(value, 0.0f), 1.0f) * 255.0f);
}

std::vector<std::uint8_t> ExpectedDisplay(HostImage& image, const ParameterBlock& parameters,
                                          const ExpectedView& view) {
    const ImageLayout& layout = image.Layout();
    const std::ptrdiff_t pixelBytes = image.PixelBytes(), rowBytes = image.RowBytes();
    const std::uint8_t* source = image.pixels.data();
    std::ptrdiff_t sourceRowBytes = rowBytes;
    // Without smoothing, the source is the whole image with its own origin at (0, 0).
    std::int32_t width = layout.width, height = layout.height, originX = 0, originY = 0;
    std::vector<std::uint8_t> crop;
    if (view.smoothed) {
        const std::ptrdiff_t cropRowBytes = view.cropWidth * pixelBytes;
        std::uint8_t* first = image.pixels.data() + view.cropY * rowBytes + view.cropX * pixelBytes;
        // The crop buffer starts as a compact copy of the input rows before the engine writes its
        // output into it.
        crop.resize(std::size_t(cropRowBytes) * view.cropHeight);
        for (std::int32_t y = 0; y < view.cropHeight; ++y) {
            std::memcpy(crop.data() + y * cropRowBytes, first + y * rowBytes,
                        std::size_t(cropRowBytes));
        }
        // The input reads straight from the image at the crop's corner with the image's row
        // stride, while the output uses the compact crop's stride.
        const PlaneDesc input{view.cropWidth, view.cropHeight, first,
                              static_cast<std::int32_t>(rowBytes)};
        const PlaneDesc output{view.cropWidth, view.cropHeight, crop.data(),
                               static_cast<std::int32_t>(cropRowBytes)};
        const EngineJob job{parameters.threshold,
                            parameters.softness,
                            parameters.bias,
                            ClassifyImageDescription(layout.mode, layout.planes, layout.depth),
                            &input,
                            &output};
        EXPECT_EQ(RunEngine(&job), 0);
        source = crop.data();
        sourceRowBytes = cropRowBytes;
        width = view.cropWidth;
        height = view.cropHeight;
        // From here the view's image coordinates are taken relative to the crop's corner.
        originX = view.cropX;
        originY = view.cropY;
    }
    const std::size_t planeSize = std::size_t(view.displayWidth) * view.displayHeight;
    std::vector<std::uint8_t> display(planeSize * layout.planes);
    for (std::int32_t i = 0; i < view.displayHeight; ++i) {
        // At 200 %, with the view's top at 410 and a crop from row 400, display row 5 reads crop
        // row 2.5 + 410 - 400 = 12.5, truncated to 12.
        const auto sy = std::clamp(
            static_cast<std::int32_t>(i / view.scale + view.viewTop - originY), 0, height - 1);
        for (std::int32_t j = 0; j < view.displayWidth; ++j) {
            const auto sx = std::clamp(
                static_cast<std::int32_t>(j / view.scale + view.viewLeft - originX), 0, width - 1);
            for (std::int32_t k = 0; k < layout.planes; ++k) {
                // Samples of one pixel lie side by side in the source, while the display keeps
                // each plane whole, one after another.
                const std::uint8_t* sample =
                    source + sy * sourceRowBytes + sx * pixelBytes + k * image.SampleBytes();
                display[k * planeSize + std::size_t(i) * view.displayWidth + j] =
                    ToByte(sample, layout.depth);
            }
        }
    }
    return display;
}

class PreviewTest : public DialogTest {
protected:
    // A step that checks the display image of the last paint against the expectation.
    ModalStep Expect(const ParameterBlock& parameters, const ExpectedView& view, const char* what) {
        // Captured by value, so the step can still run after the arguments, often temporaries, are
        // gone.
        return [this, parameters, view, what](HWND) {
            SCOPED_TRACE(what);
            ASSERT_FALSE(display.calls.empty());
            // The most recent paint is the one checked.
            const DisplayCall& call = display.calls.back();
            EXPECT_EQ(call.map.version, 1);
            EXPECT_EQ(call.map.bounds.right, view.displayWidth);
            EXPECT_EQ(call.map.bounds.bottom, view.displayHeight);
            // One byte per sample, planar: a row is exactly the display width and a plane exactly
            // width times height.
            EXPECT_EQ(call.map.rowBytes, view.displayWidth);
            EXPECT_EQ(call.map.colBytes, 1);
            EXPECT_EQ(call.map.planeBytes, view.displayWidth * view.displayHeight);
            EXPECT_EQ(call.srcRect.right, view.displayWidth);
            // A narrower image is centred about column 250 of the 480 wide area that starts at 10,
            // so 300 wide gives 100; a full width one starts at 10.
            EXPECT_EQ(call.dstCol, view.displayWidth < 480 ? 250 - view.displayWidth / 2 : 10);
            // Likewise about row 190 of the 360 high area: 250 high gives 65.
            EXPECT_EQ(call.dstRow, view.displayHeight < 360 ? 190 - view.displayHeight / 2 : 10);
            EXPECT_TRUE(call.hadDeviceContext);
            EXPECT_TRUE(call.planes == ExpectedDisplay(*image, parameters, view));
        };
    }
};

// The crop is the visible range plus 10 image pixels on each side: the centre (1000, 500) less
// half of 480 x 360 gives (760, 320), and 10 less gives (750, 310).
TEST_F(PreviewTest, ShowsTheEngineOverTheVisibleCropAtFullAndDoubleSize) {
    // 2000 x 1000 at 100 %, centred: crop 500 x 380 from (750, 310), range from (760, 320).
    std::vector<ModalStep> steps;
    // Lets the first paint happen before it is checked.
    Wait(steps);
    steps.push_back(
        Expect(kDefaultParameters, {750, 310, 500, 380, 1.0, 760, 320, 480, 360, true}, "100 %"));
    steps.push_back([](HWND dialog) { Click(dialog, IDC_ZOOM_IN); });
    Wait(steps);
    // 200 %: crop 260 x 200 from (870, 400), range from (880, 410).
    steps.push_back(
        Expect(kDefaultParameters, {870, 400, 260, 200, 2.0, 880, 410, 480, 360, true}, "200 %"));
    steps.push_back([](HWND dialog) { TypeInto(dialog, IDC_SOFTNESS_EDIT, "20"); });
    Wait(steps);
    // The changed softness gives a new paint over the same crop.
    steps.push_back(Expect({10, 20, 0, -1, -1}, {870, 400, 260, 200, 2.0, 880, 410, 480, 360, true},
                           "softness 20"));
    steps.push_back(Cancel);
    const ModalOutcome outcome = RunDialog(steps);
    EXPECT_FALSE(outcome.timedOut);
    // A crop buffer and a display buffer at 100 %, then only a new crop at 200 %: the display size
    // stayed 480 x 360 and the softness change needed no new buffer.
    EXPECT_EQ(buffers.requests,
              (std::vector<std::int32_t>{500 * 380 * 3, 480 * 360 * 3, 260 * 200 * 3}));
    EXPECT_EQ(buffers.Outstanding(), 0);
    EXPECT_TRUE(host.misuse.empty());
}

TEST_F(PreviewTest, EveryDepthIsConvertedToBytesAndLayersGetTheirMask) {
    struct Case {
        ImageLayout layout;
        std::int16_t displayMode;
        bool mask;
    };
    // A 16 bit gray, a 32 bit RGB with four planes, an 8 bit RGB with four planes, a multichannel
    // and a 16 bit CMYK image, each with the mode it is shown in.
    const Case cases[] = {
        {{plugInModeGray16, 1, 16, 300, 200}, plugInModeGrayScale, false},
        {{plugInModeRGB96, 4, 32, 300, 200}, plugInModeRGBColor, true},
        {{plugInModeRGBColor, 4, 8, 300, 200}, plugInModeRGBColor, true},
        {{plugInModeMultichannel, 3, 8, 300, 200}, plugInModeMultichannel, false},
        {{plugInModeCMYK64, 4, 16, 300, 200}, plugInModeCMYKColor, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.mode);
        UseImage(c.layout);
        host.record.inLayerPlanes = c.layout.planes;
        // Multichannel is given a transparency flag too, yet its case expects no mask.
        host.record.inTransparencyMask = c.mask || c.layout.mode == plugInModeMultichannel;
        // Cleared so the checks cannot read the previous case's paint.
        display.calls.clear();
        std::vector<ModalStep> steps;
        Wait(steps);
        // A 300 x 200 image at 100 % is cropped and shown whole.
        steps.push_back(
            Expect(kDefaultParameters, {0, 0, 300, 200, 1.0, 0, 0, 300, 200, true}, "whole image"));
        // c is captured by reference; it stays alive because RunDialog finishes within this
        // iteration.
        steps.push_back([&](HWND) {
            ASSERT_FALSE(display.calls.empty());
            const DisplayCall& call = display.calls.back();
            EXPECT_EQ(call.map.imageMode, c.displayMode);
            ASSERT_EQ(call.mask.empty(), !c.mask);
            if (c.mask) {
                const std::size_t planeSize = 300 * 200;
                // The mask handed to the host equals the display's fourth plane.
                EXPECT_TRUE(std::equal(call.mask.begin(), call.mask.end(),
                                       call.planes.begin() + 3 * planeSize));
                EXPECT_EQ(call.maskDescription, 0);
            }
        });
        steps.push_back(Cancel);
        RunDialog(steps);
    }
}

TEST_F(PreviewTest, NotificationsThatRepeatTheValuesLeaveThePreviewAlone) {
    std::size_t paints = 0;
    std::vector<ModalStep> steps;
    Wait(steps);
    steps.push_back([&](HWND dialog) {
        paints = display.calls.size();
        // A scroll notification from the softness slider that moves nothing.
        SendMessageW(dialog, WM_HSCROLL, SB_THUMBPOSITION,
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_SOFTNESS_SLIDER)));
        // Bias is already 0, so typing "0" repeats it.
        TypeInto(dialog, IDC_BIAS_EDIT, "0");
    });
    Wait(steps);
    steps.push_back([&](HWND dialog) {
        EXPECT_EQ(display.calls.size(), paints);
        TypeInto(dialog, IDC_BIAS_EDIT, "1");
    });
    Wait(steps);
    steps.push_back([&](HWND dialog) {
        // A real change of bias gives exactly one new paint.
        EXPECT_EQ(display.calls.size(), paints + 1);
        Cancel(dialog);
    });
    RunDialog(steps);
}

TEST_F(PreviewTest, ZoomLevelsByButtonsKeysAndWheel) {
    std::vector<ModalStep> steps;
    // Each level doubles from 100 % up to 1600 %, where a further click leaves it.
    const char* const labels[] = {"200 %", "400 %", "800 %", "1600 %", "1600 %"};
    for (const char* label : labels) {
        steps.push_back([label](HWND dialog) {
            Click(dialog, IDC_ZOOM_IN);
            EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), label);
        });
    }
    // Each level halves down to 6 %; 12.5 shows as "13 %" and 6.25 as "6 %", the lowest.
    const char* const down[] = {"800 %", "400 %", "200 %", "100 %", "50 %",
                                "25 %",  "13 %",  "6 %",   "6 %"};
    for (const char* label : down) {
        steps.push_back([label](HWND dialog) {
            Click(dialog, IDC_ZOOM_OUT);
            EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), label);
        });
    }
    // Keys zoom where the focus is not in an edit, and move the focus to the button.
    steps.push_back([](HWND dialog) {
        // Sent straight to the focused window, so each key is handled before the label is read.
        const auto press = [](WPARAM key) { SendMessageW(GetFocus(), WM_KEYDOWN, key, 1); };
        SetFocus(GetDlgItem(dialog, IDOK));
        // The keypad plus zooms in from 6 % to 13 % and moves the focus to the zoom-in button.
        press(VK_ADD);
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "13 %");
        EXPECT_TRUE(IsFocused(dialog, IDC_ZOOM_IN));
        press(VK_OEM_PLUS);
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "25 %");
        // Period zooms in like plus, comma zooms out like minus.
        press(VK_OEM_PERIOD);
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "50 %");
        press(VK_OEM_COMMA);
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "25 %");
        EXPECT_TRUE(IsFocused(dialog, IDC_ZOOM_OUT));
        press(VK_OEM_MINUS);
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "13 %");
        PressKey(VK_ADD);  // real input, through the dialog's own key handling
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "25 %");
        PressKey(VK_SUBTRACT);
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "13 %");
        // The wheel over the preview zooms, whatever has the focus, one level per message.
        SetFocus(GetDlgItem(dialog, IDC_BIAS_EDIT));
        MoveMouse(dialog, 250, 190);
        // Two notches at once still zoom by only one level.
        Wheel(240);
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "25 %");
        // The bias edit has the focus, yet the wheel over the preview zooms instead of moving its
        // slider.
        EXPECT_EQ(SliderPosition(dialog, IDC_BIAS_SLIDER), 0);
        Wheel(60);
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "25 %");
        // A whole notch down returns to 13 %.
        Wheel(-120);
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "13 %");
        Cancel(dialog);
    });
    EXPECT_FALSE(RunDialog(steps).timedOut);
}

TEST_F(PreviewTest, BelowHalfTheInputIsShownAsItIs) {
    std::vector<ModalStep> steps = {[](HWND dialog) {
        Click(dialog, IDC_ZOOM_OUT);
        Click(dialog, IDC_ZOOM_OUT);
    }};
    Wait(steps);
    // 25 %: the whole 2000 x 1000 image in 500 x 250 display pixels, limited to 480 wide.
    steps.push_back(Expect(kDefaultParameters, {0, 0, 0, 0, 0.25, 40, 0, 480, 250, false}, "25 %"));
    steps.push_back([](HWND dialog) { Click(dialog, IDC_ZOOM_IN); });
    Wait(steps);
    // 50 %: smoothed, from the crop of 980 x 740 limited to the image.
    steps.push_back(
        Expect(kDefaultParameters, {510, 130, 980, 740, 0.5, 520, 140, 480, 360, true}, "50 %"));
    steps.push_back(Cancel);
    RunDialog(steps);
}

TEST_F(PreviewTest, FitOnDoubleClickAndFullSizeAtTheCursorOnRightClick) {
    std::vector<ModalStep> steps = {[](HWND dialog) {
        MoveMouse(dialog, 300, 200);
        for (DWORD flag :
             {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
            MouseButton(flag);
        }
    }};
    Wait(steps);
    steps.push_back([](HWND dialog) {
        // Fit of 2000 x 1000: 480 / 2000 = 0.24, level 1 with a fraction.
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "24 %");
        // After fit the image is 480 x 240 from row 70, so (370, 250) is display pixel (360, 180),
        // which at 0.24 is image pixel (1500, 750).
        MoveMouse(dialog, 370, 250);
        MouseButton(MOUSEEVENTF_RIGHTDOWN);
        MouseButton(MOUSEEVENTF_RIGHTUP);
    });
    Wait(steps);
    // The point under the cursor, (1500, 750), is now the centre: crop from (1250, 560).
    steps.push_back(Expect(kDefaultParameters,
                           {1250, 560, 500, 380, 1.0, 1260, 570, 480, 360, true},
                           "100 % at the cursor"));
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "100 %");
        Cancel(dialog);
    });
    RunDialog(steps);
}

TEST_F(PreviewTest, DraggingPansWithTheInputShownUntilTheButtonIsUp) {
    std::vector<ModalStep> steps = {[](HWND dialog) {
        MoveMouse(dialog, 250, 190);
        MouseButton(MOUSEEVENTF_LEFTDOWN);
    }};
    Wait(steps);
    // The mouse moves by (-100, -50), so the view moves by (100, 50) from (760, 320) to (860,
    // 370).
    steps.push_back([](HWND dialog) { MoveMouse(dialog, 150, 140); });
    Wait(steps);
    // While the button is down the input is shown as it is, already moved by (100, 50).
    steps.push_back(
        Expect(kDefaultParameters, {0, 0, 0, 0, 1.0, 860, 370, 480, 360, false}, "dragging"));
    steps.push_back([this](HWND) {
        // The hand shows while dragging.
        EXPECT_EQ(uiHooks.cursors.back(), kPSCursorHand);
        MouseButton(MOUSEEVENTF_LEFTUP);
    });
    Wait(steps);
    steps.push_back(Expect(kDefaultParameters, {850, 360, 500, 380, 1.0, 860, 370, 480, 360, true},
                           "after the drag"));
    // The middle button pans too; far beyond the dialog the view stops at the image's edge.
    steps.push_back([](HWND dialog) { MoveMouse(dialog, 480, 140); });
    Wait(steps);
    steps.push_back([](HWND) { MouseButton(MOUSEEVENTF_MIDDLEDOWN); });
    Wait(steps);
    steps.push_back([](HWND dialog) { MoveMouse(dialog, -600, 140); });
    Wait(steps);
    steps.push_back([](HWND) { MouseButton(MOUSEEVENTF_MIDDLEUP); });
    Wait(steps);
    steps.push_back(Expect(kDefaultParameters,
                           {1500, 360, 500, 380, 1.0, 1520, 370, 480, 360, true}, "at the edge"));
    steps.push_back(Cancel);
    RunDialog(steps);
}

TEST_F(PreviewTest, LosingTheCaptureEndsTheDrag) {
    std::size_t paints = 0;
    std::vector<ModalStep> steps = {[](HWND dialog) {
        MoveMouse(dialog, 250, 190);
        MouseButton(MOUSEEVENTF_LEFTDOWN);
    }};
    Wait(steps);
    // Another window takes the capture while the button is still down.
    steps.push_back([this](HWND) { SetCapture(owner.window()); });
    Wait(steps);
    // The drag ended: the view is smoothed again, and moving no longer pans.
    steps.push_back(Expect(kDefaultParameters, {750, 310, 500, 380, 1.0, 760, 320, 480, 360, true},
                           "capture lost"));
    steps.push_back([&](HWND dialog) {
        paints = display.calls.size();
        ReleaseCapture();
        MoveMouse(dialog, 100, 100);
    });
    Wait(steps);
    steps.push_back([&](HWND) {
        // Neither the move nor the button going up afterwards paints anything.
        MouseButton(MOUSEEVENTF_LEFTUP);
        EXPECT_EQ(display.calls.size(), paints);
    });
    Wait(steps);
    steps.push_back(Expect(kDefaultParameters, {750, 310, 500, 380, 1.0, 760, 320, 480, 360, true},
                           "button up"));
    steps.push_back(Cancel);
    RunDialog(steps);
}

// The screen colour that the host drew for display pixel (x, y) of the last paint.
std::uint32_t DrawnColour(const DisplayCall& call, int x, int y) {
    // The planes start at row y, column x of the last display image and are spaced planeBytes
    // apart.
    return ScreenColour(call.map.imageMode, call.planes.data() + y * call.map.rowBytes + x,
                        call.map.planeBytes);
}

TEST_F(PreviewTest, CapturesShowTheImageInItsFrameWithBandsAndTheFocusedThumb) {
    std::vector<ModalStep> steps = {
        [](HWND dialog) { SetFocus(GetDlgItem(dialog, IDC_THRESHOLD_EDIT)); }};
    Wait(steps, 5);
    steps.push_back([this](HWND dialog) {
        const WindowPixels capture = CaptureClient(dialog);
        // Kept as a file to look at by eye.
        capture.SavePng("dialog-100.png");
        for (const POINT frame :
             {POINT{10, 10}, POINT{10, 200}, POINT{489, 200}, POINT{250, 10}, POINT{250, 369}}) {
            EXPECT_EQ(capture.At(frame.x, frame.y), kBlack) << frame.x << ", " << frame.y;
        }
        ASSERT_FALSE(display.calls.empty());
        // The host drew the display image from (10, 10), inside the frame.
        for (const POINT inside :
             {POINT{250, 190}, POINT{11, 11}, POINT{488, 368}, POINT{300, 60}}) {
            EXPECT_EQ(capture.At(inside.x, inside.y),
                      DrawnColour(display.calls.back(), inside.x - 10, inside.y - 10))
                << inside.x << ", " << inside.y;
        }
        // Threshold 10 puts the thumb at 6 + 10 * (w - 13) / 255; black while its edit has the
        // focus.
        HWND slider = GetDlgItem(dialog, IDC_THRESHOLD_SLIDER);
        RECT rect{};
        GetWindowRect(slider, &rect);
        // For a 268 wide slider: 6 + 10 * 255 / 255 = 16.
        const int thumb = 6 + 10 * (rect.right - rect.left - 13) / 255;
        // The rectangle from screen coordinates into the dialog's client area, where the capture
        // is taken.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(capture.At(rect.left + thumb, rect.top + 8), kBlack);
        // Twelve pixels to the right is past the thumb.
        EXPECT_NE(capture.At(rect.left + thumb + 12, rect.top + 8), kBlack);
        // A double click on the preview fits the image.
        MoveMouse(dialog, 300, 200);
        for (DWORD flag :
             {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
            MouseButton(flag);
        }
    });
    Wait(steps, 5);
    steps.push_back([this](HWND dialog) {
        // Fitted, 2000 x 1000 shows as 480 x 240 from row 70, with black bands above and below.
        const WindowPixels capture = CaptureClient(dialog);
        capture.SavePng("dialog-fitted.png");
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "24 %");
        for (const POINT band :
             {POINT{250, 40}, POINT{100, 69}, POINT{250, 310}, POINT{400, 340}}) {
            EXPECT_EQ(capture.At(band.x, band.y), kBlack) << band.x << ", " << band.y;
        }
        for (const POINT inside : {POINT{250, 190}, POINT{11, 70}, POINT{488, 309}}) {
            EXPECT_EQ(capture.At(inside.x, inside.y),
                      DrawnColour(display.calls.back(), inside.x - 10, inside.y - 70))
                << inside.x << ", " << inside.y;
        }
        Cancel(dialog);
    });
    RunDialog(steps);
}

TEST_F(PreviewTest, RefusedBuffersLeaveTheImageBlack) {
    for (const char* refusal : {"allocateProc", "bufferLockProc"}) {
        SCOPED_TRACE(refusal);
        // Every call of the named procedure now fails.
        host.FailAlways(refusal);
        display.calls.clear();
        std::vector<ModalStep> steps;
        Wait(steps, 5);
        steps.push_back([](HWND dialog) {
            const WindowPixels capture = CaptureClient(dialog);
            // Every seventh pixel of the preview area is checked.
            for (int y = 10; y <= 369; y += 7) {
                for (int x = 10; x <= 489; x += 7) {
                    // Points over a child window are passed over.
                    if (ChildWindowFromPoint(dialog, {x, y}) != dialog)
                        continue;  // the zoom controls
                    EXPECT_EQ(capture.At(x, y), kBlack) << x << ", " << y;
                }
            }
            Click(dialog, IDC_ZOOM_IN);  // still usable
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        RunDialog(steps);
        // OK still succeeds without any preview.
        EXPECT_EQ(startResult, noErr);
        // With no buffer, displayPixels was never called.
        EXPECT_TRUE(display.calls.empty());
        EXPECT_EQ(buffers.Outstanding(), 0);
        EXPECT_TRUE(host.misuse.empty()) << host.misuse.front();
        host.FailOnCall(refusal, 0);
    }
}

}  // namespace
}  // namespace rindle
