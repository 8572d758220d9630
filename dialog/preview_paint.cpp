// The preview's painting: the display image drawn by the host's displayPixels, with a layer's
// transparency as its mask, a one-pixel black frame and black bands around a small image.
#include <windows.h>

#include "dialog/display_samples.h"
#include "dialog/preview.h"
#include "shell/shell_state.h"

namespace rindle {
namespace {

PSPixelMap DisplayPixelMap(const PreviewState& state, const FilterRecord& record) {
    PSPixelMap map{};
    map.version = kPixelMapVersion;
    map.bounds = {0, 0, state.displayHeight, state.displayWidth};
    map.imageMode = DisplayImageMode(record.imageMode);
    map.rowBytes = state.displayWidth;
    map.colBytes = 1;
    map.planeBytes = state.displayWidth * state.displayHeight;
    map.baseAddr = state.displayData;
    return map;
}

// The mask of the display image, or false for none. A floating selection is drawn without one:
// the host's selection mask, were it asked for, comes at image scale, not at the display's.
bool DisplayMask(const PreviewState& state, const FilterRecord& record, PSPixelMask& mask) {
    if (record.isFloating) return false;
    const std::int32_t plane = TransparencyPlane(record.imageMode, record.planes,
                                                 record.inLayerPlanes, record.inTransparencyMask);
    if (plane < 0) return false;
    mask = {};
    mask.maskData =
        state.displayData + std::ptrdiff_t{plane} * state.displayWidth * state.displayHeight;
    mask.rowBytes = state.displayWidth;
    mask.colBytes = 1;
    mask.maskDescription = 0;  // a simple mask
    return true;
}

void FillBlack(HDC dc, const PixelRect& rect) {
    const RECT area{rect.left, rect.top, rect.right, rect.bottom};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// The host draws the display image; without a rendered image the place stays black.
void DrawDisplayImage(HDC dc, const PreviewState& state, const FilterRecord& record,
                      std::int32_t left, std::int32_t top) {
    if (!state.displayReady || !state.displayData || !record.displayPixels) {
        FillBlack(dc, {left, top, left + state.displayWidth, top + state.displayHeight});
        return;
    }
    PSPixelMap map = DisplayPixelMap(state, record);
    PSPixelMask mask{};
    if (DisplayMask(state, record, mask)) map.masks = &mask;
    record.displayPixels(&map, &map.bounds, top, left, dc);  // its result changes nothing here
}

}  // namespace

void PaintPreview(HWND dialog) {
    const PreviewState& state = *FindPreviewState(dialog);
    const FilterRecord& record = *CurrentFilterRecord();
    const std::int32_t left = DisplayImageLeft(state.displayWidth);
    const std::int32_t top = DisplayImageTop(state.displayHeight);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(dialog, &paint);
    if (dc) {
        DrawDisplayImage(dc, state, record, left, top);
        const RECT frame{kPreviewLeft, kPreviewTop, kPreviewRight, kPreviewBottom};
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const PreviewBands bands = BlackBands(left, top, state.displayWidth, state.displayHeight);
        for (int i = 0; i < bands.count; ++i) FillBlack(dc, bands.rects[i]);
    }
    EndPaint(dialog, &paint);
}

}  // namespace rindle
