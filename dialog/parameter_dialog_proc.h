#pragma once
// The parameter dialog's procedure, the subclassing of its children and the routines that keep
// each slider and its edit in step.
#include <windows.h>

#include <cstdint>
#include <span>

namespace rindle {

// One slider-and-edit pair: colour threshold, softness, bias.
struct SliderPair {
    int sliderId;
    int editId;
    std::int32_t max;
    std::int32_t resetValue;
};

// The three pairs, in ParameterBlock order.
std::span<const SliderPair> SliderPairs();
// The pair of a slider or of an edit, or null for a control of no pair.
const SliderPair* PairOfSlider(int sliderId);
const SliderPair* PairOfEdit(int editId);

// The three slider positions, in ParameterBlock order.
struct SliderValues {
    std::int32_t threshold;
    std::int32_t softness;
    std::int32_t bias;
};

INT_PTR CALLBACK ParameterDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Installs ChildControlProc on a child, keeping its previous procedure in its user-data slot.
BOOL CALLBACK SubclassChild(HWND child, LPARAM unused);
LRESULT CALLBACK ChildControlProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam);

// Writes value as decimal text into an edit. With selectAll and a startValue of 0 or more the
// edit first shows startValue and value replaces it undoably, so that the edit's undo brings
// startValue back; with selectAll the whole text ends selected.
void SetEditValue(HWND dialog, int editId, std::int32_t value, bool selectAll,
                  std::int32_t startValue);

// Sets up one slider with the range 0..max, the position and its buddy edit, and writes the
// position, unclamped, into the edit.
void InitSliderPair(HWND dialog, int sliderId, int editId, std::int32_t max, std::int32_t position);

SliderValues ReadSliderValues(HWND dialog);

// An edit's text as a decimal number: leading blanks, a sign and digits; 0 without digits.
std::int32_t EditValue(HWND dialog, int editId);

}  // namespace rindle
