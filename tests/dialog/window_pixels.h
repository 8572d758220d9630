#pragma once
// The pixels of a window's client area as the screen shows them, copied with BitBlt from the
// window's DC (under Wine, PrintWindow draws nothing), for tests to check and for a person to
// look at as PNG files under build/dialog/.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace rindle {

struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows from the top

    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    // Writes RINDLE_CAPTURE_DIR/name; false when it cannot.
    bool SavePng(const char* name) const;
};

WindowPixels CaptureClient(HWND window);

inline constexpr std::uint32_t kBlack = 0x000000;

}  // namespace rindle
