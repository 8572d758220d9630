// The modal parameter dialog: three slider-and-edit pairs, OK, Cancel that becomes Reset while
// Alt is held, and the live preview that it paints into its own client area.
#include "dialog/parameter_dialog.h"

#include <windows.h>
// After windows.h, whose declarations it needs.
#include <commctrl.h>

#include <new>

#include "dialog/custom_slider.h"
#include "dialog/parameter_dialog_ids.h"
#include "dialog/parameter_dialog_proc.h"
#include "dialog/preview.h"
#include "dialog/ui_hooks.h"
#include "shell/localized_text.h"
#include "shell/shell_state.h"

namespace rindle {
namespace {

// The host window from the filter record's platformData; none when the host gives none.
HWND OwnerWindow() {
    const PlatformData* platform = CurrentFilterRecord()->platformData;
    return platform ? reinterpret_cast<HWND>(platform->hwnd) : nullptr;
}

// At the stored position, kept on the screen, or centred when none is stored.
void PlaceDialogWindow(HWND dialog, const ParameterBlock& block) {
    RECT window{};
    GetWindowRect(dialog, &window);
    const std::int32_t w = window.right - window.left;
    const std::int32_t h = window.bottom - window.top;
    const ScreenPoint place =
        PlaceDialog(block.dialogX, block.dialogY, w, h, GetSystemMetrics(SM_CXSCREEN),
                    GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(dialog, place.x, place.y, w, h, TRUE);
}

INT_PTR OnInitDialog(HWND dialog) {
    const ParameterBlock& block = *lockedBlock;
    PlaceDialogWindow(dialog, block);
    const std::int32_t values[] = {block.threshold, block.softness, block.bias};
    for (std::size_t i = 0; i < SliderPairs().size(); ++i) {
        const SliderPair& pair = SliderPairs()[i];
        InitSliderPair(dialog, pair.sliderId, pair.editId, pair.max, values[i]);
    }
    SetDlgItemTextA(dialog, IDOK, GetLocalizedText(kTextOk));
    SetDlgItemTextA(dialog, IDC_CANCEL_RESET, GetLocalizedText(kTextCancel));
    if (auto* state = new (std::nothrow) PreviewState) CreatePreviewState(state, dialog);
    SetZoom(dialog, kZoomLevel100, 0.0);
    EnumChildWindows(dialog, SubclassChild, 0);
    return TRUE;  // the system focuses the first tab stop, OK
}

void OnDestroy(HWND dialog, PreviewState* state) {
    if (state) DestroyPreviewState(state);
    SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);
}

INT_PTR OnPaint(HWND dialog, PreviewState* state) {
    if (!state) return 0;
    const SliderValues values = ReadSliderValues(dialog);
    state->cachedThreshold = values.threshold;
    state->cachedSoftness = values.softness;
    state->cachedBias = values.bias;
    PaintPreview(dialog);
    return 0;
}

// The pair whose edit has the keyboard focus, or null.
const SliderPair* PairOfFocusedEdit(HWND dialog) {
    HWND focus = GetFocus();
    if (!focus || GetParent(focus) != dialog) return nullptr;
    return PairOfEdit(GetDlgCtrlID(focus));
}

// Moves a slider by a step, which it limits to its range, and writes the result into its edit;
// the edit's change notification updates the preview.
void StepPair(HWND dialog, const SliderPair& pair, std::int32_t step) {
    HWND slider = GetDlgItem(dialog, pair.sliderId);
    const auto position = static_cast<std::int32_t>(SendMessageW(slider, TBM_GETPOS, 0, 0));
    SendMessageW(slider, TBM_SETPOS, TRUE, SteppedValue(position, step));
    SetEditValue(dialog, pair.editId,
                 static_cast<std::int32_t>(SendMessageW(slider, TBM_GETPOS, 0, 0)), true, -1);
}

INT_PTR OnKeyDown(HWND dialog, WPARAM key) {
    switch (key) {
        case VK_UP:
        case VK_DOWN:
            if (const SliderPair* pair = PairOfFocusedEdit(dialog))
                StepPair(dialog, *pair, key == VK_UP ? 1 : -1);
            return 1;
        case VK_ADD:
            ZoomIn(dialog);
            SetFocus(GetDlgItem(dialog, IDC_ZOOM_IN));
            return 1;
        case VK_SUBTRACT:
            ZoomOut(dialog);
            SetFocus(GetDlgItem(dialog, IDC_ZOOM_OUT));
            return 1;
    }
    return 0;
}

// Cancel shows Reset while Alt is held.
void ShowAltCaption(HWND dialog, PreviewState* state, bool altDown) {
    if (!state) return;
    state->altDown = altDown;
    SetDlgItemTextA(dialog, IDC_CANCEL_RESET, GetLocalizedText(altDown ? kTextReset : kTextCancel));
}

void AcceptDialog(HWND dialog) {
    const SliderValues values = ReadSliderValues(dialog);
    ParameterBlock& block = *lockedBlock;
    block.threshold = values.threshold;
    block.softness = values.softness;
    block.bias = values.bias;
    RECT window{};
    GetWindowRect(dialog, &window);
    block.dialogX = window.left;
    block.dialogY = window.top;
    EndDialog(dialog, 1);
}

// Each edit change renders the preview with the values reset so far.
void ResetPairs(HWND dialog) {
    for (const SliderPair& pair : SliderPairs()) {
        SendDlgItemMessageW(dialog, pair.sliderId, TBM_SETPOS, TRUE, pair.resetValue);
        SetEditValue(dialog, pair.editId, pair.resetValue, false, -1);
    }
}

// The edit's text moves its slider, which limits it; the text itself stays as typed.
void CopyEditToSlider(HWND dialog, const SliderPair& pair) {
    SendDlgItemMessageW(dialog, pair.sliderId, TBM_SETPOS, TRUE, EditValue(dialog, pair.editId));
    UpdatePreview(dialog, false, false);
}

void OnCommand(HWND dialog, PreviewState* state, int id, int code) {
    switch (id) {
        case IDOK:
            AcceptDialog(dialog);
            return;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return;
        case IDC_ZOOM_OUT:
            ZoomOut(dialog);
            return;
        case IDC_ZOOM_IN:
            ZoomIn(dialog);
            return;
        case IDC_CANCEL_RESET:
            if (state && state->altDown) {
                ResetPairs(dialog);
            } else {
                EndDialog(dialog, 0);
            }
            return;
    }
    const SliderPair* pair = PairOfEdit(id);
    if (code == EN_CHANGE && state && !state->editSyncMuted && pair)
        CopyEditToSlider(dialog, *pair);
}

void OnSliderScrolled(HWND dialog, HWND slider) {
    for (const SliderPair& pair : SliderPairs()) {
        if (!slider || GetDlgItem(dialog, pair.sliderId) != slider) continue;
        const auto position = static_cast<std::int32_t>(SendMessageW(slider, TBM_GETPOS, 0, 0));
        SetEditValue(dialog, pair.editId, position, true, -1);
    }
    UpdatePreview(dialog, false, false);
}

void OnButtonDown(HWND dialog) {
    // A click into the client area takes the focus from the edits, so the zoom keys work.
    SetFocus(GetDlgItem(dialog, IDC_FOCUS_SINK));
    BeginPreviewDrag(dialog);
}

// The wheel zooms over the preview, whatever has the focus, and elsewhere steps the pair whose
// edit has the focus.
void OnMouseWheel(HWND dialog, WPARAM wParam) {
    const std::int32_t notches = WheelNotches(static_cast<std::uint32_t>(wParam));
    if (IsInPreview(dialog)) {
        ZoomByWheel(dialog, notches);
        return;
    }
    const SliderPair* pair = PairOfFocusedEdit(dialog);
    if (!pair || notches == 0) return;
    HWND slider = GetDlgItem(dialog, pair->sliderId);
    SendMessageW(slider, TBM_SETPOS, TRUE, SteppedValue(EditValue(dialog, pair->editId), notches));
    SetEditValue(dialog, pair->editId,
                 static_cast<std::int32_t>(SendMessageW(slider, TBM_GETPOS, 0, 0)), true, -1);
    UpdatePreview(dialog, false, false);
}

}  // namespace

INT_PTR CALLBACK ParameterDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    PreviewState* state = FindPreviewState(dialog);
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_DESTROY:
            OnDestroy(dialog, state);
            return 0;
        case WM_PAINT:
            return OnPaint(dialog, state);
        case WM_KEYDOWN:
            return OnKeyDown(dialog, wParam);
        case WM_SYSKEYDOWN:
            if (wParam == VK_MENU) ShowAltCaption(dialog, state, true);
            return 0;
        case WM_SYSKEYUP:
            ShowAltCaption(dialog, state, false);
            return 0;
        case WM_KEYUP:
            if (wParam == VK_MENU) ShowAltCaption(dialog, state, false);
            return 0;
        case WM_COMMAND:
            OnCommand(dialog, state, LOWORD(wParam), HIWORD(wParam));
            return 1;
        case WM_HSCROLL:
            OnSliderScrolled(dialog, reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_MOUSEMOVE:
            OnPreviewMouseMove(dialog);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
            OnButtonDown(dialog);
            return 0;
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
            EndPreviewDrag(dialog);
            return 0;
        case WM_CAPTURECHANGED:
            OnPreviewCaptureLost(dialog);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (IsInPreview(dialog)) FitPreview(dialog);
            return 0;
        case WM_RBUTTONDOWN:
            if (IsInPreview(dialog)) ZoomToCursor(dialog);
            return 0;
        case WM_MOUSEWHEEL:
            OnMouseWheel(dialog, wParam);
            return 0;
    }
    return 0;
}

DialogResult RunParameterDialog() {
    if (!basicSuite) return {DialogOutcome::kCancelled, 0};
    auto module = static_cast<HINSTANCE>(moduleHandle);
    RegisterCustomSliderClass(module);  // a failure is tried again at the next run
    SPBasicSuite* suiteAccess = basicSuite;
    ResetUIHooksError();
    const INT_PTR end = DialogBoxParamW(module, MAKEINTRESOURCEW(IDD_PARAMETERS), OwnerWindow(),
                                        ParameterDialogProc, 0);
    const SPErr suiteError = LastUIHooksError();
    ReleaseUIHooksSuite(suiteAccess);
    if (suiteError != 0) return {DialogOutcome::kFailed, suiteError};
    // A dialog that the system cannot create (-1) counts as accepted, with the block unchanged.
    return {end != 0 ? DialogOutcome::kAccepted : DialogOutcome::kCancelled, 0};
}

void ReleaseDialogModule() { UnregisterCustomSliderClass(static_cast<HINSTANCE>(moduleHandle)); }

}  // namespace rindle
