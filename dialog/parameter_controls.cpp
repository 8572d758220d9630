// The slider-and-edit pairs of the parameter dialog and the subclassing of its children.
#include <windows.h>
// After windows.h, whose declarations it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "dialog/custom_slider.h"
#include "dialog/parameter_dialog_ids.h"
#include "dialog/parameter_dialog_proc.h"

namespace rindle {
namespace {

constexpr SliderPair kPairs[] = {
    {IDC_THRESHOLD_SLIDER, IDC_THRESHOLD_EDIT, 255, 10},
    {IDC_SOFTNESS_SLIDER, IDC_SOFTNESS_EDIT, 100, 70},
    {IDC_BIAS_SLIDER, IDC_BIAS_EDIT, 100, 0},
};

// Room for any 32-bit value: the text of an edit is never cut short.
struct DecimalText {
    char text[12];
};

DecimalText Decimal(std::int32_t value) {
    DecimalText decimal;
    std::snprintf(decimal.text, sizeof decimal.text, "%ld", static_cast<long>(value));
    return decimal;
}

void SelectAll(HWND edit) { SendMessageW(edit, EM_SETSEL, 0, -1); }

// The key that a child hands to the dialog instead of handling it, or 0. Edits keep everything
// but the arrows, so that the keypad's plus and minus type into them.
WPARAM DialogKey(HWND child, WPARAM key) {
    if (PairOfEdit(GetDlgCtrlID(child))) return key == VK_UP || key == VK_DOWN ? key : 0;
    switch (key) {
        case VK_ADD:
        case VK_SUBTRACT:
            return key;
        case VK_OEM_PLUS:
        case VK_OEM_PERIOD:
            return VK_ADD;
        case VK_OEM_COMMA:
        case VK_OEM_MINUS:
            return VK_SUBTRACT;
    }
    return 0;
}

// An edit's slider draws its thumb in the focus colour while the edit has the focus.
void RepaintPairedSlider(HWND dialog, HWND child) {
    if (const SliderPair* pair = PairOfEdit(GetDlgCtrlID(child))) {
        SendDlgItemMessageW(dialog, pair->sliderId, SliderMsgRepaint, 0, 0);
    }
}

}  // namespace

std::span<const SliderPair> SliderPairs() { return kPairs; }

const SliderPair* PairOfSlider(int sliderId) {
    for (const SliderPair& pair : kPairs) {
        if (pair.sliderId == sliderId) return &pair;
    }
    return nullptr;
}

const SliderPair* PairOfEdit(int editId) {
    for (const SliderPair& pair : kPairs) {
        if (pair.editId == editId) return &pair;
    }
    return nullptr;
}

BOOL CALLBACK SubclassChild(HWND child, LPARAM /*unused*/) {
    const LONG_PTR previous = GetWindowLongPtrW(child, GWLP_WNDPROC);
    SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChildControlProc));
    SetWindowLongPtrW(child, GWLP_USERDATA, previous);
    return TRUE;
}

LRESULT CALLBACK ChildControlProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(child, GWLP_USERDATA));
    HWND dialog = GetParent(child);
    switch (message) {
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            if (wParam == VK_MENU) return SendMessageW(dialog, message, wParam, lParam);
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (const WPARAM key = DialogKey(child, wParam))
                return SendMessageW(dialog, message, key, lParam);
            // Alt released after a click can come as a plain key-up; the dialog must hear it.
            if (message == WM_KEYUP && wParam == VK_MENU)
                SendMessageW(dialog, message, wParam, lParam);
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            RepaintPairedSlider(dialog, child);
            break;
    }
    return CallWindowProcW(previous, child, message, wParam, lParam);
}

void SetEditValue(HWND dialog, int editId, std::int32_t value, bool selectAll,
                  std::int32_t startValue) {
    HWND edit = GetDlgItem(dialog, editId);
    if (selectAll && startValue >= 0) {
        SetWindowTextA(edit, Decimal(startValue).text);
        SelectAll(edit);
        SendMessageA(edit, EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(Decimal(value).text));  // undoable
        SelectAll(edit);
        return;
    }
    SetWindowTextA(edit, Decimal(value).text);
    if (selectAll) SelectAll(edit);
}

void InitSliderPair(HWND dialog, int sliderId, int editId, std::int32_t max,
                    std::int32_t position) {
    if (HWND slider = GetDlgItem(dialog, sliderId)) {
        SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, max));
        SendMessageW(slider, TBM_SETTICFREQ, 100, 0);
        SendMessageW(slider, TBM_SETPAGESIZE, 1, 0);
        SendMessageW(slider, TBM_SETLINESIZE, 1, 0);
        SendMessageW(slider, SliderMsgSetBuddy,
                     reinterpret_cast<WPARAM>(GetDlgItem(dialog, editId)), 0);
        SendMessageW(slider, TBM_SETPOS, TRUE, position);
    }
    SetEditValue(dialog, editId, position, false, -1);
}

SliderValues ReadSliderValues(HWND dialog) {
    const auto position = [dialog](int sliderId) {
        return static_cast<std::int32_t>(SendDlgItemMessageW(dialog, sliderId, TBM_GETPOS, 0, 0));
    };
    return {position(IDC_THRESHOLD_SLIDER), position(IDC_SOFTNESS_SLIDER),
            position(IDC_BIAS_SLIDER)};
}

std::int32_t EditValue(HWND dialog, int editId) {
    char text[256] = {};
    GetDlgItemTextA(dialog, editId, text, sizeof text);
    const long value = std::strtol(text, nullptr, 10);  // saturates beyond its range
    return static_cast<std::int32_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace rindle
