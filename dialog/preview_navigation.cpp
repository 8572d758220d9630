// The preview's state and navigation: zoom levels, fit, 100 % at the cursor, panning by
// dragging, and the host cursors over the preview.
#include <windows.h>

#include <cstdio>

#include "dialog/parameter_dialog_ids.h"
#include "dialog/parameter_dialog_proc.h"
#include "dialog/preview.h"
#include "dialog/ui_hooks.h"
#include "shell/shell_state.h"

namespace rindle {
namespace {

// The cursor in the dialog's client pixels; (0, 0), outside the preview, when it cannot be read.
POINT CursorInDialog(HWND dialog) {
    POINT cursor{};
    if (!GetCursorPos(&cursor) || !ScreenToClient(dialog, &cursor)) return {0, 0};
    return cursor;
}

// Shows a host cursor through the UI hooks suite. When the suite cannot be had the dialog ends
// at once, as a cancel; RunParameterDialog then reports the acquisition's code.
bool SetHostCursor(HWND dialog, const char* cursorName) {
    const PSUIHooksSuite* suite = nullptr;
    if (GetUIHooksSuite(&suite) != 0) {
        EndDialog(dialog, 0);
        return false;
    }
    if (suite && suite->SetCursor) suite->SetCursor(cursorName);
    return true;
}

void StepPreviewDrag(HWND dialog, PreviewState& state) {
    if (!SetHostCursor(dialog, kPSCursorHand)) return;
    const double scale = PreviewScale(state);
    const POINT cursor = CursorInDialog(dialog);
    state.centerX += (state.lastCursor.x - cursor.x) / scale;
    state.centerY += (state.lastCursor.y - cursor.y) / scale;
    state.lastCursor = cursor;
    UpdatePreview(dialog, true, true);
}

}  // namespace

PreviewState* FindPreviewState(HWND dialog) {
    return reinterpret_cast<PreviewState*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

PreviewState* CreatePreviewState(PreviewState* state, HWND dialog) {
    const SliderValues values = ReadSliderValues(dialog);
    state->cachedThreshold = values.threshold;
    state->cachedSoftness = values.softness;
    state->cachedBias = values.bias;
    SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    const ImageSize size = GetImageSize();
    state->centerX = size.columns / 2;
    state->centerY = size.rows / 2;
    return state;
}

void DestroyPreviewState(PreviewState* state) {
    ReleasePreviewBuffers(*state);
    delete state;
}

void SetZoom(HWND dialog, std::int32_t level, double fraction) {
    PreviewState* state = FindPreviewState(dialog);
    if (!state) return;
    state->zoomLevel = level;
    state->zoomFraction = fraction;
    char label[32];
    std::snprintf(label, sizeof label, "%d %%", static_cast<int>(ZoomPercent(ZoomOf(*state))));
    SetDlgItemTextA(dialog, IDC_ZOOM_LABEL, label);
    UpdatePreview(dialog, true, false);
}

void ZoomIn(HWND dialog) {
    const PreviewState* state = FindPreviewState(dialog);
    if (!state) return;
    if (const auto zoom = ZoomInTarget(ZoomOf(*state)))
        SetZoom(dialog, zoom->level, zoom->fraction);
}

void ZoomOut(HWND dialog) {
    const PreviewState* state = FindPreviewState(dialog);
    if (!state) return;
    if (const auto zoom = ZoomOutTarget(ZoomOf(*state)))
        SetZoom(dialog, zoom->level, zoom->fraction);
}

// One level per wheel message, whatever its number of notches.
void ZoomByWheel(HWND dialog, std::int32_t notches) {
    if (notches > 0) ZoomIn(dialog);
    if (notches < 0) ZoomOut(dialog);
}

void FitPreview(HWND dialog) {
    const ImageSize size = GetImageSize();
    if (const auto zoom = FitZoom(size.rows, size.columns))
        SetZoom(dialog, zoom->level, zoom->fraction);
}

// 100 % centred on the image point under the cursor; from 100 % up the centre stays.
void ZoomToCursor(HWND dialog) {
    PreviewState* state = FindPreviewState(dialog);
    if (!state) return;
    if (state->zoomLevel < kZoomLevel100) {
        const double scale = PreviewScale(*state);
        const ImageSize size = GetImageSize();
        const POINT cursor = CursorInDialog(dialog);
        state->centerX =
            CenterUnderCursor(cursor.x, kPreviewCenterX, scale, state->viewCenterX, size.columns);
        state->centerY =
            CenterUnderCursor(cursor.y, kPreviewCenterY, scale, state->viewCenterY, size.rows);
    }
    SetZoom(dialog, kZoomLevel100, 0.0);
}

void BeginPreviewDrag(HWND dialog) {
    PreviewState* state = FindPreviewState(dialog);
    if (!state || !IsInPreview(dialog)) return;
    SetCapture(dialog);
    state->dragging = true;
    state->lastCursor = CursorInDialog(dialog);
    UpdatePreview(dialog, true, false);
}

void OnPreviewMouseMove(HWND dialog) {
    PreviewState* state = FindPreviewState(dialog);
    if (state && state->dragging) {
        StepPreviewDrag(dialog, *state);
        return;
    }
    const bool hand = IsInPreview(dialog) && state && state->pannable;
    SetHostCursor(dialog, hand ? kPSCursorHand : kPSCursorArrow);
}

// Ends a drag, or nothing: the preview renders through the engine again either way.
void EndPreviewDrag(HWND dialog) {
    PreviewState* state = FindPreviewState(dialog);
    // Cleared first, so that the WM_CAPTURECHANGED of the release finds no drag.
    if (state) state->dragging = false;
    ReleaseCapture();
    UpdatePreview(dialog, true, false);
}

// Another window took the capture: the drag ends where it stands.
void OnPreviewCaptureLost(HWND dialog) {
    PreviewState* state = FindPreviewState(dialog);
    if (!state || !state->dragging) return;
    state->dragging = false;
    UpdatePreview(dialog, true, false);
}

bool IsInPreview(HWND dialog) {
    const POINT cursor = CursorInDialog(dialog);
    return FindPreviewState(dialog) && IsInPreviewArea(cursor.x, cursor.y);
}

ImageSize GetImageSize() {
    const FilterRecord& record = *CurrentFilterRecord();
    if (IsBigDocument(record))
        return {record.bigDocumentData->imageSize32.v, record.bigDocumentData->imageSize32.h};
    return {record.imageSize.v, record.imageSize.h};
}

}  // namespace rindle
