// The preview: zoom levels, fit and 100 % at the cursor, panning, the rendering of the visible
// crop through the engine, the host buffers, and the painting through displayPixels.
#include "tests/dialog/dialog_host.h"
#include "tests/dialog/window_pixels.h"

namespace rindle {
namespace {

TEST_F(DialogTest, ScreenshotAtFullSize) {
    std::vector<ModalStep> steps;
    Wait(steps, 5);
    steps.push_back([](HWND dialog) {
        const WindowPixels capture = CaptureClient(dialog);
        EXPECT_TRUE(capture.SavePng("dialog-100.png"));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    RunDialog(steps);
}

}  // namespace
}  // namespace rindle
