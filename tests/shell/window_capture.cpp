/*
 * Captures a window into a top-down 32-bit DIB by copying from its window DC, converts the BGRA
 * pixels to RGB, and writes them as a PNG. It returns false for an empty window, a failed copy or
 * a failed write. GDI objects are released before the result is checked.
 */
#include "tests/shell/window_capture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "testhost/png_file.h"

namespace rindle {

bool SaveWindowCapture(HWND window, const char* name) {
    // The window is painted synchronously first, so the copy sees current content.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN |
                                               RDW_UPDATENOW | RDW_ERASENOW);
    RECT box{};
    GetWindowRect(window, &box);
    const int width = box.right - box.left, height = box.bottom - box.top;
    // A zero or inverted size, such as a minimized window, cannot be captured.
    if (width <= 0 || height <= 0) return false;

    // A top-down 32-bit DIB, read back as BGRA rows.
    BITMAPINFO info{};
    // A negative height makes row 0 the top row. 32-bit rows need no padding, so pixel i starts at
    // byte i*4.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC windowDc = GetWindowDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    HBITMAP picture = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memoryDc, picture);
    const bool copied = BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    // Waits for GDI to finish drawing before the bits are read.
    GdiFlush();

    PngImage png{width, height, 3, 8, std::vector<std::uint8_t>(std::size_t(width) * height * 3)};
    std::vector<std::uint8_t>& rgb = png.samples;
    const auto* bgra = static_cast<const std::uint8_t*>(bits);
    // If the DIB could not be created, bits is null and the loop is skipped, but cleanup still
    // runs.
    for (std::size_t i = 0; bits != nullptr && i < std::size_t(width) * height; ++i) {
        rgb[i * 3] = bgra[i * 4 + 2];
        rgb[i * 3 + 1] = bgra[i * 4 + 1];
        rgb[i * 3 + 2] = bgra[i * 4];
    }
    // The old bitmap is restored before the DIB is deleted, because a bitmap selected into a DC
    // cannot be deleted.
    SelectObject(memoryDc, old);
    DeleteObject(picture);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    if (!copied || bits == nullptr) return false;

    // The result is ignored, since an existing directory also makes this call fail.
    CreateDirectoryA(RINDLE_CAPTURE_DIR, nullptr);
    return WritePng(std::string(RINDLE_CAPTURE_DIR) + "/" + name, png, nullptr);
}

}  // namespace rindle
