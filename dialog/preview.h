#pragma once
// The live preview of the parameter dialog: its state, navigation (zoom, fit, panning, host
// cursors), rendering of the visible crop through the engine, and painting through the host.
#include <windows.h>

#include <cstdint>

#include "dialog/preview_geometry.h"
#include "host/host_types.h"

namespace rindle {

// One open dialog's preview, kept in the dialog window's user-data slot from WM_INITDIALOG to
// WM_DESTROY. The two host buffers belong to it until they are replaced or it is destroyed.
struct PreviewState {
    BufferID cropBuffer = nullptr;        // the crop that the engine smooths
    BufferID displayBuffer = nullptr;     // the display image: planar, one byte per sample
    std::uint8_t* cropData = nullptr;     // locked address of cropBuffer
    std::uint8_t* displayData = nullptr;  // locked address of displayBuffer
    std::int32_t displayWidth = 0;        // at most 480
    std::int32_t displayHeight = 0;       // at most 360
    std::int32_t cropWidth = 0;
    std::int32_t cropHeight = 0;
    double centerX = 0.0;  // image point asked to be at the preview's centre
    double centerY = 0.0;
    double viewCenterX = 0.0;  // centre of the image range actually shown
    double viewCenterY = 0.0;
    std::int32_t zoomLevel = 0;        // 0..8
    double zoomFraction = 0.0;         // non-zero only after a fit
    std::int32_t cachedThreshold = 0;  // the parameters of the last render
    std::int32_t cachedSoftness = 0;
    std::int32_t cachedBias = 0;
    bool dragging = false;       // a pan drag is in progress
    bool pannable = false;       // the image is larger than the visible range
    POINT lastCursor{};          // cursor at the last drag step, client pixels
    bool altDown = false;        // Alt is held: Cancel shows Reset
    bool editSyncMuted = false;  // edit changes are not copied to the sliders
    bool displayReady = false;   // the display buffer holds the last render
};

struct ImageSize {
    std::int32_t rows;
    std::int32_t columns;
};

// Navigation.
PreviewState* CreatePreviewState(PreviewState* state, HWND dialog);
void DestroyPreviewState(PreviewState* state);
PreviewState* FindPreviewState(HWND dialog);
inline Zoom ZoomOf(const PreviewState& state) { return {state.zoomLevel, state.zoomFraction}; }
inline double PreviewScale(const PreviewState& state) { return PreviewScale(ZoomOf(state)); }
void SetZoom(HWND dialog, std::int32_t level, double fraction);
void ZoomIn(HWND dialog);
void ZoomOut(HWND dialog);
void ZoomByWheel(HWND dialog, std::int32_t notches);
void FitPreview(HWND dialog);
void ZoomToCursor(HWND dialog);
void BeginPreviewDrag(HWND dialog);
void OnPreviewMouseMove(HWND dialog);
void EndPreviewDrag(HWND dialog);
void OnPreviewCaptureLost(HWND dialog);
bool IsInPreview(HWND dialog);
ImageSize GetImageSize();

// Rendering and painting.
void UpdatePreview(HWND dialog, bool force, bool paintNow);
// Unlocks and frees both host buffers, crop first.
void ReleasePreviewBuffers(PreviewState& state);
void PaintPreview(HWND dialog);

}  // namespace rindle
