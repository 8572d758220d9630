#pragma once
// CustomSlider: the plug-in's own horizontal slider window class. It answers the trackbar
// messages that the parameter dialog sends, paints a sunken groove and a pentagon thumb,
// follows the mouse while the left button is held and reports every mouse-driven change to
// its parent with WM_HSCROLL (TB_THUMBPOSITION). It hands the keyboard focus to its buddy edit
// and draws its thumb black while that edit has the focus.
#include <windows.h>

#include <cstdint>

namespace rindle {

inline constexpr const wchar_t* kCustomSliderClass = L"CustomSlider";
// wParam: the buddy edit's window handle.
inline constexpr UINT SliderMsgSetBuddy = 2024;
// Repaints the strip between the last painted and the current thumb.
inline constexpr UINT SliderMsgRepaint = 2025;

struct SliderState {
    std::int32_t pos = 0;
    std::int32_t rangeMax = 100;
    std::int32_t rangeMin = 0;
    std::int32_t paintedPos = 0x7fffffff;  // no paint yet
    std::int32_t dragStartPos = 0;
    bool tracking = false;  // holds the mouse capture for a drag
    HWND buddyEdit = nullptr;
};

LRESULT CALLBACK CustomSliderProc(HWND slider, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the class for the module once; true when it is registered. A failed registration
// is tried again on the next call.
bool RegisterCustomSliderClass(HINSTANCE module);

// Unregisters the class and empties the state table, for the module's unload.
void UnregisterCustomSliderClass(HINSTANCE module);

// The state of a slider window, or null.
SliderState* FindSliderState(HWND slider);

}  // namespace rindle
