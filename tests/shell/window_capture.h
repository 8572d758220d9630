#pragma once
// Pictures of windows for a person to look at, written as PNG files under the build tree.
#include <windows.h>

namespace rindle {

// Copies the window, frame included, from its window DC (under Wine, PrintWindow draws
// nothing) and writes it to RINDLE_CAPTURE_DIR/name. False when the copy or the write fails.
bool SaveWindowCapture(HWND window, const char* name);

}  // namespace rindle
