#pragma once
// Where the shell's dialogs are placed: pure arithmetic on screen coordinates, kept apart from
// the window procedures so that it can be tested without windows.
#include <algorithm>

namespace rindle {

struct ScreenRect {
    int left, top, right, bottom;
};

struct ScreenPoint {
    int x, y;
};

// The About box: centred over `over` (the parent's window rectangle, or the whole screen),
// then kept from starting left of or above the screen, and from reaching past its right or
// bottom edge. The second limit wins for a box larger than the screen.
constexpr ScreenPoint AboutBoxPosition(ScreenRect over, int width, int height, int screenWidth,
                                       int screenHeight) {
    int x = (over.left + over.right) / 2 - width / 2;
    int y = (over.top + over.bottom) / 2 - height / 2;
    x = std::min(std::max(x, 0), screenWidth - width);
    y = std::min(std::max(y, 0), screenHeight - height);
    return {x, y};
}

// A dialog driven by GenericProc: centred horizontally over `area` (the parent's client area in
// screen coordinates) and shifted left by about one caption button, one third of the way down
// the free space; moved back onto the screen where it would reach past its right or bottom
// edge.
constexpr ScreenPoint CenterDialogPosition(ScreenRect area, int width, int height,
                                           int captionButtonWidth, bool hasSystemMenu,
                                           int screenWidth, int screenHeight) {
    const int shift =
        hasSystemMenu ? captionButtonWidth : captionButtonWidth - captionButtonWidth / 3;
    int x = area.left + std::max(area.right - area.left - width, 0) / 2 - shift;
    int y = area.top + std::max(area.bottom - area.top - height, 0) / 3;
    if (x + width > screenWidth) x = std::max(screenWidth - width, 0);
    if (y + height > screenHeight) y = std::max(screenHeight - height, 0);
    return {x, y};
}

}  // namespace rindle
