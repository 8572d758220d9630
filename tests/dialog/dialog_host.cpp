/*
 * Supplies the dialog fixture and its helpers: SetUp loads the module and gives it an 8-bit RGB
 * image painted by PaintArtwork, and RunDialog calls Parameters, overwrites the block in the
 * handle that record.parameters holds, then runs Start inside DriveModalDialog so that the steps
 * act on the modal dialog. The other helpers read controls and move the real cursor.
 */
#include "tests/dialog/dialog_host.h"

#include <cmath>

#include "host/suites.h"

namespace rindle {

void PaintArtwork(HostImage& image) {
    const ImageLayout& layout = image.Layout();
    const double cx = layout.width * 0.5, cy = layout.height * 0.5, radius = std::min(cx, cy) * 0.8;
    for (std::int32_t y = 0; y < layout.height; ++y) {
        for (std::int32_t x = 0; x < layout.width; ++x) {
            const bool disc = std::hypot(x - cx, y - cy) < radius;
            // x - y * 2 can be negative and % keeps its sign, so abs covers both sides of each
            // stripe: x 0, y 6 gives -12 % 97 = -12, abs 12, just outside the band.
            const bool band = std::abs((x - y * 2) % 97) < 12;
            std::uint8_t* pixel = image.pixels.data() + std::size_t(y) * image.RowBytes() +
                                  std::size_t(x) * image.PixelBytes();
            for (int k = 0; k < layout.planes; ++k) {
                double value = 0.15 + 0.1 * k + 0.2 * x / std::max(layout.width, 1);
                // Later assignments win: the band overrides the disc, which overrides the
                // gradient.
                if (disc) value = 0.9 - 0.2 * k;
                if (band) value = 0.05 * (k + 1);
                StoreSample(pixel + k * image.SampleBytes(), layout.depth, std::min(value, 1.0));
            }
        }
    }
}

void DialogTest::SetUp() {
    // Events that the windows of the previous test left behind (focus, unmapping) are handled
    // before this test's dialog opens, not while its steps run.
    PumpMessages(200);
    ASSERT_TRUE(host.Load(RINDLE_MODULE_PATH)) << host.loadError;
    UseImage({plugInModeRGBColor, 3, 8, 2000, 1000});
}

void DialogTest::UseImage(const ImageLayout& layout) {
    // The old image is destroyed before the new one is made, so two never exist at once.
    image.reset();
    image = std::make_unique<HostImage>(host, layout);
    PaintArtwork(*image);
}

ModalOutcome DialogTest::RunDialog(const std::vector<ModalStep>& steps,
                                   const ParameterBlock& block) {
    EXPECT_EQ(host.Call(filterSelectorParameters), noErr);
    // Written after Parameters, so the given block replaces whatever Parameters left in the handle
    // before Start reads it.
    Block() = block;
    // Away from where the dialog opens: a window that appears under the cursor gets a mouse move.
    SetCursorPos(0, 0);
    ModalScript script{steps, 15000};
    // Start runs inside the driver so that its modal loop is fed the steps; startResult is set
    // only once Start returns.
    return DriveModalDialog([this] { startResult = host.Call(filterSelectorStart); }, script);
}

ParameterBlock& DialogTest::Block() {
    return *host.HandleData<ParameterBlock>(host.record.parameters);
}

void Wait(std::vector<ModalStep>& steps, int ticks) {
    for (int i = 0; i < ticks; ++i) steps.push_back([](HWND) {});
}

std::string Text(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

int SliderPosition(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageW(dialog, id, WM_USER, 0, 0));  // TBM_GETPOS
}

bool IsFocused(HWND dialog, int id) { return GetFocus() == GetDlgItem(dialog, id); }

void TypeInto(HWND dialog, int id, const char* text) {
    HWND edit = GetDlgItem(dialog, id);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

POINT ToScreen(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

void MoveMouse(HWND window, int x, int y) {
    const POINT point = ToScreen(window, x, y);
    SetCursorPos(point.x, point.y);
}

}  // namespace rindle
