/*
 * Copies a window's client area into top-down 0x00RRGGBB words through a 32-bit DIB section and
 * writes them out as an RGB PNG. CaptureClient blits from the window DC into the section, then
 * copies and masks the bits; SavePng splits each word into red, green and blue bytes.
 */
#include "tests/dialog/window_pixels.h"

#include <string>

#include "testhost/png_file.h"

namespace rindle {

WindowPixels CaptureClient(HWND window) {
    WindowPixels capture;
    RECT client{};
    GetClientRect(window, &client);
    capture.width = client.right;
    capture.height = client.bottom;
    // An empty client area returns zero size and no pixels without touching GDI.
    if (capture.width <= 0 || capture.height <= 0) return capture;
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = capture.width;
    info.bmiHeader.biHeight = -capture.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, capture.width, capture.height, source, 0, 0, SRCCOPY);
    // Makes sure the blit has been written into the section before its memory is read.
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    capture.pixels.assign(words, words + std::size_t(capture.width) * capture.height);
    // The top byte of a 32-bit BI_RGB pixel carries no colour; clearing it lets pixels compare
    // equal to constants such as kBlack.
    for (std::uint32_t& pixel : capture.pixels) pixel &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return capture;
}

bool WindowPixels::SavePng(const char* name) const {
    const std::string directory = RINDLE_CAPTURE_DIR;
    // The result is ignored, so a directory that already exists is fine.
    CreateDirectoryA(directory.c_str(), nullptr);
    PngImage png{width, height, 3, 8, {}};
    png.samples.reserve(pixels.size() * 3);
    for (std::uint32_t pixel : pixels) {
        png.samples.push_back(static_cast<std::uint8_t>(pixel >> 16));
        png.samples.push_back(static_cast<std::uint8_t>(pixel >> 8));
        png.samples.push_back(static_cast<std::uint8_t>(pixel));
    }
    return WritePng(directory + "/" + name, png, nullptr);
}

}  // namespace rindle
