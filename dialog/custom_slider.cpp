/*
 * Implements a horizontal slider window class whose state sits in a module-wide table keyed by
 * window handle. WM_CREATE adds an entry, WM_DESTROY erases it, and unregistering the class clears
 * it. The procedure answers the trackbar position and range messages from that state and drives
 * drags: a press records the start and takes the capture, moves follow the mouse, and a release or
 * lost capture ends the drag. Each mouse-driven change goes to the parent as WM_HSCROLL, and the
 * final value goes to the buddy edit as one undoable change.
 */
#include "dialog/custom_slider.h"

#include <windows.h>
// After windows.h, whose declarations these need.
#include <commctrl.h>
#include <windowsx.h>

#include <map>
#include <new>

#include "dialog/parameter_dialog_proc.h"
#include "dialog/preview.h"
#include "dialog/slider_geometry.h"

namespace rindle {
namespace {

// The states of all slider windows of the module, by window; emptied when the module unloads.
std::map<HWND, SliderState>& SliderTable() {
    // A std::map keeps each entry at one address while other windows' entries come and go, so a
    // pointer from FindSliderState stays good until its own window is erased.
    static std::map<HWND, SliderState> table;
    return table;
}

// Nonzero once the class is registered; registration and unregistration both test it.
ATOM sliderClass = 0;

SliderRange RangeOf(const SliderState& state) { return {state.rangeMin, state.rangeMax}; }

// The control's width: its window rectangle's, as the geometry is defined on it.
std::int32_t SliderWidth(HWND slider) {
    RECT window{};
    GetWindowRect(slider, &window);
    return window.right - window.left;
}

void RepaintSliderStrip(HWND slider, const SliderState& state) {
    const SliderStrip strip =
        SliderRepaintStrip(state.paintedPos, state.pos, RangeOf(state), SliderWidth(slider));
    RECT client{};
    GetClientRect(slider, &client);
    const RECT rect{strip.left, 0, strip.right, client.bottom};
    // Only the strip is marked, so only the strip changes on the screen.
    InvalidateRect(slider, &rect, FALSE);
    // Sent, not posted, so the paint runs before this returns and records paintedPos; BeginPaint
    // there clips the drawing to the marked strip.
    SendMessageW(slider, WM_PAINT, 0, 0);
    ValidateRect(slider, &rect);
}

// Shadow on the left and top, highlight on the right and bottom, and a black rectangle one pixel
// inside; for w = 200 the outer edge spans x 6 to 193 and the inner 7 to 192.
void DrawGroove(HDC dc, std::int32_t w, HPEN shadow, HPEN highlight) {
    SelectObject(dc, shadow);
    MoveToEx(dc, 6, 6, nullptr);
    LineTo(dc, 6, 0);
    LineTo(dc, w - 7, 0);
    SelectObject(dc, highlight);
    LineTo(dc, w - 7, 6);
    LineTo(dc, 6, 6);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 7, 5, nullptr);
    LineTo(dc, 7, 1);
    LineTo(dc, w - 8, 1);
    LineTo(dc, w - 8, 5);
    LineTo(dc, 7, 5);
}

// An upward pentagon with its apex at (t, 0), 12 pixels wide and high, filled black when focused;
// highlight on the left edges and shadow on the bottom and right, one pixel inside.
void DrawThumb(HDC dc, std::int32_t t, bool focused, HPEN shadow, HPEN highlight) {
    const POINT outline[] = {{t, 0}, {t - 6, 6}, {t - 6, 12}, {t + 6, 12}, {t + 6, 6}};
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, focused ? GetStockObject(BLACK_BRUSH) : GetSysColorBrush(COLOR_BTNFACE));
    Polygon(dc, outline, 5);
    SelectObject(dc, highlight);
    MoveToEx(dc, t, 1, nullptr);
    LineTo(dc, t - 5, 6);
    LineTo(dc, t - 5, 11);
    SelectObject(dc, shadow);
    LineTo(dc, t + 5, 11);
    LineTo(dc, t + 5, 6);
    LineTo(dc, t, 1);
}

// Draws the whole client area each time; a partial invalidation clips it to the strip. The old pen
// and brush are selected back before the created pens are deleted. paintedPos is set even when
// BeginPaint gives no context.
void SliderOnPaint(HWND slider, SliderState& state) {
    const std::int32_t w = SliderWidth(slider);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(slider, &paint);
    if (dc) {
        RECT client{};
        GetClientRect(slider, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HPEN highlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        DrawGroove(dc, w, shadow, highlight);
        const bool focused = state.buddyEdit && GetFocus() == state.buddyEdit;
        DrawThumb(dc, SliderThumbCenter(state.pos, RangeOf(state), w), focused, shadow, highlight);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(shadow);
        DeleteObject(highlight);
    }
    EndPaint(slider, &paint);
    state.paintedPos = state.pos;
}

void SliderSetFromMouse(HWND slider, SliderState& state, std::int32_t x) {
    state.pos = SliderPositionFromX(x, RangeOf(state), SliderWidth(slider));
    // lParam carries the slider handle, by which the dialog finds the pair to update.
    SendMessageW(GetParent(slider), WM_HSCROLL, TB_THUMBPOSITION, reinterpret_cast<LPARAM>(slider));
    // The edit's ChildControlProc repaints the slider when the edit gains the focus.
    if (!state.buddyEdit || GetFocus() == state.buddyEdit) {
        RepaintSliderStrip(slider, state);
    } else {
        SetFocus(state.buddyEdit);
    }
}

// Stored before the click moves the thumb, so the undo returns to where the thumb stood before the
// press.
void SliderOnLButtonDown(HWND slider, SliderState& state, std::int32_t x) {
    state.dragStartPos = state.pos;
    SliderSetFromMouse(slider, state, x);
    SetCapture(slider);
    state.tracking = true;
}

// Writes the final position into the buddy edit as an undoable change from the position at the
// start of the drag; the edit's notifications are not copied back to the slider meanwhile.
void SliderFinishDrag(HWND slider, const SliderState& state) {
    HWND dialog = GetParent(slider);
    PreviewState* preview = FindPreviewState(dialog);
    if (!preview || !state.buddyEdit) return;
    // Muted because SetEditValue first writes the start value as text, whose change notification
    // would otherwise move the slider back to dragStartPos.
    preview->editSyncMuted = true;
    SetEditValue(dialog, GetDlgCtrlID(state.buddyEdit), state.pos, true, state.dragStartPos);
    preview->editSyncMuted = false;
}

void SliderOnLButtonUp(HWND slider, SliderState& state) {
    if (!state.tracking) return;
    // Cleared first, so that the WM_CAPTURECHANGED of the release finds no drag.
    state.tracking = false;
    ReleaseCapture();
    SliderFinishDrag(slider, state);
}

// Another window took the capture: the drag ends where it stands.
void SliderOnCaptureLost(HWND slider, SliderState& state) {
    // A capture change after a normal release finds tracking already false and writes nothing a
    // second time.
    if (!state.tracking) return;
    state.tracking = false;
    SliderFinishDrag(slider, state);
}

// With range 0..100, a position of 250 is limited to 100 before the strip is repainted.
void SliderOnSetPos(HWND slider, SliderState& state, LPARAM position) {
    if (position == state.pos) return;
    state.pos = LimitToRange(position, RangeOf(state));
    RepaintSliderStrip(slider, state);
}

// Reads the low and high 16-bit words as unsigned values; pos and painting are left as they are.
void SliderOnSetRange(SliderState& state, LPARAM range) {
    state.rangeMin = LOWORD(range);
    state.rangeMax = HIWORD(range);
}

LRESULT SliderOnCreate(HWND slider, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        SliderTable()[slider] = SliderState{};
    } catch (const std::bad_alloc&) {
        return -1;  // the window is not created
    }
    return DefWindowProcW(slider, message, wParam, lParam);
}

void SliderOnDestroy(HWND slider) { SliderTable().erase(slider); }

}  // namespace

SliderState* FindSliderState(HWND slider) {
    auto found = SliderTable().find(slider);
    return found == SliderTable().end() ? nullptr : &found->second;
}

LRESULT CALLBACK CustomSliderProc(HWND slider, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_CREATE comes first because no state exists before it; messages that break out of the
    // switch also reach the default procedure.
    if (message == WM_CREATE) return SliderOnCreate(slider, message, wParam, lParam);
    SliderState* state = FindSliderState(slider);
    if (!state) return DefWindowProcW(slider, message, wParam, lParam);
    switch (message) {
        case WM_DESTROY:
            SliderOnDestroy(slider);
            break;
        // With a buddy, the keyboard focus always passes on to the edit.
        case WM_SETFOCUS:
            if (state->buddyEdit) SetFocus(state->buddyEdit);
            break;
        case WM_PAINT:
            SliderOnPaint(slider, *state);
            return 0;
        case WM_LBUTTONDOWN:
            SliderOnLButtonDown(slider, *state, GET_X_LPARAM(lParam));
            break;
        case WM_MOUSEMOVE:
            if (state->tracking) SliderSetFromMouse(slider, *state, GET_X_LPARAM(lParam));
            break;
        case WM_LBUTTONUP:
            SliderOnLButtonUp(slider, *state);
            break;
        case WM_CAPTURECHANGED:
            SliderOnCaptureLost(slider, *state);
            break;
        case TBM_GETPOS:
            return state->pos;
        case TBM_GETRANGEMIN:
            return state->rangeMin;
        case TBM_GETRANGEMAX:
            return state->rangeMax;
        case TBM_SETPOS:
            SliderOnSetPos(slider, *state, lParam);
            return 0;
        case TBM_SETRANGE:
            SliderOnSetRange(*state, lParam);
            return 0;
        // Accepted and ignored without default processing: this slider draws no ticks and has no
        // keyboard steps.
        case TBM_SETTICFREQ:
        case TBM_SETPAGESIZE:
        case TBM_SETLINESIZE:
            return 0;
        case SliderMsgSetBuddy:
            state->buddyEdit = reinterpret_cast<HWND>(wParam);
            break;
        case SliderMsgRepaint:
            RepaintSliderStrip(slider, *state);
            break;
    }
    return DefWindowProcW(slider, message, wParam, lParam);
}

// The null class brush leaves the background to SliderOnPaint, which fills it itself.
bool RegisterCustomSliderClass(HINSTANCE module) {
    if (sliderClass != 0) return true;
    WNDCLASSW slider{};
    slider.style = CS_HREDRAW | CS_VREDRAW;
    slider.lpfnWndProc = CustomSliderProc;
    slider.hInstance = module;
    slider.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    slider.lpszClassName = kCustomSliderClass;
    sliderClass = RegisterClassW(&slider);
    // A class that already exists for this module counts as registered.
    if (sliderClass == 0 && GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
        sliderClass = static_cast<ATOM>(GetClassInfoW(module, kCustomSliderClass, &slider));
    }
    return sliderClass != 0;
}

// The flag gates only the unregistration; the flag is reset and every slider state dropped in any
// case, so a later registration starts empty.
void UnregisterCustomSliderClass(HINSTANCE module) {
    if (sliderClass != 0) UnregisterClassW(kCustomSliderClass, module);
    sliderClass = 0;
    SliderTable().clear();
}

}  // namespace rindle
